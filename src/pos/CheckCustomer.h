#pragma once

#include <QVariant>

namespace fw {
class TDDSet;
}

namespace pos {

// What attaching a hotel stay (MKNO) or a restaurant customer (MUSTERIID) does
// to a check: the names, the discount, the balance and the limit checks.
// A refusal throws ValidationError with the message shown to the waiter.
class CheckCustomer {
public:
    static void attachStay(fw::TDDSet& header, const QVariant& mkno);
    static void attachCustomer(fw::TDDSet& header, const QVariant& customerId);
    // The folio's balance: the debits of its rows except those of person "A".
    static double folioBalance(const QString& folio);
};

} // namespace pos
