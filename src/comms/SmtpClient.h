#pragma once

#include <QByteArray>
#include <QString>

namespace comms {

// Sends one mail over SMTP with libcurl. A login is only ever sent after STARTTLS (or on port 465 inside
// TLS from the start) with the server's certificate verified against the system's store or a named CA
// file; without a login the session is encrypted when the server offers it. The password is never logged.
// Blocking: run it off the GUI thread.
class SmtpClient {
public:
    struct Settings {
        QString host;
        int port = 25;
        QString user; // empty: no login
        QString password;
        QString caFile; // empty: the system's certificate store
        int connectTimeoutMs = 1000;
        int timeoutMs = 30000; // the whole session
    };

    // Empty when the server took the mail, else the reason in Turkish.
    static QString send(const Settings& settings, const QString& from, const QString& to,
                        const QByteArray& message);
};

} // namespace comms
