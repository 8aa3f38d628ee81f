#pragma once

#include "FieldKind.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace fw {

enum class Engine { SQLite, PostgreSQL };

// Everything that differs between the two engines, in one place. The program
// writes its SQL once in the house style ([NAME] for quoted names, TOP n,
// ISNULL) and translate() turns it into what the connected engine speaks.
// On PostgreSQL unquoted names fold to lower case, so quoted names are
// written in lower case there too and every spelling reaches the same object.
class Dialect {
public:
    explicit Dialect(Engine engine = Engine::SQLite) : m_engine(engine) {}

    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::PostgreSQL; }

    QString quoteName(const QString& name) const;
    QString translate(const QString& sql) const;

    // Column type for CREATE TABLE and ALTER TABLE ADD.
    QString columnType(FieldKind kind, int size) const;
    // Literal of a date (the time part is dropped) and of a time of day.
    QString dateLiteral(const QDate& date) const;
    QString timeLiteral(const QTime& time) const;
    // Name of a column as the program spells it, whatever the engine returned.
    static QString programName(const QString& engineName) { return engineName.toUpper(); }

    // The kind a column of unknown declaration gets from the engine's value type.
    static FieldKind kindOfMetaType(int metaType);

    // Values on their way into and out of the engine, by declared kind.
    QVariant toDb(const QVariant& value, FieldKind kind) const;
    QVariant fromDb(const QVariant& value, FieldKind kind) const;

    // Text compared without regard to case, Turkish letters included, alike on both engines: the SQL
    // side folds an expression, foldText the typed text. Dotted and dotless i fold to one letter.
    QString searchFold(const QString& expression) const;
    static QString foldText(const QString& text);

    // SQL that lists the columns of a table, one name per row (no rows when the table is missing).
    QString columnListSql() const;
    // SQL that lists a table's text columns with their length limits (name, length);
    // empty where the engine keeps no limit (SQLite stores any length).
    QString textColumnSizesSql() const;
    // Widens a text column to `size` characters; only where textColumnSizesSql() is not empty.
    QString widenColumnSql(const QString& table, const QString& column, int size) const;
    // SQL that tells whether a table or view exists: one row when it does; binds the name.
    QString objectExistsSql() const;
    // Run first in a transaction that only reads, for every statement in it to see one state of the
    // database; empty where the transaction already does (SQLite's holds the writers off).
    QString snapshotSql() const;

private:
    Engine m_engine;
};

} // namespace fw
