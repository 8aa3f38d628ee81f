/*
 * Asks for the waiter's card in a modal dialog and tells the caller whether it was granted. The
 * card field and number pad feed ok, which has WaiterCardCheck judge the text; run turns the
 * dialog's end into true or false.
 */
#include "TFGYetki.h"

#include "Guarded.h"
#include "NumericPad.h"
#include "TouchButtons.h"
#include "WaiterCardCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace posui {

using namespace fwui; // the touch widgets

using pos::WaiterCardCheck;

TFGYetki::TFGYetki(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Yetki Kontrol");
    setObjectName("TFGYetki");
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel("Lütfen Garson Kartınızı Okutunuz", this);
    m_label->setStyleSheet("font-weight: bold; font-size: 16pt;");
    layout->addWidget(m_label);
    m_card = new QLineEdit(this);
    m_card->setObjectName("card");
    m_card->setEchoMode(QLineEdit::Password);
    m_card->setMinimumHeight(48);
    layout->addWidget(m_card);
    auto* pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00", "Sil"}, 3, this);
    pad->setFallback(m_card);
    connect(pad, &NumericPad::pressed, pad, &NumericPad::typeInto);
    layout->addWidget(pad);
    layout->addLayout(
        fwui::TouchButtons::row(this, {{"O&k", [this] { ok(); }}, {"&Vazgeç", [this] { reject(); }}}));
    m_card->setFocus();
}

// An empty field does nothing and a granted card closes the dialog. For other results the field is
// emptied for the next card, and the label gives the reason while the dialog stays open.
void TFGYetki::ok() {
    fw::Guarded([&] {
        const WaiterCardCheck::Result result = WaiterCardCheck::check(m_card->text());
        if (result == WaiterCardCheck::Result::Empty)
            return;
        if (result == WaiterCardCheck::Result::Granted) {
            accept();
            return;
        }
        m_card->clear();
        m_label->setText(WaiterCardCheck::message(result));
    });
}

bool TFGYetki::run(QWidget* parent) {
    TFGYetki check(parent);
    return check.exec() == QDialog::Accepted;
}

} // namespace posui
