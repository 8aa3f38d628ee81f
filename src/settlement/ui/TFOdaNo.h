#pragma once

#include <QDialog>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace comms {
class RoomCardReader;
}
namespace pos {
class TFDM;
}

namespace settlementui {

// "Oda No ": the room selection of the main screen. A stay by room or room card, or a staff card,
// checked ("Hesap Kontrol") and put on the open check ("&Hesabı Seç"); "Tanımla" gives a room a card.
class TFOdaNo : public QDialog {
    Q_OBJECT
public:
    explicit TFOdaNo(pos::TFDM& fdm, QWidget* parent = nullptr);
    ~TFOdaNo() override;
    // Opens it modally; true when an account went on the check.
    static bool run(pos::TFDM& fdm, QWidget* parent);

    QLineEdit* roomEdit() const { return m_room; }
    QLineEdit* cardEdit() const { return m_card; }
    QPushButton* button(const QString& name) const;
    // What the account panel shows, field by field.
    QString shownValue(const QString& field) const;
    // A card number from the reader, as the reader hands it.
    void cardRead(const QString& card);

private:
    bool checkAccount();
    void select();
    void define();
    void clearShown();

    pos::TFDM& m_fdm;
    QLineEdit* m_room;
    QLineEdit* m_card;
    QLineEdit* m_checkNumber;
    QLineEdit* m_covers;
    QComboBox* m_person;
    QPushButton* m_select;
    QGridLayout* m_shown;
    comms::RoomCardReader* m_reader = nullptr;
};

} // namespace settlementui
