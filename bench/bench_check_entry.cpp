// Opening a check and entering 20 priced lines, each followed by the total
// recomputation, through the check model; beside a floor that makes the same
// row writes with bare prepared statements (insert the line, one aggregate
// read, one header update). The same for the menu's product tap, whose floor
// adds the stock update, a transaction per tap and the table state. The same for taking payment on account
// and closing the check (payment columns, the customer's debit replacing an earlier one, the closing, the
// table), whose floor writes those rows in one transaction. Runs on an SQLite file, and on PostgreSQL
// when DUVO_TEST_PG names a server (host=… port=… user=… dbname=…).
#include "BenchInstallation.h"
#include "BusinessDate.h"
#include "FrameworkTables.h"
#include "Payment.h"
#include "PosContext.h"
#include "PosTables.h"
#include "ProductEntry.h"
#include "RestaurantPayment.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QCoreApplication>
#include <QMap>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kLines = 20;
const char* kProducts[] = {"A01", "A02", "I01", "I02", "B01"};

struct Installation : bench::BenchInstallation {
    explicit Installation(bool postgres) : BenchInstallation(postgres) {
        fw::TMorvaneDB& db = fsdm->DB;
        db.exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1)");
        for (const char* code : kProducts)
            db.exec("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES (?,?,'1',40,'TL','1')",
                    {QString(code), QString(code)});
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = "01";
        pos::Pos().readOptions();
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

// The product-tap path of the menu: price, store the line, the stock and the
// table state in one transaction, totals; merging off so that every tap is a new line.
void productTaps(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    pos::Pos().Options.mergeEqualLines = false;
    pos::TFDM fdm;
    int table = 0;
    for (auto _ : state) {
        fdm.CreateCheck(QString::number(++table), 2);
        for (int i = 0; i < kLines; ++i)
            pos::ProductEntry::enterProduct(fdm, kProducts[i % 5], 1, 0);
    }
}

void bareStatements(benchmark::State& state, bool postgres, bool taps) {
    Installation install(postgres);
    QSqlDatabase db = install.fsdm->DB.database();
    QSqlQuery header(db), line(db), sum(db), update(db);
    header.prepare("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM) VALUES (?,?,?,0)");
    line.prepare("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,INDORAN) VALUES (?,?,1,40,0)");
    sum.prepare("SELECT SUM(ADET*BIRIMFIYAT*(1-INDORAN)) FROM ADSSATIR WHERE FISCOUNTER=?");
    update.prepare("UPDATE ADISYON SET STOPLAM=?, TOPLAM=? WHERE FISCOUNTER=?");
    QSqlQuery stock(db), tableState(db);
    stock.prepare("UPDATE URUN SET KALAN=COALESCE(KALAN,0)-1 WHERE KODU=?");
    tableState.prepare("UPDATE MASALAR SET STATU=1 WHERE MASANO=? AND DEPART='01'");
    int check = 0;
    for (auto _ : state) {
        ++check;
        header.addBindValue(check);
        header.addBindValue("01");
        header.addBindValue(QString::number(check));
        header.exec();
        for (int i = 0; i < kLines; ++i) {
            if (taps)
                db.transaction();
            line.addBindValue(check);
            line.addBindValue(kProducts[i % 5]);
            line.exec();
            if (taps) {
                stock.addBindValue(kProducts[i % 5]);
                stock.exec();
            }
            sum.addBindValue(check);
            sum.exec();
            sum.next();
            const double total = sum.value(0).toDouble();
            sum.finish();
            update.addBindValue(total);
            update.addBindValue(total);
            update.addBindValue(check);
            update.exec();
            if (taps) {
                db.commit();
                tableState.addBindValue(QString::number(check));
                tableState.exec();
            }
        }
    }
}

// A check of three lines ready for payment (printed once), made while the clock stands still.
int preparedCheck(pos::TFDM& fdm, int table) {
    fdm.CreateCheck(QString::number(table), 2);
    for (int i = 0; i < 3; ++i)
        fdm.AddLine(kProducts[i], 1);
    fdm.tAdisyon.setValue("YAZCOUNT", 1);
    fdm.tAdisyon.setValue("MUSTERIID", 1);
    fdm.tAdisyon.post();
    return fdm.checkCounter();
}

void payment(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    install.fsdm->DB.exec(
        "INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,IPTAL,HLIMITI) VALUES (1,'C1','CARI',0,0)");
    pos::TFDM fdm;
    int table = 0;
    for (auto _ : state) {
        state.PauseTiming();
        preparedCheck(fdm, ++table);
        state.ResumeTiming();
        settlement::RestaurantPayment pay(fdm);
        pay.show();
        settlement::Payment::restaurantWhole(fdm.tAdisyon, settlement::Payment::Kind::Account);
        if (!pay.ok())
            state.SkipWithError("not paid");
    }
}

void paymentFloor(benchmark::State& state, bool postgres) {
    Installation install(postgres);
    fw::TMorvaneDB& fdb = install.fsdm->DB;
    pos::TFDM fdm;
    QSqlDatabase db = fdb.database();
    QSqlQuery paid(db), drop(db), debit(db), close(db), table(db);
    paid.prepare("UPDATE ADISYON SET ONAKIT=0, OKK=0, OTICKET=0, OACIK=TOPLAM WHERE FISCOUNTER=?");
    drop.prepare("DELETE FROM MUSTISL WHERE ACOUNTER=? AND TARIH=?");
    debit.prepare(
        "INSERT INTO MUSTISL (DEPT,TARIH,KODU,MUSTERIID,BORC,ALACAK,ACOUNTER) VALUES ('01',?,'1',1,120,0,?)");
    close.prepare("UPDATE ADISYON SET MASANO='Z' || MASANO WHERE FISCOUNTER=?");
    table.prepare("UPDATE MASALAR SET STATU=3 WHERE DEPART='01' AND MASANO=?");
    const QVariant day = fdb.dialect().toDb(fw::ProgramDate(), fw::FieldKind::Date);
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int check = preparedCheck(fdm, ++number);
        fdm.CloseCheckDatasets();
        state.ResumeTiming();
        db.transaction();
        paid.addBindValue(check);
        paid.exec();
        drop.addBindValue(check);
        drop.addBindValue(day);
        drop.exec();
        debit.addBindValue(day);
        debit.addBindValue(check);
        debit.exec();
        close.addBindValue(check);
        close.exec();
        db.commit();
        table.addBindValue(QString::number(number));
        table.exec();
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
        bench::add("check_model/" + engine, checkModel, pg);
        bench::add("floor/" + engine, bareStatements, pg, false);
        bench::add("product_tap/" + engine, productTaps, pg);
        bench::add("tap_floor/" + engine, bareStatements, pg, true);
        bench::add("payment/" + engine, payment, pg);
        bench::add("payment_floor/" + engine, paymentFloor, pg);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const QString& engine : engines) {
        reporter.printRatio(engine, "check_model/" + engine, "floor/" + engine);
        reporter.printRatio(engine, "product_tap/" + engine, "tap_floor/" + engine);
        reporter.printRatio(engine, "payment/" + engine, "payment_floor/" + engine);
    }
    return 0;
}
