/*
 * Edits the invoice data of the open check in a dialog. The check's dataset is put into edit state
 * on show; fromCheck() copies its fields to the boxes and toCheck() copies them back. An action
 * that changes the check first calls toCheck(), then works on the dataset, and calls fromCheck()
 * if the dialog stays open; skipping the first step would lose what was typed. save() posts the
 * record, and done() cancels an edit left open by another way out.
 */
#include "TFFBilgi.h"

#include "CustomerCombos.h"
#include "Errors.h"
#include "Guarded.h"
#include "InvoiceData.h"
#include "Messages.h"
#include "Money.h"
#include "ShowModalForm.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFMustC.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

namespace {

// The fields the screen edits, with their captions; the invoice's own ones are kept in upper case.
const QList<std::pair<QString, QString>> kFields{
    {"FUNVANI", "Adı / Ünvanı"}, {"FADRESI1", "Adres"},   {"FADRESI2", "Adres"}, {"FVD", "Vergi Dairesi"},
    {"FVDNO", "Vergi No"},       {"MUSTERIKODU", "Kodu"}, {"ODERNO", "Fat No"}};
// The keys are field names of the check and also name the labels. Their order sets the layout,
// three to a row, so the VAT amounts stand under their totals.
const QList<std::pair<QString, QString>> kTotals{
    {"YTOPLAM", "Yiyecek"},  {"ITOPLAM", "İçecek"},  {"DTOPLAM", "Diğer"},
    {"YKDV", "Yiyecek KDV"}, {"IKDV", "İçecek KDV"}, {"DKDV", "Diğer KDV"},
    {"MATRAH", "Matrah"},    {"KDV", "KDV"},         {"FTOPLAM", "Toplam"}};

} // namespace

TFFBilgi::TFFBilgi(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFFBilgi");
    setWindowTitle(fw::Translate("Fatura Bilgisi"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    for (const auto& [name, caption] : kFields) {
        grid->addWidget(new QLabel(fw::Translate(caption), this), row, 0);
        QLineEdit* edit = fwui::touchEdit(name,
                                          name == "FUNVANI"           ? 50
                                          : name.startsWith("FADRES") ? 50
                                                                      : 25,
                                          this);
        if (settlement::InvoiceData::keptInCapitals(name))
            connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
                // setText() puts the cursor at the end, so its place is kept and restored;
                // otherwise typing in the middle of a word would jump. setText() does not emit
                // textEdited, so the handler does not call itself.
                const int at = edit->cursorPosition();
                edit->setText(QLocale(QLocale::Turkish).toUpper(text));
                edit->setCursorPosition(at);
            });
        m_edits.insert(name, edit);
        grid->addWidget(edit, row++, 1, 1, 2);
    }
    ByCode = fwui::touchCombo("MUSTERIKODULK", {}, this);
    ByName = fwui::touchCombo("MUSTERIADILK", {}, this);
    grid->addWidget(new QLabel(fw::Translate("Müşteri"), this), row, 0);
    grid->addWidget(ByCode, row, 1);
    grid->addWidget(ByName, row++, 2);
    // activated comes from a choice by the user, not from setCurrentIndex(), so showing a customer
    // does not count as choosing one.
    connect(ByCode, &QComboBox::activated, this, [this] { customerChosen(ByCode); });
    connect(ByName, &QComboBox::activated, this, [this] { customerChosen(ByName); });
    auto* totals = new QGridLayout;
    layout->addLayout(totals);
    for (int i = 0; i < kTotals.size(); ++i) {
        // Each total takes two grid columns, caption and value. Entry 4, IKDV, goes to row 1 with
        // its caption in column 2 and its value in column 3.
        totals->addWidget(new QLabel(fw::Translate(kTotals[i].second), this), i / 3, (i % 3) * 2);
        auto* value = new QLabel(this);
        value->setObjectName("L" + kTotals[i].first);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals.insert(kTotals[i].first, value);
        totals->addWidget(value, i / 3, (i % 3) * 2 + 1);
    }
    auto* cards = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    layout->addLayout(cards);
    layout->addLayout(bottom);
    const QList<std::tuple<QString, QString, QHBoxLayout*, std::function<void()>>> buttons{
        {"BtnKarttanOku", "Karttan Oku", cards, [this] { readCard(); }},
        {"BtnKartaYaz", "Karttaki Adresi Güncelle veya Ekle", cards, [this] { writeCard(); }},
        {"BtnListedenSec", "Listeden Seç", cards, [this] { chooseCard(); }},
        {"BtnBolerekYazdir", "Adisyonu Bölerek  Yazdir", bottom, [this] { splitPrint(); }},
        {"BtnKaydet", "Kaydet", bottom, [this] { save(); }},
        {"BtnYazdir", "&Yazdır", bottom, [this] { save(); }},
        {"BtnVazgec", "&Vazgeç", bottom, [this] { cancelData(); }},
    };
    for (const auto& [name, caption, row2, run] : buttons) {
        auto* b = fwui::touchButton(name, fw::Translate(caption), this);
        // Button actions run guarded here, so the methods behind them may throw freely.
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        row2->addWidget(b);
    }
    // On show the check is being edited.
    fw::Guarded([this] {
        fillCustomers();
        fw::TDDSet& h = m_fdm.tAdisyon;
        if (h.state() == fw::DataSetState::Browse)
            h.edit();
    });
    // The boxes are filled after the guarded block, so they show the check even when reading the
    // customers or starting the edit failed.
    fromCheck();
}

