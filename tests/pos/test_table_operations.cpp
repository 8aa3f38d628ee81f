// Table operations: opening a table, its states, moving a check, merging two
// checks and moving lines, each whole or not at all.
#include "BusinessDate.h"
#include "CheckHolds.h"
#include "CheckMerge.h"
#include "CheckMove.h"
#include "Clock.h"
#include "Counters.h"
#include "Errors.h"
#include "LineTransfer.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosSchemaCheck.h"
#include "PosStatements.h"
#include "PosTables.h"
#include "Queries.h"
#include "SchemaSteps.h"
#include "TFDM.h"
#include "TableOpening.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using namespace pos;
using testsupport::TestDatabase;

namespace {

// A closed check carries "Z" in front of its table name, so this name grows to 16 characters
// there; mergesLongNamesAtLargeCounters reads that longer form back whole.
const QString kLongTable = "SALON-BAHCE-015"; // 15 characters, the column's width

// Sets up the same small restaurant for each Fixture. CurrentDepartment is not set here, yet the
// tests look for their checks in department 01, so they depend on what a fresh PosContext and
// readOptions() leave in it.
void seed() {
    SetProgramDate(QDate(2026, 12, 13));
    RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B'),('02','BAR',1,'B')");
    // Table 99 is left out on purpose of both departments: the tests use it as the undefined
    // table. Tables 1 and 2 exist only in department 02, so a move or transfer there also changes
    // the department.
    RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','3',4,0),('01','7',4,0),"
           "('01','12',4,0),('01',?,4,0),('01','SALON-BAHCE-016',4,0),('02','1',2,0),('02','2',2,0)",
           {kLongTable});
    RunSQL("INSERT INTO GARSON (GKODU,GADI,DEPKODU) VALUES ('01','ALI','01'),('02','AYSE','01,02')");
    // The expected totals below rest on these two prices, 40 for A01 and 50 for I01: two A01 and
    // one I01 make 2 x 40 + 50 = 130.
    RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES ('A01','ADANA','1',40,'TL','1'),"
           "('I01','KOLA','2',50,'TL','2')");
    // Pos() outlives a single test, and some tests change its waiter, department or options.
    // Starting from a fresh context keeps those changes out of the next test; a test that wants
    // another option has to set it after building its Fixture.
    Pos() = PosContext{};
    Pos().CurrentWaiter = "01";
    Pos().LoginWaiter = "01";
    Pos().readOptions();
}

// One test's database, data module and helpers. The members are built in the order t, fdm, and
// destroyed in reverse, so the database is there before the data module and outlasts it; the
// constructor body seeds once both exist.
struct Fixture {
    TestDatabase t;
    TFDM fdm;
    Fixture() { seed(); }

    // A check on a table of the current department with the given lines (product, quantity).
    int check(const QString& table, const QList<std::pair<QString, double>>& lines) {
        const int n = fdm.CreateCheck(table, 2);
        for (const auto& [code, quantity] : lines)
            fdm.AddLine(code, quantity);
        // The check is stored but no longer the one on the screen. A test that needs it there, as
        // the line transfers do, calls OpenCheck with the returned counter.
        fdm.CloseCheckDatasets();
        return n;
    }
    QString value(const QString& sql, const QVariantList& values = {}) { return SqlLookup(sql, values); }
    // An empty lookup result converts to 0, so a mistyped department or table can look the same as
    // a table in state 0.
    int state(const QString& dept, const QString& table) {
        return value("SELECT STATU FROM MASALAR WHERE DEPART=? AND MASANO=?", {dept, table}).toInt();
    }
    // Reads the total stored on the check instead of adding up its lines, so a test also notices
    // an operation that moves lines without writing the new total.
    double total(int counter) {
        return value("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {counter}).toDouble();
    }
    // Everything the operations may touch, as text: what a failure must leave as it was.
    QString snapshot() {
        QStringList rows;
        // Each query is ordered by its key, so the same rows give the same text however the engine
        // stores them. The counters are part of the text: a line deleted and inserted again with
        // equal values still shows as a change. Payment columns are not covered.
        for (const char* sql :
             {"SELECT FISCOUNTER,DEPKODU,MASANO,ADISYONNO,ODERNO,TOPLAM,STOPLAM FROM ADISYON ORDER BY "
              "FISCOUNTER",
              "SELECT COUNTER,FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT FROM ADSSATIR ORDER BY COUNTER",
              "SELECT DEPART,MASANO,STATU FROM MASALAR ORDER BY DEPART,MASANO"}) {
            auto q = FSDM->DB.exec(sql);
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join('|');
            }
        }
        return rows.join('\n');
    }
};

