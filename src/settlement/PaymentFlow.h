#pragma once

#include <functional>

namespace pos {
class TFDM;
}

namespace settlement {

// "&Ödeme Al" on the main screen: the check checked, printed when it must be, the payment screen
// of the mode, the invoice, and the next check of a fast-food waiter.
class PaymentFlow {
public:
    // The payment screens, each working on the open check of the data module; true when it paid.
    struct Screens {
        std::function<bool(pos::TFDM&)> restaurant;
        std::function<bool(pos::TFDM&)> fastFood;
        std::function<bool(pos::TFDM&)> hotel; // integration mode "0"; without it the mode says it is missing
    };
    enum class Outcome { NoCheck, EmptyCheckDeleted, Stopped, Cancelled, Paid };
    static Outcome BtnOdemeAlClick(pos::TFDM& fdm, const Screens& screens);
    // What the hotel mode says until its payment screen is there.
    static const char* hotelScreenMissing() { return "Otel ödeme ekranı bu sürümde henüz yok."; }
};

} // namespace settlement
