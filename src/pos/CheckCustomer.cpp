/*
 * Copies a hotel stay's or a restaurant customer's data into a check's header and refuses an
 * account whose limit would be passed. Both attach functions look the account up, compare its
 * balance and the check's amount with the limit when a parameter asks for it, and set header
 * fields. Neither calls post(), so storing the row is left to the caller.
 */
#include "CheckCustomer.h"

#include "Errors.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFSDM.h"

namespace pos {

using namespace fw;

double CheckCustomer::folioBalance(const QString& folio) {
    auto q = FSDM->DB.exec("SELECT SUM(BORC) FROM FOLYOISL WHERE KISINO<>'A' AND FOLYONO=?", {folio});
    return q.next() ? q.value(0).toDouble() : 0;
}

bool CheckCustomer::attachStay(TDDSet& h, const QVariant& value) {
    const double kno = value.toDouble();
    // An empty or non-numeric value becomes 0 as well and counts as no stay: the room number is
    // cleared.
    if (kno == 0) {
        h.setValue("MODANO", QString());
        return false;
    }
    if (h.asString("TUR") != "SATIS")
        return false;
    TMorvaneDB& db = FSDM->DB;
    auto stay = db.exec("SELECT AUTHCODE,ODANO,MADI1,FOLYOIND FROM CIN WHERE KNO=?", {kno});
    if (!stay.next())
        return false;
    // Thrown before the first field is set, so a locked folio leaves the header as it was.
    if (stay.value(0).toString() == "LOCKED")
        throw ValidationError("Kilitli Folyoya İşlem Girilemez !");
    h.setValue("MUSTERIKODU", stay.value(1).toString());
    h.setValue("MODANO", stay.value(1).toString());
    h.setValue("MODAADI", stay.value(2).toString());
    // A stay without a discount keeps the one already on the check.
    if (stay.value(3).toDouble() != 0)
        h.setValue("INDORAN", stay.value(3).toDouble());
    const QString folio = QString::number(qint64(kno));
    const QString cashAccount = Pos().CashAccountKno;
    if (ReadParam("Otel", "Hesap Limiti KOntrol", "0") == "1" && folio != cashAccount) {
        const double balance = folioBalance(folio) + h.asFloat("TOPLAM");
        auto limit = db.exec("SELECT MAX(HLIMITI) FROM CIN WHERE KNO=?", {kno});
        const double max = limit.next() ? limit.value(0).toDouble() : 0;
        // Compared in whole minor units, so reaching the limit exactly is allowed: a folio of 900
        // and a check of 150 pass a limit of 1050 and fail one of 1000. A missing limit counts as
        // 0.
        if (Money::minorUnits(max) < Money::minorUnits(balance))
            throw ValidationError("DİKKAT Borç Limiti Aşılmıştır  : Bakiye= " + Money::format(balance) +
                                  " Limit= " + Money::format(max));
    }
    if (Pos().Options.folioBalanceOnCheck) {
        const double balance = folioBalance(folio);
        h.setValue("MUSTERIBAKIYE", balance);
        h.setValue("MUSTERIBAKIYE2", balance - h.asFloat("TOPLAM"));
    }
    // The discount table follows once the stay is on the check (TFDM's change of MKNO).
    return true;
}

void CheckCustomer::attachCustomer(TDDSet& h, const QVariant& value) {
    const int id = value.toInt();
    if (id == 0)
        return;
    TMorvaneDB& db = FSDM->DB;
    auto c = db.exec(
        "SELECT INDORAN,TUR,HLIMITI,KODU,UNVAN,ADRES1,ADRES2,VDNO,VD FROM MUSTERI WHERE MUSTERIID=?", {id});
    if (!c.next())
        return;
    // The limit first: a refused customer leaves the check as it was (its discount and kind too).
    auto b = db.exec("SELECT SUM(ALACAK)-SUM(BORC) FROM MUSTISL WHERE MUSTERIID=?", {id});
    const double balance = b.next() ? b.value(0).toDouble() : 0;
    // The balance is credits minus debits, so a debt raises the amount to cover: OACIK 250 with a
    // balance of -300 needs 550, and a limit of 500 refuses.
    if (ReadParam("Musteri", "Musteri Limit Kontrolu Aktif", "0") == "1" &&
        Money::minorUnits(c.value(2).toDouble()) <
            Money::minorUnits(h.asFloat("OACIK") - balance)) // in cents
        throw ValidationError("Hesap Limiti Bu Tutar İçin Yeterli Değildir !");
    const double discount = c.value(0).toDouble();
    // The customer's discount replaces the check's unless it is 0: a check with 10 keeps 10 when
    // the customer has none.
    if (h.asFloat("INDORAN") == 0 || discount != 0)
        h.setValue("INDORAN", discount);
    const QString kind = c.value(1).toString();
    // The listed kinds all become SATIS, the only kind attachStay() accepts; another kind is
    // copied as it is.
    h.setValue("TUR", QStringList{"AYLIK", "YILLIK", "GUNLUK", ""}.contains(kind) ? QString("SATIS") : kind);
    h.setValue("MUSTERIBAKIYE", balance);
    h.setValue("MUSTERIKODU", c.value(3).toString());
    h.setValue("MUSTERIADI", c.value(4).toString());
    h.setValue("FUNVANI", c.value(4).toString());
    h.setValue("FADRESI1", c.value(5).toString());
    h.setValue("FADRESI2", c.value(6).toString());
    h.setValue("FVDNO", c.value(7).toString());
    h.setValue("FVD", c.value(8).toString());
}

bool CheckCustomer::onCashAccount(const TDDSet& h) {
    return h.asString("MODANO") == "T9999" || h.asString("MKNO") == Pos().CashAccountKno;
}

} // namespace pos
