/*
 * Finds a currency's rate for a day and fills an empty currency list. ExchangeRate wraps
 * StoredRate, turning "no rate" and database errors into 1; StoredRate takes its column name from
 * RateColumn.
 */
#include "ExchangeRate.h"

#include "Errors.h"
#include "FieldKind.h"
#include "Parameters.h"
#include "TFSDM.h"

#include <QStringList>

namespace fw {

namespace {
const QStringList kColumns{"KUR1", "KUR2", "KUR3", "KUR4"};
} // namespace

QString RateColumn(const QString& column) {
    // The result is joined into SQL text, where a column name cannot be bound, so only names in
    // kColumns may leave here. " kur2 " gives KUR2, while "KUR9" falls back to KUR3.
    QString c = column.trimmed().toUpper();
    if (c.isEmpty())
        c = "KUR3";
    if (!c.startsWith("KUR"))
        c = ReadParam("Sistem", "Standart Kur Tipi", "KUR3").trimmed().toUpper();
    return kColumns.contains(c) ? c : QStringLiteral("KUR3");
}

std::optional<double> StoredRate(const QString& code, const QString& column, const QDate& date) {
    if (code.isEmpty() || !FSDM)
        return std::nullopt;
    TMorvaneDB& db = FSDM->DB;
    auto q = db.exec("SELECT " + RateColumn(column) + " AS SONUC FROM DOVIZISL WHERE TARIH=? AND KODU=?",
                     {db.dialect().toDb(date, FieldKind::Date), code});
    if (!q.next())
        return std::nullopt;
    const double rate = q.value(0).toDouble();
    // A NULL rate also reads as 0 and so counts as no rate.
    return rate == 0 ? std::nullopt : std::optional<double>(rate);
}

double ExchangeRate(const QString& code, const QString& column, const QDate& date) {
    try {
        return StoredRate(code, column, date).value_or(1);
    } catch (const DatabaseError&) {
        return 1;
    }
}

bool FillEmptyCurrencyList() {
    if (!FSDM)
        return false;
    TMorvaneDB& db = FSDM->DB;
    try {
        auto q = db.exec("SELECT COUNT(*) FROM DOVIZ");
        if (!q.next() || q.value(0).toInt() > 0)
            return false;
        q.finish();
        // Codes only, but the local currency with the name start-up gives it.
        Transaction t(db);
        db.exec("INSERT INTO DOVIZ (KODU,ADI) VALUES ('TL','TURK LIRASI')");
        for (const char* code : {"USD", "EURO", "GBP"})
            db.exec("INSERT INTO DOVIZ (KODU) VALUES (?)", {QString(code)});
        // Commits after all four inserts, because a partly filled list would no longer count as
        // empty and later calls would leave it incomplete.
        t.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

} // namespace fw
