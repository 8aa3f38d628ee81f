/*
 * Edits departments, the tables of the selected department, and waiters in three grids, each
 * showing its own data set through a DataSetModel. The constructor opens departments and waiters;
 * followDepartment() reopens the tables when the department row changes. New rows go from askKey()
 * through addRow(), deletions through remove(), and both refresh the model after the data set has
 * changed. A grid row number is used directly as the record number, so grid and data set must stay
 * in step.
 */
#include "TFSalonMasa.h"

#include "DataSetModel.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "TFSDM.h"
#include "TouchButtons.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace posui {

namespace {

// Single selection of whole rows lets currentIndex() stand for one record, which
// currentDepartment() and remove() rely on.
QTableView* gridOf(const QString& name, formsui::DataSetModel* model, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(48);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A new row keyed by what the person types; nothing when nothing was typed.
bool askKey(const QString& prompt, QString& key) {
    // A cancelled prompt and a blank answer both give false. The key comes back untrimmed;
    // addRow() trims it.
    return fw::InputQuery(fw::Translate("Yeni Kayıt"), fw::Translate(prompt), key) &&
           !key.trimmed().isEmpty();
}

} // namespace

TFSalonMasa::TFSalonMasa(QWidget* parent) : QDialog(parent) {
    setObjectName("FSalonMasa");
    setWindowTitle(fw::Translate("Salon Masa Garson"));
    resize(1000, 700);
    tDepart.eTableName = "DEPART";
    tDepart.eOrder = "KODU";
    // A new salon is a restaurant department ("B") with food and drink on.
    tDepart.OnNewRecord = [](fw::TDDSet& d) {
        d.setValue("TUR", "B");
        d.setValue("YI", 1);
    };
    tMasalar.eTableName = "MASALAR";
    // The placeholder takes the code that followDepartment() puts in Params, so this set is not
    // opened with the other two below.
    tMasalar.eFilter = "DEPART=?";
    tMasalar.eOrder = "MASANO";
    tMasalar.OnNewRecord = [](fw::TDDSet& t) {
        t.setValue("STATU", 0);
        t.setValue("XPOS", 0);
        t.setValue("YPOS", 0);
    };
    tGarson.eTableName = "GARSON";
    tGarson.eOrder = "GKODU";
    fw::Guarded([&] {
        tDepart.open();
        tGarson.open();
    });
    m_departments = new formsui::DataSetModel(
        &tDepart, {{"KODU", "Kodu", true}, {"ADI", "Adı"}, {"YI", "Yİ"}, {"TUR", "Tür"}}, this);
    m_tables = new formsui::DataSetModel(
        &tMasalar, {{"MASANO", "Masa No", true}, {"KISIS", "Kişi"}, {"XPOS", "X"}, {"YPOS", "Y"}}, this);
    m_waiters = new formsui::DataSetModel(
        &tGarson, {{"GKODU", "Kodu", true}, {"GADI", "Adı"}, {"DEPKODU", "Departmanlar"}}, this);
    m_departmentGrid = gridOf("DBGSalon", m_departments, this);
    m_tableGrid = gridOf("DBGMasa", m_tables, this);
    m_waiterGrid = gridOf("DBGGarson", m_waiters, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(fw::Translate("Salonlar"), this), 0, 0);
    layout->addWidget(new QLabel(fw::Translate("Masalar"), this), 0, 1);
    layout->addWidget(new QLabel(fw::Translate("Garsonlar"), this), 0, 2);
    layout->addWidget(m_departmentGrid, 1, 0);
    layout->addWidget(m_tableGrid, 1, 1);
    layout->addWidget(m_waiterGrid, 1, 2);
    layout->addLayout(fwui::TouchButtons::row(this, {{"Yeni Salon", [this] { newDepartment(); }},
                                                     {"Sil", [this] { remove(tDepart, m_departmentGrid); }}}),
                      2, 0);
    layout->addLayout(fwui::TouchButtons::row(this, {{"Yeni Masa", [this] { newTable(); }},
                                                     {"Sil", [this] { remove(tMasalar, m_tableGrid); }}}),
                      2, 1);
    layout->addLayout(fwui::TouchButtons::row(this, {{"Yeni Garson", [this] { newWaiter(); }},
                                                     {"Sil", [this] { remove(tGarson, m_waiterGrid); }}}),
                      2, 2);
    connect(m_departmentGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { followDepartment(); });
    if (m_departments->rowCount() > 0)
        m_departmentGrid->selectRow(0);
    // Without any department no row gets selected and no signal arrives, so the tables are opened
    // here. This needs the grids and models already built.
    followDepartment();
}

bool TFSalonMasa::open(QWidget* parent) {
    if (!fw::AskPassword("Salon Masa Garson"))
        return false;
    TFSalonMasa form(parent);
    form.exec();
    return true;
}

QString TFSalonMasa::currentDepartment() const {
    const QModelIndex at = m_departmentGrid->currentIndex();
    return at.isValid() ? tDepart.valueAt(at.row(), "KODU").toString() : QString();
}

void TFSalonMasa::followDepartment() {
    fw::Guarded([&] {
        // Closed before Params change, so that the reopened set holds the new department's tables;
        // the model is refreshed last to show them.
        tMasalar.close();
        tMasalar.Params = {currentDepartment()};
        tMasalar.open();
    });
    m_tables->refresh();
}

void TFSalonMasa::newDepartment() {
    QString code;
    if (askKey("Salon Kodu", code))
        addRow(tDepart, m_departments, {{"KODU", code}, {"ADI", code}});
}

void TFSalonMasa::newTable() {
    // A table row needs its DEPART, so nothing is asked until a department is selected.
    const QString department = currentDepartment();
    if (department.isEmpty())
        throw fw::ValidationError("Salonu Seçiniz");
    QString table;
    if (askKey("Masa No", table))
        addRow(tMasalar, m_tables, {{"DEPART", department}, {"MASANO", table}, {"KISIS", 4}});
}

void TFSalonMasa::newWaiter() {
    QString code;
    if (askKey("Garson Kodu", code))
        addRow(tGarson, m_waiters, {{"GKODU", code}, {"GADI", code}});
}

// A new row with its first values, posted whole or not at all.
void TFSalonMasa::addRow(fw::TDDSet& data, formsui::DataSetModel* model,
                         const QList<std::pair<QString, QVariant>>& values) {
    // Strings are trimmed, so a typed " A1 " is stored as "A1", while the 4 for KISIS passes
    // unchanged. When a field or the post throws, cancel() drops the started row and the exception
    // goes on to the caller without a refresh.
    data.append();
    try {
        for (const auto& [field, value] : values)
            data.setValue(field, value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed())
                                                                      : value);
        data.post();
    } catch (...) {
        data.cancel();
        throw;
    }
    model->refresh();
}

