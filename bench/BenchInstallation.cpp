/*
 * Builds a throwaway database for one benchmark, removes it afterwards, and turns recorded times
 * into ratios. The constructor first creates an empty database, then opens it through the data
 * module, and only then adds schema, defaults and the module's own start-up work. The destructor
 * goes the other way: it closes the data module before dropping a PostgreSQL database.
 */
#include "BenchInstallation.h"

#include "AppContext.h"
#include "FrameworkTables.h"
#include "SchemaSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace bench {

BenchInstallation::BenchInstallation(bool postgres) {
    fw::App().ProgramFolder = dir.path();
    QStringList args;
    if (postgres) {
        QMap<QString, QString> s;
        // Only the first '=' splits a part, so "host=db1" gives host and db1, and a value may
        // itself contain '='.
        for (const QString& part : qEnvironmentVariable("DUVO_TEST_PG").split(' ', Qt::SkipEmptyParts))
            s.insert(part.section('=', 0, 0), part.section('=', 1));
        // The process id keeps two benchmark programs on one server apart; benchmarks within one
        // process share the name, hence the drop before the create.
        pgDatabase = QString("duvo_bench_%1").arg(QCoreApplication::applicationPid());
        fw::TMorvaneDB admin;
        fw::ConnectionTarget t;
        t.engine = fw::Engine::PostgreSQL;
        t.host = s.value("host");
        t.port = s.value("port").toInt();
        t.user = s.value("user");
        t.database = s.value("dbname");
        admin.setTarget(t);
        admin.execRaw("DROP DATABASE IF EXISTS " + pgDatabase);
        admin.execRaw("CREATE DATABASE " + pgDatabase);
        args = {pgDatabase, s.value("host") + ":" + s.value("port"), s.value("user")};
    } else {
        QDir(dir.path()).mkpath("DB");
        QFile f(dir.filePath("DB/BENCH.db"));
        // Opening for writing creates the file; SQLite accepts a zero-length file as an empty
        // database.
        f.open(QIODevice::WriteOnly);
        args = {"BENCH.db"};
    }
    fsdm = std::make_unique<fw::TFSDM>(args);
    fw::SchemaSteps::install(fsdm->DB);
    fw::writeFrameworkDefaults(fsdm->DB);
    fsdm->DataModuleCreate();
    // The hook is set last, so the trace leaves out the set-up statements above.
    if (qEnvironmentVariableIsSet("DUVO_BENCH_TRACE"))
        fsdm->DB.OnWillExecute = [](const QString& s) {
            std::fprintf(stderr, "SQL %s\n", qPrintable(s.simplified()));
        };
}

BenchInstallation::~BenchInstallation() {
    // Copied now because the connection settings go away with fsdm on the next line.
    const fw::ConnectionTarget t = fsdm->DB.target();
    fsdm.reset();
    if (!pgDatabase.isEmpty()) {
        fw::TMorvaneDB admin;
        fw::ConnectionTarget a = t;
        // PostgreSQL refuses to drop the database a session is connected to, so this connection
        // uses another one.
        a.database = "postgres";
        admin.setTarget(a);
        admin.execRaw("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)");
    }
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs)
        times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

// With --benchmark_repetitions the median of the runs is compared: on a small
// machine the engine's server shares the cores, and single runs wander.
double RatioReporter::timeOf(const QString& name) const {
    return times.value(name + "_median", times.value(name));
}

void RatioReporter::printRatio(const QString& label, const QString& a, const QString& b) const {
    const double x = timeOf(a), y = timeOf(b);
    // A benchmark that was filtered out has time 0, so its ratio is left out and nothing is
    // divided by zero. Times of 12 and 8 print 1.50.
    if (x > 0 && y > 0)
        std::printf("%s: %s / %s = %.2f\n", qPrintable(label), qPrintable(a), qPrintable(b), x / y);
}

} // namespace bench
