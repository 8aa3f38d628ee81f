// Putting products on a check and changing its lines, as the menu page does it.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "FrameworkTables.h"
#include "LineEditing.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "ProductEntry.h"
#include "Queries.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QtTest>

using namespace fw;
using namespace pos;
using testsupport::TestDatabase;
using R = ProductEntry::Result;

namespace {

// Sells products through ProductEntry, edits the lines through LineEditing, and compares the
// stored lines, check totals and stock. Tests that need an open check build a Table, which
// prepares the database, date, menu and waiter and creates check "5". They often change rows
// directly with SQL; OpenCheck or ReloadLines then brings the change to r.fdm, and leaving that
// call out plays a screen that is behind the database. The program is also its own helper:
// terminalsTappingAtOnce starts it again with DUVO_SELLER_DB set, and main then sells instead of
// testing.
void writeMenu() {
    RunSQL("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1)");
    RunSQL("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('01','GENEL')");
    RunSQL("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('IZGARA','IZGARALAR'),('SOGUK','SOĞUK İÇECEKLER'),"
           "('TATLI','TATLILAR')");
    // The flags differ by row so that the menu filters can be told apart: HLISTE is 1 on I05
    // alone, ADI4 on A01 alone, ADI5 on A01 and I05. P01 starts at 5000 because the concurrent
    // test sells up to 1000 of it.
    RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,HYERI,TURU,KALAN,BARKOD,HLISTE,ADI4,ADI5) VALUES "
           "('A01','ADANA','IZGARA',380,1,'1',100,'',0,'1','1'),"
           "('I05','AYRAN','SOGUK',45,2,'2',100,'8690000000015',1,'0','1'),"
           "('P01','PEYNIR','IZGARA',50,1,'1',5000,'2912345',0,'0','0')");
}

// Pos context of a waiter at a table-service terminal.
void waiter() {
    // The context outlives a single test, so it starts afresh here. Otherwise the fast sale mode
    // set in closedCheckAndNoCheck would carry over into the tests that follow.
    Pos() = PosContext{};
    Pos().CurrentWaiter = "01";
    Pos().CurrentDepartmentName = "RESTORAN";
    Pos().readOptions();
}

// The order of the members matters: t is built before fdm and destroyed after it, so the database
// is there for as long as fdm lives.
struct Table {
    TestDatabase t;
    TFDM fdm;
    Table() {
        SetProgramDate(QDate(2026, 12, 13));
        writeMenu();
        waiter();
        fdm.CreateCheck("5", 2);
    }
    QString stock(const char* code) {
        return SqlLookup("SELECT KALAN FROM URUN WHERE KODU=?", {QString(code)});
    }
    // Counts the lines of the whole database, not just those of check "5".
    int lines() { return SqlLookup("SELECT COUNT(*) FROM ADSSATIR").toInt(); }
};

// A second process that taps one product DUVO_SELLER_COUNT times on the check of
// DUVO_SELLER_TABLE, opening it when the table has none (see main below).
int sellerMain() {
    // Undoes the join('|') of the parent process, so no database argument may itself contain that
    // character.
    const QStringList args = qEnvironmentVariable("DUVO_SELLER_DB").split('|');
    App().ProgramFolder = qEnvironmentVariable("DUVO_SELLER_HOME");
    registerFrameworkTables();
    registerPosTables();
    TFSDM fsdm(args);
    fsdm.DataModuleCreate();
    waiter();
    TFDM fdm;
    const QString table = qEnvironmentVariable("DUVO_SELLER_TABLE");
    // A table that already has a check is joined, which is how several sellers come to share check
    // "S".
    if (!fdm.OpenCheck(table))
        fdm.CreateCheck(table, 1);
    const int count = qEnvironmentVariableIntValue("DUVO_SELLER_COUNT");
    // Merged and Added both count as a tap. Without a check the process ends with 2, which the
    // parent sees as a failed exit code.
    for (int i = 0; i < count; ++i)
        if (ProductEntry::enterFromMenu(fdm, "P01", "", 0) == R::NoCheck)
            return 2;
    return 0;
}

} // namespace

class TestProductEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    // A tap on a product priced in dollars on a day without the dollar's rate: refused, stock kept.
    void tapWithoutTheDaysRate() {
        Table r;
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,HYERI,TURU,KALAN) VALUES "
               "('W01','VISKI','SOGUK',9,'USD',2,'2',10)");
        // Lines and stock are both read afterwards, because a refusal must come before either of
        // them is written.
        QVERIFY_THROWS_EXCEPTION(ValidationError, ProductEntry::enterFromMenu(r.fdm, "W01", "", 0));
        QCOMPARE(r.lines(), 0);
        QCOMPARE(r.stock("W01"), QString("10"));
    }

    void tapsMergeUntilSent() {
        Table r;
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Added);
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Merged);
        QCOMPARE(r.lines(), 1);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR"), QString("2"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='5'"), QString()); // no such table row
        QVERIFY(OrderDispatch::SendOrder(r.fdm)); // tickets off: the merge marks the line sent
        r.fdm.OpenCheck("5");
        // The first line is sent and takes no more, so the same product starts a second line.
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Added);
        QCOMPARE(r.lines(), 2);
        // Three taps so far: 100 - 3 = 97, whether the tap merged or made a new line.
        QCOMPARE(r.stock("A01"), QString("97"));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 3 * 380.0);
        // A line with a note or another person is not the same line.
        RunSQL("UPDATE ADSSATIR SET ACIKLAMA='+PEYNIR', BIRIMFIYAT=430 WHERE SIP=0");
        r.fdm.OpenCheck("5");
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Added);
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 2), R::Added);
        // The quantity is typed with a decimal comma. It joins the line of person 2, so 1 + 1.5
        // gives the 2.5 read below.
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "1,5", 2), R::Merged);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE H=2"), QString("2.5"));
        // An unknown product leaves the check and the stock as they were.
        QVERIFY_THROWS_EXCEPTION(ValidationError, ProductEntry::enterFromMenu(r.fdm, "YOK", "", 0));
        // The four lines are the sent one, the one with the note, the plain one and that of person
        // 2.
        QCOMPARE(r.lines(), 4);
        // After 97 came taps of 1, 1 and 1.5, which leaves 93.5; the unknown product took nothing.
        QCOMPARE(r.stock("A01"), QString("93.5"));
    }

    void closedCheckAndNoCheck() {
        Table r;
        r.fdm.CloseCheck();
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Closed);
        QCOMPARE(r.t.ui().texts().last(), QString("Kapanmış Çekte Değişiklik Yapılamaz."));
        // The refused tap also lets go of the closed check, which is why the same tap then reports
        // NoCheck instead of Closed.
        QVERIFY(!r.fdm.hasCheck());
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::NoCheck);
        // Fast sale opens the waiter's running check.
        Pos().TableServiceMode = false;
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Added);
        QCOMPARE(r.fdm.tAdisyon.asString("MASANO"), QString("01"));
    }

    // A screen that read the check before another terminal changed it (a line moved away, the totals stored
    // again) stores the totals of its tap even where they equal what it read.
    void staleScreenStoresItsTotals() {
        Table r;
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Added);
        // Moves the line to a check number that r.fdm does not have open. r.fdm is deliberately
        // not reloaded and still holds the old total of 380.
        RunSQL("UPDATE ADSSATIR SET FISCOUNTER=FISCOUNTER+1000");
        RunSQL("UPDATE ADISYON SET STOPLAM=0, TOPLAM=0, YTOPLAM=0");
        // The line to merge with is gone, so a new one is added and the total is 380 again, equal
        // to what the screen read earlier. Storing only the fields that differ from that reading
        // would leave the zeros in place.
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), R::Added);
        QCOMPARE(SqlLookup("SELECT STOPLAM FROM ADISYON").toDouble(), 380.0);
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 380.0);
        QCOMPARE(SqlLookup("SELECT YTOPLAM FROM ADISYON").toDouble(), 380.0);
    }

    void keypadAndNumbers() {
        QCOMPARE(ProductEntry::keypad("", "1,5"), QString("1,5"));
        // One digit after the comma is the limit, so the 3 is dropped.
        QCOMPARE(ProductEntry::keypad("1,5", "3"), QString("1,5"));
        QCOMPARE(ProductEntry::keypad("2", ","), QString("2,"));
        QCOMPARE(ProductEntry::keypad("2,", "5"), QString("2,5"));
        QCOMPARE(ProductEntry::keypad("2,5", "Sil"), QString());
        QCOMPARE(ProductEntry::quantity("1,5"), 1.5);
        // Empty or unreadable text means one unit, but a typed "0" stays 0.
        QCOMPARE(ProductEntry::quantity(""), 1.0);
        QCOMPARE(ProductEntry::quantity("x"), 1.0);
        QCOMPARE(ProductEntry::quantity("3"), 3.0);
        QCOMPARE(ProductEntry::quantity("0"), 0.0);
        // Quantities are shown with at most three decimals, rounded, so 1.5007 becomes 1,501.
        // Zeros at the end are dropped and a dot separates the thousands.
        for (auto [quantity, text] : {std::pair{1.5, "1,5"},
                                      {1.5007, "1,501"},
                                      {2.0, "2"},
                                      {-1.0, "-1"},
                                      {1234.25, "1.234,25"},
                                      {0.0, "0"}})
            QCOMPARE(ProductEntry::quantityText(quantity), QString(text));
        double v = 0;
        // The dot is a thousands separator and the comma the decimal sign, so the result is
        // 1250.75 and not 1.25.
        QVERIFY(ProductEntry::readNumber("1.250,75", &v));
        QCOMPARE(v, 1250.75);
    }

    void barcodes_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<double>("quantity");
        // With the scale on, the first seven digits are looked up and the other six give the
        // quantity: 015007 is read as 1.5007.
        QTest::newRow("29 weighs") << "1"
                                   << "2912345015007" << true << "2912345" << 1.5007;
        // Prefix 28 is cut to seven digits too, but its remaining digits are ignored, and so is
        // the typed quantity of 3.
        QTest::newRow("28 counts one") << "1"
                                       << "2812345000123" << true << "2812345" << 1.0;
        QTest::newRow("12 with scale") << "1"
                                       << "291234501500" << false << "" << 0.0;
        QTest::newRow("other keeps quantity") << "1"
                                              << "8690000000015" << true << "8690000000015" << 3.0;
        QTest::newRow("too short") << "0"
                                   << "869000000001" << false << "" << 0.0;
        // With the scale off, prefix 29 has no special meaning: all 13 digits are looked up and
        // the typed 3 is kept.
        QTest::newRow("no scale: 29 as it is") << "0"
                                               << "2912345015007" << true << "2912345015007" << 3.0;
    }
    void barcodes() {
        QFETCH(QString, scale);
        QFETCH(QString, barcode);
        QFETCH(bool, read);
        QFETCH(QString, lookup);
        QFETCH(double, quantity);
        TestDatabase t;
        WriteParam("Barkod", "Barkodlu Terazi Entegrasyonu", scale);
        QString found;
        double q = 0;
        // "3" stands for a quantity typed before the scan; the rows expecting 3.0 show when it is
        // used.
        QCOMPARE(ProductEntry::readBarcode(barcode, "3", &found, &q), read);
        if (read) {
            QCOMPARE(found, lookup);
            QCOMPARE(q, quantity);
        }
    }

    void scanning() {
        Table r;
        WriteParam("Barkod", "Barkodlu Terazi Entegrasyonu", "1");
        // P01 has just the seven digits 2912345 as its barcode, so the lookup succeeds only after
        // the scan is cut.
        QCOMPARE(ProductEntry::enterBarcode(r.fdm, "2912345015007", ""), R::Added);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE URUNKODU='P01'").toDouble(), 1.5007);
        QCOMPARE(ProductEntry::enterBarcode(r.fdm, "2912345010000", ""), R::Merged);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE URUNKODU='P01'").toDouble(), 2.5007);
        QCOMPARE(ProductEntry::enterBarcode(r.fdm, "1111111111111", ""), R::NotFound);
        // The line was sent: scanning again puts a new line on.
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        r.fdm.OpenCheck("5");
        r.fdm.tAdsSatir.last();
        QCOMPARE(ProductEntry::enterBarcode(r.fdm, "2912345010000", ""), R::Added);
        QCOMPARE(r.lines(), 2);
        // A scan sells as a tap does: the stock follows, on a new line and on a line taking more.
        QCOMPARE(SqlLookupFloat("SELECT KALAN FROM URUN WHERE KODU='P01'"), 5000 - 3.5007);
    }

    void deletingPrintedLines() {
        Table r;
        ProductEntry::enterFromMenu(r.fdm, "A01", "2", 0);
        RunSQL("UPDATE ADSSATIR SET YAZ=1");
        // The screen must read the line again to learn that it has been printed.
        r.fdm.OpenCheck("5");
        QVERIFY(!LineEditing::remove(r.fdm));
        QCOMPARE(r.t.ui().texts("error").last(), QString("Siparişi Verilmiş Silinemez, -  Giriniz "));
        // With this option on, a printed line may go, but only after a yes to the question; the
        // first answer below is no.
        WriteParam("Sipariş", "Sipariş Sonrası Silme Olsun", "1");
        r.t.ui().enqueue(false);
        QVERIFY(!LineEditing::remove(r.fdm));
        QCOMPARE(r.lines(), 1);
        r.t.ui().enqueue(true);
        QVERIFY(LineEditing::remove(r.fdm));
        QVERIFY(r.t.ui().texts().contains("ADANA x 2 Silinecek !"));
        QCOMPARE(r.lines(), 0);
        // Removing the line puts its 2 units back, from 98 to 100.
        QCOMPARE(r.stock("A01"), QString("100"));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 0.0);
    }

    void moreLessAndPrices() {
        Table r;
        ProductEntry::enterFromMenu(r.fdm, "A01", "", 0);
        QVERIFY(LineEditing::increase(r.fdm));
        QVERIFY(LineEditing::increase(r.fdm));
        QVERIFY(LineEditing::decrease(r.fdm));
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR"), QString("2"));
        QCOMPARE(r.stock("A01"), QString("98"));
        // Another terminal's taps merged into the same line meanwhile are kept.
        RunSQL("UPDATE ADSSATIR SET ADET=ADET+3");
        // The database now holds 5 while r.fdm still shows 2. The result of 6 proves that the step
        // is added to the stored quantity; counting from the screen would give 3 and lose the
        // other terminal's taps.
        QVERIFY(LineEditing::increase(r.fdm));
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR"), QString("6"));
        QCOMPARE(r.fdm.tAdsSatir.asFloat("ADET"), 6.0);
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 6 * 380.0);
        // Back to 2 units, so that the total of 700 further down gives a unit price of 700 / 2 =
        // 350.
        RunSQL("UPDATE ADSSATIR SET ADET=2");
        r.fdm.ReloadLines();
        for (const char* bad : {"abc", "-1"}) {
            QVERIFY(!LineEditing::changePrice(r.fdm, bad));
            QCOMPARE(r.t.ui().texts("error").last(), QString("Geçersiz Bir Rakam Girdiniz"));
        }
        // Empty input is refused too, and must not be taken as a price of 0.
        QVERIFY(!LineEditing::changePrice(r.fdm, ""));
        QVERIFY(LineEditing::changePrice(r.fdm, "412,5"));
        QCOMPARE(SqlLookup("SELECT BIRIMFIYAT FROM ADSSATIR").toDouble(), 412.5);
        QVERIFY(LineEditing::priceFromTotal(r.fdm, "700"));
        QCOMPARE(SqlLookup("SELECT BIRIMFIYAT FROM ADSSATIR").toDouble(), 350.0);
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 700.0);
        // Person numbers go on sent lines as well.
        RunSQL("UPDATE ADSSATIR SET SIP=1");
        r.fdm.OpenCheck("5");
        QVERIFY(LineEditing::setPerson(r.fdm, 3));
        QCOMPARE(SqlLookup("SELECT H FROM ADSSATIR"), QString("3"));
    }

    void splitting() {
        Table r;
        ProductEntry::enterFromMenu(r.fdm, "A01", "4", 0);
        RunSQL("UPDATE ADSSATIR SET ACIKLAMA='ACILI', SIP=1");
        r.fdm.OpenCheck("5");
        r.t.ui().enqueue(true);
        QVERIFY(LineEditing::splitLine(r.fdm));
        QCOMPARE(r.t.ui().texts().last(), QString("4 Adetlik Bölme İşlemi Tamamlandı."));
        // Each of the four new lines must keep the price, the note and the sent mark of the line
        // it came from.
        QCOMPARE(
            SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE ADET=1 AND BIRIMFIYAT=380 AND ACIKLAMA='ACILI' "
                      "AND SIP=1 AND H=0"),
            QString("4"));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 4 * 380.0);
        // The current line now holds a single unit, so there is nothing left to split.
        QVERIFY(!LineEditing::splitLine(r.fdm));
        QCOMPARE(r.t.ui().texts("error").last(), QString("Bölme İşlemi İçin Adet 1 den fazla Olmalıdır."));
        // A part of a unit is not split.
        RunSQL("UPDATE ADSSATIR SET ADET=2.5 WHERE COUNTER=(SELECT MIN(COUNTER) FROM ADSSATIR)");
        r.fdm.OpenCheck("5");
        r.fdm.tAdsSatir.first();
        // The yes is queued so that a refusal can only come from the quantity of 2.5, not from the
        // answer.
        r.t.ui().enqueue(true);
        QVERIFY(!LineEditing::splitLine(r.fdm));
        QCOMPARE(r.lines(), 4);
    }

    void complimentary() {
        Table r;
        // The name of the parameter starts with the department's name, so it has to match the
        // CurrentDepartmentName set in waiter().
        WriteParam("Happy Hour", "RESTORAN Happy Hour Saatleri", "10:00-12:00");
        ProductEntry::enterFromMenu(r.fdm, "A01", "", 0);
        // 13:00 lies outside 10:00-12:00. The clock is fixed so that the result does not depend on
        // when the test runs.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(13, 0)));
        QVERIFY(!LineEditing::complimentary(r.fdm));
        QCOMPARE(r.t.ui().texts("error").last(), QString("Happy Hour Saatleri Değil !"));
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(11, 0)));
        r.t.ui().enqueue(true);
        QVERIFY(LineEditing::complimentary(r.fdm));
        QCOMPARE(SqlLookup("SELECT BIRIMFIYAT FROM ADSSATIR").toDouble(), 0.0);
        QCOMPARE(SqlLookup("SELECT ACIKLAMA FROM ADSSATIR"), QString("IKRAM"));
        // A sent line cannot change.
        ProductEntry::enterFromMenu(r.fdm, "I05", "", 0);
        RunSQL("UPDATE ADSSATIR SET SIP=1 WHERE URUNKODU='I05'");
        r.fdm.OpenCheck("5");
        // The check also holds the A01 line, so the cursor has to be put on the sent one.
        r.fdm.tAdsSatir.locate("URUNKODU", "I05");
        r.t.ui().enqueue(true);
        QVERIFY(!LineEditing::complimentary(r.fdm));
        QCOMPARE(r.t.ui().texts("error").last(), QString("Sipariş verilen ürün değiştirilemez."));
        QCOMPARE(SqlLookup("SELECT BIRIMFIYAT FROM ADSSATIR WHERE URUNKODU='I05'").toDouble(), 45.0);
        // The fixed time applies to the whole process, so it is set back for the tests that
        // follow.
        Clock::setFixed(TestDatabase::defaultMoment());
    }

    void groupsAndMenu() {
        Table r;
        // Reduces a list to its codes, so that one comparison covers both the members and their
        // order.
        auto codes = [](const auto& list) {
            QStringList c;
            for (const auto& e : list)
                c << e.code;
            return c;
        };
        QCOMPARE(codes(ProductEntry::groups("01", false, false)),
                 QStringList({"-99", "-98", "IZGARA", "SOGUK", "TATLI"}));
        // The last entry contains quotes and SQL words. It must count as a group code that matches
        // nothing, leaving just SOGUK and TATLI.
        WriteParam("Adisyon", "01 Nolu Departmanda Satılan Urun Gruplari", "SOGUK,TATLI,X') OR ('1'='1");
        QCOMPARE(codes(ProductEntry::groups("01", false, false)),
                 QStringList({"-99", "-98", "SOGUK", "TATLI"}));
        QCOMPARE(codes(ProductEntry::menu("-99", false, false, "01")), QStringList{"I05"});
        QCOMPARE(codes(ProductEntry::menu("-98", false, false, "01")), QStringList({"A01", "I05", "P01"}));
        QCOMPARE(codes(ProductEntry::menu("IZGARA", true, false, "01")), QStringList{"A01"});
        QCOMPARE(codes(ProductEntry::menu("-98", false, true, "01")), QStringList({"A01", "I05"}));
        RunSQL("INSERT INTO UFIYAT (DEPART,URUN,FIYAT,DOVIZK) VALUES ('01','I05',50,'TL')");
        WriteParam("Adisyon", "Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin", "1");
        // Only I05 has a price for department 01, so its group SOGUK stays, while TATLI drops out
        // for lack of a priced product.
        QCOMPARE(codes(ProductEntry::groups("01", false, false)), QStringList({"-99", "-98", "SOGUK"}));
        QCOMPARE(codes(ProductEntry::menu("-98", false, false, "01")), QStringList{"I05"});
        // No stock group row: neither fixed entry.
        RunSQL("DELETE FROM STOKGRUP");
        QCOMPARE(codes(ProductEntry::groups("01", false, false)), QStringList({"SOGUK"}));
        r.t.ui().enqueue(true);
        QVERIFY(ProductEntry::setAllActive(false));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM URUN WHERE ADI5='1'"), QString("0"));
    }

    // Terminals tapping the same product at once, on checks of their own and on one
    // shared check with merging on: no quantity and no stock update is lost, and the
    // shared check keeps one line of the product.
    void terminalsTappingAtOnce_data() {
        QTest::addColumn<int>("terminals");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("shared");
        QTest::newRow("two terminals, own checks") << 2 << 500 << false;
        QTest::newRow("four terminals, one check") << 4 << 200 << true;
    }
    void terminalsTappingAtOnce() {
        QFETCH(int, terminals);
        QFETCH(int, taps);
        QFETCH(bool, shared);
        TestDatabase t;
        writeMenu();
        // The shared check is created before any seller starts, so that they all find it instead
        // of each opening one.
        if (shared) {
            waiter();
            TFDM fdm;
            fdm.CreateCheck("S", 1);
        }
        std::vector<std::unique_ptr<QProcess>> sellers;
        for (int i = 0; i < terminals; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // These variables are all that a seller learns about its task; the first one also
            // makes main act as a seller.
            env.insert("DUVO_SELLER_DB", t.databaseArguments().join('|'));
            env.insert("DUVO_SELLER_HOME", t.home());
            env.insert("DUVO_SELLER_TABLE", shared ? QString("S") : QString("T%1").arg(i));
            env.insert("DUVO_SELLER_COUNT", QString::number(taps));
            auto& p = sellers.emplace_back(std::make_unique<QProcess>());
            p->setProcessEnvironment(env);
            // Lets the messages of the sellers appear in the output of the test.
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {});
        }
        for (auto& p : sellers) {
            // Waits up to ten minutes for each seller. The sums below hold only once all of them
            // have finished.
            QVERIFY(p->waitForFinished(600000));
            QCOMPARE(p->exitCode(), 0);
        }
        const int sold = terminals * taps;
        // Two terminals with 500 taps leave 4000, four with 200 leave 4200; a lost update would
        // leave more.
        QCOMPARE(SqlLookup("SELECT KALAN FROM URUN WHERE KODU='P01'").toDouble(), 5000.0 - sold);
        QCOMPARE(SqlLookup("SELECT SUM(ADET) FROM ADSSATIR").toDouble(), double(sold));
        // One line per terminal on checks of their own, 2 / 1 = 2, and a single line on the shared
        // check, 4 / 4 = 1.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR").toInt(), terminals / (shared ? terminals : 1));
        // The price is 50, so T0 alone comes to 50 * 500 = 25000 and the shared check to 50 * 200
        // * 4 = 40000.
        QCOMPARE(SqlLookup("SELECT STOPLAM FROM ADISYON WHERE MASANO=?", {shared ? "S" : "T0"}).toDouble(),
                 50.0 * taps * (shared ? terminals : 1));
    }
};

// Written by hand in place of a QTEST macro, because the program has to choose its role before any
// test runs. With DUVO_SELLER_DB unset or empty it runs the tests.
int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("DUVO_SELLER_DB")) {
        QCoreApplication app(argc, argv);
        return sellerMain();
    }
    QCoreApplication app(argc, argv);
    TestProductEntry test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_product_entry.moc"
