#include "TFAdsDilSec.h"

#include "Parameters.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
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
        auto* button = new QRadioButton(
            fw::ReadParam("Dil", QString("Adisyon Yazdırma Dili %1 Seçenek").arg(i + 1), defaults[i]), group);
        button->setMinimumHeight(44);
        m_languages->addButton(button, i);
        groupLayout->addWidget(button);
    }
    m_languages->button(0)->setChecked(true);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("&Yazdır", this);
    auto* cancel = new QPushButton("&Vazgeç", this);
    for (QPushButton* b : {print, cancel}) {
        b->setMinimumHeight(48);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFAdsDilSec::templateFor(int entry) {
    return entry <= 0 ? QStringLiteral("ADISYON.RPF") : QString("ADISYON%1.RPF").arg(entry);
}

} // namespace outputui
