/*
 * Turns the checks in ADISYON into the report's text lines and moves those lines to and from
 * files. build() makes one condition from the options, has add() sum the checks in a single pass,
 * then appends section after section to one list, from those sums or from a further query under
 * the same condition. Parameters switch many of the sections on or off. save() goes through
 * filePath() and fileBytes(), and load() reverses the encoding. Nothing is kept between calls: the
 * only shared state is the connection FSDM->DB, so build() joins whatever transaction its caller
 * has open on it, as ZReport does.
 */
#include "XReport.h"

#include "BusinessDate.h"
#include "Clock.h"
#include "CodePage.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <optional>

namespace settlement {

using namespace fw;

namespace {

const QString kRule = QStringLiteral("-------------------------------");
const QString kShareRule = QStringLiteral("------------------------- -----");

// The report's condition on ADISYON, with its values: every query of the report uses the same one.
struct Filter {
    // Starts and ends with a space, because the queries glue it directly between "WHERE" or "AND"
    // and the next keyword. Its only placeholder is the department's, so a query that uses sql
    // once must bind values once.
    QString sql;
    QVariantList values;
};

Filter filterOf(const XReport::Options& o) {
    Filter f;
    f.sql = o.allDepartments ? QStringLiteral(" 1=1 ") : QStringLiteral(" ADISYON.DEPKODU=? ");
    if (!o.allDepartments)
        f.values << o.department;
    // Adds no placeholder, so values stays in step with the text. COALESCE makes a check with a
    // NULL FISLI count as one without a receipt.
    if (o.receiptedOnly)
        f.sql += QStringLiteral(" AND COALESCE(ADISYON.FISLI,0)<>0 ");
    return f;
}

// Only the exact text "1" switches a section on; any other stored value leaves it out. The
// fallback decides for an installation that has not set the key, so sections are on by default
// unless the caller passes "0".
bool on(const QString& key, const QString& fallback = "1") {
    return ReadParam("X Raporu", key, fallback) == "1";
}

// A zero total is 1 only where it divides; the text shows it as it is.
double divisor(double v) {
    // Keeps averages and percentages finite: with nothing received, a share is 0 * 100 / 1 and
    // prints as 0.
    return v == 0 ? 1 : v;
}

// The share is rounded to a whole number in five places, plus the sign: 50 of 200 gives "   25%".
// Without the sign the column is one character narrower.
QString share(double part, double whole, bool percentSign = true) {
    return XReport::number(part * 100 / divisor(whole), 5, 0) + (percentSign ? "%" : "");
}

// The first two rows of fields, received apart, are sums over SATIS checks alone, while the last
// row splits the checks' totals by TUR. A SOLD check is therefore in sold but not in sales, cash
// or persons.
struct Totals {
    double cash = 0, card = 0, voucher = 0, voucher2 = 0, voucher3 = 0, voucher4 = 0, account = 0;
    double received = 0, sales = 0, discount = 0, service = 0, checks = 0, persons = 0;
    double sold = 0, staff = 0, house = 0, free = 0, waste = 0; // by kind
};

// One pass over the filtered checks feeds every figure that needs no grouping, so these sections
// agree with each other. The column numbers below follow the order of the SELECT list; a column
// added in the middle shifts them.
Totals add(TMorvaneDB& db, const Filter& f) {
    auto q = db.exec(
        "SELECT TUR,ONAKIT,OKK,OTICKET,OTICKET2,OTICKET3,OTICKET4,OACIK,TOPLAM,INDTOPLAM,SERVISTUTAR,KISI "
        "FROM ADISYON WHERE" +
            f.sql,
        f.values);
    Totals t;
    // Counts checks of every kind, so a day with only staff meals still gets a report, with zero
    // sales. ZReport relies on the exception for no checks at all: it catches it and goes on
    // without a report file.
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString kind = q.value(0).toString();
        const double total = q.value(8).toDouble();
        if (kind == "SATIS") {
            t.cash += q.value(1).toDouble();
            t.card += q.value(2).toDouble();
            t.voucher += q.value(3).toDouble();
            t.voucher2 += q.value(4).toDouble();
            t.voucher3 += q.value(5).toDouble();
            t.voucher4 += q.value(6).toDouble();
            t.account += q.value(7).toDouble();
            t.sales += total;
            t.discount += q.value(9).toDouble();
            t.service += q.value(10).toDouble();
            t.checks += 1;
            t.persons += q.value(11).toDouble();
        }
        // Separate from the block above, since a SATIS check belongs in both. A kind not named
        // here adds to no total and only counts as a row.
        if (kind == "SATIS" || kind == "SOLD")
            t.sold += total;
        else if (kind == "PERSONEL")
            t.staff += total;
        else if (kind == "ODENMEZ")
            t.house += total;
        else if (kind == "IKRAM")
            t.free += total;
        else if (kind == "ZAYII")
            t.waste += total;
    }
    if (rows == 0)
        throw ValidationError("X Raporu Almak İçin Adisyon Yok");
    // Includes the amounts put on account, so the remainder printed later is only what none of the
    // seven payment columns covers.
    t.received = t.cash + t.card + t.voucher + t.voucher2 + t.voucher3 + t.voucher4 + t.account;
    return t;
}

// Name and amount lines of a grouping query ("%-15S%14.2N"); a section that swallows its errors says so.
void grouped(QStringList& lines, TMorvaneDB& db, const QString& sql, const QVariantList& values) {
    for (auto q = db.exec(sql, values); q.next();)
        lines << XReport::text(q.value(0).toString(), 15, false) + XReport::amount(q.value(1).toDouble(), 14);
}

// The table name is spliced into the SQL, so it has to be a constant of the code, never input.
// Grouping by price as well as product gives one line per price: 3 sold at 10 and 2 at 12 print as
// 30,00 and 24,00. The join on URUN leaves out lines whose product no longer exists there.
void products(QStringList& lines, TMorvaneDB& db, const QString& table, const Filter& f) {
    lines << "URUN ADI       MIKT      TUTARI"
          << "-------------- ---- -----------";
    const QString sql = "SELECT URUN.ADI AS URUNADI, " + table + ".URUNKODU, " + table + ".BIRIMFIYAT, SUM(" +
                        table + ".ADET) AS ADETT, SUM(" + table + ".BIRIMFIYAT * " + table +
                        ".ADET) AS GTOPLAM FROM " + table + ", ADISYON, URUN WHERE URUN.KODU=" + table +
                        ".URUNKODU AND " + table + ".FISCOUNTER=ADISYON.FISCOUNTER AND" + f.sql +
                        "GROUP BY " + table + ".URUNKODU, URUN.ADI, " + table + ".BIRIMFIYAT ORDER BY " +
                        table + ".URUNKODU, " + table + ".BIRIMFIYAT";
    for (auto q = db.exec(sql, f.values); q.next();)
        lines << XReport::text(q.value(0).toString(), 14) + XReport::number(q.value(3).toDouble(), 5, 1) +
                     XReport::amount(q.value(4).toDouble(), 10);
}

} // namespace

