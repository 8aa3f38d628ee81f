#include "TMorvaneDB.h"

#include "Errors.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>

namespace fw {

namespace {
QAtomicInt connectionCounter;

constexpr qint64 RetryOpenAfterMs = 3000;

using SteadyClock = std::chrono::steady_clock;

// SQLite asks this every few thousand steps of a statement; non-zero stops it.
int pastDeadline(void* deadline) {
    const auto* at = static_cast<const SteadyClock::time_point*>(deadline);
    return SteadyClock::now() > *at ? 1 : 0;
}

QString lostText() {
    return QStringLiteral("Bağlantı koptu; yarım kalan işlem geri alındı.");
}

QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    // A full disk (SQLite's "full" and I/O error, PostgreSQL's class 53) is said in the person's words; the
    // engine's text stays for the error log.
    const QString code = e.nativeErrorCode();
    if (code == "13" || code == "10" || code.startsWith("53") || t.contains("disk is full") ||
        t.contains("disk I/O error") || t.contains("No space left on device"))
        return "Veritabanına yazılamadı: disk dolu ya da yazılamıyor; işlem yapılmadı. (" + t + ")";
    return t;
}
} // namespace

TMorvaneDB::TMorvaneDB() : m_name(QString("duvo-db-%1").arg(connectionCounter.fetchAndAddOrdered(1))) {}

TMorvaneDB::~TMorvaneDB() {
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void TMorvaneDB::setTarget(const ConnectionTarget& target) {
    if (connected())
        close();
    m_openError.clear(); // a new target is tried at once
    m_target = target;
    m_dialect = Dialect(target.engine);
}

bool TMorvaneDB::connected() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

void TMorvaneDB::open() {
    if (connected())
        return;
    if (m_lost)
        throw DatabaseError(lostText());
    if (!m_openError.isEmpty() && QDateTime::currentMSecsSinceEpoch() - m_openFailedAt < RetryOpenAfterMs)
        throw DatabaseError(m_openError);
    m_openError.clear();
    if (BeforeConnect) {
        ConnectionTarget t = m_target;
        if (!BeforeConnect(t))
            throw DatabaseError(QStringLiteral("Bağlantı kurulamadı: veritabanı seçilmedi."));
        m_target = t;
        m_dialect = Dialect(t.engine);
    }
    if (!m_target.isValid())
        throw DatabaseError(QStringLiteral("Bağlantı kurulamadı: veritabanı seçilmedi."));

    const bool pg = m_target.engine == Engine::PostgreSQL;
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(pg ? "QPSQL" : "QSQLITE", m_name);
    if (db.driverName() != (pg ? "QPSQL" : "QSQLITE")) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        db = QSqlDatabase::addDatabase(pg ? "QPSQL" : "QSQLITE", m_name);
    }
    if (pg) {
        db.setDatabaseName(m_target.database);
        db.setHostName(m_target.host);
        if (m_target.port > 0)
            db.setPort(m_target.port);
        db.setUserName(m_target.user);
        db.setPassword(m_target.password);
        db.setConnectOptions("connect_timeout=45");
    } else {
        if (!m_target.createFile && !QFileInfo::exists(m_target.file))
            throw DatabaseError(QStringLiteral("Bağlantı kurulamadı: veritabanı dosyası yok: ") +
                                m_target.file);
        QDir().mkpath(QFileInfo(m_target.file).absolutePath());
        db.setDatabaseName(m_target.file);
        // Terminals on one machine share the file: wait for a lock instead of failing.
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=15000");
    }
    if (!db.open()) {
        m_openError = QStringLiteral("Bağlantı kurulamadı: ") + errorText(db.lastError());
        m_openFailedAt = QDateTime::currentMSecsSinceEpoch();
        throw DatabaseError(m_openError);
    }
    m_appliedTimeout = 0; // a new session has no limit
    QSqlQuery q(db);
    if (pg) {
        q.exec("SET client_min_messages TO warning");
    } else {
        q.exec("PRAGMA journal_mode=WAL");
        q.exec("PRAGMA synchronous=NORMAL");
    }
    m_depth = 0;
}

void TMorvaneDB::close() {
    m_prepared.clear();
    m_retired.clear();
    m_lost = false;
    m_openError.clear();
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
    m_depth = 0;
}

QSqlDatabase TMorvaneDB::database() {
    open();
    return QSqlDatabase::database(m_name, false);
}

bool TMorvaneDB::connectionLost(const DatabaseError& e) const {
    if (!m_dialect.isPostgres() || !QSqlDatabase::contains(m_name))
        return false;
    // Connection exceptions and a server shutting down; then what libpq itself says.
    if (e.code.startsWith("08") || e.code == "57P01" || e.code == "57P02" || e.code == "57P03")
        return true;
    const QVariant handle = QSqlDatabase::database(m_name, false).driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return false;
    PGconn* conn = *static_cast<PGconn* const*>(handle.data());
    return conn && PQstatus(conn) == CONNECTION_BAD;
}

