// Printing the guest check: receipt numbers and the totals split of the slip.
#include "AppContext.h"
#include "BandedCheck.h"
#include "BandedDesign.h"
#include "BusinessDate.h"
#include "CheckPrinting.h"
#include "CheckTemplateFiles.h"
#include "Clock.h"
#include "Errors.h"
#include "GoldenFiles.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PdfText.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PosTables.h"
#include "PreparedReport.h"
#include "PrinterPort.h"
#include "PrinterRouting.h"
#include "PrivateCups.h"
#include "Queries.h"
#include "TFDM.h"
#include "TemplateState.h"
#include "TestDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace fw;
using namespace pos;
using output::PrinterRouting;
using testsupport::GoldenFiles;
using testsupport::PrinterPort;
using testsupport::TestDatabase;

namespace {

// A menu with one product of each TURU (1 food, 2 drink, 3 other), the kinds the slip's totals are
// split into. printing() adds what a print needs, and stored() sums up what a print may change. As
// members are built in order, the database exists before the data module and outlives it.
struct Fixture {
    TestDatabase t;
    TFDM fdm;
    Fixture() {
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES ('A01','ADANA','1',100,'TL','1'),"
               "('I01','KOLA','2',50,'TL','2'),('S01','SIGARA','3',20,'TL','3')");
        // The POS state is shared by the whole process and is emptied for each test. Options set
        // by a test must therefore come after the Fixture.
        Pos() = PosContext{};
        Pos().CurrentWaiter = Pos().LoginWaiter = "01";
        Pos().readOptions();
        // After readOptions(), which would overwrite it. With merging off, the lines on the slips
        // and in the table stay as they were entered.
        Pos().Options.mergeEqualLines = false;
    }
    // Reads the open dataset, not the table. Tests that care about storage use SqlLookup or
    // stored() instead.
    double value(const char* field) { return fdm.tAdisyon.asFloat(field); }

    // Check templates in Tsr/, the check printer, table 1 with its check (one line) open.
    void printing(const QString& printer) {
        // Each template starts with its own word, so a slip shows which one was used. Those with
        // YAZCOUNT also show the print count at that moment.
        t.writeTemplate("ADISYON.RPF", "Fis [FISNO] Kopya [YAZCOUNT]\r\n--\r\n{[URUNKODU]}\r\n");
        t.writeTemplate("ADSBAS.RPF", "BAS [YAZCOUNT]\r\n--\r\n{[URUNKODU]}\r\n");
        t.writeTemplate("ADSSON.RPF", "SON [YAZCOUNT]\r\n--\r\n{[URUNKODU]}\r\n");
        t.writeTemplate("ADISSON.RPF", "ICERIK\r\n--\r\n{[URUNKODU]}\r\n");
        // Printer control commands are switched off so that the slips hold plain text that can be
        // compared byte by byte.
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        // The table stays open after a print, so a test can print the same check again.
        WriteParam("Adisyon", "Adisyon Yazdıktan Sonra Masa Kapansın", "0");
        setPrinter(printer);
        // STATU 1 is the starting state of the table. A completed check print moves it to 2, which
        // stored() shows.
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,1)");
        fdm.CreateCheck("1", 2);
        fdm.AddLine("A01", 1);
        Pos().SelectedTable = "1";
    }
    void setPrinter(const QString& printer) {
        // The routing is by department and purpose, so this changes the check printer of
        // department 01 only. Tests use it to swap a refusing printer for a working one.
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check), printer);
    }
    // What a print may change, as stored.
    QString stored() {
        // Five parts: receipt number, print count, lowest YAZ of the lines, table state and
        // whether KSAATI is set. A fresh check reads 0/0/0/1/- and a printed one 2/1/1/2/K.
        // MIN(YAZ) turns 1 only when every line is marked.
        return SqlLookup(
            "SELECT COALESCE(FISNO,0) || '/' || YAZCOUNT || '/' || (SELECT MIN(YAZ) FROM ADSSATIR) || "
            "'/' || (SELECT STATU FROM MASALAR WHERE MASANO='1') || '/' || "
            "CASE WHEN KSAATI IS NULL THEN '-' ELSE 'K' END FROM ADISYON");
    }
};

} // namespace

