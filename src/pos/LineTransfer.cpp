/*
 * Moves selected lines of the open check onto another table's check by copying each row in SQL,
 * then reducing or deleting the source row through fdm's dataset. Input is checked and the person
 * asked about opening a table before one transaction locks the checks, inserts the copies,
 * recomputes the target's totals, and reopens the source to reduce its lines and recompute its
 * own. The amounts recorded while copying drive the reductions, so both sides change by the same
 * quantity. An exception inside that stage reopens the source check and goes on to the caller.
 */
#include "LineTransfer.h"

#include "Errors.h"
#include "Messages.h"
#include "OpenCheckLock.h"
#include "Parameters.h"
#include "PosContext.h"
#include "ProductEntry.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TableOpening.h"
#include "TicketPrints.h"

#include <algorithm>
#include <cmath>

namespace pos {

using namespace fw;

namespace {

constexpr double Nothing = 1e-9; // a quantity this small is none left

// The open check of a table, or 0.
int openCheckOf(const QString& department, const QString& table) {
    auto q =
        FSDM->DB.exec("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU=? AND MASANO=?", {department, table});
    return q.next() ? q.value(0).toInt() : 0;
}

// A check for the target table: the defaults of a new check, but the cash
// customer, the default room, not dirty (so a handheld poller prints it), and the
// source check's waiter.
int createTarget(TFDM& fdm, const QString& department, const QString& table, const QString& waiter) {
    const QString room = ReadParam("Adisyon", "Acılısta Varsayılan OdaNosu", "T9999");
    return fdm.CreateCheck(table, 1, [&](TDDSet& h) {
        h.setValue("DEPKODU", department);
        h.setValue("MKNO", 0.0);
        h.setValue("MUSTERIKODU", "T9999");
        h.setValue("MODANO", room);
        h.setValue("DIRTY", 0);
        h.setValue("GARSONKODU", waiter);
    });
}

} // namespace

QList<LoginChoice> LineTransfer::departments() {
    // The parameter holds a whole SQL statement, so a terminal's setting can replace the selection
    // entirely; the default leaves out departments of TUR 'A'.
    return TerminalLogin::departmentsOf(ReadParam("Login", "Depart Tabde Gözükecek Departmanlar",
                                                  "SELECT * FROM DEPART WHERE TUR<>'A' ORDER BY KODU"));
}

double LineTransfer::share(double lineQuantity, double typed, bool all) {
    // With 3 typed, a line of 5 gives 3 and a line of 2 gives just its 2.
    return all ? lineQuantity : std::min(typed, lineQuantity);
}

double LineTransfer::quantity(const QString& typed, bool all, double currentLineQuantity) {
    if (all)
        return currentLineQuantity; // the typed quantity plays no part
    const QString text = typed.trimmed();
    if (text.isEmpty())
        throw ValidationError("Aktarılacak Ürün Adedini Giriniz");
    double q = 0;
    if (!ProductEntry::readNumber(text, &q) || q == 9999 || q <= 0)
        throw ValidationError("Adedi Rakam Olarak Giriniz");
    // Only the current line limits the typed quantity; other selected lines may hold less and are
    // capped by share. The tolerance lets a stored 1.9999999999 accept a typed 2.
    if (q > currentLineQuantity + Nothing)
        throw ValidationError("Aktarılacak Adet Ürün Adedinden Fazla Olamaz");
    return q;
}

int LineTransfer::transfer(TFDM& fdm, const QList<qint64>& lines, qint64 currentLine, const QString& typed,
                           bool all, const QString& department, const QString& table) {
    if (!fdm.hasCheck())
        throw ValidationError("Lütfen Önce Masayı Seçiniz");
    TDDSet& source = fdm.tAdsSatir;
    // The locate also puts the dataset on the current line, whose ADET is read next.
    if (lines.isEmpty() || !source.locate("COUNTER", currentLine))
        throw ValidationError("Aktarılacak ürünü seçiniz.");
    const double typedQuantity = quantity(typed, all, source.asFloat("ADET"));
    if (department.trimmed().isEmpty())
        throw ValidationError("Salonu Seçiniz");
    if (table.trimmed().isEmpty())
        throw ValidationError("Masa Nosunu Seçiniz");
    TableOpening::checkTableNumber(table);
    // Left in, a duplicate key would copy 3 of a line of 5 twice and take the source down to -1.
    QList<qint64> unique; // a line named twice still moves once
    for (qint64 line : lines)
        if (!unique.contains(line))
            unique << line;
    const int from = fdm.checkCounter();
    const QString waiter = fdm.tAdisyon.asString("GARSONKODU");
    int to = openCheckOf(department, table);
    if (to == from)
        throw ValidationError("Ürünler aynı masanın adisyonuna aktarılamaz.");
    // Asked before the transaction begins, so no check stays locked while the person decides.
    if (to == 0 && !AskYesNo(table + " Nolu Masa Şu Anda Açık Değil ; Açmak İster misiniz ?"))
        return 0;

    TMorvaneDB& db = FSDM->DB;
    try {
        Transaction t(db);
        if (to == 0) {
            // The source is locked before the target is created, so a source closed meanwhile is
            // refused before a new check is made.
            OpenCheckLock::take(from);
            to = createTarget(fdm, department, table, waiter);
        } else {
            OpenCheckLock::takeBoth(from, to); // the target paid meanwhile: nothing moves onto it
        }
        // What each line gives, as stored now; the selection from last to first.
        QList<std::pair<qint64, double>> moved;
        for (auto it = unique.crbegin(); it != unique.crend(); ++it) {
            // Matching FISCOUNTER as well as COUNTER refuses a line that another terminal has
            // since put on a different check.
            auto q = db.exec("SELECT ADET FROM ADSSATIR WHERE COUNTER=? AND FISCOUNTER=?", {*it, from});
            if (!q.next())
                throw ValidationError("Aktarılacak satır artık adisyonda değil; adisyonu yeniden açınız.");
            const double amount = share(q.value(0).toDouble(), typedQuantity, all);
            q.finish();
            // The same product at the same price: copied, not priced again.
            auto made = db.exec(
                "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,ACIKLAMA,YAZ,SIP,GARSONKODU,H,"
                "INDORAN,GGRUP) SELECT ?,URUNKODU,?,BIRIMFIYAT,ACIKLAMA,YAZ,SIP,GARSONKODU,H,INDORAN,GGRUP "
                "FROM ADSSATIR WHERE COUNTER=? RETURNING COUNTER",
                {to, amount, *it});
            if (made.next())
                TicketPrints::carry(*it, to, made.value(0).toLongLong());
            made.finish();
            moved.append({*it, amount});
        }
        // RecalcTotals works on the check fdm has open, so the target is opened for its totals
        // first. Reopening the source afterwards also refreshes the rows that the reductions below
        // start from.
        if (!fdm.OpenCheck("", to))
            throw ValidationError("Aktarılan masanın adisyonu açılamadı.");
        fdm.RecalcTotals();
        if (!fdm.OpenCheck("", from))
            throw ValidationError("Adisyon yeniden açılamadı.");
        {
            EditLockBypass bypass(&PosContext::EditLockBypassMove); // sent lines are reduced too
            for (const auto& [line, amount] : moved) {
                if (!source.locate("COUNTER", line))
                    throw ValidationError(
                        "Aktarılacak satır artık adisyonda değil; adisyonu yeniden açınız.");
                const double left = source.asFloat("ADET") - amount;
                // A line of 5 giving 3 is posted with 2 left; one giving all 5 is deleted. The
                // tolerance keeps a rounding remainder from surviving as a line, and the comma
                // expression yields the result of post.
                const bool done = std::abs(left) < Nothing
                                      ? source.del()
                                      : (source.edit(), source.setValue("ADET", left), source.post());
                if (!done)
                    throw ValidationError("Satır değiştirilemedi; ürünler aktarılmadı.");
            }
        }
        fdm.RecalcTotals();
        t.commit();
    } catch (...) {
        // The transaction object went out of scope with the try block, so this reopening runs
        // after it has ended.
        fdm.OpenCheck("", from); // the screen shows the check as stored again
        throw;
    }
    return to;
}

} // namespace pos
