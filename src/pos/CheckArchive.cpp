/*
 * Names the tables and the condition behind each list view, and finds or deletes checks by
 * counter. source() runs no query itself; the caller builds one from its answer.
 */
#include "CheckArchive.h"

#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace pos {

using namespace fw;

CheckArchive::Source CheckArchive::source(View view) {
    switch (view) {
    case View::OpenOnly:
        // A table number starting with Z marks a closed check, as CheckMerge sets it.
        return {"ADISYON", "ADSSATIR", "MASANO NOT LIKE 'Z%'"};
    case View::OpenAndToday:
        return {"ADISYON", "ADSSATIR", {}};
    case View::TodayAndArchive:
        break;
    }
    return {"TUMADS", "TUMADSSTR", {}};
}

bool CheckArchive::exists(int counter) {
    return FSDM->DB.exec("SELECT 1 FROM TUMADS WHERE FISCOUNTER=?", {counter}).next();
}

void CheckArchive::remove(const QList<int>& counters) {
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    // A counter without rows in a table deletes nothing there and is no error.
    for (int counter : counters)
        for (const char* table : {"ADSSATIR", "FSSTRARV", "ADISYON", "FISARSIV"})
            db.exec(QString("DELETE FROM ") + table + " WHERE FISCOUNTER=?", {counter});
    t.commit();
}

} // namespace pos
