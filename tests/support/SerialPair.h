#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Two pseudo-terminals joined by socat: the program opens `device()` as its serial port, the test
// writes what the peer sends into `peer()` and reads what the program wrote there.
class SerialPair {
public:
    SerialPair();
    ~SerialPair();
    bool ready() const { return m_ready; }
    QString device() const { return m_dir.filePath("device"); }
    // Writes bytes as one write on the peer's end.
    bool send(const QByteArray& bytes);
    // What the program wrote, waiting up to `msec` for the first byte.
    QByteArray receive(int msec);
    // The line pulled: socat killed, its pseudo-terminals gone.
    void cut();
    // socat started again on the same paths (a device plugged back in).
    bool restore();

private:
    bool startSocat();
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_peer = -1;
    bool m_ready = false;
};

} // namespace testsupport
