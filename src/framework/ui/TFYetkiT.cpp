/*
 * Lists the USERD rows that belong to one form, for whichever groups and users have them, and lets
 * their rights be changed. Callers go through open(), which asks for the system password before
 * the dialog is built; the constructor itself asks nothing. The buttons write through UserAdmin,
 * then query again.
 */
#include "TFYetkiT.h"

#include "DataSetModel.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "ShowModalForm.h"
#include "TFUser.h"
#include "TFUserGrup.h"
#include "TouchButtons.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace fwui {

TFYetkiT::TFYetkiT(const QString& formCaption, QWidget* parent) : QDialog(parent), m_form(formCaption) {
    setWindowTitle("Yetki Tanımlama");
    resize(1000, 600);
    tRights.eTableName = "USERD";
    tRights.eFilter = "FORM=? OR FORM=?";
    // For the caption "Stok" this finds the rows of "Stok" and of "Stok Menu".
    tRights.Params = {formCaption, formCaption + " Menu"};
    tRights.eOrder = "KODU,FORM";
    // The FORM column is read-only in this grid, so a new row must get its form name here.
    tRights.OnNewRecord = [this](fw::TDDSet& d) { d.setValue("FORM", m_form); };
    tRights.open();

    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(formCaption + " Yetkileri", this);
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    header->setFont(font);
    layout->addWidget(header);
    QList<DataSetModel::Column> columns{{"KODU", "Grup / Kullanıcı"}};
    columns.append(TFUserGrup::rightsColumns());
    // Index 1 is FORM, because KODU was placed before the list whose first column it is.
    columns[1].readOnly = true; // FORM
    m_model = new DataSetModel(&tRights, columns, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);
    layout->addLayout(TouchButtons::row(
        this, {{"Grupları Ekle", [this] { addGroups(false); }},
               {"Kullanıcıya Tüm Yetkileri Ver", [this] { grantRow(true); }},
               {"Kullanıcıdan Tüm Yetkileri Al", [this] { grantRow(false); }},
               {"Kullanıcı Tanımları Formu", [this] { ShowModalForm(new TFUser(this)); }}}));
}

bool TFYetkiT::open(const QString& formCaption, QWidget* parent) {
    if (!fw::AskSystemPassword())
        return false;
    TFYetkiT dialog(formCaption, parent);
    dialog.exec();
    // True means that the password was accepted, however the dialog was then closed.
    return true;
}

void TFYetkiT::reload() {
    tRights.reopen();
    m_model->refresh();
}

void TFYetkiT::addGroups(bool users) {
    if (!fw::AskYesNo(users ? "Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"
                            : "Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?"))
        return;
    fw::UserAdmin::addForForm(m_form, users);
    reload();
}

void TFYetkiT::grantRow(bool granted) {
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid()) {
        fw::ShowError(granted ? "Önce Grup ve Kullanıcıları Ekleyiniz..."
                              : "Önce Grup ve Kullaıcıları Ekleyiniz...");
        return;
    }
    // The form is taken from the row and not from m_form, since the row may be the one for the
    // menu.
    fw::UserAdmin::setAllRights(tRights.valueAt(at.row(), "KODU").toString(),
                                tRights.valueAt(at.row(), "FORM").toString(), granted);
    reload();
    // Granting changes neither KODU nor FORM, the sort order, so the same row number finds the
    // same row again.
    m_grid->setCurrentIndex(m_model->index(at.row(), 0));
}

} // namespace fwui
