/*
 * Builds the delivery order dialog and carries data between its widgets and the open check in the
 * data module, leaving decisions to m_rules. A typical handler makes one round: toCheck() writes
 * the typed fields onto the check, a call on m_rules acts on it, and fromCheck() redraws the
 * fields, customer boxes and lines. The first two run inside fw::Guarded and the redraw follows
 * outside it, so the screen shows the check as it really stands even when a step is refused. The
 * menu and incoming calls both look for a screen already open through s_open before they create
 * one.
 */
#include "TFPaketSip.h"

#include "CustomerCombos.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "ProductEntry.h"
#include "ShowModalForm.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFMustC.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TouchWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace settlementui {

namespace {

// The QPointer goes null by itself when the dialog is destroyed, so current() never hands out a
// dead screen and no code has to reset it.
QPointer<TFPaketSip> s_open; // at most one delivery order screen

// The first text is both the widget's object name and the column of tAdisyon, the second the
// caption. The order gives the form rows. An entry added here is also read by fromCheck() and
// written by toCheck(), so its column must exist in the check.
const QList<std::pair<QString, QString>> kFields{{"MUSTERIKODU", "Kodu"},  {"FUNVANI", "Adı / Ünvanı"},
                                                 {"FADRESI1", "Adres"},    {"FADRESI2", "Adres"},
                                                 {"FVD", "Vergi Dairesi"}, {"FVDNO", "Vergi No"}};

// Whole rows are selected, one at a time, because addSelected() works from the current row.
QTableWidget* grid(const QString& name, const QStringList& headers, QWidget* parent) {
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The row must exist already, so callers set the row count or insert the row first. The table
// takes ownership of the new items and deletes those they replace.
void setRow(QTableWidget* t, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells[c]));
}

} // namespace

TFPaketSip::TFPaketSip(pos::TFDM& fdm, QWidget* parent, bool forCall)
    : QDialog(parent), m_fdm(fdm), m_rules(fdm) {
    setObjectName("FPaketSip");
    setWindowTitle(fw::Translate("Paket Sipariş Alma"));
    // Set this early so that current() already finds this screen while m_rules.open() runs at the
    // end of the constructor.
    s_open = this;
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    PCaller = new QLabel(this);
    PCaller->setObjectName("PCaller");
    PCaller->setStyleSheet("font-size: 16pt; font-weight: bold;");
    top->addWidget(PCaller, 1);
    CBCallerID = fwui::touchCheck("CBCallerID", fw::Translate("Caller ID Aktif"), this);
    CBCallerID->setChecked(true);
    top->addWidget(CBCallerID);

    auto* form = new QGridLayout;
    layout->addLayout(form);
    LMasa = new QLabel(this);
    LMasa->setObjectName("LMasa");
    form->addWidget(LMasa, 0, 0, 1, 3);
    int row = 1;
    for (const auto& [name, caption] : kFields) {
        form->addWidget(new QLabel(fw::Translate(caption), this), row, 0);
        // The number follows from the name: MUSTERIKODU gets 30; FUNVANI, FADRESI1 and FADRESI2
        // start with F and are longer than 5 characters, so they get 50; FVD (3 characters) and
        // FVDNO (exactly 5) fall through to 25.
        QLineEdit* edit = fwui::touchEdit(name,
                                          name == "MUSTERIKODU"                     ? 30
                                          : name.startsWith('F') && name.size() > 5 ? 50
                                                                                    : 25,
                                          this);
        m_edits.insert(name, edit);
        form->addWidget(edit, row++, 1, 1, 2);
    }
    ByCode = fwui::touchCombo("MUSTERIKODULK", {}, this);
    ByName = fwui::touchCombo("MUSTERIADILK", {}, this);
    form->addWidget(new QLabel(fw::Translate("Müşteri"), this), row, 0);
    form->addWidget(ByCode, row, 1);
    form->addWidget(ByName, row++, 2);
    // activated comes from the user's choice, not from setCurrentIndex() in code, so showing a
    // check's customer does not choose that customer again.
    connect(ByCode, &QComboBox::activated, this, [this] { customerChosen(ByCode); });
    connect(ByName, &QComboBox::activated, this, [this] { customerChosen(ByName); });

    auto* cards = new QHBoxLayout;
    layout->addLayout(cards);
    auto* lists = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    // The third element is the button row to join. The lists and bottom rows are put into the main
    // layout further down, which fixes their place between the grids.
    const QList<std::tuple<QString, QString, QHBoxLayout*, std::function<void()>>> buttons{
        {"BtnOku", "&Oku", cards, [this] { readCard(); }},
        {"BtnListedenSec", "Listeden Seç", cards, [this] { chooseFromList(); }},
        {"BtnAdresKaydet", "Bu Adresi Kaydet", cards, [this] { saveAddress(); }},
        {"BtnSonSiparisler", "&Son Siparişler", lists, [this] { showLastOrders(); }},
        {"BtnEnCok", "&En Çok İstenenler", lists, [this] { showMostOrdered(); }},
        {"BtnEkle", "Seçili Kalemi Siparişe Ekle", lists, [this] { addSelected(); }},
        {"BtnDevam", "&Siparişe Devam", bottom, [this] { proceed(); }},
        {"BtnVazgec", "&Vazgeç", bottom, [this] { giveUp(); }},
    };
    for (const auto& [name, caption, to, run] : buttons) {
        auto* b = fwui::touchButton(name, fw::Translate(caption), this);
        // Otherwise Enter in a line edit would press one of these buttons, as QDialog does with
        // auto-default buttons.
        b->setAutoDefault(false);
        // run is copied into the connection because the buttons list is gone when the constructor
        // returns.
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        to->addWidget(b);
    }
    LMesaj = new QLabel(this);
    LMesaj->setObjectName("LMesaj");
    cards->addWidget(LMesaj, 1);
    // The product code must stay in column 5: addSelected() reads it from there and showOrders()
    // puts it there.
    DBGSiparis = grid("DBGSiparis", {"Tarih", "Ürün", "Adet", "Fiyat", "Garson", "Kodu"}, this);
    layout->addWidget(DBGSiparis, 1);
    connect(DBGSiparis, &QTableWidget::cellDoubleClicked, this, [this] { addSelected(); });
    layout->addLayout(lists);
    LAdisyon = new QLabel(this);
    LAdisyon->setObjectName("LAdisyon");
    lists->addWidget(LAdisyon);
    DBGSatir = grid("DBGSatir", {"Ürün", "Adet", "Tutar"}, this);
    layout->addWidget(DBGSatir, 1);
    layout->addLayout(bottom);

    // The opening steps: the delivery department, the card lists, then the check.
    fw::Guarded([&] {
        fillCustomers();
        m_rules.open(forCall);
    });
    // Runs even when the opening steps failed; with no check the fields then come up empty and
    // disabled.
    fromCheck();
}

