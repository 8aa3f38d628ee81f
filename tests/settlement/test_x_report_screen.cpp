// The X report screen from the main menu: built on show after its password, a wrong one leaves it empty,
// "Dosyaya kaydet" writes ZRAP/ as older installations read it; on both engines.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "FormTables.h"
#include "InstallFolder.h"
#include "MainMenu.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFXRaporu.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>

using namespace fw;
using settlementui::TFXRaporu;
using testsupport::TestDatabase;

class TestXReportScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    void fromTheMainMenu() {
        TestDatabase t;
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 33)));
        SetProgramDate(QDate(2026, 12, 12));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,KISI,ONAKIT,TOPLAM) VALUES "
               "(1,'01','Z1','SATIS',2,1580.5,1580.5)");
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
            QVERIFY(text.contains("NAKIT   :      1.580,50  100"));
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
        QVERIFY(bytes.startsWith(" ***** MORVANE POS SISTEM *****\r\n\r\n"));
        QVERIFY(bytes.contains("KRED\xDD KARTI")); // Windows-1254
    }
};

QTEST_MAIN(TestXReportScreen)
#include "test_x_report_screen.moc"
