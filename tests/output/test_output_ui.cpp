// The preview and the printer choice, offscreen.
#include "AppContext.h"
#include "BandedLayout.h"
#include "BandedPreview.h"
#include "Messages.h"
#include "PreparedPageView.h"
#include "ScriptedUserInterface.h"
#include "TFCikti.h"
#include "TFDosCikti.h"
#include "TemplateState.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace outputui;

// QtTest runs the private slots in turn, each building its own dialogs. Two process-wide objects
// tie them together: the user interface set in fw and the state behind output::Templates(), whose
// hooks a test must clear once they refer to its locals.
class TestOutputUi : public QObject {
    Q_OBJECT
private slots:
    void previewShowsTheText() {
        // Two printer bytes end the first line. The memo must leave them out, so its text runs
        // from "12" straight to the line break, while lines() still returns the string as it was
        // passed in.
        const QString withBytes = QString(" Masa 12") + output::printerByte(27) + output::printerByte(69);
        TFCikti preview({withBytes, " Ayran   5,00"});
        QCOMPARE(preview.memo()->toPlainText(), QString(" Masa 12\n Ayran   5,00"));
        QVERIFY(preview.memo()->isReadOnly());
        preview.show();
        // What leaves the preview (F5 : Text, F1 : Kaydet) keeps the printer's bytes.
        QCOMPARE(preview.lines(), (QStringList{withBytes, " Ayran   5,00"}));
        QTemporaryDir dir;
        fw::App().ProgramFolder = dir.path();
        fw::ScriptedUserInterface ui;
        fw::SetUserInterface(&ui);
        // The answer is queued before the key press because keyClick runs the handler before it
        // returns; the save question is asked and answered inside that call.
        ui.enqueue(true); // "… Kaydedilsin mi ?"
        output::Templates().ChooseTextFile = [&](const QString&) { return dir.filePath("adisyon.txt"); };
        QTest::keyClick(&preview, Qt::Key_F1);
        QFile saved(dir.filePath("adisyon.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The expected literal is split after \x1b because a hex escape swallows following hex
        // digits: "\x1bE" would be read as one escape. The bytes are 27, then 69 ("E"), then CR
        // LF.
        QCOMPARE(saved.readAll(), QByteArray(" Masa 12\x1b"
                                             "E\r\n Ayran   5,00\r\n"));
        // The hook captures dir by reference and the user interface pointer refers to a local, so
        // both are reset before those objects go out of scope.
        output::Templates().ChooseTextFile = {};
        fw::SetUserInterface(nullptr);
        QTest::keyClick(&preview, Qt::Key_F9);
        QCOMPARE(preview.result(), int(QDialog::Accepted));
        QVERIFY(!preview.isVisible());
    }

    void printerChoice() {
        const QStringList printers{"BAR", "MUTFAK", "socket://127.0.0.1:9100"};
        TFDosCikti chooser(printers, "MUTFAK");
        QCOMPARE(chooser.windowTitle(), QString("Yazici Seçimi"));
        QCOMPARE(chooser.chosen(), QString("MUTFAK"));
        QCOMPARE(chooser.list()->count(), 3);
        // choose() does not return until its dialog closes, so the click is queued first and runs
        // in the dialog's own event loop. The captions are compared with their "&" because text()
        // returns the mnemonic marker too.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFDosCikti*>(w))
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == "&Vazgeç")
                            b->click();
        });
        QCOMPARE(TFDosCikti::choose(printers, "BAR"), QString()); // cancelled: nothing printed
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFDosCikti*>(w))
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == "Ya&zdir")
                            b->click();
        });
        // The list is not touched, so the result is the preselected "BAR"; the cancelled call
        // above had the same preselection and still returned an empty string.
        QCOMPARE(TFDosCikti::choose(printers, "BAR"), QString("BAR"));
    }

    // The banded preview goes through the pages (no further than the first and the last) and zooms; the
    // screen's preview is what the banded output uses once installed.
    void bandedPreview() {
        output::BandedDesign d;
        QVERIFY(
            d.fromXml(R"(<report><page name="P1"><band name="T" kind="ReportTitle" height="30"><memo name="A"
            left="0" top="0" width="200" height="20">Birinci</memo></band></page><page name="P2" orientation="landscape">
            <band name="T2" kind="ReportTitle" height="30"><memo name="B" left="0" top="0" width="200" height="20">İkinci
            </memo></band></page></report>)"));
        const output::PreparedReport report = output::BandedLayout(d).prepare();
        outputui::BandedPreview preview(report, "Deneme");
        QCOMPARE(preview.pageLabel()->text(), QString("1 / 2"));
        // Page numbers start at 1 and are clamped: 5 becomes 2 on this two-page report, and 0
        // becomes 1.
        preview.showPage(5);
        QCOMPARE(preview.pageLabel()->text(), QString("2 / 2"));
        preview.showPage(0);
        QCOMPARE(preview.page(), 1);
        auto* view = preview.findChild<outputui::PreparedPageView*>();
        // The size is read after going back to page 1, which is upright; the second page is
        // landscape and would have another width.
        const QSize normal = view->sizeHint();
        QCOMPARE(normal.width(), 794);                               // A4 at 96 to the inch
        preview.findChild<QComboBox*>("CBZoom")->setCurrentIndex(5); // 200 %
        // A4 is 210 mm, or 793.7 units. Scaling comes before rounding: 1587.4 gives 1587, whereas
        // doubling the rounded 794 would give 1588.
        QCOMPARE(view->sizeHint().width(), 1587); // 793,7 units twice

        TFCikti::install();
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            // The visibility check matters: the local preview above is also a top-level
            // BandedPreview but was not shown, and accepting it would set the flag without proving
            // that the hook opened one.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<outputui::BandedPreview*>(w); p && p->isVisible()) {
                    shown = true;
                    p->accept();
                }
        });
        QVERIFY(output::Templates().BandedPreview(report, "Deneme"));
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestOutputUi)
#include "test_output_ui.moc"
