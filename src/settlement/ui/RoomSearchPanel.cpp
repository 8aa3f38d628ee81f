/*
 * Builds the search box, an on-screen letter pad and the result table, and turns Enter or the
 * button into one signal. It runs no query itself: the owner listens to searchRequested(), reads
 * text() and fills table().
 */
#include "RoomSearchPanel.h"

#include "NumericPad.h"
#include "RoomSearch.h"
#include "RoomSearchTable.h"
#include "TouchWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;

RoomSearchPanel::RoomSearchPanel(bool toggle, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    m_text = touchEdit("EAra", 50, this);
    auto* find = touchButton("BtnAra", "Ara", this);
    top->addWidget(m_text, 1);
    top->addWidget(find);
    layout->addLayout(top);
    QStringList keys;
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QChar(c));
    // The Turkish letters follow A to Z. "SİL" is the caption and also the value the pad reports,
    // so the handler below must compare with the same spelling.
    keys << "İ"
         << "Ö"
         << "Ş"
         << "Ü"
         << "Ç"
         << "SİL";
    auto* letters = new NumericPad(keys, 11, this);
    letters->setFallback(m_text);
    m_letters = letters;
    layout->addWidget(letters);
    m_table = new RoomSearchTable(this);
    layout->addWidget(m_table, 1);
    if (toggle) {
        auto* size = touchButton("BtnHarfler", "Harfler", this);
        top->addWidget(size);
        m_letters->setFixedHeight(190);
        // Each press swaps the two heights: at 190 the pad grows to 310, and at 310 it returns to
        // 190.
        connect(size, &QPushButton::clicked, this,
                [this] { m_letters->setFixedHeight(m_letters->height() > 190 ? 190 : 310); });
    }
    connect(letters, &NumericPad::pressed, this, [this](const QString& key) {
        if (key == "SİL")
            m_text->clear();
        else
            m_text->insert(key);
    });
    auto search = [this] {
        // The box is rewritten before the signal goes out, because listeners read the text from
        // it.
        m_text->setText(settlement::RoomSearch::searchText(m_text->text()));
        emit searchRequested();
    };
    connect(m_text, &QLineEdit::returnPressed, this, search);
    connect(find, &QPushButton::clicked, this, search);
}

QString RoomSearchPanel::text() const {
    return m_text->text();
}

} // namespace settlementui