void TMorvaneDB::dropLostConnection(const DatabaseError& e) {
    // Plans prepared on the old connection do not exist on the new one.
    m_prepared.clear();
    QSqlDatabase::database(m_name, false).close();
    if (m_depth > 0) {
        m_lost = true; // the transaction is gone with the connection
        throw DatabaseError(lostText() + " " + e.message, e.statement, e.code);
    }
}

void TMorvaneDB::checkNotLost(const QString& sql) const {
    if (m_lost)
        throw DatabaseError(lostText(), sql);
}

template <typename Step> auto TMorvaneDB::withReconnect(const Step& step) -> decltype(step()) {
    checkNotLost({});
    try {
        return step();
    } catch (const DatabaseError& e) {
        if (!connectionLost(e))
            throw;
        dropLostConnection(e); // throws inside a transaction
    }
    return step(); // once more, on a new connection
}

SqlResult TMorvaneDB::exec(const QString& sql, const QVariantList& values) {
    return withReconnect([&] { return run(sql, values); });
}

// While it lives, the SQLite statement being run stops past its caller's limit.
// Only the run itself is timed: rows read afterwards are never cut short.
class SqliteDeadline {
public:
    SqliteDeadline(TMorvaneDB& db, QSqlDatabase& connection) {
        if (!db.m_timeout || *db.m_timeout <= 0 || db.m_dialect.isPostgres())
            return;
        const QVariant handle = connection.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return;
        m_handle = *static_cast<sqlite3* const*>(handle.data());
        m_at = SteadyClock::now() + std::chrono::seconds(*db.m_timeout);
        sqlite3_progress_handler(m_handle, 10000, pastDeadline, &m_at);
    }
    ~SqliteDeadline() {
        if (m_handle)
            sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    SqliteDeadline(const SqliteDeadline&) = delete;
    SqliteDeadline& operator=(const SqliteDeadline&) = delete;

private:
    sqlite3* m_handle = nullptr;
    SteadyClock::time_point m_at;
};

void TMorvaneDB::applyTimeout(QSqlDatabase& db) {
    if (!m_timeout || *m_timeout == m_appliedTimeout || !m_dialect.isPostgres())
        return;
    QSqlQuery q(db);
    if (!q.exec(QString("SET statement_timeout = %1").arg(qint64(*m_timeout) * 1000)))
        throw DatabaseError(errorText(q.lastError()), q.lastQuery(), q.lastError().nativeErrorCode());
    m_appliedTimeout = *m_timeout;
}

SqlResult TMorvaneDB::run(const QString& sql, const QVariantList& values) {
    open();
    QSqlDatabase connection = QSqlDatabase::database(m_name, false);
    applyTimeout(connection);
    SqliteDeadline deadline(*this, connection);
    // Kept statements are found by the caller's text: a tap runs the same few
    // statements again and again, and translating them each time costs more
    // than the engine's work on a small row.
    auto prepared = m_prepared.value(sql);
    const QString text = prepared ? prepared->text : m_dialect.translate(sql);
    if (OnWillExecute)
        OnWillExecute(text);
    auto bindAndRun = [&](QSqlQuery& q) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            throw DatabaseError(errorText(q.lastError()), sql, q.lastError().nativeErrorCode());
    };
    // Only queries and row changes are kept prepared; anything else (schema
    // changes above all) runs as it is and makes every kept plan stale.
    static const QRegularExpression rowStatement("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b",
                                                 QRegularExpression::CaseInsensitiveOption);
    const bool schemaChange = !prepared && !rowStatement.match(text).hasMatch();
    if (schemaChange)
        m_prepared.clear();
    if (schemaChange && values.isEmpty()) {
        QSqlQuery q(database());
        if (!q.exec(text))
            throw DatabaseError(errorText(q.lastError()), sql, q.lastError().nativeErrorCode());
        return SqlResult(q);
    }
    if (schemaChange || (prepared && prepared->inUse)) {
        // The same statement is still being read by someone: run a copy of its own.
        QSqlQuery q(database());
        q.setForwardOnly(true);
        if (!q.prepare(text))
            throw DatabaseError(errorText(q.lastError()), sql, q.lastError().nativeErrorCode());
        bindAndRun(q);
        return SqlResult(q);
    }
    if (!prepared) {
        if (m_prepared.size() > 256)
            m_prepared.clear(); // generated texts vary; keep the cache small
        prepared = std::make_shared<PreparedStatement>();
        prepared->text = text;
        prepared->query = QSqlQuery(database());
        prepared->query.setForwardOnly(true);
        if (!prepared->query.prepare(text))
            throw DatabaseError(errorText(prepared->query.lastError()), sql,
                                prepared->query.lastError().nativeErrorCode());
        m_prepared.insert(sql, prepared);
    }
    try {
        bindAndRun(prepared->query);
    } catch (const DatabaseError& e) {
        // Prepared afresh next time; inside a transaction it is freed once that ends.
        if (std::shared_ptr<PreparedStatement> failed = m_prepared.take(sql); failed && m_depth > 0)
            m_retired.append(std::move(failed));
        // Another terminal changed a table under a kept plan: prepare it again once.
        if (!e.message.contains("cached plan must not change result type"))
            throw;
        return run(sql, values);
    }
    prepared->inUse = true;
    return SqlResult(prepared->query, prepared);
}

