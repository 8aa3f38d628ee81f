/*
 * Runs the dialog that finds a hotel stay or card account and puts it on the open check. The room,
 * card and person edits are the input shared by the buttons and the card reader. checkAccount
 * looks the account up and fills the panel; select repeats that lookup before it changes the
 * check, so an account refused there goes no further. Rules that throw are caught by Guarded,
 * whose result decides whether the dialog goes on or stays open.
 */
#include "TFOdaNo.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "NumericPad.h"
#include "Parameters.h"
#include "RoomCardReader.h"
#include "RoomSelection.h"
#include "ShowModalForm.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;
using settlement::RoomSelection;

// Builds the screen, copies the open check's number, covers and person into the edits, and starts
// the reader last, when the widgets cardRead writes to exist.
TFOdaNo::TFOdaNo(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFOdaNo");
    setWindowTitle("Oda No ");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 3);
    auto* form = new QFormLayout;
    left->addLayout(form);
    m_room = touchEdit("EOdaNO", 10, this);
    m_card = touchEdit("EKartNo", 30, this);
    m_card->setEchoMode(QLineEdit::Password); // a card number opens the room
    m_checkNumber = touchEdit("ADISYONNO", 20, this);
    m_covers = touchEdit("KISI", 3, this);
    m_person = touchCombo("FKISINO", {"1", "2", "3", "4", "5", "A"}, this);
    // Any value but "1" leaves the room edit in use. With "1" the room row and the define button
    // are hidden, and the pad's fallback and the first focus move to the card edit.
    const bool byRoom = fw::ReadParam("Otel", "Sadece KartNo Kullan", "0") != "1";
    form->addRow("Oda No", m_room);
    form->addRow("Kart No", m_card);
    form->addRow("Adisyon No", m_checkNumber);
    form->addRow("Kişi", m_covers);
    form->addRow("Kişi No", m_person);
    m_room->setVisible(byRoom);
    form->labelForField(m_room)->setVisible(byRoom);

    auto* panel = new QWidget(this);
    panel->setObjectName("PHesap");
    m_shown = new QGridLayout(panel);
    left->addWidget(panel, 1);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 2);
    auto* pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "T", "S", "Sil"}, 3, this);
    pad->setFallback(byRoom ? m_room : m_card);
    right->addWidget(pad);
    auto* checkButton = touchButton("BtnKontrol", "Hesap Kontrol", this);
    auto* defineButton = touchButton("BtnTanimla", "Tanımla", this);
    defineButton->setVisible(byRoom);
    m_select = touchButton("BtnOk", "&Hesabı Seç", this);
    m_select->setStyleSheet("font-weight: bold;");
    auto* cancel = touchButton("BtnVazgec", "&Vazgeç", this);
    for (QPushButton* b : {checkButton, defineButton, m_select, cancel})
        right->addWidget(b);
    right->addStretch(1);
    if (fw::ReadParam("Otel", "Kart Okutunca Yazdır", "0") == "1") {
        // As the default button it is pressed by Enter, so an Enter after the card number runs the
        // whole selection.
        m_select->setAutoDefault(true);
        m_select->setDefault(true);
    }

    connect(pad, &NumericPad::pressed, pad, &NumericPad::typeInto);
    connect(checkButton, &QPushButton::clicked, this, [this] { checkAccount(); });
    connect(defineButton, &QPushButton::clicked, this, [this] { define(); });
    connect(m_select, &QPushButton::clicked, this, [this] { select(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const fw::TDDSet& h = m_fdm.tAdisyon;
    if (m_fdm.hasCheck()) {
        m_checkNumber->setText(h.asString("ADISYONNO"));
        m_covers->setText(h.asString("KISI"));
        // A check without a person number starts at person 1.
        m_person->setCurrentText(h.asString("FKISINO").isEmpty() ? QStringLiteral("1")
                                                                 : h.asString("FKISINO"));
    }
    (byRoom ? m_room : m_card)->setFocus();

    // The room-card reader, when this terminal has one.
    fw::Guarded([&] {
        if (!comms::RoomCardReader::activeForRoomSelection())
            return;
        m_reader = new comms::RoomCardReader(this);
        connect(m_reader, &comms::RoomCardReader::cardRead, this, &TFOdaNo::cardRead);
        connect(m_reader, &comms::RoomCardReader::badFrame, this, [](const QString& m) { fw::ShowError(m); });
        QString error;
        // A reader that does not open only leaves its error in the status text; the dialog remains
        // usable by hand.
        if (!m_reader->open(comms::RoomCardReader::settingsFromParameters(), &error))
            fw::SetStatusText(error);
    });
    resize(820, 560);
}

TFOdaNo::~TFOdaNo() = default;

bool TFOdaNo::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFOdaNo(fdm, parent)) == QDialog::Accepted;
}

