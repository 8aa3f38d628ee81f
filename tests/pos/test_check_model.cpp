// The check model: a check opened, its lines priced and totalled, merged and closed.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFDM.h"
#include "TestDatabase.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace fw;
using namespace pos;
using testsupport::TestDatabase;

namespace {

// The single business day behind the seeded rate, the program date and the fixed clock.
// currencyWithoutTheDaysRate steps one day past it, so changing it also changes the date in that
// test's expected message.
const QDate kDay(2026, 12, 13);

// A small restaurant: departments, products in lira and in dollars, the day's rate.
void seed(TMorvaneDB& db) {
    SetProgramDate(kDay);
    RunSQL("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1),('02','BAR',1)");
    // A01 and D01 are priced in lira and W01 in dollars. The expected amounts below are worked out
    // from these prices, so a change here moves most of the tests.
    RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,MALIYET,DOVIZ,TURU,GGRUP) VALUES "
           "('A01','ADANA','1',40,15,'TL','1','01'),('I01','KOLA','2',50,10,'','2','02'),"
           "('W01','VISKI','3',10,4,'USD','2','03'),('D01','TATLI','0',200,50,'TL','3','01')");
    // Four different-looking rates for one day: the price of 300 expected for a 10 USD product
    // shows that KUR4, the 30, is the one applied, not the 28 or the 1s.
    RunSQL("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,'USD',1,1,28,30)",
           {db.dialect().toDb(kDay, FieldKind::Date)});
    // Pos() is shared by every test in the process, so it is emptied first. Otherwise a rate,
    // waiter or option set by an earlier test would leak into this one.
    Pos() = PosContext{};
    Pos().CurrentWaiter = "01";
    Pos().LoginWaiter = "01";
    // Last, because the assignment above wiped the options. They are now read again from this
    // test's own database.
    Pos().readOptions();
}

// The database is declared before the data module, so it is constructed first and destroyed last.
// Seeding runs in the constructor body, when both exist.
struct Fixture {
    TestDatabase t;
    TFDM fdm;
    Fixture() { seed(t.db()); }
};

void setAt(const QTime& time) {
    // Moves only the clock. The program date is separate state, set by seed(), so a test can
    // change the hour without changing the business day.
    Clock::setFixed(QDateTime(kDay, time));
}

} // namespace

