/*
 * Builds and tears down a complete installation for one test, on SQLite or PostgreSQL as the
 * environment selects. The constructor resets the process-wide context, clock and user interface,
 * creates an empty database, then opens a data module on it and installs the schema and defaults.
 * The arguments kept from that step let the module be reopened and the command-line tool reach the
 * same database. Since that state is global, two instances cannot usefully live side by side in
 * one process.
 */
#include "TestDatabase.h"

#include "AppContext.h"
#include "Clock.h"
#include "FrameworkTables.h"
#include "IniFile.h"
#include "Messages.h"
#include "SchemaSteps.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace testsupport {

namespace {

QAtomicInt counter;

// Splits the variable at spaces into key=value pairs: "host=/tmp port=5433" gives host and port. A
// part with no key before its '=' is dropped, and a value cannot contain a space.
QMap<QString, QString> pgSettings() {
    QMap<QString, QString> s;
    for (const QString& part : qEnvironmentVariable("DUVO_TEST_PG").split(' ', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq > 0)
            s.insert(part.left(eq), part.mid(eq + 1));
    }
    return s;
}

// Opens a short-lived connection of its own, to "postgres" unless dbname says otherwise, because a
// database cannot be created or dropped from inside itself. Throws when connecting or executing
// fails.
void runOnAdmin(const QString& sql) {
    const QMap<QString, QString> s = pgSettings();
    const QString name = "duvo-test-admin";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(s.value("host"));
        db.setPort(s.value("port", "5432").toInt());
        db.setUserName(s.value("user"));
        db.setDatabaseName(s.value("dbname", "postgres"));
        if (!db.open())
            throw std::runtime_error(("PostgreSQL: " + db.lastError().text()).toStdString());
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw std::runtime_error(("PostgreSQL: " + q.lastError().text()).toStdString());
        db.close();
    }
    // The inner block has already destroyed the database handle and the query; Qt requires that
    // before a connection is removed.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

fw::Engine TestDatabase::engine() {
    return qEnvironmentVariable("DUVO_TEST_ENGINE") == "postgres" ? fw::Engine::PostgreSQL
                                                                  : fw::Engine::SQLite;
}

bool TestDatabase::available(QString* why) {
    // The reason is written only when the result is false; with CI set to "true" a missing server
    // aborts the run instead of skipping.
    if (engine() == fw::Engine::SQLite || !qEnvironmentVariable("DUVO_TEST_PG").isEmpty())
        return true;
    if (qEnvironmentVariable("CI") == "true")
        qFatal("CI must run the PostgreSQL cases: DUVO_TEST_PG is not set");
    *why = "DUVO_TEST_PG is not set; PostgreSQL cases skipped";
    return false;
}

bool TestDatabase::canRestartServer() {
    return engine() == fw::Engine::PostgreSQL && !qEnvironmentVariable("DUVO_TEST_PG_SERVER").isEmpty();
}

bool TestDatabase::restartServer() {
    const QString script = qEnvironmentVariable("DUVO_TEST_PG_SERVER");
    return !script.isEmpty() && QProcess::execute(script, {"stop"}) == 0 &&
           QProcess::execute(script, {"start"}) == 0;
}

TestDatabase::TestDatabase(bool createDataModule) {
    fw::App() = fw::AppContext{};
    fw::App().ProgramFolder = m_dir.path();
    fw::Clock::setFixed(defaultMoment());
    fw::SetUserInterface(&m_ui);
    fw::registerFrameworkTables();
    if (engine() == fw::Engine::SQLite) {
        QDir(m_dir.path()).mkpath("DB");
        QFile f(m_dir.filePath("DB/TEST.db"));
        f.open(QIODevice::WriteOnly);
        m_arguments = {"TEST.db"};
    } else {
        const QMap<QString, QString> s = pgSettings();
        // The process id separates test programs running in parallel, the counter separates
        // instances within one: process 4711 gets duvo_t_4711_0, then duvo_t_4711_1.
        m_pgDatabase = QString("duvo_t_%1_%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(counter.fetchAndAddOrdered(1));
        runOnAdmin("CREATE DATABASE " + m_pgDatabase);
        m_arguments = {m_pgDatabase, s.value("host") + ":" + s.value("port", "5432"), s.value("user")};
    }
    m_fsdm = std::make_unique<fw::TFSDM>(m_arguments);
    fw::SchemaSteps::install(m_fsdm->DB);
    fw::writeFrameworkDefaults(m_fsdm->DB);
    if (createDataModule)
        m_fsdm->DataModuleCreate();
    m_ui.clear();
}

fw::TFSDM& TestDatabase::restart(bool create) {
    // Assigning the new module directly would build it while the old one still had the database
    // open. References obtained earlier from fsdm() or db() dangle after this.
    m_fsdm.reset();
    m_fsdm = std::make_unique<fw::TFSDM>(m_arguments);
    if (create)
        m_fsdm->DataModuleCreate();
    return *m_fsdm;
}

TestDatabase::~TestDatabase() {
    // The module goes first, while the interface and fixed clock are still in place and before its
    // database is dropped.
    m_fsdm.reset();
    fw::SetUserInterface(nullptr);
    fw::Clock::setFixed({});
    if (!m_pgDatabase.isEmpty()) {
        // An exception leaving a destructor would end the whole test program, so a failed drop
        // only leaves the database behind.
        try {
            runOnAdmin("DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)");
        } catch (const std::exception&) {
        }
    }
}

QStringList TestDatabase::duvoctlOptions() const {
    // SQLite stores one argument, the file name; only PostgreSQL has the server and login entries
    // at 1 and 2.
    QStringList options{"--home", home(), "--database", m_arguments.value(0)};
    if (m_arguments.size() > 2)
        options << "--server" << m_arguments[1] << "--login" << m_arguments[2];
    return options;
}

void TestDatabase::writeTemplate(const QString& name, const QByteArray& body) {
    QDir(home()).mkpath("Tsr");
    QFile file(home() + "/Tsr/" + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        qFatal("cannot write the template %s", qPrintable(name));
}

// The trigger name comes from table and operation alone, so a second refusal of the same pair,
// even with another condition, needs allow() first.
void TestDatabase::refuse(const QString& table, const QString& operation, const QString& when) {
    const QString name = "REFUSE_" + table + "_" + operation;
    const QString condition = when.isEmpty() ? QString() : " WHEN (" + when + ")";
    if (engine() == fw::Engine::SQLite) {
        db().execRaw("CREATE TRIGGER " + name + " BEFORE " + operation + " ON " + table + " FOR EACH ROW" +
                     condition + " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        return;
    }
    // All PostgreSQL refusals share this function, hence OR REPLACE; allow() drops only the
    // trigger.
    db().execRaw("CREATE OR REPLACE FUNCTION duvo_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                 "'refused by the test'; END $$ LANGUAGE plpgsql");
    db().execRaw("CREATE TRIGGER " + name + " BEFORE " + operation + " ON " + table + " FOR EACH ROW" +
                 condition + " EXECUTE FUNCTION duvo_refuse()");
}

void TestDatabase::allow(const QString& table, const QString& operation) {
    const QString name = "REFUSE_" + table + "_" + operation;
    // PostgreSQL scopes trigger names to their table and needs ON; SQLite's DROP TRIGGER takes the
    // name alone.
    db().execRaw(engine() == fw::Engine::SQLite ? "DROP TRIGGER " + name
                                                : "DROP TRIGGER " + name + " ON " + table);
}

} // namespace testsupport
