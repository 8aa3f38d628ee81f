#pragma once

#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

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
                auto job = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, this, [this, s, job] {
                    const QByteArray bytes = s->readAll();
                    received += bytes;
                    *job += bytes;
                });
                connect(s, &QTcpSocket::disconnected, this, [this, s, job] {
                    const QByteArray bytes = s->readAll();
                    received += bytes;
                    slips << *job + bytes;
                    ++jobs;
                    s->deleteLater();
                });
            }
        });
    }
    QString uri() const { return QString("socket://127.0.0.1:%1").arg(serverPort()); }
    QByteArray received;     // everything, as it arrived
    QList<QByteArray> slips; // each connection's bytes, one entry per job
    int jobs = 0;

private:
    bool m_reads;
};

// A raw printer address where nothing listens: connections are refused.
inline QString refusingPrinterUri() {
    QTcpServer gone;
    gone.listen(QHostAddress::LocalHost, 0);
    const QString uri = QString("socket://127.0.0.1:%1").arg(gone.serverPort());
    gone.close();
    return uri;
}

} // namespace testsupport
