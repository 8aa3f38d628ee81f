// Amounts typed on the pads and compared in cents, whatever the machine's locale.
#include "AppContext.h"
#include "Money.h"

#include <QtTest>

using fw::Money;

// Checks how typed amounts are read, compared and shown. The default locale is set to English
// first, so a parser that leaned on it would fail the comma cases.
class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // not what a cashier types
        fw::App().StdDecimals = 2;
    }

    void parsesTheTurkishWay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "39,99" << true << 39.99;
        // The point groups thousands and the comma starts the decimals.
        QTest::newRow("grouping") << "1.234,50" << true << 1234.5;
        QTest::newRow("whole") << "100" << true << 100.0;
        QTest::newRow("empty is nothing") << "" << true << 0.0;
        QTest::newRow("blanks") << " 12,5 " << true << 12.5;
        QTest::newRow("not a number") << "12a" << false << 0.0;
        // A grouping point needs three digits after it, so 12.5 is refused rather than read as
        // 125.
        QTest::newRow("a point is grouping") << "12.5" << false << 0.0;
    }
    void parsesTheTurkishWay() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starts as the opposite of what is expected, so the test fails if parse() leaves the flag
        // untouched.
        bool read = !ok;
        QCOMPARE(Money::parse(text, &read), value);
        QCOMPARE(read, ok);
    }

    void comparesInCents() {
        QVERIFY(Money::same(33.30 + 66.70, 100.00));
        // 99.99 against 100.00: one cent is already a difference.
        QVERIFY(!Money::same(60.00 + 39.99, 100.00));
        // The sum is slightly above 0.3 as a double and must round to 30 cents.
        QCOMPARE(Money::minorUnits(0.1 + 0.2), 30);
        QCOMPARE(Money::format(1580.5), QString("1.580,50"));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
