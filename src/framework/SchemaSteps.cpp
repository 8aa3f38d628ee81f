/*
 * Brings database tables and views up to what the program declares. install() walks the whole
 * catalogue in one transaction, while the once-only steps read a flag, do their work and write the
 * flag last, so a failed step is tried again at the next call. Both use ensureTable() for tables.
 * RepairTable() works from a dataset's own fields instead of the catalogue and keeps no flag.
 */
#include "SchemaSteps.h"

#include "ErrorLog.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "Queries.h"
#include "SchemaCatalog.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QHash>

namespace fw {

namespace {

bool technicalMessages() {
    return ReadStationParam("Database Islemleri", "Teknik Hata Mesajlarini Uyar", "0") == "1";
}

// Both helpers return a failure as a result, so a step can answer false; the station setting only
// chooses how loudly it is reported.
bool runStep(const QString& sql) {
    return (technicalMessages() ? RunSQL(sql) : RunSQLQuiet(sql)).ok();
}

} // namespace

// Only adds and widens: columns the catalogue does not declare stay. Errors from creating or
// adding reach the caller as DatabaseError.
void SchemaSteps::ensureTable(TMorvaneDB& db, const TableDef& table) {
    const Dialect& d = db.dialect();
    if (!db.objectExists(table.name)) {
        db.execRaw(SchemaCatalog::createTableSql(table, d));
    } else {
        const QStringList have = db.columnsOf(table.name);
        for (const ColumnDef& col : table.columns)
            if (!have.contains(col.name.toUpper()))
                db.execRaw(SchemaCatalog::addColumnSql(table.name, col, d));
        widenColumns(db, table);
    }
    // Indexes come last because they may name columns added just above.
    for (const IndexDef& index : table.indexes)
        db.execRaw(SchemaCatalog::createIndexSql(table, index, d));
}

// Text columns an older installation keeps shorter than the catalogue declares.
// PostgreSQL refuses to change a column a view reads: the catalogue's views are
// dropped around the change and made again. A view the catalogue does not know
// keeps the column as it was; the refusal is logged and the rest goes on.
void SchemaSteps::widenColumns(TMorvaneDB& db, const TableDef& table) {
    const Dialect& d = db.dialect();
    const QString sizesSql = d.textColumnSizesSql();
    // An empty text means this dialect has no column lengths to compare.
    if (sizesSql.isEmpty())
        return;
    QHash<QString, int> have;
    for (SqlResult q = db.exec(sizesSql, {table.name}); q.next();)
        have.insert(Dialect::programName(q.value(0).toString()), q.value(1).toInt());
    // A column the size query did not return takes its declared size as default and is never
    // narrow. Declared 50 and stored 30 gives 50 > 30, so it grows; declared 50 and not returned
    // gives 50 > 50, so it is left alone.
    QList<const ColumnDef*> narrow;
    for (const ColumnDef& col : table.columns)
        if (col.kind == FieldKind::String && col.size > have.value(col.name.toUpper(), col.size))
            narrow << &col;
    if (narrow.isEmpty())
        return;
    try {
        Transaction t(db);
        // Remembers the views that were present, so that only these are made again and a missing
        // one stays missing. They are dropped whether or not they read this table.
        QList<ViewDef> views;
        for (const ViewDef& view : SchemaCatalog::instance().views())
            if (db.objectExists(view.name)) {
                views << view;
                db.execRaw("DROP VIEW " + d.quoteName(view.name));
            }
        for (const ColumnDef* col : narrow)
            db.execRaw(d.widenColumnSql(table.name, col->name, col->size));
        for (const ViewDef& view : views)
            db.execRaw("CREATE VIEW " + d.quoteName(view.name) + " AS " + d.translate(view.select));
        t.commit();
    } catch (const DatabaseError& e) {
        // The first refusal ends the attempt, so narrow columns after it are not tried in this
        // call.
        WriteErrorLog(table.name + ": " + e.message);
    }
}

void SchemaSteps::install(TMorvaneDB& db) {
    Transaction t(db);
    const SchemaCatalog& catalog = SchemaCatalog::instance();
    for (const TableDef& table : catalog.tables())
        ensureTable(db, table);
    // Views follow the tables they read. One that exists is left as it is, even if its declared
    // SELECT has changed.
    for (const ViewDef& view : catalog.views())
        if (!db.objectExists(view.name))
            db.execRaw("CREATE VIEW " + db.dialect().quoteName(view.name) + " AS " +
                       db.dialect().translate(view.select));
    t.commit();
}

bool SchemaSteps::CreateViewOnce(const QString& version, const QString& view, const QString& select) {
    // The version is part of the key, so a new version string rebuilds the view: STOKV with
    // version 2 is recorded as "STOKV 2 Olusturuldu", which the flag of version 1 does not
    // satisfy.
    const QString key = view + " " + version + " Olusturuldu";
    if (ReadParam("Guncelleme", key, "0") != "0")
        return true;
    RunSQLQuiet(" DROP VIEW IF EXISTS " + view);
    if (!runStep(" CREATE VIEW " + view + " AS " + "\r\n" + select))
        return false;
    WriteParam("Guncelleme", key, "1");
    return true;
}

namespace {

// Creates or completes a catalogue table once, remembered under (section, key).
bool ensureTableOnce(const QString& section, const QString& key, const QString& table, bool reportErrors) {
    // Any value other than "0" counts as done, and the database is then not looked at again, even
    // if the table has since been dropped.
    if (ReadParam(section, key, "0") != "0")
        return true;
    const TableDef* def = SchemaCatalog::instance().table(table);
    // A name the catalogue does not know fails without leaving a flag.
    if (!def || !FSDM)
        return false;
    try {
        SchemaSteps::ensureTable(FSDM->DB, *def);
    } catch (const DatabaseError& e) {
        if (reportErrors)
            ReportError(e.message);
        else
            SetStatusText(e.message, 0);
        return false;
    }
    WriteParam(section, key, "1");
    return true;
}

} // namespace

bool SchemaSteps::CreateTableOnce(const QString& table) {
    return ensureTableOnce("Guncelleme YeniTablolar", table + " Olusturuldu", table, technicalMessages());
}

// The caller picks the key, and errors go to the status text whatever the station setting says.
// The flag is separate from that of CreateTableOnce.
bool SchemaSteps::EnsureTableOnce(const QString& key, const QString& table) {
    return ensureTableOnce("Guncelleme", key, table, false);
}

bool SchemaSteps::AddColumnOnce(const QString& table, const ColumnDef& column) {
    const QString key = table + " " + column.name + " Eklendi";
    if (ReadParam("Guncelleme YeniAlanlar", key, "0") != "0")
        return true;
    if (!FSDM)
        return false;
    try {
        // A column that is already there needs no ALTER but is still recorded as done.
        if (!FSDM->DB.columnsOf(table).contains(column.name.toUpper()) &&
            !runStep(SchemaCatalog::addColumnSql(table, column, FSDM->DB.dialect())))
            return false;
    } catch (const DatabaseError& e) {
        SetStatusText(e.message, 0);
        return false;
    }
    WriteParam("Guncelleme YeniAlanlar", key, "1");
    return true;
}

bool SchemaSteps::RepairTable(TDDSet& data, bool ask) {
    if (!FSDM)
        return false;
    // The dataset's own connection comes first, so the repair looks at the database its rows come
    // from.
    TMorvaneDB& db = data.connection() ? *data.connection() : FSDM->DB;
    const QString table = data.TableNameFind();
    if (table.isEmpty())
        return false;
    try {
        if (!db.objectExists(table)) {
            if (ask && !AskYesNo(table + Translate(" : Belirtilen Table Yok Yaratılsın mı ?")))
                return false;
            // The new table has only its key, for STOK the column STOKID; the loop below adds the
            // rest, which is why the columns are read after this point.
            db.execRaw("CREATE TABLE " + db.dialect().quoteName(table) + " (" +
                       db.dialect().quoteName(table + "ID") + " INTEGER NOT NULL PRIMARY KEY)");
        }
        const QStringList have = db.columnsOf(table);
        for (const DataField& f : data.fields()) {
            if (!f.isData() || have.contains(f.name))
                continue;
            // RunSQL3 passes a failure on as DatabaseError, so the first column that cannot be
            // added ends the repair in the handler below.
            RunSQL3(
                "ALTER TABLE [" + table + "] ADD " + f.name + " " +
                db.dialect().columnType(f.kind == FieldKind::AutoInc ? FieldKind::Integer : f.kind, f.size));
        }
    } catch (const DatabaseError& e) {
        ReportError(e.message);
        return false;
    }
    // Opened again so that the dataset reads the table with its new columns; the failing paths
    // above leave it untouched.
    data.close();
    data.open();
    return true;
}

} // namespace fw
