/*
 * Moves chosen lines of the open check to a table in a chosen department, either whole or a number
 * of each. The quantity and the "Hepsi" box drive fillList(), which previews what would move; the
 * department drives fillTables(). transfer() hands the same inputs to LineTransfer and closes the
 * dialog when it gets a check back. The preview only reads the lines in the shared FDM.
 */
#include "TFUrunAktar.h"

#include "Guarded.h"
#include "LineTransfer.h"
#include "Messages.h"
#include "ProductEntry.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TablePlan.h"
#include "TouchWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace posui {

using namespace fwui; // the touch widgets

TFUrunAktar::TFUrunAktar(const QList<qint64>& lines, qint64 current, QWidget* parent)
    : QDialog(parent), m_lines(lines), m_current(current) {
    setObjectName("FUrunAktar");
    setWindowTitle(fw::Translate("Toplu Ürün Aktar"));
    resize(700, 600);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_quantity = touchCombo("EAdet", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, this);
    m_quantity->setEditable(true);
    m_all = touchCheck("HCB", fw::Translate("Hepsi"), this);
    m_all->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // a touch anywhere on it ticks it
    m_department = touchCombo("DBDepKodu", {}, this);
    m_table = touchCombo("DBMasaNo", {}, this);
    fw::Guarded([&] {
        // A department without a name shows its code. The item data is the code either way, and
        // fillTables() and transfer() read that.
        for (const pos::LoginChoice& d : pos::LineTransfer::departments())
            m_department->addItem(d.name.isEmpty() ? d.code : d.name, d.code);
    });
    // Adding items selects the first one; without this the lines could go to a department nobody
    // chose.
    m_department->setCurrentIndex(-1);
    fields->addRow(fw::Translate("Adet"), m_quantity);
    fields->addRow(QString(), m_all);
    fields->addRow(fw::Translate("Salon"), m_department);
    fields->addRow(fw::Translate("Masa No"), m_table);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(fw::Translate("Aktarılacak Ürünler"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName("LBUrunler");
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = touchButton("BtnAktar", fw::Translate("Aktar"), this);
    QPushButton* cancel = touchButton("BtnVazgec", fw::Translate("Vazgeç"), this);
    connect(ok, &QPushButton::clicked, this, [this] { fw::Guarded([this] { transfer(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_department, &QComboBox::currentIndexChanged, this, [this] { fillTables(); });
    connect(m_quantity, &QComboBox::currentTextChanged, this, [this] { fillList(); });
    connect(m_all, &QCheckBox::toggled, this, [this] { fillList(); });
    // The signals were connected only just now, so the first preview is filled by hand.
    fillList();
}

// Each line with what of it would move: " x " and the product's name.
void TFUrunAktar::fillList() {
    m_list->clear();
    // Entries follow the order of m_lines, not of the data set: each COUNTER is searched among all
    // rows, and one that is not found gets no entry.
    const fw::TDDSet& lines = pos::FDM->tAdsSatir;
    double typed = 0;
    const bool number = pos::ProductEntry::readNumber(m_quantity->currentText(), &typed);
    for (qint64 line : m_lines)
        for (int row = 0; row < lines.recordCount(); ++row)
            if (lines.valueAt(row, "COUNTER").toLongLong() == line) {
                const double quantity = lines.valueAt(row, "ADET").toDouble();
                // With unreadable text and the box unticked nothing counts as moving, hence 0.
                // With the box ticked the text need not be a number.
                const double moved = number || m_all->isChecked()
                                         ? pos::LineTransfer::share(quantity, typed, m_all->isChecked())
                                         : 0;
                m_list->addItem(pos::ProductEntry::quantityText(moved) + " x " +
                                lines.valueAt(row, "URUNADI").toString());
            }
}

void TFUrunAktar::fillTables() {
    m_table->clear();
    // Without a current department the data is invalid and turns into an empty string, so the
    // table box stays empty.
    const QString department = m_department->currentData().toString();
    if (!department.isEmpty())
        fw::Guarded([&] { m_table->addItems(pos::TablePlan::tablesOf(department)); });
    m_table->setCurrentIndex(-1);
}

void TFUrunAktar::transfer() {
    // A result of 0 keeps the form open with its inputs. The target is stored before accept(), so
    // the caller can read target() once exec() returns.
    m_target = pos::LineTransfer::transfer(*pos::FDM, m_lines, m_current, m_quantity->currentText(),
                                           m_all->isChecked(), m_department->currentData().toString(),
                                           m_table->currentText());
    if (m_target != 0)
        accept();
}

} // namespace posui
