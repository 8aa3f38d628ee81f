#pragma once

#include "MimeMessage.h"
#include "SmtpClient.h"

#include <QDate>
#include <QString>
#include <functional>

class QObject;

namespace settlement {

// Mailing a saved day report: ("X Raporu", "Mail Gonder") and the SMTP settings beside it. The password is
// kept in a file of the installation only its owner reads (Private/SmtpPassword), never in the shared
// settings; a password an older installation stored there moves into the file the first time it is read.
class ReportMail {
public:
    static bool enabled();

    struct Prepared {
        comms::SmtpClient::Settings smtp;
        comms::MimeMessage message;
    };
    // The settings and the message for `file` (attached when it exists), subject `day` + " Günsonu Raporu".
    // Reads the settings: call it on the thread that owns the database.
    static Prepared prepare(const QString& file, const QDate& day);
    // The program date a saved report was taken on (its "P.TARIH :" line); invalid when it has none.
    static QDate reportDay(const QString& file);
    // Sends it; empty when sent, else the reason.
    static QString send(const Prepared& mail);
    // The same off the GUI thread; `done` runs on `context`'s thread with the outcome (not at all when
    // `context` is gone by then).
    static void sendInBackground(const Prepared& mail, QObject* context,
                                 std::function<void(const QString&)> done);

    static QString passwordFile();
    static QString password();
    // Moves a password found in the shared settings into the private file (the program does so on start).
    static void keepPasswordPrivate();
    // Writes the file (mode 0600); an empty password removes it. False when it could not be written.
    static bool setPassword(const QString& password);
};

} // namespace settlement