// Only the table and covers are filled in. Because no waiter is named, opening a free table with
// default options ends in ChooseWaiter; a test that expects Opened names a waiter or turns
// pickWaiter off.
TableOpening::Request request(const QString& table, const QString& covers = "1") {
    TableOpening::Request r;
    r.table = table;
    r.covers = covers;
    return r;
}

} // namespace

// Calls the table operations directly and reads the outcome back with SQL. Each test builds its
// own Fixture, so none depends on another's rows. Two kinds of failure are told apart:
// ValidationError when the operation itself refuses the input, DatabaseError when a statement is
// refused on the way. In several tests a snapshot taken before the call must equal one taken after
// it.
class TestTableOperations : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the tables are registered before the first Fixture
    // creates its database.
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        // Runs before each test and each data row. With the clock standing still, hold times such
        // as "now + 60" and "now - 1" fall on the intended side of the limit however slowly the
        // test runs.
        Clock::setFixed(TestDatabase::defaultMoment());
    }

    void opensAFreeTableWithCoversNumberAndSeries() {
        Fixture f;
        TableOpening::Options o;
        TableOpening::Request r = request("7", "4");
        r.number = "A-1234567";
        r.series = "B";
        // The preset has the form code:name, here "01:ALI"; only the code before the colon ends up
        // in GARSONKODU.
        r.waiter = TableOpening::presetWaiter(o);
        QCOMPARE(r.waiter, QString("01:ALI"));
        QCOMPARE(TableOpening::open(f.fdm, r, o), TableOpening::Result::Opened);
        const TDDSet& h = f.fdm.tAdisyon;
        QCOMPARE(h.asString("MASANO"), QString("7"));
        QCOMPARE(h.asInt("KISI"), 4);
        QCOMPARE(h.asString("ADISYONNO"), QString("A-1234567"));
        QCOMPARE(h.asString("ODERSERINO"), QString("B"));
        QCOMPARE(h.asString("GARSONKODU"), QString("01"));
        // The lines above read the open dataset; this one asks the database, to show that the
        // check was really stored.
        QCOMPARE(f.value("SELECT KISI FROM ADISYON WHERE MASANO='7'"), QString("4"));

        // Once more: the open check, no second one.
        QCOMPARE(TableOpening::open(f.fdm, request("7"), o), TableOpening::Result::Existing);
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADISYON"), QString("1"));
    }

    void refusesWhatTheFormRefuses() {
        Fixture f;
        TableOpening::Options o;
        // A name made of a blank counts as no table at all, and is answered with a result code,
        // not an exception.
        QCOMPARE(TableOpening::open(f.fdm, request(" "), o), TableOpening::Result::NoTable);
        o.coversRequired = true;
        QCOMPARE(TableOpening::open(f.fdm, request("7", ""), o), TableOpening::Result::NoCovers);
        o.coversRequired = false;

        QCOMPARE(TableOpening::open(f.fdm, request("99"), o), TableOpening::Result::Undefined);
        QCOMPARE(f.t.ui().texts("message").last(), QString("99 Nolu Masa Bu Departmandan Tanımsız!\n"
                                                           "Parametrelerde Sadece Tanımlı Masalar Seçilmiş!\n"
                                                           "Lütfen Yeni Bir Masa Seçiniz!"));
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADISYON"), QString("0"));
        // Options built in code, like o, do not follow this parameter; the next call has to use
        // Options::read() to see it.
        WriteParam("Masa", "Sadece Tanımlı Masaya Siparis Al", "0");
        QCOMPARE(TableOpening::open(f.fdm, request("99"), TableOpening::Options::read()),
                 TableOpening::Result::ChooseWaiter);
        // ChooseWaiter is not a refusal: the check for table 99 has already been written and only
        // the choice of waiter is left.
        QCOMPARE(f.value("SELECT MASANO FROM ADISYON"), QString("99"));

        // "Z" marks closed checks: no table is called so.
        QVERIFY_THROWS_EXCEPTION(ValidationError, TableOpening::open(f.fdm, request("Z99"), o));
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADISYON WHERE MASANO LIKE 'Z%'"), QString("0"));

        // A check number longer than its column is refused whole.
        TableOpening::Request r = request("3");
        // One character more than the 32 that ADISYONNO holds. SQLite would store it without
        // complaint, so the refusal has to come from the operation's own length check.
        r.number = QString(33, '9');
        QVERIFY_THROWS_EXCEPTION(ValidationError, TableOpening::open(f.fdm, r, o));
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADISYON WHERE MASANO='3'"), QString("0"));
    }

    // After touching a colleague's table, the next free table is still the signed-in waiter's.
    void aNewCheckIsTheSignedInWaitersUnlessOneIsPicked() {
        Fixture f;
        TableOpening::Options o;
        Pos().CurrentWaiter = "02"; // what opening AYSE's table leaves behind
        QCOMPARE(TableOpening::open(f.fdm, request("3"), o), TableOpening::Result::ChooseWaiter);
        QCOMPARE(f.fdm.tAdisyon.asString("GARSONKODU"), QString("01"));
        QCOMPARE(f.fdm.tAdisyon.asString("YETKILIKODU"), QString("01"));

        TableOpening::Request r = request("7");
        r.waiter = "02:AYSE";
        QCOMPARE(TableOpening::open(f.fdm, r, o), TableOpening::Result::Opened);
        QCOMPARE(f.fdm.tAdisyon.asString("GARSONKODU"), QString("02"));
        QCOMPARE(Pos().CurrentWaiter, QString("02"));

        // Without a waiter choice the check goes to waiter "0", and since nothing is left to
        // choose the result is Opened.
        o.pickWaiter = false;
        QCOMPARE(TableOpening::open(f.fdm, request("12"), o), TableOpening::Result::Opened);
        QCOMPARE(f.fdm.tAdisyon.asString("GARSONKODU"), QString("0"));

        // Waiters are matched against the departments in their DEPKODU: AYSE has "01,02" and is
        // offered in 02, ALI has only "01" and is not.
        o.waitersOfDepartment = true;
        Pos().CurrentDepartment = "02";
        QCOMPARE(TableOpening::waiterChoices(o), QStringList{"02:AYSE"});
        o.ownWaiterOnly = true;
        // Own-waiter mode wins over the department filter, which is still on: waiter 01 is offered
        // although he does not belong to 02. The part after the colon is empty in this case.
        QCOMPARE(TableOpening::waiterChoices(o), QStringList{"01:"});
    }

    void reservingNeverClosesAnUnpaidCheck() {
        Fixture f;
        f.check("3", {{"A01", 1}});
        const QString before = f.snapshot();
        QVERIFY_THROWS_EXCEPTION(ValidationError, TableOpening::reserve(f.fdm, "3"));
        QCOMPARE(f.snapshot(), before);

        // A check without lines does not block the reservation. It is closed by renaming its table
        // to "Z7", which frees the name for a later check.
        const int empty = f.check("7", {});
        TableOpening::reserve(f.fdm, "7");
        QCOMPARE(f.state("01", "7"), int(TableState::Reserved));
        QCOMPARE(f.value("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {empty}), QString("Z7"));

        TableOpening::close(f.fdm, "12");
        QCOMPARE(f.state("01", "12"), int(TableState::Closed));
        TableOpening::clean(f.fdm, "12");
        QCOMPARE(f.state("01", "12"), int(TableState::Free));
        QVERIFY(!f.fdm.hasCheck());
        QVERIFY_THROWS_EXCEPTION(ValidationError, TableOpening::clean(f.fdm, "99"));
    }

    void movesACheckOnlyToAFreeTable() {
        Fixture f;
        const int moving = f.check("3", {{"A01", 2}, {"I01", 1}});
        f.check("7", {{"A01", 1}});
        // Both tables start in state 1, so that the source being Free after the move is a real
        // change and not what the test data already held.
        RunSQL("UPDATE MASALAR SET STATU=1 WHERE MASANO IN ('3','7')");
        const QString before = f.snapshot();
        // Written out instead of using the exception macro because the message is compared too.
        // QFAIL leaves the test if the move goes through.
        try {
            CheckMove::move(moving, "01", "7");
            QFAIL("moved onto an occupied table");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, CheckMove::occupiedMessage());
        }
        QCOMPARE(f.snapshot(), before);

        QVERIFY_THROWS_EXCEPTION(ValidationError, CheckMove::move(moving, "01", "Z12"));
        QCOMPARE(f.snapshot(), before);

        CheckMove::move(moving, "02", "1");
        QCOMPARE(f.value("SELECT DEPKODU || '/' || MASANO FROM ADISYON WHERE FISCOUNTER=?", {moving}),
                 QString("02/1"));
        // The lines belong to the check by FISCOUNTER, which a move keeps, so both are still found
        // under the same number.
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {moving}), QString("2"));
        QCOMPARE(f.state("01", "3"), int(TableState::Free));
        QCOMPARE(f.state("02", "1"), 0); // the target shows occupied through its check
    }

    void mergesTableThreeIntoSeven() {
        Fixture f;
        // With equal lines merged, the two A01 lines could become one; kept apart, the destination
        // ends with 2 + 1 = 3 lines.
        Pos().Options.mergeEqualLines = false;
        const int three = f.check("3", {{"A01", 2}, {"I01", 1}});
        const int seven = f.check("7", {{"A01", 1}});
        RunSQL("UPDATE ADISYON SET ADISYONNO=? WHERE FISCOUNTER=?", {"1234567", three});
        RunSQL("UPDATE ADISYON SET ADISYONNO=? WHERE FISCOUNTER=?", {"7654321", seven});
        // The merge asks its question during the call, so the answer must be queued beforehand.
        f.t.ui().enqueue(true);
        QVERIFY(CheckMerge::merge(f.fdm, three, seven));
        QCOMPARE(f.t.ui().texts("question").last(), QString("3 Nolu Masayı 7 Nolu Masayla Birleştir ?"));
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {seven}), QString("3"));
        // 2 x 40 + 50 from table 3 and 40 already on table 7 make 170.
        QCOMPARE(f.total(seven), 170.0);
        QCOMPARE(f.total(three), 0.0);
        QCOMPARE(f.value("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {three}), QString("Z3"));
        QCOMPARE(f.value("SELECT ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {three}),
                 QString("1234567->7654321"));
        QCOMPARE(f.value("SELECT ODERNO FROM ADISYON WHERE FISCOUNTER=?", {three}),
                 "7 Nolu Masa İle Birleştirildi. FisCounter : " + QString::number(seven));
        QCOMPARE(f.state("01", "3"), int(TableState::Dirty));
        QVERIFY(f.t.ui().texts().contains("Masa Birleştirme İşlemi Tamamlandı."));
        QVERIFY(!f.fdm.hasCheck());
        // The source still has its row in ADISYON, but its "Z" name takes it off the list of open
        // checks.
        QCOMPARE(CheckMerge::openChecks().size(), 1);
    }

    // What a merged check had paid ahead goes with its lines: the closed source keeps no payment, the
    // destination carries both and its table shows the payment taken.
    void mergeKeepsInterimPayments() {
        Fixture f;
        const int three = f.check("3", {{"A01", 2}});
        const int seven = f.check("7", {{"A01", 1}});
        RunSQL("UPDATE ADISYON SET ONAKIT=40, OKK=10.5 WHERE FISCOUNTER=?", {three});
        RunSQL("UPDATE ADISYON SET ONAKIT=5 WHERE FISCOUNTER=?", {seven});
        f.t.ui().enqueue(true);
        QVERIFY(CheckMerge::merge(f.fdm, three, seven));
        QCOMPARE(f.value("SELECT ONAKIT+OKK FROM ADISYON WHERE FISCOUNTER=?", {three}).toDouble(), 0.0);
        // The payments add up kind by kind: 40 + 5 = 45 in ONAKIT, while the 10.5 in OKK arrives
        // as it is because the test put none on the destination.
        QCOMPARE(f.value("SELECT ONAKIT FROM ADISYON WHERE FISCOUNTER=?", {seven}).toDouble(), 45.0);
        QCOMPARE(f.value("SELECT OKK FROM ADISYON WHERE FISCOUNTER=?", {seven}).toDouble(), 10.5);
        QCOMPARE(f.state("01", "7"), int(TableState::InterimPaid));
    }

    void mergeRefusals() {
        Fixture f;
        const int three = f.check("3", {{"A01", 1}});
        const int seven = f.check("7", {{"A01", 1}});
        QVERIFY_THROWS_EXCEPTION(ValidationError, CheckMerge::merge(f.fdm, three, three));
        f.t.ui().enqueue(false);
        // Answering No returns false; only a merge that is not allowed throws.
        QVERIFY(!CheckMerge::merge(f.fdm, three, seven));

        // Another terminal shows the source check: its new lines would land on a closed check.
        RunSQL("INSERT INTO ADSKILIT (FISCOUNTER,TERMINAL,BITIS) VALUES (?,'kasa2/1',?)",
               {three, Clock::secsSinceEpoch() + 60});
        const QString before = f.snapshot();
        QVERIFY_THROWS_EXCEPTION(ValidationError, CheckMerge::merge(f.fdm, three, seven));
        QCOMPARE(f.snapshot(), before);
        // A hold that ran out does not count.
        RunSQL("UPDATE ADSKILIT SET BITIS=? WHERE FISCOUNTER=?", {Clock::secsSinceEpoch() - 1, three});
        f.t.ui().enqueue(true);
        QVERIFY(CheckMerge::merge(f.fdm, three, seven));
    }

    // Long table names and check numbers at six-digit counters fit the columns.
    void mergesLongNamesAtLargeCounters() {
        Fixture f;
        RunSQL("UPDATE SAYACLAR SET SIRANO=123456 WHERE TABLENAME='ADISYON'");
        // The UPDATE changes nothing when the counter has no row yet, so the row is inserted in
        // that case. Either way the next checks get six-digit numbers.
        if (f.value("SELECT COUNT(*) FROM SAYACLAR WHERE TABLENAME='ADISYON'") == "0")
            RunSQL("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',123456)");
        const int from = f.check(kLongTable, {{"A01", 1}});
        const int to = f.check("SALON-BAHCE-016", {{"I01", 1}});
        QVERIFY(from > 100000);
        RunSQL("UPDATE ADISYON SET ADISYONNO=? WHERE FISCOUNTER=?", {"123456789012345", from});
        RunSQL("UPDATE ADISYON SET ADISYONNO=? WHERE FISCOUNTER=?", {"543210987654321", to});
        f.t.ui().enqueue(true);
        QVERIFY(CheckMerge::merge(f.fdm, from, to));
        // 15 + 2 + 15 characters make 32, exactly the width of ADISYONNO.
        QCOMPARE(f.value("SELECT ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {from}),
                 QString("123456789012345->543210987654321"));
        // With a six-digit counter this note is 64 characters long, too much for a column of 50
        // but within one of 100.
        QCOMPARE(f.value("SELECT ODERNO FROM ADISYON WHERE FISCOUNTER=?", {from}),
                 "SALON-BAHCE-016 Nolu Masa İle Birleştirildi. FisCounter : " + QString::number(to));
        QCOMPARE(f.value("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {from}), "Z" + kLongTable);
    }

    // A statement refused in the middle: checks, lines, totals and table states as they were.
    void aFailureChangesNothing_data() {
        // Qt Test runs the function of the same name once for each row, with init() before it and
        // a new Fixture inside it.
        QTest::addColumn<QString>("operation");
        QTest::newRow("merge") << "merge";
        QTest::newRow("transfer") << "transfer";
        QTest::newRow("move") << "move";
    }
    void aFailureChangesNothing() {
        QFETCH(QString, operation);
        Fixture f;
        const int three = f.check("3", {{"A01", 5}});
        const int seven = f.check("7", {{"I01", 1}});
        const QString before = f.snapshot();
        if (operation == "merge") {
            f.t.refuse("MASALAR", "UPDATE"); // the last step: the source table's state
            f.t.ui().enqueue(true);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, CheckMerge::merge(f.fdm, three, seven));
        } else if (operation == "transfer") {
            f.t.refuse("ADSSATIR", "DELETE"); // the last step: the emptied source line
            QVERIFY(f.fdm.OpenCheck("", three));
            const qint64 line = f.fdm.tAdsSatir.asInt("COUNTER");
            // The quantity may stay empty because the whole line is asked for; the call gets past
            // its input checks and fails only at the DELETE.
            QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                     LineTransfer::transfer(f.fdm, {line}, line, "", true, "01", "7"));
            // The data module must be undone as well as the database: the source check is still on
            // the screen with its single line.
            QCOMPARE(f.fdm.checkCounter(), three);
            QCOMPARE(f.fdm.tAdsSatir.recordCount(), 1);
        } else {
            f.t.refuse("MASALAR", "UPDATE");
            QVERIFY_THROWS_EXCEPTION(DatabaseError, CheckMove::move(three, "02", "1"));
        }
        QCOMPARE(f.snapshot(), before);
    }

    void movesPartOfALineAtItsPrice() {
        Fixture f;
        Pos().Options.mergeEqualLines = false;
        const int three = f.check("3", {{"A01", 5}});
        // Table 7 already has an open check, so the transfer goes straight to it without asking
        // whether to open the table.
        const int seven = f.check("7", {});
        RunSQL("UPDATE URUN SET FIYAT=99 WHERE KODU='A01'"); // moved lines are not priced again
        RunSQL("UPDATE ADSSATIR SET SIP=1, YAZ=1 WHERE FISCOUNTER=?", {three}); // sent lines move too
        QVERIFY(f.fdm.OpenCheck("", three));
        const qint64 line = f.fdm.tAdsSatir.asInt("COUNTER");
        QCOMPARE(LineTransfer::transfer(f.fdm, {line}, line, "2", false, "01", "7"), seven);
        QCOMPARE(f.value("SELECT ADET FROM ADSSATIR WHERE COUNTER=?", {line}).toDouble(), 3.0);
        QCOMPARE(f.value("SELECT ADET FROM ADSSATIR WHERE FISCOUNTER=?", {seven}).toDouble(), 2.0);
        QCOMPARE(f.value("SELECT BIRIMFIYAT FROM ADSSATIR WHERE FISCOUNTER=?", {seven}).toDouble(), 40.0);
        QCOMPARE(f.value("SELECT SIP FROM ADSSATIR WHERE FISCOUNTER=?", {seven}).toInt(), 1);
        // Of five at 40, three stay (120) and two go (80). At the new list price of 99 both totals
        // would differ.
        QCOMPARE(f.total(three), 120.0);
        QCOMPARE(f.total(seven), 80.0);
        QCOMPARE(f.fdm.checkCounter(), three); // the screen stays on the source

        // "Hepsi": the whole line goes and the source line with it.
        QCOMPARE(LineTransfer::transfer(f.fdm, {line}, line, "1", true, "01", "7"), seven);
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADSSATIR WHERE COUNTER=?", {line}), QString("0"));
        QCOMPARE(f.total(three), 0.0);
        // The "1" is ignored when the whole line is asked for: the remaining three move, so the
        // target holds 5 x 40 = 200.
        QCOMPARE(f.total(seven), 200.0);
    }

    void transferChecksItsInputAndOpensTheTargetWhenAsked() {
        Fixture f;
        const int three = f.check("3", {{"A01", 5}, {"I01", 1}});
        QVERIFY(f.fdm.OpenCheck("", three));
        const qint64 adana = f.fdm.tAdsSatir.valueAt(0, "COUNTER").toLongLong();
        const qint64 kola = f.fdm.tAdsSatir.valueAt(1, "COUNTER").toLongLong();
        // Each case spoils one input and leaves the others valid, so the message shows which check
        // refused it. "9999" is turned down as a number, before it is compared with the line; "6"
        // is a valid number but more than the five there are.
        const struct {
            QString quantity, dept, table, message;
        } refusals[] = {{"", "01", "7", "Aktarılacak Ürün Adedini Giriniz"},
                        {"iki", "01", "7", "Adedi Rakam Olarak Giriniz"},
                        {"9999", "01", "7", "Adedi Rakam Olarak Giriniz"},
                        {"6", "01", "7", "Aktarılacak Adet Ürün Adedinden Fazla Olamaz"},
                        {"1", "", "7", "Salonu Seçiniz"},
                        {"1", "01", "", "Masa Nosunu Seçiniz"}};
        for (const auto& r : refusals) {
            try {
                LineTransfer::transfer(f.fdm, {adana}, adana, r.quantity, false, r.dept, r.table);
                QFAIL(qPrintable("accepted: " + r.message));
            } catch (const ValidationError& e) {
                QCOMPARE(e.message, r.message);
            }
        }
        f.t.ui().enqueue(false);
        // Answering No returns 0 in place of a check counter, and no check is created for the
        // table.
        QCOMPARE(LineTransfer::transfer(f.fdm, {adana, kola}, adana, "2", false, "02", "2"), 0);
        QCOMPARE(f.t.ui().texts("question").last(),
                 QString("2 Nolu Masa Şu Anda Açık Değil ; Açmak İster misiniz ?"));
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADISYON"), QString("1"));

        // Two of each selected line, never more than a line has.
        WriteParam("Adisyon", "Acılısta Varsayılan OdaNosu", "T1000");
        f.t.ui().enqueue(true);
        // Differs from LoginWaiter, still "01", so the new check shows where each code goes: "01"
        // in GARSONKODU and "02" in YETKILIKODU.
        Pos().CurrentWaiter = "02";
        const int target = LineTransfer::transfer(f.fdm, {adana, kola}, adana, "2", false, "02", "2");
        QVERIFY(target > three);
        QCOMPARE(
            f.value("SELECT DEPKODU || '/' || MASANO || '/' || GARSONKODU || '/' || YETKILIKODU || '/' || "
                    "MODANO || '/' || MUSTERIKODU || '/' || DIRTY FROM ADISYON WHERE FISCOUNTER=?",
                    {target}),
            QString("02/2/01/02/T1000/T9999/0"));
        // Two A01 but only one I01, since the line has no more: 2 x 40 + 50 = 130. The source
        // keeps 3 x 40 = 120 and loses its emptied I01 line.
        QCOMPARE(f.total(target), 130.0);
        QCOMPARE(f.total(three), 120.0);
        QCOMPARE(f.value("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {three}), QString("1"));

        // A line named twice moves once.
        QCOMPARE(LineTransfer::transfer(f.fdm, {adana, adana}, adana, "2", false, "02", "2"), target);
        // Three were left and two went, leaving one; counting the repeated line twice would have
        // asked for four. The target grows by 80 to 210.
        QCOMPARE(f.value("SELECT ADET FROM ADSSATIR WHERE COUNTER=?", {adana}).toDouble(), 1.0);
        QCOMPARE(f.total(target), 210.0);

        // Nothing comes off a check that was paid meanwhile, and nothing goes to a "Z" table.
        QVERIFY_THROWS_EXCEPTION(ValidationError,
                                 LineTransfer::transfer(f.fdm, {adana}, adana, "1", false, "01", "Z3"));
        // Gives the check the name a closed one has while its lines stay in place, so the refusal
        // can only come from its being closed.
        RunSQL("UPDATE ADISYON SET MASANO='Z3' WHERE FISCOUNTER=?", {three});
        const QString before = f.snapshot();
        QVERIFY_THROWS_EXCEPTION(ValidationError,
                                 LineTransfer::transfer(f.fdm, {adana}, adana, "1", false, "02", "2"));
        QCOMPARE(f.snapshot(), before);
    }

    // An installation made before the check number and the merge note were widened: the start-up
    // schema check widens them on PostgreSQL, around the views that read them.
    void olderDatabasesGrowTheirColumns() {
        Fixture f;
        if (TestDatabase::engine() == Engine::SQLite)
            QSKIP("SQLite keeps no length on text columns");
        // PostgreSQL refuses to change the type of a column that a view uses, so the views have to
        // go before the columns can be narrowed.
        for (const char* view : {"TUMADS", "TUMADSSTR"})
            f.t.db().execRaw(QString("DROP VIEW IF EXISTS ") + view);
        for (const char* table : {"ADISYON", "FISARSIV"})
            f.t.db().execRaw(
                QString("ALTER TABLE ") + table +
                " ALTER COLUMN ADISYONNO TYPE VARCHAR(15), ALTER COLUMN ODERNO TYPE VARCHAR(50)");
        SchemaSteps::install(f.t.db()); // the views again, as an older installation has them
        auto width = [&](const char* table, const char* column) {
            // PostgreSQL stores unquoted names in lower case, hence lower(); current_schema()
            // keeps out tables of the same name in other schemas.
            return f.value("SELECT character_maximum_length FROM information_schema.columns WHERE "
                           "table_name=lower(?) AND column_name=lower(?) AND table_schema=current_schema()",
                           {QString(table), QString(column)});
        };
        QCOMPARE(width("ADISYON", "ADISYONNO"), QString("32"));
        // The install has already widened ADISYONNO again, so the old widths are set a second time
        // to give the start-up check something to do.
        f.t.db().execRaw("DROP VIEW TUMADS");
        f.t.db().execRaw("ALTER TABLE ADISYON ALTER COLUMN ADISYONNO TYPE VARCHAR(15)");
        f.t.db().execRaw("ALTER TABLE FISARSIV ALTER COLUMN ODERNO TYPE VARCHAR(50)");
        // SELECT * ties the view to each column of ADISYON, so the check can widen ADISYONNO only
        // by dropping the view and creating it again.
        f.t.db().execRaw("CREATE VIEW TUMADS AS SELECT * FROM ADISYON");
        PosSchemaCheck::run("2");
        QCOMPARE(width("ADISYON", "ADISYONNO"), QString("32"));
        QCOMPARE(width("FISARSIV", "ODERNO"), QString("100"));
        QVERIFY(f.t.db().objectExists("TUMADS"));
    }
};

// No GUI application is created: questions and messages go to the scripted interface of the test
// database.
QTEST_GUILESS_MAIN(TestTableOperations)
#include "test_table_operations.moc"
