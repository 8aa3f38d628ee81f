#pragma once

namespace pos {
class TFDM;
}

namespace settlement {

// The fast-food payment screen's rules ("Odeme").
class FastFoodPayment {
public:
    explicit FastFoodPayment(pos::TFDM& fdm) : m_fdm(fdm) {}
    void show();
    // The money handed over; the change follows from the check model.
    void tendered(double amount);
    // Leaving the total: the totals again, the check back in edit.
    void recalc();
    // "&Ödeme Al": true when the check is paid, closed (once) and the screen may close.
    bool ok();

private:
    pos::TFDM& m_fdm;
};

} // namespace settlement
