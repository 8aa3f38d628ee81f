/*
 * Keeps one holder per check in ADSKILIT, with the second its hold ends. hold() takes the row over
 * from whoever has it, claim() only when the row is free, run out or its own, and release()
 * deletes it only under the holder's name. The conflict clause on FISCOUNTER lets the database
 * decide between terminals, so nothing is locked in memory.
 */
#include "CheckHolds.h"

#include "Clock.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TFSDM.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace pos {

using namespace fw;

namespace {

qint64 nowSeconds() {
    return Clock::secsSinceEpoch();
}

} // namespace

void CheckHolds::ensureTable() {
    SchemaSteps::ensureTable(FSDM->DB, *SchemaCatalog::instance().table("ADSKILIT"));
}

QString CheckHolds::terminal() {
    // The process id tells two instances on one machine apart.
    return QSysInfo::machineHostName() + "/" + QString::number(QCoreApplication::applicationPid());
}

QString CheckHolds::pollerName() {
    // The suffix keeps a poller's claim from passing for the screen's hold of the same process.
    return terminal() + "/poll";
}

void CheckHolds::hold(int counter) {
    if (counter <= 0)
        return;
    try {
        FSDM->DB.exec(
            "INSERT INTO ADSKILIT (FISCOUNTER,TERMINAL,BITIS) VALUES (?,?,?) ON CONFLICT (FISCOUNTER) "
            "DO UPDATE SET TERMINAL=excluded.TERMINAL, BITIS=excluded.BITIS",
            {counter, terminal(), nowSeconds() + ScreenSeconds});
    } catch (const DatabaseError& e) {
        // Without the hold the poller may print this check's new lines early; the check itself is fine.
        WriteErrorLog("ADSKILIT: " + e.message);
    }
}

// One statement tests and takes the row, so two pollers cannot both win. RETURNING gives a row
// only when the insert or update took place. A hold ending at second 1000 can be taken by another
// from 1001 on.
bool CheckHolds::claim(int counter, const QString& holder, int seconds) {
    const qint64 now = nowSeconds();
    auto q =
        FSDM->DB.exec("INSERT INTO ADSKILIT (FISCOUNTER,TERMINAL,BITIS) VALUES (?,?,?) ON CONFLICT "
                      "(FISCOUNTER) DO UPDATE SET TERMINAL=excluded.TERMINAL, BITIS=excluded.BITIS "
                      "WHERE ADSKILIT.BITIS < ? OR ADSKILIT.TERMINAL=excluded.TERMINAL RETURNING FISCOUNTER",
                      {counter, holder, now + seconds, now});
    return q.next();
}

QString CheckHolds::heldElsewhere(int counter) {
    // The counterpart of the test in claim(): a hold still counts in its last second.
    auto q = FSDM->DB.exec("SELECT TERMINAL FROM ADSKILIT WHERE FISCOUNTER=? AND BITIS>=? AND TERMINAL<>?",
                           {counter, nowSeconds(), terminal()});
    return q.next() ? q.value(0).toString() : QString();
}

void CheckHolds::release(int counter, const QString& holder) {
    if (counter <= 0)
        return;
    try {
        FSDM->DB.exec("DELETE FROM ADSKILIT WHERE FISCOUNTER=? AND TERMINAL=?", {counter, holder});
    } catch (const DatabaseError& e) {
        WriteErrorLog("ADSKILIT: " + e.message); // it runs out by itself
    }
}

} // namespace pos
