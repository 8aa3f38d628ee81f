// The customer card screen as the cashier uses it: a new card from the main menu, its number checked as
// it is typed, money paid in with the save, the movements and the remaining credit, the day's cash desk,
// the card return by F4, and the refusals; on both engines.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "CustomerAccountPage.h"
#include "FormTables.h"
#include "MainMenu.h"
#include "Parameters.h"
#include "Payment.h"
#include "PosContext.h"
#include "PosTables.h"
#include "PrinterPort.h"
#include "Queries.h"
#include "RecordEditors.h"
#include "RestaurantPayment.h"
#include "TFDM.h"
#include "TFFBilgi.h"
#include "TFMustC.h"
#include "TFOdemeRest.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace fw;
using settlementui::TFMustC;
using testsupport::TestDatabase;

namespace {

// Drives three cashier screens the way a user would and checks both what they show and what
// reaches the database. Each slot builds its own TestDatabase, sets the program date and inserts
// its rows before it opens a screen, because the screens read them from there. Answers to prompts
// are queued with enqueue() before the click or key that asks, and messages are read back
// afterwards with texts(). The steps within a slot build on each other, so their order matters.
const QDate kToday(2026, 12, 13);

// Gives null when the field has no editor or its editor is not a QLineEdit.
QLineEdit* editor(TFMustC& form, const QString& field) {
    return qobject_cast<QLineEdit*>(form.editors()->editor(field));
}

// Types into a record-page field and leaves it, as the cashier does.
void type(TFMustC& form, const QString& field, const QString& text) {
    // QVERIFY in a helper only leaves the helper: the failure is recorded, but the calling slot
    // goes on with its next line.
    QLineEdit* edit = editor(form, field);
    QVERIFY(edit);
    edit->setText(text);
    // setText() does not emit editingFinished, so without this line the checks that run on leaving
    // a field would not start.
    emit edit->editingFinished();
}

// The enabled check matters because a disabled widget ignores the click, and the failure would
// then surface only later, in some other comparison.
void tap(QWidget* w) {
    QVERIFY(w);
    QVERIFY(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
}

// Finds the row by card code in the dataset and uses it as the row of the grid, so both must keep
// the same order. Callers look it up again before each selection instead of keeping the number.
int rowOf(TFMustC& form, const QString& code) {
    for (int r = 0; r < form.tDBG.recordCount(); ++r)
        if (form.tDBG.valueAt(r, "KODU").toString() == code)
            return r;
    return -1;
}

} // namespace

class TestCustomerScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() {
        DUVO_REQUIRE_ENGINE();
        // Set before every slot, so that no slot depends on what an earlier one left in the
        // application state.
        App().SecurityOn = false;
        App().MdiMode = false;
        App().UserCode = "KASIYER";
        Clock::setFixed(QDateTime(kToday, QTime(12, 30)));
    }
    // Qt runs this after a failed slot too, so the fixed time does not leak into the next one.
    void cleanup() { Clock::setFixed({}); }

