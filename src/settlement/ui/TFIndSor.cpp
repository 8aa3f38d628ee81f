/*
 * Finds members by name or card number and puts the chosen member's discount on the open check.
 * search() fills both m_found and the table, row for row, and give() uses the table's current row
 * as the index into m_found, so the two must change together. Without a check the dialog still
 * searches, but its transfer button is disabled. The search and transfer buttons run through
 * fw::Guarded, because give() reports a missing choice by throwing.
 */
#include "TFIndSor.h"

#include "Errors.h"
#include "Guarded.h"
#include "OpenStdForm.h"
#include "TFDM.h"
#include "TouchWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace settlementui {

using settlement::DiscountTable;

TFIndSor::TFIndSor(pos::TFDM* fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFIndSor");
    setWindowTitle("Ind Sor");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    EAdi = new QLineEdit(this);
    EAdi->setObjectName("EAdi");
    EAdi->setPlaceholderText("Adı");
    EKart = new QLineEdit(this);
    EKart->setObjectName("EKart");
    EKart->setPlaceholderText("Kart No");
    EKart->setEchoMode(QLineEdit::Password); // a card number is not shown
    // The name in capitals; typing a card empties the name; Enter in either searches.
    connect(EAdi, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The Turkish rules matter here: i becomes İ and ı becomes I, where plain upper-casing
        // would turn both into I. setText() does not raise textEdited, so the handler does not
        // call itself, and it is skipped when nothing changes because it would move the cursor to
        // the end.
        const QString upper = QLocale(QLocale::Turkish).toUpper(t);
        if (upper != t)
            EAdi->setText(upper);
    });
    connect(EKart, &QLineEdit::textEdited, this, [this] { EAdi->clear(); });
    for (QLineEdit* e : {EAdi, EKart})
        connect(e, &QLineEdit::returnPressed, this, [this] { fw::Guarded([this] { search(); }); });
    auto* find = fwui::touchButton("BtnUyeSor", "Uye Sor", this);
    connect(find, &QPushButton::clicked, this, [this] { fw::Guarded([this] { search(); }); });
    fields->addWidget(EAdi, 2);
    fields->addWidget(EKart, 1);
    fields->addWidget(find);
    layout->addLayout(fields);
    auto* keys = new QGridLayout;
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZİÖŞÜÇ";
    for (int i = 0; i < letters.size(); ++i) {
        const QString key = letters.mid(i, 1);
        auto* b = fwui::touchButton(QString(), key, this);
        connect(b, &QPushButton::clicked, this, [this, key] { EAdi->insert(key); });
        keys->addWidget(b, i / 11, i % 11);
    }
    auto* erase = fwui::touchButton("BtnSil", "SİL", this);
    // Unlike a backspace, this empties the whole name.
    connect(erase, &QPushButton::clicked, this, [this] { EAdi->clear(); });
    // The 31 letters fill rows of eleven, so the erase key falls at row 31 / 11 = 2, column 31 %
    // 11 = 9, right after the last letter.
    keys->addWidget(erase, int(letters.size()) / 11, int(letters.size()) % 11);
    layout->addLayout(keys);
    DBG = new QTableWidget(0, 3, this);
    DBG->setObjectName("DBG");
    DBG->setHorizontalHeaderLabels({"Adı", "Kart No", "İndirim %"});
    DBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBG, 1);
    auto* buttons = new QHBoxLayout;
    auto* give = fwui::touchButton("BtnAktar", "&İndirimi Adisyona Aktar", this);
    // Decided once, when the dialog is built; m_fdm may be null, so it is tested before the check
    // is asked for.
    give->setEnabled(m_fdm && m_fdm->hasCheck());
    // The button's local variable is also called give, so the method has to be reached through
    // this->.
    connect(give, &QPushButton::clicked, this, [this] { fw::Guarded([this] { this->give(); }); });
    auto* close = fwui::touchButton("BtnKapat", "&Kapat", this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(give);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(640, 520);
}

void TFIndSor::run(pos::TFDM* fdm, QWidget* parent) {
    // Listed like a standard form, under its rights: a member's discount is money.
    if (!formsui::MayOpenForm("Ind Sor", 0, formsui::StdFormRefusal("Ind Sor")))
        return;
    TFIndSor dialog(fdm, parent);
    dialog.exec();
}

void TFIndSor::search() {
    // Row r of the table is m_found[r]. Sorting the table or filling it from elsewhere would make
    // give() pick the wrong member.
    m_found = DiscountTable::members(EAdi->text(), EKart->text());
    DBG->setRowCount(int(m_found.size()));
    for (int r = 0; r < m_found.size(); ++r) {
        // For example 12345678 is shown as ****5678, while a number of four characters or fewer is
        // shown as it is. The full number stays in m_found, which is what give() works from.
        const auto& m = m_found[r];
        // The card number is the member's key to the discount: only its last digits are shown.
        const QString card = m.card.size() > 4 ? QString(m.card.size() - 4, '*') + m.card.right(4) : m.card;
        const QStringList cells{m.name, card, QString::number(m.discount)};
        for (int c = 0; c < cells.size(); ++c)
            DBG->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // With the first hit selected, a single match can be transferred without touching the list.
    if (!m_found.isEmpty())
        DBG->selectRow(0);
}

void TFIndSor::give() {
    // currentRow() is -1 when no row is current, as with an empty list, so the range is checked
    // before m_found is indexed.
    const int row = DBG->currentRow();
    if (row < 0 || row >= m_found.size())
        throw fw::ValidationError("Bir üye seçiniz.");
    // The member is copied and the dialog accepted before the discount is given, so anything
    // giveMember() shows comes after this dialog has closed. An exception from it is still caught
    // by the button's Guarded, but the dialog does not come back.
    const auto member = m_found[row];
    accept();
    if (m_fdm && m_fdm->hasCheck())
        DiscountTable::giveMember(*m_fdm, member);
}

} // namespace settlementui
