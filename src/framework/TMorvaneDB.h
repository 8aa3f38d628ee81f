#pragma once

#include "ConnectionTarget.h"
#include "Dialect.h"
#include "SqlResult.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>

namespace fw {

// The program's connection to its database. It is opened on first use; before
// every connect BeforeConnect runs the database selection again, so a changed
// Database.Ini takes effect at the next reconnect. All SQL goes through exec(),
// which translates the house style for the engine and binds every value.
class TMorvaneDB {
public:
    TMorvaneDB();
    ~TMorvaneDB();
    TMorvaneDB(const TMorvaneDB&) = delete;
    TMorvaneDB& operator=(const TMorvaneDB&) = delete;

    QString eUserCode; // audit user; empty: no audit trail
    QString eSUBEID;   // branch id stamped into SUBEID

    // Fills the target before each connect; false when no database is chosen.
    std::function<bool(ConnectionTarget&)> BeforeConnect;
    // Sees every statement before it runs (the statement monitor).
    std::function<void(const QString&)> OnWillExecute;

    void setTarget(const ConnectionTarget& target);
    const ConnectionTarget& target() const { return m_target; }
    const Dialect& dialect() const { return m_dialect; }

    bool connected() const;
    void open(); // throws DatabaseError with a message starting "Bağlantı "
    void close();
    QSqlDatabase database(); // opens when needed

    // Runs one statement (house style) with positional "?" values. Throws
    // DatabaseError. The result is positioned before its first row; the
    // statement stays prepared for the next run once the result is gone.
    SqlResult exec(const QString& sql, const QVariantList& values = {});
    // Runs SQL exactly as given, no translation, no values (scripts, DDL).
    void execRaw(const QString& sql);

    // Transactions nest: an inner one is a savepoint.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    QString connectionString() const { return m_target.connectionString(); }
    // The text after "Data Source=" of the connection string.
    QString DataSourceName() const;

    // Columns of a table as the program spells them; empty when it does not exist.
    QStringList columnsOf(const QString& table);
    bool objectExists(const QString& tableOrView);

private:
    void control(const QString& sql);
    QString m_name;
    ConnectionTarget m_target;
    Dialect m_dialect;
    int m_depth = 0;
    QHash<QString, std::shared_ptr<PreparedStatement>> m_prepared; // by translated text
};

// Commits when asked, rolls back when it goes out of scope otherwise.
class Transaction {
public:
    explicit Transaction(TMorvaneDB& db) : m_db(db) { m_db.beginTransaction(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    TMorvaneDB& m_db;
    bool m_done = false;
};

} // namespace fw
