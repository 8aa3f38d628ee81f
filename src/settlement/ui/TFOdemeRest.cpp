/*
 * Builds the restaurant payment screen and keeps its widgets in step with the check dataset in the
 * data module. Input goes into the dataset's edit buffer through amountTyped(), toCheck() or the
 * box handlers, the payment rules work on that buffer, and fromCheck() shows the outcome. As
 * filling the widgets raises the same signals as a user's choice, m_filling marks the code's own
 * changes and the handlers ignore them. The lists have to be filled before the first fromCheck(),
 * which selects entries in them.
 */
#include "TFOdemeRest.h"

#include "CustomerAccountPage.h"
#include "PosContext.h"

#include "ChoiceLists.h"
#include "CurrencyEquivalents.h"
#include "CustomerCard.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "NumericPad.h"
#include "Parameters.h"
#include "ShowModalForm.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;
using settlement::Payment;
using K = Payment::Kind;

namespace {

// One line of the amount grid, so that a payment kind can be added in the table without touching
// the layout code. The button name is also the stem of the second button: BtnNakit gives
// BtnNakitBakiye.
struct KindRow {
    K kind;
    const char* button;
    const char* caption;
    const char* visibility; // ("Odeme", …) that shows the row
};
const KindRow kRows[] = {{K::Cash, "BtnNakit", "&Nakit", "Nakit Odeme Tusu Gozuksun"},
                         {K::Card, "BtnKKarti", "&K.Kartı", "KKarti Odeme Tusu Gozuksun"},
                         {K::Voucher, "BtnBilet", "&Bilet", "Bilet Odeme Tusu Gozuksun"},
                         {K::Account, "BtnKredi", "K&redi", "Kredi Odeme Tusu Gozuksun"}};

QLabel* bigLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(13);
    l->setFont(f);
    return l;
}

} // namespace

