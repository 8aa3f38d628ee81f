/*
 * Looks up hotel guests or staff and passes the chosen one to the open hotel payment screen. The
 * tab decides both the query and the columns shown, so changing it searches again with the same
 * text. The choice is read from the table, the dialog is accepted, and only then does the payment
 * screen get either a room with its person or a card number, with the unused values empty.
 */
#include "TFodaSor2.h"

#include "Guarded.h"
#include "Messages.h"
#include "RoomSearch.h"
#include "RoomSearchPanel.h"
#include "RoomSearchTable.h"
#include "ShowModalForm.h"
#include "TFDM.h"
#include "TFOdemeOdaNo.h"
#include "TouchWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;
using settlement::RoomSearch;

TFodaSor2::TFodaSor2(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFodaSor2");
    setWindowTitle("Oda - Hesap Sor");
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabBar(this);
    m_pages->setObjectName("PageControl1");
    m_pages->addTab("Misafir");
    m_pages->addTab("Oda No");
    m_pages->addTab("Personel/Üye");
    layout->addWidget(m_pages);
    m_panel = new RoomSearchPanel(true, this);
    m_table = m_panel->table();
    layout->addWidget(m_panel, 1);
    auto* buttons = new QHBoxLayout;
    auto* choose = touchButton("BtnSec", "Seç ve Çeke Aktar", this);
    auto* cancel = touchButton("BtnVazgec", "&Vazgeç", this);
    // Without a check there is nothing to charge, so the dialog serves for looking up only;
    // choose() tests the same condition again.
    choose->setVisible(fdm.hasCheck());
    buttons->addStretch(1);
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Connected after the tabs are added, because adding the first one changes the current tab and
    // would already start a search.
    connect(m_pages, &QTabBar::currentChanged, this, &TFodaSor2::search);
    connect(m_panel, &RoomSearchPanel::searchRequested, this, &TFodaSor2::search);
    connect(choose, &QPushButton::clicked, this, &TFodaSor2::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_panel->edit()->setFocus();
    resize(980, 680);
}

bool TFodaSor2::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFodaSor2(fdm, parent)) == QDialog::Accepted;
}

// Runs for a tab change and for a search request alike. Staff have their own query; both guest
// tabs share one and differ in its order, by name or by room.
void TFodaSor2::search() {
    const QString text = RoomSearch::searchText(m_panel->text());
    fw::Guarded([&] {
        if (m_pages->currentIndex() == Staff) {
            m_table->show(RoomSearch::staff(text), {"AD", "KODU", "KONAKLAMA"},
                          {"Adı Soyadı", "Kodu", "Kart Türü"});
            return;
        }
        m_table->show(RoomSearch::guests(text, m_pages->currentIndex() == Guest ? RoomSearch::Order::ByName
                                                                                : RoomSearch::Order::ByRoom),
                      {"AD", "KISI", "ODANO", "CITARIHI", "COUTTARIHI", "KONAKLAMA", "PAN", "GRUP", "ACENTA"},
                      {"Adı", "Kişi", "Oda", "Giriş", "Çıkış", "Konaklama", "Pansiyon", "Grup", "Acenta"});
    });
}

// The choice to the hotel payment screen: a guest's room and person, or a staff card.
void TFodaSor2::choose() {
    TFOdemeOdaNo* payment = TFOdemeOdaNo::openScreen();
    if (!payment || !m_fdm.hasCheck())
        return;
    if (m_pages->currentIndex() == Staff) {
        if (m_table->currentRow() < 0)
            return;
        const QString card = m_table->chosen("KARTNO");
        // A staff member without a card number cannot be charged, so the dialog stays open for
        // another choice.
        if (card.isEmpty()) {
            fw::ShowError("Bu personelin kart numarası tanımlı değil.");
            return;
        }
        accept();
        payment->chosen(QString(), QString(), card);
        return;
    }
    const QString room = m_table->chosen("ODANO");
    // An empty room number means there is no guest to pass on, and the dialog stays open.
    if (room.isEmpty())
        return;
    const QString person = m_table->chosen("KISI");
    accept();
    payment->chosen(room, person, QString());
}

} // namespace settlementui