// Prints run against PrinterPort objects that collect the jobs, so the tests compare both sides:
// the bytes that arrived and the rows that changed. Hooks in CheckPrinting and Templates() stand
// in for dialogs. They are shared by the process, so each test that sets one puts it back.
class TestCheckPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        // Reset before each test, so that no print depends on the real time or on a time left by
        // another test.
        Clock::setFixed(TestDatabase::defaultMoment());
    }

    void everyPrintTakesANewNumber() {
        Fixture f;
        f.fdm.CreateCheck("1", 2);
        const int first = CheckPrinting::AssignReceiptNumber(f.fdm);
        const int second = CheckPrinting::AssignReceiptNumber(f.fdm);
        QVERIFY(second != first);
        // The number is stored on the check at once, and the later one replaces the earlier.
        QCOMPARE(SqlLookup("SELECT FISNO FROM ADISYON").toInt(), second);
        QCOMPARE(CheckPrinting::receiptCounter("01"), QString("AdisyonFisNo 01"));
        // With the option off, all departments draw from one counter, whose name no longer carries
        // the department code.
        Pos().Options.receiptNumbersPerDepartment = false;
        QCOMPARE(CheckPrinting::receiptCounter("01"), QString("AdisyonFisNo"));
    }

    // Food 100 and drinks 50 with a 10 % check discount: 135 split 90, 45 and nothing else;
    // a line's own discount is split as it is charged.
    void splitsTheTotalAsCharged_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("foodLineDiscount");
        QTest::addColumn<bool>("other");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("food");
        QTest::addColumn<double>("drink");
        QTest::addColumn<double>("rest");
        QTest::newRow("check discount") << 10.0 << 0.0 << false << 135.0 << 90.0 << 45.0 << 0.0;
        // The line's fraction comes first, then the check's percentage: 100 × 0.9 × 0.9 = 81 for
        // food, and 81 + 45 = 126.
        QTest::newRow("line discount") << 10.0 << 0.1 << false << 126.0 << 81.0 << 45.0 << 0.0;
        // The 20 of the third kind becomes 18 and has its own share, so the three shares still add
        // up to the total: 90 + 45 + 18 = 153.
        QTest::newRow("other products") << 10.0 << 0.0 << true << 153.0 << 90.0 << 45.0 << 18.0;
        // A rate of 12.5 must not be cut to whole percents: 150 × 0.875 = 131.25.
        QTest::newRow("fractional discount") << 12.5 << 0.0 << false << 131.25 << 87.5 << 43.75 << 0.0;
    }
    void splitsTheTotalAsCharged() {
        QFETCH(double, discount);
        QFETCH(double, foodLineDiscount);
        QFETCH(bool, other);
        QFETCH(double, total);
        QFETCH(double, food);
        QFETCH(double, drink);
        QFETCH(double, rest);
        Fixture f;
        f.fdm.CreateCheck("1", 2);
        f.fdm.AddLine("A01", 1);
        // Written as a fraction directly into the table, unlike the check's percentage set below.
        // RecalcTotals then has to pick it up from there.
        if (foodLineDiscount != 0)
            RunSQL("UPDATE ADSSATIR SET INDORAN=? WHERE URUNKODU='A01'", {foodLineDiscount});
        f.fdm.AddLine("I01", 1);
        if (other)
            f.fdm.AddLine("S01", 1);
        f.fdm.tAdisyon.setValue("INDORAN", discount);
        f.fdm.tAdisyon.post();
        f.fdm.RecalcTotals();
        QCOMPARE(f.value("TOPLAM"), total);
        CheckPrinting::SplitTotalsForPrint(f.fdm);
        QCOMPARE(f.value("YTOPLAM"), food);
        QCOMPARE(f.value("ITOPLAM"), drink);
        QCOMPARE(f.value("DTOPLAM"), rest);
        // Prices include 18 % VAT, so the total is 118 parts. 135 gives a base of about 114.41 and
        // a VAT of about 20.59. The comparison is far finer than a cent, so both stay unrounded.
        QCOMPARE(f.value("MATRAH"), total * 100 / 118);
        QCOMPARE(f.value("KDV"), total * 18 / 118);
        // The split has to reach the table too, not only the open dataset.
        QCOMPARE(SqlLookup("SELECT YTOPLAM FROM ADISYON").toDouble(), food);
    }

    // A check counts as printed only once it printed: a refused printer changes nothing; two
    // prints give two numbers and the count 2; a table printed once may be kept from a second print.
    void printsOnlyWhatReallyPrinted() {
        Fixture f;
        PrinterPort printer;
        // Starts with a printer that refuses the connection, to show first what a failed print
        // leaves behind.
        f.printing(testsupport::refusingPrinterUri());
        const QString before = f.stored();
        QCOMPARE(before, QString("0/0/0/1/-"));
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::NotPrinted);
        QVERIFY2(f.t.ui().texts().join('|').startsWith("Error:OpenPrinter! socket://127.0.0.1:"),
                 qPrintable(f.t.ui().texts().join('|'))); // the printer's own error
        QCOMPARE(f.stored(), before);
        // The open dataset must be unchanged as well as the row. Otherwise a later post would
        // store a count for a slip that never came out.
        QCOMPARE(f.fdm.tAdisyon.asInt("YAZCOUNT"), 0);

        f.setPrinter(printer.uri());
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        const int first = f.fdm.tAdisyon.asInt("FISNO");
        QCOMPARE(f.stored(), QString("%1/1/1/2/K").arg(first));
        // The job arrives through a socket after the call has returned, so the test waits for it
        // instead of comparing at once.
        QTRY_COMPARE(printer.jobs, 1);
        QCOMPARE(first, 2); // the number the refused print drew is not given out again
        // The slip already shows copy 1: the count printed includes the print under way, though it
        // is stored only when the print succeeds.
        QCOMPARE(printer.slips[0], QByteArray("Fis 2       Kopya 1         \r\n--\r\n A01        \r\n "
                                              "===========\r\n            \r\n \r\n"));
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        const int second = f.fdm.tAdisyon.asInt("FISNO");
        QVERIFY(second != first);
        // A reprint raises the count and replaces the number, while the line marks, the table
        // state and the closing time mark stay.
        QCOMPARE(f.stored(), QString("%1/2/1/2/K").arg(second));

        // Takes effect without reading the options again.
        WriteParam("Adisyon", "Adisyon Tekrar Yazdirilamaz", "1");
        try {
            CheckPrinting::PrintCheckButton(f.fdm);
            QFAIL("printed twice");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Adisyon Daha Önceden Yazdırılmış!"));
        }
        // The refusal comes before a number is drawn or a count raised, so the row equals the one
        // after the second print.
        QCOMPARE(f.stored(), QString("%1/2/1/2/K").arg(second));
    }

    void printAndLeaveBeginsWithTheHeader() {
        Fixture f;
        PrinterPort printer;
        Pos().Options.printAndLeave = true;
        // Lines already printed are left off the next slip, which lets the guest's check grow on
        // the same paper. The flag is global and is cleared again below.
        output::Templates().SkipPrintedLines = true;
        f.printing(printer.uri());
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        // Gives the second print something new to add after the first line has been marked as
        // printed.
        f.fdm.AddLine("I01", 1);
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        output::Templates().SkipPrintedLines = false;
        QTRY_COMPARE(printer.jobs, 2);
        // The first print uses the template with the header, ADSBAS, and the next one ADSSON. The
        // number behind the word is the print count.
        QVERIFY2(printer.slips[0].startsWith("BAS 1 "), printer.slips[0]);
        QVERIFY2(printer.slips[1].startsWith("SON 2 "), printer.slips[1]);
    }

    // The parts, the roll printer (every line, also printed ones) and all checks: nothing of a check changes.
    void partsRollAndAllChecks() {
        Fixture f;
        PrinterPort printer, roll, bulk;
        f.printing(printer.uri());
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::RollCheck),
                   roll.uri());
        WriteParam("Adisyon", "Açık Adisyonları Toplu Halde Yazacak Yazıcı", bulk.uri());
        // Marks the line as printed by SQL. The reload after it brings the mark into the dataset,
        // so that the roll print meets a printed line.
        RunSQL("UPDATE ADSSATIR SET YAZ=1");
        f.fdm.ReloadLines();
        const QString before = f.stored();
        QVERIFY(CheckPrinting::PrintPart(f.fdm, CheckPrinting::Part::Header));
        QVERIFY(CheckPrinting::PrintPart(f.fdm, CheckPrinting::Part::Content));
        output::Templates().SkipPrintedLines = true; // print-and-leave: printed lines are left out elsewhere
        // The roll takes all lines, so it has to ignore the skip flag while printing and set it
        // back afterwards. The checks below look at both.
        QVERIFY(CheckPrinting::PrintPart(f.fdm, CheckPrinting::Part::Roll));
        QVERIFY(output::Templates().SkipPrintedLines); // as it was
        output::Templates().SkipPrintedLines = false;
        QTRY_COMPARE(printer.jobs, 2);
        // The count on the part is still 0: printing a part does not count as printing the check.
        QVERIFY(printer.slips[0].startsWith("BAS 0 "));
        QVERIFY(printer.slips[1].startsWith("ICERIK"));
        QTRY_COMPARE(roll.jobs, 1);
        QVERIFY(roll.slips[0].contains("A01"));
        QCOMPARE(f.stored(), before);

        // A closed check not yet archived prints with the open ones.
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM) VALUES (900,'01','Z4',0)");
        // The result is the number of checks printed: table 1 and the closed Z4, which has no
        // lines.
        QCOMPARE(CheckPrinting::PrintAllChecks(f.fdm, "01"), 2);
        QTRY_COMPARE(bulk.jobs, 2);
        // Printing them all goes through the checks one by one, and none may remain open for the
        // next action to work on.
        QVERIFY(!f.fdm.hasCheck());
    }

    // The check and its invoice as the printer receives them, from the templates and expected
    // bytes of tests/golden/check_printing. The invoice changes nothing of the print; "Hayır" to
    // the paper prints nothing; a cancelled "Fatura Bilgisi" and a banded invoice stop before
    // the total in words is stored.
    void checkAndInvoiceOnTheWire() {
        Fixture f;
        PrinterPort checks, invoices;
        f.printing(checks.uri());
        const GoldenFiles golden("check_printing");
        // Replaces the short templates of printing() with the reference ones, since the bytes are
        // compared with stored files here.
        for (const char* name : {"ADISYON.RPF", "DVFatura.RPF"})
            f.t.writeTemplate(name, golden.read(QString("Tsr/") + name));
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Invoice),
                   invoices.uri());
        f.fdm.AddLine("I01", 1);
        // Food 100 and drink 50 less 10 % make the 135 that the invoice spells out in words below.
        f.fdm.tAdisyon.setValue("INDORAN", 10);
        f.fdm.tAdisyon.setValue("FUNVANI", "ÖRNEK TURİZM A.Ş.");
        f.fdm.tAdisyon.post();
        f.fdm.RecalcTotals();
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        QTRY_COMPARE(checks.jobs, 1);
        // The comparison returns a description of the difference, so an empty text means equal and
        // any other is shown when the test fails.
        QString diff = golden.compare("adisyon.prn", checks.slips[0]);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        const QString printed = f.stored();

        QVERIFY(f.fdm.OpenCheck("1"));
        // The answer to the paper question, queued before the call that asks it.
        f.t.ui().enqueue(false);
        QCOMPARE(CheckPrinting::PrintInvoice(f.fdm), CheckPrinting::Result::NotPrinted);
        QVERIFY(!f.fdm.hasCheck());
        const QString words = "YALNIZ:YüzOtuzBeşTL-KR tur. ";
        // The words for 135 are stored although nothing was printed: they are written before the
        // question about the paper.
        QCOMPARE(SqlLookup("SELECT FYAZIYLA FROM ADISYON"), words);
        QVERIFY(f.fdm.OpenCheck("1"));
        f.t.ui().enqueue(true);
        QCOMPARE(CheckPrinting::PrintInvoice(f.fdm), CheckPrinting::Result::Printed);
        QTRY_COMPARE(invoices.jobs, 1);
        diff = golden.compare("fatura.prn", invoices.slips[0]);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The invoice leaves the receipt number, print count, line marks and table as the check
        // print left them, and sends nothing to the check printer.
        QCOMPARE(f.stored(), printed);
        QCOMPARE(checks.jobs, 1);

        RunSQL("UPDATE ADISYON SET FYAZIYLA=NULL");
        CheckPrinting::AskInvoiceData = [](TFDM&) { return false; };
        // A failed comparison returns from the test at once. The guard still clears the hook,
        // which would otherwise cancel the invoices of later tests.
        auto restore = qScopeGuard([] { CheckPrinting::AskInvoiceData = nullptr; });
        QVERIFY(f.fdm.OpenCheck("1"));
        QCOMPARE(CheckPrinting::PrintInvoice(f.fdm), CheckPrinting::Result::NotPrinted);
        QVERIFY(!f.fdm.hasCheck());
        // Cleared here too, since the banded part below must get past the invoice data step.
        CheckPrinting::AskInvoiceData = nullptr;
        // Banded invoices: without DVFatura.FR3 the design is made and nothing printed.
        WriteParam("Yazdir", "Fatura Cıktısında FR3 Kullan", "1");
        QVERIFY(f.fdm.OpenCheck("1"));
        f.t.ui().enqueue(true);
        QCOMPARE(CheckPrinting::PrintInvoice(f.fdm), CheckPrinting::Result::NotPrinted);
        // The design is created for the user to edit, but the untouched result is not printed: the
        // invoice printer still has its single job.
        QVERIFY(QFile::exists(f.t.home() + "/FR3/DVFatura.FR3"));
        QCOMPARE(invoices.jobs, 1);
    }

    // Whatever stops a print leaves the check, its lines and its table as they were, and nothing
    // reaches the printer: the guards, a banded switch, "&Vazgeç" in the language dialog, a missing
    // or an empty template.
    void nothingChangesUnlessItPrinted_data() {
        // The setting picks the branch that prepares the obstacle, and the message is what the
        // user must see, whether shown in the window or thrown.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed check") << "closed"
                                      << "Kapanmış Adisyon Tekrar Yazdırılamaz";
        QTest::newRow("hotel check without a stay") << "hotel"
                                                    << "Lütfen Önce Bir Hesap Seçiniz";
        QTest::newRow("banded without its design")
            << "banded"
            << "tasarımı oluşturuldu; tasarlandıktan sonra yazdırılacak.";
        QTest::newRow("banded, the printer refuses") << "banded refused"
                                                     << "";
        QTest::newRow("language cancelled") << "cancel"
                                            << "";
        QTest::newRow("missing template") << "missing"
                                          << "Form Dosyasi Bulunamadi";
        QTest::newRow("empty template") << "empty"
                                        << "ADISYON.RPF boş; adisyon yazdırılmadı.";
    }
    void nothingChangesUnlessItPrinted() {
        QFETCH(QString, setting);
        QFETCH(QString, message);
        // printing() sets up a check that would print, so the one thing changed below is what
        // stops it.
        Fixture f;
        PrinterPort printer;
        f.printing(printer.uri());
        if (setting == "closed") {
            WriteParam("Yazdirma", "Kapanmıs Adisyon Tekrar Yazılabilsin", "0");
            RunSQL("UPDATE ADISYON SET MASANO='Z1'");
            // The Z prefix was written by SQL. Opening by the counter brings it into the dataset,
            // as a closed check is no longer found under its table number.
            f.fdm.OpenCheck("", f.fdm.checkCounter());
        } else if (setting == "hotel") {
            Pos().IntegrationMode = "0";
            RunSQL("UPDATE ADISYON SET MKNO=NULL");
            f.fdm.OpenCheck("", f.fdm.checkCounter());
        } else if (setting == "banded") {
            WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
        } else if (setting == "banded refused") {
            WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
            QDir(f.t.home()).mkpath("FR3");
            // Saves a design first, so that the print gets as far as the printer. Without the file
            // it would stop earlier, as in the row above.
            QVERIFY(output::BandedDesign::builtIn().save(f.t.home() + "/FR3/ADISYON.FR3"));
            f.setPrinter(testsupport::refusingPrinterUri());
        } else if (setting == "cancel") {
            // A choice of −1 stands for closing the language dialog without choosing.
            output::Templates().ChooseCheckLanguage = [] { return -1; };
        } else if (setting == "missing") {
            QFile::remove(f.t.home() + "/Tsr/ADISYON.RPF");
        } else if (setting == "empty") {
            f.t.writeTemplate("ADISYON.RPF", "");
        }
        // Clears the language hook however the test ends, also for the rows that never set it.
        auto noLanguage = qScopeGuard([] { output::Templates().ChooseCheckLanguage = nullptr; });
        // Taken after the obstacle is in place, since some branches change the check themselves.
        const QString before = f.stored();
        try {
            QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::NotPrinted);
            if (!message.isEmpty())
                QVERIFY2(f.t.ui().texts().join('|').contains(message),
                         qPrintable(f.t.ui().texts().join('|')));
        } catch (const ValidationError& e) {
            // A thrown message must match exactly, while one shown in the window need only contain
            // the text, since other output may surround it.
            QCOMPARE(e.message, message);
        }
        QCOMPARE(f.stored(), before);
        // Nothing is expected to arrive, so there is nothing to wait for: a retrying comparison
        // would pass at once with 0. The pause gives a stray job time to show up.
        QTest::qWait(50);
        QCOMPARE(printer.jobs, 0);
    }

    // The lines on the slip are marked printed by key: one another terminal adds meanwhile is not.
    // Table 9999 never asks for the language; a zero total with its option leaves the table dirty.
    void marksWhatItPrinted() {
        Fixture f;
        PrinterPort printer;
        f.printing(printer.uri());
        int asked = 0;
        // The comma expression counts the question and answers with the language 0.
        output::Templates().ChooseCheckLanguage = [&asked] { return ++asked, 0; };
        auto noLanguage = qScopeGuard([] { output::Templates().ChooseCheckLanguage = nullptr; });
        // Added behind the open dataset, as another terminal would. It is not on the slip, so it
        // must stay unmarked or it would never be printed.
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,YAZ,SIP) VALUES (?,'I01',1,50,0,0)",
               {f.fdm.checkCounter()});
        // Called directly with the table state to set, without the guards around the button.
        QVERIFY(CheckPrinting::PrintCheck(f.fdm, TableState::CheckPrinted));
        QCOMPARE(asked, 1);
        // The lookup takes the first value, so the order by COUNTER makes it the line that was on
        // the slip.
        QCOMPARE(SqlLookup("SELECT URUNKODU || ':' || YAZ FROM ADSSATIR ORDER BY COUNTER"), QString("A01:1"));
        QCOMPARE(SqlLookup("SELECT YAZ FROM ADSSATIR WHERE URUNKODU='I01'"), QString("0"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("2"));

        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','9999',1,1)");
        WriteParam("Adisyon", "Adisyon Toplamı Sıfırsa Adisyonla Otomatik Masa Kapansın", "1");
        Pos().SelectedTable = "9999";
        // This check gets no lines, so its total is zero, which is what the option above acts on.
        f.fdm.CreateCheck("9999", 1);
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        // Still 1 from the first print: this table was printed without asking for the language.
        QCOMPARE(asked, 1);
        // The zero total closed the check along with the print, and the table moved to state 3.
        QVERIFY(!f.fdm.hasCheck());
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='9999'"), QString("3"));
        QTRY_COMPARE(printer.jobs, 2);
    }

    // A cash sale is paid once it printed, whatever the case of its table's name; a closed cash
    // check printed again was paid already.
    void cashSalePaysOnceAfterItsPrint() {
        Fixture f;
        PrinterPort printer;
        f.printing(printer.uri());
        int paid = 0;
        // The hook only counts, so the test sees how often payment is asked for without running
        // the payment itself.
        CheckPrinting::TakePaymentAtOnce = [&paid](TFDM&) { ++paid; };
        auto noPayment = qScopeGuard([] { CheckPrinting::TakePaymentAtOnce = nullptr; });
        RunSQL("UPDATE ADISYON SET MASANO='cash1'");
        // Opened again so that the dataset carries the table name written by SQL, on which the
        // cash sale is recognised.
        f.fdm.OpenCheck("", f.fdm.checkCounter());
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        QCOMPARE(paid, 1);
        // The name a closed cash check has, with the Z in front. It is printed again but must not
        // be paid a second time.
        RunSQL("UPDATE ADISYON SET MASANO='ZCASH1'");
        // The counter is read from the table, so the step does not depend on the data module still
        // holding the check after the first print.
        f.fdm.OpenCheck("", SqlLookup("SELECT FISCOUNTER FROM ADISYON").toInt());
        QCOMPARE(CheckPrinting::PrintCheckButton(f.fdm), CheckPrinting::Result::Printed);
        QCOMPARE(paid, 1);
        QTRY_COMPARE(printer.jobs, 2);
    }

    // "Adisyon Tasarımı" with banded checks opens the designer on ADISYON.FR3 (made when missing), its
    // preview over the open check, its lines and their VAT rows; only with the design right. With banded
    // checks off the item is the text template.
    void checkDesignOverTheCheck() {
        Fixture f;
        PrinterPort printer;
        f.printing(printer.uri());
        // Fills in the shares by kind on the check, from which the preview's VAT rows are made.
        CheckPrinting::SplitTotalsForPrint(f.fdm);
        QCOMPARE(CheckTemplateFiles::bandedDesign("Adisyon Tasarımı"), QString());
        WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
        QCOMPARE(CheckTemplateFiles::bandedDesign("Adisyon Tasarımı"), QString("ADISYON.FR3"));
        QStringList previewed;
        // Stands in for the designer window. It is given the design's path and a function that
        // fills a design with the open check's data, and it runs that function on a small design
        // of its own.
        output::Templates().OpenDesigner = [&](const QString& path, const output::DesignPreparer& prepare) {
            output::BandedDesign d;
            // Three bands for three sources: frDB is the check, frDB2 its lines and frDB3 the VAT
            // rows. Each prints one field, so the expected list shows which data reached which
            // band.
            d.fromXml(R"(<report><page name="Page1"><band name="T" kind="ReportTitle" height="20"><memo name="M"
                left="0" top="0" width="300" height="16">MASA [frDB."MASANO"]</memo></band>
                <band name="MasterData1" kind="MasterData" height="16" dataset="frDB2"><memo name="L" left="0"
                top="0" width="300" height="16">[frDB2."URUNKODU"]</memo></band><band name="MasterData2"
                kind="MasterData" height="16" dataset="frDB3"><memo name="K" left="0" top="0" width="300"
                height="16">[frDB3."TURU"]</memo></band></page></report>)");
            previewed = prepare(d).pages.value(0).lines();
            // True only if the file is already there, so the success of design() below also proves
            // that the missing file was made before the designer opened.
            return QFileInfo::exists(path);
        };
        auto restore = qScopeGuard([] { output::Templates() = output::TemplateState{}; });
        NamedPasswords::set("FR Rapor Tasarım", "55");
        // One level below what is needed: the call must throw, and the empty preview shows that
        // the designer was never reached.
        App().UserLevel = 5;
        QVERIFY_THROWS_EXCEPTION(ValidationError,
                                 BandedCheck::design("ADISYON.FR3", f.fdm.tAdisyon, f.fdm.tAdsSatir));
        QVERIFY(previewed.isEmpty());
        // At level 6 the call asks for the named password, so its answer is queued first. Level
        // and password together open the designer.
        App().UserLevel = 6;
        f.t.ui().enqueue(QString("55"));
        QVERIFY(BandedCheck::design("ADISYON.FR3", f.fdm.tAdisyon, f.fdm.tAdsSatir));
        // One line of the title, one check line and the three kinds. Drinks and others are listed
        // although the check holds only food.
        QCOMPARE(previewed, (QStringList{"MASA 1", "A01", "Yiyecek", "İçecek", "Diğer"}));
        // The user level belongs to the whole application and would carry over to the next test.
        App().UserLevel = 0;
    }

    void anEmptyCheckSplitsIntoNothing() {
        Fixture f;
        f.fdm.CreateCheck("1", 2);
        CheckPrinting::SplitTotalsForPrint(f.fdm);
        // Without lines there is nothing to split, and the shares must still read as amounts that
        // add up to zero.
        QCOMPARE(f.value("YTOPLAM") + f.value("ITOPLAM") + f.value("DTOPLAM"), 0.0);
    }

    // Banded checks: a check of 100 lines with 40 to a part prints parts 1 and 2 and the last, each after its
    // paper prompt, with lines 1–40, 41–80 and 81–100, the check's VAT rows after the last part's lines; a
    // short one prints ADISYON.FR3 whole. The lines of a product since deleted stay on the check. On a raw
    // printer port, and through a CUPS raw queue to it.
    void bandedLongCheck_data() {
        QTest::addColumn<bool>("cupsQueue");
        QTest::newRow("raw port") << false;
        QTest::newRow("CUPS raw queue") << true;
    }
    void bandedLongCheck() {
        QFETCH(bool, cupsQueue);
        Fixture f;
        PrinterPort printer;
        // Declared after the printer port, so the scheduler is destroyed first and never forwards
        // a job to a port that is gone.
        std::unique_ptr<testsupport::PrivateCups> cups;
        if (cupsQueue) {
            cups = std::make_unique<testsupport::PrivateCups>();
            if (!cups->started())
                QFAIL(qPrintable("private CUPS scheduler: " + cups->why()));
            QVERIFY(cups->addQueue("DUVOADISYON", printer.uri()));
        }
        // The check printer is either a queue name or the port's address. Everything after this is
        // the same for both, so both ways must deliver the same slips.
        f.printing(cupsQueue ? QString("DUVOADISYON") : printer.uri());
        WriteParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "1");
        // 100 lines at 40 to a part give 40, 40 and 20.
        WriteParam("Adisyon Basimi", "1.Sayfada Adisyon kalemleri sayisi", "40");
        const int counter = f.fdm.checkCounter();
        // Numbers the line that printing() added, so that the notes run from L001 to L100 and the
        // parts can be checked by them.
        RunSQL("UPDATE ADSSATIR SET ACIKLAMA='L001'");
        // The lines go in by SQL, and the 90th has a product code that does not exist. It falls in
        // the last part, where its note must appear without a name.
        for (int n = 2; n <= 100; ++n)
            RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,YAZ,SIP,ACIKLAMA) VALUES "
                   "(?,?,1,10,0,1,?)",
                   {counter, n == 90 ? "GONE" : "A01", QString("L%1").arg(n, 3, 10, QChar('0'))});
        // Loads the 99 lines inserted behind the dataset, without which the check would still be a
        // short one.
        QVERIFY(f.fdm.OpenCheck("", counter));
        QDir(f.t.home()).mkpath("FR3");
        // Each design prints its own name in the title, so the text of a slip tells which of the
        // four was used.
        for (const QString name : {"ADISYONP1", "ADISYONP2", "ADISYONPSON", "ADISYON"}) {
            output::BandedDesign d;
            // Only one arg() is applied and it replaces the lowest marker, %1. The "%2.2f" format
            // further down survives because of that: a second arg() would take its %2 for a
            // marker.
            QVERIFY(
                d.fromXml(QString(R"(<report><page name="Page1"><band name="T" kind="ReportTitle" height="20">
                <memo name="P" left="0" top="0" width="300" height="16">%1 [frDB."MASANO"]</memo></band>
                <band name="MasterData1" kind="MasterData" height="8" dataset="frDB2"><memo name="L" left="0" top="0"
                width="300" height="8" font-size="5">[frDB2."ACIKLAMA"] [frDB2."URUNADI"]</memo></band>
                <band name="MasterData2" kind="MasterData" height="8" dataset="frDB3"><memo name="K" left="0" top="0"
                width="150" height="8" font-size="5">KDV [frDB3."TURU"]</memo><memo name="KT" left="150" top="0"
                width="150" height="8" font-size="5" format="%2.2f">[frDB3."TOPLAM"]</memo></band></page>
                </report>)")
                              .arg(name)
                              .toUtf8()));
            QVERIFY(d.save(f.t.home() + "/FR3/" + name + ".FR3"));
        }
        QVERIFY(CheckPrinting::PrintCheck(f.fdm, TableState::CheckPrinted));
        // One prompt for each part and in this order, since each part needs its own sheet in the
        // printer.
        QCOMPARE(f.t.ui().texts("info"),
                 (QStringList{
                     "Adisyonun 1. Bölümü İçin Lütfen Kağıdı Yazıcıya Takınız  \rve TAMAM a basiniz...",
                     "Adisyonun 2. Bölümü İçin Lütfen Kağıdı Yazıcıya Takınız  \rve TAMAM a basiniz...",
                     "Adisyonun Son  Bölümü İçin Lütfen Kağıdı Yazıcıya Takınız  \rve TAMAM a basiniz..."}));
        // Rendering, and in one row the way through CUPS, take time, so the wait is longer than
        // the default.
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs, 3, 20000);
        const QStringList parts{"ADISYONP1", "ADISYONP2", "ADISYONPSON"};
        const int first[] = {1, 41, 81}, last[] = {40, 80, 100};
        for (int k = 0; k < 3; ++k) {
            const QString text = testsupport::pdfText(printer.slips[k]);
            QVERIFY2(text.contains(parts[k] + " 1"), qPrintable(text));
            // Counts the notes on the slip: 40, 40 and 20. Together with the first and last note
            // of the part, this rules out lines lost or printed twice at the joins.
            QCOMPARE(int(text.count(QRegularExpression("L\\d\\d\\d"))), last[k] - first[k] + 1);
            QVERIFY(text.contains(QString("L%1 ADANA").arg(first[k], 3, 10, QChar('0'))));
            QVERIFY(text.contains(QString("L%1").arg(last[k], 3, 10, QChar('0'))));
            // The low rows of the designs keep even 40 lines on a single page, so a part never
            // spills onto a second sheet.
            QCOMPARE(testsupport::pdfPages(printer.slips[k]), 1);
        }
        // The VAT rows of the check as it stands (its first line's food; the rest were written behind it).
        QVERIFY2(testsupport::pdfText(printer.slips[2]).contains("KDV Yiyecek 100,00\nKDV İçecek 0,00"),
                 qPrintable(testsupport::pdfText(printer.slips[2])));
        QVERIFY(
            testsupport::pdfText(printer.slips[2]).contains("L090\n")); // its product is gone, the line stays
        // All 100 lines are marked as printed, not only those of the last part.
        QCOMPARE(SqlLookup("SELECT MIN(YAZ) FROM ADSSATIR"), QString("1"));

        // With the station's option off, the same long check goes out whole with the ADISYON
        // design, as a single job and without another prompt.
        WriteStationParam("Adisyon", "Uzun Adisyonlari Çok Sayfada Bas", "0");
        QVERIFY(f.fdm.OpenCheck("", counter));
        QVERIFY(CheckPrinting::PrintCheck(f.fdm, TableState::CheckPrinted));
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs, 4, 20000);
        QVERIFY(testsupport::pdfText(printer.slips[3]).contains("ADISYON 1"));
        QCOMPARE(f.t.ui().texts("info").size(), 3); // one page: no page prompt
    }
};

// Unlike the check model's test, this one starts with the full application object of the Qt
// modules it is linked with, not the GUI-less one.
QTEST_MAIN(TestCheckPrinting)
#include "test_check_printing.moc"