TFOdemeRest::TFOdemeRest(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm), m_payment(fdm) {
    setObjectName("TFOdemeRest");
    setWindowTitle("Ödeme");
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PCHesap");
    layout->addWidget(pages);
    auto* page = new QWidget(pages);
    pages->addTab(page, "Ödeme");
    auto* columns = new QHBoxLayout(page);

    auto* left = new QGridLayout;
    columns->addLayout(left, 3);
    // Counts on past the loop: the choice rows and the customer row below take the next free grid
    // rows.
    int row = 0;
    for (const KindRow& r : kRows) {
        auto* whole = touchButton(r.button, r.caption, page);
        auto* rest = touchButton(QString(r.button) + "Bakiye", "Bakiye", page);
        auto* edit = touchEdit(Payment::column(r.kind), 0, page);
        edit->setAlignment(Qt::AlignRight);
        m_amounts.insert(r.kind, edit);
        left->addWidget(whole, row, 0);
        left->addWidget(rest, row, 1);
        left->addWidget(edit, row, 2);
        // Hiding affects the widgets only. The edit stays in m_amounts, so fromCheck() and
        // toCheck() still carry the amount of a hidden kind.
        const bool shown = fw::ReadParam("Odeme", r.visibility, "1") == "1";
        for (QWidget* w : std::initializer_list<QWidget*>{whole, rest, edit})
            w->setVisible(shown);
        const K kind = r.kind;
        connect(whole, &QPushButton::clicked, this, [this, kind] { this->whole(kind); });
        connect(rest, &QPushButton::clicked, this, [this, kind] { balance(kind); });
        connect(edit, &QLineEdit::textEdited, this, [this, kind] { amountTyped(kind); });
        ++row;
    }
    // The bank of a card, the issuer of a voucher, the currency of cash: each while its amount is not 0.
    auto choiceRow = [&](QWidget** holder, const QString& caption, QWidget* box) {
        *holder = new QWidget(page);
        auto* h = new QHBoxLayout(*holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(bigLabel(caption, *holder));
        // The layout makes the box a child of the holder, so hiding the holder hides caption and
        // box together.
        h->addWidget(box, 1);
        left->addWidget(*holder, row++, 0, 1, 3);
    };
    m_bank = touchCombo("KKBANKA", {}, page);
    choiceRow(&m_bankRow, "Banka", m_bank);
    m_issuer = touchCombo("TICKETTIP", {}, page);
    choiceRow(&m_issuerRow, "Bilet", m_issuer);
    m_currency = touchCombo("DTIPI", {}, page);
    m_currencyAmount = touchEdit("DTUTAR", 0, page);
    m_rate = touchEdit("DOVIZKURU", 0, page);
    // Currency, amount and rate share one box, because a choice row takes a single widget.
    auto* currencyBox = new QWidget(page);
    auto* ch = new QHBoxLayout(currencyBox);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->addWidget(m_currency, 1);
    ch->addWidget(m_currencyAmount, 1);
    ch->addWidget(bigLabel("Kur", currencyBox));
    ch->addWidget(m_rate, 1);
    choiceRow(&m_currencyRow, "Döviz", currencyBox);
    m_customer = touchCombo("DBLM", {}, page);
    auto* find = touchButton("BtnBul", "&Bul", page);
    left->addWidget(bigLabel("Müşteri", page), row, 0);
    left->addWidget(m_customer, row, 1);
    left->addWidget(find, row++, 2);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 2);
    m_currencies = new QTabBar(page);
    m_currencies->setObjectName("TDoviz");
    for (const QString& c : settlement::CurrencyEquivalents::tabs())
        m_currencies->addTab(c);
    right->addWidget(m_currencies);
    auto* equivalents = new QGridLayout;
    const char* captions[] = {"Toplam", "Nakit", "K.Kartı", "Bilet", "Kredi"};
    // The order of the captions has to match the texts ShowCurrencyEquivalents() returns, which
    // are assigned by position. The names count from 1, so the first value is LDoviz1.
    for (int i = 0; i < 5; ++i) {
        equivalents->addWidget(bigLabel(captions[i], page), i, 0);
        auto* value = bigLabel({}, page);
        value->setObjectName(QString("LDoviz%1").arg(i + 1));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_equivalents << value;
        equivalents->addWidget(value, i, 1);
    }
    right->addLayout(equivalents);
    auto* calculate = touchButton("BtnDovizHesapla", "Döviz Hesapla", page);
    right->addWidget(calculate);
    auto* pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "T", "Sil"}, 4, page);
    pad->setFallback(m_amounts.value(K::Cash));
    right->addWidget(pad);
    right->addStretch(1);

    QPushButton *ok = nullptr, *cancel = nullptr;
    layout->addLayout(okCancelRow(this, "&Ödeme Al", &ok, &cancel));

    connect(pad, &NumericPad::pressed, this, [this, pad](const QString& key) {
        pad->typeInto(key);
        // Finds the amount the pad typed into. With no focused widget the key went to the pad's
        // fallback, which is the cash edit. Keys typed into any other edit match nothing here.
        for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
            if (it.value()->hasFocus() || (!focusWidget() && it.key() == K::Cash))
                amountTyped(it.key());
        showEquivalents();
    });
    connect(m_currencies, &QTabBar::currentChanged, this, [this] { showEquivalents(); });
    connect(calculate, &QPushButton::clicked, this, [this] { showEquivalents(); });
    connect(find, &QPushButton::clicked, this, [this] { findCustomer(); });
    connect(ok, &QPushButton::clicked, this, [this] { pay(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelPayment(); });
    auto chosen = [this](QComboBox* box, const char* field) {
        connect(box, &QComboBox::currentTextChanged, this, [this, field](const QString& text) {
            // fromCheck() and the filling of the lists change the box as well; without this test
            // they would write their own text into the check.
            if (!m_filling)
                fw::Guarded([&] { m_fdm.tAdisyon.setValue(field, text); });
        });
    };
    chosen(m_bank, "KKTURU");
    chosen(m_issuer, "TICKETTURU");
    connect(m_currency, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_filling)
            return;
        fw::Guarded([&] { m_fdm.tAdisyon.setValue("DTURU", text); }); // the rate follows
        // Brings the rate that belongs to the new currency onto the screen.
        fromCheck();
    });
    // The currency amount and the rate are written only when typed, and only once they read as numbers.
    auto typedInto = [this](QLineEdit* edit, const char* field) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
            bool ok = false;
            const double v = fw::Money::parse(edit->text(), &ok);
            // Text that does not read as a number, or a value below 0, leaves the last good value
            // in the check.
            if (ok && v >= 0)
                fw::Guarded([&] { m_fdm.tAdisyon.setValue(field, v); });
        });
    };
    typedInto(m_currencyAmount, "DOVIZTOPLAM");
    typedInto(m_rate, "DOVIZKURU");
    // activated() comes only from a choice by the user, not from setCurrentIndex(), so this
    // handler needs no m_filling test.
    connect(m_customer, &QComboBox::activated, this, [this](int index) {
        if (!fw::Guarded([&] { m_fdm.tAdisyon.setValue("MUSTERIID", m_customer->itemData(index)); }))
            fromCheck(); // refused: the customer as it was
    });

    // On show: the check in edit, the lists, the customers, the equivalents.
    fw::Guarded([&] {
        m_payment.show();
        // The first entry added to an empty box becomes its current one and raises the change
        // signal, which would otherwise store that entry in the check.
        m_filling = true;
        m_bank->addItems(settlement::ChoiceLists::banks(true));
        m_issuer->addItems(settlement::ChoiceLists::voucherIssuers());
        m_currency->addItems(settlement::ChoiceLists::currencies());
        fillCustomers();
        m_filling = false;
    });
    // The customer accounts' page, where the restaurant keeps its own customers.
    if (pos::Pos().IntegrationMode == "1") {
        m_accounts = new CustomerAccountPage(pages);
        pages->addTab(m_accounts, "Cari Hesap");
        connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
            fw::Guarded([&] {
                // The payment page was added first and has index 0, so 1 is the accounts page.
                if (index == 1) {
                    m_accounts->open();
                } else { // back on the payment: new cards appear in the customer box
                    m_filling = true;
                    fillCustomers();
                    m_filling = false;
                    // Refilling the box lost the selection; this selects the check's customer
                    // again.
                    fromCheck();
                }
            });
        });
    }
    // Runs after the lists are filled, since an entry can only be selected once it is there.
    fromCheck();
    showEquivalents();
    resize(980, 640);
}