int TFFBilgi::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFFBilgi(fdm, parent)) == QDialog::Accepted ? 1 : 0;
}

QPushButton* TFFBilgi::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void TFFBilgi::fillCustomers() {
    // While the flag is set customerChosen() does nothing, so refilling the lists cannot write a
    // customer to the check.
    m_filling = true;
    CustomerCombos::fill(ByCode, ByName);
    m_filling = false;
}

void TFFBilgi::fromCheck() {
    const fw::TDDSet& h = m_fdm.tAdisyon;
    m_filling = true;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setText(h.asString(it.key()));
    for (auto it = m_totals.cbegin(); it != m_totals.cend(); ++it)
        it.value()->setText(fw::Money::format(h.asFloat(it.key())));
    const int customer = int(h.asFloat("MUSTERIID"));
    CustomerCombos::show(ByCode, ByName, customer);
    m_filling = false;
}

// Starts an edit only from Browse, so an edit already under way goes on with its earlier changes.
// Each value goes through InvoiceData::setField() rather than straight into the record.
void TFFBilgi::toCheck() {
    fw::TDDSet& h = m_fdm.tAdisyon;
    if (h.state() == fw::DataSetState::Browse)
        h.edit();
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        settlement::InvoiceData::setField(h, it.key(), it.value()->text());
}

void TFFBilgi::customerChosen(QComboBox* box) {
    if (m_filling)
        return;
    fw::Guarded([&] {
        // The typed fields are stored before the customer is set, because fromCheck() below
        // overwrites the boxes with what the check holds.
        toCheck();
        m_fdm.tAdisyon.setValue("MUSTERIID", box->currentData()); // the customer's own rules run
    });
    fromCheck(); // shows what the check holds now: the customer as it was when refused
}

void TFFBilgi::readCard() {
    toCheck();
    // The card is read after the typed text is stored, so what it brings replaces the typed values
    // and not the other way round.
    settlement::InvoiceData::fromCard(m_fdm.tAdisyon, int(m_fdm.tAdisyon.asFloat("MUSTERIID")));
    m_fdm.tAdisyon.edit();
    fromCheck();
}

void TFFBilgi::writeCard() {
    toCheck();
    settlement::InvoiceData::updateCard(m_fdm.tAdisyon);
    // The card may be new or have another name now, so both lists are read again before the
    // customer is shown in them.
    fillCustomers();
    fromCheck();
}

void TFFBilgi::chooseCard() {
    const int chosen = TFMustC::choose(this);
    // 0 means no card was chosen; the check and the typed text stay as they are.
    if (chosen == 0)
        return;
    toCheck();
    m_fdm.tAdisyon.setValue("MUSTERIID", chosen);
    // The chosen card may have been created in that list, so the combos are filled again before
    // they are asked to show it.
    fillCustomers();
    fromCheck();
}

void TFFBilgi::splitPrint() {
    toCheck();
    if (settlement::InvoiceData::askAndPrintSplit(m_fdm))
        reject(); // the slips are printed: no invoice of the caller's own
    else
        fromCheck();
}

void TFFBilgi::save() {
    toCheck();
    fw::TDDSet& h = m_fdm.tAdisyon;
    // The post comes before accept(): if it throws, the dialog stays open, and once it is through
    // the dataset is back in Browse and done() has nothing to cancel.
    if (h.state() != fw::DataSetState::Browse)
        h.post();
    accept();
}

void TFFBilgi::cancelData() {
    if (m_fdm.tAdisyon.state() != fw::DataSetState::Browse)
        m_fdm.tAdisyon.cancel();
    reject();
}

// accept() and reject() both end here, and so does closing the window, which makes this the one
// place that sees each way out. After cancelData() the state is already Browse, so the edit is not
// cancelled twice.
void TFFBilgi::done(int result) {
    // Left any way but "Kaydet": what was typed is dropped, the check not left half edited.
    if (result != QDialog::Accepted && m_fdm.tAdisyon.state() != fw::DataSetState::Browse)
        m_fdm.tAdisyon.cancel();
    QDialog::done(result);
}

void TFFBilgi::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Handled here and not passed on, since QDialog would press the default button on Enter.
        focusNextChild(); // Enter moves on, as on the other data screens
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same path as the cancel button, guarded because cancelling the edit may
        // throw.
        fw::Guarded([this] { cancelData(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace settlementui
