/*
 * Takes the payment of a fast-food check on one screen, with the check's edit buffer as the shared
 * state between the widgets and Payment. toCheck carries typed text into the buffer, Payment works
 * on it, and fromCheck writes the result back to the screen. m_filling marks the times when the
 * code itself changes the combo boxes, so their signals are not taken for input. Most handlers
 * follow the order toCheck, rule, fromCheck; reversing it would replace typed amounts with the
 * stored ones.
 */
#include "TFOdemeFastF.h"

#include "ChoiceLists.h"
#include "Errors.h"
#include "Guarded.h"
#include "Money.h"
#include "NumericPad.h"
#include "ShowModalForm.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;
using settlement::Payment;
using K = Payment::Kind;

namespace {

// The payment kinds offered here, in screen order. The caption is also part of the object names:
// "Nakit" gives BtnNakit and BtnNakitBakiye.
const std::pair<K, const char*> kKinds[] = {{K::Cash, "Nakit"},
                                            {K::Card, "K.Kartı"},
                                            {K::Voucher, "Ticket"},
                                            {K::Voucher2, "Sodexo"},
                                            {K::Voucher4, "Multinet"}};
const QStringList kRates{"0", "5", "10", "15", "20", "25", "50", "100"};

QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSize(15);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Widgets are built and connected first; then Payment prepares the check and fromCheck fills the
// screen. Focus starts on the total, so the first move to another field runs eventFilter and its
// recalculation.
TFOdemeFastF::TFOdemeFastF(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm), m_payment(fdm) {
    setObjectName("TFOdemeFastF");
    setWindowTitle("Odeme");
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* left = new QGridLayout;
    columns->addLayout(left, 3);
    int row = 0;
    m_total = touchEdit("DBToplam", 0, this);
    m_total->setReadOnly(true);
    // QLineEdit has no signal that tells only of lost focus, so leaving the total is caught in
    // eventFilter.
    m_total->installEventFilter(this);
    m_total->setAlignment(Qt::AlignRight);
    left->addWidget(new QLabel("Toplam", this), row, 0, 1, 2);
    left->addWidget(m_total, row++, 2);
    for (auto [kind, caption] : kKinds) {
        auto* whole = touchButton(QString("Btn") + caption, caption, this);
        auto* rest = touchButton(QString("Btn") + caption + "Bakiye", "Bakiye", this);
        auto* edit = touchEdit(Payment::column(kind), 0, this);
        edit->setAlignment(Qt::AlignRight);
        m_amounts.insert(kind, edit);
        left->addWidget(whole, row, 0);
        left->addWidget(rest, row, 1);
        left->addWidget(edit, row++, 2);
        // The kind is captured by an initialiser because it is a structured binding, which lambdas
        // cannot capture directly before C++20.
        connect(whole, &QPushButton::clicked, this, [this, kind = kind] { kindButton(kind, true); });
        connect(rest, &QPushButton::clicked, this, [this, kind = kind] { kindButton(kind, false); });
        // textEdited comes only from the user's typing, not from setText, so fromCheck can write
        // the edits without coming back here.
        connect(edit, &QLineEdit::textEdited, this, [this] { fw::Guarded([this] { toCheck(false); }); });
    }
    m_bank = touchCombo("KKBANKA", {}, this);
    left->addWidget(new QLabel("Banka", this), row, 0, 1, 2);
    left->addWidget(m_bank, row++, 2);
    m_tendered = touchEdit("DBVPara", 0, this);
    m_tendered->setAlignment(Qt::AlignRight);
    left->addWidget(new QLabel("Verilen Para", this), row, 0, 1, 2);
    left->addWidget(m_tendered, row++, 2);
    auto* notes = new QHBoxLayout;
    for (const char* note : {"5", "10", "15", "20", "30", "50", "100", "200", "500"}) {
        auto* b = touchButton(QString("TCVPara_") + note, note, this);
        b->setMinimumWidth(48);
        notes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, note] {
            // A banknote button goes through the same Payment call as the typed amount: the "50"
            // button passes 50.
            fw::Guarded([&] { m_payment.tendered(QString(note).toDouble()); });
            fromCheck();
            m_total->setFocus();
        });
    }
    left->addLayout(notes, row++, 0, 1, 3);
    m_change = valueLabel("PUSTU", this);
    left->addWidget(new QLabel("Para Üstü", this), row, 0, 1, 2);
    left->addWidget(m_change, row++, 2);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 2);
    auto* rates = new QGridLayout;
    m_discount = touchCombo("INDORAN", kRates, this);
    m_service = touchCombo("SERVISORAN", kRates, this);
    // The list is only a suggestion; editable boxes also accept and show rates outside it, such as
    // 12.5. setRate checks the range.
    m_discount->setEditable(true);
    m_service->setEditable(true);
    m_discountAmount = valueLabel("INDTOPLAM", this);
    m_serviceAmount = valueLabel("SERVISTUTAR", this);
    rates->addWidget(new QLabel("İndirim %", this), 0, 0);
    rates->addWidget(m_discount, 0, 1);
    rates->addWidget(m_discountAmount, 0, 2);
    rates->addWidget(new QLabel("Servis %", this), 1, 0);
    rates->addWidget(m_service, 1, 1);
    rates->addWidget(m_serviceAmount, 1, 2);
    right->addLayout(rates);
    auto* quick = new QHBoxLayout;
    auto* ten = touchButton("Btn10Indirim", "%10 İndirim", this);
    auto* half = touchButton("Btn50Indirim", "%50 İndirim", this);
    quick->addWidget(ten);
    quick->addWidget(half);
    right->addLayout(quick);
    auto* pad =
        new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "000", ",", "Sil"}, 4, this);
    // The tendered amount is the pad's fallback edit.
    pad->setFallback(m_tendered);
    right->addWidget(pad);
    right->addStretch(1);

    QPushButton *ok = nullptr, *cancel = nullptr;
    layout->addLayout(okCancelRow(this, "&Ödeme Al", &ok, &cancel));

    connect(pad, &NumericPad::pressed, this, [this, pad](const QString& key) {
        if (focusWidget() == m_total)
            return; // the total is not typed over
        pad->typeInto(key);
        // The pad's key is put into the check explicitly here, so this path does not depend on the
        // edit's own signals.
        fw::Guarded([this] { toCheck(false); });
        fromCheck();
    });
    connect(m_tendered, &QLineEdit::textEdited, this, [this] {
        fw::Guarded([this] { toCheck(false); });
        fromCheck();
    });
    // This signal also comes when the code sets the text, which is why setRate looks at m_filling
    // first.
    connect(m_discount, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { setRate("INDORAN", t); });
    connect(m_service, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { setRate("SERVISORAN", t); });
    // The quick buttons only change the box; its signal then runs setRate, so they share the range
    // check and recalculation.
    connect(ten, &QPushButton::clicked, this, [this] { m_discount->setCurrentText("10"); });
    connect(half, &QPushButton::clicked, this, [this] { m_discount->setCurrentText("50"); });
    connect(m_bank, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_filling)
            fw::Guarded([&] { m_fdm.tAdisyon.setValue("KKTURU", text); });
    });
    connect(ok, &QPushButton::clicked, this, [this] { pay(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    fw::Guarded([&] {
        m_payment.show();
        // Adding items to an empty combo box selects the first one and sends its signal. Without
        // the flag, opening the screen would write that bank into the check.
        m_filling = true;
        m_bank->addItems(settlement::ChoiceLists::banks(false));
        m_filling = false;
    });
    fromCheck();
    m_total->setFocus();
    resize(900, 620);
}

bool TFOdemeFastF::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFOdemeFastF(fdm, parent)) == QDialog::Accepted;
}

