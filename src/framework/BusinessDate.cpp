#include "BusinessDate.h"

#include "AppContext.h"
#include "Clock.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "Queries.h"
#include "SqlLiterals.h"
#include "TFSDM.h"

namespace fw {

namespace {

QString shortDate(const QDate& d) {
    return d.toString("dd.MM.yyyy");
}

// The stored date; nullopt when the table is empty. A failed read throws: it is
// not an empty table.
std::optional<QDate> readTable() {
    auto q = FSDM->DB.exec("SELECT TARIH FROM PTARIH");
    if (!q.next())
        return std::nullopt;
    const QVariant v = FSDM->DB.dialect().fromDb(q.value(0), FieldKind::DateTime);
    q.finish();
    return v.toDateTime().date();
}

// One read, retried once after a failure or an empty table (the message says so);
// a read that fails twice is reported once and goes on to the caller.
std::optional<QDate> readWithRetry() {
    try {
        if (auto d = readTable())
            return d;
    } catch (const DatabaseError&) {
    }
    ShowInfo("Tarih Okunamıyor; Yeniden Denenecek");
    try {
        return readTable();
    } catch (const DatabaseError& e) {
        ReportError(Translate("Query Calismadi") + " : " + e.message);
        throw;
    }
}

// Replaces whatever PTARIH holds by one row; one transaction, and the table
// locked on the server, so two terminals repairing at once leave one row.
void writeTable(const QDate& date) {
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    if (db.dialect().isPostgres())
        db.execRaw("LOCK TABLE ptarih IN EXCLUSIVE MODE");
    db.exec("DELETE FROM PTARIH");
    db.exec("INSERT INTO PTARIH (TARIH) VALUES (?)", {db.dialect().toDb(date, FieldKind::DateTime)});
    t.commit();
}

} // namespace

QDate BusinessDate::get() {
    const QDate today = Clock::today();
    if (!App().ProgramDateFromTable || !FSDM)
        return today;
    // A read that fails twice throws: the calendar date must never be written over
    // a business date that merely could not be read (after midnight it would move the day).
    if (auto d = readWithRetry())
        return *d;
    ShowInfo("Tarih Programdan Okunmadı; Değeri " + shortDate(today) + " Olarak Ayarlanacak.");
    try {
        writeTable(today);
    } catch (const DatabaseError& e) {
        ReportError(e.message);
        return today;
    }
    ShowInfo("Tarih Değeri " + shortDate(today) +
             " Olarak Ayarlandı. \rYanlış ise Sistem-Kuruluş-Program Tarihi Değiştir den Düzeltiniz...");
    ReportError("Günün Tarihi Okunmadı ve Yeni Tarih " + shortDate(today) + " Olarak Set Edildi.");
    return today;
}

bool BusinessDate::set(const QDate& date) {
    if (!FSDM || !date.isValid())
        return false;
    try {
        writeTable(date);
    } catch (const DatabaseError& e) {
        ReportError(e.message);
        return false;
    }
    // The copies follow the table, never the other way round.
    const QString number = QString::number(dayNumber(date), 'g', 15);
    WriteIniParam("Date", "Otel", "Program Tarihi", number);
    WriteDatabaseIni("Otel", "Program Tarihi", number);
    WriteIniParam("Hotel", "Otel", "Program Tarihi", shortDate(date));
    FSDM->selectDatabase();
    return true;
}

bool BusinessDate::changeByUser(const QDate& picked) {
    const QDate old = get();
    if (shortDate(picked) == shortDate(old))
        return false;
    if (!AskYesNoCancel(shortDate(picked) + " " + Translate("olarak değiştirilecektir; Emin misiniz ?")))
        return false;
    if (AskYesNo("Bu tüm sistemdeki işlemlerin tarihini etkileyecektir ; Vazgeçmek İster misiniz ?"))
        return false;
    if (!set(picked))
        return false;
    ShowInfo("Program tarihi " + shortDate(picked) + " olarak değiştirildi");
    WriteActionTrace("TARIH.ACT", App().UserCode + " KODLU KULLANICI PROGRAM TARIHINI " + shortDate(old) +
                                      " DEN " + shortDate(picked) + " GüNüNE DEĞİŞTİRDİ");
    return true;
}

bool SetProgramDate(const QDate& date) {
    return BusinessDate::set(date);
}

QString SqlProgramDate() {
    return SqlDate(ProgramDate());
}

} // namespace fw
