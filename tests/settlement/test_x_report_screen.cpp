// The X report screen from the main menu: built on show after its password, a wrong one leaves it empty,
// "Dosyaya kaydet" writes ZRAP/ as older installations read it; on both engines.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "FormTables.h"
#include "InstallFolder.h"
#include "MainMenu.h"
#include "NamedPasswords.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFXRaporu.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace fw;
using settlementui::TFXRaporu;
using testsupport::TestDatabase;

namespace {

// Notes the name of every window that shows.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QStringList* names) : m_names(names) {}
    // Returning false lets the event go on to its receiver, so the watcher only listens.
    // isWidgetType() is tested first because the cast below is valid only for widgets; isWindow()
    // then leaves out child widgets, which get Show events too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            *m_names << watched->objectName();
        return false;
    }

private:
    // Not owned: the list has to live at least as long as the filter is installed.
    QStringList* m_names;
};

} // namespace

class TestXReportScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    // Opens the form twice through the same menu action: first with a wrong answer, then with an
    // empty one, which is enough because this test sets no password. The answers and the whenShown
    // callback are put in place before trigger(), since the form is read and rejected while
    // trigger() runs.
    void fromTheMainMenu() {
        TestDatabase t;
        // The fixed moment ends up in the name of the saved file: department 01, then 12122026,
        // then 140533, giving 0112122026140533.ZRP.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 33)));
        SetProgramDate(QDate(2026, 12, 12));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,KISI,ONAKIT,TOPLAM) VALUES "
               "(1,'01','Z1','SATIS',2,1580.5,1580.5)");
        // The context is shared by the whole program, so it starts again from defaults before the
        // department is chosen.
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentDepartment = "01";
        QWidget screen;
        QMenu menu;
        posui::MainMenu::fill(&menu, &screen);
        QAction* item = menu.findChild<QAction*>("miXRaporu");
        QVERIFY(item);

        t.ui().enqueue(QString("999")); // not the password
        testsupport::whenShown<TFXRaporu>([](TFXRaporu* form) {
            QCOMPARE(form->MX1->toPlainText(), QString());
            form->reject();
        });
        item->trigger();
        QCOMPARE(t.ui().texts("error").last(), QString("Yetkiniz Yok"));

        t.ui().enqueue(QString());
        QString saved;
        testsupport::whenShown<TFXRaporu>([&saved](TFXRaporu* form) {
            const QString text = form->MX1->toPlainText();
            QVERIFY(text.contains("\nRESTORAN\n"));
            // 1580.5 is printed with a dot for thousands, a decimal comma and two decimals.
            QVERIFY(text.contains("NAKIT   :      1.580,50  100"));
            // The entry is found by its text in the first menu of the bar. If the text changes,
            // nothing is saved, and the message and file checks after trigger() show it.
            for (QAction* a : form->findChild<QMenuBar*>()->actions().first()->menu()->actions())
                if (a->text() == "Dosyaya kaydet")
                    a->trigger();
            form->reject();
        });
        item->trigger();
        QCOMPARE(t.ui().texts("info").last(),
                 "Rapor Kaydedildi : " + InstallFolder::path("ZRAP/0112122026140533.ZRP"));
        QFile file(InstallFolder::path("ZRAP/0112122026140533.ZRP"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The bytes are read without text translation, so the CRLF line ends are compared as
        // written.
        QVERIFY(bytes.startsWith(" ***** MORVANE POS SISTEM *****\r\n\r\n"));
        QVERIFY(bytes.contains("KRED\xDD KARTI")); // Windows-1254
    }

    // "Z Raporu" with its questions and its progress window; then "Eski Z Raporu" loads the saved report.
    void zFromTheScreen() {
        TestDatabase t;
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(23, 40, 5)));
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,KISI,ONAKIT,TOPLAM) VALUES "
               "(1,'01','Z1','SATIS',2,1580.5,1580.5)");
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR) VALUES "
               "(1,'A01',1,1580.5,1580.5)");
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentDepartment = "01";
        NamedPasswords::set("Sistem", "Eski Z Raporları Şifresi", "55");
        QStringList shown; // the windows that showed while the Z ran
        ShowWatcher watcher(&shown);
        // Installed on the application object, the filter also sees windows the test has no
        // pointer to, such as the progress window.
        qApp->installEventFilter(&watcher);

        // Answers are used in the order the questions come, so these four lines follow the course
        // of the callback below: show, Z, old Z.
        t.ui().enqueue(QString());     // the X report's password
        t.ui().enqueue(QString());     // the Z report's
        t.ui().enqueue(true);          // "Adisyonlanız Arsivlenecek; Tüm İşlemleri Tamamladınız mı ?"
        t.ui().enqueue(QString("55")); // "Eski Z Raporları Şifresini Giriniz"
        const QString saved = InstallFolder::path("ZRAP/0113122026234005.ZRP");
        QString reloaded;
        testsupport::whenShown<TFXRaporu>([&](TFXRaporu* form) {
            // Kept from before the Z, because the button moves the check into the archive and the
            // text could not be built again from ADISYON.
            const QString text = form->MX1->toPlainText();
            QVERIFY(form->button("BtnZRaporu")->isEnabled());
            form->button("BtnZRaporu")->click();
            // Emptied so that the text compared below can only come from the loaded file.
            form->MX1->clear();
            // Registered before openOldZ(), which brings up the dialog. accept() is protected in
            // QFileDialog, so it is called by name through the meta-object.
            testsupport::whenShown<QFileDialog>([&saved](QFileDialog* dialog) {
                dialog->selectFile(saved);
                QMetaObject::invokeMethod(dialog, "accept");
            });
            form->openOldZ();
            reloaded = form->MX1->toPlainText();
            QCOMPARE(reloaded, text);
            form->reject();
        });
        TFXRaporu::open(false, nullptr);
        qApp->removeEventFilter(&watcher);
        QVERIFY2(shown.contains("ZProgress"), qPrintable(shown.join(',')));
        QVERIFY(t.ui().texts("info").contains("Z Raporu Tamamlandı..."));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("0"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM FSSTRARV"), QString("1"));
        QVERIFY(QFile::exists(saved));
        // Stays empty if the callback never got as far as loading, so this also proves that the
        // comparison inside it was reached.
        QVERIFY(!reloaded.isEmpty());
    }
};

QTEST_MAIN(TestXReportScreen)
#include "test_x_report_screen.moc"
