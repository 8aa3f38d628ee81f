/*
 * Puts starter rows into DEPART and GARSON, each only while its table has none. Both methods count
 * first, insert inside one transaction and return true only after the commit. A false result
 * covers a table that already had rows as well as a database error, so a caller can't tell the two
 * apart.
 */
#include "PosDefaults.h"

#include "Errors.h"
#include "Parameters.h"
#include "TFSDM.h"

namespace pos {

using namespace fw;

namespace {

// The name becomes part of the SQL text, so pass only fixed table names. A count that yields no
// row reads as not empty, and nothing is inserted.
bool isEmpty(TMorvaneDB& db, const QString& table) {
    auto q = db.exec("SELECT COUNT(*) FROM [" + table + "]");
    return q.next() && q.value(0).toInt() == 0;
}

} // namespace

bool PosDefaults::fillEmptyDepartments() {
    TMorvaneDB& db = FSDM->DB;
    try {
        if (!isEmpty(db, "DEPART"))
            return false;
        // All four or none: a second terminal doing the same meets the keys and gives up.
        Transaction t(db);
        for (auto [code, name] :
             {std::pair{"01", "RESTORAN"}, {"02", "BAR"}, {"03", "LOBBY BAR"}, {"04", "HAVUZ"}})
            db.exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES (?,?,1)", {QString(code), QString(name)});
        t.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool PosDefaults::fillEmptyWaiters() {
    if (ReadParam("Acılıs", "Acılısta Departman ve Garson Sor", "1") != "1")
        return false;
    TMorvaneDB& db = FSDM->DB;
    try {
        if (!isEmpty(db, "GARSON"))
            return false;
        // Read once, so both waiters get the same card code.
        const QString card = ReadParam("Garson", "Varsayılan Garson Kart Kodu", "123");
        Transaction t(db);
        db.exec("INSERT INTO GARSON (GKODU,GADI,GSIFRE) VALUES ('01','ALI',?)", {card});
        db.exec("INSERT INTO GARSON (GKODU,GADI,GSIFRE) VALUES ('02','VELI',?)", {card});
        t.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

} // namespace pos
