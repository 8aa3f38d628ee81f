#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace pos {

// Where calls come from: a modem, a line box on a serial port, a telephone
// exchange. The delivery orders add the sources; until one is configured the
// component runs and reports nothing.
class CallerIdSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool start() = 0;
    virtual void stop() = 0;

signals:
    void call(int line, const QString& number);
};

// The caller-identification component of the main screen ("CIDP"), kept
// invisible; started when ("CallerID", "Caller ID Aktif") is on.
class CallerId : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CallerId() override;
    void setSource(std::unique_ptr<CallerIdSource> source);
    bool start();
    void stop();
    bool running() const { return m_running; }

signals:
    void incomingCall(int line, const QString& number);

private:
    std::unique_ptr<CallerIdSource> m_source;
    bool m_running = false;
};

} // namespace pos
