/*
 * Lets the user pick a department and one of its tables, then moves the open check there. The
 * constructor marks the department the check is in and fills the tables for it; after that, a
 * change of department refills them. The Transfer button runs transfer() inside Guarded, which
 * hands the check's counter, the department code and the table to CheckMove and closes the dialog
 * once the move returns.
 */
#include "TFMasaT.h"

#include "CheckMove.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "TFSDM.h"
#include "TablePlan.h"
#include "TouchWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace posui {

using namespace fwui; // the touch widgets

TFMasaT::TFMasaT(int counter, const QString& department, const QString& table, QWidget* parent)
    : QDialog(parent), m_counter(counter) {
    setObjectName("FMasaT");
    setWindowTitle(fw::Translate("Masa Değiştir"));
    resize(900, 600);
    auto* layout = new QGridLayout(this);
    QString departmentName;
    m_departments = touchList("DBGDepart", this);
    m_tables = touchList("DBGMasa", this);
    fw::Guarded([&] {
        auto q = fw::FSDM->DB.exec("SELECT KODU, ADI FROM DEPART ORDER BY KODU");
        while (q.next()) {
            auto* item = new QListWidgetItem(q.value(1).toString(), m_departments);
            // The row shows ADI, but fillTables() and transfer() need KODU, so it travels along as
            // UserRole data.
            item->setData(Qt::UserRole, q.value(0).toString());
            if (q.value(0).toString() == department) {
                m_departments->setCurrentItem(item);
                departmentName = q.value(1).toString();
            }
        }
    });
    layout->addWidget(new QLabel(fw::Translate("Şimdiki") + ": " + departmentName + " / " + table, this), 0,
                      0, 1, 2);
    layout->addWidget(new QLabel(fw::Translate("Yeni"), this), 1, 0, 1, 2);
    layout->addWidget(m_departments, 2, 0);
    layout->addWidget(m_tables, 2, 1);
    layout->setColumnStretch(1, 2);
    connect(m_departments, &QListWidget::currentItemChanged, this, [this] { fillTables(); });
    // The department was selected before the signal was connected, so the first fill is called by
    // hand; findItems() below searches what it filled.
    fillTables();
    const QList<QListWidgetItem*> here = m_tables->findItems(table, Qt::MatchExactly);
    if (!here.isEmpty())
        m_tables->setCurrentItem(here.first());
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = touchButton("BtnTransfer", fw::Translate("Transfer"), this);
    QPushButton* cancel = touchButton("BtnVazgec", fw::Translate("Vazgeç"), this);
    connect(ok, &QPushButton::clicked, this, [this] { fw::Guarded([this] { transfer(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
}

void TFMasaT::fillTables() {
    // Cleared first, so that without a current department, or after a failed query, no table of
    // the previous one can be picked.
    m_tables->clear();
    QListWidgetItem* department = m_departments->currentItem();
    if (!department)
        return;
    fw::Guarded(
        [&] { m_tables->addItems(pos::TablePlan::tablesOf(department->data(Qt::UserRole).toString())); });
}

void TFMasaT::transfer() {
    // Either list can lack a current row: a change of department empties the tables, so a table
    // has to be picked again.
    QListWidgetItem* department = m_departments->currentItem();
    QListWidgetItem* table = m_tables->currentItem();
    if (!department || !table)
        throw fw::ValidationError("Lütfen Önce Masayı Seçiniz");
    pos::CheckMove::move(m_counter, department->data(Qt::UserRole).toString(), table->text());
    accept();
}

} // namespace posui
