#pragma once

namespace pos {

// Rows the point of sale needs before anyone has entered master data.
class PosDefaults {
public:
    // An empty DEPART gets the four default departments, shown on the POS (YI = 1). True when added.
    static bool fillEmptyDepartments();
    // In the mode that asks for department and waiter, an empty GARSON gets the
    // two default waiters; their card code is the setting ("Garson",
    // "Varsayılan Garson Kart Kodu"). True when added.
    static bool fillEmptyWaiters();
};

} // namespace pos
