/*
 * Searches for guests and hands the chosen one on by room and person number. RoomSearchPanel
 * supplies the search text and owns the table that search fills and choose reads. The choice goes
 * to one of two receivers, and the dialog closes only when that receiver took it without an error.
 */
#include "TFOdaSor.h"

#include "Errors.h"
#include "Guarded.h"
#include "RoomSearch.h"
#include "RoomSearchPanel.h"
#include "RoomSearchTable.h"
#include "RoomSelection.h"
#include "ShowModalForm.h"
#include "TFDM.h"
#include "TFOdemeOdaNo.h"
#include "TouchWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;
using settlement::RoomSearch;

TFOdaSor::TFOdaSor(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFOdaSor");
    setWindowTitle("Oda Sor");
    auto* layout = new QVBoxLayout(this);
    m_panel = new RoomSearchPanel(false, this);
    // The table belongs to the panel; this pointer is a shortcut to it.
    m_table = m_panel->table();
    layout->addWidget(m_panel, 1);
    auto* buttons = new QHBoxLayout;
    auto* choose = touchButton("BtnSec", "S&eç ve Kapat", this);
    auto* cancel = touchButton("BtnVazgec", "&Vazgeç", this);
    buttons->addStretch(1);
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_panel, &RoomSearchPanel::searchRequested, this, &TFOdaSor::search);
    connect(choose, &QPushButton::clicked, this, &TFOdaSor::choose);
    // A double click takes the same way as the button, so both meet the same checks.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &TFOdaSor::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_panel->edit()->setFocus();
    resize(980, 640);
}

bool TFOdaSor::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFOdaSor(fdm, parent)) == QDialog::Accepted;
}

void TFOdaSor::search() {
    fw::Guarded([&] {
        // Fields and captions are matched by position, twelve of each. A column added to one list
        // needs its partner at the same place in the other. ODANO and KISI must stay among the
        // fields, as choose reads them.
        m_table->show(RoomSearch::guests(m_panel->text(), RoomSearch::Order::ByRoom),
                      {"AD", "KISI", "ODANO", "CITARIHI", "COUTTARIHI", "KONAKLAMA", "PAN", "GRUP", "ACENTA",
                       "EK1", "EK2", "ODANOTU"},
                      {"Adı", "Kişi", "Oda", "Giriş", "Çıkış", "Konaklama", "Pansiyon", "Grup", "Acenta",
                       "Ek 1", "Ek 2", "Not"});
    });
}

void TFOdaSor::choose() {
    const QString room = m_table->chosen("ODANO"), person = m_table->chosen("KISI");
    // No chosen row gives no room, and the dialog simply stays open.
    if (room.isEmpty())
        return;
    if (fw::Guarded([&] {
            // An open check is required for either receiver, so this test comes before the payment
            // screen is looked for.
            if (!m_fdm.hasCheck())
                throw fw::ValidationError("Adisyon Açılmamış");
            if (TFOdemeOdaNo* payment = TFOdemeOdaNo::openScreen())
                payment->chosen(room, person, QString());
            else
                settlement::RoomSelection::select(m_fdm, room, QString(), person);
        }))
        accept();
}

} // namespace settlementui
