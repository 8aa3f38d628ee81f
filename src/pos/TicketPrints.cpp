#include "TicketPrints.h"

#include "CheckHolds.h"
#include "Clock.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QStringList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

namespace pos {

using namespace fw;

namespace {

// marks(3) gives "?,?,?", one place for each entry of values().
QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << "?";
    return m.join(',');
}

QVariantList values(const QList<qint64>& keys) {
    QVariantList v;
    for (qint64 key : keys)
        v << key;
    return v;
}

// A holder ("machine/process") of this machine whose process is no more.
bool gone(const QString& holder) {
    const QString machine = holder.section('/', 0, 0);
    bool number = false;
    const qint64 process = holder.section('/', 1, 1).toLongLong(&number);
    return number && machine == QSysInfo::machineHostName() && ::kill(pid_t(process), 0) != 0 &&
           errno == ESRCH;
}

} // namespace

namespace {
bool known = false; // SIPBASKI seen; the program never drops it
}

void TicketPrints::ensureTable() {
    SchemaSteps::ensureTable(FSDM->DB, *SchemaCatalog::instance().table("SIPBASKI"));
    known = true;
}

bool TicketPrints::tableThere() {
    if (!known)
        known = FSDM->DB.objectExists("SIPBASKI");
    return known;
}

TicketPrints::Claimed TicketPrints::claim(int check, const QList<qint64>& keys) {
    TMorvaneDB& db = FSDM->DB;
    const QString me = CheckHolds::terminal();
    const qint64 now = Clock::secsSinceEpoch();
    Claimed claimed;
    Transaction t(db);
    // After a tap that is adding to one of these lines, before the next one: the ticket carries what it
    // added, the next one goes on a line of its own.
    TFDM::LockCheck(check);
    // Claims of the check's lines that were sent or are gone; a line moved to another check unsent keeps its
    // claim there.
    db.exec("DELETE FROM SIPBASKI WHERE FISCOUNTER=? AND COUNTER NOT IN (SELECT COUNTER FROM ADSSATIR WHERE "
            "SIP=0)",
            {check});
    for (qint64 key : keys) {
        // An earlier print of the line that was never confirmed: taken over when it is this terminal's own or
        // its claim ran out (a claim of an older version has neither).
        auto again = db.exec("UPDATE SIPBASKI SET TERMINAL=?, BITIS=? WHERE COUNTER=? AND (TERMINAL=? OR "
                             "TERMINAL IS NULL OR BITIS IS NULL OR BITIS<?)",
                             {me, now + ClaimSeconds, key, me, now});
        if (again.numRowsAffected() > 0) {
            claimed.again << key;
            continue;
        }
        auto first = db.exec("INSERT INTO SIPBASKI (COUNTER,FISCOUNTER,TERMINAL,BITIS) VALUES (?,?,?,?) "
                             "ON CONFLICT (COUNTER) DO NOTHING",
                             {key, check, me, now + ClaimSeconds});
        if (first.numRowsAffected() > 0) {
            claimed.first << key;
            continue;
        }
        // Another terminal's claim that still runs: it is printing the line now, unless it is a program of
        // this machine that is gone (stopped mid-print and started again): then the line prints again at
        // once.
        auto holder = db.exec("SELECT TERMINAL FROM SIPBASKI WHERE COUNTER=?", {key});
        const QString other = holder.next() ? holder.value(0).toString() : QString();
        holder.finish();
        if (gone(other) && db.exec("UPDATE SIPBASKI SET TERMINAL=?, BITIS=? WHERE COUNTER=? AND TERMINAL=?",
                                   {me, now + ClaimSeconds, key, other})
                                   .numRowsAffected() > 0)
            claimed.again << key;
    }
    t.commit();
    return claimed;
}

void TicketPrints::forget(const QList<qint64>& keys) {
    if (!keys.isEmpty())
        FSDM->DB.exec("DELETE FROM SIPBASKI WHERE COUNTER IN (" + marks(int(keys.size())) + ")",
                      values(keys));
}

QString TicketPrints::unclaimed() {
    return tableThere() ? " AND COUNTER NOT IN (SELECT COUNTER FROM SIPBASKI)" : QString();
}

void TicketPrints::carry(qint64 fromLine, int toCheck, qint64 toLine) {
    if (!tableThere())
        return; // nothing was ever begun
    FSDM->DB.exec(
        "INSERT INTO SIPBASKI (COUNTER,FISCOUNTER,TERMINAL,BITIS) SELECT ?,?,B.TERMINAL,B.BITIS FROM "
        "SIPBASKI B INNER JOIN ADSSATIR L ON L.COUNTER=B.COUNTER WHERE B.COUNTER=? AND L.SIP=0",
        {toLine, toCheck, fromLine});
}

} // namespace pos
