// The discount screens offscreen: a rule saved with an empty priority keeps it empty and gets its groups
// from the picker; a rule chosen by hand wants a reason of 6 letters; a member's discount put on a check.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "FormTables.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "RecordEditors.h"
#include "TFDM.h"
#include "TFINDTANIM.h"
#include "TFIndSec.h"
#include "TFIndSor.h"
#include "TFLCSecim.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

namespace {

// Checking the pointer first turns a missing button into a recorded failure instead of a null
// passed to mouseClick. QVERIFY returns only from this helper, so the calling test carries on
// after it.
void tap(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// Needs a live TestDatabase, so each test declares one before its TFDM. The rows go in before
// CreateCheck and AddLine, which work on table 1 and product F1. What results is one open check
// with a single kebab at 100, held by stay 11.
void seed(pos::TFDM& fdm) {
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
    SetProgramDate(QDate(2026, 12, 13));
    RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
    RunSQL("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('Y','YIYECEK'),('I','ICECEK')");
    RunSQL(
        "INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU,GGRUP) VALUES ('F1','KEBAP','1',100,'TL','1','Y')");
    RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)");
    RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KONAKLAMA,RGUEST) VALUES (11,'102','ALİ','SOLD',1)");
    // Stored without ONCELIGI. The 7 reappears in the button name "Ind7" and in the check's
    // SECINDID.
    RunSQL(
        "INSERT INTO INDTANIM (INDID,INDADI,INDORAN,URUNGRUBU,POSIND) VALUES (7,'MÜDÜR İKRAMI',25,'Y,',1)");
    RunSQL(
        "INSERT INTO MISAFIR (ADI,KARTNO,INDORAN,GRUBU,GELISSAYISI) VALUES ('AYŞE IŞIK','90001234',15,'',2)");
    // The context is shared by the whole process, so it is replaced to drop what an earlier test
    // left; the waiter and options are then set on the fresh one.
    pos::Pos() = pos::PosContext{};
    pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
    pos::Pos().readOptions();
    fdm.CreateCheck("1", 2);
    fdm.AddLine("F1", 1);
    fdm.tAdisyon.edit();
    fdm.tAdisyon.setValue("MKNO", 11);
    fdm.tAdisyon.post();
}

} // namespace

