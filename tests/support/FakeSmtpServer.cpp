/*
 * Plays the server side of an SMTP session line by line, recording what the client sends so a test
 * can check it afterwards. Each connection gets a greeting, then readLines treats a line as mail
 * text, credentials or a command, depending on two flags. Those flags and the records belong to
 * the server and not to a socket, so clients must connect one after another.
 */
#include "FakeSmtpServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace testsupport {

FakeSmtpServer::FakeSmtpServer(Mode mode, const QString& certificateFile, const QString& keyFile)
    : m_mode(mode), m_certificate(certificateFile), m_key(keyFile) {
    listen(QHostAddress::LocalHost);
}

// The stored line is upper-cased but the argument is not, so pass "MAIL", not "mail". Comparing
// two results shows which command came first.
int FakeSmtpServer::indexOf(const QByteArray& verb) const {
    for (int i = 0; i < commands.size(); ++i)
        if (commands[i].line.toUpper().startsWith(verb))
            return i;
    return -1;
}

void FakeSmtpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    ++connections;
    if (m_mode == Mode::Silent)
        return; // holds the line and never answers
    // The certificate must be in place before STARTTLS, because the handshake uses whatever the
    // socket holds by then.
    QFile cert(m_certificate), key(m_key);
    if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
        socket->setLocalCertificate(QSslCertificate(cert.readAll()));
        socket->setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    }
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readLines(socket); });
    socket->write("220 fake ESMTP\r\n");
}

void FakeSmtpServer::readLines(QSslSocket* socket) {
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        if (m_inData) {
            if (line == ".") {
                m_inData = false;
                socket->write("250 queued\r\n");
            } else {
                // The client doubles a leading dot so that text is not taken for the end mark:
                // "..a" is stored as ".a".
                data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            }
            continue;
        }
        // Taken before the command is acted on, so STARTTLS itself counts as sent in the clear.
        const bool encrypted = socket->isEncrypted();
        if (m_awaitingCredentials) { // AUTH PLAIN without an initial response: this line carries them
            m_awaitingCredentials = false;
            // The decoded text is identity, user and password separated by NUL bytes: "\0bob\0pw"
            // splits into "", "bob" and "pw", so index 2 is the password. This line is not added
            // to the commands.
            password = QByteArray::fromBase64(line).split('\0').value(2);
            socket->write("235 accepted\r\n");
            continue;
        }
        commands.append({line, encrypted});
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        if (verb == "EHLO" || verb == "HELO") {
            QByteArray reply = "250-fake\r\n";
            if (m_mode == Mode::StartTls && !encrypted)
                reply += "250-STARTTLS\r\n";
            socket->write(reply +
                          "250 AUTH PLAIN\r\n"); // offered in the clear too: a client must not take it
        } else if (verb == "STARTTLS") {
            socket->write("220 go ahead\r\n");
            // The go-ahead must leave unencrypted, so it is pushed out before the handshake
            // starts.
            socket->flush();
            socket->startServerEncryption();
        } else if (verb == "AUTH") {
            const QByteArray initial = line.split(' ').value(2);
            if (initial.isEmpty()) {
                m_awaitingCredentials = true;
                socket->write("334 \r\n");
            } else {
                password = QByteArray::fromBase64(initial).split('\0').value(2);
                socket->write("235 accepted\r\n");
            }
        } else if (verb == "DATA") {
            m_inData = true;
            socket->write("354 go on\r\n");
        } else if (verb == "QUIT") {
            quit = true;
            socket->write("221 bye\r\n");
            socket->disconnectFromHost();
        } else {
            socket->write("250 ok\r\n");
        }
    }
}

} // namespace testsupport
