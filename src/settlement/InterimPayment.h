#pragma once

namespace pos {
class TFDM;
}
namespace fw {
class TDDSet;
}

namespace settlement {

// "Ara Ödeme": part of the amount recorded on the open check, which stays open.
class InterimPayment {
public:
    static double paid(const fw::TDDSet& check);
    static double remaining(const fw::TDDSet& check);
    // Adds the amounts to the check's columns and marks its table (state 6), in one transaction.
    // More than the remaining, to the cent, throws ValidationError and changes nothing.
    static void take(pos::TFDM& fdm, double cash, double card, double voucher, double account);
};

} // namespace settlement
