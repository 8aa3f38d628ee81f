// The framework's windows on the offscreen platform.
#include "AppContext.h"
#include "BigMessageDialog.h"
#include "Messages.h"
#include "QtTranslations.h"
#include "ScriptedUserInterface.h"
#include "TFDYSec.h"
#include "TFHelp.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace fw;
using fwui::BigMessageDialog;
using fwui::TFHelp;

// Runs the framework's modal windows with nobody at the screen: a button click is queued on the
// event loop, or an answer in a scripted interface, before the call that waits for it. App() and
// the BigMessageDialog instance outlive a single slot, so slots set the state they depend on
// before opening a window. Files the windows read or write sit in a temporary folder that is
// removed when the slot ends.
class TestFrameworkUi : public QObject {
    Q_OBJECT

    static void clickLater(QDialog* dialog, const QString& caption) {
        // The zero timer fires once an event loop runs, so this is called before ask() blocks.
        // Captions are compared with their "&", and one that matches no button clicks nothing and
        // leaves the dialog open.
        QTimer::singleShot(0, dialog, [dialog, caption] {
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == caption)
                    b->click();
        });
    }

private slots:
    // Qt's own buttons read in Turkish.
    void standardButtonsInTurkish() {
        QVERIFY(fwui::installQtTranslations());
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Evet"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Hayır"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("İptal"));
    }

    void bigMessage() {
        BigMessageDialog& d = BigMessageDialog::instance();
        QCOMPARE(d.windowTitle(), QString("Morvane Dialog"));
        clickLater(&d, "&Vazgeç");
        // Cancelling gives false, and the label can still be read afterwards because the instance
        // outlives the call.
        QVERIFY(!d.ask("Ödeme tutarı eksik", true, 20, "red"));
        QLabel* label = d.findChild<QLabel*>();
        QCOMPARE(label->text(), QString("Ödeme tutarı eksik"));
        QCOMPARE(label->font().pointSize(), 20);
        QVERIFY(label->styleSheet().contains("red"));
        clickLater(&d, "&Tamam");
        QVERIFY(d.ask("Tamam mı?", false, 10, "maroon"));
        // isHidden() is true only for a button hidden in its own right; isVisible() would be false
        // for every button once the dialog has closed.
        const auto buttons = d.findChildren<QPushButton*>();
        QVERIFY(std::any_of(buttons.begin(), buttons.end(),
                            [](QPushButton* b) { return b->text() == "&Vazgeç" && b->isHidden(); }));
    }

    void helpKeepsUserNotes() {
        QTemporaryDir dir;
        App().ProgramFolder = dir.path();
        QDir(dir.path()).mkpath("Help");
        QFile help(dir.filePath("Help/TFMain"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("Masaya dokunun.");
        help.close();
        ScriptedUserInterface ui;
        // The interface is a local object, so the pointer is set back to null before the slot
        // ends.
        SetUserInterface(&ui);
        {
            TFHelp window("TFMain");
            const QList<QPlainTextEdit*> editors{window.findChild<QPlainTextEdit*>("help"),
                                                 window.findChild<QPlainTextEdit*>("notes")};
            QCOMPARE(editors[0]->toPlainText(), QString("Masaya dokunun."));
            QVERIFY(editors[0]->isReadOnly());
            // Inserting counts as an edit, while setPlainText() would reset the document's
            // modified flag.
            editors[1]->insertPlainText("Kasa notu"); // as typed
            // The answer has to be waiting before reject(), which asks about the changed notes.
            ui.enqueue(true);
            window.reject();
        }
        QCOMPARE(
            ui.texts("question"),
            QStringList{"Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?"});
        QFile notes(dir.filePath("Help/TFMainEk"));
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(notes.readAll()), QString("Kasa notu"));
        SetUserInterface(nullptr);
    }

    void databaseDialogListsEmbeddedFiles() {
        QTemporaryDir dir;
        App() = AppContext{};
        App().ProgramFolder = dir.path();
        QDir(dir.path()).mkpath("DB");
        for (const char* name : {"DB/ANA.db", "DB/notlar.txt", "DB/YEDEK.sqlite"}) {
            // Opening for writing creates an empty file, so the dialog can list these by name
            // alone.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Set to true first, so the check after construction proves that the dialog clears it.
        App().DatabaseReady = true;
        fwui::TFDYSec dialog;
        QVERIFY(!App().DatabaseReady);
        QCOMPARE(dialog.windowTitle(), QString("Database Seç"));
        QListWidget* files = dialog.findChildren<QListWidget*>().first();
        // Of the three files, the .db and .sqlite ones are listed and notlar.txt is left out.
        QCOMPARE(files->count(), 2);
        QCOMPARE(files->item(0)->text(), QString("ANA.db"));
    }
};

QTEST_MAIN(TestFrameworkUi)
#include "test_framework_ui.moc"
