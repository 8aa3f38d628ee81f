/*
 * Turns error texts and statement traces into entries of INI files, keyed by time, in the Errors
 * and Actions folders. ReportError lets two parameters decide between showing and storing, while
 * direct calls to WriteErrorLog store without asking them. WriteStatementTrace only builds a file
 * name and a line and passes both to WriteActionTrace.
 */
#include "ErrorLog.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

namespace fw {

namespace {

// Keys are made of the time; a second entry within the same second gets a number.
QString freeKey(const IniFile& ini, const QString& section, const QString& key) {
    // IniFile::write replaces the value of an existing key, so a repeated key would lose the
    // earlier entry. "14:05:09 : X" is followed by "14:05:09 : X #2", then "#3".
    QString k = key;
    for (int n = 2; ini.contains(section, k); ++n)
        k = key + " #" + QString::number(n);
    return k;
}

} // namespace

void ErrorLog::ReportError(const QString& text) {
    if (ReadParam("Error Handling", "Error Mesajlarini Goster", "1") == "1")
        ShowError(text);
    if (ReadParam("Error Handling", "Error Mesajlarini Kaydet", "1") == "1")
        WriteErrorLog(text);
}

void ErrorLog::WriteErrorLog(const QString& text) {
    const QDateTime now = Clock::now();
    const QString folder = InstallFolder::ensureFolder("Errors");
    const QString section = now.date().toString("dd.MM.yyyy");
    const QString key = now.time().toString("HH:mm:ss") + " : " + App().UserCode;
    IniFile ini(InstallFolder::pathUnder(folder, "ErrorLog.Txt"));
    if (ini.write(section, freeKey(ini, section, key), text))
        return;
    // The usual file cannot be written (locked, damaged): keep the message in a dated one.
    IniFile spare(InstallFolder::pathUnder(folder, section + "ErrorLog.Txt"));
    // The key is searched again because the spare file has entries of its own. The result is
    // ignored: if this write fails too, the message is not stored.
    spare.write(section, freeKey(spare, section, key), text);
}

void ErrorLog::WriteActionTrace(const QString& fileName, const QString& line) {
    if (!InstallFolder::isSafeName(fileName))
        return;
    const QDateTime now = Clock::now();
    const QString folder = InstallFolder::ensureFolder("Actions");
    IniFile ini(InstallFolder::pathUnder(folder, fileName));
    // bounded() excludes its upper end, so the number runs from 10 to 98; freeKey still settles a
    // repeat.
    const QString key = now.toString("dd.MM.yyyy HH:mm:ss") + " (" +
                        QString::number(QRandomGenerator::global()->bounded(10, 99)) + ")";
    ini.write("Liste", freeKey(ini, "Liste", key), line);
}

void ErrorLog::WriteStatementTrace(const QString& statement) {
    QDate day = Clock::today();
    try {
        day = ProgramDate();
    } catch (const DatabaseError&) {
        // the trace goes into today's file
    }
    WriteActionTrace("SQL" + day.toString("dd.MM.yyyy"),
                     " Program : " + QCoreApplication::applicationFilePath() +
                         " Kullanıcı : " + App().UserCode + " \"" + statement + " \"");
}

} // namespace fw
