/*
 * Records a part payment on a check that stays open. What the four payment columns already hold is
 * set against TOPLAM, and take() accepts new amounts only up to that remainder. It then adds them
 * to the columns and marks the check's table in one transaction, or cancels the edit and reopens
 * the check if a step throws.
 */
#include "InterimPayment.h"

#include "Errors.h"
#include "Money.h"
#include "Payment.h"
#include "PosStatements.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace settlement {

using namespace fw;

double InterimPayment::paid(const TDDSet& h) {
    return h.asFloat("ONAKIT") + h.asFloat("OKK") + h.asFloat("OTICKET") + h.asFloat("OACIK");
}

double InterimPayment::remaining(const TDDSet& h) {
    return h.asFloat("TOPLAM") - paid(h);
}

void InterimPayment::take(pos::TFDM& fdm, double cash, double card, double voucher, double account) {
    if (!fdm.hasCheck())
        return;
    TDDSet& h = fdm.tAdisyon;
    if (h.asString("MASANO").startsWith('Z'))
        throw ValidationError(Payment::closedMessage());
    // Tested part by part, because a negative one could hide in the sum: cash 150 with card -50
    // would pass as 100.
    for (double part : {cash, card, voucher, account})
        if (part < 0)
            throw ValidationError("Ara ödeme tutarı eksi olamaz.");
    // The remaining as computed, in cents: not the rounded figure the screen shows.
    if (Money::minorUnits(cash + card + voucher + account) > Money::minorUnits(remaining(h)))
        throw ValidationError("Ödeme Kalan Tutardan Fazla; Lütfen Düzeltiniz");
    const int counter = fdm.checkCounter();
    try {
        Transaction t(FSDM->DB);
        h.edit();
        h.setValue("OKK", h.asFloat("OKK") + card);
        h.setValue("ONAKIT", h.asFloat("ONAKIT") + cash);
        h.setValue("OTICKET", h.asFloat("OTICKET") + voucher);
        h.setValue("OACIK", h.asFloat("OACIK") + account);
        // Reads OACIK, so it must follow the setValue calls; before post(), a refusal leaves
        // nothing written.
        Payment::requireLedgerForAccount(h);
        h.post();
        FSDM->DB.exec("UPDATE MASALAR SET STATU=? WHERE DEPART=? AND MASANO=?",
                      {pos::TableState::InterimPaid, h.asString("DEPKODU"), h.asString("MASANO")});
        t.commit();
    } catch (...) {
        if (h.state() != DataSetState::Browse)
            h.cancel();
        fdm.OpenCheck("", counter);
        throw;
    }
}

} // namespace settlement
