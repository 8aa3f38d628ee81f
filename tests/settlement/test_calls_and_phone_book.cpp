// The calls list and the phone book offscreen: a call of the terminal's caller-ID component shows with the
// caller's card, a row added by hand is stamped; the phone book's lists come from text files beside the
// program (the built-in ones written when missing), the customer accounts are copied in once, the mail
// goes to the selected contacts, and every standard form opens the book with Ctrl+Shift+F11. On both
// engines.
#include "BusinessDate.h"
#include "CallerId.h"
#include "Clock.h"
#include "FormTables.h"
#include "PhoneBook.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "RecordEditors.h"
#include "TFCalls.h"
#include "TFRehber.h"
#include "Tap.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace fw;
using testsupport::tap;
using testsupport::TestDatabase;

namespace {

QStringList completions(formsui::TFStdAdo& form, const char* field) {
    auto* edit = qobject_cast<QLineEdit*>(form.editors()->editor(field));
    if (!edit || !edit->completer())
        return {};
    QStringList out;
    auto* model = edit->completer()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

} // namespace

class TestCallsAndPhoneBook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    void callsList() {
        TestDatabase t;
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(19, 5)));
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = "01";
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,TEL,IPTAL) VALUES (1,'C1','AYŞE','02125550000',0)");
        RunSQL("INSERT INTO CALLS (TEL,REHBERID,FISCOUNTER) VALUES ('02125550000',1,7),('05550000000',-1,0)");
        comms::CallerId component;
        settlementui::TFCalls form(&component);
        form.start(0);
        form.show();
        QCOMPARE(form.tDBG.recordCount(), 2);
        QCOMPARE(form.tDBG.valueAt(0, "TEL").toString(), QString("05550000000")); // newest first
        QCOMPARE(form.tDBG.valueAt(1, "UNVAN").toString(), QString("AYŞE"));

        // The main screen logs the call as it takes it; the list reads it afterwards.
        RunSQL("INSERT INTO CALLS (TEL,REHBERID,FISCOUNTER) VALUES ('02125550000',1,8)");
        emit component.incomingCall(2, "02125550000");
        QCOMPARE(form.PCaller->text(), QString("2 : 02125550000 AYŞE"));
        QTRY_COMPARE(form.tDBG.recordCount(), 3);
        tap(form.findChild<QPushButton*>("BtnTemizle"));
        QCOMPARE(form.PCaller->text(), QString());

        tap(form.command("NewRec"));
        qobject_cast<QLineEdit*>(form.editors()->editor("TEL"))->setText("02120001122");
        emit component.incomingCall(1, "05550000000"); // a call meanwhile leaves the row being typed alone
        QTest::qWait(20);
        QCOMPARE(form.tDBG.state(), DataSetState::Insert);
        QCOMPARE(qobject_cast<QLineEdit*>(form.editors()->editor("TEL"))->text(), QString("02120001122"));
        tap(form.command("BtnKaydet"));
        auto q = t.db().exec("SELECT TARIH,SAAT,YETKILI FROM CALLS WHERE TEL='02120001122'");
        QVERIFY(q.next());
        QCOMPARE(t.db().dialect().fromDb(q.value(0), FieldKind::DateTime).toDateTime(),
                 QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        QCOMPARE(t.db().dialect().fromDb(q.value(1), FieldKind::DateTime).toDateTime().time(), QTime(19, 5));
        QCOMPARE(q.value(2).toString(), QString("01"));

        // Ctrl+Shift+F11 on any standard form: the phone book.
        bool opened = false;
        testsupport::whenShown<formsui::TFRehber>([&opened](formsui::TFRehber* book) {
            opened = true;
            book->reject();
        });
        QTest::keyClick(&form, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(opened);
    }

    void phoneBook() {
        TestDatabase t;
        RunSQL("INSERT INTO REHBER (ADISOYADI,EMAIL) VALUES ('ALİ','ali@ornek.com'),(NULL,''),"
               "('CAN','can@ornek.com'),('EFE','efe@ornek.com?attach=/etc/passwd')");
        formsui::TFRehber form;
        form.start(0);
        form.show();
        tap(form.command("NewRec"));
        QCOMPARE(completions(form, "GRUBU").size(), 13);
        QCOMPARE(completions(form, "CINSIYETI"), (QStringList{"Bay", "Bayan"}));
        QVERIFY(QFile::exists(t.home() + "/TelGrup.txt")); // the built-in list, saved to be edited
        QVERIFY(QFile::exists(t.home() + "/Cins.txt"));
        tap(form.command("BtnVazgec"));
        QFile groups(t.home() + "/TelGrup.txt");
        QVERIFY(groups.open(QIODevice::WriteOnly));
        groups.write("AİLE\r\nİŞ\r\n");
        groups.close();
        formsui::TFRehber again;
        again.start(-1);
        QCOMPARE(completions(again, "GRUBU"), (QStringList{"AİLE", "İŞ"}));
        again.reject();

        // The mail: the selected rows' addresses, the last row first; rows without a plain one are left out.
        form.DBG->selectAll();
        QCOMPARE(form.selectedAddresses().size(), 4);
        QCOMPARE(forms::PhoneBook::mailto(form.selectedAddresses()).toString(),
                 QString("mailto:can@ornek.com;ali@ornek.com;"));
        RunSQL("DELETE FROM REHBER WHERE ADISOYADI='EFE'");

        // No CARI table: the statement's failure is said and nothing is added.
        QVERIFY(!forms::PhoneBook::addAccounts());
        QVERIFY(!t.ui().texts("error").isEmpty());
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM REHBER"), QString("3"));
        RunSQL("CREATE TABLE CARI (UNVANI VARCHAR(50), ADRES1 VARCHAR(50), ADRES2 VARCHAR(50), EMAIL "
               "VARCHAR(50), "
               "GSM VARCHAR(14), FAX VARCHAR(14), TEL1 VARCHAR(14), TEL2 VARCHAR(14), GRUBU VARCHAR(10), "
               "STATUSU VARCHAR(20))");
        RunSQL("INSERT INTO CARI (UNVANI,GSM,GRUBU) VALUES "
               "('ALİ','05320000001','VIP'),('DENİZ','05320000002','VIP')");
        t.ui().enqueue(true); // "Rehberde Olmayan Cari Kartlar Eklenecektir; Emin misiniz ?"
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F3);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM REHBER"),
                 QString("4")); // DENİZ only, despite the empty name
        QCOMPARE(SqlLookup("SELECT CEPTEL FROM REHBER WHERE ADISOYADI='DENİZ'"), QString("05320000002"));
        QCOMPARE(form.tDBG.recordCount(), 4);
    }
};

QTEST_MAIN(TestCallsAndPhoneBook)
#include "test_calls_and_phone_book.moc"
