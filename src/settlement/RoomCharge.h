#pragma once

namespace pos {
class TFDM;
}

namespace settlement {

// A hotel outlet's check on the front office's ledgers: a sale on the stay's folio (and the part
// paid in cash or by card on the hotel's cash account), a staff meal on the staff account. Both
// run inside the payment's transaction; an error throws and nothing of the payment is kept.
class RoomCharge {
public:
    // Integration mode "0": a check paid again first loses what it posted before, on the folio and on
    // the staff account alike (it may have moved from one to the other, or its total to 0). The rows
    // were written under the program date.
    static void removeEarlierPostings(pos::TFDM& fdm);
    // Integration mode "0" and a sale: one folio row per revenue group of the check's products.
    static void PostFolioCharge(pos::TFDM& fdm);
    // Integration mode "0" and any other kind: one row on the staff account.
    static void PostStaffCharge(pos::TFDM& fdm);
};

} // namespace settlement
