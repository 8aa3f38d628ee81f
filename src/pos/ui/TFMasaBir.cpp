/*
 * Shows the same list of open checks in two tables and merges the check chosen on one side with
 * the one chosen on the other. Each fill stores a check's counter in its cells, and the merge
 * reads the counters back from the current rows, so no row index has to be matched to the list.
 * After a merge, failed or not, both tables are filled again and the dialog stays open for
 * another.
 */
#include "TFMasaBir.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "TFDM.h"
#include "TouchWidgets.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace posui {

using namespace fwui; // the touch widgets

namespace {

QTableWidget* grid(const QString& name, QWidget* parent) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({fw::Translate("Departman"), fw::Translate("Masa"),
                                  fw::Translate("Adisyon No"), fw::Translate("Toplam")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(Finger);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Counter of the check on the current row. With no current row, currentRow() is -1 and item()
// gives null, so the result is 0, which merge() takes as nothing chosen.
int counterAt(const QTableWidget* g) {
    const QTableWidgetItem* item = g->item(g->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

TFMasaBir::TFMasaBir(int current, QWidget* parent) : QDialog(parent) {
    setObjectName("FMasaBir");
    setWindowTitle(fw::Translate("Masa Birleştir"));
    resize(1000, 600);
    auto* layout = new QGridLayout(this);
    m_sources = grid("DBGKaynak", this);
    m_destinations = grid("DBGHedef", this);
    layout->addWidget(new QLabel(fw::Translate("Birleştirilecek Masa"), this), 0, 0);
    layout->addWidget(new QLabel(fw::Translate("Birleşeceği Masa"), this), 0, 1);
    layout->addWidget(m_sources, 1, 0);
    layout->addWidget(m_destinations, 1, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = touchButton("BtnBirlestir", fw::Translate("Birleştir"), this);
    QPushButton* cancel = touchButton("BtnVazgec", fw::Translate("Vazgeç"), this);
    connect(ok, &QPushButton::clicked, this, [this] { fw::Guarded([this] { merge(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    fw::Guarded([&] { reread(current); });
}

void TFMasaBir::reread(int current) {
    m_checks = pos::CheckMerge::openChecks();
    for (QTableWidget* g : {m_sources, m_destinations}) {
        g->setRowCount(int(m_checks.size()));
        for (int row = 0; row < m_checks.size(); ++row) {
            const pos::CheckMerge::OpenCheck& c = m_checks[row];
            const QStringList cells{c.departmentName, c.table, c.number, fw::Money::format(c.total, 2)};
            for (int col = 0; col < cells.size(); ++col) {
                auto* item = new QTableWidgetItem(cells[col]);
                // Every cell carries the counter, column 0 included, where counterAt() looks for
                // it. The table owns the item from setItem() on and deletes the one it replaces.
                item->setData(Qt::UserRole, c.counter);
                g->setItem(row, col, item);
            }
            // Both tables select the same check, so one side has to be moved to name a pair. A
            // counter no longer in the list selects nothing here.
            if (c.counter == current)
                g->selectRow(row);
        }
    }
}

void TFMasaBir::merge() {
    const int source = counterAt(m_sources);
    const int destination = counterAt(m_destinations);
    if (source == 0 || destination == 0)
        throw fw::ValidationError("Lütfen Önce Masayı Seçiniz");
    try {
        pos::CheckMerge::merge(*pos::FDM, source, destination);
    } catch (...) {
        // The lists are read again before the error goes on to the caller, with the source
        // selected again.
        reread(source);
        throw;
    }
    reread(destination);
}

} // namespace posui
