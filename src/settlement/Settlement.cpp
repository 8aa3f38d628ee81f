#include "Settlement.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "FieldKind.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QVariantMap>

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
    if (PostFolioCharge)
        PostFolioCharge(fdm);
    if (PostStaffCharge)
        PostStaffCharge(fdm);
}

void Settlement::settleAndClose(pos::TFDM& fdm) {
    TDDSet& h = fdm.tAdisyon;
    // What the screen shows, to be put back when the payment fails.
    QVariantMap typed;
    for (const char* field :
         {"ONAKIT", "OKK", "OTICKET", "OTICKET2", "OTICKET3", "OTICKET4", "OACIK", "KKTURU", "TICKETTURU",
          "DTURU", "DOVIZTOPLAM", "DOVIZKURU", "VPARA", "INDORAN", "SERVISORAN", "MUSTERIID"})
        typed.insert(field, h.value(field));
    const int counter = fdm.checkCounter();
    try {
        Transaction t(FSDM->DB);
        if (h.state() != DataSetState::Browse)
            h.post();
        PostSettlement(fdm);
        fdm.CloseCheck();
        t.commit();
    } catch (...) {
        if (h.state() != DataSetState::Browse)
            h.cancel();
        if (fdm.OpenCheck("", counter)) {
            h.edit();
            for (auto it = typed.cbegin(); it != typed.cend(); ++it)
                h.setValue(it.key(), it.value());
        }
        throw;
    }
}

QString Settlement::tableOf(const QString& checkTable) {
    return checkTable.startsWith('Z') ? checkTable.mid(1) : checkTable;
}

void Settlement::freeTable(const QString& department, const QString& table) {
    const bool dirty = ReadParam("Masa İşlem", "Masa Kalkınca Masayı Kirli Statüsüne Koy", "1") == "1";
    FSDM->DB.exec("UPDATE MASALAR SET STATU=? WHERE DEPART=? AND MASANO=?",
                  {dirty ? pos::TableState::Dirty : pos::TableState::Free, department, tableOf(table)});
}

} // namespace settlement