// Each test builds its own database and check, drives one dialog by clicks and typed text, then
// reads the result back with SQL, so what is verified is the stored row and not just the widgets.
class TestDiscountScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    // Runs after a failed test too, so a check that returns early cannot leave the clock fixed or
    // security switched on for the next one.
    void cleanup() {
        Clock::setFixed({});
        App().SecurityOn = false;
    }

    // A new rule from the form: an empty priority stays empty; the day's window is typed as HH:MM.
    void ruleWithAnEmptyPriority() {
        TestDatabase t;
        pos::TFDM fdm;
        seed(fdm);
        settlementui::TFINDTANIM form;
        form.start(-1);
        form.show();
        auto* name = qobject_cast<QLineEdit*>(form.editors()->editor("INDADI"));
        auto* rate = qobject_cast<QLineEdit*>(form.editors()->editor("INDORAN"));
        auto* from = qobject_cast<QLineEdit*>(form.editors()->editor("SAAT1"));
        auto* to = qobject_cast<QLineEdit*>(form.editors()->editor("SAAT2"));
        QVERIFY(name && rate && from && to);
        QCOMPARE(from->text() + "-" + to->text(), QString("00:00-23:59"));
        name->setText("HAFTA SONU");
        rate->setText("10");
        from->setText("14:30");
        // Set up before pick() so the callback is already waiting when the list appears. Y was
        // seeded first yet is expected at index 1, so the list does not follow insertion order.
        testsupport::whenShown<formsui::TFLCSecim>([](formsui::TFLCSecim* list) {
            QCOMPARE(list->CLB->count(), 2);
            QCOMPARE(list->CLB->item(1)->text(), QString("Y:YIYECEK"));
            list->CLB->item(1)->setCheckState(Qt::Checked);
            list->accept();
        });
        form.pick("URUNGRUBU");
        tap(form.command("BtnKaydet"));
        // NULL is asked for explicitly because an empty priority and 0 mean different things: the
        // table applies a priority 0 rule cumulatively and passes over an empty one. The ticked
        // group is stored with its trailing comma, 'Y,'.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM INDTANIM WHERE INDADI='HAFTA SONU' AND ONCELIGI IS NULL AND "
                           "MINGELISS IS NULL AND URUNGRUBU='Y,'"),
                 QString("1"));
        // The test never enters a start date; the form supplies 1 January of the business year,
        // here 2026. left(10) cuts off any time part.
        QCOMPARE(SqlLookup("SELECT BASTARIH FROM INDTANIM WHERE INDADI='HAFTA SONU'").left(10),
                 QString("01.01.2026"));
        QVERIFY2(SqlLookup("SELECT SAAT1 FROM INDTANIM WHERE INDADI='HAFTA SONU'").contains("14:30:00"),
                 qPrintable(SqlLookup("SELECT SAAT1 FROM INDTANIM WHERE INDADI='HAFTA SONU'")));
        // A time that is not one is refused in words.
        form.editRecord();
        // Well formed but out of range, as hours end at 23.
        from->setText("25:00");
        tap(form.command("BtnKaydet"));
        QVERIFY(t.ui().texts("error").join('\n').contains("saati ss:dd olarak giriniz"));
    }

    void chosenByHandWithAReason() {
        TestDatabase t;
        pos::TFDM fdm;
        seed(fdm);
        settlementui::TFIndSec dialog(fdm);
        dialog.show();
        tap(dialog.findChild<QPushButton*>("Ind7"));
        // Five characters, one short of the limit; "KISA 6" below reaches six only because the
        // space counts.
        dialog.EReason->setText("KISA5");
        tap(dialog.findChild<QPushButton*>("BtnSec"));
        QCOMPARE(t.ui().texts("big").last(),
                 QString("İndirim Sebebini Yazınız \rLütfen En Az 6 Harf Giriniz"));
        QVERIFY(dialog.isVisible());
        dialog.EReason->setText("KISA 6");
        tap(dialog.findChild<QPushButton*>("BtnSec"));
        QCOMPARE(t.ui().texts("big").last(), QString("MÜDÜR İKRAMI Seçilmiştir "));
        QCOMPARE(SqlLookup("SELECT SECINDID FROM ADISYON"), QString("7"));
        QCOMPARE(SqlLookup("SELECT INDSEBEP FROM ADISYON"), QString("KISA 6"));
    }

    // The member lookup is listed under its rights: a group without them gets no dialog.
    void memberLookupNeedsItsRight() {
        TestDatabase t;
        pos::TFDM fdm;
        seed(fdm);
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        App().UserLevel = 7;
        // LISTE 0 denies the group KASA this form; the name 'Ind Sor' must match the one in the
        // refusal text.
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Ind Sor',0)");
        settlementui::TFIndSor::run(&fdm, nullptr); // returns at once, refused
        QCOMPARE(t.ui().texts("info").last(),
                 QString("KASA Kodlu Grup veya Kullanıcının Ind Sor Formunu Açma Yetkisi Yok"));
    }

    void memberOnTheCheck() {
        TestDatabase t;
        pos::TFDM fdm;
        seed(fdm);
        settlementui::TFIndSor dialog(&fdm);
        dialog.show();
        QCOMPARE(dialog.DBG->rowCount(), 0); // the list starts empty
        // Sent as key presses so that the field's own input handling does the capitalising. "AY"
        // then finds AYŞE IŞIK by the start of the name.
        QTest::keyClicks(dialog.EAdi, "ay");
        QCOMPARE(dialog.EAdi->text(), QString("AY")); // typed in capitals
        tap(dialog.findChild<QPushButton*>("BtnUyeSor"));
        QCOMPARE(dialog.DBG->rowCount(), 1);
        // Only the last four digits of card 90001234 are shown.
        QCOMPARE(dialog.DBG->item(0, 1)->text(), QString("****1234"));
        tap(dialog.findChild<QPushButton*>("BtnAktar"));
        // The 15 is the member's own INDORAN from MISAFIR, copied to the check header.
        QCOMPARE(SqlLookup("SELECT INDORAN FROM ADISYON"), QString("15"));
        QCOMPARE(SqlLookup("SELECT MUSTERIADI FROM ADISYON"), QString("AYŞE IŞIK"));
    }
};

QTEST_MAIN(TestDiscountScreens)
#include "test_discount_screens.moc"
