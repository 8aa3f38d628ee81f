/*
 * Builds the mail of a saved day report from the "X Raporu" parameters and sends it, at once or on
 * a thread of its own. prepare gathers the settings, the password and the attachment's bytes into
 * one value, so sending needs neither the parameters nor the report file. Reading the password
 * first moves one found in the parameters into the private file, so prepare can write as well as
 * read.
 */
#include "ReportMail.h"

#include "Clock.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Parameters.h"
#include "XReport.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace settlement {

using namespace fw;

namespace {

QString setting(const QString& key, const QString& fallback = {}) {
    return ReadParam("X Raporu", key, fallback).trimmed();
}

} // namespace

bool ReportMail::enabled() {
    return setting("Mail Gonder", "0") == "1";
}

QString ReportMail::passwordFile() {
    return InstallFolder::path("Private/SmtpPassword");
}

void ReportMail::keepPasswordPrivate() {
    const QString stored = ReadParam("X Raporu", "Smtp Server Password", "");
    // The parameter is emptied after the file was written; if that fails, the password stays there
    // and the next call tries again.
    if (!stored.isEmpty() && setPassword(stored))
        WriteParam("X Raporu", "Smtp Server Password", ""); // moved out of the shared settings, once
}

QString ReportMail::password() {
    keepPasswordPrivate();
    QFile f(passwordFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Trimmed, so a line end in a file edited by hand does no harm; spaces around a password are
    // lost too.
    return QString::fromUtf8(f.readAll()).trimmed();
}

bool ReportMail::setPassword(const QString& password) {
    const QString path = passwordFile();
    // Removing a password that has no file counts as success.
    if (password.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    InstallFolder::ensureFolder("Private");
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Owner only before a byte is written.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(password.toUtf8());
    // QSaveFile replaces the old file at commit; after a failed write commit returns false and the
    // old password stays.
    return f.commit();
}

QDate ReportMail::reportDay(const QString& file) {
    try {
        // The first matching line decides, even if its date cannot be parsed. A ValidationError
        // from the load ends in the same invalid date.
        for (const QString& line : XReport::load(file))
            if (line.trimmed().startsWith("P.TARIH :"))
                return QDate::fromString(line.section(':', 1).trimmed(), "dd.MM.yyyy");
    } catch (const ValidationError&) {
    }
    return {};
}

ReportMail::Prepared ReportMail::prepare(const QString& file, const QDate& day) {
    Prepared p;
    p.smtp.host = setting("Smtp Server Adres");
    p.smtp.port = setting("Smtp Server Port", "80").toInt();
    if (p.smtp.port <= 0)
        p.smtp.port = 80;
    p.smtp.user = setting("Smtp Server User");
    p.smtp.password = password();
    p.smtp.caFile = setting("Smtp Sertifika Dosyasi");
    // Text that is no number gives 0 and so falls back to 30 seconds, 30000 ms; the port falls
    // back to 80 in the same way.
    const int seconds = setting("Smtp Zaman Asimi (sn)", "30").toInt();
    p.smtp.timeoutMs = (seconds > 0 ? seconds : 30) * 1000;
    comms::MimeMessage& m = p.message;
    m.fromAddress = setting("Smtp Server Mail Adres");
    m.fromName = "Morvane Z Raporu";
    m.to = setting("Mail Gonderilecek Adres");
    m.subject = day.toString("dd.MM.yyyy") + " Günsonu Raporu";
    m.body = "Rapor ektedir.\r\nRapor ektedir.\r\n";
    m.date = Clock::now();
    QFile f(file);
    // A file that cannot be opened leaves the mail without an attachment; no error is raised here.
    if (f.open(QIODevice::ReadOnly)) {
        m.attachmentName = QFileInfo(file).fileName();
        m.attachment = f.readAll();
    }
    return p;
}

QString ReportMail::send(const Prepared& mail) {
    return comms::SmtpClient::send(mail.smtp, mail.message.fromAddress, mail.message.to,
                                   mail.message.toBytes());
}

void ReportMail::sendInBackground(const Prepared& mail, QObject* context,
                                  std::function<void(const QString&)> done) {
    // Shared by the worker, which writes it, and the finished handler, which reads it after the
    // worker's function has returned. The mail is captured by copy, so the caller's may go away
    // meanwhile.
    auto outcome = std::make_shared<QString>();
    QThread* thread = QThread::create([mail, outcome] { *outcome = send(mail); });
    QObject::connect(thread, &QThread::finished, context, [outcome, done] { done(*outcome); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace settlement
