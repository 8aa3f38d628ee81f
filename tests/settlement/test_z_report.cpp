// The end of day: what the Z moves into the archive and the stock tables, what it leaves, the day close, and
// that a failure at any step leaves the day exactly as it was; on both engines, at a fixed moment.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "SchemaCatalog.h"
#include "TestDatabase.h"
#include "XReport.h"
#include "ZReport.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <cmath>

using namespace fw;
using settlement::XReport;
using settlement::ZReport;
using testsupport::TestDatabase;

namespace {

// The day: five checks of 01 (sales with and without a discount, staff with no discount rate at all,
// complimentary, and an unpaid one whose only line is a product no longer in URUN: nothing of it goes into
// stock) and one of 02; one product without a kind (counted with the drinks).
void fixture(TestDatabase& t) {
    // The clock is already on the 14th while the business day is still the 13th. File names follow
    // the clock, whereas the checks carry the business day. Tests that need another moment set it
    // after calling fixture().
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(1, 15, 30)));
    SetProgramDate(QDate(2026, 12, 13));
    const QVariant day = t.db().dialect().toDb(QDate(2026, 12, 13), FieldKind::Date);
    const QVariant at =
        t.db().dialect().toDb(QDateTime(QDate(2026, 12, 13), QTime(20, 30)), FieldKind::DateTime);
    // The calendar day, not the business day: the voucher inserted below is dated with it.
    const QVariant today = t.db().dialect().toDb(QDate(2026, 12, 14), FieldKind::Date);
    // The two counters start at different values, 57 and 12, so a reset to 1 and a mix-up between
    // departments both show in dayClose().
    for (const char* sql :
         {"INSERT INTO DEPART (KODU,ADI,YI,TUR,DEPOY,DEPOI) VALUES ('01','RESTORAN',1,'B','MUTFAK','BAR'),"
          "('02','BAR',1,'B','','')",
          "INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,TURU) VALUES ('A01','ADANA KEBAP','1',250,'1'),"
          "('I01','AYRAN','2',40,'2')",
          "INSERT INTO URUN (KODU,ADI,GRUP,FIYAT) VALUES ('I02','RAKI 35 CL','2',900)",
          "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,YAZ,GARSONKODU) VALUES "
          "(1,'A01',2,250,500,1,'01'),(2,'A01',1,250,250,1,'02'),(2,'I02',1,900,900,1,'02'),"
          "(2,'I01',4,40,160,0,'02'),(3,'A01',1,250,250,1,'01'),(3,'I01',1,40,40,1,'01'),"
          "(4,'I01',1,40,40,1,'01'),(5,'I02',1,900,900,1,'02'),(6,'X99',1,10,10,1,'01')",
          "INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES ('AdisyonFisNo01',57),('AdisyonFisNo02',12)"})
        QVERIFY2(RunSQL(sql).ok(), sql);
    const QString check =
        "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,KISI,ONAKIT,OKK,TOPLAM,INDORAN,"
        "INDTOPLAM,TARIH,ASAATI,KSAATI,MODANO,FISLI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    // Each entry fills the first ten placeholders; the loop adds the five values common to all
    // checks. The null discount rate of check 3 differs from the 0 of the others and must still
    // give undiscounted prices in stock.
    const QList<QVariantList> checks{{1, "01", "Z1", "SATIS", 2, 500, 0, 500, 0, 0},
                                     {2, "01", "Z2", "SATIS", 3, 0, 1125, 1125, 10, 125},
                                     {3, "01", "Z3", "PERSONEL", 1, 0, 0, 290, QVariant(), 0},
                                     {4, "01", "Z4", "IKRAM", 1, 0, 0, 40, 0, 0},
                                     {6, "01", "Z6", "ODENMEZ", 1, 0, 0, 10, 0, 0},
                                     {5, "02", "Z5", "SATIS", 1, 900, 0, 900, 0, 0}};
    // Taken by value, since the common values are appended to each copy and the list itself is
    // const.
    for (QVariantList values : checks) {
        values << day << at << at << "M1" << 1;
        QVERIFY(RunSQL(check, values).ok());
    }
    // A voucher already numbered 1 today: the Z's first one moves past it.
    QVERIFY(
        RunSQL("INSERT INTO URUNFIS ([COUNTER],TARIH,ISLEMTURU,CDEPART,TOPLAM) VALUES (1,?,'SATIS','X',1)",
               {today})
            .ok());
    // Comes back as YETKILI in the stock vouchers that oneDepartment() compares.
    App().UserCode = "7";
    pos::Pos() = pos::PosContext{};
    pos::Pos().CurrentDepartment = "01";
    // The mode in which the day may close; dayClose() puts its own value over it.
    pos::Pos().IntegrationMode = "1";
}

