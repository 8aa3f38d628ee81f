#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

class QSslSocket;

namespace testsupport {

// A scripted SMTP peer on 127.0.0.1: offers STARTTLS (with the loopback test certificate) or not, or never
// says a word; takes AUTH PLAIN, one mail, QUIT; records every command line with whether it came encrypted,
// the credentials it was given and the mail's bytes as sent (dots unstuffed).
class FakeSmtpServer : public QTcpServer {
    Q_OBJECT
public:
    enum class Mode { StartTls, PlainOnly, Silent };
    FakeSmtpServer(Mode mode, const QString& certificateFile, const QString& keyFile);

    struct Command {
        QByteArray line;
        bool encrypted = false;
    };
    QList<Command> commands;
    QByteArray data;     // the mail between DATA and "."
    QByteArray password; // as AUTH PLAIN carried it
    int connections = 0;
    bool quit = false;

    // Index of the first command starting with `verb`, -1 when none came.
    int indexOf(const QByteArray& verb) const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void readLines(QSslSocket* socket);
    Mode m_mode;
    QString m_certificate, m_key;
    bool m_inData = false;
    bool m_awaitingCredentials = false;
};

} // namespace testsupport
