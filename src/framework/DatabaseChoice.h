#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace fw {

// What the database dialog does once a person has chosen: the embedded files
// that can be chosen, the databases of a server, writing the choice into
// Database.Ini and switching this terminal to it, and a new company database
// made from DB/dbscript.sql.
class DatabaseChoice {
public:
    // The user login, installed by the screens; opened when the user is unknown on the chosen database.
    static std::function<void()> ShowLoginDialog;

    static QStringList embeddedFiles(); // files of DB/ that hold an embedded database
    // Databases of the server, templates and the maintenance database left out.
    // Throws DatabaseError.
    static QStringList serverDatabases(const QString& server, const QString& login, const QString& password);

    // Asks for confirmation, writes Database.Ini, reconnects. False when declined or failed.
    static bool chooseEmbedded(const QString& fileName);
    static bool chooseServer(const QString& server, const QString& login, const QString& password,
                             const QString& database);

    // "Yeni Şirket Kur": asks for the company code, runs the script on the
    // server, installs the schema into the new database.
    static bool newCompany(const QString& server, const QString& login, const QString& password);
    static bool isValidCompanyCode(const QString& code);
    // Splits a script into its batches: a line that is "GO" alone ends one;
    // the lines after the last GO form the final batch.
    static QStringList scriptBatches(const QString& script, const QString& companyCode,
                                     const QString& dataFolder);

    // Keeps a server password in libpq's password file (mode 0600), never in Database.Ini.
    static void rememberPassword(const QString& server, const QString& login, const QString& password);

private:
    static bool reconnect();
};

} // namespace fw
