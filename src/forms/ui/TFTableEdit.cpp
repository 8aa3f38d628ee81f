/*
 * Lets a user pick one of the program's tables, browse it in a grid, add a record and delete the
 * selected rows. A pick in the combo box or on a tab runs showTable, which reopens the one shared
 * dataset on that table and gives the grid a new model. Adding and deleting work on whatever table
 * is open then, and do nothing before the first pick.
 */
#include "TFTableEdit.h"

#include "DataSetModel.h"
#include "FormList.h"
#include "FormRecord.h"
#include "Guarded.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "OpenStdForm.h"
#include "SchemaCatalog.h"
#include "TFFormList.h"
#include "TFSDM.h"
#include "TFStdAdo.h"
#include "TMorvaneDB.h"
#include "TouchButtons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace formsui {

TFTableEdit::TFTableEdit(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Table Edit");
    resize(1100, 700);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Tablo Adı", this));
    tableCB = new QComboBox(this);
    tableCB->setObjectName("tableCB");
    row->addWidget(tableCB, 1);
    layout->addLayout(row);
    tableTab = new QTabBar(this);
    tableTab->setObjectName("tableTab");
    layout->addWidget(tableTab);
    grid = new QTableView(this);
    grid->setObjectName("grid");
    layout->addWidget(grid, 1);
    // The tables of the program that this database holds: only such a name reaches a statement.
    QStringList names;
    for (const fw::TableDef& t : fw::SchemaCatalog::instance().tables())
        if (fw::FSDM && fw::FSDM->DB.objectExists(t.name))
            names << t.name;
    std::sort(names.begin(), names.end());
    tableCB->addItems(names);
    for (const QString& n : names)
        tableTab->addTab(n);
    // textActivated fires only on a user's choice, so filling the box opens no table and showTable
    // can set its text without calling itself again.
    connect(tableCB, &QComboBox::textActivated, this,
            [this](const QString& n) { fw::Guarded([&] { showTable(n); }); });
    // A click beside the tabs gives -1. The '&' is removed because a tab's text may carry a
    // shortcut mark that is not in the table's name.
    connect(tableTab, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0)
            fw::Guarded([&] { showTable(tableTab->tabText(i).remove('&')); });
    });
    // The navigator: a row added on the record page of the table's form, rows deleted all or none.
    layout->addLayout(
        fwui::TouchButtons::row(this, {{"&Ekle", [this] { fw::Guarded([this] { addRow(); }); }},
                                       {"&Sil", [this] { fw::Guarded([this] { deleteRows(); }); }},
                                       {"&Kapat", [this] { accept(); }}}));
}

void TFTableEdit::open(QWidget* parent) {
    if (!fw::AskSystemPassword())
        return;
    TFTableEdit screen(parent);
    screen.exec();
}

void TFTableEdit::addRow() {
    if (table.eTableName.isEmpty())
        return;
    forms::FormList::Definition def;
    def.name = "T" + table.eTableName;
    def.caption = table.eTableName;
    def.table = table.eTableName;
    // Start mode -1 opens the form directly on a new record; showTable then rereads the table.
    OpenStdForm([def](QWidget* p) { return TFFormList::formOf(def, p); }, -1, true, {}, {}, this);
    showTable(table.eTableName);
}

void TFTableEdit::deleteRows() {
    if (!m_model)
        return; // no table chosen yet
    try {
        TFStdAdo::deleteSelectedRows(grid, table);
    } catch (...) {
        // The grid is reread after a failure too, then the exception goes on to the button's
        // Guarded.
        m_model->refresh();
        throw;
    }
    m_model->refresh();
}

// An unknown name leaves the present table open.
void TFTableEdit::showTable(const QString& name) {
    const fw::TableDef* def = fw::SchemaCatalog::instance().table(name);
    if (!def)
        return;
    table.close();
    table.eTableName = def->name;
    table.eOrder = def->columns.isEmpty() ? QString() : def->columns.first().name;
    table.open();
    // Built after open() because the columns come from the opened dataset's fields.
    QList<DataSetModel::Column> columns;
    for (const fw::DataField& f : table.fields())
        columns.append({f.name, f.name, f.kind == fw::FieldKind::AutoInc});
    delete m_model;
    m_model = new DataSetModel(&table, columns, this);
    grid->setModel(m_model);
    tableCB->setCurrentText(def->name);
}

} // namespace formsui