void TMorvaneDB::execRaw(const QString& sql) {
    m_prepared.clear(); // scripts and schema changes may leave kept plans stale
    if (OnWillExecute)
        OnWillExecute(sql);
    withReconnect([&] {
        QSqlQuery q(database());
        if (!q.exec(sql))
            throw DatabaseError(errorText(q.lastError()), sql, q.lastError().nativeErrorCode());
    });
}

// Transaction control leaves the kept plans as they are: BEGIN, COMMIT and
// savepoints change no table, and a prepared statement outlives a rollback.
void TMorvaneDB::control(const QString& sql) {
    checkNotLost(sql);
    if (OnWillExecute)
        OnWillExecute(sql);
    QSqlQuery q(database());
    if (!q.exec(sql)) {
        const DatabaseError e(errorText(q.lastError()), sql, q.lastError().nativeErrorCode());
        if (m_depth > 0 && connectionLost(e))
            dropLostConnection(e); // the transaction is lost: throws
        throw e;
    }
}

void TMorvaneDB::beginTransaction() {
    checkNotLost({});
    open(); // the engine, and so the dialect, is known once connected
    if (m_depth == 0)
        withReconnect([&] { control(m_dialect.isPostgres() ? "BEGIN" : "BEGIN IMMEDIATE"); });
    else
        control(QString("SAVEPOINT duvo_sp%1").arg(m_depth));
    ++m_depth;
}

void TMorvaneDB::beginSnapshot() {
    beginTransaction();
    if (m_depth > 1 || m_dialect.snapshotSql().isEmpty())
        return;
    try {
        control(m_dialect.snapshotSql());
    } catch (...) {
        rollback();
        throw;
    }
}

// A failed commit leaves the depth as it was: the caller's rollback unwinds it.
void TMorvaneDB::commit() {
    if (m_depth <= 0)
        return;
    if (m_depth == 1)
        control("COMMIT");
    else
        control(QString("RELEASE SAVEPOINT duvo_sp%1").arg(m_depth - 1));
    --m_depth;
    if (m_depth == 0)
        m_retired.clear();
}

void TMorvaneDB::rollback() {
    if (m_depth <= 0)
        return;
    --m_depth;
    m_appliedTimeout = -1; // a limit set inside what is undone goes back too: set it again when asked
    if (m_lost) {
        // Nothing to send: the server dropped the transaction with the connection.
        if (m_depth == 0)
            m_lost = false;
        return;
    }
    try {
        if (m_depth == 0)
            control("ROLLBACK");
        else
            control(QString("ROLLBACK TO SAVEPOINT duvo_sp%1").arg(m_depth));
    } catch (const DatabaseError&) {
        // The connection is gone; the engine dropped the transaction with it.
    }
    m_retired.clear(); // the transaction is usable again (or gone)
}

QString TMorvaneDB::DataSourceName() const {
    const QString cs = connectionString();
    if (cs.isEmpty())
        return QStringLiteral("No Database Selected");
    const int at = cs.indexOf("Data Source=");
    if (at < 0)
        return {};
    const int start = at + int(qstrlen("Data Source="));
    const int end = cs.indexOf(';', start);
    return cs.mid(start, end < 0 ? -1 : end - start);
}

QStringList TMorvaneDB::columnsOf(const QString& table) {
    open();
    QStringList cols;
    SqlResult q = exec(m_dialect.columnListSql(), {table});
    while (q.next())
        cols << Dialect::programName(q.value(0).toString());
    return cols;
}

bool TMorvaneDB::objectExists(const QString& tableOrView) {
    open();
    SqlResult q = exec(m_dialect.objectExistsSql(), {tableOrView});
    return q.next();
}

Transaction::~Transaction() {
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit() {
    m_db.commit();
    m_done = true;
}

} // namespace fw
