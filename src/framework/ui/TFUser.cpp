/*
 * Edits the rows of USER that are not groups, in a grid over tUser. Typed cells go through the
 * data set and its two hooks, while the buttons change the table through UserAdmin, behind the
 * data set's back. For that reason each change made by a button is followed by reload().
 */
#include "TFUser.h"

#include "AppContext.h"
#include "DataSetModel.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "ShowModalForm.h"
#include "TFSifreGir.h"
#include "TFUserGrup.h"
#include "TouchButtons.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace fwui {

TFUser::TFUser(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Kullanici Tanimlari");
    resize(1000, 600);
    tUser.eTableName = "USER";
    // NULL needs its own test, since a comparison with NULL is not true in SQL. Rows with any
    // other YGRUBU are the groups that TFUserGrup lists.
    tUser.eFilter = "YGRUBU=0 OR YGRUBU IS NULL";
    tUser.eOrder = "KODU";
    tUser.BeforePost = [](fw::TDDSet& d) {
        // A password typed anywhere is kept only as its hash.
        const QString typed = d.asString("SIFRESI");
        // The hash test keeps a stored hash from being hashed again when a post changes some other
        // field. An empty password stays empty.
        if (!typed.isEmpty() && !fw::PasswordHash::isHash(typed))
            d.setValue("SIFRESI", fw::PasswordHash::hash(typed));
    };
    // A level and a group are both put to checkGrantable before they are taken; for a group the
    // level goes in as 0.
    tUser.OnValidate = [](fw::TDDSet&, const QString& field, const QVariant& value) {
        if (field == "YETKISI")
            fw::UserAdmin::checkGrantable(value.toInt());
        else if (field == "GRUBU")
            fw::UserAdmin::checkGrantable(0, value.toString());
    };
    tUser.open();
    m_model = new DataSetModel(&tUser,
                               {{"KODU", "Kodu"},
                                {"ADI", "Adı"},
                                {"GOREVI", "Görevi"},
                                {"SIFRESI", "Şifresi", true},
                                {"YETKISI", "(1:Liste 2:Ekle 3:Yenile 4:Sil )"},
                                {"DIL", "Dil"},
                                {"GRUBU", "Grubu"},
                                {"SKODU", "Şubeler"},
                                {"DEPT", "Departman"}},
                               this);
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);
    // TouchButtons runs each action through Guarded, so these methods may throw when started from
    // a button. Code that calls them directly must handle the exceptions itself.
    layout->addLayout(TouchButtons::row(this, {{"Yeni Kullanıcı", [this] { newUser(); }},
                                               {"Sil", [this] { deleteUser(); }},
                                               {"Şifre Ver", [this] { setPassword(); }},
                                               {"Grup Yetki Tanımları", [this] { openGroupRights(); }},
                                               {"Yazdır", [this] { print(); }}}));
}

QString TFUser::currentCode() const {
    const QModelIndex at = m_grid->currentIndex();
    // The grid row serves as the record number in tUser, so the model must show the records in the
    // data set's order. With no current row the code is empty, and callers take that as nothing
    // chosen.
    return at.isValid() ? tUser.valueAt(at.row(), "KODU").toString() : QString();
}

void TFUser::reload() {
    // The data set is queried again before the model refreshes, because the model shows what the
    // data set holds.
    tUser.reopen();
    m_model->refresh();
}

void TFUser::newUser() {
    QString code;
    if (!fw::InputQuery("Yeni Kullanıcı", "Kullanıcı Kodu", code) || code.trimmed().isEmpty())
        return;
    // No level above the one who adds it; the password is set at its first sign-in.
    const int level = std::clamp(fw::App().UserLevel, 0, 7);
    // Guarded here, inside the method, means that the list is reloaded even when the new user is
    // refused.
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
    // An exception here leaves the method before reload() and is shown by the button's guard.
    fw::UserAdmin::deleteUser(code);
    reload();
}

void TFUser::setPassword() {
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    TFSifreGir first(code + " Şifresi", "Yeni şifreyi giriniz.", this);
    if (first.exec() != QDialog::Accepted)
        return;
    TFSifreGir second(code + " Şifresi", "Yeni şifreyi tekrar giriniz.", this);
    if (second.exec() != QDialog::Accepted)
        return;
    // Both entries are compared exactly, capitals included, before anything is written.
    if (first.password() != second.password()) {
        fw::ShowError("Girilen şifreler birbirini tutmuyor.");
        return;
    }
    fw::UserAdmin::setPassword(code, first.password());
    reload();
}

void TFUser::openGroupRights() {
    const QModelIndex at = m_grid->currentIndex();
    // The group comes from the GRUBU field of the current user, and the form then opens limited to
    // that group.
    const QString group = at.isValid() ? tUser.valueAt(at.row(), "GRUBU").toString() : QString();
    if (group.isEmpty()) {
        fw::ShowInfo("Lütfen Önce Bir Yetki Grubu Seçiniz");
        return;
    }
    ShowModalForm(new TFUserGrup(group, this));
}

void TFUser::print() {
    fw::ShowInfo("Güvenlik Açısından Bu Bilgiler Yazdırılamaz");
}

} // namespace fwui
