/*
 * Turns a card or code into a MUSTERIID on the open check: askAndAttach() reads it, customerOf()
 * finds the active card, and attach() writes it.
 */
#include "CustomerCard.h"

#include "Errors.h"
#include "Messages.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace settlement {

using namespace fw;

int CustomerCard::customerOf(const QString& card) {
    auto q = FSDM->DB.exec("SELECT MUSTERIID FROM MUSTERI WHERE COALESCE(IPTAL,0)=0 AND KARTNO=?", {card});
    if (card.isEmpty() || !q.next())
        throw ValidationError("Bu Müşteri Kartı Tanımsız !");
    return q.value(0).toInt();
}

void CustomerCard::attach(pos::TFDM& fdm, const QString& card) {
    if (!fdm.hasCheck())
        return;
    // The card is looked up before the check is touched, so an unknown one leaves it unchanged. An
    // edit already under way is neither posted nor cancelled here; that stays with the caller.
    const int customer = customerOf(card);
    TDDSet& h = fdm.tAdisyon;
    const bool editing = h.state() != DataSetState::Browse;
    if (!editing)
        h.edit();
    try {
        h.setValue("MUSTERIID", customer);
    } catch (...) {
        if (!editing)
            h.cancel();
        throw;
    }
    if (!editing)
        h.post();
}

bool CustomerCard::askAndAttach(pos::TFDM& fdm) {
    QString card;
    if (!fdm.hasCheck() || !InputQuery("Müşteri Kodu", "Kodu Giriniz veya Kartı Okutunuz", card))
        return false;
    attach(fdm, card);
    return true;
}

} // namespace settlement