QPushButton* TFOdaNo::button(const QString& name) const {
    // The name is the object name given in the constructor, such as BtnOk; an unknown one gives a
    // null pointer.
    return findChild<QPushButton*>(name);
}

QString TFOdaNo::shownValue(const QString& field) const {
    // Looks for the label checkAccount named "L" plus the field. A field not on the panel gives an
    // empty string.
    auto* label = findChild<QLabel*>("L" + field);
    return label ? label->text() : QString();
}

void TFOdaNo::clearShown() {
    // takeAt only takes the item out of the layout; the label would remain a child of the dialog.
    // Deleting it at once also keeps shownValue from finding a label of the account shown before.
    while (QLayoutItem* item = m_shown->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// "Hesap Kontrol": the account found and shown, or the screen's refusal.
bool TFOdaNo::checkAccount() {
    // The panel is emptied before the lookup, so after a refusal no earlier account is left on it.
    clearShown();
    return fw::Guarded([&] {
        // A typed room takes precedence: the card is cleared, and the lookup below and a later
        // select then work by room alone.
        if (!m_room->text().isEmpty())
            m_card->clear();
        const auto account =
            RoomSelection::check(m_room->text().trimmed(), m_card->text().trimmed(), m_person->currentText());
        // The lookup may settle on another person than the one chosen, and the box follows it
        // because select reads the person from there.
        m_person->setCurrentText(account.person);
        int row = 0;
        for (const auto& s : RoomSelection::shown(account)) {
            m_shown->addWidget(new QLabel(s.caption, this), row, 0);
            auto* value = new QLabel(s.value, this);
            value->setObjectName("L" + s.field);
            // The row advances only here, after caption and value have both used it.
            m_shown->addWidget(value, row++, 1);
        }
    });
}

// "&Hesabı Seç": the check number and covers typed, then the account on the check.
void TFOdaNo::select() {
    // The button is off while the account is looked up and stored, so a second press cannot start
    // the selection again. Both ways out turn it back on.
    m_select->setEnabled(false);
    if (!checkAccount()) {
        m_select->setEnabled(true);
        return;
    }
    const bool done = fw::Guarded([&] {
        fw::TDDSet& h = m_fdm.tAdisyon;
        if (!m_fdm.hasCheck())
            throw fw::ValidationError("Adisyon Açılmamış");
        // The person goes along only with a room; a selection by card passes it empty.
        RoomSelection::select(m_fdm, m_room->text().trimmed(), m_card->text().trimmed(),
                              m_room->text().trimmed().isEmpty() ? QString() : m_person->currentText());
        // Then the check number and covers typed: a refused account leaves the check as it was.
        if (h.asString("ADISYONNO") != m_checkNumber->text().trimmed() ||
            h.asString("KISI") != m_covers->text()) {
            // The check is edited and posted only when a text differs from what it holds. Covers
            // go through toInt, so "4" is stored as 4 and an empty edit as 0.
            h.edit();
            h.setValue("ADISYONNO", m_checkNumber->text().trimmed());
            h.setValue("KISI", m_covers->text().toInt());
            h.post();
        }
    });
    m_select->setEnabled(true);
    // After a refusal the dialog stays open with its input.
    if (done)
        accept();
}

void TFOdaNo::define() {
    fw::Guarded([&] { RoomSelection::defineCard(m_room->text().trimmed(), m_card->text().trimmed()); });
}

// A card from the reader: its stay's room in the room edit, then "Hesap Kontrol".
void TFOdaNo::cardRead(const QString& card) {
    if (card != m_card->text())
        m_card->setText(card);
    fw::Guarded([&] {
        QString person;
        const QVariantMap stay = RoomSelection::stayOfCard(card, &person);
        // A card without a stay leaves the room and person alone; its number stays in the card
        // edit for a check by hand.
        if (stay.isEmpty())
            return;
        // Once the room is filled, checkAccount clears the card edit and continues by room and
        // person.
        m_room->setText(stay.value("ODANO").toString());
        m_person->setCurrentText(person); // the card's holder, not the person chosen before
        checkAccount();
    });
}

} // namespace settlementui
