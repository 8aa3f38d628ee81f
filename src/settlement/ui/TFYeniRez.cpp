/*
 * Edits one booking row that the caller holds in a data set: load() copies the row into the fields
 * and store() copies the fields back. Choosing a person stores first, lets the booking rules
 * change the row, and then loads again, so typed values survive and the values set by the rules
 * show. The data set is held by reference and must outlive the dialog. A step that fw::Guarded
 * reports as failed keeps the dialog open, and leaving without saving cancels a pending insert or
 * edit.
 */
#include "TFYeniRez.h"

#include "CustomerCombos.h"
#include "Errors.h"
#include "Guarded.h"
#include "Parameters.h"
#include "PosContext.h"
#include "RestaurantBooking.h"
#include "RoomSelection.h"
#include "TDDSet.h"
#include "TFRestRNot.h"
#include "TouchButtons.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace settlementui {

using settlement::RestaurantBooking;

namespace {

// Persons are picked from 1 to 9; a larger party is typed.
QComboBox* countBox(const QString& name, QWidget* parent) {
    auto* box = fwui::touchCombo(name, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, parent);
    box->setEditable(true);
    // An empty box is still allowed while typing, and store() turns it into a null count. The
    // validator belongs to the box and goes with it.
    box->setValidator(new QIntValidator(0, 999, box));
    return box;
}

} // namespace

// m_guests is settled before the form is built, because the label of the person box, the list it
// offers and the column it stands for (KNO or CARIID) all follow from it.
TFYeniRez::TFYeniRez(fw::TDDSet& booking, QWidget* parent)
    : QDialog(parent), m_booking(booking), m_guests(pos::Pos().IntegrationMode == "0") {
    setObjectName("FYeniRez");
    setWindowTitle("Kayıt");
    auto* layout = new QVBoxLayout(this);
    m_where = new QLabel(this);
    m_where->setObjectName("LblMasa");
    layout->addWidget(m_where);
    auto* form = new QFormLayout;
    m_arrival = new QTimeEdit(this);
    m_arrival->setObjectName("EdSaat");
    m_arrival->setDisplayFormat("HH:mm");
    m_end = fwui::touchEdit("EdSaatBitis", 5, this);
    // Takes 00:00 to 23:59 with two-digit hours: "19:30" fits, "7:30" and "24:00" do not. An empty
    // field means no end time.
    m_end->setValidator(
        new QRegularExpressionValidator(QRegularExpression("([01][0-9]|2[0-3]):[0-5][0-9]"), m_end));
    m_person = fwui::touchCombo("CBKisi", {}, this);
    m_name = fwui::touchEdit("EdAdi", 50, this);
    m_adults = countBox("CBYetiskin", this);
    m_children = countBox("CBCocuk", this);
    m_phone = fwui::touchEdit("EdTel", 30, this);
    m_agency = fwui::touchEdit("EdAcenta", 50, this);
    m_status = fwui::touchCombo("CBDurum", {"", "OPSIYONLU", "KESIN", "IPTAL", "OZEL"}, this);
    m_note = fwui::touchEdit("EdNot", 255, this);
    form->addRow("Saat", m_arrival);
    form->addRow("Bitiş Saati", m_end);
    form->addRow(m_guests ? "Misafir" : "Cari", m_person);
    form->addRow("Adı Soyadı", m_name);
    form->addRow("Yetişkin", m_adults);
    form->addRow("Çocuk", m_children);
    form->addRow("Telefon", m_phone);
    form->addRow("Acenta", m_agency);
    form->addRow("Durum", m_status);
    form->addRow("Not", m_note);
    layout->addLayout(form);
    layout->addLayout(fwui::TouchButtons::row(this, {{"&Kaydet", [this] { saveBooking(); }},
                                                     {"&Vazgeç", [this] { reject(); }},
                                                     {"Notlar", [this] { TFRestRNot(this).exec(); }}}));

    // The empty entry with id 0 must come first: showPerson() falls back on index 0, and
    // choosePerson() reads id 0 as "nobody".
    m_person->addItem(QString(), 0);
    fw::Guarded([this] {
        if (m_guests) {
            for (const auto& [text, stay] : settlement::RoomSelection::inHouse())
                m_person->addItem(text, stay);
        } else {
            CustomerCombos::fillByName(m_person);
        }
    });
    // activated comes from the user's choice alone, not from setCurrentIndex(), so showPerson()
    // can set the box without starting choosePerson() again.
    connect(m_person, &QComboBox::activated, this, [this] { choosePerson(); });
    // Buttons are left out so that Enter on a focused button is not turned into a move to the next
    // field.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QPushButton*>(w))
            w->installEventFilter(this);
    // Comes after the person list is filled, since showPerson() looks the booking's id up in it.
    load();
}

