/*
 * Builds the screen that settles a check against a hotel account and drives the payment object
 * behind it. The room and card edits feed RoomAccountCheck(), which looks the account up, lists
 * what was found and switches the print buttons on; typing another room or card switches them off,
 * so printing follows a successful lookup. Typed amounts go into the check dataset, and
 * fromCheck() brings the dataset back to the widgets after an action. Actions that can be refused
 * run inside fw::Guarded, whose false result keeps the next step from running.
 */
#include "TFOdemeOdaNo.h"

#include "TFIndSec.h"

#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "NumericPad.h"
#include "Parameters.h"
#include "Payment.h"
#include "RoomCardReader.h"
#include "ShowModalForm.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFodaSor2.h"
#include "TouchWidgets.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;
using fw::ReadParam;

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so openScreen() cannot return a
// dangling pointer. The constructor sets it, so the newest dialog counts.
QPointer<TFOdemeOdaNo> g_open;

// How this screen shows a refusal: large and red; what stopped an action says so first.
void stopped(const QString& text) {
    fw::ShowBigMessage("İşlem Durduruldu.\n" + text, false, 20, "red");
}
void inRed(const QString& text) {
    fw::ShowBigMessage(text, false, 20, "red");
}

// Anything that is neither cash nor card falls through to OACIK. The same text names the check's
// field and the edit on the screen.
const char* column(TFOdemeOdaNo::Kind kind) {
    using K = TFOdemeOdaNo::Kind;
    return kind == K::Cash ? "ONAKIT" : kind == K::Card ? "OKK" : "OACIK";
}

} // namespace

