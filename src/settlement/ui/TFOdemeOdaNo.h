#pragma once

#include "HotelPayment.h"

#include <QDialog>
#include <QMap>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace comms {
class RoomCardReader;
}
namespace pos {
class TFDM;
}

namespace settlementui {

// "Oda No ": the hotel payment screen. The account by room, room card or a search; the check split
// over cash, card and the folio; "&Yazdır" numbers, posts, closes and prints it.
class TFOdemeOdaNo : public QDialog {
    Q_OBJECT
public:
    using Kind = settlement::HotelPayment::Kind;
    explicit TFOdemeOdaNo(pos::TFDM& fdm, QWidget* parent = nullptr);
    ~TFOdemeOdaNo() override;
    // Opens it modally; true when the check was paid. `loginAfter`: "&Yazdır && Çık" was used, the
    // next waiter signs in.
    static bool run(pos::TFDM& fdm, QWidget* parent, bool* loginAfter = nullptr);
    // The screen open now, for the searches that hand it a room; null when none.
    static TFOdemeOdaNo* openScreen();

    QLineEdit* roomEdit() const { return m_room; }
    QLineEdit* cardEdit() const { return m_card; }
    QLineEdit* amount(Kind kind) const { return m_amounts.value(kind); }
    QPushButton* button(const QString& name) const;
    QString shownValue(const QString& field) const;

    // "Oda Bul" with what the edits hold; refusals shown large in red.
    void RoomAccountCheck();
    // A search chose a guest (room and person) or a staff card.
    void chosen(const QString& room, const QString& person, const QString& card);
    void cardRead(const QString& card);

private:
    void fromCheck();
    void amountTyped(Kind kind);
    void runKind(const std::function<void()>& action, Kind focus);
    void stepPerson(int step);
    void print(bool thenLogin);
    void enablePrint(bool on);
    void showAccount();
    void clearShown();
    void setUpReader(QGridLayout* place);

    pos::TFDM& m_fdm;
    settlement::HotelPayment m_payment;
    QLineEdit* m_room;
    QLineEdit* m_card;
    QLineEdit* m_checkNumber;
    QMap<Kind, QLineEdit*> m_amounts;
    QMap<Kind, QPushButton*> m_kindButtons;
    QGridLayout* m_shown;
    QLabel* m_person;
    QLabel* m_reader = nullptr;
    comms::RoomCardReader* m_cardReader = nullptr;
    bool m_filling = false;
    bool* m_loginAfter = nullptr;
};

} // namespace settlementui
