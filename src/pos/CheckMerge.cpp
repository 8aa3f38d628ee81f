/*
 * Folds one open check into another: the lines change owner, amounts paid ahead are added to the
 * destination, both totals are worked out again, and the source row is renamed as closed. merge()
 * locks the pair twice, once briefly to word the question and once for the real work, so no lock
 * is held while the person decides. The writes share one transaction, and the checks pass one
 * after the other through the datasets of `fdm`, which end up closed.
 */
#include "CheckMerge.h"

#include "CheckHolds.h"
#include "Errors.h"
#include "Messages.h"
#include "OpenCheckLock.h"
#include "Parameters.h"
#include "PosStatements.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <tuple>

namespace pos {

using namespace fw;

// A "Z" before the table name marks a closed check, so those rows are left out. The inner join
// also drops a check whose department has no DEPART row.
QList<CheckMerge::OpenCheck> CheckMerge::openChecks() {
    QList<OpenCheck> list;
    auto q = FSDM->DB.exec("SELECT ADISYON.FISCOUNTER, ADISYON.DEPKODU, DEPART.ADI, ADISYON.MASANO, "
                           "ADISYON.ADISYONNO, ADISYON.TOPLAM FROM ADISYON, DEPART WHERE "
                           "ADISYON.DEPKODU=DEPART.KODU AND MASANO NOT LIKE 'Z%' ORDER BY DEPKODU, MASANO");
    while (q.next())
        list << OpenCheck{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(5).toDouble()};
    return list;
}

bool CheckMerge::merge(TFDM& fdm, int source, int destination) {
    if (source == destination)
        throw ValidationError("Lütfen Farklı Masaları Seçiniz ! ");
    // Lines another screen puts on the source later would land on a closed check, unpaid.
    auto refuseHeld = [](const LockedCheck& from) {
        if (!CheckHolds::heldElsewhere(from.counter).isEmpty())
            throw ValidationError(from.table + " Nolu Masa başka bir terminalde açık; birleştirilemez. "
                                               "O terminalde masadan çıkıldıktan sonra yeniden deneyiniz.");
    };
    LockedCheck from, to;
    {
        Transaction look(FSDM->DB); // only reads: what the question names
        std::tie(from, to) = OpenCheckLock::takeBoth(source, destination);
        refuseHeld(from);
    }
    if (!AskYesNo(from.table + " Nolu Masayı " + to.table + " Nolu Masayla Birleştir ?"))
        return false;
    // Whatever check the screen had open is let go first, because the same datasets serve both
    // checks below.
    fdm.CloseCheckDatasets();
    TMorvaneDB& db = FSDM->DB;
    try {
        Transaction t(db);
        // Again, now for good: the question may have waited a long time.
        std::tie(from, to) = OpenCheckLock::takeBoth(source, destination);
        refuseHeld(from);
        db.exec("UPDATE ADSSATIR SET FISCOUNTER = ? WHERE FISCOUNTER= ?", {destination, source});
        // What was paid ahead on the source goes with its lines: a closed source keeps no payment.
        const QStringList kinds{"ONAKIT", "OKK", "OTICKET", "OTICKET2", "OTICKET3", "OTICKET4", "OACIK"};
        // Filled in the order of `kinds`, which the placeholders of the UPDATE below rely on; the
        // destination's counter is bound last.
        QVariantList paid;
        bool anyPaid = false;
        {
            auto q = db.exec("SELECT " + kinds.join(',') + " FROM ADISYON WHERE FISCOUNTER=?", {source});
            if (q.next())
                for (int i = 0; i < kinds.size(); ++i) {
                    paid << q.value(i).toDouble();
                    anyPaid = anyPaid || q.value(i).toDouble() != 0;
                }
        }
        if (anyPaid) {
            QStringList add, clear;
            for (const QString& k : kinds) {
                // A null column counts as 0: with 50 in ONAKIT on the source and null on the
                // destination, the destination gets 50.
                add << k + "=COALESCE(" + k + ",0)+?";
                clear << k + "=0";
            }
            db.exec("UPDATE ADISYON SET " + add.join(',') + " WHERE FISCOUNTER=?",
                    paid + QVariantList{destination});
            db.exec("UPDATE ADISYON SET " + clear.join(',') + " WHERE FISCOUNTER=?", {source});
            db.exec("UPDATE MASALAR SET STATU = ? WHERE MASANO=? AND DEPART = ?",
                    {int(TableState::InterimPaid), to.table, to.department});
        }
        // The destination comes first and the source second, so that `tAdisyon` holds the source
        // when its number, note and table are rewritten below.
        if (!fdm.OpenCheck("", destination))
            throw ValidationError("Yeni Masa Hesabı Düzeltilemedi !");
        fdm.RecalcTotals();
        if (!fdm.OpenCheck("", source))
            throw ValidationError("Eski Masa Kapatılamadı !");
        fdm.RecalcTotals();
        TDDSet& h = fdm.tAdisyon;
        h.edit();
        // Both numbers at their longest do not fit the column: the note keeps its start.
        h.setValue("ADISYONNO", QString(from.number + "->" + to.number).left(h.field("ADISYONNO").size));
        h.setValue("ODERNO",
                   to.table + " Nolu Masa İle Birleştirildi. FisCounter : " + QString::number(destination));
        // Table "12" becomes "Z12", which takes the check out of openChecks() and frees the name
        // for a new check.
        h.setValue("MASANO", "Z" + from.table);
        h.post();
        const bool dirty = ReadParam("Masa İşlem", "Masa Kalkınca Masayı Kirli Statüsüne Koy", "1") == "1";
        db.exec("UPDATE MASALAR SET STATU = ? WHERE MASANO=? AND DEPART = ?",
                {int(dirty ? TableState::Dirty : TableState::Free), from.table, from.department});
        t.commit();
    } catch (...) {
        // The transaction object is already gone here, so the datasets close after the database
        // work has ended.
        fdm.CloseCheckDatasets();
        throw;
    }
    fdm.CloseCheckDatasets();
    ShowInfo("Masa Birleştirme İşlemi Tamamlandı.");
    return true;
}

} // namespace pos
