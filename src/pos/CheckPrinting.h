#pragma once

#include <QString>
#include <functional>

namespace pos {

class TFDM;

// Printing the guest check: its receipt number and the totals split the slip
// shows. The print routine itself builds on these.
class CheckPrinting {
    // The template a check prints with: ADISYON.FR3 with banded checks, the print-and-leave pair, the
    // language chosen for the table, or ADISYON.RPF; empty when the language dialog was cancelled.
    static QString checkTemplate(TFDM& fdm, const QString& table, bool* language);
    static bool printSlip(TFDM& fdm, const QString& name, const QString& printer);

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

    // The print routine: the check's template on its department's check printer,
    // numbered and counted. True when it printed; when it did not (a refused
    // printer, a missing template, the language dialog cancelled) nothing of the
    // check, its lines or its table changed.
    // A `tableState` of 0 or more is stored for the check's table with the print.
    static bool PrintCheck(TFDM& fdm, int tableState = -1);

    // The check as paid, printed after its payment was committed: its own receipt number (none is
    // drawn), the table it stood on rather than its closed mark. True when it printed.
    static bool PrintPaidCheck(TFDM& fdm, const QString& table);

    // What "&Adisyon" did.
    enum class Result { NoCheck, NotPrinted, Printed };
    // "&Adisyon": guards, totals, the orders still to send, the print, the
    // table's state. A guard that stops it throws ValidationError.
    static Result PrintCheckButton(TFDM& fdm);

    // "Adisyon Başlığı Yazdır" (ADSBAS.RPF), "Adisyon İçeriğini Yazdır" (ADISSON.RPF) on the
    // check printer, "Rulo Printerdan Adisyon Yazdır" (ADISYON.RPF, every line) on the roll
    // printer. None of them changes the check. True when it printed.
    enum class Part { Header, Content, Roll };
    static bool PrintPart(TFDM& fdm, Part part);
    // "&Fatura": with the invoice data confirmed, the total in words on the check and, once the
    // paper is in, the invoice on the department's invoice printer. The check datasets close
    // afterwards. Printed only when the invoice really printed.
    static Result PrintInvoice(TFDM& fdm);

    // "Açık Adisyonları Yaz": every check row of the department (closed ones not yet
    // archived too) on the bulk printer; the number printed, and in `checkCount` the number there were.
    static int PrintAllChecks(TFDM& fdm, const QString& department, int* checkCount = nullptr);

    // What later parts bring; until then they let the print go on.
    static inline std::function<void(TFDM&)> ApplyDiscountTable; // the discount table
    static inline std::function<bool(TFDM&)> AskInvoiceData;     // "Fatura Bilgisi"; false stops
    static inline std::function<void(TFDM&)> TakePaymentAtOnce;  // payment of a "CASH" table
};

} // namespace pos
