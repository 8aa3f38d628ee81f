// The main screen and the terminal login driven as a waiter does: by touching
// pads, tabs and tables on the offscreen platform.
#include "CallerId.h"
#include "CheckPrinting.h"
#include "Clock.h"
#include "DesktopTools.h"
#include "FastSale.h"
#include "FormTables.h"
#include "MainScreenOptions.h"
#include "MenuPage.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PosTables.h"
#include "PrinterPort.h"
#include "PrinterRouting.h"
#include "Queries.h"
#include "RecordEditors.h"
#include "RoomCardFrame.h"
#include "RoomSearchTable.h"
#include "SerialPair.h"
#include "TFAListe.h"
#include "TFDM.h"
#include "TFEKODEME.h"
#include "TFFBilgi.h"
#include "TFGYetki.h"
#include "TFMain.h"
#include "TFMasaBir.h"
#include "TFMasaIslem.h"
#include "TFMasaT.h"
#include "TFOdaNo.h"
#include "TFOdaSor.h"
#include "TFOdemeFastF.h"
#include "TFOdemeOdaNo.h"
#include "TFOdemeRest.h"
#include "TFPaketSip.h"
#include "TFSIPDAGITIM.h"
#include "TFSalonMasa.h"
#include "TFStdAdo.h"
#include "TFTSLogin.h"
#include "TFUrunAktar.h"
#include "TFodaSor2.h"
#include "TablePlanView.h"
#include "TestDatabase.h"
#include "TouchPicker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

using namespace fw;
using namespace pos;
using namespace posui;
using output::PrinterRouting;
using testsupport::PrinterPort;
using testsupport::TestDatabase;

namespace {

struct Restaurant {
    TestDatabase t;
    Restaurant() {
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B'),('02','BAR',1,'B')");
        RunSQL("INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU) VALUES ('01','ALİ','1001','01'),"
               "('02','VELİ','1002','02')");
        for (const char* table : {"1", "2", "3", "4", "5", "6"})
            RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01',?,4,0)", {QString(table)});
        for (const char* table : {"B1", "B2", "B3"})
            RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('02',?,2,0)", {QString(table)});
        RunSQL("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('01','GENEL')");
        RunSQL("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('SOGUK','SOĞUK İÇECEKLER')");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,HYERI,TURU,KALAN) VALUES "
               "('I05','AYRAN','SOGUK',45,2,'2',100)");
        WriteStationParam("Masa", "Masa Plani Yenileme Sn", "1");
        Pos() = PosContext{};
    }
};

void tap(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

void pad(QWidget* dialog, const QString& digits) {
    for (const QChar d : digits) {
        auto* key = dialog->findChild<QPushButton*>(QString("pad_") + d);
        QVERIFY(key);
        tap(key);
    }
}

QPushButton* buttonText(QWidget* parent, const QString& text) {
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Signs a waiter in on the terminal login as a finger would.
bool signInByPad(QWidget* parent, const QString& department, const QString& waiter, const QString& card,
                 QString* status = nullptr) {
    TFTSLogin login(parent);
    login.show();
    QApplication::setActiveWindow(&login); // the offscreen platform does not raise it over the screen
    if (!QTest::qWaitForWindowActive(&login))
        return false;
    tap(login.departmentField());
    pad(&login, department);
    tap(login.waiterField());
    pad(&login, waiter);
    tap(login.cardField());
    pad(&login, card);
    tap(buttonText(&login, "&Ok"));
    if (status)
        *status = login.status()->text();
    return login.result() == QDialog::Accepted;
}

// A double tap as the window system delivers it: press, release, double click, release.
void doubleTap(QWidget* w, const QPoint& at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// Runs `act` once on the first visible window of type W as soon as one shows:
// a form the screen opens modally, or a menu.
template <class W> void whenShown(std::function<void(W*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                QApplication::setActiveWindow(found); // offscreen, nothing raises it over the screen
                (void)QTest::qWaitForWindowActive(found);
                act(found);
                return;
            }
    });
    timer->start();
}

// The same for the visible window of type W with this object name (a submenu over its menu).
template <class W> void whenShownNamed(const QString& name, std::function<void(W*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* found = qobject_cast<W*>(w);
                found && found->isVisible() && found->objectName() == name) {
                timer->stop();
                timer->deleteLater();
                act(found);
                return;
            }
    });
    timer->start();
}
// Taps the item of an open menu as a finger would.
void tapMenuItem(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    QFAIL(qPrintable("no menu item " + text));
}

// The main screen of a terminal where waiter 01 signs in on the pad. Unless a
// test takes the table-opening form itself, each one that shows is answered
// with "&Adisyon Aç" (one cover, the signed-in waiter), and left with "Vazgeç"
// when it stays open.
struct Screen {
    TFDM fdm;
    TFMain main;
    bool answerTableForms = true;
    QTimer forms;
    QPointer<TFMasaIslem> answered;
    Screen() {
        QObject::connect(&forms, &QTimer::timeout, [this] {
            if (!answerTableForms)
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TFMasaIslem*>(w); form && form->isVisible()) {
                    const bool again = answered == form;
                    answered = form;
                    tap(form->findChild<QPushButton*>(again ? "BtnVazgec" : "BtnAdisyonAc"));
                    return;
                }
        });
        forms.start(10);
    }
    bool open() {
        main.ShowTerminalLogin = [this] { return signInByPad(&main, "01", "01", "1001"); };
        main.show();
        if (!QTest::qWaitForWindowExposed(&main) || !main.FormShow())
            return false;
        // Offscreen, nothing makes the screen active again once the sign-in pad has gone: the pad's
        // queued "no window active" would make the application inactive later, which closes whatever
        // menu is open then. It is handled now and the screen made active, as a window manager would.
        QCoreApplication::processEvents();
        main.activateWindow();
        return QTest::qWaitForWindowActive(&main);
    }
};

QPoint centreOf(TablePlanView* plan, int row) {
    return plan->rectOf(row).center();
}

void tapTable(TablePlanView* plan, int row) {
    QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, centreOf(plan, row));
}

