#include "CallerId.h"

namespace comms {

CallerId::~CallerId() {
    stop();
}

void CallerId::setSource(std::unique_ptr<CallerIdSource> source) {
    stop();
    m_source = std::move(source);
    if (m_source)
        connect(m_source.get(), &CallerIdSource::call, this, &CallerId::incomingCall);
}

// Running once started, also while its source waits for a port to come back.
bool CallerId::start() {
    m_running = true;
    return !m_source || m_source->start();
}

void CallerId::stop() {
    if (m_source)
        m_source->stop();
    m_running = false;
}

} // namespace comms
