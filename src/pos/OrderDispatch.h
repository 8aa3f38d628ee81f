#pragma once

#include <QString>
#include <functional>

namespace fw {
class TDDSet;
}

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
    // "Sipariş": the order sent, then a cash sale's check printed (and paid) at once and any other
    // check let go. False when a ticket or the cash sale's print failed: the check stays open.
    static bool SendOrderButton(TFDM& fdm);
    // Print-and-leave mode: the new lines printed onto the check left on the table.
    static bool PrintLeftCheckPart(TFDM& fdm);

    // Told after each ticket: the place, how many lines it carried, the printer.
    using Printed = std::function<void(int place, int lines, const QString& printer)>;
    // The tickets of a check's unsent lines at the printers of `department`,
    // with `header` as the ticket's header. False when a ticket failed; the
    // number of lines marked sent goes to `marked`.
    static bool PrintTickets(fw::TDDSet& header, int check, const QString& department, const Printed& printed,
                             int* marked = nullptr);
    // Order tickets are printed at all ("Siparis Cıktıları Verilsin").
    static bool ticketsOn();
    // "1 Nolu Gruba ait 3 Adet Ürün … Adlı Yazıcıya Gönderildi."
    static QString ticketMessage(int place, int lines, const QString& printer);
};

} // namespace pos
