#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace fw {

// A statement prepared once per connection and kept for reuse.
struct PreparedStatement {
    QString text; // as the engine runs it
    QSqlQuery query;
    bool inUse = false;
};

// The rows (or the effect) of one statement run through TMorvaneDB::exec.
// It is finished when this handle goes, so that the engine releases its locks
// and snapshot as soon as the caller is done with the rows.
class SqlResult {
public:
    SqlResult(QSqlQuery query, std::shared_ptr<PreparedStatement> prepared = {})
        : m_query(std::move(query)), m_prepared(std::move(prepared)) {}
    ~SqlResult() { release(); }
    // A moved-from query has no engine behind it: the handle left behind releases nothing.
    SqlResult(SqlResult&& other) noexcept
        : m_query(std::move(other.m_query)), m_prepared(std::move(other.m_prepared)), m_live(other.m_live) {
        other.m_live = false;
    }
    SqlResult& operator=(SqlResult&& other) noexcept {
        if (this != &other) {
            release();
            m_query = std::move(other.m_query);
            m_prepared = std::move(other.m_prepared);
            m_live = other.m_live;
            other.m_live = false;
        }
        return *this;
    }
    SqlResult(const SqlResult&) = delete;
    SqlResult& operator=(const SqlResult&) = delete;

    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    QSqlRecord record() const { return m_query.record(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    void finish() { m_query.finish(); }

private:
    void release() {
        if (m_live)
            m_query.finish();
        if (m_prepared)
            m_prepared->inUse = false;
        m_prepared.reset();
    }

    QSqlQuery m_query;
    std::shared_ptr<PreparedStatement> m_prepared;
    bool m_live = true;
};

} // namespace fw
