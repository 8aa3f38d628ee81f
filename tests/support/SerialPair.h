#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Two pseudo-terminals joined by socat: the program opens `device()` as its serial port, the test
// writes what the peer sends into `peer()`.
class SerialPair {
public:
    SerialPair();
    ~SerialPair();
    bool ready() const { return m_ready; }
    QString device() const { return m_dir.filePath("device"); }
    // Writes bytes as one write on the peer's end.
    bool send(const QByteArray& bytes);

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_peer = -1;
    bool m_ready = false;
};

} // namespace testsupport
