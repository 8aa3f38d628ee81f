#pragma once

#include <QString>
#include <stdexcept>

namespace fw {

// A statement or connection failed. `message` is the engine's text; for a
// connection failure it starts with "Bağlantı " so that the query layer knows
// to drop the connection.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, const QString& statement = {}, const QString& code = {})
        : std::runtime_error(message.toStdString()), message(message), statement(statement), code(code) {}
    QString message;
    QString statement;
    QString code; // the engine's own error code (SQLSTATE on PostgreSQL)

    // A unique index refused the row (for example a second open check on one table).
    bool isUniqueViolation() const {
        return code == "23505" || code == "2067" || code == "1555" ||
               message.contains("UNIQUE constraint failed") ||
               message.contains("duplicate key value violates unique constraint");
    }
};

// A record or field was refused by a validation rule; `message` is the
// Turkish text shown to the user, and the edit stays open.
class ValidationError : public std::runtime_error {
public:
    explicit ValidationError(const QString& message)
        : std::runtime_error(message.toStdString()), message(message) {}
    QString message;
};

// The person stopped the operation (answered No); nothing is to be shown.
class Abort : public std::runtime_error {
public:
    Abort() : std::runtime_error("abort") {}
};

} // namespace fw
