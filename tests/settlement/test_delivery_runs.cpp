// The delivery screens offscreen. The order screen's buttons: a call's number kept as a card (a refused
// write said, the screen going on), the customer's card read, the last orders listed and one added, and
// "&Vazgeç" taking the check stored for it away again. The runs screen: a run made from the form takes the
// cards of the delivery checks in no run, its vehicle's kilometres and its total, and is saved back only
// with its return kilometres; a courier who is out gets no second run; "Dönüş" brings runs back without
// asking; a deleted run frees its checks. On both engines.
#include "BusinessDate.h"
#include "Clock.h"
#include "FormTables.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "RecordEditors.h"
#include "TFDM.h"
#include "TFPaketSip.h"
#include "TFSIPDAGITIM.h"
#include "Tap.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace fw;
using settlementui::TFSIPDAGITIM;
using testsupport::tap;
using testsupport::TestDatabase;

namespace {

QLineEdit* editor(TFSIPDAGITIM& form, const char* field) {
    return qobject_cast<QLineEdit*>(form.editors()->editor(field));
}

void seed(TestDatabase& t) {
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(19, 40)));
    SetProgramDate(QDate(2026, 12, 13));
    pos::Pos() = pos::PosContext{};
    pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "05";
    RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,FUNVANI,FADRESI1,SIPDAGITIMID) VALUES "
           "(101,'05','PAKET01','SATIS',100,'AYŞE','Çiçek Sk. 3',NULL),"
           "(102,'05','PAKET02','SATIS',50,'CAN','Lale Sk. 5',0),"
           "(103,'01','1','SATIS',70,'','',NULL)");
    const auto at = [&t](int h, int m) {
        return t.db().dialect().toDb(QDateTime(QDate(2026, 12, 12), QTime(h, m)), FieldKind::DateTime);
    };
    RunSQL("INSERT INTO SIPDAGITIM (GKODU,TARIH,BASSAAT,BITISSAAT,BASKM,BITISKM,ARACNO) VALUES "
           "('06',?,?,?,1100,1200,'34 ABC 1'),('06',?,?,?,1000,1100,'34 ABC 1')",
           {at(0, 0), at(12, 0), at(13, 0), at(0, 0), at(10, 0), at(11, 0)});
}

} // namespace

