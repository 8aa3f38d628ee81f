/*
 * Carries out a choice of database: it lists what can be chosen, writes the choice into
 * Database.Ini and reopens the program's connection on it. Both choose methods ask first, close
 * the connection, write the settings and end in reconnect(), which also refreshes what depends on
 * the database, such as parameters, security and the signed-in user. Creating a company works on
 * connections of its own, first to the maintenance database and then to the new one. Server
 * passwords go to libpq's password file instead of the ini.
 */
#include "DatabaseChoice.h"

#include "AppContext.h"
#include "ConnectionTarget.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"
#include "SchemaSteps.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "UserLogin.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace fw {

std::function<void()> DatabaseChoice::ShowLoginDialog;

namespace {

ConnectionTarget serverTarget(const QString& server, const QString& login, const QString& password,
                              const QString& database) {
    ConnectionTarget t;
    t.engine = Engine::PostgreSQL;
    ConnectionTarget::splitServer(server, &t.host, &t.port);
    t.user = login;
    t.password = password;
    t.database = database;
    return t;
}

} // namespace

// The names come back without their folder, sorted without regard to case; chooseEmbedded() puts
// the DB folder in front again.
QStringList DatabaseChoice::embeddedFiles() {
    QDir dir(InstallFolder::path("DB"));
    return dir.entryList({"*.db", "*.sqlite", "*.sqlite3", "*.mdb"}, QDir::Files,
                         QDir::Name | QDir::IgnoreCase);
}

