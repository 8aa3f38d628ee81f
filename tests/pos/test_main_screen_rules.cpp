// The rules behind the main screen and the terminal login, without widgets.
#include "AppContext.h"
#include "FastSale.h"
#include "MainScreenOptions.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "SummaryMenu.h"
#include "TFDM.h"
#include "TablePlan.h"
#include "TerminalLogin.h"
#include "TestDatabase.h"
#include "WaiterCardCheck.h"

#include <QtTest>

using namespace fw;
using namespace pos;
using testsupport::TestDatabase;

namespace {

// Seeds a small restaurant that each test builds anew. The members are constructed in declaration
// order, so the database in t exists before fdm and outlives it.
struct Floor {
    TestDatabase t;
    TFDM fdm;
    Floor() {
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1),('02','BAR',1),('10','TERAS',1)");
        // The cases the login rules need: a waiter with one department, one who works only in 10,
        // and one with a NULL card code and two departments in a comma-separated list.
        RunSQL("INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU) VALUES ('01','ALİ','1001','01'),"
               "('02','VELİ','1002','10'),('03','AYŞE',NULL,'01,02')");
        RunSQL("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES ('A01','ADANA',380,1,'1')");
        // KISIS 4 is the number a tile shows in brackets while its table has no check, as in
        // "6:(4)".
        for (const char* table : {"5", "6", "7"})
            RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01',?,4,0)", {QString(table)});
        // Pos() is shared by the whole program, so the state an earlier test left is dropped
        // first. The options are read after that, since the assignment would wipe them.
        Pos() = PosContext{};
        Pos().CurrentWaiter = "01";
        Pos().readOptions();
    }
    // Reads the plan again on every call, so a test sees its latest SQL updates. An unknown table
    // gives a default tile, which fails the comparison instead of stopping the test.
    TableTile tile(const QString& table) {
        for (const TableTile& t : TablePlan::read("01", false))
            if (t.table == table)
                return t;
        return {};
    }
};

} // namespace

class TestMainScreenRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void tablePlanCaptionsAndIcons() {
        Floor f;
        f.fdm.CreateCheck("5", 3);
        f.fdm.tAdisyon.setValue("ADISYONNO", "17");
        f.fdm.tAdisyon.post();
        f.fdm.CloseCheckDatasets();
        // Table 6 gets a status but no check, to show that the icon can come from STATU alone.
        RunSQL("UPDATE MASALAR SET STATU=3 WHERE MASANO='6'");
        TableTile five = f.tile("5");
        // Table, then guests and check number: CreateCheck was given 3 guests and ADISYONNO was
        // set to 17.
        QCOMPARE(five.caption, QString("5:(3 17)"));
        QCOMPARE(five.icon, 1);
        QVERIFY(five.hasCheck);
        RunSQL("UPDATE MASALAR SET STATU=2 WHERE MASANO='5'"); // printed
        QCOMPARE(f.tile("5").icon, 2);
        QCOMPARE(f.tile("6").icon, 3); // dirty, no check
        QCOMPARE(f.tile("6").caption, QString("6:(4)"));
        QCOMPARE(f.tile("7").icon, 0);
        // A closed check leaves the table free; own-waiter mode names the waiter.
        QCOMPARE(TablePlan::read("01", true).first().caption, QString("5:(3 01)"));
        f.fdm.OpenCheck("5");
        f.fdm.CloseCheck();
        RunSQL("UPDATE MASALAR SET STATU=0");
        QCOMPARE(f.tile("5").caption, QString("5:(4)"));
        // The caption is the only input here, so the table code must stay readable in front of the
        // colon.
        QCOMPARE(TablePlan::tableOf("12:(3 17)"), QString("12"));
        // Tables in the order people count them.
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','10',2,0)");
        QStringList order;
        for (const TableTile& t : TablePlan::read("01", false))
            order << t.table;
        // As plain text "10" would sort before "5"; the number decides.
        QCOMPARE(order, QStringList({"5", "6", "7", "10"}));
        for (auto [a, b] :
             {std::pair{"2", "10"}, {"B2", "B10"}, {"A9", "B1"}, {"7", "07A"}, {"CASH", "CASH2"}})
            QVERIFY2(TablePlan::tableOrder(a, b) && !TablePlan::tableOrder(b, a), a);
    }

    // The answer has three states: true inside a window, false after one has passed, and empty
    // before the first.
    void summaryMenuByTime() {
        const MainScreenOptions o; // 14:00-17:00 and 21:00-23:00
        QCOMPARE(SummaryMenu::byTime(QTime(22, 0), o), std::optional<bool>(true));
        QCOMPARE(SummaryMenu::byTime(QTime(15, 30), o), std::optional<bool>(true));
        QCOMPARE(SummaryMenu::byTime(QTime(18, 0), o), std::optional<bool>(false));
        QCOMPARE(SummaryMenu::byTime(QTime(23, 30), o), std::optional<bool>(false));
        // An empty optional is not the same as false: at 10:00 no window has begun yet.
        QCOMPARE(SummaryMenu::byTime(QTime(10, 0), o), std::optional<bool>());
    }

    void terminalLogin() {
        Floor f;
        using R = TerminalLogin::Result;
        QCOMPARE(TerminalLogin::signIn("01", "01", "9999"), R::CardRejected);
        // Quotes in the card text must be compared as plain characters. Pasted into a query, they
        // would make its condition true for every row.
        QCOMPARE(TerminalLogin::signIn("01", "01", "' OR '1'='1"), R::CardRejected);
        // Card 1001 belongs to waiter 01. Waiter 03 has no card code, yet a card that is not empty
        // is still refused.
        QCOMPARE(TerminalLogin::signIn("01", "03", "1001"), R::CardRejected);
        QCOMPARE(TerminalLogin::signIn("", "01", "1001"), R::NoDepartment);
        QCOMPARE(TerminalLogin::signIn("01", "", "1001"), R::NoWaiter);
        // A terminal that offers only the bar.
        WriteStationParam("Login", "Gözükecek Departmanlar", "SELECT * FROM DEPART WHERE KODU='02'");
        // The same waiter and card are accepted further down, so only the department list causes
        // this refusal.
        QCOMPARE(TerminalLogin::signIn("01", "01", "1001"), R::DepartmentNotOffered);
        QCOMPARE(TerminalLogin::message(R::DepartmentNotOffered),
                 QString("Bu terminalde geçersiz departman..."));
        // All three departments are offered again, because the sign-ins below use 01, 02 and 10.
        WriteStationParam("Login", "Gözükecek Departmanlar", "SELECT * FROM DEPART ORDER BY KODU");
        QCOMPARE(TerminalLogin::departments().size(), 3);
        // No card code: an empty card signs in; no USER row: level 7.
        QCOMPARE(TerminalLogin::signIn("02", "03", ""), R::Ok);
        QCOMPARE(Pos().CurrentDepartment, QString("02"));
        QCOMPARE(Pos().CurrentDepartmentName, QString("BAR"));
        QCOMPARE(Pos().LoginWaiter, QString("03"));
        // UserCode receives the waiter's name, not the code 03.
        QCOMPARE(App().UserCode, QString("AYŞE"));
        QCOMPARE(App().UserLevel, 7);
        QVERIFY(Pos().WaiterLoginDone);
        // With a USER row, the level comes from YETKISI, here 3, instead of the default 7.
        RunSQL("INSERT INTO [USER] (KODU,ADI,YETKISI) VALUES ('01','ALİ',3)");
        QCOMPARE(TerminalLogin::signIn("01", "01", "1001"), R::Ok);
        QCOMPARE(App().UserLevel, 3);

        // Waiters only where they work, by whole codes: department 1 is not 10.
        WriteParam("Login", "Garson Sadece Tanimli Oldugu Departmanda Calissin", "1");
        auto codes = [](const QList<LoginChoice>& list) {
            QStringList c;
            for (const LoginChoice& w : list)
                c << w.code;
            return c;
        };
        QCOMPARE(codes(TerminalLogin::waiters("01")), QStringList({"01", "03"}));
        QCOMPARE(codes(TerminalLogin::waiters("10")), QStringList({"02"}));
        // "1" occurs inside both "01" and "10", so a substring search would wrongly return waiters
        // here.
        QCOMPARE(codes(TerminalLogin::waiters("1")), QStringList());
        // The card is right; the department list of waiter 02 holds only 10. The next sign-in
        // differs only in the department.
        QCOMPARE(TerminalLogin::signIn("01", "02", "1002"), R::WrongDepartment);
        QCOMPARE(TerminalLogin::signIn("10", "02", "1002"), R::Ok);
    }

    void waiterCardCheck() {
        Floor f;
        using R = WaiterCardCheck::Result;
        QCOMPARE(WaiterCardCheck::check(""), R::Empty);
        QCOMPARE(WaiterCardCheck::check("' OR '1'='1"), R::Unknown);
        // The card exists but belongs to 02, while Floor made 01 the current waiter.
        QCOMPARE(WaiterCardCheck::check("1002"), R::WrongWaiter);
        QCOMPARE(WaiterCardCheck::message(R::WrongWaiter),
                 QString("Yanlış Kod ! Lütfen Yeniden Deneyiniz..."));
        QCOMPARE(WaiterCardCheck::check("1001"), R::Granted);
        // With no current waiter there is nobody to match, so a known card is granted and its
        // owner becomes the current waiter.
        Pos().CurrentWaiter.clear();
        QCOMPARE(WaiterCardCheck::check("1002"), R::Granted);
        QCOMPARE(Pos().CurrentWaiterName, QString("VELİ"));
    }

    void fastSaleChecksPerWaiter() {
        Floor f;
        QVERIFY(FastSale::openRunningCheck(f.fdm));
        const int ali = f.fdm.checkCounter();
        // This line keeps the check of 01 from being empty; the check of 03 stays without lines
        // for the deletion below.
        f.fdm.AddLine("A01", 1);
        Pos().CurrentWaiter = "03";
        QVERIFY(FastSale::openRunningCheck(f.fdm));
        const int ayse = f.fdm.checkCounter();
        QVERIFY(ali != ayse);
        // A fast sale check has no real table: the waiter's code stands in MASANO, which keeps the
        // running checks apart.
        QCOMPARE(f.fdm.tAdisyon.asString("MASANO"), QString("03"));
        QCOMPARE(f.fdm.tAdisyon.asString("GARSONKODU"), QString("03"));
        Pos().CurrentWaiter = "01";
        QVERIFY(FastSale::openRunningCheck(f.fdm));
        // Returning to waiter 01 finds the running check again instead of creating a third.
        QCOMPARE(f.fdm.checkCounter(), ali);
        // Closing the screen deletes only the waiter's own empty check.
        FastSale::deleteOwnEmptyCheck("01", "01");
        FastSale::deleteOwnEmptyCheck("01", "03");
        // Of the two checks, the one with the ADANA line remains and the empty one of 03 is gone.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("1"));
        // "Vazgeç": No keeps everything; Yes deletes the lines and the emptied check.
        f.t.ui().enqueue(false);
        FastSale::cancel(f.fdm);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR"), QString("1"));
        QVERIFY(FastSale::openRunningCheck(f.fdm));
        // Read while the line still exists, so the test needs no fixed starting stock: deleting
        // its quantity of 1 must raise KALAN by exactly 1.
        const double stock = SqlLookupFloat("SELECT KALAN FROM URUN WHERE KODU='A01'");
        f.t.ui().enqueue(true);
        FastSale::cancel(f.fdm);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("0"));
        QCOMPARE(SqlLookupFloat("SELECT KALAN FROM URUN WHERE KODU='A01'"), stock + 1); // back to the stock
        QVERIFY(f.t.ui().texts().contains("Boş Adisyon Silindi"));
        // The deleted check must not stay open in the data module either.
        QVERIFY(!f.fdm.hasCheck());
    }
};

// Runs without a GUI application, which is enough because no widget is created.
QTEST_GUILESS_MAIN(TestMainScreenRules)
#include "test_main_screen_rules.moc"