    void cardScreen() {
        TestDatabase t;
        SetProgramDate(kToday);
        // The one existing card is active (IPTAL 0) and holds number A-1, which is what makes the
        // new card's first number a duplicate.
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,IPTAL,KARTNO,OSEKLI) VALUES "
               "(1,'AKTIF','AKTIF',0,'A-1','NAKIT')");
        // "Kart Satış" from the main menu opens straight on a new card.
        QWidget screen;
        QMenu menu;
        posui::MainMenu::fill(&menu, &screen);
        QAction* sale = menu.findChild<QAction*>("miKartSatis");
        QVERIFY(sale);
        // Has to be registered before trigger(), because the checks right after trigger() already
        // count on these steps being done.
        testsupport::whenShown<TFMustC>([&t](TFMustC* form) {
            QCOMPARE(form->PC->currentIndex(), 1);
            QCOMPARE(editor(*form, "TUR")->text(), QString("GUNLUK"));
            // Leaving KODU also fills UNVAN with the same text, although nothing was typed there.
            type(*form, "KODU", "DENIZ");
            QCOMPARE(editor(*form, "UNVAN")->text(), QString("DENIZ"));
            type(*form, "KARTNO", "A-1");
            QCOMPARE(form->LKartNo->text(),
                     QString("Bu Kart Nosu Aktif Olarak Kullanılmaktadır; Önce Kart İade Yapınız..."));
            // The label only warns; the save has to refuse the duplicate by itself. The form stays
            // open afterwards, so the same card can be corrected.
            tap(form->command("BtnKaydet"));
            QCOMPARE(t.ui().texts("error").last(),
                     QString("A-1 : Bu Kart Nosu Aktif Olarak Kullanılmaktadır; Önce Kart İade Yapınız..."));
            type(*form, "KARTNO", "D-1");
            QCOMPARE(form->LKartNo->text(), QString());
            type(*form, "TUR", "AYLIK");
            // A month from 13.12.2026 runs up to 13.01.2027, so the last valid day is the one
            // before. left(10) keeps just the date part.
            QCOMPARE(editor(*form, "BITIS")->text().left(10), QString("12.01.2027"));
            // Set without editingFinished, so the save has to pick up an amount whose field was
            // never left.
            editor(*form, "ODEME")->setText("50");
            tap(form->command("BtnKaydet"));
        });
        sale->trigger();
        QCOMPARE(t.ui().texts("info").last(), QString("Ödeme Hesaba İşlenmiştir"));
        // A count of 1 also shows that the refused save left no second DENIZ row behind.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTERI WHERE KODU='DENIZ' AND KARTNO='D-1'"), QString("1"));

        // A second form, so the cash desk and the credit come from what was stored and not from
        // the first form's state.
        TFMustC form;
        form.start(0);
        form.show();
        QCOMPARE(form.DBGKasa->rowCount(), 1);
        QCOMPARE(form.DBGKasa->item(0, 0)->text() + " " + form.DBGKasa->item(0, 1)->text(),
                 QString("NAKIT 50,00"));
        form.DBG->selectRow(rowOf(form, "DENIZ"));
        tap(form.command("BtnDetay"));
        QCOMPARE(form.LKredi->text(), QString("Kalan Kredi : 50,00"));
        tap(form.findChild<QPushButton*>("BtnDetayKapat"));

        // A card with movements stays.
        form.DBG->selectRow(rowOf(form, "DENIZ"));
        // The deletion is confirmed with yes, so it is the rule about movements that stops it and
        // not the answer.
        t.ui().enqueue(true);
        tap(form.command("DeleteRec"));
        QCOMPARE(t.ui().texts("error").last(), QString("İşlemleri Olan Bir Kart Silinemez"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTERI WHERE KODU='DENIZ'"), QString("1"));

        // F4 returns it: the 50 refunded in cash, the card inactive, the cash desk at 0.
        form.DBG->selectRow(rowOf(form, "DENIZ"));
        // Two prompts are answered during the key press, so both answers must be waiting before
        // it.
        t.ui().enqueue(true);
        t.ui().enqueue(true);
        QTest::keyClick(&form, Qt::Key_F4);
        QCOMPARE(t.ui().texts("info").last(), QString("İade İşlemi Tamamlanmıştır"));
        QCOMPARE(SqlLookup("SELECT IPTAL FROM MUSTERI WHERE KODU='DENIZ'"), QString("1"));
        // 50,00 paid in less 50,00 refunded; the payment type keeps its row at zero.
        QCOMPARE(form.DBGKasa->item(0, 1)->text(), QString("0,00"));
    }

    // The payment screen's "Cari Hesap": cards found by code or name, the debt of the chosen one, a
    // check's debit kept as it is, a new card at hand in the payment's customer box.
    void paymentAccountsPage() {
        TestDatabase t;
        SetProgramDate(kToday);
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)");
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,IPTAL) VALUES (1,'C001','ÖRNEK TURİZM',0),"
               "(2,'C002','DENİZ YILMAZ',0)");
        // The balance is 1250 debit less 250 credit, 1.000,00. Only the first movement carries a
        // check number, 9002. Dates go through the dialect because the engines store them
        // differently.
        RunSQL(
            "INSERT INTO MUSTISL (KODU,MUSTERIID,TARIH,BORC,ALACAK,ACOUNTER) VALUES ('C001',1,?,1250,0,9002),"
            "('C001',1,?,0,250,0)",
            {t.db().dialect().toDb(kToday, FieldKind::Date), t.db().dialect().toDb(kToday, FieldKind::Date)});
        // Starts from an empty context, so no waiter or check state carries over from another
        // slot.
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
        pos::TFDM fdm;
        fdm.CreateCheck("1", 2);
        settlementui::TFOdemeRest screen(fdm);
        screen.show();
        auto* pages = screen.findChild<QTabWidget*>("PCHesap");
        QCOMPARE(pages->tabText(1), QString("Cari Hesap"));
        pages->setCurrentIndex(1);
        auto* page = screen.findChild<settlementui::CustomerAccountPage*>();
        QCOMPARE(page->tCards.recordCount(), 2);
        // Lower case on purpose: the search must match ÖRNEK TURİZM regardless of case, the
        // non-ASCII letter included.
        page->EAdi->setText("örnek");
        QTest::keyClick(page->EAdi, Qt::Key_Return);
        QCOMPARE(page->tCards.asString("KODU"), QString("C001"));
        QCOMPARE(page->LBorc->text(), QString("Borç Bakiye : 1.000,00"));
        // The next line makes sure row 0 is the movement of check 9002; otherwise the deletion
        // below would test the wrong row.
        page->DBGHareket->selectRow(0);
        QCOMPARE(page->tMovements.asFloat("ACOUNTER"), 9002.0);
        t.ui().enqueue(true);
        tap(screen.findChild<QPushButton*>("BtnHareketSil"));
        QCOMPARE(t.ui().texts("error").last(), QString("Adisyon İle İşlenmiş Değiştirilemez !"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTISL"), QString("2"));
        // The grid's model must refuse the edit as well, not just the delete button.
        QVERIFY(!page->DBGHareket->model()->setData(page->DBGHareket->model()->index(0, 4), 1));

        // Answers the prompt for the new card's code, which also becomes its name, hence "C003 -
        // C003" below.
        t.ui().enqueue(QString("C003"));
        tap(screen.findChild<QPushButton*>("BtnYeniKart"));
        QCOMPARE(SqlLookup("SELECT TUR FROM MUSTERI WHERE KODU='C003'"), QString("SATIS"));
        pages->setCurrentIndex(0);
        auto* customers = screen.findChild<QComboBox*>("DBLM");
        // findText() gives -1 when nothing matches; above 0 also means the card is not the first
        // entry.
        QVERIFY(customers->findText("C003 - C003") > 0);
    }

    // The payment screen open on a check another terminal pays meanwhile: its kind button and "&Ödeme Al"
    // say so and the screen stays; the check keeps the other terminal's payment, posted once.
    void paymentScreenOfACheckPaidElsewhere() {
        TestDatabase t;
        SetProgramDate(kToday);
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES ('A01','ADANA','1',100,'TL','1')");
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
        pos::TFDM fdm;
        fdm.CreateCheck("1", 2);
        fdm.AddLine("A01", 1);
        RunSQL("UPDATE ADISYON SET YAZCOUNT=1, KSAATI=ASAATI");
        QVERIFY(fdm.OpenCheck("1"));
        settlementui::TFOdemeRest screen(fdm);
        screen.show();
        {
            pos::TFDM other;
            QVERIFY(other.OpenCheck("1"));
            settlement::RestaurantPayment payment(other);
            payment.show();
            settlement::Payment::restaurantWhole(other.tAdisyon, settlement::Payment::Kind::Card);
            QVERIFY(payment.ok());
        }
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("Z1"));
        tap(screen.findChild<QPushButton*>("BtnNakit"));
        QPushButton* pay = nullptr;
        for (QPushButton* b : screen.findChildren<QPushButton*>())
            if (b->text() == "&Ödeme Al")
                pay = b;
        for (int time = 0; time < 2; ++time) {
            t.ui().clear();
            tap(pay);
            QVERIFY2(t.ui().texts("error").contains("Bu adisyon kapanmış."),
                     qPrintable(t.ui().texts().join('|')));
            QVERIFY(screen.isVisible());
        }
        QCOMPARE(SqlLookup("SELECT MASANO || '/' || CAST(COALESCE(ONAKIT,0) AS INTEGER) || '/' || "
                           "CAST(OKK AS INTEGER) FROM ADISYON"),
                 QString("Z1/0/100"));
    }

    // "Fatura Bilgisi": the card read onto the check, a new card written from it with a key of the
    // counter, and the check printed in three slips whose shares add up while the stored totals stay.
    void invoiceDataAndSplit() {
        TestDatabase t;
        SetProgramDate(kToday);
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)");
        // The two TURU values feed separate totals: 100 goes to YTOPLAM and 50 to ITOPLAM.
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES ('A01','ADANA','1',100,'TL','1'),"
               "('I01','ŞARAP','2',50,'TL','2')");
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,ADRES1,VD,VDNO,IPTAL) VALUES "
               "(7,'C7','ÖRNEK TURİZM','LİMAN CAD. 5','KORDON','1234567890',0)");
        testsupport::PrinterPort port;
        WriteStationParam("Yazici Ayarlari", "Adisyon Yazicisi", port.uri()); // this terminal's
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        t.writeTemplate("AdsBol.RPF", "[$YTOPLAM  ]|[$ITOPLAM  ]\r\n");
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
        pos::TFDM fdm;
        fdm.CreateCheck("1", 2);
        fdm.AddLine("A01", 1);
        fdm.AddLine("I01", 1);
        // The card is tied to the check before the screen is built, since reading from the card
        // needs to know which one.
        fdm.tAdisyon.edit();
        fdm.tAdisyon.setValue("MUSTERIID", 7);
        fdm.tAdisyon.post();

        settlementui::TFFBilgi screen(fdm);
        screen.show();
        tap(screen.button("BtnKarttanOku"));
        QCOMPARE(screen.field("FUNVANI")->text(), QString("ÖRNEK TURİZM"));
        QCOMPARE(screen.field("FVDNO")->text(), QString("1234567890"));
        screen.field("MUSTERIKODU")->clear();
        tap(screen.button("BtnKartaYaz"));
        QCOMPARE(t.ui().texts("error").last(), QString("Önce Kodunu Giriniz"));
        screen.field("MUSTERIKODU")->setText("YENI");
        tap(screen.button("BtnKartaYaz"));
        QCOMPARE(SqlLookup("SELECT UNVAN || '/' || VD FROM MUSTERI WHERE KODU='YENI'"),
                 QString("ÖRNEK TURİZM/KORDON"));
        // Card 7 has the highest key so far, so a new key above it cannot collide.
        QVERIFY(SqlLookup("SELECT MUSTERIID FROM MUSTERI WHERE KODU='YENI'").toInt() > 7);

        // The answers are used in the order queued: a yes, the number of slips, another yes.
        t.ui().enqueue(true);
        t.ui().enqueue(QString("3"));
        t.ui().enqueue(true);
        tap(screen.button("BtnBolerekYazdir"));
        // Jobs arrive through the event loop, so this keeps it running until the third is in or
        // the wait times out.
        QTRY_COMPARE(port.jobs, 3);
        QStringList slips;
        for (const QByteArray& slip : port.slips)
            slips << QString::fromLatin1(slip).remove(QRegularExpression("[\\x00-\\x1f ]")); // printer codes
        // A third of 100 rounds to 33,33, and three of those make 99,99, so the last slip takes
        // 33,34. For 50, two shares of 16,67 leave 16,66.
        QCOMPARE(slips, QStringList({"33,33|16,67", "33,33|16,67", "33,34|16,66"}));
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        // Reads the row from the database and not the open dataset, so a share written over the
        // totals would show.
        const QString stored =
            "SELECT %1 FROM ADISYON WHERE FISCOUNTER=" + fdm.tAdisyon.asString("FISCOUNTER");
        QCOMPARE(SqlLookup(stored.arg("YTOPLAM")).toDouble(), 100.0);
        QCOMPARE(SqlLookup(stored.arg("ITOPLAM")).toDouble(), 50.0);
    }
};

QTEST_MAIN(TestCustomerScreens)
#include "test_customer_screens.moc"