QStringList DatabaseChoice::serverDatabases(const QString& server, const QString& login,
                                            const QString& password) {
    TMorvaneDB db;
    // PostgreSQL accepts a connection only to a named database, so the list is read through the
    // maintenance database "postgres".
    db.setTarget(serverTarget(server, login, password, "postgres"));
    auto q = db.exec("SELECT datname FROM pg_database WHERE NOT datistemplate AND datname <> 'postgres' "
                     "ORDER BY datname LIMIT 100");
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool DatabaseChoice::reconnect() {
    if (!FSDM)
        return false;
    App().DatabaseReady = true;
    // Parameters cached from the former database must go before ReadParam() below asks for the
    // security setting of the new one.
    FSDM->params().cache().clear();
    FSDM->DB.close();
    try {
        FSDM->DB.open();
    } catch (const DatabaseError& e) {
        ShowError(e.message);
        return false;
    }
    App().SecurityOn = ReadParam("Yetkilendirme", "Güvenlik Sistemi Devrede", "0") == "1";
    FSDM->ShowLoginStatus();
    // The signed-in user must exist on the chosen database too; otherwise the login opens.
    if (!UserLogin::recheck() && ShowLoginDialog)
        ShowLoginDialog();
    // True means that the database was opened; it does not tell whether the login dialog ended
    // with a signed-in user.
    return true;
}

bool DatabaseChoice::chooseEmbedded(const QString& fileName) {
    if (!InstallFolder::isSafeName(fileName))
        return false;
    if (!AskYesNo(
            "Açılıştaki Varsayılan Şirketi " + fileName +
            " Olarak Seçtiniz ;\r Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! "
            "\rEmin misiniz ?"))
        return false;
    // Without FSDM the choice is still written to the ini, but reconnect() then returns false.
    if (FSDM)
        FSDM->DB.close();
    // DatabaseSelection::run() reads this switch: "1" means the server, another value the embedded
    // file named in the next setting.
    WriteDatabaseIni("Database", "SQL Server 2000", "0");
    WriteDatabaseIni(ProgramKind, "Veri Tabanı Dosyası", "DB\\" + fileName);
    return reconnect();
}

bool DatabaseChoice::chooseServer(const QString& server, const QString& login, const QString& password,
                                  const QString& database) {
    if (!AskYesNo(
            "Açılıştaki Varsayılan Şirketi " + database +
            " Olarak Seçtiniz ;\r Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! "
            "\rEmin misiniz ?"))
        return false;
    if (FSDM)
        FSDM->DB.close();
    WriteDatabaseIni("Database", "SQL Server 2000", "1");
    WriteDatabaseIni("SQL Server Params", "Server Name", server);
    WriteDatabaseIni("SQL Server Params", "Database Name", database);
    WriteDatabaseIni("SQL Server Params", "Login Name", login);
    rememberPassword(server, login, password);
    // Set even when it is empty: DatabaseSelection::target() passes this value on, and a password
    // left from the former server would otherwise go to the new one. With an empty one libpq looks
    // in its own places.
    App().ServerPassword = password;
    return reconnect();
}

// The code is put into the script as plain text and also serves as the database name, hence the
// narrow set of characters. An empty code does not match.
bool DatabaseChoice::isValidCompanyCode(const QString& code) {
    static const QRegularExpression valid("^[A-Za-z0-9_]+$");
    return valid.match(code).hasMatch();
}

// Both words are replaced wherever they occur in a line, in exactly this upper case. Batches with
// nothing but blank lines are dropped: the lines "a", "GO", "", "go", "b" give the two batches "a"
// and "b".
QStringList DatabaseChoice::scriptBatches(const QString& script, const QString& companyCode,
                                          const QString& dataFolder) {
    QStringList batches;
    QStringList lines;
    QString text = script;
    text.replace("\r\n", "\n");
    for (QString line : text.split('\n')) {
        line.replace("OTELADI", companyCode);
        line.replace("DATADIR", dataFolder);
        if (line.trimmed().compare("GO", Qt::CaseInsensitive) == 0) {
            if (!lines.join("").trimmed().isEmpty())
                batches << lines.join('\n');
            lines.clear();
        } else {
            lines << line;
        }
    }
    // Text after the last GO has no line to close it, so it is added here.
    if (!lines.join("").trimmed().isEmpty())
        batches << lines.join('\n');
    return batches;
}

bool DatabaseChoice::newCompany(const QString& server, const QString& login, const QString& password) {
    QString code;
    if (!InputQuery(Translate("Şirket Kodunu Giriniz"),
                    Translate("Boşluk veya Noktalama İşareti Olmamalıdır"), code) ||
        code.trimmed().isEmpty())
        return false;
    code = code.trimmed();
    if (!isValidCompanyCode(code)) {
        ShowError("Şirket kodu yalnız harf, rakam ve alt çizgi içerebilir.");
        return false;
    }
    QFile file(InstallFolder::path("DB/dbscript.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError("Şirket betiği okunamadı: " + file.fileName());
        return false;
    }
    const QString script = QString::fromUtf8(file.readAll());
    {
        // The inner block ends the wait cursor and both connections before the person is asked
        // anything further.
        WaitCursor wait;
        TMorvaneDB master;
        master.setTarget(serverTarget(server, login, password, "postgres"));
        // Stays empty when the server does not tell its folder; DATADIR in the script is then
        // replaced by nothing.
        QString dataFolder;
        try {
            auto q = master.exec("SHOW data_directory");
            if (q.next() && !q.value(0).toString().isEmpty())
                dataFolder = q.value(0).toString();
        } catch (const DatabaseError&) {
            // Only a superuser may read it; the script rarely needs it.
        }
        try {
            for (const QString& batch : scriptBatches(script, code, dataFolder))
                master.execRaw(batch);
            // A PostgreSQL connection is bound to one database, so the schema needs a second one.
            // The script must have created a database named like the code by now.
            TMorvaneDB created;
            created.setTarget(serverTarget(server, login, password, code));
            SchemaSteps::install(created);
        } catch (const DatabaseError& e) {
            ShowError(e.message);
            return false;
        }
    }
    rememberPassword(server, login, password);
    // On No the ini keeps its present database; the new company exists all the same.
    if (AskYesNo("Bu şirketin tüm sistemde geçerli olmasını ister misiniz?")) {
        WriteDatabaseIni("Database", "SQL Server 2000", "1");
        WriteDatabaseIni("SQL Server Params", "Server Name", server);
        WriteDatabaseIni("SQL Server Params", "Login Name", login);
        WriteDatabaseIni("SQL Server Params", "Database Name", code);
    }
    ShowInfo(code + " Kodlu Şirket Başarıyla Yaratılmıştır.");
    if (FSDM)
        FSDM->selectDatabase();
    return true;
}

// Writes one line in the form host:port:database:user:password, with * for any database and, when
// no port was given, for any port. Other lines of the file are kept, and an empty password leaves
// the file as it is.
void DatabaseChoice::rememberPassword(const QString& server, const QString& login, const QString& password) {
    if (password.isEmpty())
        return;
    QString host;
    int port = 0;
    ConnectionTarget::splitServer(server, &host, &port);
    // Colon separates the fields, so it is escaped inside them. The backslash has to be doubled
    // first, or those added for the colons would be doubled too: a:b becomes a\:b.
    auto escape = [](QString s) { return s.replace("\\", "\\\\").replace(":", "\\:"); };
    const QString prefix = escape(host.isEmpty() ? "localhost" : host) + ":" +
                           (port > 0 ? QString::number(port) : QString("*")) + ":*:" + escape(login) + ":";
    const QString path = qEnvironmentVariable("PGPASSFILE", QDir::homePath() + "/.pgpass");
    QStringList lines;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(existing.readAll()).split('\n', Qt::SkipEmptyParts))
            if (!line.startsWith(prefix))
                lines << line;
    existing.close();
    // libpq takes the first line that matches, so the new entry goes on top, ahead of broader
    // ones; the older line with the same prefix was left out above.
    lines.prepend(prefix + escape(password));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    // The rights are narrowed before the password is written, and on Unix libpq ignores a password
    // file that others can read. QSaveFile replaces the old file only at commit().
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write((lines.join('\n') + '\n').toUtf8());
    out.commit();
}

} // namespace fw
