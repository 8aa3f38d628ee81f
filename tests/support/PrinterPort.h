#pragma once

#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

// A receipt printer's raw port: keeps every byte it is sent.
class PrinterPort : public QTcpServer {
public:
    explicit PrinterPort(bool reads = true) : m_reads(reads) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                if (!m_reads) {
                    s->setReadBufferSize(1); // takes nothing: the sender's buffers fill up
                    continue;
                }
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    received += s->readAll();
                    ++jobs;
                    s->deleteLater();
                });
            }
        });
    }
    QString uri() const { return QString("socket://127.0.0.1:%1").arg(serverPort()); }
    QByteArray received;
    int jobs = 0;

private:
    bool m_reads;
};

} // namespace testsupport
