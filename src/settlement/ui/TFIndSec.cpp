/*
 * Lets a cashier pick one discount rule, type a reason and hand both to DiscountTable for the open
 * check. A card only records its id in m_chosen; the work starts with take(), which passes that id
 * and the reason on, or with remove(), which clears the discount. The dialog's result is not
 * passed on by run(), since any change has been made through m_fdm by then.
 */
#include "TFIndSec.h"

#include "DiscountTable.h"
#include "Errors.h"
#include "Guarded.h"
#include "TouchWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using settlement::DiscountTable;

TFIndSec::TFIndSec(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFIndSec");
    setWindowTitle("İndirim Tanımları");
    auto* layout = new QVBoxLayout(this);
    auto* cards = new QGridLayout;
    const auto rules = DiscountTable::manualRules();
    // Rules after the 24th get no card. Cards fill row by row, so rule 5 (counted from 0) lands in
    // row 1, column 1.
    for (int i = 0; i < rules.size() && i < 24; ++i) { // four by six
        auto* card = fwui::touchButton("Ind" + rules[i].code, rules[i].shown, this);
        card->setCheckable(true);
        card->setAutoExclusive(true);
        // toInt() gives 0 for a code that is not a number, and 0 is what take() reads as "nothing
        // chosen", so usable codes are numbers other than 0.
        const int id = rules[i].code.toInt();
        connect(card, &QPushButton::clicked, this, [this, id] { choose(id); });
        cards->addWidget(card, i / 4, i % 4);
    }
    layout->addLayout(cards);
    EReason = new QLineEdit(this);
    EReason->setObjectName("ESebep");
    // The limit also holds for the on-screen keys, because insert() respects it.
    EReason->setMaxLength(50);
    EReason->setPlaceholderText("İndirim Sebebi");
    layout->addWidget(EReason);
    // The reason's keys: each letter adds itself, "SİL" takes the last one back.
    auto* keys = new QGridLayout;
    const QString letters = "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ ";
    for (int i = 0; i < letters.size(); ++i) {
        const QString key = letters.mid(i, 1);
        auto* b = fwui::touchButton(QString(), key == " " ? "BOŞLUK" : key, this);
        connect(b, &QPushButton::clicked, this, [this, key] { EReason->insert(key); });
        keys->addWidget(b, i / 10, i % 10);
    }
    auto* erase = fwui::touchButton("BtnSil", "SİL", this);
    connect(erase, &QPushButton::clicked, this, [this] { EReason->backspace(); });
    // The 30 keys fill three rows of ten, so the erase key falls at 30 / 10 = row 3, column 0. It
    // moves by itself if a letter is added.
    keys->addWidget(erase, int(letters.size()) / 10, int(letters.size()) % 10);
    layout->addLayout(keys);
    auto* buttons = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> list{
        {"BtnSec", "İndirimi Seç", [this] { take(); }},
        {"BtnIndSil", "İndirimi Sil", [this] { remove(); }},
        {"BtnVazgec", "Vazgeç", [this] { reject(); }}};
    for (const auto& [name, caption, act] : list) {
        auto* b = fwui::touchButton(name, caption, this);
        // take() throws when no card is chosen; Guarded keeps that exception from leaving the slot
        // and running into Qt's event loop.
        connect(b, &QPushButton::clicked, this, [act] { fw::Guarded(act); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

void TFIndSec::run(pos::TFDM& fdm, QWidget* parent) {
    TFIndSec dialog(fdm, parent);
    dialog.exec();
}

void TFIndSec::choose(int id) {
    m_chosen = id;
}

void TFIndSec::take() {
    if (m_chosen == 0)
        throw fw::ValidationError("Bir indirim seçiniz.");
    if (!DiscountTable::choose(m_fdm, m_chosen, EReason->text())) {
        EReason->setFocus(); // the reason was too short: said already, back to it
        return;
    }
    accept();
}

// The dialog stays open and m_chosen is kept, so the ticked card can still be taken afterwards.
void TFIndSec::remove() {
    DiscountTable::clear(m_fdm);
}

} // namespace settlementui
