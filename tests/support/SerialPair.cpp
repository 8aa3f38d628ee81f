#include "SerialPair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

SerialPair::SerialPair() {
    const QString device = m_dir.filePath("device"), peer = m_dir.filePath("peer");
    m_socat.start("socat", {"pty,raw,echo=0,link=" + device, "pty,raw,echo=0,link=" + peer});
    if (!m_socat.waitForStarted(5000))
        return;
    QDeadlineTimer deadline(5000);
    while (!(QFileInfo::exists(device) && QFileInfo::exists(peer)) && !deadline.hasExpired())
        QThread::msleep(20);
    m_peer = ::open(peer.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
    m_ready = m_peer >= 0;
}

SerialPair::~SerialPair() {
    if (m_peer >= 0)
        ::close(m_peer);
    m_socat.terminate();
    m_socat.waitForFinished(3000);
}

bool SerialPair::send(const QByteArray& bytes) {
    return m_peer >= 0 && ::write(m_peer, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

} // namespace testsupport