TFPaketSip::~TFPaketSip() = default;

TFPaketSip* TFPaketSip::current() {
    return s_open.data();
}

void TFPaketSip::openFromMenu(pos::TFDM& fdm, QWidget* parent) {
    if (TFPaketSip* open = current()) {
        open->raise();
        open->activateWindow();
        return;
    }
    fwui::ShowModalForm(new TFPaketSip(fdm, parent));
}

TFPaketSip* TFPaketSip::takeCall(pos::TFDM& fdm, QWidget* parent, const QString& line,
                                 const QString& number) {
    TFPaketSip* screen = current();
    if (!screen) {
        screen = new TFPaketSip(fdm, parent, true);
        // Nobody waits for this screen, so Qt deletes it on closing, which also empties s_open.
        // The pointer returned below is good only until then.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setModal(false);
        screen->show();
    }
    screen->takeIncomingCall(line, number);
    return screen;
}

QPushButton* TFPaketSip::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void TFPaketSip::fillCustomers() {
    m_filling = true;
    CustomerCombos::fill(ByCode, ByName);
    m_filling = false;
}

void TFPaketSip::fromCheck() {
    const fw::TDDSet& h = m_fdm.tAdisyon;
    // A new check that is not stored yet counts as on screen too, so its fields can be typed into.
    const bool onScreen = m_fdm.hasCheck() || m_fdm.isNewCheck();
    m_filling = true;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        it.value()->setText(onScreen ? h.asString(it.key()) : QString());
        it.value()->setEnabled(onScreen);
    }
    // With DEPKODU P, MASANO 12 and FISCOUNTER 345 this reads "P / 12  #345"; a new check shows "P
    // / 12" alone.
    LMasa->setText(onScreen ? h.asString("DEPKODU") + " / " + h.asString("MASANO") +
                                  (m_fdm.isNewCheck() ? QString() : "  #" + h.asString("FISCOUNTER"))
                            : fw::Translate("Açık adisyon yok"));
    const int customer = m_rules.customerId();
    CustomerCombos::show(ByCode, ByName, customer);
    DBGSatir->setRowCount(0);
    if (m_fdm.hasCheck() && m_fdm.tAdsSatir.active()) {
        fw::TDDSet& lines = m_fdm.tAdsSatir;
        int row = 0;
        // The walk moves the cursor of the shared tAdsSatir and leaves it at the end, so code that
        // needs a certain line afterwards must move to it first.
        for (lines.first(); !lines.eof(); lines.next()) {
            DBGSatir->insertRow(row);
            // The amount is worked out here from quantity and unit price: 2 at 45.50 shows 91.00.
            setRow(DBGSatir, row++,
                   {lines.asString("URUNADI"), pos::ProductEntry::quantityText(lines.asFloat("ADET")),
                    fw::Money::format(lines.asFloat("ADET") * lines.asFloat("BIRIMFIYAT"))});
        }
    }
    m_filling = false;
}

