/*
 * Decides what happens when a waiter picks a table: load its open check, refuse the table, or
 * create a check with the right waiter, covers and number. It relies on TFDM for the check itself
 * and on the shared PosContext to pass the chosen waiter into the new header. Table states are
 * written separately to MASALAR for the current department. Reserving a table also closes an empty
 * check left on it, within the same transaction as the state change.
 */
#include "TableOpening.h"

#include "CheckHolds.h"
#include "Errors.h"
#include "Messages.h"
#include "OpenCheckLock.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TerminalLogin.h"

namespace pos {

using namespace fw;

namespace {

// A switch counts as on only when its value is exactly 1.
bool on(const char* section, const char* key, const char* def) {
    return ReadParam(section, key, def) == "1";
}

// Sets the state of a table of the current department; a table the department
// does not have is refused rather than passed over in silence.
void setState(const QString& table, int state) {
    auto q = FSDM->DB.exec("UPDATE MASALAR SET STATU = ? WHERE MASANO=? AND DEPART = ? RETURNING MASANO",
                           {state, table, Pos().CurrentDepartment});
    // RETURNING gives no row when nothing was updated. Only the first line of the message is used,
    // since the other two speak of choosing a table to order on.
    if (!q.next())
        throw ValidationError(TableOpening::undefinedMessage(table).section('\n', 0, 0));
}

} // namespace

TableOpening::Options TableOpening::Options::read() {
    Options o;
    o.definedTablesOnly = on("Masa", "Sadece Tanımlı Masaya Siparis Al", "1");
    o.coversRequired = on("Kisi", "Kişi Sayısı Zorunlu Girilsin", "0");
    o.ownWaiterOnly = on("Garson", "Masaya Sadece Açan Garson Devam Edebilsin", "0");
    o.waitersOfDepartment = on("Garson", "Garsonları Sadece Çalıştıkları Deparmanda Göster", "0");
    o.pickWaiter = on("Garson", "Yeni Adisyon Açarken Garson Seç", "1");
    return o;
}

// Entries have the form code:name. With ownWaiterOnly the single entry ends at the colon, which is
// enough because opening reads just the part before it.
QStringList TableOpening::waiterChoices(const Options& o) {
    if (o.ownWaiterOnly)
        return {Pos().CurrentWaiter + ":"};
    QStringList list;
    // The same waiters as the waiter page shows.
    for (const LoginChoice& w : TerminalLogin::waitersIn(Pos().CurrentDepartment, o.waitersOfDepartment))
        list << w.code + ":" + w.name;
    return list;
}

QString TableOpening::presetWaiter(const Options& o) {
    if (o.ownWaiterOnly)
        return Pos().CurrentWaiter + ":";
    const QString login = Pos().LoginWaiter;
    if (login.isEmpty())
        return {};
    // Whole codes are compared, so login 1 does not pick the entry of waiter 12. A login missing
    // from the list is still offered, without a name.
    for (const QString& choice : waiterChoices(o))
        if (choice.section(':', 0, 0) == login)
            return choice;
    return login + ":";
}

// Blanks and case are ignored, so " z5" is refused too; such a number would be taken for a closed
// check.
void TableOpening::checkTableNumber(const QString& table) {
    if (table.trimmed().startsWith('Z', Qt::CaseInsensitive))
        throw ValidationError("Masa numarası Z ile başlayamaz; Z kapanmış adisyonların işaretidir.");
}

QString TableOpening::undefinedMessage(const QString& table) {
    return table + " " + Translate("Nolu Masa Bu Departmandan Tanımsız!") + "\n" +
           Translate("Parametrelerde Sadece Tanımlı Masalar Seçilmiş!") + "\n" +
           Translate("Lütfen Yeni Bir Masa Seçiniz!");
}

// The input checks come first and leave the open check and the context untouched. An existing
// check is returned as it is: waiter, covers, number and series of the request apply only to a new
// one.
TableOpening::Result TableOpening::open(TFDM& fdm, const Request& r, const Options& o) {
    const QString table = r.table.trimmed();
    if (table.isEmpty())
        return Result::NoTable;
    if (o.coversRequired && r.covers.trimmed().isEmpty())
        return Result::NoCovers;
    checkTableNumber(table);
    PosContext& pos = Pos();
    // Set before the outcome is known, so it also names a table that turns out to be undefined.
    pos.SelectedTable = table;
    if (fdm.OpenCheck(table))
        return Result::Existing;
    fdm.CloseCheckDatasets();
    if (o.definedTablesOnly) {
        auto q = FSDM->DB.exec("SELECT MASANO FROM MASALAR WHERE MASALAR.MASANO=? AND DEPART =?",
                               {table, pos.CurrentDepartment});
        if (!q.next()) {
            ShowMessage(undefinedMessage(table));
            return Result::Undefined;
        }
    }
    // Covers that are no number count as one; so do none at all, which would
    // show the table as free while it has a check.
    const int covers = std::max(1, r.covers.trimmed().toInt());
    // The waiter picked in the form; otherwise the one signed in at this terminal,
    // not whoever's table was touched last.
    const QString picked = r.waiter.section(':', 0, 0).trimmed();
    // Must precede CreateCheck, which copies CurrentWaiter into both waiter fields of the new
    // header.
    if (!picked.isEmpty())
        pos.CurrentWaiter = picked;
    else if (!pos.LoginWaiter.isEmpty())
        pos.CurrentWaiter = pos.LoginWaiter;
    // Runs after the defaults and before the post, so a number typed here keeps the automatic
    // numbering from drawing one. Without a picked waiter, and with picking switched off, the
    // check carries waiter code 0 while YETKILIKODU keeps the current waiter.
    fdm.CreateCheck(table, covers, [&](TDDSet& h) {
        if (picked.isEmpty() && !o.pickWaiter)
            h.setValue("GARSONKODU", "0");
        if (!r.number.trimmed().isEmpty())
            h.setValue("ADISYONNO", r.number.trimmed());
        if (!r.series.trimmed().isEmpty())
            h.setValue("ODERSERINO", r.series.trimmed());
    });
    // The name is taken over only if the check carries that waiter; with code 0 it would belong to
    // someone else.
    if (fdm.tAdisyon.asString("GARSONKODU") == pos.CurrentWaiter)
        pos.CurrentWaiterName = fdm.tAdisyon.asString("GADI");
    // ChooseWaiter does not mean the check is waiting: it is already stored under the current
    // waiter.
    return picked.isEmpty() && o.pickWaiter ? Result::ChooseWaiter : Result::Opened;
}

// Closing the datasets first gives up this terminal's own hold. A table without a check goes
// straight to the state change.
void TableOpening::reserve(TFDM& fdm, const QString& table) {
    fdm.CloseCheckDatasets();
    try {
        Transaction t(FSDM->DB);
        auto q = FSDM->DB.exec("SELECT FISCOUNTER, (SELECT COUNT(*) FROM ADSSATIR L WHERE L.FISCOUNTER = "
                               "ADISYON.FISCOUNTER) FROM ADISYON WHERE DEPKODU=? AND MASANO=?",
                               {Pos().CurrentDepartment, table});
        if (q.next()) {
            const int counter = q.value(0).toInt();
            if (q.value(1).toInt() > 0)
                throw ValidationError(table + " Nolu Masada ödenmemiş bir adisyon var; masa rezerve "
                                              "edilemez. Önce adisyonu kapatınız.");
            // The query is finished before other statements run, its two values having been read
            // already.
            q.finish();
            // Lines another screen puts on it later would land on a closed check.
            OpenCheckLock::take(counter);
            // Asked after the lock is taken, so the answer is about a check already locked by this
            // transaction.
            if (!CheckHolds::heldElsewhere(counter).isEmpty())
                throw ValidationError(table + " Nolu Masa başka bir terminalde açık; rezerve edilemez.");
            // Opened by counter, so the own-table guard does not apply; closing then stores it
            // under its Z number.
            if (fdm.OpenCheck("", counter))
                fdm.CloseCheck();
        }
        setState(table, TableState::Reserved);
        // If setting the state fails, this is not reached and the empty check stays open in the
        // database.
        t.commit();
    } catch (...) {
        fdm.CloseCheckDatasets(); // nothing of the check closed in memory stays on the screen
        throw;
    }
    fdm.CloseCheckDatasets();
}

// The state is set first: for an undefined table the exception leaves the check on the screen
// loaded.
void TableOpening::clean(TFDM& fdm, const QString& table) {
    setState(table, TableState::Free);
    fdm.CloseCheckDatasets();
}

// Marks only the table as closed; a check on it keeps its number without Z and can still be
// opened.
void TableOpening::close(TFDM& fdm, const QString& table) {
    setState(table, TableState::Closed);
    fdm.CloseCheckDatasets();
}

} // namespace pos
