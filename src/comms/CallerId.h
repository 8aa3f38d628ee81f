#pragma once

#include "CallerIdSource.h"

#include <QObject>
#include <QString>
#include <memory>

namespace comms {

// The caller-identification component of a terminal ("CIDP"), kept invisible; started when ("CallerID",
// "Caller ID Aktif") is on. Without a source it runs and reports nothing.
class CallerId : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CallerId() override;
    void setSource(std::unique_ptr<CallerIdSource> source);
    // False when the source could not start now (it may keep trying); starting again changes nothing.
    bool start();
    void stop();
    bool running() const { return m_running; }

signals:
    void incomingCall(int line, const QString& number);

private:
    std::unique_ptr<CallerIdSource> m_source;
    bool m_running = false;
};

} // namespace comms
