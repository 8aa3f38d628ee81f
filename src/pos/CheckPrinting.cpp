/*
 * Prints guest checks, parts of them and invoices, and records on the check what was printed.
 * PrintCheckButton() is the full path: guards, totals, the split into food, drink and rest, the
 * orders, then PrintCheck(). Slip values are put into the header's edit buffer first, since the
 * templates read them from there, and are posted or cancelled depending on the outcome.
 * checkTemplate() and printSlip() are shared by the normal print and the print after payment. Most
 * settings come from Pos() and ReadParam().
 */
#include "CheckPrinting.h"

#include "AmountInWords.h"
#include "BandedCheck.h"
#include "BandedReports.h"
#include "CheckCustomer.h"
#include "Clock.h"
#include "Counters.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "FastSale.h"
#include "Messages.h"
#include "Money.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PrinterRouting.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TemplateEngine.h"
#include "TemplateState.h"

namespace pos {

using namespace fw;

// With numbering per department, department "01" draws from "AdisyonFisNo 01"; otherwise all
// departments share one sequence.
QString CheckPrinting::receiptCounter(const QString& department) {
    return Pos().Options.receiptNumbersPerDepartment ? "AdisyonFisNo " + department
                                                     : QStringLiteral("AdisyonFisNo");
}

int CheckPrinting::AssignReceiptNumber(TFDM& fdm) {
    if (!fdm.hasCheck())
        throw ValidationError("Lütfen Önce Masayı Seçiniz");
    const auto number = Counters::NextCounter(receiptCounter(Pos().CurrentDepartment));
    if (!number)
        throw ValidationError("Fiş numarası alınamadı; adisyon yazdırılmadı.");
    TDDSet& h = fdm.tAdisyon;
    h.edit();
    h.setComputed("FISNO", *number);
    h.post();
    return *number;
}

void CheckPrinting::SplitTotalsForPrint(TFDM& fdm) {
    if (!fdm.hasCheck())
        return;
    TDDSet& h = fdm.tAdisyon;
    // Example for the factor: a check discount of 10 and service of 5 give 0.90 * 1.05 = 0.945, so
    // lines worth 200 count as 189.
    double food = 0, drink = 0;
    // The check's discount and service apply to every type alike: one factor, worked out here (a
    // rate bound into the statement's arithmetic would be taken as a whole number by some engines).
    const double factor = (100 - h.asFloat("INDORAN")) / 100 * (100 + h.asFloat("SERVISORAN")) / 100;
    // INDORAN is a fraction on a line but a percentage on the header, hence the different
    // arithmetic. A line whose product is missing from URUN drops out of this join and so ends up
    // in the rest.
    auto q = FSDM->DB.exec("SELECT SUM(L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0))), U.TURU "
                           "FROM ADSSATIR L INNER JOIN URUN U ON L.URUNKODU = U.KODU "
                           "WHERE L.FISCOUNTER=? GROUP BY U.TURU",
                           {fdm.checkCounter()});
    while (q.next()) {
        if (q.value(1).toString() == "1")
            food = q.value(0).toDouble() * factor;
        else if (q.value(1).toString() == "2")
            drink = q.value(0).toDouble() * factor;
    }
    q.finish();
    h.edit();
    if (!Money::isZero(h.asFloat("STOPLAM"))) {
        // Every difference (other product types, rounding) falls into the rest.
        h.setComputed("YTOPLAM", Money::round(food));
        h.setComputed("ITOPLAM", Money::round(drink));
        // Taken from the rounded parts, so the three add up to TOPLAM: 100.00 with food 60.50 and
        // drink 30.25 leaves 9.25.
        h.setComputed("DTOPLAM",
                      Money::round(h.asFloat("TOPLAM") - h.asFloat("ITOPLAM") - h.asFloat("YTOPLAM")));
    } else {
        for (const char* part : {"YTOPLAM", "ITOPLAM", "DTOPLAM"})
            h.setComputed(part, 0.0);
    }
    // The VAT parts are calculated fields of the check, computed again from the new split.
    h.setComputed("MATRAH", h.asFloat("YMATRAH") + h.asFloat("IMATRAH") + h.asFloat("DMATRAH"));
    h.setComputed("KDV", h.asFloat("YKDV") + h.asFloat("IKDV") + h.asFloat("DKDV"));
    h.post();
}

// `language` tells the caller whether the template came from the language dialog. An empty name
// means the print was cancelled.
QString CheckPrinting::checkTemplate(TFDM& fdm, const QString& table, bool* language) {
    const PosContext& pos = Pos();
    if (BandedCheck::on()) { // one banded design, whatever the table and the language
        *language = false;
        return "ADISYON.FR3";
    }
    using output::PrinterRouting;
    *language = !pos.Options.printAndLeave && PrinterRouting::offersCheckLanguage(table);
    // The first print takes one template and later ones the other, so this has to be asked before
    // YAZCOUNT is raised for the slip.
    if (pos.Options.printAndLeave)
        return fdm.tAdisyon.asInt("YAZCOUNT") == 0 ? "ADSBAS.RPF" : "ADSSON.RPF";
    if (*language)
        return PrinterRouting::checkTemplate(table);
    return "ADISYON.RPF";
}

// Works in three steps: fill the header's edit buffer, print from it, then store header, lines and
// table state in one transaction. A false return leaves the buffer cancelled; an exception after
// editing began also reopens the check from the database.
bool CheckPrinting::PrintCheck(TFDM& fdm, int tableState) {
    if (!fdm.hasCheck())
        return false;
    const PosContext& pos = Pos();
    TDDSet& h = fdm.tAdisyon;
    const QString table = h.asString("MASANO");
    using output::PrinterRouting;
    bool language = false;
    const QString name = checkTemplate(fdm, table, &language);
    if (name.isEmpty())
        return false; // "&Vazgeç"
    const QString department = h.asString("DEPKODU");
    const QString printer = output::PrinterFor(department, PrinterRouting::Purpose::Check);
    // The language dialog prints at once, without the paper question.
    if (!language && ReadParam("Yazdir", "Adisyon Yazdırılacaktır Onayı Al", "0") == "1")
        ShowInfo("Adisyon Yazdırılacaktır ; Lütfen Yazıcıya Adisyonu Yerleştirip Onaylayınız");
    // The slip shows the new count, time and number; they are stored only once it printed.
    // A number drawn for a print that failed is not given out again.
    const auto number = Counters::NextCounter(receiptCounter(pos.CurrentDepartment));
    // Nothing has been edited yet, so this refusal has no buffer to undo.
    if (!number)
        throw ValidationError("Fiş numarası alınamadı; adisyon yazdırılmadı.");
    h.edit();
    try {
        h.setComputed("YAZCOUNT", h.asInt("YAZCOUNT") + 1);
        h.setComputed("KSAATI", Clock::now());
        // The balance is looked up for a check with a stay that is not on room "T9999", in
        // integration mode "0". The key goes through qint64 because QString::number on a double
        // would turn 1234567 into "1.23457e+06".
        if (h.asString("MODANO") != "T9999" && pos.IntegrationMode == "0" && !h.asString("MKNO").isEmpty()) {
            const double balance = CheckCustomer::folioBalance(QString::number(qint64(h.asFloat("MKNO"))));
            h.setComputed("MUSTERIBAKIYE", balance);
            // What the stay would have left after this check: a balance of 500 and a total of 120
            // show 380.
            h.setComputed("MUSTERIBAKIYE2", balance - h.asFloat("TOPLAM"));
        }
        h.setComputed("MATRAH", h.asFloat("YMATRAH") + h.asFloat("IMATRAH") + h.asFloat("DMATRAH"));
        h.setComputed("KDV", h.asFloat("YKDV") + h.asFloat("IKDV") + h.asFloat("DKDV"));
        h.setComputed("FISNO", *number);
        // The lines on the slip, by key: one a handheld terminal adds meanwhile stays unprinted.
        QVariantList printed;
        for (int row = 0; row < fdm.tAdsSatir.recordCount(); ++row)
            printed << fdm.tAdsSatir.valueAt(row, "COUNTER");
        if (!printSlip(fdm, name, printer)) {
            h.cancel();
            return false;
        }
        // Opened after the slip is out, so no transaction stays open while the printer works.
        Transaction t(FSDM->DB);
        h.post();
        for (const QVariant& line : printed)
            FSDM->DB.exec("UPDATE ADSSATIR SET YAZ=1 WHERE COUNTER=?", {line});
        if (tableState >= 0)
            FSDM->DB.exec("UPDATE MASALAR SET STATU=? WHERE DEPART=? AND MASANO=?",
                          {tableState, department, table});
        t.commit();
    } catch (...) {
        // If post() succeeded and a later statement failed, the header is no longer in edit state
        // and there is nothing to cancel; reopening the check then replaces the values in memory.
        if (h.state() == DataSetState::Edit)
            h.cancel();
        fdm.OpenCheck("", fdm.checkCounter()); // as stored
        throw;
    }
    // YAZ was set by direct SQL, which the lines held in memory do not show until they are read
    // again.
    fdm.ReloadLines();
    return true;
}

// The slip itself: the text template, or the banded check. An empty template sends nothing: no print.
bool CheckPrinting::printSlip(TFDM& fdm, const QString& name, const QString& printer) {
    if (BandedCheck::on())
        return BandedCheck::print(fdm.tAdisyon, fdm.tAdsSatir, printer);
    if (output::PrintTemplate(name, &fdm.tAdisyon, &fdm.tAdsSatir, printer) != 1)
        return false;
    if (output::Templates().LastLines.isEmpty())
        throw ValidationError(name + " boş; adisyon yazdırılmadı.");
    return true;
}

// The edit buffer serves the slip alone and is cancelled on every path after edit(). The count and
// time are then stored by a separate UPDATE, so MASANO keeps its closed mark in the database.
bool CheckPrinting::PrintPaidCheck(TFDM& fdm, const QString& table) {
    if (!fdm.hasCheck())
        return false;
    bool language = false;
    const QString name = checkTemplate(fdm, table, &language);
    if (name.isEmpty())
        return false;
    TDDSet& h = fdm.tAdisyon;
    const QString printer = output::PrinterFor(h.asString("DEPKODU"), output::PrinterRouting::Purpose::Check);
    // Read once, so the time on the slip and the one stored afterwards are the same.
    const QDateTime now = Clock::now();
    // The slip shows the table (not its closed mark), the count and the time; nothing else is written.
    h.edit();
    h.setComputed("MASANO", table);
    h.setComputed("YAZCOUNT", h.asInt("YAZCOUNT") + 1);
    h.setComputed("KSAATI", now);
    h.setComputed("MATRAH", h.asFloat("YMATRAH") + h.asFloat("IMATRAH") + h.asFloat("DMATRAH"));
    h.setComputed("KDV", h.asFloat("YKDV") + h.asFloat("IKDV") + h.asFloat("DKDV"));
    bool printed = false;
    try {
        printed = printSlip(fdm, name, printer);
    } catch (...) {
        h.cancel();
        throw;
    }
    h.cancel();
    // Counts up from the stored value, not from the one in memory, and treats null as 0.
    if (printed)
        FSDM->DB.exec("UPDATE ADISYON SET YAZCOUNT=COALESCE(YAZCOUNT,0)+1, KSAATI=? WHERE FISCOUNTER=?",
                      {FSDM->DB.dialect().toDb(now, FieldKind::DateTime), fdm.checkCounter()});
    return printed;
}

// The order matters: the discount table comes before RecalcTotals(), and the split after it,
// because the split reads STOPLAM and TOPLAM. Leaving early gives NotPrinted when the invoice data
// is declined and an exception when a guard refuses.
CheckPrinting::Result CheckPrinting::PrintCheckButton(TFDM& fdm) {
    if (!fdm.hasCheck())
        return Result::NoCheck;
    PosContext& pos = Pos();
    TDDSet& h = fdm.tAdisyon;
    if (ReadParam("Adisyon", "Adisyon Tekrar Yazdirilamaz", "0") == "1") {
        auto q = FSDM->DB.exec("SELECT STATU FROM MASALAR WHERE DEPART=? AND MASANO=?",
                               {pos.CurrentDepartment, pos.SelectedTable});
        if (q.next() && q.value(0).toInt() == TableState::CheckPrinted)
            throw ValidationError("Adisyon Daha Önceden Yazdırılmış!");
    }
    if (ReadParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", "0") == "1" &&
        !CheckCustomer::onCashAccount(h) && ApplyDiscountTable)
        ApplyDiscountTable(fdm);
    const QString table = h.asString("MASANO");
    if (table.toUpper().contains("PAKET") && AskInvoiceData && !AskInvoiceData(fdm))
        return Result::NotPrinted;
    if (table.startsWith('Z') && ReadParam("Yazdirma", "Kapanmıs Adisyon Tekrar Yazılabilsin", "1") == "0")
        throw ValidationError("Kapanmış Adisyon Tekrar Yazdırılamaz");
    // A hotel check is charged to a stay; elsewhere no stay is named.
    if (pos.IntegrationMode == "0" && h.asString("MKNO").isEmpty())
        throw ValidationError("Lütfen Önce Bir Hesap Seçiniz");
    pos.SelectedTable = table;
    fdm.RecalcTotals();
    try {
        SplitTotalsForPrint(fdm);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what())); // the print goes on
    }
    // The table's state is stored with the print, so that a printed check never leaves its table unmarked.
    const bool zeroCloses =
        ReadParam("Adisyon", "Adisyon Toplamı Sıfırsa Adisyonla Otomatik Masa Kapansın", "0") == "1";
    const int state =
        zeroCloses && Money::isZero(h.asFloat("TOPLAM")) ? TableState::Dirty : TableState::CheckPrinted;
    bool printed = false;
    // With print-and-leave the slip shows the lines as they stand before merging; otherwise it
    // shows them merged. In both branches a print that merely returns false does not hold back the
    // orders.
    if (pos.Options.printAndLeave) {
        printed = PrintCheck(fdm, state);
        OrderDispatch::DispatchOrders(fdm);
        fdm.MergeLines();
    } else {
        OrderDispatch::DispatchOrders(fdm);
        fdm.MergeLines();
        printed = PrintCheck(fdm, state);
    }
    if (!printed)
        return Result::NotPrinted;
    // Closing here also makes hasCheck() false below, so a check closed at zero is not sent on to
    // payment.
    if (state == TableState::Dirty)
        fdm.CloseCheckDatasets();
    // A closed check printed again was paid already.
    if (!table.startsWith('Z') && FastSale::isCashTable(table) && TakePaymentAtOnce && fdm.hasCheck())
        TakePaymentAtOnce(fdm);
    if (ReadParam("Adisyon", "Adisyon Yazdıktan Sonra Masa Kapansın", "1") == "1")
        fdm.CloseCheckDatasets();
    return Result::Printed;
}

