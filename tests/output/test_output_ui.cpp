// The preview and the printer choice, offscreen.
#include "AppContext.h"
#include "Messages.h"
#include "ScriptedUserInterface.h"
#include "TFCikti.h"
#include "TFDosCikti.h"
#include "TemplateState.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace outputui;

class TestOutputUi : public QObject {
    Q_OBJECT
private slots:
    void previewShowsTheText() {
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
        ui.enqueue(true); // "… Kaydedilsin mi ?"
        output::Templates().ChooseTextFile = [&](const QString&) { return dir.filePath("adisyon.txt"); };
        QTest::keyClick(&preview, Qt::Key_F1);
        QFile saved(dir.filePath("adisyon.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray(" Masa 12\x1b"
                                             "E\r\n Ayran   5,00\r\n"));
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
        QCOMPARE(TFDosCikti::choose(printers, "BAR"), QString("BAR"));
    }
};

QTEST_MAIN(TestOutputUi)
#include "test_output_ui.moc"
