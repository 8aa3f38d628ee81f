/*
 * Signs users in and keeps the session's identity in the AppContext and in the connection's audit
 * fields. begin clears the identity, signIn checks the password and fills it again, and recheck
 * later compares the session with the USER row and refreshes group, name and level. The level
 * comes from the row of the user's group, or from the user's own row when there is no group.
 * Changes of state are recorded in ERISIM through TrackAccess, which finds the user by the code
 * held in the AppContext at that moment.
 */
#include "UserLogin.h"

#include "AppContext.h"
#include "Clock.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "PasswordHash.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TFSDM.h"
#include "UserInterface.h"

namespace fw {

namespace {

// Runs at every sign-in but acts only while USER is empty. S belongs to GENEL, so its level 7 is
// read from the GENEL row. Neither row gets a password, which makes signIn ask for one.
void firstStart(TMorvaneDB& db) {
    auto any = db.exec("SELECT COUNT(*) FROM [USER]");
    if (!any.next() || any.value(0).toInt() > 0)
        return;
    any.finish();
    // Both rows or neither: a single row left behind would make the count non-zero, and the other
    // would not be added at the next start.
    Transaction t(db);
    db.exec("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,MODUL1) VALUES ('GENEL','GENEL',7,1,1,1)");
    db.exec("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,YGRUBU,SUBEID,MODUL1) VALUES "
            "('S','Supervisor','GENEL',7,0,1,1)");
    t.commit();
    ShowInfo("İlk Kullanıcı Kodu S Olarak Eklenmiştir !");
}

// A user or group without a password (S and GENEL at first start, users added
// without one) sets one at its first sign-in: nobody signs in with an empty password.
QString askNewPassword(const QString& user) {
    QString first, second;
    UserInterface& ui = CurrentUserInterface();
    if (!ui.inputQuery("Yeni Şifre", user + " kullanıcısı için yeni şifreyi giriniz.", first, true) ||
        first.isEmpty())
        throw ValidationError("Şifre belirlenmeden giriş yapılamaz.");
    // Cancelling the second prompt ends like a mismatch, and nothing has been stored by then.
    if (!ui.inputQuery("Yeni Şifre", "Yeni şifreyi tekrar giriniz.", second, true) || second != first)
        throw ValidationError("Girilen şifreler birbirini tutmuyor.");
    return first;
}

} // namespace

// Works for any code in USER, person or group. A missing row and a NULL level both give 0, the
// same value begin and cancel set.
int UserLogin::levelOf(const QString& group) {
    auto q = FSDM->DB.exec("SELECT YETKISI FROM [USER] WHERE KODU=?", {group});
    return q.next() ? q.value(0).toInt() : 0;
}

QString UserLogin::begin() {
    // Comes first because the steps below and the later sign-in read USER.
    SchemaSteps::EnsureTableOnce("User Tablosu 4Guncellendi", "USER");
    AppContext& app = App();
    const QString previous = app.UserCode;
    FSDM->ShowLoginStatus();
    // Must run before the fields are cleared: it looks up the leaving user by UserCode and also
    // records BranchId.
    TrackAccess("P");
    app.UserLevel = 0;
    app.UserCode.clear();
    app.UserGroup.clear();
    app.UserName.clear();
    app.LoginDone = false;
    return previous;
}

void UserLogin::signIn(const QString& codeIn, const QString& password) {
    const QString code = codeIn.trimmed();
    if (code.isEmpty())
        throw ValidationError("Kullanıcı Kodunu Giriniz");
    TMorvaneDB& db = FSDM->DB;
    firstStart(db);
    auto row = db.exec("SELECT KODU,SIFRESI,DIL,GRUBU,SKODU,GOREVI,ADI FROM [USER] WHERE KODU=?", {code});
    if (!row.next())
        throw ValidationError("Kullanıcı Kodunuz Bulunamadı.");
    // Everything needed is copied out before finish() ends the result. The code is taken from the
    // row, not from what was typed.
    const QString user = row.value(0).toString();
    QString stored = row.value(1).toString();
    const QString language = row.value(2).toString();
    const QString group = row.value(3).toString();
    const QString branches = row.value(4).toString();
    const QString role = row.value(5).toString();
    const QString name = row.value(6).toString();
    row.finish();

    // No password is set yet: only a blank entry leads on to choosing one, while a typed one is
    // refused like any wrong password.
    if (stored.isEmpty()) {
        if (!password.isEmpty())
            throw ValidationError("Şifreniz Hatalı");
        stored = PasswordHash::hash(askNewPassword(user));
        db.exec("UPDATE [USER] SET SIFRESI=? WHERE KODU=?", {stored, user});
    } else {
        bool rehash = false;
        if (!PasswordHash::verify(password, stored, &rehash))
            throw ValidationError("Şifreniz Hatalı");
        if (rehash) {
            // The local copy changes together with the row, since it goes into UserPassword below
            // and recheck compares that with the database.
            stored = PasswordHash::hash(password); // kept as typed by an older installation
            db.exec("UPDATE [USER] SET SIFRESI=? WHERE KODU=?", {stored, user});
        }
    }

    // Every refusal above throws before this point, so a failed sign-in leaves the AppContext as
    // it was.
    AppContext& app = App();
    app.ProgramLanguage = language.isEmpty() ? QStringLiteral("TURKISH") : language;
    app.UserCode = user;
    // With the log parameter on, user S on a host named KASA1 is written as "S (KASA1)"; otherwise
    // the text is empty.
    db.eUserCode =
        ReadParam("Log", "Database LogTut Aktif", "1") == "1" ? user + " (" + app.HostName + ")" : QString();
    // A user without a group counts as its own group, so levelOf then reads the user's own
    // YETKISI.
    app.UserGroup = group.isEmpty() ? user : group;
    app.UserPassword = stored; // the hash: the database dialog confirms the user with it
    app.UserLevel = levelOf(app.UserGroup);
    app.BranchList = branches;
    // The branch fields are emptied so that nothing of an earlier user's branch carries over; 1=1
    // is a condition that holds for every row.
    db.eSUBEID.clear();
    app.BranchFilter = "1=1";
    app.BranchId.clear();
    app.BranchCode.clear();
    app.BranchName.clear();
    app.UserRole = role;
    app.UserName = name;
    app.LoginDone = true;
    if (ReadParam("DIL", "Program Dili Kullanıcıya Göre Değişsin", "0") == "1") {
        app.ProgramLanguage = language.isEmpty() ? QStringLiteral("TURKISH") : language;
        app.IsEnglish = app.ProgramLanguage != "TURKISH";
    }
    // Needs the new UserCode set above. BranchId has just been cleared, so the branch is recorded
    // as 0.
    TrackAccess("A");
    FSDM->ShowLoginStatus();
}

// Takes the identity from the row alone: language, branch fields and UserPassword keep their
// values, and no access is recorded.
void UserLogin::actAs(const QString& code) {
    auto q = FSDM->DB.exec("SELECT GRUBU,ADI FROM [USER] WHERE KODU=?", {code});
    if (!q.next())
        throw ValidationError("Kullanıcı bulunamadı: " + code);
    AppContext& app = App();
    app.UserCode = code;
    app.UserGroup = q.value(0).toString().isEmpty() ? code : q.value(0).toString();
    app.UserName = q.value(1).toString();
    q.finish();
    app.UserLevel = levelOf(app.UserGroup);
    FSDM->DB.eUserCode =
        ReadParam("Log", "Database LogTut Aktif", "1") == "1" ? code + " (" + app.HostName + ")" : QString();
    app.LoginDone = true;
}

bool UserLogin::cancel() {
    // The level drops to 0 before the question, so it stays 0 even when the answer is no.
    App().UserLevel = 0;
    return AskYesNo("Program Kapanacaktır ; Emin misiniz ?");
}

bool UserLogin::recheck() {
    AppContext& app = App();
    try {
        auto q = FSDM->DB.exec("SELECT GRUBU,ADI,SIFRESI FROM [USER] WHERE KODU=?", {app.UserCode});
        if (!q.next())
            return false;
        const QString stored = q.value(2).toString();
        // A password changed since sign-in no longer equals the hash kept in UserPassword, and the
        // check fails.
        if (!stored.isEmpty() && stored != app.UserPassword)
            return false;
        const QString group = q.value(0).toString();
        app.UserGroup = group.isEmpty() ? app.UserCode : group;
        app.UserName = q.value(1).toString();
        q.finish();
        app.UserLevel = levelOf(app.UserGroup); // as at login: the group's level
        return true;
    } catch (const DatabaseError&) {
        // A database error counts as a failed check and does not reach the caller.
        return false;
    }
}

void UserLogin::TrackAccess(const QString& status) {
    TMorvaneDB& db = FSDM->DB;
    // On SQLite nothing is recorded, and the ERISIM table is not asked for either.
    if (!db.dialect().isPostgres() || ReadParam("Sistem", "Erisimleri izle", "1") != "1")
        return;
    SchemaSteps::EnsureTableOnce("ERISIM Tablosu 1Yaratildi", "ERISIM");
    try {
        auto id = db.exec("SELECT USERID FROM [USER] WHERE KODU=?", {App().UserCode});
        // A code without a row, such as the empty one before the first sign-in, is recorded under
        // user 0.
        const int user = id.next() ? id.value(0).toInt() : 0;
        id.finish();
        const QDateTime now = Clock::now();
        const int branch = App().BranchId.toInt();
        const QVariant day = db.dialect().toDb(now.date(), FieldKind::Date);
        const QVariant time = db.dialect().toDb(now, FieldKind::DateTime);
        // Keeps one row per user, holding the latest state: the update is tried first, and only
        // when it meets no row is one inserted.
        auto updated = db.exec("UPDATE ERISIM SET TARIH=?,SAAT=?,SUBEID=?,STATU=? WHERE USERID=?",
                               {day, time, branch, status, user});
        if (updated.numRowsAffected() == 0)
            db.exec("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (?,?,?,?,?)",
                    {user, day, time, branch, status});
    } catch (const DatabaseError& e) {
        // A failure while recording is only shown in the status text, so it does not stop a
        // sign-in.
        SetStatusText(e.message, 0);
    }
}

} // namespace fw