class TestDeliveryRuns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    void orderScreenButtons() {
        TestDatabase t;
        seed(t);
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('05','PAKET SERVIS',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
               "('05','PAKET01',1,0),('05','PAKET02',1,0),"
               "('05','PAKET03',1,0)");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,KALAN) VALUES ('L1','LAHMACUN','1',60,10)");
        RunSQL(
            "INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,ADRES1,IPTAL) VALUES (1,'C1','AYŞE','Çiçek Sk. 3',0)");
        RunSQL("INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,MUSTERIID,TARIH) VALUES "
               "(9,'05','ZPAKET01','SATIS',120,1,?)",
               {t.db().dialect().toDb(QDate(2026, 12, 1), FieldKind::Date)});
        RunSQL(
            "INSERT INTO FSSTRARV ([COUNTER],FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT) VALUES (91,9,'L1',2,60)");
        pos::TFDM fdm;
        settlementui::TFPaketSip screen(fdm);
        screen.show();
        QCOMPARE(fdm.tAdisyon.asString("MASANO"), QString("PAKET03"));
        screen.takeIncomingCall("1", "05321234567");
        QCOMPARE(screen.field("MUSTERIKODU")->text(), QString("05321234567"));

        // The typed name kept as a card; a refused write is said and the screen goes on.
        screen.field("FUNVANI")->setText("MERT");
        t.refuse("MUSTERI", "INSERT");
        tap(screen.button("BtnAdresKaydet"));
        QVERIFY(!t.ui().texts("error").isEmpty());
        QVERIFY(screen.isVisible());
        t.allow("MUSTERI", "INSERT");
        tap(screen.button("BtnAdresKaydet"));
        QCOMPARE(screen.LMesaj->text(), QString("05321234567 Listeye Eklendi"));
        QCOMPARE(SqlLookup("SELECT UNVAN FROM MUSTERI WHERE KODU='05321234567'"), QString("MERT"));

        // The regular customer chosen from the list: "&Oku" brings the card's address back.
        screen.ByCode->setCurrentIndex(screen.ByCode->findData(1)); // as a pick in the list does
        emit screen.ByCode->activated(screen.ByCode->currentIndex());
        QCOMPARE(screen.field("MUSTERIKODU")->text(), QString("C1"));
        screen.field("FADRESI1")->setText("başka");
        tap(screen.button("BtnOku"));
        QCOMPARE(screen.field("FADRESI1")->text(), QString("Çiçek Sk. 3"));
        tap(screen.button("BtnSonSiparisler"));
        QCOMPARE(screen.DBGSiparis->rowCount(), 1);
        QCOMPARE(screen.LAdisyon->text(), QString("1 Adisyon"));
        tap(screen.button("BtnEkle"));
        QCOMPARE(screen.DBGSatir->rowCount(), 1);
        QCOMPARE(SqlLookup("SELECT URUNKODU || '/' || ADET FROM ADSSATIR").replace(".0", ""),
                 QString("L1/1"));
        QCOMPARE(SqlLookup("SELECT KALAN FROM URUN").replace(".0", ""), QString("9"));

        // "&Vazgeç": the check stored for its item goes with it, the stock back.
        tap(screen.button("BtnVazgec"));
        QVERIFY(!screen.isVisible());
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON WHERE MASANO='PAKET03'"), QString("0"));
        QCOMPARE(SqlLookup("SELECT KALAN FROM URUN").replace(".0", ""), QString("10"));
    }

    void runFromTheForm() {
        TestDatabase t;
        seed(t);
        TFSIPDAGITIM form;
        form.start(-1);
        form.show();
        QCOMPARE(editor(form, "GKODU")->text(), QString("05"));
        QCOMPARE(editor(form, "BASSAAT")->text(), QString("19:40"));
        editor(form, "ARACNO")->setFocus();
        QTest::keyClicks(editor(form, "ARACNO"), "34 ABC 1");
        emit editor(form, "ARACNO")->editingFinished();           // the field left
        QCOMPARE(editor(form, "BASKM")->text(), QString("1200")); // the vehicle's last return reading
        form.CBGonderilmemis->setChecked(true);
        QCOMPARE(form.DBCGPaket->count(), 2); // the delivery checks, not the table's
        QCOMPARE(form.DBCGPaket->item(0)->text(), QString("PAKET01\nAYŞE\nÇiçek Sk. 3\n"));
        form.DBCGPaket->setCurrentRow(0);
        tap(form.findChild<QPushButton*>("BtnAktar"));
        const QString run = SqlLookup("SELECT MAX(SIPDAGITIMID) FROM SIPDAGITIM");
        QCOMPARE(SqlLookup("SELECT SIPDAGITIMID FROM ADISYON WHERE FISCOUNTER=101"), run);
        QCOMPARE(form.DBCGPaket->count(), 1);
        QCOMPARE(form.DBGPaket->rowCount(), 1);
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM SIPDAGITIM WHERE SIPDAGITIMID=" + run).toDouble(), 100.0);

        // Out of the run again, and in again by a double tap on its card.
        form.DBGPaket->selectRow(0);
        tap(form.findChild<QPushButton*>("BtnCikar"));
        QCOMPARE(SqlLookup("SELECT SIPDAGITIMID FROM ADISYON WHERE FISCOUNTER=101"), QString("0"));
        QCOMPARE(form.DBCGPaket->count(), 2);
        const QPoint card = form.DBCGPaket->visualItemRect(form.DBCGPaket->item(1)).center();
        QTest::mouseClick(form.DBCGPaket->viewport(), Qt::LeftButton, {}, card);
        QTest::mouseDClick(form.DBCGPaket->viewport(), Qt::LeftButton, {}, card);
        QCOMPARE(SqlLookup("SELECT SIPDAGITIMID FROM ADISYON WHERE FISCOUNTER=102"), run);

        // Back: the return time is stamped; the run is saved only with its kilometres.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(20, 15)));
        tap(form.findChild<QPushButton*>("BtnDondum"));
        QCOMPARE(editor(form, "BITISSAAT")->text(), QString("20:15"));
        tap(form.command("BtnKaydet"));
        QCOMPARE(t.ui().texts("error").last(), QString("Lütfen Dönüş Km. sini Yazınız"));
        editor(form, "BITISKM")->setText("1235");
        tap(form.command("BtnKaydet"));
        QCOMPARE(SqlLookup("SELECT GKODU || '/' || BASKM || '/' || BITISKM || '/' || TOPLAM FROM SIPDAGITIM "
                           "WHERE SIPDAGITIMID=" +
                           run)
                     .replace(".0", ""),
                 QString("05/1200/1235/50"));
    }

    void courierOutAndReturns() {
        TestDatabase t;
        seed(t);
        RunSQL("INSERT INTO SIPDAGITIM (GKODU,TARIH,BASSAAT) VALUES ('05',?,?),('07',?,?)",
               {t.db().dialect().toDb(QDateTime(QDate(2026, 12, 13), QTime(0, 0)), FieldKind::DateTime),
                t.db().dialect().toDb(QDateTime(QDate(2026, 12, 13), QTime(19, 0)), FieldKind::DateTime),
                t.db().dialect().toDb(QDateTime(QDate(2026, 12, 13), QTime(0, 0)), FieldKind::DateTime),
                t.db().dialect().toDb(QDateTime(QDate(2026, 12, 13), QTime(19, 10)), FieldKind::DateTime)});
        // The database keeps one run out per courier whatever a screen does.
        QVERIFY(!RunSQL("INSERT INTO SIPDAGITIM (GKODU) VALUES ('07')").ok());
        RunSQL("UPDATE ADISYON SET SIPDAGITIMID=(SELECT SIPDAGITIMID FROM SIPDAGITIM WHERE GKODU='05') "
               "WHERE FISCOUNTER=101");

        TFSIPDAGITIM form;
        form.start(0);
        form.show();
        QCOMPARE(form.tDBG.recordCount(), 4);
        tap(form.command("NewRec"));
        QCOMPARE(t.ui().texts("error").last(),
                 QString("Bu Dağıtıcı İçin Daha Dönüşü Açık Olan Siparişler Var Yenisi Eklenemez"));
        QCOMPARE(form.tDBG.state(), DataSetState::Browse);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM SIPDAGITIM"), QString("4"));

        // "Dönüş" twice from the top of the runs still out: both are back (each leaves the list as it
        // comes back), no kilometres asked.
        form.CBDagitimda->setChecked(true);
        QCOMPARE(form.tDBG.recordCount(), 2);
        form.DBG->setCurrentIndex(form.DBG->model()->index(0, 0));
        tap(form.command("SelectRec"));
        QCOMPARE(form.tDBG.recordCount(), 1);
        tap(form.command("SelectRec"));
        QCOMPARE(form.tDBG.recordCount(), 0);
        form.CBDagitimda->setChecked(false);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM SIPDAGITIM WHERE BITISSAAT IS NULL"), QString("0"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM SIPDAGITIM WHERE COALESCE(BITISKM,0)=0"), QString("2"));
        QCOMPARE(t.ui().texts("error").size(), 2); // the refused insert and the courier's refusal above

        // A deleted run frees its check.
        form.DBG->setCurrentIndex(form.DBG->model()->index(1, 0)); // the courier 05's, begun at 19:00
        QCOMPARE(form.tDBG.valueAt(1, "GKODU").toString(), QString("05"));
        t.ui().enqueue(true);
        tap(form.command("DeleteRec"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM SIPDAGITIM WHERE GKODU='05'"), QString("0"));
        QCOMPARE(SqlLookup("SELECT SIPDAGITIMID FROM ADISYON WHERE FISCOUNTER=101"), QString("0"));
    }
};

QTEST_MAIN(TestDeliveryRuns)
#include "test_delivery_runs.moc"
