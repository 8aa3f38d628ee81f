#pragma once

#include "Dialect.h"
#include "TableDef.h"

#include <QMap>

namespace fw {

// Every table and view of the program, declared once. Each library adds its
// own tables at start (see FrameworkTables); CREATE TABLE, ALTER TABLE, the
// schema check and the kinds of the dataset fields are all derived from here.
class SchemaCatalog {
public:
    static SchemaCatalog& instance();

    void addTable(const TableDef& table);
    void addView(const ViewDef& view);

    const TableDef* table(const QString& name) const;
    const ColumnDef* column(const QString& table, const QString& column) const;
    QList<TableDef> tables() const { return m_tables.values(); }
    QList<ViewDef> views() const { return m_views; }
    const ViewDef* view(const QString& name) const;

    static QString createTableSql(const TableDef& table, const Dialect& dialect);
    static QString addColumnSql(const QString& table, const ColumnDef& column, const Dialect& dialect);
    static QString createIndexSql(const TableDef& table, const IndexDef& index, const Dialect& dialect);

private:
    QMap<QString, TableDef> m_tables; // by upper-case name
    QList<ViewDef> m_views;
};

} // namespace fw
