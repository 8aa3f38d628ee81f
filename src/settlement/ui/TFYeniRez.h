#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace fw {
class TDDSet;
}

namespace settlementui {

// "Kayıt": one restaurant booking, new (its values filled) or changed. Enter goes to the next field. The
// person box is the hotel guest (room and name) with the hotel integration, else the customer card;
// choosing either runs the booking rules and fills the name and persons. "&Kaydet" stores the booking
// (and prints "RestRez.Rpf" when "Rezervasyon Sonrası Oto Fis Ver" is "1"), "&Vazgeç" drops the changes.
class TFYeniRez : public QDialog {
    Q_OBJECT
public:
    TFYeniRez(fw::TDDSet& booking, QWidget* parent = nullptr);
    // True when the booking was saved.
    static bool run(fw::TDDSet& booking, QWidget* parent);

    bool guestMode() const { return m_guests; }
    QComboBox* person() const { return m_person; }
    QLineEdit* name() const { return m_name; }
    QComboBox* adults() const { return m_adults; }
    QComboBox* children() const { return m_children; }
    QComboBox* status() const { return m_status; }
    void choosePerson();
    void saveBooking();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void store();
    void showPerson();

    fw::TDDSet& m_booking;
    bool m_guests;
    QLabel* m_where;
    QTimeEdit* m_arrival;
    QLineEdit* m_end;
    QComboBox* m_person;
    QLineEdit* m_name;
    QComboBox* m_adults;
    QComboBox* m_children;
    QLineEdit* m_phone;
    QLineEdit* m_agency;
    QComboBox* m_status;
    QLineEdit* m_note;
};

} // namespace settlementui
