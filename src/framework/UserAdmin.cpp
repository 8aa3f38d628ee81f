/*
 * Maintains the rows of USER, which holds both people and groups, and of USERD, which holds nine
 * rights per code and form, through the shared connection FSDM->DB. The order of the rights is
 * fixed in one list: the SQL texts are built from it while the values are given by position, so
 * the two must change together. Levels are read through UserLogin::levelOf. checkGrantable is a
 * separate step for the caller; addUser does not run it.
 */
#include "UserAdmin.h"

#include "AppContext.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"
#include "PasswordHash.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "UserLogin.h"

#include <QFile>

namespace fw {

// A tenth name here would also need a tenth value in addAllModules and addForForm, whose value
// lists are written out by hand; setAllRights counts the columns itself.
const QStringList& UserAdmin::rightColumns() {
    static const QStringList columns{"LISTE",  "EKLE",   "YENILE", "SIL",  "SEC",
                                     "COGALT", "YAZDIR", "DETAY",  "RAPOR"};
    return columns;
}

void UserAdmin::addUser(const QString& code, const QString& name, const QString& group, int level,
                        const QString& password, bool isGroup) {
    if (code.trimmed().isEmpty())
        throw ValidationError("Kullanıcı Kodunu Giriniz");
    TMorvaneDB& db = FSDM->DB;
    auto exists = db.exec("SELECT KODU FROM [USER] WHERE KODU=?", {code});
    if (exists.next())
        throw ValidationError(code + " kodlu kullanıcı zaten var.");
    exists.finish();
    // Through the dataset, so that its checks (the widths of the columns) apply.
    TDDSet user(&db);
    user.eTableName = "USER";
    // The condition is false for every row, so the dataset opens empty and serves only to append.
    user.eFilter = "1=0";
    user.open();
    user.append();
    try {
        user.setValue("KODU", code);
        user.setValue("ADI", name);
        user.setValue("GRUBU", group);
        user.setValue("YETKISI", level);
        user.setValue("YGRUBU", isGroup ? 1 : 0);
        // Without a password NULL is stored; signIn reads that as an empty text and asks for a new
        // one.
        user.setValue("SIFRESI", password.isEmpty() ? QVariant() : QVariant(PasswordHash::hash(password)));
        user.setValue("SUBEID", 1);
        user.setValue("MODUL1", 1);
        user.post();
    } catch (...) {
        user.cancel();
        throw;
    }
}

// One's own level may still be given: at level 5, granting 5 passes and 6 throws. The group is
// looked up as well, so level 3 together with a group of level 7 is refused too.
void UserAdmin::checkGrantable(int level, const QString& group) {
    const int own = App().UserLevel;
    if (level > own || (!group.trimmed().isEmpty() && UserLogin::levelOf(group.trimmed()) > own))
        throw ValidationError("Kendi yetki seviyenizden (" + QString::number(own) +
                              ") yüksek bir seviye veremezsiniz.");
}

void UserAdmin::setPassword(const QString& code, const QString& password) {
    // An empty password is stored as an empty text and not hashed, because signIn recognises a
    // password still to be chosen by exactly that.
    auto q = FSDM->DB.exec("UPDATE [USER] SET SIFRESI=? WHERE KODU=?",
                           {password.isEmpty() ? QString() : PasswordHash::hash(password), code});
    if (q.numRowsAffected() == 0)
        throw ValidationError("Kullanıcı Kodunuz Bulunamadı.");
}

void UserAdmin::deleteUser(const QString& code) {
    TMorvaneDB& db = FSDM->DB;
    // If the second delete throws, t is destroyed uncommitted and takes the first one back.
    Transaction t(db);
    db.exec("DELETE FROM USERD WHERE KODU=?", {code});
    db.exec("DELETE FROM [USER] WHERE KODU=?", {code});
    t.commit();
}

int UserAdmin::addAllModules(const QString& group) {
    QFile file(InstallFolder::path("Users.Cfg"));
    if (!file.open(QIODevice::ReadOnly))
        throw ValidationError(
            Translate("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma Parametrelerinden "
                      "Form Adı Kaydet Modunu Aktif hale getiriniz."));
    const QStringList forms = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const bool byLevel = ReadParam("Yetkilendirme", "Hakların Sil haric hepsi TRUE gelsin", "1") == "1";
    const int level = UserLogin::levelOf(group);
    TMorvaneDB& db = FSDM->DB;
    const QString columns = "KODU,FORM," + rightColumns().join(',');
    int added = 0;
    Transaction t(db);
    for (QString form : forms) {
        // Trimming also removes the carriage return of Windows line ends, which would otherwise
        // become part of the form name.
        form = form.trimmed();
        // A form listed twice is added once: the second look finds the row inserted earlier in
        // this transaction.
        auto has = db.exec("SELECT KODU FROM USERD WHERE KODU=? AND FORM=?", {group, form});
        if (form.isEmpty() || has.next())
            continue;
        has.finish();
        QVariantList own{group, form};
        // Level 2 gives 1,1,0,0,1,1,1,1,1: LISTE and EKLE are granted, YENILE and SIL are not, and
        // the last five do not depend on the level. With the parameter off all nine are NULL.
        if (byLevel)
            own << int(level >= 1) << int(level >= 2) << int(level >= 3) << int(level >= 4) << 1 << 1 << 1
                << 1 << 1;
        else
            own << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
                << QVariant() << QVariant() << QVariant();
        db.exec("INSERT INTO USERD (" + columns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?)", own);
        db.exec("INSERT INTO USERD (" + columns + ") VALUES (?,?,1,1,1,1,1,1,1,1,1)",
                {group, form + " Menu"});
        // Counts forms, not rows: three new forms return 3 and leave six rows.
        ++added;
    }
    t.commit();
    return added;
}

int UserAdmin::addForForm(const QString& form, bool users) {
    const QString who = users ? "(YGRUBU=0 OR YGRUBU IS NULL )" : "YGRUBU<>0";
    // The form is bound twice, first as the FORM value of the new rows, then in the subquery that
    // leaves out codes already having a row for it.
    auto q = FSDM->DB.exec("INSERT INTO USERD (KODU,FORM," + rightColumns().join(',') +
                               ")  SELECT KODU,?,1,1,1,1,1,1,1,1,1 FROM [USER] WHERE " + who +
                               " AND  KODU NOT IN (SELECT KODU FROM USERD WHERE FORM=?)",
                           {form, form});
    return q.numRowsAffected();
}

void UserAdmin::setAllRights(const QString& group, const QString& form, bool granted) {
    QStringList sets;
    for (const QString& c : rightColumns())
        sets << c + "=?";
    QVariantList values;
    for (int i = 0; i < rightColumns().size(); ++i)
        values << int(granted);
    // The WHERE values come last, after one value for each right, to match the order of the
    // placeholders.
    values << group << form;
    FSDM->DB.exec("UPDATE USERD SET " + sets.join(',') + " WHERE KODU=? AND FORM=?", values);
}

} // namespace fw
