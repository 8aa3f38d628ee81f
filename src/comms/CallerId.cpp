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

bool CallerId::start() {
    m_running = !m_source || m_source->start();
    return m_running;
}

void CallerId::stop() {
    if (m_running && m_source)
        m_source->stop();
    m_running = false;
}

} // namespace comms
