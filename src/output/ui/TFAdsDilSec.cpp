/*
 * Asks for the language of a guest check with a group of radio buttons and returns the pick as a
 * button id.
 */
#include "TFAdsDilSec.h"

#include "Parameters.h"
#include "TouchButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace outputui {

TFAdsDilSec::TFAdsDilSec(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Dil Seçimi");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Adisyon Yazım Dili", this);
    group->setObjectName("RGDil");
    auto* groupLayout = new QVBoxLayout(group);
    m_languages = new QButtonGroup(this);
    const QStringList defaults{"Türkçe", "İngilizce", "Almanca", "Fransızca", "Rusça"};
    for (int i = 0; i < 5; ++i) {
        // The captions are parameters numbered from 1, while the button ids start at 0: "1
        // Seçenek" belongs to id 0.
        auto* button = new QRadioButton(
            fw::ReadParam("Dil", QString("Adisyon Yazdırma Dili %1 Seçenek").arg(i + 1), defaults[i]), group);
        button->setMinimumHeight(44);
        m_languages->addButton(button, i);
        groupLayout->addWidget(button);
    }
    // With one entry checked from the start, chosen() cannot return -1, which the installed
    // callback uses for a cancelled dialog.
    m_languages->button(0)->setChecked(true);
    layout->addWidget(group);
    layout->addLayout(fwui::TouchButtons::row(
        this, {{"&Yazdır", [this] { accept(); }}, {"&Vazgeç", [this] { reject(); }}}));
}

} // namespace outputui
