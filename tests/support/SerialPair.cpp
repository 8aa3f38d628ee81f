/*
 * Runs a socat child that joins two raw pseudo-terminals in a temporary folder and holds the peer
 * end open as a descriptor shared by sending and receiving. Construction and restoring go through
 * the same start routine, while cutting closes the descriptor and removes the links, so a later
 * start waits for new links instead of finding old ones.
 */
#include "SerialPair.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testsupport {

SerialPair::SerialPair() {
    m_ready = startSocat();
}

bool SerialPair::startSocat() {
    const QString device = m_dir.filePath("device"), peer = m_dir.filePath("peer");
    m_socat.start("socat", {"pty,raw,echo=0,link=" + device, "pty,raw,echo=0,link=" + peer});
    if (!m_socat.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(5000);
    while (!(QFileInfo::exists(device) && QFileInfo::exists(peer)) && !deadline.hasExpired())
        QThread::msleep(20);
    m_peer = ::open(peer.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    return m_peer >= 0;
}

void SerialPair::cut() {
    if (m_peer >= 0)
        ::close(m_peer);
    m_peer = -1;
    m_socat.kill();
    m_socat.waitForFinished(3000);
    QFile::remove(device()); // socat killed outright leaves its links behind
    QFile::remove(m_dir.filePath("peer"));
}

bool SerialPair::restore() {
    return startSocat();
}

QByteArray SerialPair::receive(int msec) {
    QByteArray out;
    if (m_peer < 0)
        return out;
    pollfd p{m_peer, POLLIN, 0};
    // The caller's wait applies only until the first bytes arrive; after that, 100 ms of silence
    // ends the message, so 300 bytes come back whole from at least two reads.
    while (::poll(&p, 1, out.isEmpty() ? msec : 100) > 0 && (p.revents & POLLIN)) {
        char buffer[256];
        const ssize_t n = ::read(m_peer, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    return out;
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
