#pragma once

#include "TableDef.h"

#include <QString>

namespace fw {

class TMorvaneDB;
class TDDSet;

// Schema maintenance. install() brings a database up to the schema catalogue
// (missing tables, columns, indexes and views) in one transaction. The
// once-only steps record themselves in CONFIG ("Guncelleme" sections) when,
// and only when, they succeeded.
class SchemaSteps {
public:
    static void install(TMorvaneDB& db); // throws DatabaseError; nothing is half-done
    static void ensureTable(TMorvaneDB& db, const TableDef& table);
    // Text columns an older database keeps shorter than declared grow (PostgreSQL;
    // SQLite keeps no length). Never throws: what cannot grow is logged.
    static void widenColumns(TMorvaneDB& db, const TableDef& table);

    static bool CreateViewOnce(const QString& version, const QString& view, const QString& select);
    static bool CreateTableOnce(const QString& table);
    // Creates the table, or adds its missing columns, once: ("Guncelleme", key) records it.
    static bool EnsureTableOnce(const QString& key, const QString& table);
    static bool AddColumnOnce(const QString& table, const ColumnDef& column);

    // Adds what a dataset's own field list has and its table lacks; asks
    // before creating a missing table and stops on "No" (unless `ask` is false).
    static bool RepairTable(TDDSet& data, bool ask = true);
};

} // namespace fw