TFOdemeOdaNo::TFOdemeOdaNo(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm), m_payment(fdm) {
    setObjectName("TFOdemeOdaNo");
    setWindowTitle("Oda No ");
    g_open = this;
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 3);

    // The account: room, card, the person, the check number; then what was found.
    auto* form = new QFormLayout;
    left->addLayout(form);
    m_room = touchEdit("EOdaNo", 10, this);
    m_card = touchEdit("EKartNo", 30, this);
    m_card->setEchoMode(QLineEdit::Password);
    m_checkNumber = touchEdit("EAdisyonNo", 20, this);
    // Two parameters decide together: the room is hidden when the first is "1" or the second is
    // not "1". With neither set, the defaults "0" and "1" show it.
    const bool roomShown = ReadParam("Otel", "Sadece KartNo Kullan", "0") != "1" &&
                           ReadParam("Odeme", "Oda No Kullan", "1") == "1";
    const bool cardShown = ReadParam("Odeme", "Kart No Kullan", "1") == "1" &&
                           ReadParam("Odeme", "Tanımlama Butonu Kullan", "1") == "1";
    form->addRow("Oda No", m_room);
    form->addRow("Kart No", m_card);
    form->addRow("Adisyon No", m_checkNumber);
    // Hidden edits still exist and are still read and cleared by RoomAccountCheck(), so the code
    // needs no null checks for them. The row label has to be hidden separately.
    m_room->setVisible(roomShown);
    form->labelForField(m_room)->setVisible(roomShown);
    m_card->setVisible(cardShown);
    form->labelForField(m_card)->setVisible(cardShown);

    auto* personRow = new QWidget(this);
    personRow->setObjectName("LFKisiSira");
    auto* ph = new QHBoxLayout(personRow);
    ph->setContentsMargins(0, 0, 0, 0);
    auto* down = touchButton("LFKisiSiraDown", "▼", personRow);
    m_person = new QLabel(personRow);
    m_person->setObjectName("LFKisiNo");
    m_person->setAlignment(Qt::AlignCenter);
    auto* up = touchButton("LFKisiSiraUp", "▲", personRow);
    ph->addWidget(down);
    ph->addWidget(m_person, 1);
    ph->addWidget(up);
    form->addRow("Kişi No", personRow);

    auto* find = new QHBoxLayout;
    auto* findButton = touchButton("BtnOdaBul", "Oda Bul", this);
    auto* cashAccount = touchButton("BtnPesin", "Peşin Al", this);
    auto* search = touchButton("BtnAra", "İsim/Oda/Personel Ara", this);
    auto* discount = touchButton("BtnIndirim", "İndirim Seç", this);
    // A rule chosen by hand; the account check then applies the table with it.
    connect(discount, &QPushButton::clicked, this, [this] {
        // What the chooser returns is not looked at: the account check runs after a cancelled
        // choice as well.
        fw::Guarded([this] { TFIndSec::run(m_fdm, this); });
        RoomAccountCheck();
    });
    cashAccount->setVisible(ReadParam("Gorunum", "Pesin Al Butonu Aktif", "1") == "1");
    for (QPushButton* b : {findButton, cashAccount, search, discount})
        find->addWidget(b);
    left->addLayout(find);

    auto* panel = new QWidget(this);
    panel->setObjectName("PHesap");
    m_shown = new QGridLayout(panel);
    left->addWidget(panel, 1);

    // "Ödeme Şekli": each kind alone, what the others leave, the amount.
    auto* kinds = new QGroupBox("Ödeme Şekli", this);
    kinds->setObjectName("GBOdeme");
    kinds->setVisible(ReadParam("Gorunum", "Ödeme Opsiyonları Aktif", "1") == "1");
    auto* grid = new QGridLayout(kinds);
    int row = 0;
    for (auto [kind, name, caption] : {std::tuple{Kind::Cash, "BtnNakit", "Nakit"},
                                       {Kind::Card, "BtnKKarti", "K.Kartı"},
                                       {Kind::Folio, "BtnFolyo", "Folyo"}}) {
        auto* whole = touchButton(name, caption, kinds);
        auto* rest = touchButton(QString(name) + "Kalan", "Kalan", kinds);
        auto* edit = touchEdit(column(kind), 0, kinds);
        edit->setAlignment(Qt::AlignRight);
        grid->addWidget(whole, row, 0);
        grid->addWidget(rest, row, 1);
        grid->addWidget(edit, row++, 2);
        m_amounts.insert(kind, edit);
        m_kindButtons.insert(kind, whole);
        // A plain copy for the lambdas, because C++17 does not let them capture a structured
        // binding.
        const Kind k = kind;
        connect(whole, &QPushButton::clicked, this,
                [this, k] { runKind([this, k] { m_payment.whole(k); }, k); });
        connect(rest, &QPushButton::clicked, this, [this, k] {
            // The focus goes to this amount first, so another edit loses it and can finish its own
            // input before the remainder is worked out.
            m_amounts.value(k)->setFocus();
            runKind([this, k] { m_payment.remaining(k); }, k);
        });
        connect(edit, &QLineEdit::textEdited, this, [this, k] { amountTyped(k); });
        connect(edit, &QLineEdit::editingFinished, this, [this, k] {
            // Leaving the edit lets the payment object limit the amount; fromCheck() then shows
            // what the check really holds.
            fw::Guarded([&] { m_payment.capped(k); });
            fromCheck();
        });
    }
    left->addWidget(kinds);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 2);
    auto* readerPlace = new QGridLayout;
    right->addLayout(readerPlace);
    auto* pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "T", ",", "Sil"}, 3, this);
    // The pad types here when no edit has the focus, so the fallback has to be an edit that is
    // shown whenever the card is in use.
    pad->setFallback(cardShown ? m_card : m_room);
    right->addWidget(pad);
    auto* print = touchButton("BtnYazdir", "&Yazdır", this);
    auto* printOut = touchButton("BtnYazdirCik", "&Yazdır && Çık", this);
    auto* interim = touchButton("BtnAraCikti", "&Ara Çıktı", this);
    auto* cancel = touchButton("BtnVazgec", "&Vazgeç", this);
    print->setStyleSheet("font-weight: bold;");
    printOut->setVisible(ReadParam("Gorunum", "Odeme Alda Yazdir Cik Aktif", "0") == "1");
    interim->setVisible(ReadParam("Gorunum", "Ara Cıktı Aktif", "0") == "1");
    for (QPushButton* b : {print, printOut, interim, cancel})
        right->addWidget(b);
    right->addStretch(1);

    connect(pad, &NumericPad::pressed, this, [this, pad](const QString& key) {
        // The comma key stands for the configured decimal sign: with "." configured, pressing ","
        // types ".".
        pad->typeInto(key == "," ? ReadParam("Klavye", "Rakamda Kusurat Isareti", ",") : key);
        QWidget* focused = QApplication::focusWidget();
        // A key from the pad counts like one from the keyboard: the account found before no longer
        // matches the edits. Without a focused widget the key went to the fallback, which is one
        // of these two edits.
        if (focused == m_room || focused == m_card || (!focused && pad->isVisible())) {
            enablePrint(false);
            m_payment.accountTyped();
        }
        for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
            if (it.value() == focused)
                amountTyped(it.key());
    });
    for (QLineEdit* edit : {m_room, m_card})
        connect(edit, &QLineEdit::textEdited, this, [this] {
            enablePrint(false);
            m_payment.accountTyped();
        });
    connect(m_card, &QLineEdit::returnPressed, this, [this] {
        // Return in the card edit means the card decides. With an empty card the lookup therefore
        // runs with both values empty, not with a room left over from before.
        m_room->clear();
        RoomAccountCheck();
    });
    connect(m_room, &QLineEdit::returnPressed, this, [this] { RoomAccountCheck(); });
    connect(findButton, &QPushButton::clicked, this, [this] { RoomAccountCheck(); });
    connect(cashAccount, &QPushButton::clicked, this, [this] {
        // The card has to go first: RoomAccountCheck() prefers a filled card and would empty the
        // room set on the next line.
        m_card->clear();
        m_room->setText(ReadParam("Odeme", "Nakit Hesabı", "T9999"));
        RoomAccountCheck();
    });
    connect(search, &QPushButton::clicked, this,
            [this] { fw::Guarded([&] { TFodaSor2::run(m_fdm, this); }); });
    connect(down, &QPushButton::clicked, this, [this] { stepPerson(-1); });
    connect(up, &QPushButton::clicked, this, [this] { stepPerson(1); });
    connect(print, &QPushButton::clicked, this, [this] { this->print(false); });
    connect(printOut, &QPushButton::clicked, this, [this] { this->print(true); });
    // The check stays open on its table; the flow closes its datasets and shows the plan.
    connect(interim, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // On show: what is still to pay on the folio, the reader, the focus.
    fw::Guarded([&] {
        // If this fails, the rest of the block is skipped and the check number and room stay
        // blank, but the dialog is still built.
        m_payment.show();
        const fw::TDDSet& h = m_fdm.tAdisyon;
        m_checkNumber->setText(h.asString("ADISYONNO"));
        // The room chosen on the check with "Oda" is offered; the cash account a new check starts on is not.
        if (roomShown && h.asFloat("MKNO") != 0 && h.asString("TUR") == "SATIS" &&
            h.asString("MODANO") != ReadParam("Odeme", "Nakit Hesabı", "T9999"))
            m_room->setText(h.asString("MODANO"));
    });
    // Off until an account has been found; a room offered above still has to be looked up.
    enablePrint(false);
    setUpReader(readerPlace);
    fromCheck();
    if (roomShown)
        m_room->setFocus();
    // Asked last, so the card gets the focus when both edits are shown.
    if (cardShown)
        m_card->setFocus();
    resize(980, 640);
}

