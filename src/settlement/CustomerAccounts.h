#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

namespace fw {
class TDDSet;
}

namespace settlement {

// House accounts and member cards (MUSTERI) and their movements (MUSTISL): a new card's defaults, its
// membership dates, its card number, its save with the money paid in, its return, the rules of a
// movement, the balances and the day's cash desk. The card screen, the payment page and duvoctl all
// go through these, so a card behaves the same wherever it is kept.
class CustomerAccounts {
public:
    // A new card: kind ("Kart Ver", "Default Kart Turu"), active, payment kind ("Kart Ver", "Default Odeme
    // Sekli"); its MUSTERIID comes from the counter "MUSTERI" as the card is added.
    static void newCard(fw::TDDSet& card);
    // The kind of a card being added sets its membership: "GUNLUK" today only, "AYLIK" and "YILLIK" 30 days
    // from today, any other kind none.
    static void kindChanged(fw::TDDSet& card);
    // The warning beside the card number: another active card holds it.
    static QString cardNumberWarning(const fw::TDDSet& card);
    // A short name typed: an empty name takes it; another active card with it is only pointed out.
    static void codeChanged(fw::TDDSet& card);
    // "&Kaydet": the refusals of a card, then the card posted. Money being paid in (ODEME) becomes a credit
    // movement in the same transaction, and ODEME goes back to 0; nothing is written when any of it fails.
    static void save(fw::TDDSet& card);
    // "Yenile": BAKIYE = the remaining credit.
    static void refreshBalance(fw::TDDSet& card);
    // "F4 Kart İade": the balance refunded (or collected) in the card's payment kind and the card made
    // inactive, in one transaction; false when the person said no at the first question.
    static bool returnCard(fw::TDDSet& card);

    // SUM(ALACAK) - SUM(BORC): positive for a prepaid card, negative for an account that owes.
    static double remainingCredit(int customer);
    // A movement added on the card: today, now, "KASA", a cash-desk number, the signed-in user, the card.
    static void newMovement(fw::TDDSet& movement, const fw::TDDSet& card);
    // Only a movement of today may be changed or deleted.
    static void checkMovementChange(const fw::TDDSet& movement, bool deleting);
    // Nor may a movement be given an older date.
    static void checkMovementDate(const fw::TDDSet& movement);
    // On the payment page a check debit (ACOUNTER) changes only by paying the check again.
    static void checkDebitChange(const fw::TDDSet& movement);
    // A card with movements stays.
    static void checkCardDelete(int customer);
    // The cash desk of a day: per payment kind, the credits of that day.
    static QList<std::pair<QString, double>> cashDesk(const QDate& day);
};

} // namespace settlement
