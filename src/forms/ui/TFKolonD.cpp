/*
 * Lets the user move field names between two lists and returns the right-hand one as list columns.
 * Each name sits in one list at a time, because a move takes the item out of one and hands it to
 * the other. The order on the right is the result's order, and moved items are appended there.
 * Captions are kept aside by field name, so a column sent left and brought back has its old
 * caption.
 */
#include "TFKolonD.h"

#include "TouchButtons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace formsui {

TFKolonD::TFKolonD(const QStringList& fields, const QList<forms::FormDesign::Column>& shown, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Kolon Dizayn");
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    m_left = new QListWidget(this);
    m_left->setObjectName("LBAlanlar");
    m_right = new QListWidget(this);
    m_right->setObjectName("LBKolonlar");
    QStringList used;
    for (const forms::FormDesign::Column& c : shown) {
        m_captions.insert(c.field, c.caption);
        m_right->addItem(c.field);
        // Names are compared in upper case, so a shown "Firma" keeps "FIRMA" out of the left list.
        used << c.field.toUpper();
    }
    for (const QString& f : fields)
        if (!used.contains(f.toUpper()))
            m_left->addItem(f);
    auto* middle = new QVBoxLayout;
    const QList<std::pair<QString, std::function<void()>>> moves{
        {">", [this] { moveRight(); }}, {"<", [this] { moveLeft(); }}, {"<<", [this] { moveAllLeft(); }}};
    for (const auto& [caption, run] : moves) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        middle->addWidget(b);
    }
    middle->addStretch();
    lists->addWidget(m_left, 1);
    lists->addLayout(middle);
    lists->addWidget(m_right, 1);
    layout->addLayout(lists, 1);
    m_sort = new QComboBox(this);
    m_sort->setObjectName("cbSiralama");
    m_sort->addItems({"Tablodaki Sıra", "Alfabetik"});
    // Connected after the choices are added, so filling the box does not trigger a sort.
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this] { sortLeft(); });
    layout->addWidget(m_sort);
    layout->addLayout(fwui::TouchButtons::row(this, {{"Hepsini Seç", [this] { chooseAll(); }},
                                                     {"&Tamam", [this] { accept(); }},
                                                     {"&Vazgeç", [this] { reject(); }}}));
}

void TFKolonD::sortLeft() {
    // Only the alphabetical choice reorders anything; with the other one the items stay where they
    // are.
    if (m_sort->currentIndex() == 1)
        m_left->sortItems();
}

void TFKolonD::moveRight() {
    // selectedItems returns its own list, so taking items out during the loop does not disturb it.
    // takeItem gives up ownership and addItem passes it to the other list.
    for (QListWidgetItem* item : m_left->selectedItems())
        m_right->addItem(m_left->takeItem(m_left->row(item)));
}

void TFKolonD::moveLeft() {
    for (QListWidgetItem* item : m_right->selectedItems())
        m_left->addItem(m_right->takeItem(m_right->row(item)));
    sortLeft();
}

void TFKolonD::moveAllLeft() {
    // Taking row 0 until the list is empty keeps the items' relative order.
    while (m_right->count() > 0)
        m_left->addItem(m_right->takeItem(0));
    sortLeft();
}

void TFKolonD::chooseAll() {
    while (m_left->count() > 0)
        m_right->addItem(m_left->takeItem(0));
}

QList<forms::FormDesign::Column> TFKolonD::chosen() const {
    QList<forms::FormDesign::Column> out;
    for (int i = 0; i < m_right->count(); ++i) {
        const QString field = m_right->item(i)->text();
        // A field without a stored caption is captioned by its own name. Each column leaves with
        // width 30, whatever width it came in with.
        out.append({field, m_captions.value(field, field), 30});
    }
    return out;
}

} // namespace formsui
