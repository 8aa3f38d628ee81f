// The restaurant booking screens offscreen, on both engines: a double tap on a free card opens the booking
// dialog, a guest fills it and "&Kaydet" stores and prints it; a booked card opens its booking to change;
// the dialog's refusals keep it open; the weekday's menu, the capacity and the pop-up's delete; the list
// page sorted by its titles; the definitions, the notepad and the menu items that open them.
#include "Clock.h"
#include "FieldKind.h"
#include "FormTables.h"
#include "MainMenu.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFRestMasa.h"
#include "TFRestRNot.h"
#include "TFRestRezerv.h"
#include "TFYeniRez.h"
#include "Tap.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace fw;
using settlementui::TFRestMasa;
using settlementui::TFRestRezerv;
using settlementui::TFYeniRez;
using testsupport::button;
using testsupport::tap;
using testsupport::TestDatabase;
using testsupport::whenShown;

namespace {

const QDate kSunday(2026, 12, 13);

// A double tap on the rack's card of (row, column).
void doubleTap(TFRestRezerv& screen, int row, int column) {
    QTableWidget* rack = screen.rack();
    const QRect cell = rack->visualRect(rack->model()->index(row, column));
    // The first press of a double tap comes on its own, as from the window system.
    QTest::mousePress(rack->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(rack->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(rack->viewport(), Qt::LeftButton, {}, cell.center());
}

void choose(QComboBox* box, const QVariant& data) {
    box->setCurrentIndex(box->findData(data));
    emit box->activated(box->currentIndex());
}

QString card(TFRestRezerv& screen, int row, int column) {
    const QTableWidgetItem* item = screen.rack()->item(row, column);
    return item ? item->text() : QString();
}

struct Bookings {
    TestDatabase t;
    Bookings() {
        Clock::setFixed(QDateTime(kSunday, QTime(11, 0)));
        pos::Pos().IntegrationMode = "0";
        RunSQL("INSERT INTO RESTTANIM (RESTID,RESTADI,TKISI,SIRA,MENU1) VALUES (1,'ALAKART',20,1,'Çorba'),"
               "(2,'İTALYAN',0,2,'Pizza')");
        RunSQL(
            "INSERT INTO RESTMASA (SALONID,MASANO,KISIS) VALUES (1,'A1',4),(1,'A2',2),(1,'A3',6),(2,'P1',4)");
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KISI,EK,COCUK,COCUK2,KONAKLAMA,COUTTARIHI) VALUES "
               "(10,'101','AYŞE KAYA',2,1,1,0,'SOLD',?)",
               {t.db().dialect().toDb(QDate(2026, 12, 15), FieldKind::Date)});
        WriteParam("Restoran", "Rezervasyon Fiş Yazıcısı", t.home() + "/rez.prn");
        t.writeTemplate("RestRez.Rpf", "REZ [MASA ] [ADISOYADI           ]\n");
    }
    ~Bookings() { Clock::setFixed({}); }
};

} // namespace

class TestBookingScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void rackBookChangeAndDelete() {
        Bookings s;
        TFRestRezerv screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.calendar()->selectedDate(), kSunday);
        QCOMPARE(screen.restaurantList()->currentItem()->text(), QString("ALAKART"));
        QCOMPARE(screen.menuBox()->toPlainText(), QString("Çorba"));
        QCOMPARE(screen.occupancy()->text(), QString("0 / 20"));
        QCOMPARE(screen.rack()->columnCount(), 10);
        QCOMPARE(screen.rack()->rowCount(), 6); // "Satır Sayısı"
        QCOMPARE(card(screen, 0, 0), QString("A1 (4)\n"));

        // A free card: the guest fills the name and persons; "&Kaydet" stores and prints.
        bool shown = false;
        whenShown<TFYeniRez>([&](TFYeniRez* d) {
            shown = true;
            QVERIFY(d->guestMode());
            choose(d->person(), 10);
            QCOMPARE(d->name()->text(), QString("101 AYŞE KAYA"));
            QCOMPARE(d->adults()->currentText() + "+" + d->children()->currentText(), QString("3+1"));
            d->status()->setCurrentIndex(d->status()->findText("KESIN"));
            tap(button(d, "&Kaydet"));
        });
        doubleTap(screen, 0, 0);
        QVERIFY(shown);
        QCOMPARE(card(screen, 0, 0), QString("A1 (4)\n101 AYŞE KAYA (3+1) "));
        QCOMPARE(screen.occupancy()->text(), QString("4 / 20"));
        QCOMPARE(SqlLookup("SELECT DURUM FROM RESTREZERV WHERE MASA='A1'"), QString("KESIN"));
        QFile form(s.t.home() + "/rez.prn");
        QVERIFY(form.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(form.readAll()).contains("A1"));

        // The booked card opens its booking to change.
        whenShown<TFYeniRez>([&](TFYeniRez* d) {
            QCOMPARE(d->name()->text(), QString("101 AYŞE KAYA"));
            d->adults()->setEditText("2");
            tap(button(d, "&Kaydet"));
        });
        doubleTap(screen, 0, 0);
        QCOMPARE(card(screen, 0, 0), QString("A1 (4)\n101 AYŞE KAYA (2+1) "));

        // The same guest again that day is refused and the box shows nobody; Enter goes to the next field;
        // no name, no save.
        whenShown<TFYeniRez>([&](TFYeniRez* d) {
            choose(d->person(), 10);
            QCOMPARE(s.t.ui().texts("error").last(), QString("Misafirin Bugüne Ait Başka Rezervasyonu Var "));
            QCOMPARE(d->person()->currentIndex(), 0);
            QApplication::setActiveWindow(d);
            d->name()->setFocus();
            QTest::keyClick(d->name(), Qt::Key_Return);
            QVERIFY(!d->name()->hasFocus());
            tap(button(d, "&Kaydet"));
            QCOMPARE(s.t.ui().texts("error").last(), QString("Adı Soyadı Giriniz"));
            QVERIFY(d->isVisible());
            tap(button(d, "&Vazgeç"));
        });
        doubleTap(screen, 0, 1);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("1"));

        // Monday has no menu: no booking until one is saved.
        screen.calendar()->setSelectedDate(kSunday.addDays(1));
        QCOMPARE(screen.menuBox()->toPlainText(), QString());
        QCOMPARE(card(screen, 0, 0), QString("A1 (4)\n"));
        doubleTap(screen, 0, 0);
        QCOMPARE(s.t.ui().texts("error").last(), QString("Menu Girilmemiş ; Rezervasyon Yapamazsınız !"));
        screen.menuBox()->setPlainText("Mantı");
        tap(button(&screen, "Menuyu Kaydet"));
        QCOMPARE(SqlLookup("SELECT MENU2 FROM RESTTANIM WHERE RESTID=1"), QString("Mantı"));
        shown = false;
        whenShown<TFYeniRez>([&](TFYeniRez* d) {
            shown = true;
            tap(button(d, "&Vazgeç"));
        });
        doubleTap(screen, 0, 0);
        QVERIFY(shown);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("1"));

        // A restaurant without capacity takes no booking.
        screen.calendar()->setSelectedDate(kSunday);
        screen.restaurantList()->setCurrentRow(1);
        QCOMPARE(card(screen, 0, 0), QString("P1 (4)\n"));
        doubleTap(screen, 0, 0);
        QCOMPARE(s.t.ui().texts("error").last(),
                 QString("Restoran Kapasitesi Dolmuştur; Daha Fazla Rezervasyon Alamazsınız !"));

        // The list page, sorted by its titles.
        screen.restaurantList()->setCurrentRow(0);
        RunSQL("INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI,CCK) VALUES "
               "(50,?,'A3',1,'BORA',5,0)",
               {s.t.db().dialect().toDb(QDateTime(kSunday, QTime(0, 0)), FieldKind::DateTime)});
        screen.pages()->setCurrentIndex(1);
        QTableWidget* list = screen.list();
        QCOMPARE(list->rowCount(), 2);
        QHeaderView* titles = list->horizontalHeader();
        auto clickTitle = [&](int column) {
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                              QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
        };
        auto names = [&] { return list->item(0, 2)->text() + "," + list->item(1, 2)->text(); };
        clickTitle(2);
        QCOMPARE(names(), QString("101 AYŞE KAYA,BORA"));
        clickTitle(2);
        QCOMPARE(names(), QString("BORA,101 AYŞE KAYA"));
        clickTitle(5); // TOPLAM
        QCOMPARE(names(), QString("101 AYŞE KAYA,BORA"));
        QCOMPARE(list->item(0, 5)->text(), QString("3"));

        // "Rezervasyonu Sil" of the card's pop-up, after "Emin misiniz ?".
        screen.pages()->setCurrentIndex(0);
        auto removeByMenu = [&](bool yes) {
            s.t.ui().enqueue(yes);
            whenShown<QMenu>([](QMenu* menu) {
                for (QAction* a : menu->actions())
                    if (a->text() == "Rezervasyonu Sil")
                        a->trigger();
                menu->close();
            });
            const QRect cell = screen.rack()->visualRect(screen.rack()->model()->index(0, 0));
            emit screen.rack()->customContextMenuRequested(cell.center());
        };
        removeByMenu(false);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("2"));
        removeByMenu(true);
        QCOMPARE(s.t.ui().texts("question").last(), QString("Emin misiniz ?"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("1"));
        QCOMPARE(card(screen, 0, 0), QString("A1 (4)\n"));
        QCOMPARE(screen.occupancy()->text(), QString("5 / 20"));
    }

    void definitionsNotesAndMenus() {
        Bookings s;
        TFRestMasa defs;
        defs.show();
        QCOMPARE(defs.restaurants.recordCount(), 2);
        QCOMPARE(defs.tables.recordCount(), 3); // ALAKART's
        // A restaurant added and kept only on "Kaydet"; then its table.
        tap(button(&defs, "Ekle"));
        auto* model = defs.restaurantGrid()->model();
        QVERIFY(model->setData(model->index(2, 1), "BALIK", Qt::EditRole));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTTANIM"), QString("2"));
        tap(button(&defs, "Ekle", 1));
        QCOMPARE(s.t.ui().texts("error").last(), QString("Önce restoranı seçip kaydediniz."));
        tap(button(&defs, "Kaydet"));
        const QString id = SqlLookup("SELECT RESTID FROM RESTTANIM WHERE RESTADI='BALIK'");
        QVERIFY(!id.isEmpty());
        defs.restaurantGrid()->setCurrentIndex(model->index(2, 1));
        QCOMPARE(defs.tables.recordCount(), 0);
        tap(button(&defs, "Ekle", 1));
        auto* tables = defs.tableGrid()->model();
        QVERIFY(tables->setData(tables->index(0, 0), "B1", Qt::EditRole));
        tap(button(&defs, "Kaydet", 1));
        QCOMPARE(SqlLookup("SELECT SALONID FROM RESTMASA WHERE MASANO='B1'"), id);
        // A restaurant with tables is not deleted; an unsaved change is dropped by "Vazgeç".
        tap(button(&defs, "Sil"));
        QCOMPARE(s.t.ui().texts("error").last(), QString("Önce restoranın masalarını siliniz."));
        QVERIFY(model->setData(model->index(2, 1), "BALIKÇI", Qt::EditRole));
        tap(button(&defs, "Vazgeç"));
        QCOMPARE(SqlLookup("SELECT RESTADI FROM RESTTANIM WHERE RESTID=?", {id}), QString("BALIK"));
        // A table without a number is not saved; one booked from today on keeps its number and stays.
        tap(button(&defs, "Ekle", 1));
        tap(button(&defs, "Kaydet", 1));
        QCOMPARE(s.t.ui().texts("error").last(), QString("Masa No Giriniz"));
        tap(button(&defs, "Vazgeç", 1));
        defs.restaurantGrid()->setCurrentIndex(model->index(0, 1));
        RunSQL(
            "INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI) VALUES (7,?,'A1',1,'X',2)",
            {s.t.db().dialect().toDb(QDateTime(kSunday, QTime(0, 0)), FieldKind::DateTime)});
        const QString kept =
            "A1 masasının bugün ve sonrasına rezervasyonları var; önce onları değiştiriniz ya da "
            "siliniz.";
        QVERIFY(!tables->setData(tables->index(0, 0), "A9", Qt::EditRole));
        QCOMPARE(s.t.ui().texts("error").last(), kept);
        defs.tableGrid()->setCurrentIndex(tables->index(0, 0));
        tap(button(&defs, "Sil", 1));
        QCOMPARE(s.t.ui().texts("error").last(), kept);
        tap(button(&defs, "Kaydet", 1));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTMASA WHERE SALONID=1"), QString("3"));

        // The notepad: RezNot.Txt read when shown, written on "&Kaydet".
        QFile notes(s.t.home() + "/RezNot.Txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("Çarşamba grubu 20 kişi");
        notes.close();
        settlementui::TFRestRNot pad;
        pad.show();
        QCOMPARE(pad.memo()->toPlainText(), QString("Çarşamba grubu 20 kişi"));
        pad.memo()->setPlainText("Perşembe");
        tap(button(&pad, "&Kaydet"));
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(notes.readAll()), QString("Perşembe"));

        // "Rezervasyonlar" and "Restoran ve Masalar" from the main menu; the definitions from the screen.
        defs.hide(); // the screens that open are the only ones shown
        pad.hide();
        QWidget main;
        QMenu menu;
        posui::MainMenu::fill(&menu, &main);
        bool opened = false;
        whenShown<TFRestRezerv>([&](TFRestRezerv* r) {
            opened = true;
            r->reject();
        });
        menu.findChild<QAction*>("miRezervasyon")->trigger();
        QVERIFY(opened);
        opened = false;
        whenShown<TFRestMasa>([&](TFRestMasa* d) {
            opened = true;
            d->reject();
        });
        menu.findChild<QAction*>("miRestMasa")->trigger();
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestBookingScreens)
#include "test_booking_screens.moc"