// A finger resting on a table until its menu opens.
void longPress(TablePlanView* plan, int row) {
    const QPoint at = centreOf(plan, row);
    QTest::mousePress(plan->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(TablePlanView::LongPressMs + 200);
    QTest::mouseRelease(plan->viewport(), Qt::LeftButton, {}, at);
}

void tapItem(QAbstractItemView* view, const QModelIndex& index) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace

class TestMainScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void terminalLoginByPad() {
        Restaurant r;
        TFDM fdm;
        QString status;
        QVERIFY(!signInByPad(nullptr, "01", "01", "99", &status));
        QCOMPARE(status, QString("Kart Onaylanmadı..."));
        QVERIFY(signInByPad(nullptr, "01", "01", "1001"));
        QCOMPARE(Pos().CurrentWaiter, QString("01"));
        QCOMPARE(Pos().CurrentDepartmentName, QString("RESTORAN"));
        // A terminal that offers only the bar.
        WriteStationParam("Login", "Gözükecek Departmanlar", "SELECT * FROM DEPART WHERE KODU='02'");
        QVERIFY(!signInByPad(nullptr, "01", "01", "1001", &status));
        QCOMPARE(status, QString("Bu terminalde geçersiz departman..."));
        // The card field is masked.
        TFTSLogin login;
        QCOMPARE(login.cardField()->echoMode(), QLineEdit::Password);
    }

    void waiterCardCheckByPad() {
        Restaurant r;
        Pos().CurrentWaiter = "01";
        TFGYetki check;
        check.show();
        QVERIFY(QTest::qWaitForWindowActive(&check));
        pad(&check, "1002");
        tap(buttonText(&check, "O&k"));
        QCOMPARE(check.status()->text(), QString("Yanlış Kod ! Lütfen Yeniden Deneyiniz..."));
        QVERIFY(check.cardField()->text().isEmpty());
        QVERIFY(check.isVisible());
        pad(&check, "1001");
        tap(buttonText(&check, "O&k"));
        QCOMPARE(check.result(), int(QDialog::Accepted));
    }

    void tablePlanByTouch() {
        Restaurant r;
        Screen screen;
        TFMain& main = screen.main;
        QStringList opened;
        main.OpenTableForm = [&](const QString& table) { opened << table; };
        QVERIFY(screen.open());
        QCOMPARE(main.departmentLabel()->text(), QString("01:RESTORAN"));
        TablePlanView* plan = main.tablePlan();
        QCOMPARE(plan->count(), 6);
        QCOMPARE(plan->captionAt(0), QString("1:(4)"));

        // The bar's tab, then a double tap on a free table: the table opening is reached once.
        QTabBar* tabs = main.departmentTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(main.departmentLabel()->text(), QString("02:BAR"));
        QCOMPARE(plan->count(), 3);
        doubleTap(plan->viewport(), centreOf(plan, 1));
        QCOMPARE(opened, QStringList{"B2"});

        // Another terminal opens B1 with 3 covers and check number 17: the plan follows, the selection stays.
        plan->setCurrentRow(2);
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,ADISYONNO,DIRTY) VALUES "
               "(500,'02','B1',3,'17',1)");
        QTRY_COMPARE(plan->captionAt(0), QString("B1:(3 17)"));
        QCOMPARE(plan->stateAt(0), int(TableState::OrdersTaken));
        QCOMPARE(plan->currentRow(), 2);
        RunSQL("UPDATE MASALAR SET STATU=2 WHERE MASANO='B1'");
        RunSQL("UPDATE MASALAR SET STATU=3 WHERE MASANO='B3'");
        QTRY_COMPARE(plan->stateAt(0), int(TableState::CheckPrinted));
        QCOMPARE(plan->stateAt(2), int(TableState::Dirty));

        // The summary box follows the time of day at each touch on the plan.
        QCheckBox* summary = main.summaryBox();
        const QPoint beside(plan->viewport()->width() - 5, plan->viewport()->height() - 5);
        for (auto [hour, minute, expected] : {std::tuple{22, 0, true},
                                              {18, 0, false},
                                              {10, 0, false},
                                              {22, 0, true},
                                              {10, 0, true},
                                              {23, 30, false}}) {
            Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(hour, minute)));
            QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, beside);
            QCOMPARE(summary->isChecked(), expected);
        }
        Clock::setFixed(TestDatabase::defaultMoment());

        // A touch on the open table shows its check on the menu page; a product touched goes on it.
        tapTable(plan, 0);
        QCOMPARE(main.pages()->currentIndex(), 1);
        QVERIFY(FDM->hasCheck());
        QCOMPARE(FDM->checkCounter(), 500);
        QTableWidget* menu = main.menuPage()->products();
        QCOMPARE(main.menuPage()->productAt(0, 0), QString("I05"));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(0, 0)).center());
        QCOMPARE(main.lines()->rowCount(), 1);
        QVERIFY(main.lines()->item(0, 1)->text().startsWith("AYRAN"));
        // "Sipariş" sends the line and returns to the plan.
        tap(main.button("BtnSiparis"));
        QCOMPARE(SqlLookup("SELECT SIP FROM ADSSATIR WHERE FISCOUNTER=500"), QString("1"));
        QCOMPARE(main.pages()->currentIndex(), 0);
        QVERIFY(!FDM->hasCheck());

        // Every visible thing a finger touches is at least 48 pixels high.
        for (QAbstractButton* b : main.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->parentWidget() && !qobject_cast<QTabBar*>(b->parentWidget()))
                QVERIFY2(b->height() >= 48, qPrintable(b->objectName() + " " + b->text()));
        QVERIFY(tabs->tabRect(0).height() >= 48);
        main.ShowTerminalLogin = [] { return true; };
    }

    void pickersByTouch() {
        Restaurant r;
        TFDepartSec picker({{"01", "RESTORAN"}, {"02", "BAR"}});
        QCOMPARE(picker.windowTitle(), QString("Depart Seç"));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto* bar = picker.findChild<QPushButton*>("cell_02");
        QVERIFY(bar && bar->height() >= 48);
        tap(bar);
        tap(buttonText(&picker, "&Seç"));
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.chosenCode(), QString("02"));
        QCOMPARE(TFgarsonSec({}).windowTitle(), QString("Garson Seç"));
    }

    void waitersPositionsAndCashTables() {
        Restaurant r;
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) VALUES ('01','CASH1',1,0,0,0)");
        WriteParam("Menu", "Masaları X Y Pos Gore Yerlestir", "1");
        RunSQL("UPDATE MASALAR SET XPOS=300, YPOS=200 WHERE MASANO='1'");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        QVERIFY(main.callerId()->running()); // "Caller ID Aktif" is on by default
        TablePlanView* plan = main.tablePlan();
        // A stored position is kept; automatic ones are written back.
        QCOMPARE(plan->placeOf(0), QPoint(300, 200));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MASALAR WHERE DEPART='01' AND XPOS=0 AND YPOS=0"),
                 QString("0"));
        // A "CASH" table opens its check at once, for waiter "0".
        const int cash = plan->rowOf("CASH1");
        tapTable(plan, cash);
        QVERIFY(FDM->hasCheck());
        QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("CASH1"));
        QCOMPARE(FDM->tAdisyon.asString("GARSONKODU"), QString("0"));
        // A waiter touched on the waiter page takes the check.
        main.pages()->setCurrentIndex(2);
        QListWidget* waiters = main.waiterPage();
        QCOMPARE(waiters->count(), 2);
        QTest::mouseClick(waiters->viewport(), Qt::LeftButton, {},
                          waiters->visualItemRect(waiters->item(1)).center());
        QCOMPARE(SqlLookup("SELECT GARSONKODU FROM ADISYON WHERE MASANO='CASH1'"), QString("02"));
        QCOMPARE(main.pages()->currentIndex(), 1);
    }

    void menuPageByTouch() {
        Restaurant r;
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        QTableWidget* menu = main.menuPage()->products();
        auto tapProduct = [&] {
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(0, 0)).center());
        };
        // A free table opens through its form and shows the menu.
        tapTable(plan, 0);
        QCOMPARE(main.pages()->currentIndex(), 1);
        tapProduct();
        tapProduct();
        QCOMPARE(main.lines()->rowCount(), 1);
        QCOMPARE(main.lines()->item(0, 2)->text(), QString("2"));
        tap(main.button("BtnSiparis"));
        QCOMPARE(main.pages()->currentIndex(), 0);
        tapTable(plan, 0);
        tapProduct();
        QCOMPARE(main.lines()->rowCount(), 2);
        QCOMPARE(SqlLookup("SELECT KALAN FROM URUN WHERE KODU='I05'"), QString("97"));
        QVERIFY(menu->item(0, 0)->text().contains("\n97\n")); // the count shown follows, without a new query
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'"), QString("1"));
        // The keypad: "1,5" stays one and a half; the quantity goes on the next line.
        MenuPage* page = main.menuPage();
        pad(page, "0");
        tap(page->findChild<QPushButton*>("pad_Sil"));
        tap(page->findChild<QPushButton*>("pad_1,5"));
        pad(page, "3");
        QCOMPARE(page->quantity()->text(), QString("1,5"));
        // The next tap adds one and a half, shown so.
        tapProduct();
        QCOMPARE(main.lines()->item(1, 2)->text(), QString("2,5"));
        // "Artır" on the unsent line, then "Sil" with its question.
        main.lines()->selectRow(1);
        tap(main.button("BtnArtir"));
        QCOMPARE(main.lines()->item(1, 2)->text(), QString("3,5"));
        r.t.ui().enqueue(true);
        main.lines()->selectRow(1);
        tap(main.button("BtnSil"));
        QCOMPARE(main.lines()->rowCount(), 1);
        QCOMPARE(SqlLookup("SELECT KALAN FROM URUN WHERE KODU='I05'"), QString("98"));
    }

    // "Sipariş" touched while the bar refuses connections: the drinks stay unsent, the check stays
    // on the screen with the printer's error; with the bar back the next touch prints them.
    void sendWithTheBarDown() {
        Restaurant r;
        r.t.writeTemplate("SIPARIS.RPF", "Masa [MASANO]\r\n------\r\n{[URUNADI ] [>ADET]}\r\n");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
        WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
        WriteParam("Printer", "Yazici Zaman Asimi (sn)", "1");
        const QString barKey = output::PrinterRouting::key("01", output::PrinterRouting::orderGroup(2));
        WriteParam("Yazici Ayarlari", barKey, testsupport::refusingPrinterUri());
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        QTableWidget* menu = main.menuPage()->products();
        tapTable(main.tablePlan(), 0);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(0, 0)).center());
        tap(main.button("BtnSiparis"));
        QVERIFY(r.t.ui().texts("message").join('|').contains("Error:OpenPrinter!"));
        QCOMPARE(main.pages()->currentIndex(), 1); // still on the check
        QCOMPARE(SqlLookup("SELECT SUM(ADET) FROM ADSSATIR WHERE SIP=0"), QString("2"));
        testsupport::PrinterPort bar;
        WriteParam("Yazici Ayarlari", barKey, bar.uri());
        tap(main.button("BtnSiparis"));
        QTRY_COMPARE(bar.jobs, 1);
        QVERIFY(bar.received.contains("AYRAN"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0"), QString("0"));
        QCOMPARE(main.pages()->currentIndex(), 0);
    }

    // A note typed on a line (DBEdit1, then Enter) goes on the kitchen's ticket; a sent line keeps its note.
    void lineNoteReachesTheTicket() {
        Restaurant r;
        r.t.writeTemplate("SIPARIS.RPF",
                          "Masa [MASANO]\r\n------\r\n{[URUNADI ] [>ADET] [ACIKLAMA    ]}\r\n");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
        WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
        testsupport::PrinterPort bar;
        WriteParam("Yazici Ayarlari",
                   output::PrinterRouting::key("01", output::PrinterRouting::orderGroup(2)), bar.uri());
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        QTableWidget* menu = main.menuPage()->products();
        tapTable(main.tablePlan(), 0);
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(0, 0)).center());
        QTableWidget* lines = main.lines();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                          lines->visualItemRect(lines->item(0, 1)).center());
        auto* note = main.findChild<QLineEdit*>("DBEdit1");
        QVERIFY(note && note->isVisible());
        note->setText("buzsuz");
        QTest::keyClick(note, Qt::Key_Return);
        QCOMPARE(SqlLookup("SELECT ACIKLAMA FROM ADSSATIR"), QString("buzsuz"));
        QVERIFY(lines->item(0, 1)->text().endsWith(" buzsuz"));
        tap(main.button("BtnSiparis"));
        QTRY_COMPARE(bar.jobs, 1);
        QVERIFY(bar.received.contains("buzsuz"));
        QVERIFY(note->text().isEmpty()); // the check left the screen, and its note with it
        // Sent: the note stays as it was.
        tapTable(main.tablePlan(), 0);
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                          lines->visualItemRect(lines->item(0, 1)).center());
        QCOMPARE(note->text(), QString("buzsuz"));
        note->setText("bol buzlu");
        QTest::keyClick(note, Qt::Key_Return);
        QCOMPARE(r.t.ui().texts("error").last(), QString("Sipariş verilen ürün değiştirilemez."));
        QCOMPARE(SqlLookup("SELECT ACIKLAMA FROM ADSSATIR"), QString("buzsuz"));
    }

    // The main screen fills the screen, even without a window manager to maximize it; full screen with the
    // terminal's setting.
    void fillsTheScreen() {
        for (const bool full : {false, true}) {
            Restaurant r;
            WriteStationParam("Görünüm", "Ana Ekran Tam Ekran Açılsın", full ? "1" : "0");
            TFDM fdm;
            TFMain main;
            main.showOnScreen();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            const QRect screen = full ? main.screen()->geometry() : main.screen()->availableGeometry();
            QTRY_COMPARE(main.frameGeometry().size(), screen.size());
            QCOMPARE(main.isFullScreen(), full);
        }
    }

    // On a 1024 x 768 touch screen the check shows at least ten lines and the newest one is in view;
    // a larger screen gives the check more width and more lines.
    void screenLayoutGrows() {
        Restaurant r;
        Screen screen;
        TFMain& main = screen.main;
        main.resize(1024, 768);
        QVERIFY(screen.open());
        main.resize(1024, 768);
        QCOMPARE(main.size(), QSize(1024, 768));
        QTableWidget* menu = main.menuPage()->products();
        tapTable(main.tablePlan(), 0);
        for (int i = 0; i < 14; ++i) {
            main.menuPage()->quantity()->setText(QString::number(i + 1));
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(0, 0)).center());
            RunSQL("UPDATE ADSSATIR SET SIP=1"); // sent: the next tap is a line of its own
            FDM->ReloadLines();
        }
        QTableWidget* lines = main.lines();
        QCoreApplication::processEvents();
        const int rowHeight = lines->verticalHeader()->defaultSectionSize();
        QVERIFY2(lines->viewport()->height() / rowHeight >= 10,
                 qPrintable(QString::number(lines->viewport()->height())));
        // The line just added is selected and in view.
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(0, 0)).center());
        const int last = lines->rowCount() - 1;
        QCOMPARE(lines->currentRow(), last);
        QVERIFY(lines->viewport()->rect().contains(lines->visualItemRect(lines->item(last, 1)).center()));
        const int narrow = main.findChild<QWidget*>("Panel1")->width();
        main.resize(1600, 1000);
        QCoreApplication::processEvents();
        QVERIFY(main.findChild<QWidget*>("Panel1")->width() > narrow);
        QVERIFY(lines->viewport()->height() / rowHeight >= 15);
        // Every visible thing a finger touches is still at least 48 pixels high.
        for (QAbstractButton* b : main.findChildren<QAbstractButton*>())
            if (b->isVisible())
                QVERIFY2(b->height() >= 48, qPrintable(b->objectName() + " " + b->text()));
    }

    // "&Ekle" of the code panel: the focus walks code, name, quantity; a line goes on once it names a
    // product.
    void codePanelWalk() {
        Restaurant r;
        WriteParam("Gorunum", "Urun Kodu-Adı Paneli Görünsün", "1");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        tapTable(plan, 0);
        QVERIFY(FDM->hasCheck());
        auto* code = main.findChild<QLineEdit*>("UKODU");
        auto* quantity = main.findChild<QLineEdit*>("UADET");
        auto* name = main.findChild<QComboBox*>("UADI");
        QPushButton* add = main.button("SBEkle");
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto closePopup = [&] {
            QTest::qWait(20);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QApplication::setActiveWindow(&main);
        };
        // A code typed, then "&Ekle": the line goes on with one, the focus moves to the name.
        tap(code);
        QTest::keyClicks(code, "I05");
        QCOMPARE(name->currentText(), QString("AYRAN"));
        tap(add);
        QVERIFY(name->hasFocus());
        closePopup(); // the name list dropped open
        QCOMPARE(main.lines()->rowCount(), 1);
        QVERIFY(code->text().isEmpty());
        // Nothing named yet: from the quantity back to the code, nothing added.
        tap(quantity);
        tap(add);
        QVERIFY(code->hasFocus());
        // A product but no quantity: the walk stops in the quantity.
        QTest::keyClicks(code, "I05");
        tap(quantity);
        tap(add);
        QVERIFY(quantity->hasFocus());
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR"), QString("1"));
        // The minus key is ignored; two more go on the same unsent line.
        QTest::keyClicks(quantity, "-2");
        QCOMPARE(quantity->text(), QString("2"));
        tap(add);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR"), QString("3"));
    }

    // With products picked in the grid and prices editable there: a new line at the bottom of the grid.
    void gridEntry() {
        Restaurant r;
        WriteParam("Adisyon", "Urun gridden secilebilsin", "1");
        WriteParam("Adisyon", "Ürün Fiyat Değişikliği Yapılabilsin", "1");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        tapTable(plan, 0);
        QApplication::setActiveWindow(&main);
        QTableWidget* grid = main.lines();
        QCOMPARE(grid->rowCount(), 1); // the new line
        auto tapTwice = [&](int row, int column) {
            const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at,
                              QApplication::doubleClickInterval() + 50);
        };
        // The product column of the new line drops its list; AYRAN is picked.
        tapTwice(0, 1);
        QTRY_VERIFY(grid->findChild<QComboBox*>("productPick")); // editing starts after the double-tap time
        auto* pick = grid->findChild<QComboBox*>("productPick");
        const int ayran = pick->findText("AYRAN");
        QVERIFY(ayran >= 0);
        pick->setCurrentIndex(ayran);
        emit pick->activated(ayran);
        QTRY_COMPARE(grid->rowCount(), 2);
        QCOMPARE(SqlLookup("SELECT URUNKODU FROM ADSSATIR"), QString("I05"));
        // Quantity and price typed in the grid.
        tapTwice(0, 2);
        QTRY_VERIFY(grid->findChild<QLineEdit*>());
        auto* editor = grid->findChild<QLineEdit*>();
        editor->selectAll();
        QTest::keyClicks(editor, "3");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(SqlLookup("SELECT ADET FROM ADSSATIR"), QString("3"));
        QCOMPARE(SqlLookup("SELECT KALAN FROM URUN WHERE KODU='I05'"), QString("97"));
        tapTwice(0, 3);
        QTRY_VERIFY(grid->findChild<QLineEdit*>());
        editor = grid->findChild<QLineEdit*>();
        editor->selectAll();
        QTest::keyClicks(editor, "50,5");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(SqlLookup("SELECT BIRIMFIYAT FROM ADSSATIR").toDouble(), 50.5);
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 151.5);
    }

    // With the database refusing (its check tables gone), every touch shows the error and the
    // screen goes on; nothing ends the program.
    void refusingDatabaseEndsNothing() {
        Restaurant r;
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','CASH1',1,0)");
        RunSQL("UPDATE URUN SET BARKOD='8690000000001' WHERE KODU='I05'");
        WriteParam("Adisyon", "Garson Sadece Kendi Masalarini Gorebilsin", "1");
        WriteParam("Barkod", "Barkod Paneli Gorunsun", "1");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        // A second tap on a CASH table with own tables only: the check is this waiter's.
        const int cash = plan->rowOf("CASH1");
        tapTable(plan, cash);
        QVERIFY(FDM->hasCheck());
        main.pages()->setCurrentIndex(0);
        tapTable(plan, cash);
        QVERIFY(FDM->hasCheck());
        QCOMPARE(SqlLookup("SELECT YETKILIKODU FROM ADISYON WHERE MASANO='CASH1'"), QString("01"));
        QCOMPARE(SqlLookup("SELECT GARSONKODU FROM ADISYON WHERE MASANO='CASH1'"), QString("0"));
        QCOMPARE(r.t.ui().texts("error"), QStringList());

        auto refused = [&](const char* what) {
            const QStringList errors = r.t.ui().texts("error");
            QVERIFY2(!errors.isEmpty(), what);
            r.t.ui().clear();
        };
        RunSQL("ALTER TABLE ADSSATIR RENAME TO ADSSATIR_YOK");
        tap(main.button("BtnSiparis"));
        refused("Sipariş");
        main.findChild<QLineEdit*>("EBarkod")->setText("8690000000001");
        tap(main.findChild<QPushButton*>("UEkle"));
        refused("barcode");
        QTest::mouseClick(
            main.menuPage()->products()->viewport(), Qt::LeftButton, {},
            main.menuPage()->products()->visualItemRect(main.menuPage()->products()->item(0, 0)).center());
        refused("product");
        RunSQL("ALTER TABLE ADSSATIR_YOK RENAME TO ADSSATIR");
        // A free table whose check cannot be written: the table-opening step says so.
        FDM->CloseCheckDatasets();
        main.pages()->setCurrentIndex(0);
        RunSQL("ALTER TABLE ADISYON RENAME TO ADISYON_YOK");
        doubleTap(plan->viewport(), centreOf(plan, plan->rowOf("3")));
        refused("table opening");
        RunSQL("ALTER TABLE ADISYON_YOK RENAME TO ADISYON");
        // Still running: a table opens.
        WriteParam("Adisyon", "Garson Sadece Kendi Masalarini Gorebilsin", "0");
        main.pages()->setCurrentIndex(0);
        tapTable(plan, plan->rowOf("4"));
        QVERIFY(FDM->hasCheck());
    }

    // The table operations as a waiter reaches them: the table-opening form, moving lines with
    // "Aktar", merging and moving checks from a table's menu, "F5 Yeni Masa", placing tables.
    void tableOperationsByTouch() {
        Restaurant r;
        Screen screen;
        screen.answerTableForms = false;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        QTableWidget* menu = main.menuPage()->products();
        auto tapProduct = [&](int times) {
            for (int i = 0; i < times; ++i)
                QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                                  menu->visualItemRect(menu->item(0, 0)).center());
        };
        auto checkOf = [](const QString& dept, const QString& table) {
            return SqlLookup("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU=? AND MASANO=?", {dept, table})
                .toInt();
        };
        auto linesOf = [](int check) {
            QStringList lines;
            auto q = FSDM->DB.exec(
                "SELECT ADET, BIRIMFIYAT FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER", {check});
            while (q.next())
                lines << q.value(0).toString() + "x" + q.value(1).toString();
            return lines.join(' ');
        };

        // Table 3 with 4 covers, check number 17 and series 9, typed on the form's pad.
        whenShown<TFMasaIslem>([](TFMasaIslem* f) {
            QCOMPARE(f->tableField()->text(), QString("3"));
            QCOMPARE(f->waiterField()->currentText(), QString("01:ALİ"));
            tap(f->coversField()->lineEdit());
            tap(f->findChild<QPushButton*>("pad_Sil"));
            pad(f, "4");
            tap(f->numberField());
            pad(f, "17");
            tap(f->seriesField());
            pad(f, "9");
            tap(f->findChild<QPushButton*>("BtnAdisyonAc"));
        });
        tapTable(plan, plan->rowOf("3"));
        QCOMPARE(main.pages()->currentIndex(), 1);
        const int three = checkOf("01", "3");
        QCOMPARE(SqlLookup("SELECT KISI || '/' || ADISYONNO || '/' || ODERSERINO || '/' || GARSONKODU FROM "
                           "ADISYON WHERE FISCOUNTER=?",
                           {three}),
                 QString("4/17/9/01"));
        tapProduct(5);
        QCOMPARE(linesOf(three), QString("5x45"));

        // "Aktar": two of the five to the bar's B1, opened on the question; then "Hepsi" the rest.
        main.lines()->selectRow(0);
        r.t.ui().enqueue(true);
        whenShown<TFUrunAktar>([](TFUrunAktar* f) {
            QCOMPARE(f->list()->item(0)->text(), QString("1 x AYRAN"));
            f->quantityField()->lineEdit()->selectAll();
            QTest::keyClicks(f->quantityField()->lineEdit(), "2");
            QCOMPARE(f->list()->item(0)->text(), QString("2 x AYRAN"));
            f->departmentField()->setCurrentIndex(f->departmentField()->findData("02"));
            f->tableField()->setCurrentIndex(f->tableField()->findText("B1"));
            tap(f->findChild<QPushButton*>("BtnAktar"));
        });
        tap(main.button("BtnAktar"));
        QCOMPARE(r.t.ui().texts("question").last(),
                 QString("B1 Nolu Masa Şu Anda Açık Değil ; Açmak İster misiniz ?"));
        const int barOne = checkOf("02", "B1");
        QCOMPARE(linesOf(three), QString("3x45"));
        QCOMPARE(linesOf(barOne), QString("2x45"));
        QCOMPARE(main.lines()->item(0, 2)->text(), QString("3"));
        main.lines()->selectRow(0);
        whenShown<TFUrunAktar>([](TFUrunAktar* f) {
            tap(f->allBox());
            QCOMPARE(f->list()->item(0)->text(), QString("3 x AYRAN"));
            f->departmentField()->setCurrentIndex(f->departmentField()->findData("02"));
            f->tableField()->setCurrentIndex(f->tableField()->findText("B1"));
            tap(f->findChild<QPushButton*>("BtnAktar"));
        });
        tap(main.button("BtnAktar"));
        QCOMPARE(linesOf(three), QString());
        QCOMPARE(linesOf(barOne), QString("2x45 3x45"));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {barOne}).toDouble(), 225.0);

        // Table 3 takes one more, table 5 two; then 3 is merged into 5 from 3's menu.
        tapProduct(1);
        tap(main.button("BtnSiparis"));
        whenShown<TFMasaIslem>([](TFMasaIslem* f) { tap(f->findChild<QPushButton*>("BtnAdisyonAc")); });
        tapTable(plan, plan->rowOf("5"));
        tapProduct(2);
        tap(main.button("BtnSiparis"));
        const int five = checkOf("01", "5");
        r.t.ui().enqueue(true);
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "Masa Birleştir"); });
        whenShown<TFMasaBir>([](TFMasaBir* f) {
            QCOMPARE(f->sources()->item(f->sources()->currentRow(), 1)->text(), QString("3"));
            QTableWidget* to = f->destinations();
            for (int row = 0; row < to->rowCount(); ++row)
                if (to->item(row, 1)->text() == "5")
                    tapItem(to, to->model()->index(row, 1));
            tap(f->findChild<QPushButton*>("BtnBirlestir"));
            tap(f->findChild<QPushButton*>("BtnVazgec"));
        });
        longPress(plan, plan->rowOf("3"));
        QCOMPARE(r.t.ui().texts("question").last(), QString("3 Nolu Masayı 5 Nolu Masayla Birleştir ?"));
        QCOMPARE(linesOf(five), QString("1x45 2x45"));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {five}).toDouble(), 135.0);
        QCOMPARE(SqlLookup("SELECT MASANO || '/' || ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {three}),
                 QString("Z3/17->"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='3'"), QString("3"));
        QCOMPARE(plan->stateAt(plan->rowOf("3")), int(TableState::Dirty));

        // Table 5's check to the bar: B1 is taken and the form stays; B2 is free.
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "Başka Masaya Transfer Et"); });
        whenShown<TFMasaT>([&r](TFMasaT* f) {
            QListWidget* departments = f->departments();
            tapItem(departments, departments->model()->index(1, 0));
            QCOMPARE(departments->currentItem()->text(), QString("BAR"));
            QListWidget* tables = f->tables();
            tapItem(tables, tables->model()->index(0, 0));
            tap(f->findChild<QPushButton*>("BtnTransfer"));
            QVERIFY(f->isVisible());
            QCOMPARE(r.t.ui().texts().last(),
                     QString("Seçtiğiniz Masa Dolu ; Dolu Masaya Transfer Edilemez"));
            tapItem(tables, tables->model()->index(1, 0));
            tap(f->findChild<QPushButton*>("BtnTransfer"));
        });
        longPress(plan, plan->rowOf("5"));
        QCOMPARE(checkOf("02", "B2"), five);
        QCOMPARE(linesOf(five), QString("1x45 2x45"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='5'"), QString("0"));
        QVERIFY(!FDM->hasCheck());

        // "F5 Yeni Masa": table 99 is no table of the department; allowed, it opens, and once more is the
        // same check.
        auto newTable = [&](bool staysOpen) {
            whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "F5 Yeni Masa"); });
            whenShown<TFMasaIslem>([staysOpen](TFMasaIslem* f) {
                QCOMPARE(f->tableField()->text(), QString());
                tap(f->tableField());
                pad(f, "99");
                tap(f->findChild<QPushButton*>("BtnAdisyonAc"));
                QCOMPARE(f->isVisible(), staysOpen);
                if (staysOpen)
                    tap(f->findChild<QPushButton*>("BtnVazgec"));
            });
            tap(main.findChild<QPushButton*>("MasaIslemleri"));
        };
        newTable(true);
        QVERIFY(r.t.ui().texts("message").last().startsWith("99 Nolu Masa Bu Departmandan Tanımsız!\n"));
        QCOMPARE(checkOf("01", "99"), 0);
        WriteParam("Masa", "Sadece Tanımlı Masaya Siparis Al", "0");
        newTable(false);
        QCOMPARE(main.pages()->currentIndex(), 1);
        const int ninetyNine = checkOf("01", "99");
        QVERIFY(ninetyNine > 0);
        newTable(false);
        QCOMPARE(FDM->checkCounter(), ninetyNine);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON WHERE MASANO='99'"), QString("1"));
        tap(main.button("BtnSiparis"));

        // Placement mode with dragging: table 1 let go on an empty spot, after the question.
        WriteParam("Masa", "Masayı Sürükle Bırak Ile Transfer Et", "1");
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "Masa Yerleştirme Moduna Gir"); });
        tap(main.findChild<QPushButton*>("MasaIslemleri"));
        QVERIFY(plan->placementMode());
        const QPoint empty(plan->viewport()->width() - 10, plan->viewport()->height() - 10);
        r.t.ui().enqueue(true);
        QTest::mousePress(plan->viewport(), Qt::LeftButton, {}, centreOf(plan, 0));
        QTest::mouseMove(plan->viewport(), empty);
        QTest::mouseRelease(plan->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(r.t.ui().texts("question").last(), QString("1 Nolu Masa Buraya Taşınacak ; Emin misiniz ?"));
        QCOMPARE(SqlLookup("SELECT XPOS || ',' || YPOS FROM MASALAR WHERE DEPART='01' AND MASANO='1'"),
                 QString("%1,%2").arg(empty.x()).arg(empty.y()));
        QVERIFY(!FDM->hasCheck()); // a touch in placement mode opens nothing
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "Masa Yerleştirme Modundan Çık"); });
        tap(main.findChild<QPushButton*>("MasaIslemleri"));
        QVERIFY(!plan->placementMode());

        // "Departman Değiştir": the terminal login again, and the bar's plan with its waiter.
        main.ShowTerminalLogin = [&main] { return signInByPad(&main, "02", "02", "1002"); };
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "Departman Değiştir"); });
        tap(main.findChild<QPushButton*>("MasaIslemleri"));
        QCOMPARE(main.departmentLabel()->text(), QString("02:BAR"));
        QCOMPARE(Pos().CurrentWaiter, QString("02"));
        QCOMPARE(plan->count(), 3);
        QCOMPARE(plan->captionAt(plan->rowOf("B2")).left(3), QString("B2:"));
        main.ShowTerminalLogin = [] { return true; };
    }

    // "Salon Masa Garson": a new salon is a restaurant department; waiters' card codes are not shown.
    void salonsTablesAndWaiters() {
        Restaurant r;
        TFSalonMasa form;
        r.t.ui().enqueue(QString("05"));
        form.newDepartment();
        QCOMPARE(SqlLookup("SELECT TUR || '/' || YI FROM DEPART WHERE KODU='05'"), QString("B/1"));
        form.departmentGrid()->selectRow(form.tDepart.recordCount() - 1);
        r.t.ui().enqueue(QString("T1"));
        form.newTable();
        QCOMPARE(SqlLookup("SELECT DEPART FROM MASALAR WHERE MASANO='T1'"), QString("05"));
        QCOMPARE(form.tableGrid()->model()->rowCount(), 1);
        QAbstractItemModel* waiters = form.waiterGrid()->model();
        for (int c = 0; c < waiters->columnCount(); ++c)
            for (int row = 0; row < waiters->rowCount(); ++row)
                QVERIFY(!waiters->index(row, c).data().toString().startsWith("100"));
    }

    // "&Adisyon" by touch: with the check printer refusing, the check stays on the screen unprinted;
    // with it back, the slip prints, the table shows printed and the plan comes back.
    void printCheckByTouch() {
        Restaurant r;
        PrinterPort printer;
        r.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        const QString key = PrinterRouting::key("01", PrinterRouting::Purpose::Check);
        WriteParam("Yazici Ayarlari", key, testsupport::refusingPrinterUri());
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        tapTable(plan, 0);
        QTableWidget* menu = main.menuPage()->products();
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(0, 0)).center());
        tap(main.button("BtnAdisyon"));
        QVERIFY(FDM->hasCheck());
        QCOMPARE(main.pages()->currentIndex(), 1);
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'"), QString("1"));
        QCOMPARE(SqlLookup("SELECT YAZCOUNT FROM ADISYON"), QString("0"));
        WriteParam("Yazici Ayarlari", key, printer.uri());
        tap(main.button("BtnAdisyon"));
        QTRY_COMPARE(printer.jobs, 1);
        QVERIFY(printer.slips[0].startsWith("Masa 1"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'"), QString("2"));
        QCOMPARE(SqlLookup("SELECT YAZCOUNT FROM ADISYON"), QString("1"));
        QVERIFY(!FDM->hasCheck());
        QCOMPARE(main.pages()->currentIndex(), 0);
        QCOMPARE(plan->stateAt(0), int(TableState::CheckPrinted));
    }

    // "&Fatura" prints the invoice and leaves the check; "Sipariş" on a "CASH" table sends, prints
    // and opens the payment once; an "Ayarlar" template item opens its file in the desktop's text
    // editor, only with the system password.
    void invoiceCashSaleAndTemplatesByTouch() {
        Restaurant r;
        PrinterPort checks, invoices;
        r.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        r.t.writeTemplate("DVFatura.RPF", "Fatura [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   checks.uri());
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Invoice),
                   invoices.uri());
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','CASH1',1,0)");
        WriteParam("Fatura", "Adisyon Hesap Kapattan Sonra Fatura Kessin", "0");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        QTableWidget* menu = main.menuPage()->products();
        auto tapProduct = [menu] {
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(0, 0)).center());
        };

        tapTable(plan, 0);
        tapProduct();
        r.t.ui().enqueue(true); // the paper is in
        // The invoice data comes first.
        whenShown<settlementui::TFFBilgi>([](settlementui::TFFBilgi* f) {
            f->field("FUNVANI")->setText("ÖRNEK LTD");
            tap(f->button("BtnKaydet"));
        });
        tap(main.button("Btnfatura"));
        QTRY_COMPARE(invoices.jobs, 1);
        QCOMPARE(SqlLookup("SELECT FUNVANI FROM ADISYON WHERE MASANO='1'"), QString("ÖRNEK LTD"));
        QVERIFY2(invoices.slips[0].startsWith("Fatura 1"), invoices.slips[0]);
        QCOMPARE(SqlLookup("SELECT FYAZIYLA FROM ADISYON WHERE MASANO='1'"),
                 QString("YALNIZ:KırkBeşTL-KR tur. "));
        QVERIFY(!FDM->hasCheck());
        QCOMPARE(main.pages()->currentIndex(), 0);
        QCOMPARE(checks.jobs, 0);

        // The cash sale's payment screen opens once its check printed: paid in cash by touch.
        tapTable(plan, plan->rowOf("CASH1"));
        tapProduct();
        int screens = 0;
        whenShown<settlementui::TFOdemeRest>([&screens](settlementui::TFOdemeRest* pay) {
            ++screens;
            tap(pay->button("BtnNakit"));
            tap(pay->button("BtnOk"));
        });
        tap(main.button("BtnSiparis"));
        QTRY_COMPARE(checks.jobs, 1);
        QVERIFY2(checks.slips[0].startsWith("Masa CASH1"), checks.slips[0]);
        QCOMPARE(screens, 1);
        QCOMPARE(SqlLookup("SELECT MIN(SIP) FROM ADSSATIR L, ADISYON A WHERE L.FISCOUNTER=A.FISCOUNTER AND "
                           "A.MASANO='ZCASH1'"),
                 QString("1"));
        QCOMPARE(SqlLookup("SELECT ONAKIT FROM ADISYON WHERE MASANO='ZCASH1'").toDouble(), 45.0);
        QVERIFY(!FDM->hasCheck());
        QCOMPARE(r.t.ui().texts("error"), QStringList());

        // A stand-in editor records the file it was given.
        QTemporaryDir bin;
        const QString seen = bin.filePath("seen");
        QFile editor(bin.filePath("gnome-text-editor"));
        QVERIFY(editor.open(QIODevice::WriteOnly));
        // Written aside and moved in: the file never shows up empty while the test is looking for it.
        editor.write(
            QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(seen).toUtf8());
        editor.close();
        editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + path);
        auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
        NamedPasswords::set("Sistem Şifresi", "9999");
        auto choose = [&](const QString& item) {
            whenShown<QMenu>([item](QMenu* m) { tapMenuItem(m, item); });
            tap(main.findChild<QPushButton*>("Ayarlar"));
        };
        r.t.ui().enqueue(QString("1111"));
        choose("Fatura Tasarımı");
        QTest::qWait(200);
        QVERIFY(!QFile::exists(seen));
        r.t.ui().enqueue(QString("9999"));
        choose("Fatura Tasarımı");
        QTRY_VERIFY(QFile::exists(seen));
        QFile file(seen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), r.t.home() + "/Tsr/DVFatura.RPF");
    }

    // "Ayarlar" › "Tanımlar" opens the forms defined by name: a waiter and a table added there are kept.
    void masterDataFromTheMainMenu() {
        Restaurant r;
        RunSQL("INSERT INTO FORMLAR (FORMADI,CAPTION,ETABLENAME,EORDER,ZORUNLUALAN) VALUES "
               "('FGarson','Garsonlar','GARSON','GKODU','GKODU,GADI'),"
               "('FMasalar','Masalar','MASALAR','DEPART,MASANO','DEPART,MASANO')");
        Screen s;
        TFMain& main = s.main;
        main.show();
        auto add = [&](const QString& caption, const QMap<QString, QString>& values) {
            whenShown<QMenu>([caption](QMenu* m) {
                whenShownNamed<QMenu>("TanimlarMenu", [caption](QMenu* sub) { tapMenuItem(sub, caption); });
                tapMenuItem(m, "Tanımlar");
            });
            whenShown<formsui::TFStdAdo>([values](formsui::TFStdAdo* form) {
                tap(form->command("NewRec"));
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    qobject_cast<QLineEdit*>(form->editors()->editor(it.key()))->setText(it.value());
                tap(form->command("BtnKaydet"));
                form->close();
            });
            tap(main.findChild<QPushButton*>("Ayarlar"));
        };
        add("Garsonlar", {{"GKODU", "07"}, {"GADI", "SELİM"}, {"GSIFRE", "1007"}});
        QTRY_COMPARE(SqlLookup("SELECT GADI FROM GARSON WHERE GKODU='07'"), QString("SELİM"));
        add("Masalar", {{"DEPART", "01"}, {"MASANO", "7"}, {"KISIS", "4"}});
        QTRY_COMPARE(SqlLookup("SELECT KISIS FROM MASALAR WHERE DEPART='01' AND MASANO='7'"), QString("4"));
    }

    // Own-waiter mode: another waiter's open check reached through "F5 Yeni Masa" asks that waiter's card.
    void ownWaiterFormAsksTheCard() {
        Restaurant r;
        WriteParam("Garson", "Masaya Sadece Açan Garson Devam Edebilsin", "1");
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,GARSONKODU,DIRTY) VALUES "
               "(700,'01','2',2,'02',1)");
        Screen screen;
        screen.answerTableForms = false;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        int asked = 0;
        main.AskWaiterCard = [&asked] {
            ++asked;
            return false;
        };
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "F5 Yeni Masa"); });
        whenShown<TFMasaIslem>([](TFMasaIslem* f) {
            QVERIFY(!f->waiterField()->isEnabled());
            tap(f->tableField());
            pad(f, "2");
            tap(f->findChild<QPushButton*>("BtnAdisyonAc"));
        });
        tap(main.findChild<QPushButton*>("MasaIslemleri"));
        QCOMPARE(asked, 1);
        QVERIFY(!FDM->hasCheck());
        QCOMPARE(main.pages()->currentIndex(), 0);
    }

    // A restaurant sale from table to closed check by touch: print, part of it ahead on "Ara Ödeme
    // Al", the rest split typed on the pad and by "Bakiye"; a sum that does not match keeps the
    // screen open. Then a fast-food sale: the whole in cash, and the waiter's next check at once.
    void paymentByTouch() {
        Restaurant r;
        PrinterPort checks;
        r.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        WriteParam("Fatura", "Adisyon Hesap Kapattan Sonra Fatura Kessin", "0");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   checks.uri());
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        QTableWidget* menu = main.menuPage()->products();
        tapTable(plan, 0);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(0, 0)).center());
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 90.0);

        whenShown<settlementui::TFEKODEME>([](settlementui::TFEKODEME* interim) {
            QCOMPARE(interim->findChild<QLabel*>("LKalan")->text(), QString("90"));
            interim->entry("ENAKIT")->setFocus();
            for (const char* key : {"1", "0", ",", "5"})
                tap(interim->findChild<QPushButton*>(QString("pad_") + key));
            tap(interim->findChild<QPushButton*>("BtnOk"));
        });
        whenShown<QMenu>([](QMenu* m) { tapMenuItem(m, "Ara Ödeme Al"); });
        tap(main.findChild<QPushButton*>("MasaIslemleri"));
        QCOMPARE(SqlLookup("SELECT ONAKIT FROM ADISYON").toDouble(), 10.5);
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'"), QString("6"));

        tap(main.button("BtnAdisyon"));
        QTRY_COMPARE(checks.jobs, 1);
        tapTable(plan, 0);
        whenShown<settlementui::TFOdemeRest>([&r](settlementui::TFOdemeRest* pay) {
            using K = settlement::Payment::Kind;
            QCOMPARE(pay->amount(K::Cash)->text(), QString("10,50"));
            pay->amount(K::Card)->setFocus();
            for (const char* key : {"Sil", "5", "0"})
                tap(pay->findChild<QPushButton*>(QString("pad_") + key));
            tap(pay->button("BtnOk")); // 10,50 + 50 is not 90
            QVERIFY(pay->isVisible());
            QCOMPARE(r.t.ui().texts().last(), QString("Ödeme Tutarı Adisyon Toplamına Eşit Olmalıdır ! "));
            tap(pay->button("BtnNakitBakiye"));
            QCOMPARE(pay->amount(K::Cash)->text(), QString("40,00"));
            // A rate typed wrong on the pad is not taken, and nothing breaks.
            pay->findChild<QLineEdit*>("DOVIZKURU")->setFocus();
            tap(pay->findChild<QPushButton*>("pad_T"));
            QVERIFY(pay->isVisible());
            QCOMPARE(pay->findChild<QComboBox*>("DTIPI")->currentText(), QString("TL"));
            tap(pay->button("BtnOk"));
        });
        tap(main.button("BtnOdemeAl"));
        auto q = FSDM->DB.exec("SELECT MASANO, ONAKIT, OKK FROM ADISYON");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Z1"));
        QCOMPARE(q.value(1).toDouble(), 40.0);
        QCOMPARE(q.value(2).toDouble(), 50.0);
        QCOMPARE(SqlLookup("SELECT DTURU FROM ADISYON"),
                 QString("TL")); // the currency shown is the one stored
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'"), QString("3"));
        QVERIFY(!FDM->hasCheck());
        QCOMPARE(main.pages()->currentIndex(), 0);
    }

    // A call on the caller-ID modem opens the delivery order screen without waiting, on the first free
    // delivery table with the caller's card; a second call while it is open changes nothing on that
    // check; "&Siparişe Devam" stores it and shows its menu. Alt+P opens the screen modally; "&Vazgeç"
    // stores nothing.
    void deliveryByCall() {
        Restaurant r;
        testsupport::SerialPair line;
        if (!line.ready())
            QSKIP("socat gave no pseudo-terminals");
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('05','PAKET SERVIS',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
               "('05','PAKET01',1,0),('05','PAKET02',1,0)");
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,TEL,ADRES1,IPTAL) VALUES "
               "(1,'C1','AYŞE KAYA','02125550000','Çiçek Sk. 3',0)");
        WriteStationParam("CallerID", "Caller ID Seri Port", line.device());
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        QVERIFY(line.receive(2000).startsWith("AT+VCID=1"));

        QVERIFY(line.send("RING\r\nDATE = 1213\r\nTIME = 1905\r\nNMBR = 02125550000\r\n"));
        QTRY_VERIFY(settlementui::TFPaketSip::current());
        QPointer<settlementui::TFPaketSip> paket = settlementui::TFPaketSip::current();
        QVERIFY(paket->isVisible() && !paket->isModal());
        QCOMPARE(paket->PCaller->text(), QString("1 : 02125550000 AYŞE KAYA"));
        QCOMPARE(paket->field("FADRESI1")->text(), QString("Çiçek Sk. 3"));
        QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("PAKET01"));
        QVERIFY(line.send("NMBR = 05551112233\r\n"));
        QTRY_COMPARE(paket->PCaller->text(), QString("1 : 05551112233 "));
        QCOMPARE(paket->field("MUSTERIKODU")->text(), QString("C1"));

        tap(paket->button("BtnDevam"));
        QTRY_VERIFY(!paket);
        QCOMPARE(SqlLookup("SELECT MASANO || '/' || MUSTERIID || '/' || FADRESI1 FROM ADISYON"),
                 QString("PAKET01/1/Çiçek Sk. 3"));
        QCOMPARE(main.pages()->currentIndex(), 1);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM CALLS"), QString("2"));

        FDM->CloseCheckDatasets();
        bool modal = false;
        whenShown<settlementui::TFPaketSip>([&modal](settlementui::TFPaketSip* f) {
            modal = f->isModal();
            // the call that waited is on the new check
            QCOMPARE(f->field("MUSTERIKODU")->text(), QString("05551112233"));
            QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("PAKET02"));
            tap(f->button("BtnVazgec"));
        });
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_P, Qt::AltModifier);
        QVERIFY(modal);
        QVERIFY(!settlementui::TFPaketSip::current());
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("1"));

        // The modem unplugged and plugged back: the port is opened again and the next call arrives.
        line.cut();
        QTRY_VERIFY(!r.t.ui().texts("error").isEmpty()); // the lost port is said
        QVERIFY(line.restore());
        QByteArray modem; // the command again once the port is reopened (every few seconds)
        QTRY_VERIFY_WITH_TIMEOUT((modem += line.receive(20)).startsWith("AT+VCID=1"), 15000);
        QVERIFY(line.send("NMBR = 0212"));
        QVERIFY(line.send("5550000\r\n"));
        QTRY_VERIFY(settlementui::TFPaketSip::current());
        paket = settlementui::TFPaketSip::current();
        QCOMPARE(paket->PCaller->text(), QString("1 : 02125550000 AYŞE KAYA"));
        QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("PAKET02"));
        tap(paket->button("BtnVazgec"));
        QTRY_VERIFY(!paket);
    }

    // F4 sends the open check's orders and lists the department's checks; the one chosen is opened for
    // product entry. The delivery runs screen's "Si&p Seç" opens the same list, which then adds to the run.
    void checkListByF4() {
        Restaurant r;
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        TablePlanView* plan = main.tablePlan();
        tapTable(plan, plan->rowOf("2"));
        QVERIFY(FDM->hasCheck());
        const QString second = FDM->tAdisyon.asString("FISCOUNTER");
        FDM->CloseCheckDatasets();
        main.ShowWorkPage();
        tapTable(plan, plan->rowOf("5"));
        QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("5"));

        bool listed = false;
        whenShown<posui::TFAListe>([&listed](posui::TFAListe* list) {
            listed = true;
            QCOMPARE(list->Grid->rowCount(), 2);
            list->Grid->setCurrentCell(0, 0); // table 2
            tap(list->findChild<QPushButton*>("BtnSec"));
        });
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_F4);
        QVERIFY(listed);
        QCOMPARE(FDM->tAdisyon.asString("FISCOUNTER"), second);
        QCOMPARE(main.pages()->currentIndex(), 1);

        settlementui::TFSIPDAGITIM runs;
        runs.start(-1);
        runs.show();
        whenShown<posui::TFAListe>([](posui::TFAListe* list) {
            tap(list->findChild<QPushButton*>("BtnSec"));
            list->reject();
        });
        tap(runs.findChild<QPushButton*>("BtnSipSec"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON WHERE SIPDAGITIMID>0"), QString("1"));
        QCOMPARE(runs.DBGPaket->rowCount(), 1);
    }

    // A hotel outlet: the guest's card on the reader puts the stay on the check ("Oda"), the hotel
    // payment refused by the database leaves everything as it was with "İşlem Durduruldu." in red,
    // then 30 cash and the rest on the folio; a guest found by name; a staff meal through the search.
    void hotelByTouch() {
        Restaurant r;
        testsupport::SerialPair line;
        if (!line.ready())
            QSKIP("socat gave no pseudo-terminals");
        PrinterPort checks;
        r.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   checks.uri());
        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0");
        WriteParam("Haefele Okuyucu", "Aktif", "1");
        WriteParam("Haefele Okuyucu", "Port", line.device());
        RunSQL("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('01','İÇECEK')");
        RunSQL("UPDATE URUN SET GGRUP='01'");
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,MADI3,MKARTNO3,KONAKLAMA,ACENTA) VALUES "
               "(10,'101','AYŞE KAYA','CAN "
               "KAYA','3003','SOLD','WEB'),(99,'T9999','PEŞİN',NULL,NULL,'SOLD',NULL)");
        RunSQL(
            "INSERT INTO PERSONEL (KODU,ADISOYADI,KARTNO,KARTTURU) VALUES ('P7','MEHMET ÖZ','7007','MUDUR')");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        QTableWidget* menu = main.menuPage()->products();
        auto tapProduct = [menu] {
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(0, 0)).center());
        };
        tapTable(main.tablePlan(), 0);
        tapProduct();
        tapProduct();

        // The reader's frame: the card is found, its holder (person 3) goes on the check.
        const QByteArray frame = testsupport::roomCardFrame("0000003003");
        whenShown<settlementui::TFOdaNo>([&r, &line, frame](settlementui::TFOdaNo* f) {
            f->roomEdit()->setFocus();
            for (const char* key : {"1", "0", "5"})
                tap(f->findChild<QPushButton*>(QString("pad_") + key));
            tap(f->button("BtnKontrol"));
            QCOMPARE(r.t.ui().texts("error").last(),
                     QString("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz"));
            QVERIFY(line.send(frame));
            QTRY_COMPARE(f->shownValue("KISINO"), QString("3"));
            QCOMPARE(f->roomEdit()->text(), QString("101"));
            tap(f->button("BtnOk"));
        });
        tap(main.findChild<QPushButton*>("BtnOdaNo"));
        QCOMPARE(SqlLookup("SELECT MKNO || '/' || FKISINO || '/' || MODAADI FROM ADISYON").replace(".0", ""),
                 QString("10/3/CAN KAYA"));
        QCOMPARE(main.findChild<QComboBox*>("DBLMF")->currentText(), QString("101 AYŞE KAYA"));

        tap(main.button("BtnAdisyon"));
        QTRY_COMPARE(checks.jobs, 1);
        tapTable(main.tablePlan(), 0);
        r.t.refuse("FOLYOISL", "INSERT");
        whenShown<settlementui::TFOdemeOdaNo>([&r](settlementui::TFOdemeOdaNo* pay) {
            using K = settlement::HotelPayment::Kind;
            QVERIFY(!pay->button("BtnYazdir")->isEnabled()); // not before "Oda Bul"
            tap(pay->button("BtnOdaBul"));
            QCOMPARE(pay->amount(K::Folio)->text(), QString("90,00"));
            tap(pay->button("BtnYazdir"));
            fw::ScriptedUserInterface::Message said;
            for (const auto& m : r.t.ui().messages())
                if (m.kind == "big")
                    said = m;
            QVERIFY2(said.text.startsWith("İşlem Durduruldu.\n") &&
                         said.text.endsWith("ADISYON HESABA ISLENEMEDI ! "),
                     qPrintable(said.text));
            QCOMPARE(said.colour, QString("red"));
            QVERIFY(pay->isVisible() && !pay->button("BtnYazdir")->isEnabled());
            QCOMPARE(SqlLookup("SELECT MASANO || '/' || (SELECT COUNT(*) FROM FOLYOISL) FROM ADISYON"),
                     QString("1/0"));
            QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'"), QString("2"));
            r.t.allow("FOLYOISL", "INSERT");
            tap(pay->button("BtnOdaBul"));
            pay->amount(K::Cash)->setFocus();
            for (const char* key : {"Sil", "3", "0"})
                tap(pay->findChild<QPushButton*>(QString("pad_") + key));
            tap(pay->button("BtnFolyoKalan"));
            QCOMPARE(pay->amount(K::Folio)->text(), QString("60,00"));
            tap(pay->button("BtnYazdir"));
        });
        tap(main.button("BtnOdemeAl"));
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("Z1"));
        QCOMPARE(SqlLookup("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO='10' AND KISINO='3'").toDouble(),
                 60.0);
        QCOMPARE(SqlLookup("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO='99'").toDouble(), 30.0);
        QTRY_COMPARE(checks.jobs, 2); // the check, printed as paid, on its table (not the closed mark)
        QVERIFY2(checks.slips.last().startsWith("Masa 1 "), checks.slips.last().constData());
        QVERIFY(!FDM->hasCheck());

        // A guest found by name goes on the next check.
        WriteParam("Masa İşlem", "Adisyon Yazdırdıktan Sonra Ödeme Alınabilsin", "0");
        tapTable(main.tablePlan(), 1);
        tapProduct();
        whenShown<settlementui::TFOdaSor>([](settlementui::TFOdaSor* f) {
            for (const char* key : {"C", "A", "N"})
                tap(f->findChild<QPushButton*>(QString("pad_") + key));
            tap(f->findChild<QPushButton*>("BtnAra"));
            QCOMPARE(f->table()->rowCount(), 1);
            tap(f->findChild<QPushButton*>("BtnSec"));
        });
        tap(main.findChild<QPushButton*>("BBul"));
        QCOMPARE(FDM->tAdisyon.asString("FKISINO") + "/" + FDM->tAdisyon.asString("MODANO"),
                 QString("3/101"));

        // A staff meal: the staff page of the search hands the card to the payment screen.
        whenShown<settlementui::TFOdemeOdaNo>([](settlementui::TFOdemeOdaNo* pay) {
            whenShown<settlementui::TFodaSor2>([](settlementui::TFodaSor2* search) {
                search->pages()->setCurrentIndex(settlementui::TFodaSor2::Staff);
                QCOMPARE(search->table()->rowCount(), 1);
                tap(search->findChild<QPushButton*>("BtnSec"));
            });
            tap(pay->button("BtnAra"));
            QCOMPARE(pay->shownValue("ADISOYADI"), QString("MEHMET ÖZ"));
            tap(pay->button("BtnYazdir"));
        });
        tap(main.button("BtnOdemeAl"));
        QCOMPARE(SqlLookup("SELECT KODU || '/' || BORC FROM PERSISL").replace(".0", ""), QString("P7/45"));
        QCOMPARE(SqlLookup("SELECT TUR FROM ADISYON WHERE MASANO='Z2'"), QString("PERSONEL"));
    }

    // Rooms found by card only: the room edit is hidden and the card typed on the pad decides, even on a
    // check that stands on the cash account.
    void roomByCardOnly() {
        Restaurant r;
        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0");
        WriteParam("Otel", "Sadece KartNo Kullan", "1");
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,MADI2,MKARTNO2,KONAKLAMA) VALUES "
               "(10,'101','AYŞE KAYA','ALİ KAYA','3003','SOLD'),(99,'T9999','PEŞİN',NULL,NULL,'SOLD')");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        tapTable(main.tablePlan(), 0);
        QCOMPARE(FDM->tAdisyon.asString("MODANO"), QString("T9999"));
        whenShown<settlementui::TFOdaNo>([](settlementui::TFOdaNo* f) {
            QVERIFY(!f->roomEdit()->isVisible());
            for (const char* key : {"3", "0", "0", "3"})
                tap(f->findChild<QPushButton*>(QString("pad_") + key));
            QCOMPARE(f->cardEdit()->text(), QString("3003"));
            tap(f->button("BtnOk"));
        });
        tap(main.findChild<QPushButton*>("BtnOdaNo"));
        QCOMPARE(SqlLookup("SELECT MKNO || '/' || FKISINO || '/' || MODAADI FROM ADISYON").replace(".0", ""),
                 QString("10/2/ALİ KAYA"));
    }

    void fastFoodPaymentByTouch() {
        Restaurant r;
        WriteParam("Adisyon", "Departmanlarda Secilen(0)/DUVO(1)/LUMA(2)/ Aktif", "2");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        const int first = FDM->checkCounter();
        QTableWidget* menu = main.menuPage()->products();
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(0, 0)).center());
        whenShown<settlementui::TFOdemeFastF>([](settlementui::TFOdemeFastF* pay) {
            tap(pay->findChild<QPushButton*>("BtnNakit"));
            tap(pay->findChild<QPushButton*>("TCVPara_50"));
            QCOMPARE(pay->findChild<QLabel*>("PUSTU")->text(), QString("5,00"));
            tap(pay->findChild<QPushButton*>("BtnOk"));
        });
        tap(main.button("BtnOdemeAl"));
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {first}), QString("Z01"));
        QCOMPARE(SqlLookup("SELECT ONAKIT FROM ADISYON WHERE FISCOUNTER=?", {first}).toDouble(), 45.0);
        QVERIFY(FDM->hasCheck());
        QVERIFY(FDM->checkCounter() != first);
        QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("01"));
    }

    void fastSaleModeByTouch() {
        Restaurant r;
        WriteParam("Adisyon", "Departmanlarda Secilen(0)/DUVO(1)/LUMA(2)/ Aktif", "2");
        Screen screen;
        TFMain& main = screen.main;
        QVERIFY(screen.open());
        QCOMPARE(main.pages()->currentIndex(), 1);
        QVERIFY(FDM->hasCheck());
        QCOMPARE(FDM->tAdisyon.asString("MASANO"), QString("01"));
        QVERIFY(main.button("SBVazgec")->isVisible());
        QVERIFY(!main.button("BtnSiparis")->isVisible());
        // "Vazgeç" answered No keeps the check; Yes deletes the empty check.
        r.t.ui().enqueue(false);
        tap(main.button("SBVazgec"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("1"));
        QVERIFY(FastSale::openRunningCheck(*FDM));
        r.t.ui().enqueue(true);
        tap(main.button("SBVazgec"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("0"));
        // The database refusing: "Vazgeç" says so, and the screen goes on.
        QVERIFY(FastSale::openRunningCheck(*FDM));
        RunSQL("ALTER TABLE ADSSATIR RENAME TO ADSSATIR_YOK");
        r.t.ui().clear();
        tap(main.button("SBVazgec"));
        QVERIFY(!r.t.ui().texts("error").isEmpty());
        RunSQL("ALTER TABLE ADSSATIR_YOK RENAME TO ADSSATIR");
        QVERIFY(FastSale::openRunningCheck(*FDM));
    }
};

QTEST_MAIN(TestMainScreen)
#include "test_main_screen.moc"
