#pragma once

#include <QVariant>
#include <functional>

namespace fw {
class TDDSet;
}

namespace pos {

// What attaching a hotel stay (MKNO) or a restaurant customer (MUSTERIID) does
// to a check: the names, the discount, the balance and the limit checks.
// A refusal throws ValidationError with the message shown to the waiter.
class CheckCustomer {
public:
    // True when a stay was found and put on a sales check.
    static bool attachStay(fw::TDDSet& header, const QVariant& mkno);
    static void attachCustomer(fw::TDDSet& header, const QVariant& customerId);
    // The folio's balance: the debits of its rows except those of person "A".
    static double folioBalance(const QString& folio);
    // A check on the hotel's cash account: its room is "T9999" or its stay is the cash account's
    // (`CashAccountKno` is a stay key, never a room number).
    static bool onCashAccount(const fw::TDDSet& header);
    // The discount table on a check a hotel stay was just put on, run once the header is written (the
    // settlement fills it at start-up).
    static inline std::function<void(fw::TDDSet&)> StayDiscounts;
};

} // namespace pos
