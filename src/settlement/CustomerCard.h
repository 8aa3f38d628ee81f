#pragma once

#include <QString>

namespace pos {
class TFDM;
}

namespace settlement {

// "Bul" on the main screen and "&Bul" on the payment screen: a customer by the card read or the
// code typed ("Kodu Giriniz veya Kartı Okutunuz").
class CustomerCard {
public:
    // The active customer whose card this is; throws ValidationError "Bu Müşteri Kartı Tanımsız !".
    static int customerOf(const QString& card);
    // Puts that customer on the open check (the check's own rules apply) and posts it.
    static void attach(pos::TFDM& fdm, const QString& card);
    // Asks for the card or code, then attaches its customer; false when the person cancelled.
    static bool askAndAttach(pos::TFDM& fdm);
};

} // namespace settlement
