// Rights on the screens, offscreen: refused forms, simple dialogs, the login dialog.
#include "AppContext.h"
#include "Parameters.h"
#include "Queries.h"
#include "ShowModalForm.h"
#include "TFLogin.h"
#include "TFSimple.h"
#include "TestDatabase.h"
#include "UserAdmin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace fw;
using namespace fwui;
using testsupport::TestDatabase;

// Checks how rights stored in USERD, together with the security switch, group and level in App(),
// decide whether a form opens and which of its controls work. A form finds its row by window
// title, so the title is set before the form is shown. The login slot adds a user instead and
// calls the dialog's own methods without a modal loop. Messages are read back from the test
// database's scripted interface.
class TestRightsUi : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void refusedFormDoesNotOpen() {
        TestDatabase t;
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        App().UserLevel = 7;
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Deneme Formu',0)");
        auto* form = new TFSimple;
        form->setWindowTitle("Deneme Formu");
        // A refusal returns 0, the same value as QDialog::Rejected, so the message is what tells
        // it from a cancelled form.
        QCOMPARE(ShowModalForm(form), 0);
        QCOMPARE(t.ui().texts("info"),
                 QStringList{"KASA Kodlu Grup veya Kullanicinin Deneme Formu Formunu Acma Yetkisi Yok"});
        // A text set here replaces the built sentence; the same USERD row still refuses the form.
        App().NoRightsMessage = "Bu ekran size kapalı.";
        auto* again = new TFSimple;
        again->setWindowTitle("Deneme Formu");
        QCOMPARE(ShowModalForm(again), 0);
        QCOMPARE(t.ui().texts("info").last(), QString("Bu ekran size kapalı."));
        // Allowed: it opens (and is closed here at once).
        auto* open = new TFSimple;
        // USERD has no row for this title, and that does not refuse the form even with security
        // on.
        open->setWindowTitle("Serbest Form");
        QTimer::singleShot(0, open, [open] { open->BtnPost->click(); });
        QCOMPARE(ShowModalForm(open), int(QDialog::Accepted));
    }

    void simpleDialogFollowsTheAddRight() {
        TestDatabase t;
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        App().UserLevel = 7;
        WriteParam("Sipmle Formlar", "Yetkilendirme", "1");
        // LISTE 1 with EKLE 0 withholds just the add right.
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,EKLE) VALUES ('KASA','Kur Girisi',1,0)");
        TFSimple dialog;
        dialog.setWindowTitle("Kur Girisi");
        auto* data = new QLineEdit(dialog.content());
        // Marked widgets follow the add right; the unmarked one stays enabled.
        TFSimple::markData(data);
        auto* other = new QLineEdit(dialog.content());
        dialog.show();
        QVERIFY(!dialog.BtnPost->isEnabled());
        QVERIFY(!data->isEnabled());
        QVERIFY(other->isEnabled());
        QVERIFY(dialog.BtnVazgec->isEnabled());
        dialog.hide();
        // Rights are applied on showing, so the dialog is hidden and shown again to pick up the
        // change. EKLE -1 grants the right as a nonzero value.
        RunSQL("UPDATE USERD SET EKLE=-1 WHERE KODU='KASA'");
        dialog.show();
        QVERIFY(dialog.BtnPost->isEnabled());
        QVERIFY(data->isEnabled());
    }

    void loginDialog() {
        TestDatabase t;
        UserAdmin::addUser("AYSE", "Ayşe", "", 3, "parola");
        TFLogin login;
        login.code()->setText("AYSE");
        login.password()->setText("yanlış");
        login.ok();
        QCOMPARE(login.lastError(), QString("Şifreniz Hatalı"));
        QCOMPARE(t.ui().texts("error").last(), QString("Şifreniz Hatalı"));
        QVERIFY(!App().LoginDone);
        // Only the password is replaced: the code typed for the failed attempt is still in its
        // field, and the same dialog accepts a second try.
        login.password()->setText("parola");
        login.ok();
        QVERIFY(App().LoginDone);
        QCOMPARE(App().UserCode, QString("AYSE"));
    }
};

QTEST_MAIN(TestRightsUi)
#include "test_rights_ui.moc"
