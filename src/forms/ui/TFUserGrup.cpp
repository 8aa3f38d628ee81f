/*
 * Shows the groups of USER as the main list and the USERD rows of the current group as its detail.
 * Moving in the main list leads through listRowChanged() to showRights(), which reopens the detail
 * for the new group. The commands write through UserAdmin and then read the affected list again.
 * Opened with a group code, the form is limited to that one group.
 */
#include "TFUserGrup.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "OpenStdForm.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace formsui {

// FORM comes first, then the columns UserAdmin names. A caption keeps its first letter and lowers
// the rest, so ABCD reads Abcd. TFYetkiT builds its grid from this list too.
QList<DataSetModel::Column> TFUserGrup::rightsColumns() {
    QList<DataSetModel::Column> columns{{"FORM", "Form"}};
    for (const QString& r : fw::UserAdmin::rightColumns())
        columns.append({r, r.left(1) + r.mid(1).toLower()});
    return columns;
}

TFUserGrup::TFUserGrup(const QString& onlyGroup, QWidget* parent)
    : TFStdAdo("FUserGrup", "Grup Tanımları", parent) {
    tGroups.eTableName = "USER";
    tGroups.eFilter = onlyGroup.isEmpty() ? QString("YGRUBU<>0") : QString("YGRUBU<>0 AND KODU=?");
    // The value belongs to the single placeholder in the filter; without a group there is no
    // placeholder and nothing may be bound.
    if (!onlyGroup.isEmpty())
        filterValues = {onlyGroup};
    tGroups.eOrder = "KODU";
    tGroups.OnValidate = [](fw::TDDSet&, const QString& field, const QVariant& value) {
        if (field == "YETKISI")
            fw::UserAdmin::checkGrantable(value.toInt());
    };
    setDesignColumns({{"KODU", "Kodu", 90},
                      {"ADI", "Adı", 200},
                      {"YETKISI", "Yetki Seviyesi (1 Liste,2 Ekle,3 Yenile, 4 Sil)", 300}});
    tRights.eTableName = "USERD";
    tRights.eOrder = "FORM";
    QList<forms::FormDesign::Column> rights;
    for (const DataSetModel::Column& c : rightsColumns())
        rights.append({c.field, c.caption, c.field == "FORM" ? 240 : 60});
    setDetail(&tRights, rights);
    addCommands({{"Yeni Grup", [this] { newGroup(); }},
                 {"Seçili Satıdaki Tüm  Yetkileri Ver", [this] { grantRow(true); }},
                 {"Seçili Satıdaki Tüm Yetkileri Kaldır", [this] { grantRow(false); }},
                 {"Tüm Modülleri Ekle", [this] { addAllModules(); }}});
}

void TFUserGrup::open(const QString& onlyGroup, QWidget* parent) {
    OpenStdForm([onlyGroup](QWidget* p) { return new TFUserGrup(onlyGroup, p); }, 0, true, {}, {}, parent);
}

// Groups are added by "Yeni Grup"; their rights are on the detail page.
void TFUserGrup::applyRights() {
    TFStdAdo::applyRights();
    for (const char* name : {"NewRec", "CloneRec"})
        command(name)->setVisible(false);
    command("BtnDetay")->setVisible(true);
    // Fills the detail for the first time, without waiting for a row change.
    showRights();
}

void TFUserGrup::listRowChanged(int) {
    showRights();
}

QString TFUserGrup::currentGroup() const {
    const QModelIndex at = DBG->currentIndex();
    return at.isValid() ? tGroups.valueAt(at.row(), "KODU").toString() : QString();
}

// The dataset has to be closed before the new parameter counts, and the grid model must be told
// afterwards because the rows changed beneath it. The cast gives null while DBD has no such model,
// and the refresh is then skipped.
void TFUserGrup::showRights() {
    tRights.close();
    tRights.eFilter = "KODU=?";
    tRights.Params = {currentGroup()};
    tRights.open();
    if (auto* model = qobject_cast<DataSetModel*>(DBD->model()))
        model->refresh();
}

void TFUserGrup::newGroup() {
    QString code;
    if (!fw::InputQuery("Yeni Grup", "Grup Kodu", code) || code.trimmed().isEmpty())
        return;
    // Unlike TFUser::newUser, the level is fixed at 1, the code is passed twice and a closing true
    // is added.
    fw::Guarded(
        [&] { fw::UserAdmin::addUser(code.trimmed(), code.trimmed(), QString(), 1, QString(), true); });
    tGroups.close();
    requery();
}

void TFUserGrup::grantRow(bool granted) {
    const QModelIndex at = DBD->currentIndex();
    if (!at.isValid())
        return;
    fw::UserAdmin::setAllRights(currentGroup(), tRights.valueAt(at.row(), "FORM").toString(), granted);
    showRights();
    // Steps to the next row so that repeated clicks work down the list: with 10 rows, row 4 leads
    // to 5, and the last, 9, stays at 9. Only the row number of the old index is used, since
    // showRights() has reloaded the rows.
    DBD->setCurrentIndex(DBD->model()->index(std::min(at.row() + 1, DBD->model()->rowCount() - 1), 0));
}

void TFUserGrup::addAllModules() {
    fw::Guarded([this] { fw::UserAdmin::addAllModules(currentGroup()); });
    showRights();
}

} // namespace formsui