bool CheckPrinting::PrintPart(TFDM& fdm, Part part) {
    if (!fdm.hasCheck())
        throw ValidationError("Lütfen Önce Masayı Seçiniz");
    using P = output::PrinterRouting::Purpose;
    const QString department = fdm.tAdisyon.asString("DEPKODU");
    if (part != Part::Roll)
        return output::PrintTemplate(part == Part::Header ? "ADSBAS.RPF" : "ADISSON.RPF", &fdm.tAdisyon,
                                     &fdm.tAdsSatir, output::PrinterFor(department, P::Check)) == 1;
    // Every line, also those printed before: the setting comes back whatever happens.
    bool& skip = output::Templates().SkipPrintedLines;
    const bool was = skip;
    skip = false;
    try {
        const bool done = output::PrintTemplate("ADISYON.RPF", &fdm.tAdisyon, &fdm.tAdsSatir,
                                                output::PrinterFor(department, P::RollCheck)) == 1;
        skip = was;
        return done;
    } catch (...) {
        skip = was;
        throw;
    }
}

// The check datasets are closed whether the invoice prints, the data is declined or the paper
// question is answered no. The split is allowed to fail; its error is reported and the invoice
// goes on.
CheckPrinting::Result CheckPrinting::PrintInvoice(TFDM& fdm) {
    if (!fdm.hasCheck())
        return Result::NoCheck;
    try {
        SplitTotalsForPrint(fdm);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what())); // the invoice goes on
    }
    if (AskInvoiceData && !AskInvoiceData(fdm)) {
        fdm.CloseCheckDatasets();
        return Result::NotPrinted;
    }
    TDDSet& h = fdm.tAdisyon;
    // Posted before the paper question, so the total in words stays on the check even if the
    // answer is no.
    h.edit();
    h.setComputed("FYAZIYLA", AmountInWords(h.asFloat("TOPLAM")));
    h.post();
    bool printed = false;
    if (AskYesNo("Faturayı Basmak İçin Yerleştirdikten Sonra Onaylayınız")) {
        const QString printer =
            output::PrinterFor(h.asString("DEPKODU"), output::PrinterRouting::Purpose::Invoice);
        if (BandedCheck::invoiceOn()) {
            // The banded invoice takes a third dataset with the VAT rows, which must be opened
            // from the header before printing.
            TDDSet vat;
            BandedCheck::openVat(vat, h);
            printed = output::BandedReports::printDocument("DVFatura.FR3", {&h, &fdm.tAdsSatir, &vat}, false, printer);
        } else {
            printed = output::PrintTemplate("DVFatura.RPF", &h, &fdm.tAdsSatir, printer) == 1;
        }
    }
    fdm.CloseCheckDatasets();
    return printed ? Result::Printed : Result::NotPrinted;
}