// A table or salon with an unpaid check stays: the check could no longer be reached.
bool TFSalonMasa::hasOpenCheck(fw::TDDSet& data) const {
    // The sets are told apart by address, so callers must pass the form's own members; waiters
    // fall through to false. The query uses the current record, which remove() positions first,
    // and both columns, because a table number alone does not name the department.
    if (&data == &tMasalar)
        return fw::FSDM->DB
            .exec("SELECT 1 FROM ADISYON WHERE DEPKODU=? AND MASANO=?",
                  {data.asString("DEPART"), data.asString("MASANO")})
            .next();
    // One matching check is enough to keep the department. Those whose MASANO begins with Z, such
    // as Z5, do not count.
    if (&data == &tDepart)
        return fw::FSDM->DB
            .exec("SELECT 1 FROM ADISYON WHERE DEPKODU=? AND MASANO NOT LIKE 'Z%'", {data.asString("KODU")})
            .next();
    return false;
}

void TFSalonMasa::remove(fw::TDDSet& data, QTableView* grid) {
    // moveTo() comes first because hasOpenCheck() and del() both act on the data set's current
    // record. The open-check test precedes the question, so nobody confirms a deletion that is
    // then refused.
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid() || !data.moveTo(at.row()))
        return;
    if (hasOpenCheck(data))
        throw fw::ValidationError("Açık adisyonu olan masa ya da salon silinemez.");
    if (!fw::AskYesNo(fw::Translate("Seçili kayıt silinecek; emin misiniz ?")))
        return;
    data.del();
    // The cast relies on gridOf() having given the grid a DataSetModel.
    static_cast<formsui::DataSetModel*>(grid->model())->refresh();
    // The tables on show belonged to the deleted department, so they are read again for the row
    // that is current now.
    if (&data == &tDepart)
        followDepartment();
}

} // namespace posui
