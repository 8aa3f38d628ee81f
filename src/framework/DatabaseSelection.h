#pragma once

#include "ConnectionTarget.h"

#include <QStringList>
#include <functional>

namespace fw {

class Parameters;

// Chooses the database from the command line or Database.Ini and fills the
// application context. A first argument naming an .mdb, .db, .sqlite or
// .sqlite3 file selects the embedded SQLite engine; any other argument list is
// PostgreSQL: database, server, login, password. Runs at start and again
// before every connect, so a changed Database.Ini counts at the next connect.
class DatabaseSelection {
public:
    // The database dialog, installed by the screens; tests and duvoctl have none.
    static std::function<void()> ShowDatabaseDialog;

    static bool run(Parameters& params, const QStringList& arguments);
    static ConnectionTarget target();
    static bool namesEmbeddedFile(const QString& argument);
};

} // namespace fw
