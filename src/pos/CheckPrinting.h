#pragma once

#include <QString>

namespace pos {

class TFDM;

// Printing the guest check: its receipt number and the totals split the slip
// shows. The print routine itself builds on these.
class CheckPrinting {
public:
    // The counter receipt numbers are drawn from: one per department unless
    // ("Fis No", "Departmana Göre FisNo Ver") is "0".
    static QString receiptCounter(const QString& department);
    // Gives the open check its next FISNO and posts it; every print takes a new
    // number. Throws ValidationError when no number could be drawn.
    static int AssignReceiptNumber(TFDM& fdm);
    // Food (TURU "1"), drink ("2") and the rest of the open check with its
    // discount and service, VAT base and VAT; posted. The lines' own discounts
    // count as in the check's totals, so that the parts add up to what is charged.
    static void SplitTotalsForPrint(TFDM& fdm);
};

} // namespace pos
