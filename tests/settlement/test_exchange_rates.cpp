// Currencies and rates: the lookup, the bank's two page formats, the transfer,
// fetching from an HTTP server on 127.0.0.1, the reader screen and duvoctl.
#include "AppContext.h"
#include "BusinessDate.h"
#include "CentralBankClient.h"
#include "CentralBankPage.h"
#include "Clock.h"
#include "ExchangeRate.h"
#include "FakeHttpServer.h"
#include "Parameters.h"
#include "Queries.h"
#include "RateTransfer.h"
#include "TFKurOku.h"
#include "TestDatabase.h"

#include <QDateEdit>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace fw;
using namespace settlement;
using testsupport::FakeHttpServer;
using testsupport::TestDatabase;

namespace {

QByteArray fixture(const QString& name) {
    QFile f(QString(FIXTURES) + "/" + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The parse result and the error text are dropped here, so a page that could not be read shows up
// in the caller as missing currencies. Tests about refusal call CentralBankPage::parse()
// themselves.
BankRates parsed(const QString& name) {
    BankRates rates;
    QString error;
    CentralBankPage::parse(fixture(name), &rates, &error);
    return rates;
}

// The date goes through the dialect so that it is compared in the same form in which the rows were
// written. With one row per currency, 7 means that every currency of the fixture arrived and none
// was doubled.
int rateRows(const QDate& day) {
    return SqlLookup("SELECT COUNT(*) FROM DOVIZISL WHERE TARIH=?",
                     {FSDM->DB.dialect().toDb(day, FieldKind::Date)})
        .toInt();
}

// ExchangeRate() answers 1.0 when it finds no row, so an expected value of 1 would prove nothing.
// Compare against rates other than 1, as the tests below do.
double stored(const QString& code, const QString& column, const QDate& day) {
    return ExchangeRate(code, column, day);
}

} // namespace

class TestExchangeRates : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and, for numbers(), before each data row.
    void init() { DUVO_REQUIRE_ENGINE(); }

    void lookupRules() {
        TestDatabase t;
        const QDate day(2026, 12, 13);
        RunSQL("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,?,?)",
               {t.db().dialect().toDb(day, FieldKind::Date), "USD", 30.1, 30.2, 0, 30.4});
        // No code, an unknown currency and a day without rows all give 1.0. The lookup does not
        // reach back to the day before: 14 December finds nothing although 13 December has a USD
        // row.
        QCOMPARE(ExchangeRate("", "KUR1", day), 1.0);
        QCOMPARE(ExchangeRate("GBP", "KUR1", day), 1.0);
        QCOMPARE(ExchangeRate("USD", "KUR1", day.addDays(1)), 1.0);
        // An empty column name falls back to KUR3, and a stored 0 counts as no rate, so the answer
        // is 1 and not 0.
        QCOMPARE(ExchangeRate("USD", "", day), 1.0); // KUR3 holds 0
        QCOMPARE(ExchangeRate("USD", "kur2", day), 30.2);
        QCOMPARE(ExchangeRate("USD", "KUR4", day), 30.4);
        WriteParam("Sistem", "Standart Kur Tipi", "KUR1");
        // A column name the lookup does not know takes the parameter's column, here KUR1 with
        // 30.1.
        QCOMPARE(ExchangeRate("USD", "X", day), 30.1);
        // RateColumn() itself does not follow the parameter: it still gives KUR3 though KUR1 was
        // just set. A column name cannot be bound as an SQL value, so text outside the known names
        // has to be replaced whole.
        QCOMPARE(RateColumn("KUR1 FROM DOVIZ --"), QString("KUR3"));
        QCOMPARE(RateColumn("KUR9"), QString("KUR3"));
        // The code is matched as plain data. Spliced into the statement, the quotes would make the
        // condition true for the USD row and return 30.1.
        QCOMPARE(ExchangeRate("USD' OR '1'='1", "KUR1", day), 1.0);
    }

    void bothPageFormatsGiveTheSameValues() {
        const BankRates xml = parsed("today.xml");
        QCOMPARE(xml.size(), 7);
        // Values stay the page's own text, trailing zeros included; turning them into numbers is
        // left to RateTransfer::readNumber(). Their order matters, because the rate kind parameter
        // (1 to 4) picks by position.
        QCOMPARE(xml.value("USD"), (RateValues{"1.5000", "1.5100", "1.4900", "1.5200"}));
        QCOMPARE(xml.value("EURO")[3], QString("37.2461"));
        QCOMPARE(parsed("today.txt"), xml);
        BankRates rates;
        QString error;
        QVERIFY(!CentralBankPage::parse(fixture("malformed.xml"), &rates, &error));
        QVERIFY(error.startsWith("Kur sayfası okunamadı"));
        QVERIFY(rates.isEmpty());
        // Markup that parses but holds no rates must fail too, or a notice page from the bank
        // would pass as a day without currencies.
        QVERIFY(!CentralBankPage::parse("<html><body>Bakım</body></html>", &rates, &error));
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("readable");
        // A lone point is the decimal sign, but once a comma follows it separates thousands:
        // "1.5000" is 1.5 and "1.234,56" is 1234.56.
        QTest::newRow("point") << "1.5000" << 1.5 << true;
        QTest::newRow("comma") << "1,5" << 1.5 << true;
        QTest::newRow("blank thousands, comma") << "1 234,5678" << 1234.5678 << true;
        QTest::newRow("point thousands, comma") << "1.234,56" << 1234.56 << true;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("text") << "yok" << 0.0 << false;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, readable);
        // In Turkish the comma is the decimal sign and the point groups thousands, so a reader
        // that used the default locale would misread "1.5000". The locale is put back before the
        // first QCOMPARE, since a failed comparison leaves the function at once and would leave
        // later tests in Turkish.
        QLocale::setDefault(QLocale(QLocale::Turkish));
        const auto v = RateTransfer::readNumber(text);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(v.has_value(), readable);
        if (readable)
            QCOMPARE(*v, value);
    }

