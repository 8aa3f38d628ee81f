// Rights on the screens, offscreen: refused forms, simple dialogs, the login dialog.
#include "AppContext.h"
#include "Errors.h"
#include "FormTables.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PasswordHash.h"
#include "Queries.h"
#include "ShowModalForm.h"
#include "TFLogin.h"
#include "TFSimple.h"
#include "TFUser.h"
#include "TFUserGrup.h"
#include "TFYetkiT.h"
#include "TestDatabase.h"
#include "UserAdmin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace fw;
using namespace fwui;
using namespace formsui;
using testsupport::TestDatabase;

// Each test makes its own TestDatabase, sets the user's group and level in the shared App(), and
// works the screens as a user would. Answers to questions are queued with enqueue() before the
// call that asks them, because that call does not return until it has one. Messages are read back
// by kind with texts(), where last() is the newest. Many results are then checked in the tables
// with SqlLookup(), not just on the screen.
class TestRightsUi : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the form tables are registered before any TestDatabase
    // is made.
    void initTestCase() { forms::registerFormTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void refusedFormDoesNotOpen() {
        TestDatabase t;
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        App().UserLevel = 7;
        // The right is found by group code and window title, so the title set on the form below
        // must equal FORM here. LISTE=0 is what refuses it.
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Deneme Formu',0)");
        auto* form = new TFSimple;
        form->setWindowTitle("Deneme Formu");
        QCOMPARE(ShowModalForm(form), 0);
        QCOMPARE(t.ui().texts("info"),
                 QStringList{"KASA Kodlu Grup veya Kullanicinin Deneme Formu Formunu Acma Yetkisi Yok"});
        // A message set here replaces the built-in sentence with the group and form names.
        App().NoRightsMessage = "Bu ekran size kapalı.";
        auto* again = new TFSimple;
        again->setWindowTitle("Deneme Formu");
        QCOMPARE(ShowModalForm(again), 0);
        QCOMPARE(t.ui().texts("info").last(), QString("Bu ekran size kapalı."));
        // Allowed: it opens (and is closed here at once).
        auto* open = new TFSimple;
        // No USERD row exists for this title, and a form without a row is not refused.
        open->setWindowTitle("Serbest Form");
        // ShowModalForm() blocks until the dialog closes, so the click is queued beforehand and
        // runs once the dialog's event loop starts.
        QTimer::singleShot(0, open, [open] { open->BtnPost->click(); });
        QCOMPARE(ShowModalForm(open), int(QDialog::Accepted));
    }

    void simpleDialogFollowsTheAddRight() {
        TestDatabase t;
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        App().UserLevel = 7;
        WriteParam("Sipmle Formlar", "Yetkilendirme", "1");
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,EKLE) VALUES ('KASA','Kur Girisi',1,0)");
        TFSimple dialog;
        dialog.setWindowTitle("Kur Girisi");
        auto* data = new QLineEdit(dialog.content());
        // Only fields marked as data follow the add right. The second edit is left unmarked to
        // show that it stays usable.
        TFSimple::markData(data);
        auto* other = new QLineEdit(dialog.content());
        dialog.show();
        QVERIFY(!dialog.BtnPost->isEnabled());
        QVERIFY(!data->isEnabled());
        QVERIFY(other->isEnabled());
        QVERIFY(dialog.BtnVazgec->isEnabled());
        // The dialog is hidden and shown again because the rights are applied when it is shown.
        // The -1 written to EKLE counts as granted, just as 1 would.
        dialog.hide();
        RunSQL("UPDATE USERD SET EKLE=-1 WHERE KODU='KASA'");
        dialog.show();
        QVERIFY(dialog.BtnPost->isEnabled());
        QVERIFY(data->isEnabled());
    }

    void userScreens() {
        TestDatabase t;
        UserAdmin::addUser("KASA", "Kasa", "", 2, "", true);
        UserAdmin::addUser("AYSE", "Ayşe", "KASA", 7, "gizli");
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('AYSE','Bir Form',1)");
        // Level 4 is still too low, as the level must be above 4. The check is made by open(), so
        // the form constructed directly below can be used at this level.
        App().UserLevel = 4;
        QVERIFY_THROWS_EXCEPTION(ValidationError, TFUser::open());

        TFUser users;
        users.start(0);
        QAbstractItemModel* model = users.grid()->model();
        // KASA was added as a group, so AYSE is the only row in the list of users.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->data(model->index(0, 3)).toString(), QString("******"));
        QVERIFY(model->setData(model->index(0, 1), "Ayşe Yılmaz", Qt::EditRole));
        QCOMPARE(SqlLookup("SELECT ADI FROM [USER] WHERE KODU='AYSE'"), QString("Ayşe Yılmaz"));
        // Read after the name was edited in the grid: the stored password is still a hash, so
        // saving the row did not write the "******" of the masked cell over it.
        QVERIFY(PasswordHash::isHash(SqlLookup("SELECT SIFRESI FROM [USER] WHERE KODU='AYSE'")));
        users.print();
        QCOMPARE(t.ui().texts("info").last(), QString("Güvenlik Açısından Bu Bilgiler Yazdırılamaz"));
        users.grid()->setCurrentIndex(model->index(0, 0));
        // The first answer refuses the question and the user stays; the second accepts, and the
        // user's rights rows go too.
        t.ui().enqueue(false);
        users.deleteUser();
        QCOMPARE(t.ui().texts("info").last(), QString("İşlem iptal Edildi"));
        t.ui().enqueue(true);
        users.deleteUser();
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM USERD WHERE KODU='AYSE'"), QString("0"));
        QCOMPARE(model->rowCount(), 0);

        TFUserGrup groups;
        groups.start(0);
        QCOMPARE(groups.currentGroup(), QString("KASA"));
        groups.addAllModules();
        QVERIFY(t.ui().texts("error").last().startsWith("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor"));
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Bir Form',0)");
        // The row was inserted by direct SQL, so the open data set has to be read again to see it.
        groups.tRights.reopen();
        UserAdmin::addUser("MUTFAK", "Mutfak", "", 2, "", true);
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('MUTFAK','Bir Form',0)");
        // A second screen, started after MUTFAK and its right exist, so it lists both groups: KASA
        // in row 0 and MUTFAK in row 1.
        TFUserGrup fresh;
        fresh.start(0);
        fresh.groups()->selectRow(1); // the rights shown are the selected group's
        QCOMPARE(fresh.currentGroup(), QString("MUTFAK"));
        // grantRow() works on the current row of the rights grid, so a row must be made current
        // first, and again after another group is selected.
        fresh.rights()->setCurrentIndex(fresh.rights()->model()->index(0, 0));
        fresh.grantRow(true);
        QCOMPARE(SqlLookup("SELECT LISTE FROM USERD WHERE KODU='MUTFAK'"), QString("1"));
        QCOMPARE(SqlLookup("SELECT LISTE FROM USERD WHERE KODU='KASA'"), QString("0"));
        fresh.groups()->selectRow(0);
        fresh.rights()->setCurrentIndex(fresh.rights()->model()->index(0, 0));
        fresh.grantRow(true);
        // Granting the row sets SIL and RAPOR as well as LISTE, though the row was inserted with
        // LISTE alone.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM USERD WHERE KODU='KASA' AND LISTE=1 AND SIL=1 AND RAPOR=1"),
                 QString("1"));
    }

    void formRightsScreen() {
        TestDatabase t;
        UserAdmin::addUser("KASA", "Kasa", "", 2, "", true);
        UserAdmin::addUser("MUTFAK", "Mutfak", "", 2, "", true);
        NamedPasswords::set("Sistem Şifresi", "9999");
        t.ui().enqueue(QString("1111"));
        // open() asks for the system password, and "1111" does not match the "9999" set above. The
        // screen constructed next is built directly and asks for none.
        QVERIFY(!TFYetkiT::open("Ürün Tanımları"));
        TFYetkiTDev screen("Ürün Tanımları");
        screen.start(0);
        t.ui().enqueue(true);
        // Once the question is accepted, both groups get a row for this form with LISTE=1.
        screen.addGroups(false);
        QCOMPARE(screen.grid()->model()->rowCount(), 2);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM USERD WHERE FORM='Ürün Tanımları' AND LISTE=1"),
                 QString("2"));
        screen.grid()->setCurrentIndex(screen.grid()->model()->index(0, 0));
        // Withdraws the right from the current group only: one of the two rows changes to 0.
        screen.grantRow(false);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM USERD WHERE FORM='Ürün Tanımları' AND LISTE=0"),
                 QString("1"));
    }

    // Refusals and a database that refuses are shown; the screens go on.
    void errorsAreShownOnTheScreens() {
        TestDatabase t;
        UserAdmin::addUser("AYSE", "Ayşe", "", 3, "parola");
        App().UserLevel = 3;
        TFYetkiTDev rights("Ürün Tanımları");
        rights.start(0);
        // Finds a button by its exact caption, or gives null, which the QVERIFY after the call
        // turns into a clear failure.
        auto buttonText = [](QWidget* w, const QString& text) -> QPushButton* {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == text)
                    return b;
            return nullptr;
        };
        QPushButton* users = buttonText(&rights, "Kullanıcı Tanımları Formu");
        QVERIFY(users);
        // The user's level is 3, so the click must end in a message on the screen, not in an
        // exception escaping from the event handler.
        QTest::mouseClick(users, Qt::LeftButton);
        QCOMPARE(t.ui().texts("error").last(), QString("Yetki Seviyeniz 4 ten büyük olmalıdır"));
        // A user added on the form gets no level above the one who adds it, and no password.
        App().UserLevel = 5;
        {
            TFUser form;
            form.start(0);
            // Started a second time on purpose; the steps that follow must work on a form that has
            // been started twice.
            form.start(0);
            t.ui().enqueue(QString("YENI"));
            form.newUser();
            // The new user takes the level of the one adding, which is 5 here.
            QCOMPARE(SqlLookup("SELECT YETKISI FROM [USER] WHERE KODU='YENI'"), QString("5"));
            QCOMPARE(SqlLookup("SELECT SIFRESI FROM [USER] WHERE KODU='YENI'"), QString());
            // Nor raised above it on the grid, directly or through a group of a higher level.
            UserAdmin::addUser("YONETIM", "Yönetim", "", 7, "", true);
            QAbstractItemModel* grid = form.grid()->model();
            // The row is looked up by its code, so the test does not depend on where the new user
            // is sorted.
            int row = 0;
            while (grid->index(row, 0).data().toString() != "YENI")
                ++row;
            // Column 4 holds the level and column 6 the group. Level 7 is above the editor's 5 and
            // is refused, and so is group YONETIM, which has level 7; level 4 is accepted.
            QVERIFY(!grid->setData(grid->index(row, 4), 7));
            QCOMPARE(t.ui().texts("error").last(),
                     QString("Kendi yetki seviyenizden (5) yüksek bir seviye veremezsiniz."));
            QVERIFY(!grid->setData(grid->index(row, 6), "YONETIM"));
            QVERIFY(grid->setData(grid->index(row, 4), 4));
            QCOMPARE(SqlLookup("SELECT YETKISI FROM [USER] WHERE KODU='YENI'"), QString("4"));
            QCOMPARE(SqlLookup("SELECT GRUBU FROM [USER] WHERE KODU='YENI'"), QString());
        }
        // Saving a user while the table is gone.
        TFUser form;
        form.start(0);
        QAbstractItemModel* model = form.grid()->model();
        // The table is renamed after the form has loaded its rows, so only the save fails. Once
        // the name is restored, the same edit must succeed on the same model, which shows that the
        // failed save left it usable.
        RunSQL("ALTER TABLE [USER] RENAME TO USER_YOK");
        QVERIFY(!model->setData(model->index(0, 1), "Ayşe Yılmaz"));
        QVERIFY(!t.ui().texts("error").isEmpty());
        RunSQL("ALTER TABLE USER_YOK RENAME TO [USER]");
        QVERIFY(model->setData(model->index(0, 1), "Ayşe Yılmaz"));
        QCOMPARE(SqlLookup("SELECT ADI FROM [USER] WHERE KODU='AYSE'"), QString("Ayşe Yılmaz"));
    }

    // A wrong password leaves LoginDone unset and the dialog ready for another try; the right one
    // sets it and records the user's code.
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
        login.password()->setText("parola");
        login.ok();
        QVERIFY(App().LoginDone);
        QCOMPARE(App().UserCode, QString("AYSE"));
    }

    // Cancel before the program's event loop runs (a login at start-up) still ends the program.
    void loginCancelledAtStartUp() {
        TestDatabase t;
        App().LoginDone = false;
        TFLogin login;
        login.show();
        t.ui().enqueue(true); // "Program Kapanacaktır ; Emin misiniz ?"
        QPushButton* cancel = nullptr;
        // The caption is compared with its "&", which Qt keeps in the button's text as the
        // shortcut mark.
        for (QPushButton* b : login.findChildren<QPushButton*>())
            if (b->text() == "&Cancel")
                cancel = b;
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Qt's quit() has no effect before the event loop runs, so the wish to end is kept in this
        // flag for the start-up code to read.
        QVERIFY(App().QuitRequested);
        QVERIFY(!login.isVisible());
        // App() is shared by the whole process, so the flag is cleared before anything else runs.
        App().QuitRequested = false;
    }
};

// Creates the QApplication that the widgets in these tests need.
QTEST_MAIN(TestRightsUi)
#include "test_rights_ui.moc"