// The receipted-only password is tried first, so if both passwords are the same the narrower
// report opens. It takes part only when one is set; otherwise the test falls through to the
// password of the whole report.
bool XReport::receiptedOnlyFor(const QString& typed) {
    if (!ReadParam("DUVO", "X Raporu Sadece Fişliler", "").isEmpty() &&
        NamedPasswords::matches("DUVO", "X Raporu Sadece Fişliler", typed))
        return true;
    if (NamedPasswords::matches("DUVO", "X Raporu", typed))
        return false;
    throw ValidationError("Yetkiniz Yok");
}

QString XReport::filePath(const Options& o) {
    const QString code = o.allDepartments ? QStringLiteral("GX") : o.department;
    if (!InstallFolder::isSafeName(code)) // the code names a file
        throw ValidationError("Geçersiz departman kodu: " + code);
    // Read once for both parts of the name, so that a save around midnight cannot join one day's
    // date to the next day's time. A time of 14:07:09 becomes 140709.
    const QDateTime now = Clock::now();
    const QString name = code + now.date().toString("dd.MM.yyyy").remove('.') +
                         now.time().toString("HH:mm:ss").remove(':') + ".ZRP";
    return InstallFolder::path("ZRAP/" + name);
}

// Tries the whole text at once and goes letter by letter only if that fails. The last line gets
// its CR LF too, which load() counts on.
QByteArray XReport::fileBytes(const QStringList& lines) {
    const QString text = lines.join("\r\n") + "\r\n";
    QByteArray bytes;
    if (CodePage::encode(text, "Windows-1254", &bytes))
        return bytes;
    // A name with a letter the code page lacks must not keep the day from closing: that letter becomes "?".
    bytes.clear();
    for (const QChar c : text) {
        QByteArray one;
        bytes += CodePage::encode(QString(c), "Windows-1254", &one) ? one : QByteArray("?");
    }
    return bytes;
}

