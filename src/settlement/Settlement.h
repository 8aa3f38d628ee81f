#pragma once

#include <QString>
#include <functional>

namespace pos {
class TFDM;
}

namespace settlement {

// What a payment writes besides the check: the ledgers of the amount left open, and the check closed.
class Settlement {
public:
    // The open-account amount as the customer's debit (restaurant mode), replacing an earlier
    // debit of the same check. Throws ValidationError "Musteri Tanımsız" without a customer.
    static void PostCustomerDebit(pos::TFDM& fdm);
    // The customer debit, then the room folio and the staff account (RoomCharge), each on its own condition.
    static void PostSettlement(pos::TFDM& fdm);

    // The amounts on the screen, the ledgers and the check's closing in one transaction. On an
    // error nothing is stored, the check stays open with the amounts as they were typed, and the
    // error goes on to the caller.
    // `beforeLedgers` and `afterLedgers` run around the ledgers, before the closing, in the same transaction.
    static void settleAndClose(pos::TFDM& fdm, const std::function<void()>& beforeLedgers = {},
                               const std::function<void()>& afterLedgers = {});
    // After the payment the check's own table becomes dirty, or free with ("Masa İşlem",
    // "Masa Kalkınca Masayı Kirli Statüsüne Koy") "0".
    static void freeTable(const QString& department, const QString& table);
    // The table a check stands on, without the "Z" of a closed check.
    static QString tableOf(const QString& checkTable);
};

} // namespace settlement
