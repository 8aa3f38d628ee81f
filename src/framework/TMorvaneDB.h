#pragma once

#include "ConnectionTarget.h"
#include "Dialect.h"
#include "Errors.h"
#include "SqlResult.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>
#include <optional>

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
    // Throws DatabaseError with a message starting "Bağlantı ". A link to the
    // server that broke (a restarted server, a dropped network) is noticed by
    // the statement that meets it: outside a transaction the connection is
    // opened again and the statement runs once more; inside one the
    // transaction is lost and every statement fails until it is rolled back.
    void open();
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
    // A transaction that only reads and sees one state of the database throughout (a check of the whole
    // database while terminals post); ended by rollback.
    void beginSnapshot();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    QString connectionString() const { return m_target.connectionString(); }

    // The limit of the statements run while a StatementTimeout lives.
    std::optional<int> statementTimeout() const { return m_timeout; }
    // The text after "Data Source=" of the connection string.
    QString DataSourceName() const;

    // Columns of a table as the program spells them; empty when it does not exist.
    QStringList columnsOf(const QString& table);
    bool objectExists(const QString& tableOrView);

private:
    SqlResult run(const QString& sql, const QVariantList& values);
    void control(const QString& sql);
    // Runs a step; when the link to the server broke under it, the connection is
    // dropped and, outside a transaction, opened again and the step run once more.
    template <typename Step> auto withReconnect(const Step& step) -> decltype(step());
    bool connectionLost(const DatabaseError& e) const;
    void applyTimeout(QSqlDatabase& db);
    friend class StatementTimeout;
    friend class SqliteDeadline;
    void dropLostConnection(const DatabaseError& e);
    void checkNotLost(const QString& sql) const;

    QString m_name;
    ConnectionTarget m_target;
    Dialect m_dialect;
    int m_depth = 0;
    std::optional<int> m_timeout; // asked for by the statement's caller; none: whatever is set
    int m_appliedTimeout = 0;     // the server session's statement_timeout, in seconds
    bool m_lost = false;          // the link broke inside a transaction that is not unwound yet
    // A connect that failed is not tried again for a moment: one command, one
    // login attempt (a server may lock an account after a few failures).
    QString m_openError;
    qint64 m_openFailedAt = 0;
    QHash<QString, std::shared_ptr<PreparedStatement>> m_prepared; // by the caller's text
    // Plans let go while a transaction may be aborted: freed after its rollback or commit, since the
    // server refuses to deallocate inside an aborted transaction (and the driver says so on stderr).
    QList<std::shared_ptr<PreparedStatement>> m_retired;
};

// The statements run while this lives may take at most `seconds` (0: no limit).
// The timed query helpers set it around their statement; statements run
// without one keep whatever limit the connection has. PostgreSQL counts the
// time on the server; on SQLite the statement is stopped past its deadline.
class StatementTimeout {
public:
    StatementTimeout(TMorvaneDB& db, int seconds) : m_db(db), m_was(db.m_timeout) { db.m_timeout = seconds; }
    ~StatementTimeout() { m_db.m_timeout = m_was; }
    StatementTimeout(const StatementTimeout&) = delete;
    StatementTimeout& operator=(const StatementTimeout&) = delete;

private:
    TMorvaneDB& m_db;
    std::optional<int> m_was;
};

// Commits when asked, rolls back when it goes out of scope otherwise.
class Transaction {
public:
    explicit Transaction(TMorvaneDB& db) : m_db(db) { m_db.beginTransaction(); }
    struct Snapshot {};
    Transaction(TMorvaneDB& db, Snapshot) : m_db(db) { m_db.beginSnapshot(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    TMorvaneDB& m_db;
    bool m_done = false;
};

} // namespace fw