// Undoes fileBytes(): "A", "B" was stored as A CR LF B CR LF, and removing just one final line end
// gives the two lines back. Blank lines at the end of a report therefore survive. An empty file
// gives one empty line.
QStringList XReport::load(const QString& path) {
    QFile file(path);
    QString text;
    if (!file.open(QIODevice::ReadOnly) || !CodePage::decode(file.readAll(), "Windows-1254", &text))
        throw ValidationError("Rapor okunamadı : " + path);
    text.replace("\r\n", "\n");
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

// The path is worked out first, so a bad department code throws before a folder is made. QSaveFile
// writes beside the target and replaces it only on commit(), so a failed write leaves no half
// report under the final name.
QString XReport::save(const QStringList& lines, const Options& o) {
    const QString path = filePath(o);
    const QByteArray bytes = fileBytes(lines);
    InstallFolder::ensureFolder("ZRAP");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ValidationError("Rapor kaydedilemedi : " + path);
    return path;
}

// The Turkish locale gives a point for thousands and a comma for decimals: 1234.5 in width 13 is "
// 1.234,50". The width is a minimum; a longer amount is not cut and pushes its line wider.
QString XReport::amount(double value, int width, int decimals) {
    return QLocale(QLocale::Turkish).toString(value, 'f', decimals).rightJustified(width);
}

QString XReport::number(double value, int width, int decimals) {
    return QString::number(value, 'f', decimals).replace('.', ',').rightJustified(width);
}

// Cutting keeps the columns after a long name in place. With cut off, the name stays whole and
// moves the amount to the right.
QString XReport::text(const QString& value, int width, bool cut) {
    return cut ? value.leftJustified(width, ' ', true) : value.leftJustified(width);
}

// Not a pure read: it deletes orphan lines first, in all departments whatever the options say, and
// that happens even when add() then finds no check and throws. The sections are appended in print
// order, so moving a block moves it on the paper.
QStringList XReport::build(const Options& o) {
    TMorvaneDB& db = FSDM->DB;
    // Lines whose check is gone are no one's sales.
    db.exec("DELETE FROM ADSSATIR WHERE NOT EXISTS (SELECT 1 FROM ADISYON WHERE "
            "ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER)");
    const Filter f = filterOf(o);
    const Totals t = add(db, f);
    const QDateTime now = Clock::now();
    // Brought into the database's own date form for binding. It is the program date, which can lag
    // behind the calendar date printed as TARIH.
    const QVariant programDate = db.dialect().toDb(ProgramDate(), FieldKind::Date);
    QStringList lines{" ***** MORVANE POS SISTEM *****",
                      "",
                      "            TARIH   :" + now.date().toString("dd.MM.yyyy"),
                      "            P.TARIH :" + ProgramDate().toString("dd.MM.yyyy"),
                      "            SAAT    :" + now.time().toString("HH:mm:ss"),
                      "",
                      o.allDepartments ? QStringLiteral("Genel X Raporu") : o.departmentName,
                      "",
                      "  S A T I S     A N A L I Z I  ",
                      kRule,
                      "",
                      "TAHSILAT TOPLAMLARI       ORAN%",
                      kShareRule};
    const QList<std::pair<QString, double>> kinds{{"NAKIT   : ", t.cash},     {"K KARTI : ", t.card},
                                                  {"TICKET  : ", t.voucher},  {"SODEXO  : ", t.voucher2},
                                                  {"MULTINET: ", t.voucher3}, {"BISTRA  : ", t.voucher4},
                                                  {"KREDI   : ", t.account}};
    // These shares are of the money received, not of sales, and carry no percent sign because the
    // heading has it.
    for (const auto& [label, value] : kinds)
        lines << label + amount(value, 13) + share(value, t.received, false);
    // With sales of 500 and 450 received, the remainder is 50,00.
    lines << kShareRule << "ALINAN  : " + amount(t.received, 13) + share(t.received, t.received) << kShareRule
          << "TOPLAM  : " + amount(t.sales, 13) << kShareRule
          << "KALAN   : " + amount(t.sales - t.received, 13);

    // Printed for the house only, since the MUSTISL queries select by date and know no department.
    if (o.allDepartments) {
        lines << ""
              << ""
              << "CARI ODEMELER " << kRule;
        // Every payment kind gets a line, but only the empty one or NAKIT enters the drawer total:
        // check cash of 300 and 50 here print as 350,00.
        double net = 0;
        for (auto q =
                 db.exec("SELECT ENO AS ODEME, SUM(ALACAK) AS TUTAR FROM MUSTISL WHERE TARIH=? GROUP BY ENO "
                         "HAVING SUM(ALACAK)<>0 ORDER BY ENO",
                         {programDate});
             q.next();) {
            const QString kind = q.value(0).toString();
            lines << text(kind, 15, false) + amount(q.value(1).toDouble(), 14);
            if (kind.isEmpty() || kind == "NAKIT")
                net = q.value(1).toDouble(); // the cash desk's own, as it stands last
        }
        // A SUM without GROUP BY returns a row even when nothing matches; its NULL then reads as
        // 0.
        auto all = db.exec("SELECT SUM(ALACAK) AS TUTAR FROM MUSTISL WHERE TARIH=?", {programDate});
        lines << kRule << "CARI TOPLAM " + amount(all.next() ? all.value(0).toDouble() : 0, 19) << ""
              << ""
              << "NAKIT KASA TOPLAM " << kRule << "SATIS NAKIT  :" + amount(t.cash, 17)
              << "CARI NAKIT   :" + amount(net, 17) << kRule << "TOPLAM NAKIT :" + amount(t.cash + net, 17)
              << ""
              << "";
    }

    // Sections whose queries may fail on an older installation: the report goes on without them.
    // A section that fails stays as far as it came and the rest is built. Inside the Z's transaction it runs
    // in a savepoint: on PostgreSQL a failed statement would otherwise spoil the whole transaction.
    auto swallowing = [&db](const std::function<void()>& section) {
        // The savepoint object lives inside the try, so after a failure it is destroyed
        // uncommitted before the handler is done with. Only DatabaseError is swallowed; any other
        // exception leaves build(). Lines already appended stay, so a failed section can show a
        // heading without its closing rule.
        try {
            std::optional<Transaction> step;
            if (db.inTransaction())
                step.emplace(db);
            section();
            if (step)
                step->commit();
        } catch (const DatabaseError&) {
        }
    };
    // Checks paid in TL or with no currency are excluded. The sums are in different currencies,
    // which is why no total follows them.
    if (on("Raporda Döviz Analizi Olsun"))
        swallowing([&] {
            lines << "ALINAN DÖVİZ ANALİZİ " << kRule;
            // Paid in a currency: its amount as the currency is kept in DOVIZTOPLAM.
            grouped(lines, db,
                    "SELECT DTURU, SUM(DOVIZTOPLAM) FROM ADISYON WHERE TUR='SATIS' AND" + f.sql +
                        "AND ONAKIT>0 AND COALESCE(DTURU,'') NOT IN ('','TL') GROUP BY DTURU ORDER BY DTURU",
                    f.values);
            lines << kRule << "";
        });
    if (on("Raporda Kredi Kartı Analizi Olsun"))
        swallowing([&] {
            lines << "KREDİ KARTI    ANALİZİ " << kRule;
            grouped(lines, db,
                    "SELECT KKTURU, SUM(OKK) AS KKTOPLAM FROM ADISYON WHERE TUR='SATIS' AND" + f.sql +
                        "AND (OKK > 0) GROUP BY KKTURU ORDER BY KKTURU",
                    f.values);
            lines << kRule << "";
        });
    // Breaks down OTICKET alone, the amount on the TICKET line above; the other three voucher
    // columns have no breakdown here.
    if (on("Raporda Ticket Turu Analizi Olsun"))
        swallowing([&] {
            lines << "TİCKET    ANALİZİ              " << kRule;
            grouped(lines, db,
                    "SELECT TICKETTURU, SUM(OTICKET) AS TTOPLAM FROM ADISYON WHERE TUR='SATIS' AND" + f.sql +
                        "AND (OTICKET > 0) GROUP BY TICKETTURU ORDER BY TICKETTURU",
                    f.values);
            lines << kRule;
        });

    lines << ""
          << "INDIRIM VE SERVIS ANALIZI ORT.%" << kShareRule
          << "SERVIS  : " + amount(t.service, 13) + share(t.service, t.sales)
          << "INDIRIM : " + amount(t.discount, 13) + share(t.discount, t.sales) << kShareRule << ""
          << "";
    // Sales of 1200 over 8 persons print as 150,00. When no persons were entered the count shows 0
    // and the average column repeats the sales total, because divisor() gives 1.
    lines << "KISI-ADISYON       ORTALAMA(TL)" << kRule
          << "KISI    : " + QString::number(t.persons, 'g', 15).rightJustified(6) +
                 amount(t.sales / divisor(t.persons), 15)
          << "ADISYON : " + QString::number(t.checks, 'g', 15).rightJustified(6) +
                 amount(t.sales / divisor(t.checks), 15)
          << kRule << ""
          << "";
    lines << "      TUM ISLEMLER ANALIZI" << kRule << "ISLEM TOPLAMLARI          ORAN%" << kShareRule;
    // Each share is of t.sales, which holds SATIS checks only, so the five need not add up to 100.
    // The TOPLAM line below shows that base, not the sum of the lines above it.
    for (const auto& [label, value] : QList<std::pair<QString, double>>{{"SATIS   : ", t.sold},
                                                                        {"PERSONEL: ", t.staff},
                                                                        {"ODENMEZ : ", t.house},
                                                                        {"IKRAM   : ", t.free},
                                                                        {"ZAYI    : ", t.waste}})
        lines << label + amount(value, 13) + share(value, t.sales);
    lines << kShareRule << "TOPLAM  : " + amount(t.sales, 13) + number(100, 5, 0) + "%"
          << ""
          << ""
          << "";

    // This section and the product list below run outside swallowing(): a database error in them
    // ends the whole report.
    if (on("İade Edilen Ürünler Analizi")) {
        lines << "       IADE URUNLER ANALIZI" << kRule;
        products(lines, db, "ADSIADE", f);
    }
    lines << kRule << "";
    if (on("Satılan Ürünler Analizi")) {
        lines << "       URUNLER ANALIZI" << kRule;
        products(lines, db, "ADSSATIR", f);
        // Taken from the totals of SATIS checks, not added up from the list above, which covers
        // lines of every kind under the filter and uses prices before discount.
        lines << kRule << "SERVIS         +" + amount(t.service, 15)
              << "INDIRIM        -" + amount(t.discount, 15) << kRule
              << "TUKETILEN URUN: " + amount(t.sales, 15) << "";
    }
    if (on("Yiyecek Icecek Analizi")) {
        // Both forms end in AND because the filter's text follows directly. The second parameter
        // decides whether staff, free and waste checks count as well.
        const QString where = on("Yiyecek Icecek Analizi Sadece Satıs") ? " WHERE TUR IN ('SATIS','SOLD') AND"
                                                                        : " WHERE  1=1 AND";
        auto q = db.exec(
            "SELECT SUM(YTOPLAM) AS YIYTOPLAM, SUM(ITOPLAM) AS ICTOPLAM, SUM(TOPLAM-YTOPLAM-ITOPLAM) AS "
            "DIGTOPLAM FROM ADISYON" +
                where + f.sql,
            f.values);
        const bool got = q.next();
        const double food = got ? q.value(0).toDouble() : 0, drinks = got ? q.value(1).toDouble() : 0,
                     other = got ? q.value(2).toDouble() : 0;
        lines << "   YIYECEK - ICECEK ANALIZI    "
              << "--------------- ---------------"
              << "YIYECEK TOPLAMI" + amount(food, 14) << "ICECEK  TOPLAMI" + amount(drinks, 14)
              << "DIGER   TOPLAMI" + amount(other, 14) << kRule
              << "TOPLAM         " + amount(food + drinks + other, 14) << "";
    }
    if (on("Maliyet Analizi"))
        swallowing([&] {
            lines << "   HAMMADDE MALİYET ANALIZI" << kRule << "STOK ADI       MIKT      TUTARI"
                  << "-------------- ---- -----------";
            // Sums the stock used across all products that contain it: 4 sold at a recipe quantity
            // of 0.25 use 1,000, and at a SONALISF of 80 cost 80,00. The inner joins mean a
            // product without a recipe adds nothing.
            double cost = 0;
            for (auto q = db.exec(
                     "SELECT RECETE.STOKKODU, STOK.ADI AS STOKADI, SUM(ADSSATIR.ADET*RECETE.ORAN) AS TADET, "
                     "SUM(ADSSATIR.ADET*RECETE.ORAN*STOK.SONALISF) AS TTUTAR FROM (ADSSATIR INNER JOIN "
                     "(RECETE INNER JOIN STOK ON RECETE.STOKKODU=STOK.KODU) ON "
                     "ADSSATIR.URUNKODU=RECETE.URUNKODU) INNER JOIN ADISYON ON "
                     "ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER WHERE" +
                         f.sql + "GROUP BY RECETE.STOKKODU, STOK.ADI ORDER BY RECETE.STOKKODU",
                     f.values);
                 q.next();) {
                cost += q.value(3).toDouble();
                lines << text(q.value(1).toString(), 10) + number(q.value(2).toDouble(), 9, 3) +
                             amount(q.value(3).toDouble(), 10);
            }
            lines << kRule << "TUKETILEN HAM.: " + amount(cost, 15) << "";
        });
    // Off unless the parameter says "1". The LEFT JOIN keeps checks whose waiter is not in GARSON;
    // they come together on one line with blank code and name.
    if (on("Garson Performans Analizi", "0"))
        swallowing([&] {
            lines << "   GARSON PERFORMANS ANALIZI" << kRule << "GARSON             SATIS TUTARI"
                  << "--------------- ---------------";
            for (auto q = db.exec(
                     "SELECT GARSON.GKODU AS GARSONKODU, GARSON.GADI, SUM(ADISYON.TOPLAM) AS GTOPLAM FROM "
                     "ADISYON LEFT JOIN GARSON ON ADISYON.GARSONKODU = GARSON.GKODU WHERE" +
                         f.sql + "GROUP BY GARSON.GKODU, GARSON.GADI ORDER BY GARSON.GKODU",
                     f.values);
                 q.next();)
                lines << text(q.value(0).toString(), 4, false) + text(q.value(1).toString(), 10, false) +
                             amount(q.value(2).toDouble(), 13);
            lines << "--------------- ---------------"
                  << "SATIS TOPLAMI : " + amount(t.sales, 15) << ""
                  << ""
                  << "";
        });
    if (!o.receiptedOnly && on("Personel Odenmez Ikram Listesi")) {
        lines << "PERSONEL  ODENMEZ IKRAM TOPLAMI" << kRule << "PERSONEL           HARCA.TUTARI"
              << "------------------ ------------";
        // Added from the unrounded amounts. The lines show no decimals while the total shows two,
        // so 10.40 and 10.40 print as 10 and 10 above 20,80.
        double spent = 0;
        for (auto q = db.exec(
                 "SELECT MUSTERIKODU, MUSTERIADI, SUM(TOPLAM) AS GTOPLAM FROM ADISYON WHERE TUR<>'SATIS' "
                 "AND" +
                     f.sql + "GROUP BY MUSTERIKODU, MUSTERIADI ORDER BY MUSTERIKODU, MUSTERIADI",
                 f.values);
             q.next();) {
            spent += q.value(2).toDouble();
            lines << text(q.value(0).toString(), 4) + text(q.value(1).toString(), 14) +
                         amount(q.value(2).toDouble(), 13, 0);
        }
        lines << "------------------ ------------" << text("PERSONEL TOPLAMI :", 15) + amount(spent, 14);
    }
    lines << QString(31, ' ') << " ***** MORVANE POS SISTEM *****";
    return lines;
}

} // namespace settlement
