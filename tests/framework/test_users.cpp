// Users, rights and named passwords.
#include "AppContext.h"
#include "Errors.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PasswordHash.h"
#include "Queries.h"
#include "Rights.h"
#include "TDDSet.h"
#include "TestDatabase.h"
#include "UserAdmin.h"
#include "UserLogin.h"

#include <QFile>
#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

namespace {

// Covers rights per form, signing in, first passwords, named passwords, access tracking and user
// maintenance. The helpers write rows to USERD, read the stored password and turn a refused
// sign-in into its message. Sign-in leaves the user, group and level in the global App(), where
// the rights functions find the level and recheck compares against the database. UserLogin::begin
// is called before signing in, and typed passwords are queued on the test interface in the order
// they are asked for.
void right(const QString& group, const QString& form, const QVariant& liste, const QVariant& yenile = 0) {
    RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,YENILE,SEC,EKLE) VALUES (?,?,?,?,0,0)",
           {group, form, liste, yenile});
}

QString storedPassword(const QString& code) {
    // USER is a reserved word in PostgreSQL; the brackets become quotes for the engine.
    return SqlLookup("SELECT SIFRESI FROM [USER] WHERE KODU=?", {code});
}

// Gives the message of the refusal, or an empty string when the sign-in succeeds. Only
// ValidationError is caught, so a database error still fails the test.
QString loginFails(const QString& code, const QString& password) {
    try {
        UserLogin::signIn(code, password);
    } catch (const ValidationError& e) {
        return e.message;
    }
    return {};
}

} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void rightsTable_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("canList");
        QTest::addColumn<bool>("canUpdate");
        // A row in USERD decides alone; the level counts only when the form has no row.
        QTest::newRow("row refuses even at level 7") << "KASA" << 7 << "Kapali Form" << false << false;
        // Without a row, listing needs level 1 and updating level 3, as this and the next two
        // cases show.
        QTest::newRow("no row, level 1 lists") << "KASA" << 1 << "Serbest Form" << true << false;
        QTest::newRow("no row, level 3 updates") << "KASA" << 3 << "Serbest Form" << true << true;
        QTest::newRow("no row, level 0") << "KASA" << 0 << "Serbest Form" << false << false;
        // Level 0 would refuse, so the right can come only from the row. The case after it shows
        // that -1 counts as true as well.
        QTest::newRow("stored as 1") << "KASA" << 0 << "Bir Form" << true << true;
        QTest::newRow("stored as -1") << "KASA" << 0 << "Eksi Form" << true << true;
        // A group named O has full rights on the same form. Cutting the name at the apostrophe
        // would find that row instead of the refusing one.
        QTest::newRow("apostrophe gets its own row") << "O'Neil" << 7 << "Bir Form" << false << false;
        // Pasted into the statement, this name would match every row, among them those that allow.
        // Passed as a value it matches none, and level 0 then refuses.
        QTest::newRow("quote cannot widen") << "X' OR '1'='1" << 0 << "Bir Form" << false << false;
    }
    void rightsTable() {
        QFETCH(QString, group);
        QFETCH(int, level);
        QFETCH(QString, form);
        QFETCH(bool, canList);
        QFETCH(bool, canUpdate);
        TestDatabase t;
        right("KASA", "Kapali Form", 0);
        right("KASA", "Bir Form", 1, 1);
        right("KASA", "Eksi Form", -1, -1);
        right("O'Neil", "Bir Form", 0);
        right("O", "Bir Form", 1, 1);
        App().UserLevel = level;
        QCOMPARE(CanList(group, form), canList);
        QCOMPARE(CanUpdate(group, form), canUpdate);
    }

    // At level 7 a form without a row would be allowed, so the refusal can come only from the
    // failed query.
    void rightsErrorDenies() {
        TestDatabase t;
        App().UserLevel = 7;
        t.db().execRaw("DROP TABLE USERD");
        QVERIFY(!CanList("GENEL", "Herhangi Form"));
    }

    void firstStartAndLogin() {
        TestDatabase t;
        UserLogin::begin();
        QCOMPARE(loginFails("", ""), QString("Kullanıcı Kodunu Giriniz"));
        // By the time this unknown code is refused, the empty user table has been given S and the
        // group GENEL.
        QCOMPARE(loginFails("YOK", ""), QString("Kullanıcı Kodunuz Bulunamadı."));
        QCOMPARE(t.ui().texts("info"), QStringList{"İlk Kullanıcı Kodu S Olarak Eklenmiştir !"});
        QCOMPARE(SqlLookup("SELECT YETKISI FROM [USER] WHERE KODU='GENEL' AND YGRUBU<>0"), QString("7"));
        // S has no password: the first sign-in sets one, typed twice.
        t.ui().enqueue(QString("gizli"));
        // The two entries differ, so nothing is stored and the next attempt asks for both again.
        t.ui().enqueue(QString("başka"));
        QCOMPARE(loginFails("S", ""), QString("Girilen şifreler birbirini tutmuyor."));
        t.ui().enqueue(QString("gizli"));
        t.ui().enqueue(QString("gizli"));
        QCOMPARE(loginFails("S", ""), QString());
        QVERIFY(PasswordHash::isHash(storedPassword("S")));
        // Now that a password is stored, an empty one is simply wrong and opens no dialog.
        QCOMPARE(loginFails("S", ""), QString("Şifreniz Hatalı"));
        QCOMPARE(loginFails("S", "yanlış"), QString("Şifreniz Hatalı"));
        QCOMPARE(loginFails("S", "gizli"), QString());
        QCOMPARE(App().UserCode, QString("S"));
        QCOMPARE(App().UserGroup, QString("GENEL"));
        QCOMPARE(App().UserLevel, 7);
        QCOMPARE(App().UserName, QString("Supervisor"));
        QVERIFY(App().LoginDone);
        QVERIFY(t.db().eUserCode.startsWith("S ("));
        // App() keeps the stored form, not the typed text.
        QCOMPARE(App().UserPassword, storedPassword("S"));
    }

    // Nobody signs in with an empty password: the group GENEL of the first start and a user
    // added without a password set one first, like S.
    void emptyPasswordIsSetFirst_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("first-start group") << "GENEL";
        QTest::newRow("user added without a password") << "YENI";
    }
    void emptyPasswordIsSetFirst() {
        QFETCH(QString, code);
        TestDatabase t;
        UserLogin::begin();
        QCOMPARE(loginFails("YOK", ""), QString("Kullanıcı Kodunuz Bulunamadı.")); // the first start
        UserAdmin::addUser("YENI", "Yeni", "GENEL", 3, "");
        // A cancelled dialog ends the sign-in; the user stays without a password and is asked
        // again next time.
        t.ui().enqueue(false); // the new password is not given
        QCOMPARE(loginFails(code, ""), QString("Şifre belirlenmeden giriş yapılamaz."));
        QVERIFY(!App().LoginDone);
        QCOMPARE(t.ui().texts("question").last(),
                 "Yeni Şifre: " + code + " kullanıcısı için yeni şifreyi giriniz.");
        t.ui().enqueue(QString("kapı"));
        t.ui().enqueue(QString("kapı"));
        QCOMPARE(loginFails(code, ""), QString());
        QVERIFY(App().LoginDone);
        // The password set during the previous call is in force at once.
        QCOMPARE(loginFails(code, ""), QString("Şifreniz Hatalı"));
        QCOMPARE(loginFails(code, "kapı"), QString());
    }

    void levelComesFromTheGroup() {
        TestDatabase t;
        UserLogin::begin();
        // The last argument makes KASA a group; its level 2 then applies to its members.
        UserAdmin::addUser("KASA", "Kasa Grubu", "", 2, "", true);
        // Her own level 7 does not count: with the group KASA she signs in at level 2.
        UserAdmin::addUser("AYSE", "Ayşe", "KASA", 7, "1234");
        // A user without a group is his own group, so his own level 4 applies.
        UserAdmin::addUser("TEK", "Tek Başına", "", 4, "abc");
        QCOMPARE(loginFails("AYSE", "1234"), QString());
        QCOMPARE(App().UserGroup, QString("KASA"));
        QCOMPARE(App().UserLevel, 2);
        QCOMPARE(loginFails("TEK", "abc"), QString());
        QCOMPARE(App().UserGroup, QString("TEK"));
        QCOMPARE(App().UserLevel, 4);
        // After a switch of database the same rule holds.
        RunSQL("UPDATE [USER] SET YETKISI=1 WHERE KODU='TEK'");
        // recheck reads the level again without asking for the password, so 4 becomes 1.
        QVERIFY(UserLogin::recheck());
        QCOMPARE(App().UserLevel, 1);
        // The stored password no longer equals the one kept at sign-in, so recheck refuses.
        RunSQL("UPDATE [USER] SET SIFRESI='başka' WHERE KODU='TEK'");
        QVERIFY(!UserLogin::recheck());
    }

    void plainPasswordIsReplacedByItsHash() {
        TestDatabase t;
        UserLogin::begin();
        RunSQL("INSERT INTO [USER] (KODU,ADI,YETKISI,SIFRESI) VALUES ('ESKI','Eski',3,'parola')");
        // The comparison is case sensitive, and a failed attempt must leave the old value as it
        // was.
        QCOMPARE(loginFails("ESKI", "Parola"), QString("Şifreniz Hatalı"));
        QCOMPARE(storedPassword("ESKI"), QString("parola"));
        // Only a successful sign-in replaces the plain text; the last sign-in below is checked
        // against the hash.
        QCOMPARE(loginFails("ESKI", "parola"), QString());
        QVERIFY(PasswordHash::isHash(storedPassword("ESKI")));
        QCOMPARE(loginFails("ESKI", "parola"), QString());
    }

    void namedPasswords() {
        TestDatabase t;
        // A named password that was never set lets everyone through.
        QVERIFY(AskPassword("Adisyon Satir Sil"));
        QVERIFY(t.ui().texts("question").isEmpty()); // no dialog without a stored password
        QVERIFY(NamedPasswords::set("Adisyon Satir Sil", "1111"));
        QVERIFY(PasswordHash::isHash(ReadParam("Sistem", "Adisyon Satir Sil", "")));
        t.ui().enqueue(QString("1111"));
        QVERIFY(AskPassword("Adisyon Satir Sil"));
        QCOMPARE(t.ui().texts("question").last(),
                 QString("Adisyon Satir Sil Giriniz: Adisyon Satir Sil Giriniz"));
        t.ui().enqueue(QString("2222"));
        QVERIFY(!AskPassword("Adisyon Satir Sil"));
        QCOMPARE(t.ui().texts("info").last(), QString("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
        // The system password always asks, even when none is set.
        t.ui().enqueue(QString(""));
        // With no system password stored, an empty answer is the right one.
        QVERIFY(AskSystemPassword());
        QCOMPARE(t.ui().texts("question").last(),
                 QString("Please Enter System Password: Sistem Şifrenizi Giriniz."));
        t.ui().enqueue(false); // cancelled
        QVERIFY(!AskSystemPassword());
        // An older installation's plain value works once and becomes a hash.
        WriteParam("Sistem", "Sistem Şifresi", "eski");
        t.ui().enqueue(QString("eski"));
        QVERIFY(AskSystemPassword());
        QVERIFY(PasswordHash::isHash(ReadParam("Sistem", "Sistem Şifresi", "")));
    }

    void passwordsStayOutOfTheLog() {
        TestDatabase t;
        UserAdmin::addUser("ALI", "Ali", "", 3, "");
        t.db().eUserCode = "ADMIN";
        TDDSet users;
        users.eTableName = "USER";
        users.eFilter = "KODU='ALI'";
        users.open();
        // One secret and one ordinary field change together, so the entry has to be written with
        // the secret left out.
        users.setValue("SIFRESI", PasswordHash::hash("çokgizli"));
        users.setValue("ADI", "Ali Veli");
        users.post();
        const QString log =
            SqlLookup("SELECT DEGISIKLIK FROM [LOG]") + SqlLookup("SELECT ICERIK1 FROM [LOG]");
        // Shows that the change was logged; the two checks below would also pass on an empty log.
        QVERIFY(log.contains("Ali Veli"));
        QVERIFY(!log.contains("SIFRESI"));
        // The algorithm's name is part of the hash text, so this would find a hash logged under
        // another name.
        QVERIFY(!log.contains("argon"));
    }

    void accessIsTracked() {
        TestDatabase t;
        UserLogin::begin();
        UserAdmin::addUser("AYSE", "Ayşe", "", 3, "x");
        UserLogin::signIn("AYSE", "x");
        const QString mine =
            "SELECT STATU FROM ERISIM WHERE USERID=(SELECT USERID FROM [USER] WHERE KODU='AYSE')";
        // Access is tracked on the server only; in an embedded file the lookups find no row.
        const bool server = t.db().dialect().isPostgres();
        QCOMPARE(SqlLookup(mine), server ? QString("A") : QString());
        UserLogin::begin(); // the login opens again: the same row says "P"
        QCOMPARE(SqlLookup(mine), server ? QString("P") : QString());
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ERISIM"), server ? QString("2") : QString("0"));
    }

    void maintenance() {
        TestDatabase t;
        UserAdmin::addUser("KASA", "Kasa", "", 2, "", true);
        // No form name has been recorded yet, so there is nothing to add and the call refuses.
        QVERIFY_THROWS_EXCEPTION(ValidationError, UserAdmin::addAllModules("KASA"));
        App().RecordFormNames = true;
        Rights::RecordFormName("Ürün Tanımları");
        Rights::RecordFormName("Masa Tanımları");
        Rights::RecordFormName("Ürün Tanımları");
        // Three calls recorded two different names, and the repeat is not counted. A second run
        // adds nothing, as both already have their rows.
        QCOMPARE(UserAdmin::addAllModules("KASA"), 2);
        QCOMPARE(UserAdmin::addAllModules("KASA"), 0);
        // Each form has two rows, one under its own name and one with " Menu" added: 2 x 2 = 4.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM USERD WHERE KODU='KASA'"), QString("4"));
        // A high level for the person shows that the answers below come from the rows, which were
        // filled from KASA's level 2.
        App().UserLevel = 7;
        QVERIFY(CanList("KASA", "Ürün Tanımları"));
        QVERIFY(!CanUpdate("KASA", "Ürün Tanımları")); // level 2: no update
        QVERIFY(CanUpdate("KASA", "Ürün Tanımları Menu"));
        UserAdmin::setAllRights("KASA", "Ürün Tanımları", true);
        QVERIFY(CanUpdate("KASA", "Ürün Tanımları"));
        UserAdmin::addUser("YONETIM", "Yönetim", "", 7, "", true);
        // KASA already has a row for this form, so only YONETIM gets one.
        QCOMPARE(UserAdmin::addForForm("Ürün Tanımları", false), 1);
        // Deleting the group must take its rights along; rows left behind would apply to a later
        // group of the same code.
        UserAdmin::deleteUser("KASA");
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM USERD WHERE KODU='KASA'"), QString("0"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM [USER] WHERE KODU='KASA'"), QString("0"));
    }
};

QTEST_GUILESS_MAIN(TestUsers)
#include "test_users.moc"
