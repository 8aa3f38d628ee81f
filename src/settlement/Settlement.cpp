#include "Settlement.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "FieldKind.h"
#include "Money.h"
#include "Parameters.h"
#include "Payment.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "RoomCharge.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QList>
#include <QVariant>

namespace settlement {

using namespace fw;

void Settlement::PostCustomerDebit(pos::TFDM& fdm) {
    TDDSet& h = fdm.tAdisyon;
    if (pos::Pos().IntegrationMode != "1" || Money::isZero(h.asFloat("OACIK")))
        return;
    const qint64 customer = qint64(h.asFloat("MUSTERIID"));
    TMorvaneDB& db = FSDM->DB;
    // A debit on a customer that does not exist would be owed by nobody.
    auto known = db.exec("SELECT 1 FROM MUSTERI WHERE MUSTERIID=?", {customer});
    if (customer == 0 || !known.next())
        throw ValidationError("Musteri Tanımsız");
    known.finish();
    const QVariant day = db.dialect().toDb(h.value("TARIH"), FieldKind::Date);
    // One debit per check and day: paying again replaces it.
    db.exec("DELETE FROM MUSTISL WHERE ACOUNTER=? AND TARIH=?", {fdm.checkCounter(), day});
    const double open = h.asFloat("OACIK");
    const double rate = pos::Pos().PaymentViewRate == 0 ? 1 : pos::Pos().PaymentViewRate;
    db.exec("INSERT INTO MUSTISL (DEPT,TARIH,SAAT,ENO,OSEKLI,KODU,MUSTERIID,BORC,ALACAK,DBORC,DALACAK,"
            "YETKILI,ACOUNTER) VALUES (?,?,?,?,'ADISYON',?,?,?,0,?,0,?,?)",
            {h.asString("DEPKODU"), day, db.dialect().toDb(Clock::now(), FieldKind::DateTime),
             h.asString("ADISYONNO"), QString::number(customer), customer, open, open / rate, App().UserCode,
             fdm.checkCounter()});
}

void Settlement::PostSettlement(pos::TFDM& fdm) {
    PostCustomerDebit(fdm);
    RoomCharge::removeEarlierPostings(fdm);
    RoomCharge::PostFolioCharge(fdm);
    RoomCharge::PostStaffCharge(fdm);
}

void Settlement::settleAndClose(pos::TFDM& fdm, const std::function<void()>& beforeLedgers,
                                const std::function<void()>& afterLedgers) {
    TDDSet& h = fdm.tAdisyon;
    // What the screen shows, to be put back when the payment fails: the account before what its
    // rules fill in, the currency before its rate.
    QList<std::pair<const char*, QVariant>> typed;
    for (const char* field : {"TUR",      "MKNO",        "MUSTERIID", "FKISINO", "MUSTERIKODU", "MODANO",
                              "MODAADI",  "MUSTERIADI",  "ADISYONNO", "ONAKIT",  "OKK",         "OTICKET",
                              "OTICKET2", "OTICKET3",    "OTICKET4",  "OACIK",   "KKTURU",      "TICKETTURU",
                              "DTURU",    "DOVIZTOPLAM", "DOVIZKURU", "VPARA",   "INDORAN",     "SERVISORAN"})
        typed.append({field, h.value(field)});
    const int counter = fdm.checkCounter();
    bool paidElsewhere = false;
    try {
        Transaction t(FSDM->DB);
        // Paid on one terminal at a time: a tap or a second payment on another terminal waits until this one
        // is done. A check this screen showed open and another terminal paid meanwhile is refused and leaves
        // the screen (a closed check taken again on purpose is paid again, its earlier postings replaced). A
        // payment whose amounts another terminal changed since this screen read them is refused too; the
        // screen keeps the check, read again, for it to be taken once more.
        const QString table = pos::TFDM::LockCheck(counter);
        paidElsewhere = table.isEmpty() || (table.startsWith('Z') && !h.asString("MASANO").startsWith('Z'));
        if (paidElsewhere)
            throw ValidationError(Payment::closedMessage());
        Payment::requireUnchangedElsewhere(h);
        if (h.state() != DataSetState::Browse)
            h.post();
        if (beforeLedgers)
            beforeLedgers();
        PostSettlement(fdm);
        if (afterLedgers)
            afterLedgers();
        fdm.CloseCheck();
        // Closing totals the check again from its stored lines: a line another terminal added
        // meanwhile would close it short of what it costs.
        if (!Payment::matchesTotal(h))
            throw ValidationError("Adisyona bu arada yeni satır eklendi; ödemeyi yeniden alınız.");
        t.commit();
    } catch (...) {
        if (h.state() != DataSetState::Browse)
            h.cancel();
        if (paidElsewhere)
            fdm.CloseCheckDatasets();
        else if (fdm.OpenCheck("", counter)) {
            h.edit();
            for (const auto& [field, value] : typed)
                h.setValue(field, value);
        }
        throw;
    }
}

QString Settlement::tableOf(const QString& checkTable) {
    return checkTable.startsWith('Z') ? checkTable.mid(1) : checkTable;
}

void Settlement::freeTable(const QString& department, const QString& table) {
    const bool dirty = ReadParam("Masa İşlem", "Masa Kalkınca Masayı Kirli Statüsüne Koy", "1") == "1";
    // Not when a new check is open on it already.
    FSDM->DB.exec("UPDATE MASALAR SET STATU=? WHERE DEPART=? AND MASANO=? AND NOT EXISTS "
                  "(SELECT 1 FROM ADISYON A WHERE A.DEPKODU=MASALAR.DEPART AND A.MASANO=MASALAR.MASANO)",
                  {dirty ? pos::TableState::Dirty : pos::TableState::Free, department, tableOf(table)});
}

} // namespace settlement
