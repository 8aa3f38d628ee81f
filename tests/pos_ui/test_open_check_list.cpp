// The open-check list offscreen: the department's open checks, with a receipt only or closed ones too, a
// waiter's own checks everywhere when waiters see only their own tables, the search by check number, and
// "&Seç" opening the check or, with the delivery runs screen open, adding it to the run. On both engines.
#include "BusinessDate.h"
#include "Clock.h"
#include "FormTables.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFAListe.h"
#include "TFDM.h"
#include "TFSIPDAGITIM.h"
#include "Tap.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace fw;
using posui::TFAListe;
using testsupport::tap;
using testsupport::TestDatabase;

namespace {

void seed() {
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(20, 0)));
    SetProgramDate(QDate(2026, 12, 13));
    pos::Pos() = pos::PosContext{};
    pos::Pos().CurrentDepartment = "01";
    pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
    RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B'),('05','PAKET SERVIS',1,'B')");
    RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,ADISYONNO,FISLI,YETKILIKODU,TUR,TOPLAM) VALUES "
           "(1,'01','3','İ-12',1,'01','SATIS',40),(2,'01','1','B-7',0,'02','SATIS',20),"
           "(3,'01','Z2','I-13',1,'01','SATIS',30),(4,'05','PAKET01','P-1',1,'01','SATIS',90)");
}

QStringList tables(const TFAListe& list) {
    QStringList out;
    const int column = int(pos::OpenCheckList::columns().indexOf("MASANO"));
    for (int r = 0; r < list.Grid->rowCount(); ++r)
        out << list.Grid->item(r, column)->text();
    return out;
}

} // namespace

class TestOpenCheckList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    void listSearchAndChoose() {
        TestDatabase t;
        seed();
        pos::TFDM fdm;
        TFAListe list(fdm);
        list.show();
        QCOMPARE(tables(list), (QStringList{"1", "3"}));
        list.CBKapali->setChecked(true);
        QCOMPARE(tables(list), (QStringList{"1", "3", "Z2"}));
        list.CBFisli->setChecked(true);
        QCOMPARE(tables(list), (QStringList{"3", "Z2"}));
        list.CBFisli->setChecked(false);

        // The check number, Turkish letters folded: "i" finds "İ-12", "ı" finds "I-13"; nothing empties it.
        list.EAdisyonNo->setFocus();
        QTest::keyClicks(list.EAdisyonNo, "i");
        QCOMPARE(list.Grid->currentRow(), 1);
        list.EAdisyonNo->clear();
        QTest::sendKeyEvent(QTest::Click, list.EAdisyonNo, Qt::Key_I, QString("ı"), Qt::NoModifier);
        QCOMPARE(list.Grid->currentRow(), 2);
        // A key after a text that finds nothing starts the number again.
        QTest::keyClicks(list.EAdisyonNo, "x");
        QCOMPARE(list.EAdisyonNo->text(), QString("ıx"));
        QTest::keyClicks(list.EAdisyonNo, "b");
        QCOMPARE(list.EAdisyonNo->text(), QString("b"));
        QCOMPARE(list.Grid->currentRow(), 0); // B-7
        QTest::keyClick(list.EAdisyonNo, Qt::Key_End);
        QCOMPARE(list.EAdisyonNo->text(), QString("b"));
        QCOMPARE(list.Grid->currentRow(), 2);
        QTest::keyClick(list.EAdisyonNo, Qt::Key_Up);
        QCOMPARE(list.Grid->currentRow(), 1);
        QTest::keyClick(list.EAdisyonNo, Qt::Key_Home);
        QCOMPARE(list.Grid->currentRow(), 0);
        QTest::keyClick(list.EAdisyonNo, Qt::Key_Down);

        tap(list.findChild<QPushButton*>("BtnSec"));
        QCOMPARE(list.result(), int(QDialog::Accepted));
        QVERIFY(fdm.hasCheck());
        QCOMPARE(fdm.tAdisyon.asString("MASANO"), QString("3"));
    }

    void ownChecksEverywhere() {
        TestDatabase t;
        seed();
        WriteParam("Adisyon", "Garson Sadece Kendi Masalarini Gorebilsin", "1");
        pos::TFDM fdm;
        TFAListe list(fdm);
        QCOMPARE(tables(list), (QStringList{"3", "PAKET01", "Z2"}));
        // Nothing to choose closes the list.
        RunSQL("DELETE FROM ADISYON");
        list.refresh();
        tap(list.findChild<QPushButton*>("BtnSec"));
        QCOMPARE(list.result(), int(QDialog::Rejected));
    }

    // With the delivery runs screen open the chosen check joins its run, and the list stays.
    void intoTheDeliveryRun() {
        TestDatabase t;
        seed();
        pos::Pos().CurrentDepartment = "05";
        pos::TFDM fdm;
        settlementui::TFSIPDAGITIM runs;
        runs.start(-1);
        runs.show();
        TFAListe list(fdm);
        list.show();
        QCOMPARE(tables(list), (QStringList{"PAKET01"}));
        tap(list.findChild<QPushButton*>("BtnSec"));
        QCOMPARE(t.ui().texts("info").last(), QString("Eklendi"));
        QVERIFY(list.isVisible());
        QVERIFY(!fdm.hasCheck());
        QCOMPARE(SqlLookup("SELECT SIPDAGITIMID FROM ADISYON WHERE FISCOUNTER=4"),
                 SqlLookup("SELECT MAX(SIPDAGITIMID) FROM SIPDAGITIM"));
        QCOMPARE(runs.DBGPaket->rowCount(), 1);
    }
};

QTEST_MAIN(TestOpenCheckList)
#include "test_open_check_list.moc"
