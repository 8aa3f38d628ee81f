/*
 * Hands out sequence numbers from SAYACLAR and repairs or resets their rows. Both ways of drawing
 * a number end in draw(), which runs one upsert and differs between them by the seed used when the
 * row does not exist yet. The stored value is the next number to hand out, and seeds, repair and
 * reset keep to that. Database errors are reported here and come back as an empty optional or
 * false.
 */
#include "Counters.h"

#include "ErrorLog.h"
#include "Errors.h"
#include "Messages.h"
#include "Queries.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QRegularExpression>

namespace fw {

namespace {

// Insert-or-increment in one statement: a new counter stores `seed` and hands
// out seed - 1; an existing one hands out its stored value and moves it on.
const char* kDraw = "INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES (?,%1) ON CONFLICT ([TABLENAME]) "
                    "DO UPDATE SET SIRANO = COALESCE(SAYACLAR.SIRANO,1) + 1 RETURNING SIRANO";

// Table and column names become part of the SQL text, since a placeholder cannot stand for a name;
// callers check them here before building a statement.
bool isIdentifier(const QString& name) {
    static const QRegularExpression identifier("^[A-Za-z_][A-Za-z0-9_]*$");
    return identifier.match(name).hasMatch();
}

// The seed is SQL text placed in the statement, while the counter's name is bound as a parameter.
std::optional<int> draw(TMorvaneDB& db, const QString& name, const QString& seed) {
    try {
        auto q = db.exec(QString(kDraw).arg(seed), {name});
        if (!q.next())
            throw DatabaseError(QStringLiteral("Sayaç okunamadı"));
        // RETURNING gives the value after the change: a stored 7 becomes 8 and 7 is handed out; a
        // new row with seed 2 hands out 1.
        return q.value(0).toInt() - 1;
    } catch (const DatabaseError& e) {
        ReportError("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(" + e.message + ")");
        return std::nullopt;
    }
}

} // namespace

std::optional<int> Counters::NextCounter(const QString& name) {
    if (!FSDM)
        return std::nullopt;
    return NextCounter(FSDM->DB, name);
}

std::optional<int> Counters::NextCounter(TMorvaneDB& db, const QString& name) {
    return draw(db, name, "2");
}

std::optional<int> Counters::NextTableKey(TMorvaneDB& db, const QString& table, const QString& keyColumn) {
    if (!isIdentifier(table) || !isIdentifier(keyColumn)) {
        ShowMessage("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(" + table + ")");
        return std::nullopt;
    }
    // The seed is two above the largest key because draw() takes one off: with a largest key of 41
    // it stores 43 and hands out 42. An empty table gives 1.
    return draw(db, table, "(SELECT COALESCE(MAX([" + keyColumn + "]),0) + 2 FROM [" + table + "])");
}

bool Counters::RepairCounter(const QString& counterTable, const QString& column, const QString& secondTable,
                             const QString& secondColumn) {
    if (!FSDM)
        return false;
    TMorvaneDB& db = FSDM->DB;
    try {
        for (const QString& name : {counterTable, column, secondTable, secondColumn})
            if (!isIdentifier(name))
                throw DatabaseError("Geçersiz ad: " + name);
        // MAX over an empty table is NULL, which reads as 0.
        auto largest = [&db](const QString& table, const QString& col) {
            auto q = db.exec("SELECT MAX([" + col + "]) AS SONNO FROM [" + table + "]");
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        const qint64 top = std::max(largest(counterTable, column), largest(secondTable, secondColumn));
        // Delete and insert belong to one transaction, so a failure between them does not leave
        // the counter without its row. With a largest key of 500 the row holds 600, which is the
        // next number drawn.
        Transaction t(db);
        db.exec("DELETE FROM SAYACLAR  WHERE [TABLENAME] = ?", {counterTable});
        db.exec("INSERT INTO SAYACLAR  ([TABLENAME],SIRANO) VALUES (?,?)", {counterTable, top + 100});
        t.commit();
        SetStatusText(counterTable + " SAYAC BASARIYLA DUZELTILDI : " + QString::number(top), 0);
        return true;
    } catch (const DatabaseError& e) {
        SetStatusText(counterTable + " Tablosunun Sayacı Update Edilemedi; Hata : " + e.message, 0);
        return false;
    }
}

bool Counters::ResetReceiptCounters() {
    // A stored 1 makes the next draw write 2 and hand out 1.
    return RunSQL("UPDATE SAYACLAR SET SIRANO = 1 WHERE [TABLENAME] LIKE 'AdisyonFisNo%'").ok();
}

} // namespace fw
