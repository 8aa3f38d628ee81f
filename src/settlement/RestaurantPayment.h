#pragma once

#include <QString>

namespace pos {
class TFDM;
}

namespace settlement {

// The restaurant payment screen's rules ("Ödeme"): one object per screen, for one payment.
class RestaurantPayment {
public:
    explicit RestaurantPayment(pos::TFDM& fdm) : m_fdm(fdm) {}
    // On show: the check in edit, the direct-sale table's total in cash.
    void show();
    // "&Ödeme Al": true when the check is paid and the screen may close. A refusal throws
    // ValidationError or shows its message and returns false; the check then stays open.
    bool ok();
    bool closed() const { return m_closed; }

private:
    pos::TFDM& m_fdm;
    bool m_closed = false; // paid and closed; a second "&Ödeme Al" only finishes the receipt and the table
    int m_counter = 0;
    QString m_department, m_table; // the check's own table, whatever a print inside does to the selection
};

} // namespace settlement
