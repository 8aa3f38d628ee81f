/*
 * Keeps the declared tables and views in memory and turns declarations into SQL text; running that
 * text is left to the caller. Lookups ignore case, and a lookup that finds nothing gives a null
 * pointer. What differs between databases, such as quoting and column types, comes from the
 * Dialect passed in.
 */
#include "SchemaCatalog.h"

namespace fw {

// Because the exact pass runs over the whole list first, an exact match wins over an earlier
// column that differs only in case.
const ColumnDef* TableDef::column(const QString& name) const {
    for (const ColumnDef& c : columns) // the name as declared, mostly: the cheap test first
        if (c.name == name)
            return &c;
    for (const ColumnDef& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

SchemaCatalog& SchemaCatalog::instance() {
    static SchemaCatalog catalog;
    return catalog;
}

// A second declaration under the same name in any case replaces the first: "Stok" and then "STOK"
// leave one table.
void SchemaCatalog::addTable(const TableDef& table) {
    m_tables.insert(table.name.toUpper(), table);
}

void SchemaCatalog::addView(const ViewDef& view) {
    for (ViewDef& v : m_views)
        if (v.name.compare(view.name, Qt::CaseInsensitive) == 0) {
            // Replacing in place keeps the view's position, which matters because
            // SchemaSteps::install creates views in list order.
            v = view;
            return;
        }
    m_views.append(view);
}

const ViewDef* SchemaCatalog::view(const QString& name) const {
    for (const ViewDef& v : m_views)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// The pointer leads into the map, so use it before the catalogue changes.
const TableDef* SchemaCatalog::table(const QString& name) const {
    auto it = m_tables.constFind(name.toUpper());
    return it == m_tables.constEnd() ? nullptr : &it.value();
}

const ColumnDef* SchemaCatalog::column(const QString& tableName, const QString& columnName) const {
    const TableDef* t = table(tableName);
    return t ? t->column(columnName) : nullptr;
}

QString SchemaCatalog::createTableSql(const TableDef& table, const Dialect& dialect) {
    QStringList cols;
    bool autoKey = false;
    for (const ColumnDef& c : table.columns) {
        QString line = dialect.quoteName(c.name) + " " + dialect.columnType(c.kind, c.size);
        if (c.kind == FieldKind::AutoInc)
            autoKey = true;
        else if (c.notNull)
            line += " NOT NULL";
        cols << line;
    }
    if (!autoKey && !table.key.isEmpty())
        cols << "PRIMARY KEY (" + dialect.quoteName(table.key) + ")";
    return "CREATE TABLE " + dialect.quoteName(table.name) + " (" + cols.join(", ") + ")";
}

// notNull is not carried over, since rows already in the table have no value for the new column.
QString SchemaCatalog::addColumnSql(const QString& table, const ColumnDef& column, const Dialect& dialect) {
    // An auto number cannot be added to a table that has rows on SQLite; a plain integer serves.
    const FieldKind kind = column.kind == FieldKind::AutoInc ? FieldKind::Integer : column.kind;
    return "ALTER TABLE " + dialect.quoteName(table) + " ADD " + dialect.quoteName(column.name) + " " +
           dialect.columnType(kind, column.size);
}

QString SchemaCatalog::createIndexSql(const TableDef& table, const IndexDef& index, const Dialect& dialect) {
    QStringList cols;
    for (const QString& c : index.columns)
        cols << dialect.quoteName(c);
    // The index is recognised by name alone, so a changed definition under an old name has no
    // effect. The four texts go into one arg() call, so a percent sign in a name is not taken for
    // a placeholder.
    QString sql = QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                      .arg(index.unique ? "UNIQUE " : "", dialect.quoteName(index.name),
                           dialect.quoteName(table.name), cols.join(", "));
    if (!index.where.isEmpty())
        sql += " WHERE " + dialect.translate(index.where);
    return sql;
}

} // namespace fw
