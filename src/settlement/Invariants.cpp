/*
 * Audits the stored rows of checks, lines, postings, counters and stock, and returns one finding
 * for each broken rule. Closed checks, line sums and posting sums are first loaded into maps keyed
 * by FISCOUNTER, and the money rules then compare those maps; the remaining rules mostly query for
 * offending rows directly. Money is compared as whole cents, so floating-point noise cannot raise
 * a finding. The parameter read has to come before the snapshot transaction, and the queries all
 * run inside it.
 */
#include "Invariants.h"

#include "Money.h"
#include "Parameters.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QHash>
#include <QLocale>

namespace settlement {

using fw::Money;

namespace {

// A NULL column converts to 0.0 and so counts as 0 cents; 12.34 becomes 1234.
qint64 cents(const QVariant& v) {
    return Money::minorUnits(v.toDouble());
}

// The way back from cents, used for the finding texts only: 1234 is shown as 12.34.
QString amount(qint64 minor) {
    return Money::format(double(minor) / 100.0);
}

// Amounts are in cents. The account part is held twice, once inside paid and once alone, because
// the account rule needs it by itself. An empty stay means MKNO was NULL.
struct Check {
    qint64 subtotal = 0, discount = 0, service = 0, total = 0, paid = 0, account = 0;
    QString type, stay;
};

// The postings of each check in one table: check → sum (and, for the folios, per folio).
QHash<qint64, qint64> sums(fw::TMorvaneDB& db, const QString& sql) {
    // A check gets an entry as soon as it has one row, even if its rows cancel out: 10.00 and
    // -10.00 leave an entry of 0. The callers rely on contains() to tell that from having no
    // postings.
    QHash<qint64, qint64> out;
    for (auto q = db.exec(sql); q.next();)
        out[q.value(0).toLongLong()] += cents(q.value(1));
    return out;
}

} // namespace

QList<Invariants::Finding> Invariants::check(const QMap<QString, double>& stockAtStart) {
    fw::TMorvaneDB& db = fw::FSDM->DB;
    // Read first: a parameter read for the first time writes its default, which a snapshot may not.
    const bool perDepartment = fw::ReadParam("Fis No", "Departmana Göre FisNo Ver", "1") == "1";
    // Every rule reads the same state, terminals posting meanwhile or not.
    fw::Transaction snapshot(db, fw::Transaction::Snapshot{});
    // Names are put in capitals so that the contains() tests below work whatever case the driver
    // reports.
    QStringList tables;
    for (const QString& t : db.database().tables())
        tables << t.toUpper();
    QList<Finding> found;
    auto report = [&found](const QString& rule, const QString& key, const QString& text) {
        found << Finding{rule, key, text};
    };

    // The closed checks, open and archived, with their lines' sum.
    QMap<qint64, Check> closed;
    for (auto q = db.exec("SELECT FISCOUNTER, STOPLAM, INDTOPLAM, SERVISTUTAR, TOPLAM, ONAKIT, OKK, OTICKET, "
                          "OTICKET2, OTICKET3, OTICKET4, OACIK, TUR, MKNO FROM TUMADS WHERE "
                          "SUBSTR(MASANO,1,1)='Z'");
         q.next();) {
        // Values are read by position: 5 to 11 are ONAKIT to OACIK in the SELECT's order, so a
        // column added or moved there shifts these indexes. OACIK at 11 goes into paid and is also
        // kept as account.
        Check c;
        c.subtotal = cents(q.value(1));
        c.discount = cents(q.value(2));
        c.service = cents(q.value(3));
        c.total = cents(q.value(4));
        for (int i = 5; i <= 11; ++i) // each kind as it is stored: rounded on its own
            c.paid += cents(q.value(i));
        c.account = cents(q.value(11));
        c.type = q.value(12).toString();
        // Kept as plain digits because it is later looked up as a folio number, which is text.
        c.stay = q.value(13).isNull() ? QString() : QString::number(q.value(13).toLongLong());
        closed[q.value(0).toLongLong()] = c;
    }
    // Two sums for each check, with INDORAN as a fraction: 2 pieces at 10.00 with 0.10 off give
    // 18.00 in lines and 20.00 in undiscounted. Rounding is done once on the check's whole sum,
    // not line by line.
    QHash<qint64, qint64> lines, undiscounted;
    for (auto q =
             db.exec("SELECT FISCOUNTER, SUM(ADET*BIRIMFIYAT*(1-COALESCE(INDORAN,0))), SUM(ADET*BIRIMFIYAT) "
                     "FROM TUMADSSTR GROUP BY FISCOUNTER");
         q.next();) {
        lines[q.value(0).toLongLong()] = cents(q.value(1));
        undiscounted[q.value(0).toLongLong()] = cents(q.value(2));
    }
    // An open check shows its stored subtotal on the table plan and the screens: it is its lines' sum too,
    // or, printed from a handheld, the sum without the lines' discounts (its payment works them out).
    for (auto q = db.exec("SELECT FISCOUNTER, STOPLAM FROM ADISYON WHERE SUBSTR(MASANO,1,1)<>'Z'");
         q.next();) {
        // A check without lines is in neither map and reads as 0, so its stored subtotal must be 0
        // too. With the 18.00 and 20.00 of the example above, either subtotal is accepted and
        // 19.00 is reported.
        const qint64 check = q.value(0).toLongLong(), subtotal = cents(q.value(1));
        if (subtotal != lines.value(check) && subtotal != undiscounted.value(check))
            report("toplam", QString::number(check),
                   "Açık adisyonun ara toplamı " + amount(subtotal) + ", satırların toplamı " +
                       amount(lines.value(check)));
    }

    // The postings, where the installation has their tables (a restaurant without the hotel has no folios).
    const QHash<qint64, qint64> customer =
        tables.contains("MUSTISL")
            ? sums(db, "SELECT ACOUNTER, BORC FROM MUSTISL WHERE OSEKLI='ADISYON' AND ACOUNTER IS NOT NULL")
            : QHash<qint64, qint64>{};
    const QHash<qint64, qint64> staff =
        tables.contains("PERSISL") ? sums(db, "SELECT ACOUNTER, BORC FROM PERSISL WHERE ACOUNTER IS NOT NULL")
                                   : QHash<qint64, qint64>{};
    QHash<qint64, qint64> folios;
    QHash<qint64, QHash<QString, qint64>> byFolio;
    // Without the table a query that yields no rows stands in, so the loop needs no second path.
    // Each row is added twice: to the check's total over all folios and to the sum of its own
    // folio.
    for (auto q = db.exec(tables.contains("FOLYOISL") ? "SELECT ADISYON, FOLYONO, BORC FROM FOLYOISL WHERE "
                                                        "ADISYON IS NOT NULL AND ADISYON<>0"
                                                      : "SELECT 0, '', 0 WHERE 1=0");
         q.next();) {
        folios[q.value(0).toLongLong()] += cents(q.value(2));
        // The folio number is trimmed because padding would keep it from matching the stay.
        byFolio[q.value(0).toLongLong()][q.value(1).toString().trimmed()] += cents(q.value(2));
    }

    // QMap iterates in key order, so these findings come out by ascending check number.
    for (auto it = closed.cbegin(); it != closed.cend(); ++it) {
        const QString key = QString::number(it.key());
        const Check& c = it.value();
        const qint64 sum = lines.value(it.key());
        // The total is tested only when the subtotal agrees, so a wrong subtotal gives one finding
        // here, not two. For example, subtotal 100.00, discount 10.00 and service 5.00 require a
        // total of 95.00.
        if (c.subtotal != sum)
            report("toplam", key, "Ara toplam " + amount(c.subtotal) + ", satırların toplamı " + amount(sum));
        else if (c.total != c.subtotal - c.discount + c.service)
            report("toplam", key,
                   "Toplam " + amount(c.total) + ", ara toplam " + amount(c.subtotal) + " - indirim " +
                       amount(c.discount) + " + servis " + amount(c.service) + " değil");
        if (c.paid != c.total)
            report("odeme", key, "Ödemeler " + amount(c.paid) + ", toplam " + amount(c.total));
        if (c.account != 0) {
            // Customer rows are taken first, then staff rows, then the folio of the check's own
            // stay; the first that exists is the only one compared. Having postings is tested
            // apart from their sum, so that rows adding up to 0 are reported as a wrong amount and
            // not as missing.
            const bool any = customer.contains(it.key()) || staff.contains(it.key()) ||
                             byFolio.value(it.key()).contains(c.stay);
            const qint64 posted = customer.contains(it.key()) ? customer.value(it.key())
                                  : staff.contains(it.key())  ? staff.value(it.key())
                                                              : byFolio.value(it.key()).value(c.stay);
            if (!any)
                report("hesap", key, "Açık hesaba " + amount(c.account) + " ödenmiş; hesap kaydı yok");
            else if (posted != c.account)
                report("hesap", key,
                       "Açık hesaba " + amount(c.account) + " ödenmiş; hesaba yazılan " + amount(posted));
        }
        // Here all folios of the check count, and they are held against the whole total, not just
        // the account part. A check with no folio rows is passed over.
        if (folios.contains(it.key()) && folios.value(it.key()) != c.total)
            report("folyo", key,
                   "Folyolara " + amount(folios.value(it.key())) + " yazılmış, toplam " + amount(c.total));
    }
    // Lines of a check that is nowhere: sold (the kitchen may have had them), on no check, never paid.
    for (auto q = db.exec(
             "SELECT L.FISCOUNTER, COUNT(*) FROM TUMADSSTR L WHERE NOT EXISTS (SELECT 1 FROM TUMADS A "
             "WHERE A.FISCOUNTER=L.FISCOUNTER) GROUP BY L.FISCOUNTER");
         q.next();)
        report("satir", q.value(0).toString(), q.value(1).toString() + " satırın adisyonu yok");
    // The maps are listed by pointer to avoid copying them. A finding shows the sum of the check's
    // rows in that table, not a single row.
    for (const auto& [table, rows] : {std::pair{QString("MUSTISL"), &customer},
                                      {QString("PERSISL"), &staff},
                                      {QString("FOLYOISL"), &folios}})
        for (auto it = rows->cbegin(); it != rows->cend(); ++it)
            if (!closed.contains(it.key()))
                report("kayit", QString::number(it.key()),
                       table + " kaydı (" + amount(it.value()) + ") kapanmış bir adisyona ait değil");

    // Numbers.
    for (auto q =
             db.exec("SELECT A.FISCOUNTER FROM ADISYON A INNER JOIN FISARSIV F ON F.FISCOUNTER=A.FISCOUNTER");
         q.next();)
        report("numara", q.value(0).toString(), "Adisyon hem açık hem arşivde");
    {
        // MAX over no rows gives NULL, read as 0, and an unused database is then not reported.
        // Otherwise SIRANO must be above the highest number: with 120 used, 121 passes, while 120
        // or a missing counter row is reported.
        auto q = db.exec("SELECT MAX(FISCOUNTER) FROM TUMADS");
        const qint64 highest = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        auto c = db.exec("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'");
        const bool counted = c.next();
        const qint64 next = counted ? c.value(0).toLongLong() : 0;
        c.finish();
        if (highest > 0 && (!counted || next <= highest))
            report("numara", "ADISYON",
                   "Adisyon sayacı " + QString::number(next) + ", kullanılmış en büyük numara " +
                       QString::number(highest));
    }
    // The constant first column keeps the number and the count at the same positions in both
    // queries. Rows without a positive FISNO are left out, so checks not yet numbered do not count
    // as duplicates.
    for (auto q =
             db.exec(perDepartment ? "SELECT DEPKODU, FISNO, COUNT(*) FROM ADISYON WHERE FISNO>0 GROUP BY "
                                     "DEPKODU, FISNO HAVING COUNT(*)>1"
                                   : "SELECT '', FISNO, COUNT(*) FROM ADISYON WHERE FISNO>0 GROUP BY FISNO "
                                     "HAVING COUNT(*)>1");
         q.next();)
        report("numara", q.value(0).toString() + "/" + q.value(1).toString(),
               q.value(2).toString() + " adisyon aynı fiş numarasında");

    // The department is part of the group: the same MASANO may be open once in each department.
    for (auto q =
             db.exec("SELECT DEPKODU, MASANO, COUNT(*) FROM ADISYON WHERE SUBSTR(MASANO,1,1)<>'Z' GROUP BY "
                     "DEPKODU, MASANO HAVING COUNT(*)>1");
         q.next();)
        report("masa", q.value(0).toString() + "/" + q.value(1).toString(),
               q.value(2).toString() + " açık adisyon aynı masada");

    // A line breaks the rule when SIP is set while SIPBASKI still holds a row with its COUNTER.
    // The key is the check first, then the line.
    for (auto q = db.exec(tables.contains("SIPBASKI")
                              ? "SELECT L.COUNTER, L.FISCOUNTER FROM ADSSATIR L INNER JOIN "
                                "SIPBASKI B ON B.COUNTER=L.COUNTER WHERE L.SIP<>0"
                              : "SELECT 0, 0 WHERE 1=0");
         q.next();)
        report("siparis", q.value(1).toString() + "/" + q.value(0).toString(),
               "Satır gönderildi işaretli, fişi onaylanmamış");

    // Lines of open and closed checks alike count as sold. Only products in the starting list are
    // tested, and one with no URUN row reads as stock 0.
    if (!stockAtStart.isEmpty()) {
        QHash<QString, double> sold, now;
        for (auto q = db.exec("SELECT URUNKODU, SUM(ADET) FROM TUMADSSTR GROUP BY URUNKODU"); q.next();)
            sold[q.value(0).toString()] = q.value(1).toDouble();
        for (auto q = db.exec("SELECT KODU, KALAN FROM URUN"); q.next();)
            now[q.value(0).toString()] = q.value(1).toDouble();
        for (auto it = stockAtStart.cbegin(); it != stockAtStart.cend(); ++it) {
            const double expected = it.value() - sold.value(it.key());
            // Compared in thousandths, since quantities can be fractions: start 10 less 2.5 sold
            // must leave 7.500.
            if (Money::minorUnits(now.value(it.key()), 3) != Money::minorUnits(expected, 3))
                report("stok", it.key(),
                       "Stok " + QLocale(QLocale::Turkish).toString(now.value(it.key())) + ", başlangıç " +
                           QLocale(QLocale::Turkish).toString(it.value()) + " - satılan " +
                           QLocale(QLocale::Turkish).toString(sold.value(it.key())));
        }
    }
    return found;
}

} // namespace settlement