// What was typed goes onto the check before a button acts on it.
void TFPaketSip::toCheck() {
    fw::TDDSet& h = m_fdm.tAdisyon;
    if (!m_fdm.hasCheck() && !m_fdm.isNewCheck())
        return;
    // Compared first, so that pressing a button with nothing typed does not put the check into
    // edit state.
    bool changed = false;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        changed |= it.value()->text() != h.asString(it.key());
    if (!changed)
        return;
    // A check already being inserted or edited keeps its state; only one in browse state has to be
    // switched before values are set.
    if (h.state() == fw::DataSetState::Browse)
        h.edit();
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (it.value()->text() != h.asString(it.key()))
            h.setValue(it.key(), it.value()->text());
}

void TFPaketSip::customerChosen(QComboBox* box) {
    if (m_filling)
        return;
    fw::Guarded([&] {
        // Typed text goes first, so that whatever chooseCustomer() sets on the check comes after
        // it and is not overwritten by old field contents.
        toCheck();
        m_rules.chooseCustomer(box->currentData().toInt());
    });
    fromCheck();
}

void TFPaketSip::takeIncomingCall(const QString& line, const QString& number) {
    fw::Guarded([&] {
        toCheck();
        // The caller label changes only when the rules took the call; after a refusal it keeps its
        // old text, while the screen still comes to the front.
        PCaller->setText(m_rules.takeIncomingCall(line, number));
    });
    fromCheck();
    raise();
    activateWindow();
}

void TFPaketSip::readCard() {
    fw::Guarded([&] {
        toCheck();
        m_rules.readCard();
    });
    fromCheck();
}

void TFPaketSip::chooseFromList() {
    fw::Guarded([&] {
        const int chosen = TFMustC::choose(this);
        if (chosen == 0)
            return;
        toCheck();
        m_rules.chooseCustomer(chosen);
    });
    fromCheck();
}

void TFPaketSip::saveAddress() {
    fw::Guarded([&] {
        toCheck();
        LMesaj->setText(m_rules.saveAddress());
        // The boxes are filled again after the save, and fromCheck() then selects the check's
        // customer in them anew.
        fillCustomers();
    });
    fromCheck();
}

// Shared by both order lists. The waiter column stays empty when withWaiters is false, rather than
// being removed, so the product code keeps its column.
void TFPaketSip::showOrders(const QList<settlement::DeliveryOrder::Ordered>& rows, bool withWaiters) {
    DBGSiparis->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto& o = rows[r];
        setRow(DBGSiparis, r,
               {o.date.toString("dd.MM.yyyy"), o.name, pos::ProductEntry::quantityText(o.quantity),
                fw::Money::format(o.price), withWaiters ? o.waiter : QString(), o.product});
    }
    // With the first row selected, addSelected() works at once without a click in the list.
    if (!rows.isEmpty())
        DBGSiparis->selectRow(0);
    LAdisyon->setText(m_rules.checkCountText());
}

void TFPaketSip::showLastOrders() {
    fw::Guarded([&] {
        toCheck();
        showOrders(m_rules.lastOrders(), true);
    });
}

void TFPaketSip::showMostOrdered() {
    fw::Guarded([&] {
        toCheck();
        showOrders(m_rules.mostOrdered(), false);
    });
}

void TFPaketSip::addSelected() {
    const int row = DBGSiparis->currentRow();
    // The row is -1 while nothing is selected, and a cell without an item gives null; both leave
    // the check alone.
    if (row < 0 || !DBGSiparis->item(row, 5))
        return;
    const QString product = DBGSiparis->item(row, 5)->text();
    fw::Guarded([&] {
        toCheck();
        m_rules.addProduct(product);
    });
    fromCheck();
}

void TFPaketSip::proceed() {
    const bool stored = fw::Guarded([&] {
        toCheck();
        m_rules.proceed();
    });
    // A refused order keeps the dialog open, redrawn from the check, so the user can correct it
    // and try again.
    if (!stored) {
        fromCheck();
        return;
    }
    // Set before accept(), so that a reject() arriving while the dialog closes cannot run giveUp()
    // on an order already stored.
    m_closing = true;
    accept();
}

void TFPaketSip::giveUp() {
    // The result is not looked at: the dialog closes whether or not m_rules.giveUp() succeeded.
    fw::Guarded([&] { m_rules.giveUp(); });
    m_closing = true;
    QDialog::reject();
}

// The first call goes to giveUp(), which sets m_closing and calls the base class itself; with
// m_closing set there is no second round through the rules.
void TFPaketSip::reject() {
    if (m_closing)
        QDialog::reject();
    else
        giveUp();
}

} // namespace settlementui
