/*
 * Decides which database the program works on and keeps the answer in the shared application
 * context. run() fills that context from the ini when there are no arguments, otherwise from the
 * arguments, and target() later turns it into a ConnectionTarget. No connection is opened here, so
 * readiness means that a server or an existing file is named, not that it answers.
 */
#include "DatabaseSelection.h"

#include "AppContext.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"

#include <QFileInfo>

namespace fw {

std::function<void()> DatabaseSelection::ShowDatabaseDialog;

bool DatabaseSelection::namesEmbeddedFile(const QString& argument) {
    const QString a = argument.toUpper();
    return a.contains(".MDB") || a.endsWith(".DB") || a.endsWith(".SQLITE") || a.endsWith(".SQLITE3");
}

bool DatabaseSelection::run(Parameters& params, const QStringList& arguments) {
    AppContext& app = App();
    if (arguments.isEmpty()) {
        // Starts as false, so the result stays false when the server name or file is missing and
        // no dialog is installed. A choice made in the dialog can raise it through
        // DatabaseChoice::reconnect(), which is why the return below reads it again.
        app.DatabaseReady = false;
        app.IsSqlServer = params.ReadDatabaseIni("Database", "SQL Server 2000", "1") == "1";
        // The server password never lives in Database.Ini; libpq finds it
        // (PGPASSWORD, ~/.pgpass) unless the command line gave it.
        app.ServerName = params.ReadDatabaseIni("SQL Server Params", "Server Name", "");
        app.LoginName = params.ReadDatabaseIni("SQL Server Params", "Login Name", "SA");
        app.ProgramDateFromTable =
            params.ReadDatabaseIni("Otel", "Program Tarihi Gece Raporu Alınca Değişsin", "1") == "1";
        if (app.IsSqlServer) {
            app.DatabaseName = params.ReadDatabaseIni("SQL Server Params", "Database Name", "MORVANE");
            if (app.ServerName.isEmpty()) {
                if (ShowDatabaseDialog)
                    ShowDatabaseDialog();
            } else {
                app.DatabaseReady = true;
            }
        } else {
            app.DatabaseName = params.ReadDatabaseIni(ProgramKind, "Veri Tabanı Dosyası", "DB\\MORVANE.MDB");
            // A missing file leads to the dialog instead of a connection attempt.
            if (!QFileInfo(InstallFolder::path(app.DatabaseName)).isFile()) {
                if (ShowDatabaseDialog)
                    ShowDatabaseDialog();
            } else {
                app.DatabaseReady = true;
            }
        }
        return app.DatabaseReady;
    }

    app.ProgramDateFromTable = true;
    const QString first = arguments.value(0);
    if (namesEmbeddedFile(first)) {
        app.IsSqlServer = false;
        // The name is tried as given below the program folder first, then inside DB: "hotel.db"
        // can thus end up as "DB/hotel.db".
        if (QFileInfo(InstallFolder::path(first)).isFile()) {
            app.DatabaseName = first;
            app.DatabaseReady = true;
        } else if (QFileInfo(InstallFolder::path("DB/" + first)).isFile()) {
            app.DatabaseName = "DB/" + first;
            app.DatabaseReady = true;
        } else {
            app.DatabaseReady = false;
            ShowMessage(Translate("Database db\\morvane.mdb seklinde Exe den sonra yazılmalıdır."));
        }
        return app.DatabaseReady;
    }
    app.IsSqlServer = true;
    app.DatabaseName = first;
    // value() gives an empty string for an argument that was left out, so a database name alone is
    // enough; empty server and password are left to libpq.
    app.ServerName = arguments.value(1);
    app.LoginName = arguments.value(2);
    app.ServerPassword = arguments.value(3);
    app.DatabaseReady = true;
    return true;
}

ConnectionTarget DatabaseSelection::target() {
    const AppContext& app = App();
    ConnectionTarget t;
    if (!app.IsSqlServer) {
        t.engine = Engine::SQLite;
        // An empty name stays empty so that isValid() reports false. createFile keeps its default
        // false: a normal start does not ask for a missing file to be created.
        t.file = app.DatabaseName.isEmpty() ? QString() : InstallFolder::path(app.DatabaseName);
        return t;
    }
    t.engine = Engine::PostgreSQL;
    t.database = app.DatabaseName;
    ConnectionTarget::splitServer(app.ServerName, &t.host, &t.port);
    t.user = app.LoginName;
    t.password = app.ServerPassword;
    return t;
}

} // namespace fw