TFOdemeOdaNo::~TFOdemeOdaNo() = default;

// Runs the dialog modally and maps its result to a bool. The caller's flag is handed over before
// the dialog opens, because print() writes it while the modal loop is still running.
bool TFOdemeOdaNo::run(pos::TFDM& fdm, QWidget* parent, bool* loginAfter) {
    auto* screen = new TFOdemeOdaNo(fdm, parent);
    screen->m_loginAfter = loginAfter;
    // Cleared up front, so a cancelled dialog leaves it false.
    if (loginAfter)
        *loginAfter = false;
    return fwui::ShowModalForm(screen) == QDialog::Accepted;
}

TFOdemeOdaNo* TFOdemeOdaNo::openScreen() {
    return g_open && g_open->isVisible() ? g_open.data() : nullptr;
}

// Searches the children by object name and gives null for an unknown name, so callers test the
// result.
QPushButton* TFOdemeOdaNo::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// Finds the label showAccount() named "L" plus the field. The text is empty when no account is
// shown or the account has no such field.
QString TFOdemeOdaNo::shownValue(const QString& field) const {
    auto* label = findChild<QLabel*>("L" + field);
    return label ? label->text() : QString();
}

// The reader of the reader kind: the serial room-card reader, or the label of the other kinds.
void TFOdemeOdaNo::setUpReader(QGridLayout* place) {
    // The default "0" matches none of the branches, so the place stays empty and m_reader and
    // m_cardReader stay null.
    const QString kind = ReadParam("Okuyucu", "Yok:0/Hafele:1/Mifare:2/RfID:3/ICCARD:4", "0");
    if (kind == "1" && comms::RoomCardReader::activeForHotelPayment()) {
        m_reader = new QLabel("Kart Okuyucu", this);
        m_reader->setObjectName("LOkuyucu");
        place->addWidget(m_reader, 0, 0);
        // The dialog is the parent, so the reader and its connections end with it.
        m_cardReader = new comms::RoomCardReader(this);
        connect(m_cardReader, &comms::RoomCardReader::cardRead, this, &TFOdemeOdaNo::cardRead);
        connect(m_cardReader, &comms::RoomCardReader::badFrame, this,
                [](const QString& m) { fw::ShowError(m); });
        fw::Guarded([&] {
            QString error;
            // A port that does not open is no reason to stop: the error goes into the label and
            // the room or card can still be typed.
            if (!m_cardReader->open(comms::RoomCardReader::settingsFromParameters(), &error))
                m_reader->setText("Kart Okuyucu\n" + error);
        });
    } else if (kind == "2") {
        // The Mifare reader window belongs to the devices: not in this version.
        const QString port = fw::ReadStationParam("MFReader", "Terminaldeki Seri Port Nosu", "4");
        m_reader = new QLabel("Kart Okuyucu\nCOM" + port + " " + fw::Translate("Çalıştırılamadı !"), this);
        m_reader->setObjectName("LOkuyucu");
        place->addWidget(m_reader, 0, 0);
    } else if (kind == "3") {
        place->addWidget(touchButton("BtnKartOku", "Kart Oku", this), 0, 0);
    }
}