// allDepartments keeps its default here. Tests that close every department set it on the returned
// copy, and must then queue an answer for one more question.
XReport::Options department01() {
    XReport::Options o;
    o.department = "01";
    o.departmentName = "RESTORAN";
    return o;
}

// Turns a result into one string per record, with the fields joined by '|', so whole tables can be
// compared as lists. A null and an empty text read the same. Without an ORDER BY the order is up
// to the engine, so queries that can return several records should name one.
QStringList rows(const QString& sql) {
    QStringList out;
    for (auto q = FSDM->DB.exec(sql); q.next();) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // Amounts to the cent, so both engines read alike.
            row << (v.typeId() == QMetaType::Double ? QString::number(std::round(v.toDouble() * 100) / 100)
                                                    : v.toString());
        }
        out << row.join('|');
    }
    return out;
}

// Lists the columns in catalog order, each in brackets because names like COUNTER and TABLENAME
// may be reserved words. Using the list of ADISYON on FISARSIV too makes the two results
// comparable field by field, whatever order the archive table has. The table must be in the
// catalog, as the lookup is dereferenced at once; initTestCase() registers the tables.
QString columns(const QString& table) {
    QStringList names;
    for (const ColumnDef& c : SchemaCatalog::instance().table(table)->columns)
        names << "[" + c.name + "]";
    return names.join(",");
}

// Everything the Z may touch, to compare before and after a failure.
QStringList everything() {
    // The table name is put before its rows, so a row that moved from one table to another changes
    // the list. Rows are sorted by the first catalog column to make two snapshots comparable.
    QStringList all;
    for (const char* table :
         {"ADISYON", "ADSSATIR", "FISARSIV", "FSSTRARV", "URUNISL", "URUNFIS", "SAYACLAR", "PTARIH"})
        all << table << rows("SELECT " + columns(table) + " FROM [" + QString(table) + "] ORDER BY 1");
    return all;
}

// The pattern ends in a star so that a file with something after .ZRP, such as a partly written
// one, is found as well. A folder that does not exist gives an empty list.
QStringList savedReports() {
    return QDir(InstallFolder::path("ZRAP")).entryList({"*.ZRP*"}, QDir::Files);
}

} // namespace

class TestZReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    void openCheckStopsBeforeAnything() {
        TestDatabase t;
        fixture(t);
        // A table number without a leading Z marks the check as open; the checks of the fixture
        // are closed and have Z1 to Z6.
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES (7,'01','12','SATIS',0)");
        // Taken after the open check is added, so that the check itself belongs to the state that
        // must survive.
        const QStringList before = everything();
        t.ui().enqueue(QString()); // the Z password, not set: Enter
        t.ui().enqueue(true);
        try {
            ZReport::run(department01());
            QFAIL("an open check must stop the Z");
        } catch (const ValidationError& e) {
            // An open check is reported by an exception, unlike a refused password or a failed
            // statement, where run() returns an empty result.
            QCOMPARE(e.message,
                     QString("01 Departmanında 12 nolu masa adisyonu kapanmamış. Z raporu alınamaz.."));
        }
        QCOMPARE(everything(), before);
        QCOMPARE(savedReports(), QStringList());
    }

    void oneDepartment() {
        TestDatabase t;
        fixture(t);
        // The checks, their lines and the expected report are all read before the Z runs, because
        // afterwards department 01 has nothing left in the live tables. Check 5 belongs to 02,
        // hence the exclusion of its lines.
        const QStringList checks =
            rows("SELECT " + columns("ADISYON") + " FROM ADISYON WHERE DEPKODU='01' ORDER BY FISCOUNTER");
        const QStringList lines =
            rows("SELECT " + columns("ADSSATIR") + " FROM ADSSATIR WHERE FISCOUNTER<>5 ORDER BY [COUNTER]");
        const QStringList others = rows("SELECT * FROM ADISYON WHERE DEPKODU='02'");
        // Built from the same options at the same fixed moment as the run below, so the saved file
        // can be compared byte for byte.
        const QByteArray expectedFile = XReport::fileBytes(XReport::build(department01()));

        QStringList steps;
        t.ui().enqueue(QString());
        t.ui().enqueue(true);
        // The callback gets the step's name, its number counted from 1 and the number of steps.
        const auto done = ZReport::run(department01(), [&steps](const QString& s, int k, int n) {
            steps << QString("%1/%2 %3").arg(k).arg(n).arg(s);
        });
        QVERIFY(done);
        QCOMPARE(steps.size(), ZReport::steps().size());
        QCOMPARE(steps.first(), "1/8 " + ZReport::steps().first());
        // Checks 1, 2, 3, 4 and 6 have 1, 3, 2, 1 and 1 lines, 8 together. The unpaid check is
        // archived like the others although it adds nothing to stock.
        QCOMPARE(done->checks, 5);
        QCOMPARE(done->lines, 8);

        // The archive holds the checks and lines as they were, column by column; 02 is left alone.
        QCOMPARE(rows("SELECT " + columns("ADISYON") + " FROM FISARSIV ORDER BY FISCOUNTER"), checks);
        QCOMPARE(rows("SELECT " + columns("ADSSATIR") + " FROM FSSTRARV ORDER BY [COUNTER]"), lines);
        QCOMPARE(rows("SELECT * FROM ADISYON"), others);
        QCOMPARE(rows("SELECT FISCOUNTER FROM ADSSATIR"), QStringList{"5"});

        // Stock: a voucher per kind and store (none without lines), the discount off each price.
        QCOMPARE(rows("SELECT [COUNTER],ISLEMTURU,CDEPART,TOPLAM,YETKILI,SDEPART FROM URUNFIS "
                      "WHERE CDEPART<>'X' ORDER BY [COUNTER]"),
                 (QStringList{"2|SATIS|MUTFAK|725|7|01", "3|SATIS|BAR|954|7|01", "4|PERSONEL|MUTFAK|250|7|01",
                              "5|PERSONEL|BAR|40|7|01", "6|IKRAM|BAR|40|7|01"}));
        // FISCOUNTER holds the voucher number here, not the check's: lines of checks 1 and 2 meet
        // under vouchers 2 and 3. The sort by ADET fixes the order of the two A01 rows, which
        // differ in price. The AYRAN line with YAZ 0 is taken out of stock as well, and MODANO of
        // the check arrives as PKODU.
        QCOMPARE(rows("SELECT FISCOUNTER,KODU,ISLEMTURU,CDEPART,ADET,FIYAT,SDEPART,PKODU FROM URUNISL "
                      "ORDER BY FISCOUNTER,KODU,ADET"),
                 (QStringList{"2|A01|SATIS|MUTFAK|1|225|01|M1", "2|A01|SATIS|MUTFAK|2|250|01|M1",
                              "3|I01|SATIS|BAR|4|36|01|M1", "3|I02|SATIS|BAR|1|810|01|M1",
                              "4|A01|PERSONEL|MUTFAK|1|250|01|M1", "5|I01|PERSONEL|BAR|1|40|01|M1",
                              "6|I01|IKRAM|BAR|1|40|01|M1"}));

        // The report as it was when the Z began, saved after the commit; 02 keeps the day open.
        QCOMPARE(done->file, InstallFolder::path("ZRAP/0114122026011530.ZRP"));
        QFile file(done->file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expectedFile);
        QVERIFY(done->mailFile.isEmpty());
        QVERIFY(!done->dayClosed);
        QCOMPARE(ProgramDate(), QDate(2026, 12, 13));
        const QStringList info = t.ui().texts("info");
        QVERIFY(info.contains("Z Raporu Tamamlandı..."));
        QVERIFY(info.contains("Rapor Kaydedildi : " + done->file));
    }

    // "today" is the calendar day during the Z, "all" whether every department is closed, and
    // "reset" the parameter for the check counters. "date" and "counters" are the results
    // expected: the program date afterwards, and the values for 01 and 02 joined by '|'.
    void dayClose_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("counters");
        const QDate d13(2026, 12, 13), d14(2026, 12, 14);
        // The base case: the program date goes from the 13th to the 14th and both counters go to
        // 1. The next three rows each change one input. Without a day close the counters stay at
        // 57 and 12 even though the reset parameter is "1".
        QTest::newRow("restaurant, the calendar moved on") << "1" << d14 << true << "1" << d14 << "1|1";
        QTest::newRow("counters kept") << "1" << d14 << true << "0" << d14 << "57|12";
        QTest::newRow("same calendar day") << "1" << d13 << true << "1" << d13 << "57|12";
        QTest::newRow("hotel mode") << "0" << d14 << true << "1" << d13 << "57|12";
        // Check 5 is still in ADISYON, so the date stays although the calendar has moved on.
        QTest::newRow("checks of 02 left") << "2" << d14 << false << "1" << d13 << "57|12";
    }
    void dayClose() {
        QFETCH(QString, mode);
        QFETCH(QDate, today);
        QFETCH(bool, all);
        QFETCH(QString, reset);
        QFETCH(QDate, date);
        QFETCH(QString, counters);
        TestDatabase t;
        fixture(t);
        // The clock and the mode must come after fixture(), which sets both to its own values.
        Clock::setFixed(QDateTime(today, QTime(23, 50)));
        pos::Pos().IntegrationMode = mode;
        WriteParam("Fis Noları", "Gun Sonunda Sıfırlansın", reset);
        XReport::Options o = department01();
        o.allDepartments = all;
        t.ui().enqueue(QString());
        t.ui().enqueue(true);
        // This question comes only when all departments are chosen, so the answer is queued only
        // then.
        if (all)
            t.ui().enqueue(true); // "Tüm Departmanlara Ait Z Raporu Alınacak. Emin misiniz ?"
        const auto done = ZReport::run(o);
        QVERIFY(done);
        QCOMPARE(done->programDate, date);
        QCOMPARE(ProgramDate(), date);
        // The fixture's business day is the 13th, so a different expected date means that the day
        // was closed.
        QCOMPARE(done->dayClosed, date != QDate(2026, 12, 13));
        QCOMPARE(
            rows("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] LIKE 'AdisyonFisNo%' ORDER BY [TABLENAME]")
                .join('|'),
            counters);
        if (done->dayClosed)
            QCOMPARE(t.ui().texts("info").last(), QString("Gün Kapatıldı ; Program Tarihi :14.12.2026"));
    }

    // A statement refused at each step in turn: the day stays exactly as it was, no report is saved.
    void failureLeavesTheDay_data() {
        // Each row names a table and the kind of statement the database will refuse on it.
        // Together they stop the Z while it archives, moves stock or deletes, so work done before
        // the failure has to be undone too.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("operation");
        QTest::newRow("line archive") << "FSSTRARV"
                                      << "INSERT";
        QTest::newRow("check archive") << "FISARSIV"
                                       << "INSERT";
        QTest::newRow("stock, cancel answered Yes") << "URUNISL"
                                                    << "INSERT";
        QTest::newRow("line delete") << "ADSSATIR"
                                     << "DELETE";
        QTest::newRow("check delete") << "ADISYON"
                                      << "DELETE";
    }
    void failureLeavesTheDay() {
        QFETCH(QString, table);
        QFETCH(QString, operation);
        TestDatabase t;
        fixture(t);
        // With the mail option on, savedReports() must still find nothing after the failure.
        WriteParam("X Raporu", "Mail Gonder", "1");
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(23, 50))); // a day close would follow
        XReport::Options o = department01();
        o.allDepartments = true;
        // The snapshot comes after the settings and before the refusal, so any difference later is
        // the work of run() alone.
        const QStringList before = everything();
        t.refuse(table, operation);
        t.ui().enqueue(QString());
        t.ui().enqueue(true);
        t.ui().enqueue(true);
        // Only a stock failure asks whether to cancel; a failure in the other tables ends the Z
        // without a question, so no further answer is queued for them.
        if (table == "URUNISL")
            t.ui().enqueue(true); // cancel the Z
        // A database error ends in an empty result and a message, not in an exception that reaches
        // the caller.
        QVERIFY(!ZReport::run(o));
        t.allow(table, operation);
        QCOMPARE(everything(), before);
        QCOMPARE(savedReports(), QStringList());
        const QString said = t.ui().texts("info").last();
        // The message has to carry the database's own error text as well as the fixed opening.
        QVERIFY2(said.startsWith("Z Raporu Alınamadı..") && said.contains("refused by the test"),
                 qPrintable(said));
        if (table == "URUNISL") {
            QVERIFY(
                t.ui()
                    .texts("question")
                    .last()
                    .startsWith(
                        "Stoktan duserken hata olustu; Z Raporu alma isini iptal etmek ister misiniz ? "));
            // The log is a file outside the database, so its entry remains after the rollback. It
            // quotes the refused statement, and the word Iptal sets it apart from the entry
            // written when the answer is No.
            QFile log(InstallFolder::path("Errors/ErrorLog.Txt"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(
                QString::fromUtf8(log.readAll()).contains("Z Raporu Iptal Hatali SQL :INSERT INTO URUNISL"));
        }
    }

    // "No" to the stock question drops that kind alone; the rest of the day is closed.
    void stockAnsweredNo() {
        TestDatabase t;
        fixture(t);
        // The condition limits the refusal to sales movements, so those for staff and
        // complimentary checks still go through.
        t.refuse("URUNISL", "INSERT", "NEW.ISLEMTURU = 'SATIS'");
        t.ui().enqueue(QString());
        t.ui().enqueue(true);
        t.ui().enqueue(false);
        const auto done = ZReport::run(department01());
        QVERIFY(done);
        QCOMPARE(rows("SELECT DISTINCT ISLEMTURU FROM URUNISL ORDER BY ISLEMTURU"),
                 (QStringList{"IKRAM", "PERSONEL"}));
        // The voucher of the refused kind must be gone too, not just its movements. The fixture's
        // own voucher is also SATIS and is kept out of the count by its CDEPART 'X'.
        QCOMPARE(rows("SELECT COUNT(*) FROM URUNFIS WHERE ISLEMTURU='SATIS' AND CDEPART<>'X'"),
                 QStringList{"0"});
        // All five checks of 01 are archived, including the two sales whose stock movements were
        // dropped.
        QCOMPARE(rows("SELECT COUNT(*) FROM FISARSIV"), QStringList{"5"});
        QFile log(InstallFolder::path("Errors/ErrorLog.Txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains("Z Raporu Hatali SQL :INSERT INTO URUNISL"));
    }

    // Checks another terminal opens while the Z runs are not the day's: they keep their lines.
    void checkOpenedMeanwhileStays() {
        TestDatabase t;
        fixture(t);
        // A second connection to the same database stands for the other terminal: its inserts are
        // not part of the Z's transaction.
        TMorvaneDB other;
        other.setTarget(t.db().target());
        // Counted, not fixed, because the engines differ: one check is added on SQLite and three
        // on PostgreSQL.
        int opened = 0;
        // An open check, and inside the transaction also a check closed elsewhere meanwhile.
        auto open = [&other, &opened](int key, const QString& table) {
            other.exec(
                "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES (?,'01',?,'SATIS',40)",
                {key, table});
            other.exec(
                "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR) VALUES (?,'I01',1,40,40)",
                {key});
            ++opened;
        };
        const bool pg = TestDatabase::engine() == Engine::PostgreSQL;
        t.ui().enqueue(QString());
        t.ui().enqueue(true);
        // The progress callback runs inside run(), which lets the test add checks at an exact
        // point between the steps.
        const auto done = ZReport::run(department01(), [&](const QString&, int k, int) {
            if (k == 3)
                open(21, "21"); // after the open-check test
            if (k == 4 && pg) { // inside the transaction (SQLite lets no other writer in until it ends)
                open(22, "22");
                // The Z in the table number makes this check look closed, so it can't be told from
                // the day's own checks by that mark alone.
                open(23, "Z23");
            }
        });
        QVERIFY(done);
        // Still the five checks of the fixture: the late ones are neither archived nor counted.
        QCOMPARE(done->checks, 5);
        // Each late check was given one line, so the number of lines left must equal the number of
        // checks opened; the next comparison asks the same of ADISYON.
        QCOMPARE(rows("SELECT FISCOUNTER FROM ADSSATIR WHERE FISCOUNTER>20 ORDER BY FISCOUNTER").size(),
                 opened);
        QCOMPARE(rows("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER>20"),
                 QStringList{QString::number(opened)});
    }

    // Runs the Z twice against one snapshot. The wrong password ends the first run at once, so it
    // needs a single answer; the second gets past the password and is stopped by No to the
    // question.
    void wrongPasswordOrNoChangesNothing() {
        TestDatabase t;
        fixture(t);
        NamedPasswords::set("Sistem", "Z Raporu Şifresi", "4321");
        // Read after the password is stored, so that setting it can't count as a change.
        const QStringList before = everything();
        t.ui().enqueue(QString("1234"));
        QVERIFY(!ZReport::run(department01()));
        t.ui().enqueue(QString("4321"));
        t.ui().enqueue(false); // "Adisyonlanız Arsivlenecek; Tüm İşlemleri Tamamladınız mı ?"
        QVERIFY(!ZReport::run(department01()));
        QCOMPARE(everything(), before);
    }
};

QTEST_MAIN(TestZReport)
#include "test_z_report.moc"
