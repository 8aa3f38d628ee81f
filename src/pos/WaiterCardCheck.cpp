/*
 * Looks up the waiter whose GSIFRE equals the card and weighs the answer against the current
 * waiter in Pos(). If one is set, the code is compared and the context stays unchanged; if none
 * is, the card's waiter becomes the current one.
 */
#include "WaiterCardCheck.h"

#include "PosContext.h"
#include "TFSDM.h"

namespace pos {

WaiterCardCheck::Result WaiterCardCheck::check(const QString& card) {
    if (card.isEmpty())
        return Result::Empty;
    auto q = fw::FSDM->DB.exec("SELECT GKODU, GADI FROM GARSON WHERE GSIFRE=?", {card});
    if (!q.next())
        return Result::Unknown;
    PosContext& pos = Pos();
    if (!pos.CurrentWaiter.isEmpty())
        return q.value(0).toString() == pos.CurrentWaiter ? Result::Granted : Result::WrongWaiter;
    pos.CurrentWaiter = q.value(0).toString();
    pos.CurrentWaiterName = q.value(1).toString();
    return Result::Granted;
}

// Empty and Granted have no text.
QString WaiterCardCheck::message(Result result) {
    switch (result) {
    case Result::Unknown:
        return "Tanımsız Kod ! Lütfen Yeniden Deneyiniz...";
    case Result::WrongWaiter:
        return "Yanlış Kod ! Lütfen Yeniden Deneyiniz...";
    default:
        return {};
    }
}

} // namespace pos
