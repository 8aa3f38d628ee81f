#pragma once

namespace pos {

class TFDM;

// Order tickets: the unsent lines of the open check go to the printers of
// their preparation places. A line is marked sent only after its own place's
// ticket printed (or when its place has no printer), by its line key, so a line
// added meanwhile stays unsent and a failed printer loses nothing.
class OrderDispatch {
public:
    // False when a ticket could not be printed (the lines of that place and the later ones stay unsent).
    static bool DispatchOrders(TFDM& fdm);
    // "Sipariş" without the screen: opening time, totals, tickets, the check left on the table, merge.
    static bool SendOrder(TFDM& fdm);
    // Print-and-leave mode: the new lines printed onto the check left on the table.
    static bool PrintLeftCheckPart(TFDM& fdm);
};

} // namespace pos
