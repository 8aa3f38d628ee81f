/*
 * Lets the person pick the output kind of a list. The choice goes straight into the shared
 * template state, so the caller reads it there after the dialog is accepted.
 */
#include "TFLCTuru.h"

#include "TemplateState.h"
#include "TouchButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace outputui {

TFLCTuru::TFLCTuru(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Çıktı Türünü Seçiniz");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Çıktı Şekli", this);
    auto* groupLayout = new QVBoxLayout(group);
    m_kinds = new QButtonGroup(this);
    const QStringList captions{"&1-Ekran I",      "&2-Ekran II",        "&3-Excel Çıktısı",
                               "&4-Dosyaya Ekle", "&5-Tasarımı Göster", "&6-Fast Report 3"};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], group);
        button->setMinimumHeight(40);
        // The button id is the OutputKind value itself, so the order of the captions must not
        // change.
        m_kinds->addButton(button, i);
        groupLayout->addWidget(button);
    }
    // A kind without a button, such as 9, leaves all entries unchecked; report() then keeps that
    // kind.
    if (QAbstractButton* current = m_kinds->button(output::Templates().OutputKind))
        current->setChecked(true);
    layout->addWidget(group);
    layout->addLayout(fwui::TouchButtons::row(
        this, {{"&Raporla", [this] { report(); }}, {"&Kapat", [this] { reject(); }}}));
}

void TFLCTuru::report() {
    if (m_kinds->checkedId() >= 0)
        output::Templates().OutputKind = m_kinds->checkedId();
    accept();
}

} // namespace outputui
