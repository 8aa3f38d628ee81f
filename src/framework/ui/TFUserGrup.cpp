/*
 * Shows two linked grids: the groups of USER above, and below them the USERD rows of the current
 * group. Moving to another group row calls showRights(), which queries tRights again with that
 * group's code. The buttons write through UserAdmin and then query again, while cell edits go
 * through the data sets.
 */
#include "TFUserGrup.h"

#include "DataSetModel.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "TouchButtons.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace fwui {

QList<DataSetModel::Column> TFUserGrup::rightsColumns() {
    // FORM must stay first: TFYetkiT puts one column before this list and makes index 1 read-only.
    QList<DataSetModel::Column> columns{{"FORM", "Form"}};
    for (const QString& r : fw::UserAdmin::rightColumns())
        columns.append({r, r.left(1) + r.mid(1).toLower()});
    return columns;
}

TFUserGrup::TFUserGrup(const QString& onlyGroup, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Grup Tanımları");
    setProperty("duvoStdForm", true);
    resize(1000, 700);
    tGroups.eTableName = "USER";
    // The group code is passed as a parameter, never joined into the filter text. Rows with a NULL
    // YGRUBU fail the test and so count as users.
    tGroups.eFilter = onlyGroup.isEmpty() ? QString("YGRUBU<>0") : QString("YGRUBU<>0 AND KODU=?");
    if (!onlyGroup.isEmpty())
        tGroups.Params = {onlyGroup};
    tGroups.eOrder = "KODU";
    tGroups.OnValidate = [](fw::TDDSet&, const QString& field, const QVariant& value) {
        if (field == "YETKISI")
            fw::UserAdmin::checkGrantable(value.toInt());
    };
    tGroups.open();
    tRights.eTableName = "USERD";
    tRights.eOrder = "FORM";

    auto* layout = new QVBoxLayout(this);
    m_groupModel = new DataSetModel(
        &tGroups,
        {{"KODU", "Kodu"}, {"ADI", "Adı"}, {"YETKISI", "Yetki Seviyesi (1 Liste,2 Ekle,3 Yenile, 4 Sil)"}},
        this);
    m_groups = new QTableView(this);
    m_groups->setModel(m_groupModel);
    m_groups->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_groups->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_groups, 1);
    m_rightsModel = new DataSetModel(&tRights, rightsColumns(), this);
    m_rightsView = new QTableView(this);
    m_rightsView->setModel(m_rightsModel);
    m_rightsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_rightsView, 2);

    layout->addLayout(
        TouchButtons::row(this, {{"Yeni Grup", [this] { newGroup(); }},
                                 {"Seçili Satıdaki Tüm  Yetkileri Ver", [this] { grantRow(true); }},
                                 {"Seçili Satıdaki Tüm Yetkileri Kaldır", [this] { grantRow(false); }},
                                 {"Tüm Modülleri Ekle", [this] { addAllModules(); }}}));

    // The connection comes after setModel, which gives the view a new selection model, and after
    // m_rightsModel exists, because showRights() refreshes it.
    connect(m_groups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showRights(); });
    if (tGroups.recordCount() > 0)
        m_groups->setCurrentIndex(m_groupModel->index(0, 0));
    // Needed when there are no groups: no row change is signalled then, and tRights would stay
    // unopened.
    showRights();
}

QString TFUserGrup::currentGroup() const {
    const QModelIndex at = m_groups->currentIndex();
    return at.isValid() ? tGroups.valueAt(at.row(), "KODU").toString() : QString();
}

void TFUserGrup::showRights() {
    // This also runs from a selection signal, outside any button's guard, and an exception must
    // not escape into Qt's event loop.
    fw::Guarded([&] {
        // The data set is closed before its filter and parameters change, then opened with the new
        // ones.
        tRights.close();
        tRights.eFilter = "KODU=?";
        tRights.Params = {currentGroup()};
        tRights.open();
        m_rightsModel->refresh();
    });
}

void TFUserGrup::newGroup() {
    QString code;
    if (!fw::InputQuery("Yeni Grup", "Grup Kodu", code) || code.trimmed().isEmpty())
        return;
    try {
        // The code doubles as the name, and the group starts at level 1, headed "Liste" in the
        // grid.
        fw::UserAdmin::addUser(code.trimmed(), code.trimmed(), QString(), 1, QString(), true);
    } catch (const fw::ValidationError& e) {
        // A refusal is shown here and the list is still queried again; other exceptions go on to
        // the button's guard.
        fw::ShowError(e.message);
    }
    tGroups.reopen();
    m_groupModel->refresh();
}

void TFUserGrup::grantRow(bool granted) {
    const QModelIndex at = m_rightsView->currentIndex();
    if (!at.isValid())
        return;
    fw::UserAdmin::setAllRights(currentGroup(), tRights.valueAt(at.row(), "FORM").toString(), granted);
    showRights();
    // Steps to the next row so that repeated presses work down the list. With 10 rows, row 3 leads
    // to row 4, and the last row, 9, stays at min(10, 9) = 9.
    m_rightsView->setCurrentIndex(
        m_rightsModel->index(std::min(at.row() + 1, m_rightsModel->rowCount() - 1), 0));
}

void TFUserGrup::addAllModules() {
    try {
        fw::UserAdmin::addAllModules(currentGroup());
    } catch (const fw::ValidationError& e) {
        fw::ShowError(e.message);
    }
    showRights();
}

} // namespace fwui
