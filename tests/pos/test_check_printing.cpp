// Printing the guest check: receipt numbers and the totals split of the slip.
#include "BusinessDate.h"
#include "CheckPrinting.h"
#include "Clock.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFDM.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using namespace pos;
using testsupport::TestDatabase;

namespace {

struct Fixture {
    TestDatabase t;
    TFDM fdm;
    Fixture() {
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES ('A01','ADANA','1',100,'TL','1'),"
               "('I01','KOLA','2',50,'TL','2'),('S01','SIGARA','3',20,'TL','3')");
        Pos() = PosContext{};
        Pos().CurrentWaiter = Pos().LoginWaiter = "01";
        Pos().readOptions();
        Pos().Options.mergeEqualLines = false;
    }
    double value(const char* field) { return fdm.tAdisyon.asFloat(field); }
};

} // namespace

class TestCheckPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        Clock::setFixed(TestDatabase::defaultMoment());
    }

    void everyPrintTakesANewNumber() {
        Fixture f;
        f.fdm.CreateCheck("1", 2);
        const int first = CheckPrinting::AssignReceiptNumber(f.fdm);
        const int second = CheckPrinting::AssignReceiptNumber(f.fdm);
        QVERIFY(second != first);
        QCOMPARE(SqlLookup("SELECT FISNO FROM ADISYON").toInt(), second);
        QCOMPARE(CheckPrinting::receiptCounter("01"), QString("AdisyonFisNo 01"));
        Pos().Options.receiptNumbersPerDepartment = false;
        QCOMPARE(CheckPrinting::receiptCounter("01"), QString("AdisyonFisNo"));
    }

    // Food 100 and drinks 50 with a 10 % check discount: 135 split 90, 45 and nothing else;
    // a line's own discount is split as it is charged.
    void splitsTheTotalAsCharged_data() {
        QTest::addColumn<double>("foodLineDiscount");
        QTest::addColumn<bool>("other");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("food");
        QTest::addColumn<double>("drink");
        QTest::addColumn<double>("rest");
        QTest::newRow("check discount") << 0.0 << false << 135.0 << 90.0 << 45.0 << 0.0;
        QTest::newRow("line discount") << 0.1 << false << 126.0 << 81.0 << 45.0 << 0.0;
        QTest::newRow("other products") << 0.0 << true << 153.0 << 90.0 << 45.0 << 18.0;
    }
    void splitsTheTotalAsCharged() {
        QFETCH(double, foodLineDiscount);
        QFETCH(bool, other);
        QFETCH(double, total);
        QFETCH(double, food);
        QFETCH(double, drink);
        QFETCH(double, rest);
        Fixture f;
        f.fdm.CreateCheck("1", 2);
        f.fdm.AddLine("A01", 1);
        if (foodLineDiscount != 0)
            RunSQL("UPDATE ADSSATIR SET INDORAN=? WHERE URUNKODU='A01'", {foodLineDiscount});
        f.fdm.AddLine("I01", 1);
        if (other)
            f.fdm.AddLine("S01", 1);
        f.fdm.tAdisyon.setValue("INDORAN", 10);
        f.fdm.tAdisyon.post();
        f.fdm.RecalcTotals();
        QCOMPARE(f.value("TOPLAM"), total);
        CheckPrinting::SplitTotalsForPrint(f.fdm);
        QCOMPARE(f.value("YTOPLAM"), food);
        QCOMPARE(f.value("ITOPLAM"), drink);
        QCOMPARE(f.value("DTOPLAM"), rest);
        QCOMPARE(f.value("MATRAH"), total * 100 / 118);
        QCOMPARE(f.value("KDV"), total * 18 / 118);
        QCOMPARE(SqlLookup("SELECT YTOPLAM FROM ADISYON").toDouble(), food);
    }

    void anEmptyCheckSplitsIntoNothing() {
        Fixture f;
        f.fdm.CreateCheck("1", 2);
        CheckPrinting::SplitTotalsForPrint(f.fdm);
        QCOMPARE(f.value("YTOPLAM") + f.value("ITOPLAM") + f.value("DTOPLAM"), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestCheckPrinting)
#include "test_check_printing.moc"
