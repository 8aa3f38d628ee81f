#pragma once

#include "RoomSelection.h"

#include <QString>
#include <QVariantMap>

namespace pos {
class TFDM;
}

namespace settlement {

// The hotel payment screen's rules ("Oda No "): the account found by room or card, the check
// split over cash, card and the folio, then numbered, posted, closed and printed.
class HotelPayment {
public:
    enum class Kind { Cash, Card, Folio };
    explicit HotelPayment(pos::TFDM& fdm) : m_fdm(fdm) {}

    // On show: the check in edit; what is still to pay goes on the folio. Amounts an interim
    // payment took stay where they are (putting the whole total on the folio would make the guest
    // pay them twice).
    void show();
    // "Oda Bul": the account of the card (a stay's person or a staff card) or of the room, checked,
    // then the default kind: cash for the hotel's cash account, else the folio. Throws
    // ValidationError; the screen shows it as "İşlem Durduruldu.".
    void RoomAccountCheck(const QString& room, const QString& card);
    bool folioAllowed() const { return m_folioAllowed; }
    // What the screen shows of the account "Oda Bul" found (empty before).
    QList<RoomSelection::Shown> shown() const;
    bool accountChosen() const { return m_accountChosen; }
    // A room or card typed: the account shown is no longer the one checked.
    void accountTyped() { m_accountChosen = false; }

    // "Nakit", "K.Kartı", "Folyo": what is to pay in that kind alone.
    void whole(Kind kind);
    // "Kalan": what the other two leave; below zero it is 0 and "Adisyon Toplamı Geçilemez" is thrown.
    void remaining(Kind kind);
    // Leaving an amount: more than the total is 0.
    void capped(Kind kind);
    // The person up-down: one step, within 1, 9 and the persons of the stay; then "Oda Bul".
    void stepPerson(int step, const QString& room);

    // What "&Yazdır" checks before it starts: the kinds add up to the total, what an interim payment
    // took stays, the check number when it is required. Throws ValidationError.
    void checkBeforePrint(const QString& checkNumber) const;
    // "&Yazdır": the receipt number, the ledgers, the closing balance, the lines printed and the
    // check closed in one transaction; then the print and the table. True when paid.
    bool print(const QString& checkNumber);

private:
    double interim() const; // what an interim payment took in cash, by card and in vouchers
    void setKinds(double cash, double card, double folio);

    pos::TFDM& m_fdm;
    double m_interimCash = 0, m_interimCard = 0, m_interimVoucher = 0;
    bool m_folioAllowed = true;
    bool m_accountChosen = false;
    QVariantMap m_stay;  // the CIN row found
    QString m_staffName; // or the staff account's name
};

} // namespace settlement
