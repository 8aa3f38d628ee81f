#pragma once

#include <QObject>
#include <QString>

namespace comms {

// Where calls come from: a modem or a line box on a serial port, a telephone exchange.
class CallerIdSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when it could not start now; a source that retries on its own says so through `trouble`.
    virtual bool start() = 0;
    virtual void stop() = 0;

signals:
    // A call on `line`; an empty number when the caller withheld it.
    void call(int line, const QString& number);
    // The source lost its device or could not open it (said once until it works again).
    void trouble(const QString& message);
};

} // namespace comms
