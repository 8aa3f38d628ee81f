// Rebuilding the table plan of a department with 200 tables, 60 of them with
// an open check, beside the bare query that the plan needs (prepared once,
// every row and column read). Two rebuilds are timed: the refresh that runs
// every few seconds on a plan already shown (one check changes between runs),
// and a first build into a new view. Offscreen; SQLite, and PostgreSQL when
// DUVO_TEST_PG names a server.
#include "BenchInstallation.h"
#include "FrameworkTables.h"
#include "PosTables.h"
#include "TablePlan.h"
#include "TablePlanView.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTables = 200;
constexpr int kOpen = 60;

struct Floor : bench::BenchInstallation {
    explicit Floor(bool postgres) : BenchInstallation(postgres) {
        fw::TMorvaneDB& db = fsdm->DB;
        fw::Transaction t(db);
        db.exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1)");
        for (int i = 1; i <= kTables; ++i)
            db.exec("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01',?,4,?)",
                    {QString::number(i), i <= kOpen ? 1 : 0});
        for (int i = 1; i <= kOpen; ++i)
            db.exec("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,ADISYONNO,DIRTY) VALUES "
                    "(?,'01',?,?,?,1)",
                    {i, QString::number(i), i % 6 + 1, QString::number(1000 + i)});
        // Closed checks of the day stay in the table until the day is closed.
        for (int i = 1; i <= 400; ++i)
            db.exec("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI,DIRTY) VALUES (?,'01',?,2,1)",
                    {1000 + i, "Z" + QString::number(i % kTables + 1)});
        t.commit();
    }
    // Another terminal changes one check between two refreshes.
    void touch(int n) {
        fsdm->DB.exec("UPDATE ADISYON SET KISI=? WHERE FISCOUNTER=?", {n % 9 + 1, n % kOpen + 1});
    }
};

void bareQuery(benchmark::State& state, bool postgres) {
    Floor f(postgres);
    QSqlQuery q(f.fsdm->DB.database());
    q.prepare(pos::TablePlan::statement(false));
    int n = 0;
    for (auto _ : state) {
        f.touch(++n);
        q.addBindValue("01");
        q.exec();
        int rows = 0;
        while (q.next()) {
            for (int c = 0; c < 7; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        q.finish();
        if (rows != kTables)
            state.SkipWithError("wrong number of tables");
    }
}

void refresh(benchmark::State& state, bool postgres) {
    Floor f(postgres);
    posui::TablePlanView view;
    view.resize(700, 600);
    view.apply(pos::TablePlan::read("01", false), true);
    int n = 0;
    for (auto _ : state) {
        f.touch(++n);
        view.apply(pos::TablePlan::read("01", false), true);
    }
}

void firstBuild(benchmark::State& state, bool postgres) {
    Floor f(postgres);
    int n = 0;
    for (auto _ : state) {
        f.touch(++n);
        posui::TablePlanView view;
        view.resize(700, 600);
        view.apply(pos::TablePlan::read("01", false), true);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fw::registerFrameworkTables();
    pos::registerPosTables();
    const QStringList engines = bench::BenchInstallation::engines();
    for (const QString& engine : engines) {
        const bool pg = engine == "postgres";
        bench::add("plan_refresh/" + engine, refresh, pg);
        bench::add("plan_build/" + engine, firstBuild, pg);
        bench::add("floor/" + engine, bareQuery, pg);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const QString& engine : engines) {
        reporter.printRatio(engine, "plan_refresh/" + engine, "floor/" + engine);
        reporter.printRatio(engine, "plan_build/" + engine, "floor/" + engine);
    }
    return 0;
}
