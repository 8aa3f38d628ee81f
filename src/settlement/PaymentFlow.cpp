#include "PaymentFlow.h"

#include "CheckPrinting.h"
#include "FastSale.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace settlement {

using namespace fw;
using pos::CheckPrinting;

PaymentFlow::Outcome PaymentFlow::BtnOdemeAlClick(pos::TFDM& fdm, const Screens& screens) {
    if (!fdm.hasCheck())
        return Outcome::NoCheck;
    pos::PosContext& pos = pos::Pos();
    TDDSet& h = fdm.tAdisyon;
    const int counter = fdm.checkCounter();
    if (fdm.tAdsSatir.recordCount() == 0 && Money::isZero(h.asFloat("TOPLAM"))) {
        // Only while it still has no line: a handheld terminal may be adding one.
        FSDM->DB.exec("DELETE FROM ADISYON WHERE FISCOUNTER=? AND NOT EXISTS "
                      "(SELECT 1 FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=?)",
                      {counter, counter});
        fdm.CloseCheckDatasets();
        return Outcome::EmptyCheckDeleted;
    }
    fdm.RecalcTotals();
    if (ReadParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", "0") == "1" &&
        h.asString("MODANO") != pos.CashAccountKno && CheckPrinting::ApplyDiscountTable)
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
    if (pos.IntegrationMode == "0") {
        ShowInfo(hotelScreenMissing());
        return Outcome::Stopped;
    }
    const bool paid = pos.TableServiceMode ? screens.restaurant(fdm) : screens.fastFood(fdm);
    if (!paid && fdm.hasCheck() && h.state() != DataSetState::Browse)
        h.cancel(); // amounts only typed are not kept
    if (pos.TableServiceMode && fdm.hasCheck() && !Money::isZero(h.asFloat("TOPLAM")) &&
        Money::isZero(h.asFloat("OACIK")) &&
        ReadParam("Fatura", "Adisyon Hesap Kapattan Sonra Fatura Kessin", "1") == "1")
        CheckPrinting::PrintInvoice(fdm); // it asks itself
    if (pos.TableServiceMode)
        fdm.CloseCheckDatasets();
    else
        pos::FastSale::openRunningCheck(fdm);
    return paid ? Outcome::Paid : Outcome::Cancelled;
}

} // namespace settlement