// Covers just the two printing buttons; the interim and cancel buttons stay usable in any state.
void TFOdemeOdaNo::enablePrint(bool on) {
    for (const char* name : {"BtnYazdir", "BtnYazdirCik"})
        if (auto* b = button(name))
            b->setEnabled(on);
}

void TFOdemeOdaNo::fromCheck() {
    if (!m_fdm.hasCheck())
        return;
    const fw::TDDSet& h = m_fdm.tAdisyon;
    // amountTyped() returns at once while this is set, so filling the edits is not taken for
    // typing and written back.
    m_filling = true;
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        if (!it.value()->hasFocus())
            it.value()->setText(fw::Money::format(h.asFloat(column(it.key()))));
    m_filling = false;
    // A check without a person number is shown as person 1; nothing is written to the check here.
    m_person->setText(h.asString("FKISINO").isEmpty() ? QStringLiteral("1") : h.asString("FKISINO"));
    const bool folio = m_payment.folioAllowed();
    // The payment object decides whether the folio may be used, so both folio buttons are set
    // again on each refresh.
    m_kindButtons.value(Kind::Folio)->setEnabled(folio);
    if (auto* rest = button("BtnFolyoKalan"))
        rest->setEnabled(folio);
}

// Looks up the account for the room or card in the edits. The old result and the print buttons go
// first, so a refused lookup cannot leave the previous guest on the screen ready to be charged.
void TFOdemeOdaNo::RoomAccountCheck() {
    enablePrint(false);
    clearShown();
    // The card wins; the other edit is emptied.
    if (!m_card->text().trimmed().isEmpty())
        m_room->clear();
    else
        m_card->clear();
    if (fw::Guarded([&] { m_payment.RoomAccountCheck(m_room->text().trimmed(), m_card->text().trimmed()); },
                    stopped))
        showAccount();
    // Needed after a refusal too, since the lookup may have changed the check or the folio rule
    // before it stopped.
    fromCheck();
}