// Each test builds its own Fixture, drives the check through the TFDM datasets and compares both
// the dataset fields and, where storage matters, the tables by SQL. Pos(), the program date and
// the clock outlive a Fixture, so seed() and init() set them again for each test.
class TestCheckModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        // Noon lies outside the happy hour windows, so list prices hold unless a test moves the
        // clock. QtTest runs init() before each test and each data row, which undoes a time set by
        // the one before.
        setAt(QTime(12, 0));
    }

    void newCheckDefaults() {
        Fixture f;
        // Set after the Fixture, whose seeding would reset it. The rate is held as text and must
        // arrive on the check as the number 5.
        Pos().DepartmentDiscountRate = "5";
        const int n = f.fdm.CreateCheck("7", 3);
        QCOMPARE(n, 1);
        TDDSet& h = f.fdm.tAdisyon;
        QCOMPARE(h.asString("DEPKODU"), QString("01"));
        QCOMPARE(h.asString("DEPADI"), QString("RESTORAN"));
        QCOMPARE(h.value("TARIH").toDate(), kDay);
        QCOMPARE(h.asString("TUR"), QString("SATIS"));
        QCOMPARE(h.asString("MUSTERIADI"), QString("GENEL"));
        // With neither a stay nor a customer chosen, the room number and the customer code both
        // carry the same placeholder T9999.
        QCOMPARE(h.asString("MODANO"), QString("T9999"));
        QCOMPARE(h.asString("MUSTERIKODU"), QString("T9999"));
        QCOMPARE(h.asInt("KISI"), 3);
        QCOMPARE(h.asInt("DIRTY"), 1);
        QCOMPARE(h.asFloat("INDORAN"), 5.0);
        QVERIFY(h.asBool("FISLI"));
        QCOMPARE(h.asString("YETKILIKODU"), QString("01"));
    }

    void unknownProductKeepsTheLineInEdit() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        TDDSet& l = f.fdm.tAdsSatir;
        l.append();
        try {
            // The refusal comes from setting the field, not from posting. That is why the handler
            // is around this statement and no post is attempted.
            l.setValue("URUNKODU", "YOK");
            QFAIL("accepted an unknown product");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz."));
        }
        // The failed assignment must leave the new row open, so the waiter can correct the code in
        // place. The next assignment relies on it: there is no second append().
        QCOMPARE(l.state(), DataSetState::Insert);
        // A valid code fills in the name and the unit price from the product, which the two
        // comparisons after the post check.
        l.setValue("URUNKODU", "A01");
        QVERIFY(l.post());
        QCOMPARE(l.asFloat("BIRIMFIYAT"), 40.0);
        QCOMPARE(l.asString("URUNADI"), QString("ADANA"));
    }

    void currencyAndDepartmentPrices() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        // 10 USD at the day's rate of 30 gives 300 lira.
        QCOMPARE(f.fdm.AddLine("W01", 1), 300.0);
        WriteParam("Fiyat", "Departmanlarda Farklı Fiyat Uygula", "1");
        // This option is kept in Pos(), so writing the parameter is not enough: it takes effect
        // once the options are read again.
        Pos().readOptions();
        // The department's 12 replaces the product's 10 but is still converted like it: 12 × 30 =
        // 360.
        RunSQL("INSERT INTO UFIYAT (DEPART,URUN,FIYAT,DOVIZK) VALUES ('01','W01',12,'')");
        QCOMPARE(f.fdm.AddLine("W01", 1), 360.0);
        // The same kind of row for a product not priced in dollars goes in unconverted, at 45
        // instead of 50.
        RunSQL("INSERT INTO UFIYAT (DEPART,URUN,FIYAT,DOVIZK) VALUES ('01','I01',45,'')");
        QCOMPARE(f.fdm.AddLine("I01", 1), 45.0);
        WriteParam("Fiyat", "Personel ve Ödenmezde Maliyet Uygula", "1");
        Pos().readOptions();
        // The cost rule depends on the kind of check, so the header is switched to staff and
        // posted before the line is added.
        f.fdm.tAdisyon.setValue("TUR", "PERSONEL");
        f.fdm.tAdisyon.post();
        // The cost of 4 wins over the department price of 12 and is taken as it is. Converted at
        // 30 it would have been 120.
        QCOMPARE(f.fdm.AddLine("W01", 1), 4.0);
    }

    // A product priced in a currency that has no rate for the day is refused, never taken as lira.
    void currencyWithoutTheDaysRate() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        // Only the program date moves. The single rate row belongs to the day before, and it must
        // not be used as a fallback.
        SetProgramDate(kDay.addDays(1));
        try {
            f.fdm.AddLine("W01", 1);
            QFAIL("a whisky of 10 USD went on at rate 1");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("USD için 14.12.2026 tarihli kur girilmemiş; ürün eklenemedi. Önce "
                                        "günün kurunu giriniz."));
        }
        // The refusal must come before anything is stored: a line at a wrong price would stay on
        // the check.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR"), QString("0"));
        QCOMPARE(f.fdm.AddLine("A01", 1), 40.0); // lira prices need no rate
    }

    void happyHour_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<double>("price");
        // Without hours of their own, these rows run on the default window, 20:00 to 21:00, with
        // 10 % off. The start is inside and the end outside, so 20:59:59 still gives 50 × 0.9 =
        // 45.
        QTest::newRow("last second of the window") << QTime(20, 59, 59) << "I01"
                                                   << "" << 45.0;
        QTest::newRow("end minute is outside") << QTime(21, 0, 0) << "I01"
                                               << "" << 50.0;
        QTest::newRow("start minute is inside") << QTime(20, 0, 0) << "I01"
                                                << "" << 45.0;
        // A01 has GRUP 1 and GGRUP 01, and both occur in the list's text: 40 × 0.9 = 36.
        QTest::newRow("group in the list") << QTime(20, 30) << "A01"
                                           << "01,02" << 36.0;
        // D01 has GRUP 0, which is no entry of its own but occurs inside the text "01,02". It is
        // discounted to 200 × 0.9 = 180.
        QTest::newRow("group text contained") << QTime(20, 30) << "D01"
                                              << "01,02" << 180.0;
        // Neither 3 nor 03 occurs in the list, so the dollar price is only converted: 10 × 30 =
        // 300.
        QTest::newRow("group not in the list") << QTime(20, 30) << "W01"
                                               << "01,02" << 300.0;
        // 22:15 lies in both windows and the discounts are applied one after the other: 50 × 0.9 ×
        // 0.9 = 40.5. Adding them up to 20 % would give 40.
        QTest::newRow("both windows") << QTime(22, 15) << "I01"
                                      << "" << 40.5;
    }
    void happyHour() {
        QFETCH(QTime, time);
        QFETCH(QString, product);
        QFETCH(QString, groups);
        QFETCH(double, price);
        Fixture f;
        const QString first = "Happy Hour Uygulanacak Departmanlar, Saatleri ve Oranlari";
        // Happy hour is switched on by the department's name, not its code, so the key must match
        // the ADI that seed() stores.
        WriteParam(first, "RESTORAN", "1");
        WriteParam(first, "RESTORAN Happy Hour Urun Gruplari", groups);
        // Turning one side into a QByteArray compares the characters. Two plain char pointers
        // would compare addresses.
        if (QTest::currentDataTag() == QByteArray("both windows")) {
            WriteParam(first, "RESTORAN Happy Hour Saatleri", "22:00-23:00");
            WriteParam(first + " II", "RESTORAN Happy Hour Saatleri", "22:10-22:20");
        }
        f.fdm.CreateCheck("1", 1);
        // The clock moves after the check was opened at noon: what counts is the time the line is
        // added, not the time the table was opened.
        setAt(time);
        QCOMPARE(f.fdm.AddLine(product, 1), price);
    }

    void discountsAndService() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("A01", 2);
        TDDSet& l = f.fdm.tAdsSatir;
        // A line's discount is a fraction, 0.5 meaning half, while the check's INDORAN below is a
        // percentage, 10 meaning 10 %. Mixing them up gives totals wrong by a factor of 100.
        l.setValue("INDORAN", 0.5);
        l.post();
        TDDSet& h = f.fdm.tAdisyon;
        // Two at 40 make 80. Half of it is charged and the other half is shown as the discount
        // given on lines.
        QCOMPARE(h.asFloat("STOPLAM"), 40.0);
        QCOMPARE(h.asFloat("INDTUTAR"), 40.0);
        h.setValue("INDORAN", 10);
        h.setValue("SERVISORAN", 10);
        // Service is taken on what remains after the discount: 40 − 4 = 36, 10 % of it is 3.6, and
        // 36 + 3.6 = 39.6.
        QCOMPARE(h.asFloat("INDTOPLAM"), 4.0);
        QCOMPARE(h.asFloat("SERVISTUTAR"), 3.6);
        QCOMPARE(h.asFloat("TOPLAM"), 39.6);
        h.post();
        // Working the totals out again must reach the same result as the field by field
        // calculation, or a check would change its price just by being recalculated.
        f.fdm.RecalcTotals();
        QCOMPARE(h.asFloat("TOPLAM"), 39.6);
        QCOMPARE(SqlLookupFloat("SELECT TOPLAM FROM ADISYON"), 39.6);
        QCOMPARE(h.asFloat("YTOPLAM"), 39.6);
        QCOMPARE(h.asFloat("KALAN"), 39.6);
        // A line written without its discount (by another program) is charged in full, not left out.
        RunSQL(
            "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,INDORAN) VALUES (?,'A01',1,40,NULL)",
            {f.fdm.checkCounter()});
        // The row went in behind the dataset, so the totals have to come from the table: 40 for
        // the discounted pair plus 40. In SQL a product with NULL is NULL and SUM skips it, so the
        // missing rate has to be taken as zero.
        f.fdm.RecalcTotals();
        QCOMPARE(h.asFloat("STOPLAM"), 80.0);
    }

    void discountAmountGivesTheRate() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("D01", 1);
        TDDSet& h = f.fdm.tAdisyon;
        QCOMPARE(h.asFloat("STOPLAM"), 200.0);
        // Typing the amount works backwards to the rate: 10 of 200 is 5 %.
        h.setValue("INDTOPLAM", 10);
        QCOMPARE(h.asFloat("INDORAN"), 5.0);
        QCOMPARE(h.asFloat("TOPLAM"), 190.0);
        // The service rate comes from the discounted total, not the subtotal: 19 of 190 is 10 %,
        // and 190 + 19 = 209.
        h.setValue("SERVISTUTAR", 19);
        QCOMPARE(h.asFloat("SERVISORAN"), 10.0);
        QCOMPARE(h.asFloat("TOPLAM"), 209.0);
    }

    // A rate typed stays the rate: the rounded amounts the program computes from it never
    // pull it away (10 % of 37.03 is 3.70, which would be 9.992 %; 10 % service on the
    // 33.33 left is 3.33, which would be 9.991 %).
    void ratesDoNotDrift() {
        Fixture f;
        RunSQL("INSERT INTO URUN (KODU,ADI,FIYAT,TURU) VALUES "
               "('P37','ÇORBA',37.03,'1'),('P63','PİLAV',62.97,'1')");
        f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("P37", 1);
        TDDSet& h = f.fdm.tAdisyon;
        // Rate and amount each derive the other, as discountAmountGivesTheRate shows. When the
        // program itself writes the rounded 3.70, that must not run the derivation back into the
        // rate.
        h.setValue("INDORAN", 10);
        h.setValue("SERVISORAN", 10);
        QCOMPARE(h.asFloat("INDTOPLAM"), 3.70);
        QCOMPARE(h.asFloat("SERVISTUTAR"), 3.33);
        QCOMPARE(h.asFloat("INDORAN"), 10.0);
        QCOMPARE(h.asFloat("SERVISORAN"), 10.0);
        h.post();
        f.fdm.RecalcTotals();
        QCOMPARE(h.asFloat("INDORAN"), 10.0);
        QCOMPARE(h.asFloat("SERVISORAN"), 10.0);
        // Brings the subtotal to 37.03 + 62.97 = 100, where a drifted rate would show: 9.992 %
        // gives a discount of 9.99 instead of 10.00. The kept rates give 100 − 10 + 9 = 99.
        f.fdm.AddLine("P63", 1);
        QCOMPARE(h.asFloat("STOPLAM"), 100.0);
        QCOMPARE(h.asFloat("INDTOPLAM"), 10.0);
        QCOMPARE(h.asFloat("SERVISTUTAR"), 9.0);
        QCOMPARE(h.asFloat("TOPLAM"), 99.0);
        QCOMPARE(SqlLookupFloat("SELECT INDORAN FROM ADISYON"), 10.0);
        QCOMPARE(SqlLookupFloat("SELECT SERVISORAN FROM ADISYON"), 10.0);
        QCOMPARE(SqlLookupFloat("SELECT TOPLAM FROM ADISYON"), 99.0);
    }

    void sentLinesAreLocked() {
        Fixture f;
        const int n = f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("A01", 1);
        RunSQL("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {n});
        // SIP was set by SQL, so the check is opened again by its counter to bring the mark into
        // the dataset. Without this the line would still look unsent and editable.
        QVERIFY(f.fdm.OpenCheck("", n));
        TDDSet& l = f.fdm.tAdsSatir;
        QVERIFY_THROWS_EXCEPTION(ValidationError, l.setValue("ADET", 3));
        {
            // The block limits the exception: the lock is lifted only while this object lives, so
            // the post belongs inside. The last check of the test proves that the lock is back
            // afterwards.
            EditLockBypass bypass; // assigning a person number
            l.setValue("H", 2);
            l.post();
        }
        QCOMPARE(SqlLookup("SELECT H FROM ADSSATIR WHERE FISCOUNTER=?", {n}), QString("2"));
        QVERIFY_THROWS_EXCEPTION(ValidationError, l.setValue("ADET", 3));
    }

    void cancellationAndComplimentaryNotes() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        // A negative quantity is a cancellation, and the program writes the note itself.
        f.fdm.AddLine("A01", -1);
        QCOMPARE(f.fdm.tAdsSatir.asString("ACIKLAMA"), QString(" I P T A L "));
        f.fdm.AddLine("I01", 1);
        // Setting the price to zero turns the line into a complimentary one with its own note. It
        // adds nothing, so the total stays at the −40 of the cancelled line.
        f.fdm.tAdsSatir.setValue("BIRIMFIYAT", 0);
        f.fdm.tAdsSatir.post();
        QCOMPARE(f.fdm.tAdsSatir.asString("ACIKLAMA"), QString("IKRAM "));
        QCOMPARE(f.fdm.tAdisyon.asFloat("TOPLAM"), -40.0);
    }

    void oldAndNewLira() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        TDDSet& h = f.fdm.tAdisyon;
        // The other-lira amount is derived by a factor of a million, its direction chosen by the
        // size of the total: 2,500,000 becomes 2.5, and 2.5 becomes 2,500,000.
        h.setValue("TOPLAM", 2500000);
        QCOMPARE(h.asFloat("TLTOPLAM"), 2.5);
        h.setValue("TOPLAM", 2.5);
        QCOMPARE(h.asFloat("TLTOPLAM"), 2500000.0);
        Pos().UsdRate = 30;
        // 100.05 / 30 is 3.335, exactly half a cent and not exactly representable in binary. The
        // result must still round up to 3.34.
        h.setValue("TOPLAM", 100.05);
        QCOMPARE(h.asFloat("USDTOPLAM"), 3.34);
    }

    void mergeEqualLines() {
        Fixture f;
        const int n = f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("A01", 1);
        f.fdm.tAdsSatir.setValue("ACIKLAMA", "az");
        f.fdm.tAdsSatir.post();
        f.fdm.AddLine("A01", 2);
        f.fdm.tAdsSatir.setValue("ACIKLAMA", "bol");
        f.fdm.tAdsSatir.post();
        f.fdm.AddLine("I01", 1);
        // Lines of the same product are joined although their notes differ: 1 + 2 gives one A01
        // line of 3, next to the I01 line.
        QVERIFY(f.fdm.MergeLines());
        TDDSet& l = f.fdm.tAdsSatir;
        QCOMPARE(l.recordCount(), 2);
        QVERIFY(l.locate("URUNKODU", "A01"));
        // One note survives. Here it is both the later one and the alphabetically greater one.
        QCOMPARE(l.asString("ACIKLAMA"), QString("bol"));
        QCOMPARE(l.asFloat("ADET"), 3.0);
        // Merging also marks the lines as printed and sent. The SQL below checks that no unsent
        // line was left in the table.
        QVERIFY(l.asBool("YAZ") && l.asBool("SIP"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=0", {n}), QString("0"));
    }

    // Merged lines keep the order they were entered in, whatever their products' codes.
    void mergeKeepsTheOrderOfEntry() {
        Fixture f;
        f.fdm.CreateCheck("1", 1);
        for (const char* product : {"W01", "I01", "A01", "I01", "D01"})
            f.fdm.AddLine(product, 1);
        QVERIFY(f.fdm.MergeLines());
        // Opened again so that the order comes from the stored rows, not from what the dataset
        // still held after the merge.
        f.fdm.OpenCheck("1");
        QStringList order;
        for (int row = 0; row < f.fdm.tAdsSatir.recordCount(); ++row)
            order << f.fdm.tAdsSatir.valueAt(row, "URUNKODU").toString();
        // The two I01 lines become one at the place of the first. Sorted by code the list would be
        // A01, D01, I01, W01.
        QCOMPARE(order, (QStringList{"W01", "I01", "A01", "D01"}));
    }

    void mergeKeepsALineAddedMeanwhile() {
        Fixture f;
        const int n = f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("A01", 1);
        f.fdm.AddLine("A01", 1);
        // Copied by value for the thread, which opens its own connection as another terminal would
        // and does not touch the fixture's.
        const ConnectionTarget target = f.t.db().target();
        std::thread other;
        const bool serverEngine = f.t.db().dialect().isPostgres();
        f.fdm.MergeHook = [&] {
            // Another terminal adds a line to the same check while the merge runs.
            other = std::thread([target, n] {
                TMorvaneDB db;
                db.setTarget(target);
                db.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,INDORAN) "
                        "VALUES (?,'I01',1,50,0,0,0)",
                        {n});
            });
            // Joining here puts the insert in the middle of the merge. On SQLite the insert waits
            // for the merge's lock, so joining inside the merge would wait for ever. There the
            // join comes after it.
            if (serverEngine)
                other.join(); // the server lets it in at once; SQLite makes it wait for the merge
        };
        QVERIFY(f.fdm.MergeLines());
        if (other.joinable())
            other.join();
        // The two A01 lines add up to 2 and are marked sent.
        QCOMPARE(
            SqlLookup("SELECT SUM(ADET) FROM ADSSATIR WHERE FISCOUNTER=? AND URUNKODU='A01' AND SIP=1", {n}),
            QString("2"));
        // The newcomer must survive and stay unsent. If the merge marked or deleted by check
        // instead of by the lines it had read, this line would be lost or never ordered.
        QCOMPARE(
            SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND URUNKODU='I01' AND SIP=0", {n}),
            QString("1"));
    }

    // An empty check is deleted (a payment of a check without lines, a fast sale's own check) while another
    // terminal's tap is putting its first line on it: the check waits for the tap and stays, with its line.
    void emptyCheckKeepsTheLineComingIn() {
        Fixture f;
        const int n = f.fdm.CreateCheck("2", 1);
        f.fdm.CloseCheckDatasets();
        const ConnectionTarget target = f.t.db().target();
        std::atomic<bool> tapping = false;
        std::thread tap([target, n, &tapping] {
            TMorvaneDB db;
            db.setTarget(target);
            Transaction t(db);
            // As a tap does: the check's row first, then the line.
            db.exec("UPDATE ADISYON SET FISCOUNTER=FISCOUNTER WHERE FISCOUNTER=?", {n});
            db.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,INDORAN) "
                    "VALUES (?,'A01',1,380,0,0,0)",
                    {n});
            // Raised after both statements and before the commit, so the main thread starts
            // deleting exactly while the line is written but not yet visible.
            tapping = true;
            // Keeps the transaction open long enough for the deletion to run into the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            t.commit();
        });
        // Without this wait the deletion could come first and rightly remove a check that is still
        // empty.
        while (!tapping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The result is the number of checks deleted. Once the lock is free the condition has to
        // hold against the committed line, so it is 0.
        QCOMPARE(PosStatements::deleteEmptyChecks("FISCOUNTER=?", {n}), 0);
        tap.join();
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=?", {n}), QString("1"));
        QCOMPARE(PosStatements::deleteEmptyChecks("FISCOUNTER=?", {n}), 0);
        // Without a line it goes.
        const int empty = f.fdm.CreateCheck("3", 1);
        QCOMPARE(PosStatements::deleteEmptyChecks("FISCOUNTER=?", {empty}), 1);
    }

    void closedCheckFreesTheTable() {
        Fixture f;
        const int first = f.fdm.CreateCheck("5", 2);
        f.fdm.AddLine("A01", 1);
        QVERIFY(f.fdm.OpenCheck("5"));
        // A separate data module stands for a second terminal: a table with an open check takes no
        // other.
        QVERIFY_THROWS_EXCEPTION(ValidationError, TFDM().CreateCheck("5", 1));
        f.fdm.CloseCheck();
        // Closing keeps the row and puts a Z before its table number. That frees "5" for the next
        // check, while the old one is still reached by its counter.
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {first}), QString("Z5"));
        QVERIFY(!f.fdm.OpenCheck("5"));
        const int second = f.fdm.CreateCheck("5", 1);
        QVERIFY(second != first);
        QVERIFY(f.fdm.OpenCheck("5"));
        QCOMPARE(f.fdm.checkCounter(), second);
        // Lines of a closed check cannot be deleted.
        QVERIFY(f.fdm.OpenCheck("", first));
        QVERIFY_THROWS_EXCEPTION(ValidationError, f.fdm.tAdsSatir.del());
    }

    void checkNumbersAndTheTableQuestion() {
        Fixture f;
        WriteParam("AdisyonNo", "Adisyon Nosu Otomatik Artsın", "1");
        Pos().readOptions();
        f.fdm.CreateCheck("1", 1);
        QCOMPARE(f.fdm.tAdisyon.asString("ADISYONNO"), QString("1"));
        f.fdm.CreateCheck("2", 1);
        QCOMPARE(f.fdm.tAdisyon.asString("ADISYONNO"), QString("2"));
        // The answer "no" is queued before the call, because the question is asked while
        // CreateCheck runs.
        f.t.ui().enqueue(false);
        QVERIFY_THROWS_EXCEPTION(Abort, f.fdm.CreateCheck("", 1));
        QCOMPARE(f.t.ui().texts("question").last(),
                 QString("Masa Nosu Girilmemiş, Lütfen Önce Masayı Seçiniz. "));
        // The abandoned attempt left no row behind.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("2"));
    }

    void ownTableGuard() {
        Fixture f;
        f.fdm.CreateCheck("9", 1);
        WriteParam("Adisyon", "Garson Sadece Kendi Masalarini Gorebilsin", "1");
        // Only the login waiter changes. CurrentWaiter remains 01, the check's own waiter, so the
        // refusal shows that the login is what gets compared.
        Pos().LoginWaiter = "02";
        try {
            f.fdm.OpenCheck("9");
            QFAIL("another waiter's table opened");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Bu Masayı Açma Yetkiniz Yok!"));
        }
        // The check created above was still open, and a refused opening must not leave it in the
        // datasets.
        QVERIFY(!f.fdm.hasCheck());
        Pos().LoginWaiter = "01";
        QVERIFY(f.fdm.OpenCheck("9"));
    }

    void stayAndCustomer() {
        Fixture f;
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,FOLYOIND,HLIMITI,AUTHCODE) VALUES "
               "(101,'204','AYSE YILMAZ',15,100,''),(102,'205','KILITLI',0,0,'LOCKED')");
        // Two postings on the same folio. Only the 80 of person 1 appears in the balance below;
        // the 500 under A is left out.
        RunSQL("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES ('101',80,'1'),('101',500,'A')");
        f.fdm.CreateCheck("1", 1);
        f.fdm.AddLine("D01", 1);
        TDDSet& h = f.fdm.tAdisyon;
        QVERIFY_THROWS_EXCEPTION(ValidationError, h.setValue("MKNO", 102));
        WriteParam("Adisyon", "Çıktıda Folyo Bakiyesini Göster", "1");
        Pos().readOptions();
        // Takes the room, the guest, the 15 % discount and the folio balance from the stay. The
        // limit of 100 does not matter yet, as its option is switched on only later.
        h.setValue("MKNO", 101);
        QCOMPARE(h.asString("MODANO"), QString("204"));
        QCOMPARE(h.asString("MODAADI"), QString("AYSE YILMAZ"));
        QCOMPARE(h.asFloat("INDORAN"), 15.0);
        QCOMPARE(h.asFloat("MUSTERIBAKIYE"), 80.0);
        h.post();
        WriteParam("Otel", "Hesap Limiti KOntrol", "1");
        try {
            // The limit counts this check too: 200 less 15 % is 170, and with the folio's 80 that
            // makes 250 against 100. The stay is the one already set, so it must be checked even
            // when the value does not change.
            h.setValue("MKNO", 101);
            QFAIL("limit not checked");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("DİKKAT Borç Limiti Aşılmıştır  : Bakiye= 250,00 Limit= 100,00"));
        }
        // Drops the edit left by the refusal, so the customer test starts from the posted header.
        h.cancel();

        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,ADRES1,VD,VDNO,INDORAN,TUR,HLIMITI) VALUES "
               "(7,'ACME','ACME LTD','Kordon 1','Alsancak','123',0,'AYLIK',50)");
        RunSQL("INSERT INTO MUSTISL (MUSTERIID,ALACAK,BORC) VALUES (7,100,30)");
        h.setValue("MUSTERIID", 7);
        QCOMPARE(h.asString("MUSTERIADI"), QString("ACME LTD"));
        QCOMPARE(h.asString("FUNVANI"), QString("ACME LTD"));
        QCOMPARE(h.asString("FVD"), QString("Alsancak"));
        // The customer's own TUR, AYLIK, does not carry over to the check.
        QCOMPARE(h.asString("TUR"), QString("SATIS"));
        // 100 − 30 = 70: the customer's account replaces the folio balance of 80 that stood in
        // this field.
        QCOMPARE(h.asFloat("MUSTERIBAKIYE"), 70.0);
        QCOMPARE(h.asFloat("INDORAN"), 15.0); // the customer gives no discount of its own
        h.post();
    }
};

// Runs with a QCoreApplication, enough for data and rules without windows. The moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestCheckModel)
#include "test_check_model.moc"
