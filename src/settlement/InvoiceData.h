#pragma once

#include <QList>

namespace fw {
class TDDSet;
}
namespace pos {
class TFDM;
}

namespace settlement {

// "Fatura Bilgisi": a check's invoice data from and to a customer card, and the check printed split into
// equal parts ("AdsBol.RPF"). The screen (TFFBilgi) and duvoctl go through these.
class InvoiceData {
public:
    // The invoice's own fields (name, address, tax office and number) are kept in capitals; the customer code
    // and the invoice number as typed.
    static bool keptInCapitals(const QString& field);
    // A field of the invoice data typed on the screen or given to duvoctl, set on the check by that rule.
    static void setField(fw::TDDSet& check, const QString& field, const QString& text);
    // "Karttan Oku": the card's code, name, address and tax data onto the check, posted.
    static void fromCard(fw::TDDSet& check, int customer);
    // The same copy, the check left in edit (or insert) unposted; false when there is no such card.
    static bool copyFromCard(fw::TDDSet& check, int customer);
    // "Karttaki Adresi Güncelle veya Ekle": the check's invoice data into the card of its MUSTERIKODU, or
    // into a new active card with that code (its MUSTERIID from the counter "MUSTERI"). The card's id.
    static int updateCard(fw::TDDSet& check);
    // The write itself, without the refusals (the delivery screen's "Bu Adresi Kaydet" too): among several
    // cards with the code the oldest. The card's id, and whether it was there already.
    struct StoredCard {
        int customer = 0;
        bool existed = false;
    };
    static StoredCard storeOnCard(const fw::TDDSet& check);

    // One slip of a split check: its share of the food, drinks and other totals.
    struct Slip {
        double food = 0, drinks = 0, other = 0;
    };
    // Equal shares to the cent; the last slip takes what rounding left, so the slips add up to the check.
    static QList<Slip> shares(double food, double drinks, double other, int parts);
    // "Adisyonu Bölerek  Yazdir" once the number is known: the totals computed again, each slip printed
    // with its share on this terminal's ("Yazici Ayarlari", "Adisyon Yazicisi"). The stored totals stay as
    // they were; a slip that fails to print is reported and the next one goes on. The number of slips
    // printed.
    static int printSplit(pos::TFDM& fdm, int parts);
    // The questions first ("Emin misiniz", "Kaça Bölünecek ?", the print); false when stopped there.
    static bool askAndPrintSplit(pos::TFDM& fdm);
};

} // namespace settlement
