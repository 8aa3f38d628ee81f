// The end of day on a busy day: 10,000 closed checks of all five kinds with 100,000 lines of food and
// drinks, through the Z (its transaction: keys, report, archive, stock, deletes, and the file), beside a
// floor that makes the same row writes as bare statements in one transaction (the archive and stock
// INSERT…SELECTs, the two DELETEs). The day is rebuilt outside the timing. Runs on an SQLite file, and on
// PostgreSQL when DUVO_TEST_PG names a server. One Z takes about a second: run it with
// --benchmark_repetitions=5 for a ratio of medians.
#include "AppContext.h"
#include "BenchInstallation.h"
#include "BusinessDate.h"
#include "FrameworkTables.h"
#include "Messages.h"
#include "PosContext.h"
#include "PosTables.h"
#include "ScriptedUserInterface.h"
#include "TFSDM.h"
#include "ZReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChecks = 10000;
constexpr int kLinesPerCheck = 10;

// The day's checks and lines, made by the engine itself in a few statements.
void buildDay(fw::TMorvaneDB& db) {
    const QString numbers =
        QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) ");
    db.execRaw("DELETE FROM ADISYON");
    db.execRaw("DELETE FROM ADSSATIR");
    db.execRaw("DELETE FROM FISARSIV");
    db.execRaw("DELETE FROM FSSTRARV");
    db.execRaw("DELETE FROM URUNISL");
    db.execRaw("DELETE FROM URUNFIS");
    db.execRaw(
        "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,KISI,ONAKIT,TOPLAM,INDORAN,TARIH,ASAATI,FISLI) " +
        numbers.arg(kChecks) +
        "SELECT i,'01','Z' || CAST(i AS VARCHAR(10)), CASE i % 5 WHEN 0 THEN 'SATIS' WHEN 1 THEN 'PERSONEL' "
        "WHEN 2 THEN 'IKRAM' WHEN 3 THEN 'ODENMEZ' ELSE 'ZAYII' END, 2, 400, 400, 0, "
        "CURRENT_DATE, CURRENT_TIMESTAMP, 1 FROM n");
    db.execRaw(
        "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,YAZ) " +
        numbers.arg(kChecks * kLinesPerCheck) + "SELECT (i - 1) / " + QString::number(kLinesPerCheck) +
        " + 1, CASE i % 4 WHEN 0 THEN 'A01' WHEN 1 THEN 'A02' WHEN 2 THEN 'I01' ELSE 'I02' END, 1, 40, 40, 1 "
        "FROM n");
}

struct Installation : bench::BenchInstallation {
    fw::ScriptedUserInterface ui;
    explicit Installation(bool postgres) : BenchInstallation(postgres) {
        fw::TMorvaneDB& db = fsdm->DB;
        db.exec("INSERT INTO DEPART (KODU,ADI,YI,DEPOY,DEPOI) VALUES ('01','RESTORAN',1,'MUTFAK','BAR')");
        db.exec("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,TURU) VALUES "
                "('A01','A01','1',40,'1'),('A02','A02','1',40,'1'),"
                "('I01','I01','2',40,'2'),('I02','I02','2',40,'2')");
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentDepartment = "01";
        pos::Pos().IntegrationMode = "0"; // the date stays: every run closes the same day
        fw::App().UserCode = "1";
        fw::SetUserInterface(&ui);
        ui.setStandingAnswer(true);
    }
    ~Installation() { fw::SetUserInterface(nullptr); }
};

void zReport(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    settlement::XReport::Options options;
    options.department = "01";
    options.departmentName = "RESTORAN";
    for (auto _ : state) {
        state.PauseTiming();
        buildDay(install.fsdm->DB);
        install.ui.enqueue(QString()); // the Z's password, not set
        state.ResumeTiming();
        const auto done = settlement::ZReport::run(options, {}, false);
        if (!done || done->checks != kChecks)
            state.SkipWithError("the Z did not close the day");
    }
}

// The report text alone (the Z builds it inside its transaction), to see its share of the Z.
void xReport(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    settlement::XReport::Options options;
    options.department = "01";
    options.departmentName = "RESTORAN";
    buildDay(install.fsdm->DB);
    for (auto _ : state)
        benchmark::DoNotOptimize(settlement::XReport::build(options));
}

void zFloor(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    fw::TMorvaneDB& fdb = install.fsdm->DB;
    for (auto _ : state) {
        state.PauseTiming();
        buildDay(fdb);
        state.ResumeTiming();
        QSqlDatabase db = fdb.database();
        QSqlQuery q(db);
        bool ok = db.transaction();
        auto run = [&q, &ok](const QString& sql) { ok = q.exec(sql) && ok; };
        run("INSERT INTO FISARSIV SELECT * FROM ADISYON WHERE DEPKODU='01'");
        run("INSERT INTO FSSTRARV SELECT * FROM ADSSATIR");
        int voucher = 0;
        for (const char* kind : {"SATIS", "PERSONEL", "IKRAM", "ODENMEZ", "ZAYII"})
            for (const char* products : {"URUN.TURU='1'", "(URUN.TURU<>'1' OR URUN.TURU IS NULL)"}) {
                const QString from =
                    QString(" FROM (ADSSATIR INNER JOIN ADISYON ON ADSSATIR.FISCOUNTER = "
                            "ADISYON.FISCOUNTER) INNER JOIN URUN ON ADSSATIR.URUNKODU = URUN.KODU "
                            "WHERE ADISYON.DEPKODU='01' AND ADISYON.TUR='%1' AND %2")
                        .arg(kind, products);
                ++voucher;
                run("INSERT INTO URUNISL "
                    "(KODU,TARIH,SAAT,CDEPART,ISLEMTURU,ADET,FIYAT,FISCOUNTER,SDEPART,PKODU) "
                    "SELECT ADSSATIR.URUNKODU, ADISYON.TARIH, ADISYON.ASAATI, 'D', '" +
                    QString(kind) + "', ADSSATIR.ADET, ADSSATIR.BIRIMFIYAT, " + QString::number(voucher) +
                    ", '01', ADISYON.MODANO" + from);
                run("INSERT INTO URUNFIS (COUNTER,TARIH,ISLEMTURU,SAAT,CDEPART,TOPLAM,YETKILI,SDEPART) "
                    "SELECT " +
                    QString::number(voucher) + ", MAX(ADISYON.TARIH), '" + kind +
                    "', MAX(ADISYON.ASAATI), 'D', SUM(ADSSATIR.BIRIMFIYAT*ADSSATIR.ADET), '1', '01'" + from +
                    " HAVING COUNT(*) > 0");
            }
        run("DELETE FROM ADSSATIR WHERE FISCOUNTER IN (SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU='01')");
        run("DELETE FROM ADISYON WHERE DEPKODU='01'");
        if (!db.commit() || !ok)
            state.SkipWithError("a floor statement failed");
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fw::registerFrameworkTables();
    pos::registerPosTables();
    const QStringList engines = bench::BenchInstallation::engines();
    for (const QString& engine : engines) {
        const bool pg = engine == "postgres";
        bench::add("z_report/" + engine, zReport, pg);
        bench::add("z_floor/" + engine, zFloor, pg);
        bench::add("x_report/" + engine, xReport, pg);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const QString& engine : engines)
        reporter.printRatio(engine, "z_report/" + engine, "z_floor/" + engine);
    return 0;
}
