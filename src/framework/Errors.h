#pragma once

#include <QString>
#include <stdexcept>

namespace fw {

// A statement or connection failed. `message` is the engine's text; for a
// connection failure it starts with "Bağlantı " so that the query layer knows
// to drop the connection.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), message(message), statement(statement) {}
    QString message;
    QString statement;
};

// A record or field was refused by a validation rule; `message` is the
// Turkish text shown to the user, and the edit stays open.
class ValidationError : public std::runtime_error {
public:
    explicit ValidationError(const QString& message)
        : std::runtime_error(message.toStdString()), message(message) {}
    QString message;
};

} // namespace fw