// Shows the check's stored figures. The whole run is under m_filling, because setting the rate and
// bank boxes would otherwise start setRate and write to the check again.
void TFOdemeFastF::fromCheck() {
    if (!m_fdm.hasCheck())
        return;
    const fw::TDDSet& h = m_fdm.tAdisyon;
    m_filling = true;
    m_total->setText(fw::Money::format(h.asFloat("TOPLAM")));
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        if (!it.value()->hasFocus())
            it.value()->setText(fw::Money::format(h.asFloat(Payment::column(it.key()))));
    if (!m_tendered->hasFocus())
        m_tendered->setText(fw::Money::format(h.asFloat("VPARA")));
    m_change->setText(fw::Money::format(h.asFloat("PUSTU")));
    m_discountAmount->setText(fw::Money::format(h.asFloat("INDTOPLAM")));
    m_serviceAmount->setText(fw::Money::format(h.asFloat("SERVISTUTAR")));
    m_discount->setCurrentText(QString::number(h.asFloat("INDORAN")));
    m_service->setCurrentText(QString::number(h.asFloat("SERVISORAN")));
    m_bank->setCurrentText(h.asString("KKTURU"));
    m_filling = false;
    // The bank shown is the one stored, once a card pays.
    if (!fw::Money::isZero(h.asFloat("OKK")) && h.asString("KKTURU").isEmpty() &&
        !m_bank->currentText().isEmpty())
        fw::Guarded([&] { m_fdm.tAdisyon.setValue("KKTURU", m_bank->currentText()); });
}

