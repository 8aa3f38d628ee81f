/*
 * Lists the rows of USER that are not groups and lets them be edited in the grid, while adding,
 * deleting and the password dialog go through UserAdmin. Grid edits pass the hooks of tUser, which
 * check level and group and hash a typed password before the post. UserAdmin is called without
 * tUser, so the commands that change data end in reload() to show the new state. Commands for an
 * existing user take it from the current grid row and change nothing when there is none.
 */
#include "TFUser.h"

#include "AppContext.h"
#include "DataSetModel.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "OpenStdForm.h"
#include "PasswordHash.h"
#include "TFSifreGir.h"
#include "TFUserGrup.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace formsui {

TFUser::TFUser(QWidget* parent) : TFStdAdo("FUser", "Kullanici Tanimlari", parent) {
    tUser.eTableName = "USER";
    // Groups live in the same table with a non-zero YGRUBU; TFUserGrup lists them with the
    // opposite condition.
    tUser.eFilter = "YGRUBU=0 OR YGRUBU IS NULL";
    tUser.eOrder = "KODU";
    tUser.BeforePost = [](fw::TDDSet& d) {
        // A password typed anywhere is kept only as its hash.
        const QString typed = d.asString("SIFRESI");
        // A post of some other field carries the stored hash through here too; hashing it a second
        // time would make the password unusable.
        if (!typed.isEmpty() && !fw::PasswordHash::isHash(typed))
            d.setValue("SIFRESI", fw::PasswordHash::hash(typed));
    };
    // The result of checkGrantable is not looked at, so it can stop a value only by throwing. A
    // changed group is checked with 0 in place of the level.
    tUser.OnValidate = [](fw::TDDSet&, const QString& field, const QVariant& value) {
        if (field == "YETKISI")
            fw::UserAdmin::checkGrantable(value.toInt());
        else if (field == "GRUBU")
            fw::UserAdmin::checkGrantable(0, value.toString());
    };
    setDesignColumns({{"KODU", "Kodu", 80},
                      {"ADI", "Adı", 160},
                      {"GOREVI", "Görevi", 120},
                      {"SIFRESI", "Şifresi", 80},
                      {"YETKISI", "(1:Liste 2:Ekle 3:Yenile 4:Sil )", 180},
                      {"DIL", "Dil", 70},
                      {"GRUBU", "Grubu", 90},
                      {"SKODU", "Şubeler", 90},
                      {"DEPT", "Departman", 90}});
    addCommands({{"Yeni Kullanıcı", [this] { newUser(); }},
                 {"Sil", [this] { deleteUser(); }},
                 {"Şifre Ver", [this] { setPassword(); }},
                 {"Grup Yetki Tanımları", [this] { openGroupRights(); }},
                 {"Yazdır", [this] { print(); }}});
}

void TFUser::open(QWidget* parent) {
    // Checked before the form is built: level 4 throws, level 5 goes on. Callers must be ready for
    // the exception.
    if (fw::App().UserLevel < 5)
        throw fw::ValidationError("Yetki Seviyeniz 4 ten büyük olmalıdır");
    OpenStdForm<TFUser>(0, true, {}, {}, parent);
}

// Users are added, deleted and printed by this form's own commands; the grid edits the rest.
void TFUser::applyRights() {
    // The base runs first so that the hiding below has the last word.
    TFStdAdo::applyRights();
    for (const char* name : {"NewRec", "DeleteRec", "CloneRec", "PrintRec", "Report"})
        command(name)->setVisible(false);
}

QString TFUser::currentCode() const {
    const QModelIndex at = DBG->currentIndex();
    return at.isValid() ? tUser.valueAt(at.row(), "KODU").toString() : QString();
}

void TFUser::reload() {
    tUser.close();
    requery();
}

void TFUser::newUser() {
    QString code;
    if (!fw::InputQuery("Yeni Kullanıcı", "Kullanıcı Kodu", code) || code.trimmed().isEmpty())
        return;
    // No level above the one who adds it; the password is set at its first sign-in.
    const int level = std::clamp(fw::App().UserLevel, 0, 7);
    // The clamp turns a level of 9 into 7 and leaves 5 as it is.
    fw::Guarded([&] { fw::UserAdmin::addUser(code.trimmed(), QString(), QString(), level, QString()); });
    reload();
}

void TFUser::deleteUser() {
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    if (!fw::AskYesNo("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?")) {
        fw::ShowInfo(fw::Translate("İşlem iptal Edildi"));
        return;
    }
    // If this throws, reload() is not reached and the list stays as it was.
    fw::UserAdmin::deleteUser(code);
    reload();
}

// The code is read once, before the dialogs, so both prompts and the write concern the same user.
// Cancelling either dialog or typing two different passwords leaves everything unchanged.
void TFUser::setPassword() {
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    fwui::TFSifreGir first(code + " Şifresi", "Yeni şifreyi giriniz.", this);
    if (first.exec() != QDialog::Accepted)
        return;
    fwui::TFSifreGir second(code + " Şifresi", "Yeni şifreyi tekrar giriniz.", this);
    if (second.exec() != QDialog::Accepted)
        return;
    if (first.password() != second.password()) {
        fw::ShowError("Girilen şifreler birbirini tutmuyor.");
        return;
    }
    fw::UserAdmin::setPassword(code, first.password());
    reload();
}

void TFUser::openGroupRights() {
    const QModelIndex at = DBG->currentIndex();
    const QString group = at.isValid() ? tUser.valueAt(at.row(), "GRUBU").toString() : QString();
    // An empty group must stop here: TFUserGrup::open would take it as no restriction and list
    // every group.
    if (group.isEmpty()) {
        fw::ShowInfo("Lütfen Önce Bir Yetki Grubu Seçiniz");
        return;
    }
    TFUserGrup::open(group, this);
}

void TFUser::print() {
    fw::ShowInfo("Güvenlik Açısından Bu Bilgiler Yazdırılamaz");
}

} // namespace formsui
