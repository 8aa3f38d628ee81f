#pragma once

#include <QString>

namespace fw {
class TDDSet;
}

namespace settlement {

// The payment columns of a check and the rules the payment screens' buttons follow.
class Payment {
public:
    // The seven kinds a check can be paid in, each with its column.
    enum class Kind { Cash, Card, Voucher, Voucher2, Voucher3, Voucher4, Account };
    static const char* column(Kind kind);

    // The seven columns together equal TOPLAM to the cent; otherwise the message is shown.
    static bool PaymentMatchesTotal(const fw::TDDSet& check);
    static bool matchesTotal(const fw::TDDSet& check); // the same test, silent
    // What a payment on a check already paid is told (another terminal paid it, or it left the screen).
    static const char* closedMessage() { return "Bu adisyon kapanmış."; }
    // Under the check's lock, before a payment is written: the amounts stored are still those this screen
    // read or posted itself. Throws ValidationError when another terminal changed them meanwhile (an interim
    // payment, or a kind button of a payment given up there: the buttons post as they are pressed), for the
    // payment to be taken again from what is stored.
    static void requireUnchangedElsewhere(const fw::TDDSet& check);

    // An amount a cashier typed ("12,50"), to the kuruş; nothing typed is 0. False when it is not
    // an amount or is below zero (a refund is not typed into a payment).
    static bool typedAmount(const QString& text, double* amount);
    // The same, throwing ValidationError "Geçersiz tutar: …".
    static double typedAmount(const QString& text);
    // A check that is not a sale is paid on account only (throws ValidationError).
    static void requireSaleOrAccount(const fw::TDDSet& check);

    // The restaurant screen's kind button: the whole total in its column, 0 in the other three
    // of cash, card, voucher and account (the other vouchers stay); posted.
    static void restaurantWhole(fw::TDDSet& check, Kind kind);
    // Its "Bakiye": the total less the other three of those four; posted.
    static void restaurantBalance(fw::TDDSet& check, Kind kind);
    // A payment screen opens: the check in edit; the direct-sale table "9999" all in cash.
    static void startEditing(fw::TDDSet& check);
    // An amount left open on a sale needs a ledger to go to: in member mode (integration "2")
    // there is none, and the money would be recorded nowhere (throws ValidationError). Staff and
    // unpaid checks are written off on account, as everywhere.
    static void requireLedgerForAccount(const fw::TDDSet& check);

    // The fast-food screen's kind button: the whole total in its column, 0 in all six others; not posted.
    static void fastFoodWhole(fw::TDDSet& check, Kind kind);
    // Its "Bakiye": the total less all six others; not posted.
    static void fastFoodBalance(fw::TDDSet& check, Kind kind);
};

} // namespace settlement