    void transferWithCommission() {
        TestDatabase t;
        RunSQL("DELETE FROM DOVIZ WHERE KODU<>'TL'"); // the transfer adds the currencies it brings
        const QDate day(2026, 12, 13);
        QString message;
        QVERIFY(RateTransfer::transfer(day, parsed("today.xml"), &message));
        QCOMPARE(message, QString("13.12.2026 Tarihli Kurlar Aktarıldı."));
        // Three percent commission on 1.5: KUR1 is 1.5 / 1.03 = 1.45631, rounded to four decimals,
        // and KUR2 is 1.5 * 1.03 = 1.545. KUR3 and KUR4 take the rate as it is.
        QCOMPARE(stored("USD", "KUR1", day), 1.4563);
        QCOMPARE(stored("USD", "KUR2", day), 1.5 * 1.03);
        QCOMPARE(stored("USD", "KUR3", day), 1.5);
        QCOMPARE(stored("USD", "KUR4", day), 1.5);
        QCOMPARE(stored("EURO", "KUR3", day), 37.1234);
        QCOMPARE(rateRows(day), 7);
        // BankRates carries only codes and values, so the transfer supplies the name of a currency
        // it adds.
        QCOMPARE(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='GBP'"), QString("INGILIZ PUANI"));
        // Again: the day already has its rows.
        QVERIFY(RateTransfer::transfer(day, parsed("01122026.xml"), &message));
        // The second page has USD at 3, yet 1.5 stays: rows already stored for a day are kept, and
        // the call still succeeds.
        QCOMPARE(rateRows(day), 7);
        QCOMPARE(stored("USD", "KUR3", day), 1.5);
        // Banknote selling, no commission, two decimals.
        WriteParam("Kur", "TCMB den Alinacak Kur Turu (1:Doviz Alis 2:Doviz Satis 3:Ef.Alis 4:Ef.Satis)",
                   "4");
        WriteParam("Kur", "Doviz Kurları Alıs ve Satis Komisyon Oranı Yuzdesi", "0");
        WriteParam("Kur", "Yuvarlama Virgulden Sonraki Basamak Sayisi", "2");
        // A fresh day is needed, as the rows of the first one would be kept. Kind 4 picks the
        // fourth value, 1.5200 for USD. The two decimals do not touch KUR2, which keeps 44.8561.
        QVERIFY(RateTransfer::transfer(day.addDays(1), parsed("today.xml"), &message));
        QCOMPARE(stored("USD", "KUR1", day.addDays(1)), 1.52);
        QCOMPARE(stored("GBP", "KUR2", day.addDays(1)), 44.8561);
    }

    void unreadableValueWritesNothing() {
        TestDatabase t;
        RunSQL("DELETE FROM DOVIZ WHERE KODU<>'TL'");
        BankRates rates = parsed("today.xml");
        // One bad value among seven stops the whole transfer. USD is readable, so finding neither
        // its rate nor its currency row afterwards shows that nothing was written before the
        // refusal.
        rates["NOK"][0] = "?";
        QString message;
        QVERIFY(!RateTransfer::transfer(QDate(2026, 12, 13), rates, &message));
        QVERIFY(message.startsWith("NOK kuru okunamadı"));
        QCOMPARE(rateRows(QDate(2026, 12, 13)), 0);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ WHERE KODU='USD'"), QString("0"));
    }

    void copyToTheBusinessDate() {
        TestDatabase t;
        SetProgramDate(QDate(2026, 12, 13));
        QString message;
        // The source day must differ from the business date; copying a day onto itself is refused.
        QVERIFY(!RateTransfer::copyToProgramDate(QDate(2026, 12, 13), &message));
        QCOMPARE(message, QString("Kurları almak istediğiniz güne gidiniz!"));
        RateTransfer::transfer(QDate(2026, 12, 12), parsed("today.xml"), &message);
        QVERIFY(RateTransfer::copyToProgramDate(QDate(2026, 12, 12), &message));
        // Repeating the copy succeeds and adds no second set of rows.
        QVERIFY(RateTransfer::copyToProgramDate(QDate(2026, 12, 12), &message));
        QCOMPARE(rateRows(QDate(2026, 12, 13)), 7);
        QCOMPARE(stored("CHF", "KUR3", QDate(2026, 12, 13)), 39.401);
    }

    void fetchFromTheBank() {
        FakeHttpServer bank;
        bank.serveFile("/kurlar/today.xml", QString(FIXTURES) + "/today.xml");
        bank.serveFile("/kurlar/202612/01122026.xml", QString(FIXTURES) + "/01122026.xml");
        CentralBankClient client(bank.address());
        const QDate today(2026, 12, 13);
        QByteArray page;
        QString error;
        // When the day asked for is today the client takes today.xml; any other day becomes a
        // folder of year and month and a file of day, month and year, so 1 December 2026 is
        // 202612/01122026.xml. Today is passed in, so the result does not hang on the clock.
        QVERIFY(client.fetchAndWait(today, today, &page, &error));
        QCOMPARE(page, fixture("today.xml"));
        QVERIFY(client.fetchAndWait(QDate(2026, 12, 1), today, &page, &error));
        QCOMPARE(page, fixture("01122026.xml"));
        QVERIFY(!client.fetchAndWait(QDate(2026, 11, 30), today, &page, &error));
        QCOMPARE(error,
                 "Kur sayfası alınamadı (" + bank.address() + "/kurlar/202611/30112026.xml): HTTP 404");
        // The exact list also shows that the 404 was not retried and no other page was tried in
        // its place.
        QCOMPARE(bank.requested(), (QStringList{"/kurlar/today.xml", "/kurlar/202612/01122026.xml",
                                                "/kurlar/202611/30112026.xml"}));
        QCOMPARE(bank.acceptHeaders.value(0), QByteArray("text/html, */*"));

        CentralBankClient nobody("http://127.0.0.1:9"); // nothing listens there
        QVERIFY(!nobody.fetchAndWait(today, today, &page, &error));
        QVERIFY(error.startsWith("Kur sayfası alınamadı (http://127.0.0.1:9/kurlar/today.xml): "));
    }

    void readerScreen() {
        TestDatabase t;
        FakeHttpServer bank;
        bank.serveFile("/kurlar/today.xml", QString(FIXTURES) + "/today.xml");
        bank.serveFile("/kurlar/202612/01122026.xml", QString(FIXTURES) + "/01122026.xml");
        // Must come before the screen is built, because its first request is for the clock's
        // today.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(15, 45)));
        settlementui::TFKurOku screen(bank.address());
        QTRY_COMPARE(bank.requested(), QStringList{"/kurlar/today.xml"}); // fetched on show, not yet shown
        QVERIFY(screen.cell("USD", 0)->text().isEmpty());
        screen.dateField()->setDate(QDate(2026, 12, 1));
        // The spy is set up before read() so that the signal cannot be missed. It serves the
        // second read as well, since wait() looks for a new emission.
        QSignalSpy shown(&screen, &settlementui::TFKurOku::pageShown);
        screen.read();
        QVERIFY(shown.wait(10000));
        QCOMPARE(screen.cell("USD", 0)->text(), QString("3.0000"));
        QCOMPARE(screen.cell("EURO", 3)->text(), QString("74.4922"));
        // The transfer takes what the cells show, not the page: USD is stored as 2.5 instead of 3.
        screen.cell("USD", 0)->setText("2,5"); // corrected by hand
        // The answer has to be queued before transfer() asks its question.
        t.ui().enqueue(true);
        screen.transfer();
        QCOMPARE(t.ui().texts("question").last(),
                 QString("01.12.2026 Tarihli Kurlar Aktarılacaktır; Onaylayınız."));
        QCOMPARE(screen.message(), QString("01.12.2026 Tarihli Kurlar Aktarıldı."));
        QCOMPARE(stored("USD", "KUR3", QDate(2026, 12, 1)), 2.5);

        // F2 copies the day in the date field to the business date.
        SetProgramDate(QDate(2026, 12, 13));
        for (QPushButton* b : screen.findChildren<QPushButton*>())
            if (b->text() == "F2 : Kurları Bugüne Kopyala")
                b->click();
        QCOMPARE(screen.message(), QString("01.12.2026 Tarihli Kurlar 13.12.2026 Tarihine Kopyalandı."));
        QCOMPARE(stored("USD", "KUR3", QDate(2026, 12, 13)), 2.5);

        screen.dateField()->setDate(QDate(2026, 11, 30));
        screen.read();
        // The signal comes after a failed read too; the message tells the two apart.
        QVERIFY(shown.wait(10000));
        QVERIFY(screen.message().contains("HTTP 404"));
        QCOMPARE(rateRows(QDate(2026, 11, 30)), 0);
    }

    void duvoctlFetch() {
        TestDatabase t;
        FakeHttpServer bank;
        bank.serveFile("/kurlar/today.xml", QString(FIXTURES) + "/today.xml");
        bank.serveFile("/kurlar/202612/01122026.xml", QString(FIXTURES) + "/01122026.xml");
        // duvoctl is a separate process, so it learns the server's address through the parameter
        // in the test database.
        WriteParam("Kur", "TCMB Kur Sayfasi Adresi", bank.address());
        auto run = [&](const QStringList& command) {
            QProcess p;
            // The fixed time makes 13 December today for duvoctl, which is why a fetch without a
            // date asks for today.xml.
            p.start(DUVOCTL_PATH, t.duvoctlOptions() + QStringList{"--now", "13.12.2026 10:00:00"} + command);
            // The server answers from this process's event loop while duvoctl waits.
            for (int waited = 0; p.state() != QProcess::NotRunning && waited < 60000; waited += 20)
                QTest::qWait(20);
            return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                              QString::fromUtf8(p.readAllStandardError())};
        };
        auto [status, out, err] = run({"rates", "fetch", "--date", "01.12.2026"});
        QVERIFY2(status == 0, qPrintable(err));
        QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        // A heading and seven currencies.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QString("KODU\tKUR1\tKUR2\tKUR3\tKUR4"));
        QCOMPARE(lines[1], QString("USD\t2.9126\t3.09\t3\t3"));
        std::tie(status, out, err) = run({"rate", "USD", "KUR3", "01.12.2026"});
        QCOMPARE(out, QString("3\n"));
        std::tie(status, out, err) = run({"rates", "fetch"});
        QCOMPARE(status, 0);
        QCOMPARE(bank.requested().last(), QString("/kurlar/today.xml"));
        std::tie(status, out, err) = run({"rates", "fetch", "--date", "30.11.2026"});
        QVERIFY(status != 0);
        QVERIFY(err.contains("HTTP 404"));
        std::tie(status, out, err) =
            run({"rates", "import", QString(FIXTURES) + "/today.txt", "--date", "02.12.2026"});
        QCOMPARE(status, 0);
        // 44.5566 / 1.03 gives 43.2588 after rounding, while 44.5566 * 1.03 is printed with all
        // its decimals.
        QVERIFY(out.contains("GBP\t43.2588\t45.893298\t44.5566\t44.5566"));
        std::tie(status, out, err) = run({"rates", "import", QString(FIXTURES) + "/malformed.xml"});
        QVERIFY(status != 0);
        QVERIFY(err.contains("Kur sayfası okunamadı"));
        // A day's rates copied to the business date.
        SetProgramDate(QDate(2026, 12, 14));
        // The target is the stored business date, 14 December, and not the day given by --now.
        std::tie(status, out, err) = run({"rates", "copy", "--date", "01.12.2026"});
        QVERIFY2(status == 0, qPrintable(err));
        QVERIFY2(out.contains("\nUSD\t2.9126\t3.09\t3\t3\n"), qPrintable(out));
        QCOMPARE(rateRows(QDate(2026, 12, 14)), 7);
        std::tie(status, out, err) = run({"rates", "copy", "--date", "14.12.2026"});
        QCOMPARE(status, 1);
        QCOMPARE(err, QString("Kurları almak istediğiniz güne gidiniz!\n"));
    }
};

// The reader screen is made of widgets, so this test needs the main function with an application
// object. The moc file is included because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestExchangeRates)
#include "test_exchange_rates.moc"