bool TFYeniRez::run(fw::TDDSet& booking, QWidget* parent) {
    TFYeniRez dialog(booking, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TFYeniRez::eventFilter(QObject* watched, QEvent* event) {
    // Enter goes on to the next field, as on the front office's forms.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // The key ends here; passed on, Enter could press the dialog's default button and save
            // a half-filled booking.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFYeniRez::load() {
    const QDateTime day = m_booking.asDateTime("TARIH");
    m_where->setText("Tarih: " + day.date().toString("dd.MM.yyyy") +
                     "   Masa: " + m_booking.asString("MASA"));
    m_arrival->setTime(m_booking.asDateTime("SAAT").time());
    const QDateTime end = m_booking.asDateTime("SAATBITIS");
    m_end->setText(end.isValid() ? end.time().toString("HH:mm") : QString());
    m_name->setText(m_booking.asString("ADISOYADI"));
    // A null count shows as an empty box and not as 0, the same distinction store() makes on the
    // way back.
    auto count = [this](const char* field) {
        return m_booking.isNull(field) ? QString() : m_booking.asString(field);
    };
    m_adults->setEditText(count("KISI"));
    m_children->setEditText(count("CCK"));
    m_phone->setText(m_booking.asString("TEL"));
    m_agency->setText(m_booking.asString("ACENTA"));
    // findText() gives -1 for a status that is not in the list; raised to 0 it selects the empty
    // entry.
    m_status->setCurrentIndex(std::max(0, m_status->findText(m_booking.asString("DURUM"))));
    m_note->setText(m_booking.asString("NOTU"));
    showPerson();
}

void TFYeniRez::showPerson() {
    const int id = m_booking.asInt(m_guests ? "KNO" : "CARIID");
    int at = m_person->findData(id);
    if (at < 0 && id != 0) { // a stay gone out since, or a card set aside: still shown
        m_person->addItem(m_guests ? m_booking.asString("ADISOYADI") : QString::number(id), id);
        at = m_person->count() - 1;
    }
    m_person->setCurrentIndex(std::max(0, at));
}

// Both times are put on the booking's own day from TARIH. An end that does not parse, such as an
// empty field, is stored as null.
void TFYeniRez::store() {
    const QDate day = m_booking.asDateTime("TARIH").date();
    m_booking.setValue("SAAT", QDateTime(day, m_arrival->time()));
    const QTime end = QTime::fromString(m_end->text(), "HH:mm");
    m_booking.setValue("SAATBITIS", end.isValid() ? QVariant(QDateTime(day, end)) : QVariant());
    m_booking.setValue("ADISOYADI", m_name->text().trimmed());
    auto count = [](QComboBox* box) {
        const QString text = box->currentText().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text.toInt());
    };
    m_booking.setValue("KISI", count(m_adults));
    m_booking.setValue("CCK", count(m_children));
    m_booking.setValue("TEL", m_phone->text());
    m_booking.setValue("ACENTA", m_agency->text());
    m_booking.setValue("DURUM",
                       m_status->currentText().isEmpty() ? QVariant() : QVariant(m_status->currentText()));
    m_booking.setValue("NOTU", m_note->text());
}

// Stores the typed fields before the rules run, because load() afterwards overwrites the whole
// form from the row.
void TFYeniRez::choosePerson() {
    const bool done = fw::Guarded([this] {
        store();
        const int id = m_person->currentData().toInt();
        if (m_guests) {
            if (id == 0)
                m_booking.setValue("KNO", QVariant());
            else
                RestaurantBooking::takeGuest(m_booking, id);
        } else if (id == 0) {
            m_booking.setValue("CARIID", QVariant());
        } else {
            RestaurantBooking::takeCustomer(m_booking, id);
        }
    });
    if (!done)
        showPerson(); // refused: the box shows the booking's person again
    else
        load();
}

void TFYeniRez::saveBooking() {
    const bool saved = fw::Guarded([this] {
        store();
        // The focus is set before saving, so if the save is refused the person box is ready for
        // input.
        if (m_booking.asString("ADISOYADI").trimmed().isEmpty())
            m_person->setFocus();
        RestaurantBooking::save(m_booking);
    });
    if (!saved)
        return;
    // The booking is stored; a form that does not print is said and the dialog still closes.
    if (fw::ReadParam("Restoran", "Rezervasyon Sonrası Oto Fis Ver", "1") == "1")
        fw::Guarded([this] { RestaurantBooking::print(m_booking.asInt("RESTREZID")); });
    accept();
}

// Also reached by Esc and by closing the window. Only a row still being inserted or edited is
// cancelled; a saved booking leaves through accept() and never passes here.
void TFYeniRez::reject() {
    if (m_booking.state() == fw::DataSetState::Insert || m_booking.state() == fw::DataSetState::Edit)
        m_booking.cancel();
    QDialog::reject();
}

} // namespace settlementui