// The account "Oda Bul" found, and the print buttons back.
void TFOdemeOdaNo::showAccount() {
    // Rows are added from 0, so the grid has to be empty: both callers run clearShown() before
    // they come here.
    int row = 0;
    for (const auto& s : m_payment.shown()) {
        m_shown->addWidget(new QLabel(s.caption, this), row, 0);
        auto* value = new QLabel(s.value, this);
        // This name is what shownValue() searches for.
        value->setObjectName("L" + s.field);
        m_shown->addWidget(value, row++, 1);
    }
    enablePrint(true);
}

// takeAt() only detaches an item and deletes neither the item nor its widget, so both are deleted
// here. The loop ends when the grid gives null.
void TFOdemeOdaNo::clearShown() {
    while (QLayoutItem* item = m_shown->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Takes over the result of a search. A card, when given, is used alone; otherwise the person is
// stored in the check and the room goes into its edit. Both edits are emptied first so nothing
// from an earlier account mixes in, and the lookup runs last, when person and room are in place.
void TFOdemeOdaNo::chosen(const QString& room, const QString& person, const QString& card) {
    m_room->clear();
    m_card->clear();
    if (!card.isEmpty()) {
        m_card->setText(card);
    } else {
        fw::Guarded([&] {
            fw::TDDSet& h = m_fdm.tAdisyon;
            // A check already being edited is left in that state, so its unsaved values are kept.
            if (h.state() == fw::DataSetState::Browse)
                h.edit();
            h.setValue("FKISINO", person);
        });
        m_room->setText(room);
    }
    RoomAccountCheck();
}

// A card from the reader is treated like one typed and confirmed: it replaces the room and starts
// the lookup at once.
void TFOdemeOdaNo::cardRead(const QString& card) {
    if (card != m_card->text())
        m_card->setText(card);
    m_room->clear();
    RoomAccountCheck();
}

// Writes a typed amount into the check's edit buffer. The other edits are not refreshed here; that
// follows when the edit is left or a button is used.
void TFOdemeOdaNo::amountTyped(Kind kind) {
    if (m_filling)
        return;
    double v = 0;
    if (!settlement::Payment::typedAmount(m_amounts.value(kind)->text(), &v))
        return; // half typed: taken once it reads as an amount
    fw::Guarded([&] {
        fw::TDDSet& h = m_fdm.tAdisyon;
        if (h.state() == fw::DataSetState::Browse)
            h.edit();
        h.setValue(column(kind), v);
    });
}

// Runs an action of the payment object and shows its result. The focus is taken off the amount
// before fromCheck(), which skips a focused edit and would otherwise leave the old figure
// standing.
void TFOdemeOdaNo::runKind(const std::function<void()>& action, Kind focus) {
    fw::Guarded(action, inRed);
    m_amounts.value(focus)->clearFocus();
    fromCheck();
}

void TFOdemeOdaNo::stepPerson(int step) {
    if (m_room->text().trimmed().isEmpty())
        return; // the persons of a stay are counted by its room
    // Another person is another account, so printing waits until the payment object has found it.
    enablePrint(false);
    clearShown();
    if (fw::Guarded([&] { m_payment.stepPerson(step, m_room->text().trimmed()); }, stopped))
        showAccount();
    fromCheck();
}

// "&Yazdır" (and "&Yazdır && Çık"): checked first, then numbered, posted and closed in one go.
void TFOdemeOdaNo::print(bool thenLogin) {
    // A refusal here leaves the print buttons on, so the check number or amounts can be corrected
    // and printing tried again without a new lookup.
    if (!fw::Guarded([&] { m_payment.checkBeforePrint(m_checkNumber->text().trimmed()); }, inRed))
        return;
    // Switched off before the work starts, so the same lookup cannot be printed twice.
    enablePrint(false);
    bool paid = false;
    {
        fw::WaitCursor wait;
        fw::SetStatusText(fw::Translate("Adisyon Yazdırılıyor; Lütfen Bekleyiniz..."));
        // An exception skips the assignment, so paid stays false and the dialog stays open.
        fw::Guarded([&] { paid = m_payment.print(m_checkNumber->text().trimmed()); }, stopped);
        fw::SetStatusText(QString());
    }
    if (paid) {
        // Null when the caller of run() did not ask for it.
        if (m_loginAfter)
            *m_loginAfter = thenLogin;
        accept();
    } else {
        fromCheck(); // the buttons wait for the next "Oda Bul"
    }
}

} // namespace settlementui
