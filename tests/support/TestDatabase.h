#pragma once

#include "Dialect.h"
#include "ScriptedUserInterface.h"
#include "TFSDM.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh installation for one test: a temporary installation folder, a new
// database on the engine this test run was started for (DUVO_TEST_ENGINE,
// "sqlite" or "postgres"; PostgreSQL through DUVO_TEST_PG), the framework
// schema installed, FSDM created and a scripted user interface installed.
class TestDatabase {
public:
    explicit TestDatabase(bool createDataModule = true);
    ~TestDatabase();

    static fw::Engine engine();
    // The moment every test starts at: a test never depends on the hour it runs
    // at. Noon is outside every time window the demo and the defaults know.
    static QDateTime defaultMoment() { return QDateTime(QDate(2026, 12, 13), QTime(12, 0)); }
    // False (and the test is skipped) when PostgreSQL is asked for but not given.
    static bool available(QString* why);
    // Stops and starts the test's PostgreSQL server (DUVO_TEST_PG_SERVER, given by
    // with-postgres.sh); false when that cannot be done here. CTest runs such tests alone.
    static bool canRestartServer();
    static bool restartServer();

    fw::TFSDM& fsdm() { return *m_fsdm; }
    fw::TMorvaneDB& db() { return m_fsdm->DB; }
    fw::ScriptedUserInterface& ui() { return m_ui; }
    QString home() const { return m_dir.path(); }
    // The command-line database choice that reaches this database (for duvoctl).
    QStringList databaseArguments() const { return m_arguments; }
    // duvoctl's options for this installation and database.
    QStringList duvoctlOptions() const;
    // Writes a text template into the installation's Tsr/ folder.
    void writeTemplate(const QString& name, const QByteArray& body);
    // From now on the engine refuses every `operation` (INSERT, UPDATE or DELETE)
    // on `table` with an error: a failure in the middle of an operation. `when`, a
    // condition on NEW or OLD (e.g. "NEW.FOLYONO = '99'"), refuses only those rows.
    void refuse(const QString& table, const QString& operation, const QString& when = QString());
    // Takes a refusal back.
    void allow(const QString& table, const QString& operation);
    // A new data module on the same database (the previous one is destroyed).
    fw::TFSDM& restart(bool create = true);

private:
    QTemporaryDir m_dir;
    fw::ScriptedUserInterface m_ui;
    std::unique_ptr<fw::TFSDM> m_fsdm;
    QStringList m_arguments;
    QString m_pgDatabase;
};

#define DUVO_REQUIRE_ENGINE()                                                                                \
    do {                                                                                                     \
        QString why;                                                                                         \
        if (!testsupport::TestDatabase::available(&why))                                                     \
            QSKIP(qPrintable(why));                                                                          \
    } while (0)

} // namespace testsupport
