#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace testsupport {

// A PostgreSQL server that refuses every login the way a wrong password is
// refused: it declines encryption, then answers the startup message with a
// FATAL 28P01 error. It counts the logins it was asked for.
class FakePostgres : public QTcpServer {
public:
    FakePostgres() {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }
    int logins = 0;

private:
    void answer(QTcpSocket* s) {
        while (s->bytesAvailable() >= 8) {
            const QByteArray head = s->peek(8);
            const quint32 length = qFromBigEndian<quint32>(head.constData());
            const quint32 code = qFromBigEndian<quint32>(head.constData() + 4);
            if (quint32(s->bytesAvailable()) < length)
                return;
            s->read(length);
            if (code == 80877103 || code == 80877104) { // SSL or GSS encryption asked for
                s->write("N");
                continue;
            }
            ++logins;
            QByteArray fields;
            fields += 'S' + QByteArray("FATAL") + '\0';
            fields += 'V' + QByteArray("FATAL") + '\0';
            fields += 'C' + QByteArray("28P01") + '\0';
            fields += 'M' + QByteArray("password authentication failed for user \"duvo\"") + '\0';
            fields += '\0';
            QByteArray reply(1, 'E');
            char size[4];
            qToBigEndian<quint32>(quint32(fields.size() + 4), size);
            reply += QByteArray(size, 4) + fields;
            s->write(reply);
            s->disconnectFromHost();
            return;
        }
    }
};

} // namespace testsupport