// Rebuilds the customer box with the id as item data. The blank entry with id 0 comes first, so
// index 0 means no customer. A customer whose IPTAL is NULL counts as 0 and is listed. Callers set
// m_filling around it and select the customer afterwards.
void TFOdemeRest::fillCustomers() {
    m_customer->clear();
    m_customer->addItem(QString(), 0);
    for (auto q = fw::FSDM->DB.exec("SELECT MUSTERIID, KODU, UNVAN FROM MUSTERI WHERE COALESCE(IPTAL,0)=0 "
                                    "ORDER BY UNVAN");
         q.next();)
        m_customer->addItem(q.value(1).toString() + " - " + q.value(2).toString(), q.value(0));
}

bool TFOdemeRest::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFOdemeRest(fdm, parent)) == QDialog::Accepted;
}

// Null when no button has that object name.
QPushButton* TFOdemeRest::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// The screen shows the check as it is in the data module.
void TFOdemeRest::fromCheck() {
    const fw::TDDSet& h = m_fdm.tAdisyon;
    if (!m_fdm.hasCheck())
        return;
    // Set for the whole refresh, because the setters below raise the change signals of the boxes.
    m_filling = true;
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        if (!it.value()->hasFocus())
            it.value()->setText(fw::Money::format(h.asFloat(Payment::column(it.key()))));
    m_bank->setCurrentText(h.asString("KKTURU"));
    m_issuer->setCurrentText(h.asString("TICKETTURU"));
    // With no currency stored, the box keeps the entry it shows, which the block further down may
    // then store.
    if (!h.asString("DTURU").isEmpty())
        m_currency->setCurrentText(h.asString("DTURU"));
    m_currencyAmount->setText(fw::Money::format(h.asFloat("DOVIZTOPLAM")));
    m_rate->setText(QLocale(QLocale::Turkish).toString(h.asFloat("DOVIZKURU"), 'g', 12));
    // findData() gives -1 for a customer not in the list, and max() turns that into 0, the blank
    // entry. The check itself keeps its customer id.
    m_customer->setCurrentIndex(std::max(0, m_customer->findData(int(h.asFloat("MUSTERIID")))));
    m_bankRow->setVisible(!fw::Money::isZero(h.asFloat("OKK")));
    m_issuerRow->setVisible(!fw::Money::isZero(h.asFloat("OTICKET")));
    m_currencyRow->setVisible(!fw::Money::isZero(h.asFloat("ONAKIT")));
    m_filling = false;
    // A box shows what is stored: an entry shown where the check has none is stored.
    fw::Guarded([&] {
        for (auto [box, field, amount] : {std::tuple{m_bank, "KKTURU", "OKK"},
                                          {m_issuer, "TICKETTURU", "OTICKET"},
                                          {m_currency, "DTURU", "ONAKIT"}})
            if (!fw::Money::isZero(h.asFloat(amount)) && h.asString(field).isEmpty() &&
                !box->currentText().isEmpty()) {
                fw::TDDSet& check = m_fdm.tAdisyon;
                if (check.state() == fw::DataSetState::Browse)
                    check.edit();
                check.setValue(field, box->currentText());
            }
    });
    // Storing a currency just above can change the rate after it was shown, so it is compared and
    // shown again, unless the user is typing in it.
    if (m_rate->text() != QLocale(QLocale::Turkish).toString(h.asFloat("DOVIZKURU"), 'g', 12) &&
        !m_rate->hasFocus())
        m_rate->setText(QLocale(QLocale::Turkish).toString(h.asFloat("DOVIZKURU"), 'g', 12));
}

