#pragma once

#include "Dialect.h"

#include <QString>

namespace fw {

// Where a connection goes: an SQLite file, or a database on a PostgreSQL server.
struct ConnectionTarget {
    Engine engine = Engine::SQLite;
    QString file;            // SQLite: absolute path
    bool createFile = false; // SQLite: create the file when missing (installation only)
    QString database;        // PostgreSQL
    QString host;
    int port = 0; // 0: libpq's default
    QString user;
    QString password; // empty: libpq finds it (PGPASSWORD, ~/.pgpass)

    bool isValid() const { return engine == Engine::SQLite ? !file.isEmpty() : !database.isEmpty(); }

    // The description that stands where the connection string stood; never
    // holds the password.
    QString connectionString() const;

    // "host" or "host:port" as the server field and Database.Ini write it.
    static void splitServer(const QString& server, QString* host, int* port);
};

} // namespace fw
