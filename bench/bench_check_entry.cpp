// Opening a check and entering 20 priced lines, each followed by the total
// recomputation, through the check model; beside a floor that makes the same
// row writes with bare prepared statements (insert the line, one aggregate
// read, one header update). Runs on an SQLite file, and on PostgreSQL when
// DUVO_TEST_PG names a server (host=… port=… user=… dbname=…).
#include "AppContext.h"
#include "BusinessDate.h"
#include "FrameworkTables.h"
#include "PosContext.h"
#include "PosTables.h"
#include "SchemaSteps.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 20;
const char* kProducts[] = {"A01", "A02", "I01", "I02", "B01"};

struct Installation {
    QTemporaryDir dir;
    std::unique_ptr<fw::TFSDM> fsdm;
    QString pgDatabase;

    explicit Installation(bool postgres) {
        fw::App().ProgramFolder = dir.path();
        QStringList args;
        if (postgres) {
            QMap<QString, QString> s;
            for (const QString& part : qEnvironmentVariable("DUVO_TEST_PG").split(' ', Qt::SkipEmptyParts))
                s.insert(part.section('=', 0, 0), part.section('=', 1));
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
            f.open(QIODevice::WriteOnly);
            args = {"BENCH.db"};
        }
        fsdm = std::make_unique<fw::TFSDM>(args);
        fw::SchemaSteps::install(fsdm->DB);
        fw::writeFrameworkDefaults(fsdm->DB);
        fsdm->DataModuleCreate();
        fw::TMorvaneDB& db = fsdm->DB;
        db.exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1)");
        for (const char* code : kProducts)
            db.exec("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES (?,?,'1',40,'TL','1')",
                    {QString(code), QString(code)});
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = "01";
        pos::Pos().readOptions();
    }
    ~Installation() {
        const fw::ConnectionTarget t = fsdm->DB.target();
        fsdm.reset();
        if (!pgDatabase.isEmpty()) {
            fw::TMorvaneDB admin;
            fw::ConnectionTarget a = t;
            a.database = "postgres";
            admin.setTarget(a);
            admin.execRaw("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)");
        }
    }
};

void checkModel(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    pos::TFDM fdm;
    int table = 0;
    for (auto _ : state) {
        fdm.CreateCheck(QString::number(++table), 2);
        for (int i = 0; i < kLines; ++i)
            fdm.AddLine(kProducts[i % 5], 1);
    }
}

void bareStatements(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    QSqlDatabase db = install.fsdm->DB.database();
    QSqlQuery header(db), line(db), sum(db), update(db);
    header.prepare("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM) VALUES (?,?,?,0)");
    line.prepare("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,INDORAN) VALUES (?,?,1,40,0)");
    sum.prepare("SELECT SUM(ADET*BIRIMFIYAT*(1-INDORAN)) FROM ADSSATIR WHERE FISCOUNTER=?");
    update.prepare("UPDATE ADISYON SET STOPLAM=?, TOPLAM=? WHERE FISCOUNTER=?");
    int check = 0;
    for (auto _ : state) {
        ++check;
        header.addBindValue(check);
        header.addBindValue("01");
        header.addBindValue(QString::number(check));
        header.exec();
        for (int i = 0; i < kLines; ++i) {
            line.addBindValue(check);
            line.addBindValue(kProducts[i % 5]);
            line.exec();
            sum.addBindValue(check);
            sum.exec();
            sum.next();
            const double total = sum.value(0).toDouble();
            sum.finish();
            update.addBindValue(total);
            update.addBindValue(total);
            update.addBindValue(check);
            update.exec();
        }
    }
}

// Keeps each run's time per iteration to print the ratios at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fw::registerFrameworkTables();
    pos::registerPosTables();
    benchmark::RegisterBenchmark("check_model/sqlite", checkModel, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor/sqlite", bareStatements, false)->Unit(benchmark::kMillisecond);
    const bool pg = !qEnvironmentVariable("DUVO_TEST_PG").isEmpty();
    if (pg) {
        benchmark::RegisterBenchmark("check_model/postgres", checkModel, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("floor/postgres", bareStatements, true)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* engine : {"sqlite", "postgres"}) {
        const double model = reporter.times.value(QString("check_model/") + engine);
        const double bare = reporter.times.value(QString("floor/") + engine);
        if (model > 0 && bare > 0)
            std::printf("%s: check model / floor = %.2f\n", engine, model / bare);
    }
    return 0;
}
