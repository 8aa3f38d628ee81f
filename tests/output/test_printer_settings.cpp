// Printer settings, the output kind and the check language, offscreen.
#include "Parameters.h"
#include "PosTables.h"
#include "PrinterRouting.h"
#include "Queries.h"
#include "TFAdsDilSec.h"
#include "TFCikti.h"
#include "TFLCTuru.h"
#include "TFPrnSetup.h"
#include "TFSDM.h"
#include "TFYazici.h"
#include "TemplateState.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace fw;
using namespace outputui;
using output::PrinterRouting;
using P = PrinterRouting::Purpose;
using testsupport::TestDatabase;

// Each test works on a fresh TestDatabase and drives a settings dialog as a user would, then reads
// back the stored parameters or output::Templates(). That state outlives a test, so tests set the
// output kind they start from where it matters.
class TestPrinterSettings : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, so the tables are registered before a
    // TestDatabase is built.
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void savingOnePrinterKeepsTheOthers() {
        TestDatabase t;
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1),('02','BAR',1)");
        // Two of department 01's printers are stored beforehand: one must survive the save
        // untouched, the other is emptied in the form. Field 0 stands for Check, 3 for Group2 and
        // 4 for Group3.
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", P::Group2), "socket://127.0.0.1:9101");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", P::Group3), "socket://127.0.0.1:9102");
        TFYazici settings;
        QCOMPARE(settings.department()->currentData().toString(), QString("01"));
        QCOMPARE(settings.printer(3)->currentText(), QString("socket://127.0.0.1:9101"));
        settings.printer(0)->setCurrentText("KASA");
        settings.printer(4)->setCurrentText(""); // an emptied field removes its printer
        // Saving asks for confirmation, so the yes has to be waiting before save() is called.
        t.ui().enqueue(true);
        settings.save();
        // With the cache emptied, the lookups below have to come from what was stored and cannot
        // be met by values remembered from before the save.
        params().cache().clear();
        QCOMPARE(PrinterRouting::PrinterFor("01", P::Check), QString("KASA"));
        QCOMPARE(PrinterRouting::PrinterFor("01", P::Group2), QString("socket://127.0.0.1:9101"));
        QCOMPARE(PrinterRouting::PrinterFor("01", P::Group3), QString());
        // Department 02 has no printer stored. Switching to it must empty the field instead of
        // leaving "KASA" from department 01.
        settings.department()->setCurrentIndex(1);
        QCOMPARE(settings.printer(0)->currentText(), QString());
    }

    void outputKindAndLanguage() {
        TestDatabase t;
        output::Templates().OutputKind = 0;
        TFLCTuru kinds;
        // The button's id is the kind that is stored: id 3 gives OutputKind 3. The numbers in the
        // captions run one higher, so "&3-Excel Çıktısı" further down stands for 2.
        kinds.kinds()->button(3)->setChecked(true);
        kinds.report();
        QCOMPARE(output::Templates().OutputKind, 3);
        WriteParam("Dil", "Adisyon Yazdırma Dili 2 Seçenek", "English");
        TFAdsDilSec language;
        // Button ids count from 0 while the parameter names count from 1, so option 2 is the text
        // of button 1.
        QCOMPARE(language.languages()->button(1)->text(), QString("English"));
    }

    // The two dialogs as the printing core reaches them: a check's language picks its
    // template, a list's output kind is set or the list is cancelled.
    void dialogsThroughThePrintingCore() {
        TestDatabase t;
        TFCikti::install();
        // Queues the reply to a dialog that the next call will open and wait on. The strings are
        // captured by value because the timer fires after this lambda has returned, when the
        // arguments it was given are gone.
        auto answer = [](const QString& radio, const QString& button) {
            QTimer::singleShot(0, [radio, button] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* d = qobject_cast<QDialog*>(w);
                    if (!d || !d->isVisible())
                        continue;
                    // The radio button is checked before the push button is clicked, since the
                    // click closes the dialog and the choice is read from it.
                    for (QRadioButton* r : d->findChildren<QRadioButton*>())
                        if (r->text() == radio)
                            r->setChecked(true);
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == button)
                            b->click();
                }
            });
        };
        answer("Almanca", "&Yazdır");
        QCOMPARE(PrinterRouting::checkTemplate("12"), QString("ADISYON2.RPF"));
        answer("Almanca", "&Vazgeç");
        QCOMPARE(PrinterRouting::checkTemplate("12"), QString());                // nothing prints
        // No reply is queued from here until the output kind dialog, so a language dialog opening
        // in one of these calls would leave the test waiting.
        QCOMPARE(PrinterRouting::checkTemplate("9999"), QString("ADISYON.RPF")); // not asked
        output::Templates().SkipPrintedLines = true;
        QCOMPARE(PrinterRouting::checkTemplate("12"), QString("ADISYON.RPF"));
        output::Templates().SkipPrintedLines = false;
        // SkipPrintedLines is back to false first, so that this parameter alone is what suppresses
        // the question.
        WriteParam("Dil", "Adisyon Dil Seçenekleri Sunulsun", "0");
        QCOMPARE(PrinterRouting::checkTemplate("12"), QString("ADISYON.RPF"));
        output::Templates().OutputKind = 0;
        answer("&3-Excel Çıktısı", "&Raporla");
        QVERIFY(PrinterRouting::chooseListOutputKind());
        QCOMPARE(output::Templates().OutputKind, 2);
        answer("&1-Ekran I", "&Kapat");
        QVERIFY(!PrinterRouting::chooseListOutputKind());
        // The radio button for another kind was checked before "&Kapat", yet the earlier 2 stays:
        // a choice takes effect when it is confirmed.
        QCOMPARE(output::Templates().OutputKind, 2);
        // A fresh state also drops the hooks that TFCikti::install() put there, so later tests
        // start without them.
        output::Templates() = output::TemplateState{};
    }

    void setupRefusesBrokenPages() {
        TestDatabase t;
        TFPrnSetup setup;
        QCOMPARE(setup.dosLines()->currentText(), QString("55"));
        // Two lines is one below the smallest accepted page length. save() must return false and
        // report an error; the same dialog then saves once the value is 60.
        setup.dosLines()->setCurrentText("2");
        QVERIFY(!setup.save());
        QCOMPARE(t.ui().texts("error").last(),
                 QString("Satır sayısı en az 3, yazı büyüklüğü en az 1 olmalıdır."));
        setup.dosLines()->setCurrentText("60");
        setup.outputKind()->button(3)->setChecked(true);
        QVERIFY(setup.save());
        // The default passed here is empty, so "60" can come from nowhere but the stored station
        // parameter. The output kind is applied to the running program as well, without a restart.
        QCOMPARE(ReadStationParam("Printer", "DOS Çıktı Satır Sayısı", ""), QString("60"));
        QCOMPARE(output::Templates().OutputKind, 3);
    }

private:
    static Parameters& params() { return FSDM->params(); }
};

QTEST_MAIN(TestPrinterSettings)
#include "test_printer_settings.moc"
