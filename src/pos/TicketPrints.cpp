#include "TicketPrints.h"

#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TFSDM.h"

#include <QStringList>

namespace pos {

using namespace fw;

namespace {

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

} // namespace

void TicketPrints::ensureTable() {
    SchemaSteps::ensureTable(FSDM->DB, *SchemaCatalog::instance().table("SIPBASKI"));
}

QList<qint64> TicketPrints::begunBefore(const QList<qint64>& keys) {
    QList<qint64> begun;
    if (keys.isEmpty())
        return begun;
    auto q = FSDM->DB.exec("SELECT COUNTER FROM SIPBASKI WHERE COUNTER IN (" + marks(int(keys.size())) + ")",
                           values(keys));
    while (q.next())
        begun << q.value(0).toLongLong();
    return begun;
}

void TicketPrints::begin(int check, const QList<qint64>& keys) {
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    db.exec("DELETE FROM SIPBASKI WHERE FISCOUNTER=? AND COUNTER NOT IN "
            "(SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=0)",
            {check, check});
    for (qint64 key : keys)
        db.exec("INSERT INTO SIPBASKI (COUNTER,FISCOUNTER) VALUES (?,?) ON CONFLICT (COUNTER) DO NOTHING",
                {key, check});
    t.commit();
}

void TicketPrints::forget(const QList<qint64>& keys) {
    if (!keys.isEmpty())
        FSDM->DB.exec("DELETE FROM SIPBASKI WHERE COUNTER IN (" + marks(int(keys.size())) + ")",
                      values(keys));
}

void TicketPrints::carry(qint64 fromLine, int toCheck, qint64 toLine) {
    if (!FSDM->DB.objectExists("SIPBASKI"))
        return; // nothing was ever begun
    FSDM->DB.exec("INSERT INTO SIPBASKI (COUNTER,FISCOUNTER) SELECT ?,? WHERE EXISTS (SELECT 1 FROM SIPBASKI B "
                  "INNER JOIN ADSSATIR L ON L.COUNTER=B.COUNTER WHERE B.COUNTER=? AND L.SIP=0)",
                  {toLine, toCheck, fromLine});
}

} // namespace pos
