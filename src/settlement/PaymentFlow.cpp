#include "PaymentFlow.h"

#include "CheckCustomer.h"

#include "CheckPrinting.h"
#include "Errors.h"
#include "FastSale.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "Payment.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace settlement {

using namespace fw;
using pos::CheckPrinting;

namespace {

// Whatever the payment did: the table selection as it was (a print inside names the closed
// check's table), and in fast food the waiter's next check.
void finish(pos::TFDM& fdm, const QString& selected) {
    pos::PosContext& pos = pos::Pos();
    pos.SelectedTable = selected.startsWith('Z') ? selected.mid(1) : selected;
    if (pos.TableServiceMode)
        fdm.CloseCheckDatasets();
    else
        pos::FastSale::openRunningCheck(fdm);
}

} // namespace

PaymentFlow::Outcome PaymentFlow::BtnOdemeAlClick(pos::TFDM& fdm, const Screens& screens) {
    if (!fdm.hasCheck())
        return Outcome::NoCheck;
    pos::PosContext& pos = pos::Pos();
    TDDSet& h = fdm.tAdisyon;
    const int counter = fdm.checkCounter();
    if (h.asString("MASANO").startsWith('Z'))
        throw ValidationError(Payment::closedMessage());
    if (fdm.tAdsSatir.recordCount() == 0 && Money::isZero(h.asFloat("TOPLAM"))) {
        // Only while it still has no line: a handheld terminal or another screen may be adding one.
        if (pos::PosStatements::deleteEmptyChecks("FISCOUNTER=?", {counter}) > 0) {
            fdm.CloseCheckDatasets();
            if (!pos.TableServiceMode)
                pos::FastSale::openRunningCheck(fdm);
            return Outcome::EmptyCheckDeleted;
        }
        fdm.OpenCheck("", counter); // a line came: it is paid as any other
    }
    fdm.RecalcTotals();
    if (ReadParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", "0") == "1" &&
        !pos::CheckCustomer::onCashAccount(h) && CheckPrinting::ApplyDiscountTable)
        CheckPrinting::ApplyDiscountTable(fdm);
    if (pos.TableServiceMode &&
        ReadParam("Masa İşlem", "Adisyon Yazdırdıktan Sonra Ödeme Alınabilsin", "1") == "1" &&
        h.value("KSAATI").isNull()) {
        if (!AskYesNo("Adisyon Yazdırılmadan Ödeme Alınamaz; Önce Adisyonu Yazdırmak İster misiniz ?"))
            return Outcome::Stopped;
        // The print must not start a payment of its own (a cash table's): this one follows.
        const auto payAtOnce = std::exchange(CheckPrinting::TakePaymentAtOnce, nullptr);
        CheckPrinting::Result printed = CheckPrinting::Result::NotPrinted;
        try {
            printed = CheckPrinting::PrintCheckButton(fdm);
        } catch (...) {
            CheckPrinting::TakePaymentAtOnce = payAtOnce;
            throw;
        }
        CheckPrinting::TakePaymentAtOnce = payAtOnce;
        if (printed != CheckPrinting::Result::Printed)
            return Outcome::Stopped; // no payment before a print that really happened
        if (!fdm.hasCheck() && !fdm.OpenCheck("", counter))
            return Outcome::Stopped;
    }
    if (pos.IntegrationMode == "0" && !screens.hotel) {
        ShowInfo(hotelScreenMissing());
        return Outcome::Stopped;
    }
    const QString selected = pos.SelectedTable;
    bool paid = false;
    try {
        paid = pos.IntegrationMode == "0" ? screens.hotel(fdm)
               : pos.TableServiceMode     ? screens.restaurant(fdm)
                                          : screens.fastFood(fdm);
    } catch (...) {
        finish(fdm, selected);
        throw;
    }
    if (!paid && fdm.hasCheck() && h.state() != DataSetState::Browse)
        h.cancel(); // amounts only typed are not kept
    if (pos.TableServiceMode && fdm.hasCheck() && !Money::isZero(h.asFloat("TOPLAM")) &&
        Money::isZero(h.asFloat("OACIK")) &&
        ReadParam("Fatura", "Adisyon Hesap Kapattan Sonra Fatura Kessin", "1") == "1")
        Guarded([&] { CheckPrinting::PrintInvoice(fdm); }); // it asks itself; an error is shown
    finish(fdm, selected);
    return paid ? Outcome::Paid : Outcome::Cancelled;
}

} // namespace settlement
