/*
 * Edits the USERD rows that belong to one form caption, across groups and users. open() asks for
 * the system password before the form is created. Direct edits go through the tRights dataset,
 * while adding groups and granting a whole row go through UserAdmin, after which reload() reads
 * the list again.
 */
#include "TFYetkiT.h"

#include "DataSetModel.h"
#include "Guarded.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "OpenStdForm.h"
#include "TFUser.h"
#include "TFUserGrup.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace formsui {

TFYetkiT::TFYetkiT(const QString& formCaption, QWidget* parent, Variant variant)
    : TFStdAdo(variant == Variant::Dev ? "FYetkiTDev" : "FYetkiT", "Yetki Tanımlama", parent, variant),
      m_form(formCaption) {
    tRights.eTableName = "USERD";
    tRights.eFilter = "FORM=? OR FORM=?";
    // Two values for the two placeholders, in order: for "Stok" the list holds the rows of "Stok"
    // and of "Stok Menu".
    filterValues = {formCaption, formCaption + " Menu"};
    tRights.eOrder = "KODU,FORM";
    // FORM is read-only in the grid, so a new row has to get it here.
    tRights.OnNewRecord = [this](fw::TDDSet& d) { d.setValue("FORM", m_form); };
    QList<forms::FormDesign::Column> columns{{"KODU", "Grup / Kullanıcı", 120}};
    for (const DataSetModel::Column& c : TFUserGrup::rightsColumns())
        columns.append({c.field, c.caption, c.field == "FORM" ? 220 : 60});
    setDesignColumns(columns);
    readOnlyFields = {"FORM"};

    auto* header = new QLabel(formCaption + " Yetkileri", this);
    header->setObjectName("LFormYetkileri");
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    header->setFont(font);
    // The cast relies on the base form having a QVBoxLayout; index 1 puts the title below the
    // first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, header);
    addCommands({{"Grupları Ekle", [this] { addGroups(false); }},
                 {"Kullanıcıya Tüm Yetkileri Ver", [this] { grantRow(true); }},
                 {"Kullanıcıdan Tüm Yetkileri Al", [this] { grantRow(false); }},
                 {"Kullanıcı Tanımları Formu", [this] { TFUser::open(this); }}});
}

// True means that the password was accepted and the form was opened, not that any right was
// changed.
bool TFYetkiT::open(const QString& formCaption, QWidget* parent) {
    if (!fw::AskSystemPassword())
        return false;
    OpenStdForm([formCaption](QWidget* p) { return new TFYetkiT(formCaption, p); }, 0, true, {}, {}, parent);
    return true;
}

// Rows are added by "Grupları Ekle"; the rights screen itself is for those who know the system password.
void TFYetkiT::applyRights() {
    TFStdAdo::applyRights();
    for (const char* name : {"NewRec", "CloneRec"})
        command(name)->setVisible(false);
}

void TFYetkiT::reload() {
    tRights.close();
    requery();
}

void TFYetkiT::addGroups(bool users) {
    if (!fw::AskYesNo(users ? "Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"
                            : "Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?"))
        return;
    // The same flag chose the question above: false adds groups, true adds users.
    fw::UserAdmin::addForForm(m_form, users);
    reload();
}

void TFYetkiT::grantRow(bool granted) {
    const QModelIndex at = DBG->currentIndex();
    if (!at.isValid()) {
        fw::ShowError(granted ? "Önce Grup ve Kullanıcıları Ekleyiniz..."
                              : "Önce Grup ve Kullaıcıları Ekleyiniz...");
        return;
    }
    // FORM is taken from the row and not from m_form, because the row may be the one for the menu.
    // Granting on "Stok Menu" therefore leaves "Stok" alone.
    fw::UserAdmin::setAllRights(tRights.valueAt(at.row(), "KODU").toString(),
                                tRights.valueAt(at.row(), "FORM").toString(), granted);
    reload();
    // Returns to the same row number after the reload. The sort is by KODU and FORM, which
    // granting does not touch.
    DBG->selectRow(at.row());
}

} // namespace formsui
