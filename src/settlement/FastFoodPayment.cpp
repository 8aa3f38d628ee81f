/*
 * Takes the payment of a directly paid check through the shared tAdisyon record: show() opens it
 * for editing, tendered() and recalc() keep it current, and ok() runs the payment checks in order
 * before Settlement::settleAndClose books and closes it.
 */
#include "FastFoodPayment.h"

#include "CheckPrinting.h"
#include "Errors.h"
#include "Guarded.h"
#include "Parameters.h"
#include "Payment.h"
#include "Settlement.h"
#include "TDDSet.h"
#include "TFDM.h"

namespace settlement {

using namespace fw;

void FastFoodPayment::show() {
    Payment::startEditing(m_fdm.tAdisyon);
}

void FastFoodPayment::tendered(double amount) {
    TDDSet& h = m_fdm.tAdisyon;
    if (h.state() == DataSetState::Browse)
        h.edit();
    h.setValue("VPARA", amount);
}

void FastFoodPayment::recalc() {
    TDDSet& h = m_fdm.tAdisyon;
    if (h.state() != DataSetState::Browse)
        h.post();
    m_fdm.RecalcTotals();
    h.edit();
}

bool FastFoodPayment::ok() {
    TDDSet& h = m_fdm.tAdisyon;
    // A mismatch returns false and nothing is settled, while an open amount without a customer
    // throws below, so the caller has to handle both outcomes.
    if (!Payment::PaymentMatchesTotal(h))
        return false;
    if (h.asFloat("OACIK") > 0 && h.asString("MUSTERIKODU").isEmpty())
        throw ValidationError("Açık Hesap Varsa Müşteri Hesaplarından Biri Seçilmelidir ! ");
    Payment::requireSaleOrAccount(h);
    Payment::requireLedgerForAccount(h);
    Settlement::settleAndClose(m_fdm);
    // Closed once: the print after it does not close the check a second time.
    if (ReadParam("Adisyon", "Ödeme Aldan Sonra Adisyon Tekrar Yazsın", "0") == "1" ||
        ReadParam("Direk Satış", "Ödeme Aldan Sonra Adisyon Bas", "0") == "1")
        Guarded([&] { pos::CheckPrinting::PrintCheck(m_fdm); }); // paid already: an error is shown
    return true;
}

} // namespace settlement