int CheckPrinting::PrintAllChecks(TFDM& fdm, const QString& department, int* checkCount) {
    fdm.CloseCheckDatasets();
    QList<int> checks;
    // The counters are collected before any check is opened, so this query is finished when
    // OpenCheck() starts its own work.
    for (auto q = FSDM->DB.exec("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU=? ORDER BY FISCOUNTER",
                                {department});
         q.next();)
        checks << q.value(0).toInt();
    // Set before the early returns, so a caller who gets 0 can tell an empty department from a
    // missing printer.
    if (checkCount)
        *checkCount = int(checks.size());
    if (checks.isEmpty())
        return 0;
    // Asked once for all the checks when the name matches no printer.
    const QString printer = output::ResolvePrinter(
        ReadParam("Adisyon", "Açık Adisyonları Toplu Halde Yazacak Yazıcı", "RADISYON"));
    if (printer.isEmpty())
        return 0;
    int printed = 0;
    for (int counter : checks) {
        // A check that cannot be opened is skipped but still counts in `checkCount`. These prints
        // draw no receipt number and do not raise YAZCOUNT.
        if (!fdm.OpenCheck("", counter))
            continue;
        if (output::PrintTemplate("ADISYON.RPF", &fdm.tAdisyon, &fdm.tAdsSatir, printer) == 1)
            ++printed;
    }
    fdm.CloseCheckDatasets();
    return printed;
}

} // namespace pos
