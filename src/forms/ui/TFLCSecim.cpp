/*
 * Shows a list of check boxes and reports the texts ticked in it. setItems replaces the whole
 * content, toggleAll changes all ticks at once, and ticked reads the boxes as they stand, in list
 * order. The dialog stores no result of its own, so the caller must tell OK from cancel by the
 * dialog's return code.
 */
#include "TFLCSecim.h"

#include "TouchButtons.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace formsui {

TFLCSecim::TFLCSecim(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Liste");
    resize(420, 520);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Listeden Seçip Aktar Tuşuna Basınız...", this));
    CLB = new QListWidget(this);
    CLB->setObjectName("CLB");
    layout->addWidget(CLB, 1);
    layout->addLayout(fwui::TouchButtons::row(this, {{"Seçili Olanları &Aktar", [this] { accept(); }},
                                                     {"&Tümünü Seç", [this] { toggleAll(); }},
                                                     {"&Kapat", [this] { reject(); }}}));
}

void TFLCSecim::setItems(const QStringList& items, const QStringList& ticked) {
    CLB->clear();
    for (const QString& text : items) {
        // Naming CLB as parent already adds the item to the list.
        auto* item = new QListWidgetItem(text, CLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Ticks are matched by exact, case-sensitive text; a ticked text missing from items is
        // ignored.
        item->setCheckState(ticked.contains(text) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TFLCSecim::ticked() const {
    QStringList out;
    for (int i = 0; i < CLB->count(); ++i)
        if (CLB->item(i)->checkState() == Qt::Checked)
            out << CLB->item(i)->text();
    return out;
}

void TFLCSecim::toggleAll() {
    // Ticks everything, or unticks everything when all are ticked already.
    const bool all = ticked().size() == CLB->count();
    for (int i = 0; i < CLB->count(); ++i)
        CLB->item(i)->setCheckState(all ? Qt::Unchecked : Qt::Checked);
}

} // namespace formsui