// What is typed goes into the check's edit buffer: while typing only what reads as an amount,
// at "&Ödeme Al" everything, or the error.
void TFOdemeFastF::toCheck(bool strict) {
    fw::TDDSet& h = m_fdm.tAdisyon;
    // Only a check at rest is put into edit; one already being edited keeps its buffer and the
    // changes in it.
    if (h.state() == fw::DataSetState::Browse)
        h.edit();
    // Text that does not read as an amount leaves the column at its earlier value when strict is
    // false, and throws when it is true. An exception stops the loop, so amounts taken before it
    // are already in the buffer.
    auto take = [strict](QLineEdit* edit, const std::function<void(double)>& store) {
        double v = 0;
        if (Payment::typedAmount(edit->text(), &v))
            store(v);
        else if (strict)
            throw fw::ValidationError("Geçersiz tutar: " + edit->text());
    };
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        take(it.value(), [&](double v) { h.setValue(Payment::column(it.key()), v); });
    // The tendered money goes through Payment instead of straight into VPARA.
    take(m_tendered, [this](double v) { m_payment.tendered(v); });
}

bool TFOdemeFastF::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the total: the totals again, the check back in edit.
    if (watched == m_total && event->type() == QEvent::FocusOut && m_fdm.hasCheck() &&
        !m_fdm.tAdisyon.asString("MASANO").startsWith('Z')) {
        // What is typed is stored before the recalculation, so the totals are worked out from the
        // amounts on the screen.
        fw::Guarded([this] {
            toCheck(false);
            m_payment.recalc();
        });
        fromCheck();
    }
    // The event is passed on, so the edit still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

// The two buttons of a kind differ only in the Payment rule called and in where the focus goes.
// Reading is strict here: one unreadable amount stops the step before the rule runs.
void TFOdemeFastF::kindButton(K kind, bool whole) {
    fw::Guarded([&] {
        toCheck(true);
        if (whole)
            Payment::fastFoodWhole(m_fdm.tAdisyon, kind);
        else
            Payment::fastFoodBalance(m_fdm.tAdisyon, kind);
    });
    // The screen is refreshed before the focus moves, since fromCheck skips an edit that has the
    // focus and the kind's new amount would not appear in it.
    fromCheck();
    if (whole)
        m_total->setFocus();
    else
        m_amounts.value(kind)->setFocus();
}

// A discount or service rate: the totals again, the check back in edit.
void TFOdemeFastF::setRate(const char* field, const QString& text) {
    if (m_filling)
        return;
    fw::Guarded([&] {
        bool ok = false;
        const double rate = fw::Money::parse(text, &ok);
        // Both ends are allowed: 0 and 100 pass, 101 is refused. The test comes before setValue,
        // so with 10 stored and 150 typed the check keeps 10, and the fromCheck below puts 10 back
        // into the box.
        if (!ok || rate < 0 || rate > 100)
            throw fw::ValidationError("Oran 0 ile 100 arasında olmalıdır.");
        // A half-typed amount elsewhere on the screen does not block a change of rate, so this
        // reading is not strict.
        toCheck(false);
        m_fdm.tAdisyon.setValue(field, rate);
        m_payment.recalc();
    });
    fromCheck();
}

void TFOdemeFastF::pay() {
    // Stays false when an amount does not read or the payment throws, so the dialog closes only on
    // Payment's own yes. Otherwise the screen is filled again from the check and the user can
    // correct it.
    bool done = false;
    fw::Guarded([&] {
        toCheck(true);
        done = m_payment.ok();
    });
    if (done)
        accept();
    else
        fromCheck();
}

} // namespace settlementui
