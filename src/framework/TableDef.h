#pragma once

#include "FieldKind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fw {

struct ColumnDef {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0; // width of text columns
    bool notNull = false;
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    QString where; // partial index condition in the house style, or empty
};

// One table as the program declares it: the only place its columns are written.
struct TableDef {
    QString name;
    QString key; // the column that identifies a row (the first column when empty)
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;

    const ColumnDef* column(const QString& name) const;
    QString keyColumn() const { return key.isEmpty() && !columns.isEmpty() ? columns.first().name : key; }
};

struct ViewDef {
    QString name;
    QString select; // in the house style; translated for the engine
};

} // namespace fw