// What is typed goes into the check's edit buffer; it is stored with the payment.
void TFOdemeRest::toCheck() {
    fw::TDDSet& h = m_fdm.tAdisyon;
    if (h.state() == fw::DataSetState::Browse)
        h.edit();
    // Writes all the amounts and not just the last one typed, so the payment rules start from the
    // figures on the screen.
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        h.setValue(Payment::column(it.key()), Payment::typedAmount(it.value()->text()));
}

// Takes an amount into the check while it is being typed, then refreshes the rest of the screen,
// so the bank, voucher and currency rows appear or vanish as their amount leaves or reaches 0.
void TFOdemeRest::amountTyped(K kind) {
    if (m_filling)
        return;
    fw::Guarded([&] {
        double v = 0;
        if (!Payment::typedAmount(m_amounts.value(kind)->text(), &v))
            return; // half typed: taken once it reads as an amount
        fw::TDDSet& h = m_fdm.tAdisyon;
        if (h.state() == fw::DataSetState::Browse)
            h.edit();
        h.setValue(Payment::column(kind), v);
        if (kind == K::Cash && m_currency->count() > 0) {
            m_currency->setCurrentIndex(0); // a new cash amount starts in the first currency
            // Written explicitly, because setCurrentIndex(0) raises no signal when the first
            // currency is already selected.
            h.setValue("DTURU", m_currency->currentText());
        }
    });
    fromCheck();
    showEquivalents();
}

void TFOdemeRest::whole(K kind) {
    fw::Guarded([&] {
        // The typed amounts have to be in the check first, as the rule works on the dataset and
        // not on the edits.
        toCheck();
        Payment::restaurantWhole(m_fdm.tAdisyon, kind);
    });
    fromCheck();
    showEquivalents();
}

// Lets the payment rules work out this kind's amount from the check. The focus moves here first,
// is dropped so that fromCheck() may overwrite the edit, and then returns so the user can go on
// typing in it.
void TFOdemeRest::balance(K kind) {
    m_amounts.value(kind)->setFocus();
    fw::Guarded([&] {
        toCheck();
        Payment::restaurantBalance(m_fdm.tAdisyon, kind);
    });
    m_amounts.value(kind)->clearFocus();
    fromCheck();
    m_amounts.value(kind)->setFocus();
    showEquivalents();
}

// Shows the check's amounts in the currency of the selected tab. The loop stops at the shorter of
// the two lists, so a short answer leaves the remaining labels unchanged.
void TFOdemeRest::showEquivalents() {
    const QString currency = m_currencies->tabText(m_currencies->currentIndex());
    const QStringList texts =
        settlement::CurrencyEquivalents::ShowCurrencyEquivalents(m_fdm.tAdisyon, currency);
    for (int i = 0; i < texts.size() && i < m_equivalents.size(); ++i)
        m_equivalents[i]->setText(texts[i] + " " + currency);
}

void TFOdemeRest::findCustomer() {
    fw::Guarded([&] {
        // Saves the typed amounts into the check before the customer is asked for; the refresh
        // below would otherwise replace them with the stored ones.
        toCheck();
        settlement::CustomerCard::askAndAttach(m_fdm);
    });
    fromCheck();
}

// Stores the screen's amounts and asks the payment object to finish. The dialog closes only when
// ok() returns true; after a refusal or an exception done is still false, and the screen shows the
// check as it now stands.
void TFOdemeRest::pay() {
    bool done = false;
    fw::Guarded([&] {
        // A payment that is already closed is not written to again, so a repeated press goes
        // straight to ok().
        if (!m_payment.closed())
            toCheck();
        done = m_payment.ok();
    });
    if (done)
        accept();
    else
        fromCheck();
}

void TFOdemeRest::cancelPayment() {
    reject();
}

} // namespace settlementui
