#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace pos {
class TFDM;
}

namespace settlement {

// The room selection screen's rules ("Oda No "): a stay found by room or room card, or a staff
// account by its card; then put on the open check.
class RoomSelection {
public:
    struct Account {
        QString kind;      // "SATIS" for a stay, else the staff card's kind
        QString person;    // "1" to "5"
        QVariantMap stay;  // the CIN row of a stay
        QVariantMap staff; // the PERSONEL row of a staff account
        bool isStay() const { return kind == "SATIS"; }
    };
    // What the screen shows of an account: the field, its caption, its text.
    struct Shown {
        QString field, caption, value;
    };
    static QList<Shown> shown(const Account& account);
    // "Hesap Kontrol": a room number wins over a card. Throws ValidationError with the screen's messages.
    static Account check(const QString& room, const QString& card, const QString& checkPerson);
    // "&Hesabı Seç": the account on the open check, asked about its discount; the check posted and
    // totalled. A refusal leaves the check as it was. `person` is the one chosen on the screen (by
    // room); empty: the check's own.
    static void select(pos::TFDM& fdm, const QString& room, const QString& card,
                       const QString& person = QString());
    // "Tanımla": the card becomes the room's first free card.
    static void defineCard(const QString& room, const QString& card);
    // The stay that has this room card, and its person number; empty when none.
    static QVariantMap stayOfCard(const QString& card, QString* person = nullptr);
    static QVariantMap stayOfRoom(const QString& room);
    // The in-house stays (sold and complimentary) by room: "room first-name" and KNO.
    static QList<std::pair<QString, int>> inHouse();
};

} // namespace settlement
