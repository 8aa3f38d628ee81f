/*
 * Starts from the current program date and passes the picked one to BusinessDate::changeByUser(),
 * which decides whether it is taken. On true the dialog closes as accepted; on false it stays open
 * with the picked date still showing.
 */
#include "TFPrgTarih.h"

#include "BusinessDate.h"
#include "Guarded.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace fwui {

TFPrgTarih::TFPrgTarih(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Program Tarihi");
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox("Program Tarihi Değiştirme", this);
    auto* panelLayout = new QVBoxLayout(panel);
    m_picker = new QDateEdit(fw::ProgramDate(), panel);
    // Shows the day without a leading zero, then the full month name, the year and the full
    // weekday name.
    m_picker->setDisplayFormat("d MMMM yyyy dddd");
    m_picker->setCalendarPopup(true);
    m_picker->setMinimumHeight(48);
    panelLayout->addWidget(m_picker);
    layout->addWidget(panel);
    auto* button = new QPushButton("&Değiştir", this);
    button->setMinimumHeight(56);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &TFPrgTarih::change);
}

void TFPrgTarih::change() {
    fw::Guarded([&] {
        if (fw::BusinessDate::changeByUser(m_picker->date()))
            accept();
    });
}

} // namespace fwui
