/*
 * Keeps courier runs in SIPDAGITIM and ties delivery checks to them through ADISYON.SIPDAGITIMID,
 * where 0 or null means the check still waits. A run is open while BITISSAAT is null, and a
 * courier may have only one open run. bind() hooks newRun() and checkCourier() to a dataset, so
 * create() and returnRun() work under the same rules as any other dataset bound this way.
 * addCheck() and removeCheck() move checks in and out and then call recalc(), which works out the
 * run's total again from its checks.
 */
#include "DeliveryRuns.h"

#include "Clock.h"
#include "Errors.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace settlement {

using namespace fw;

namespace {

const char* const CourierOut = "Bu Dağıtıcı İçin Daha Dönüşü Açık Olan Siparişler Var Yenisi Eklenemez";

QList<DeliveryRuns::Check> checks(const QString& condition, const QVariantList& values) {
    QList<DeliveryRuns::Check> out;
    for (auto q =
             FSDM->DB.exec("SELECT FISCOUNTER,MASANO,FUNVANI,FADRESI1,FADRESI2,TOPLAM FROM ADISYON WHERE " +
                               condition + " ORDER BY FISCOUNTER",
                           values);
         q.next();) {
        DeliveryRuns::Check c;
        c.counter = q.value(0).toInt();
        c.table = q.value(1).toString();
        c.name = q.value(2).toString();
        c.address1 = q.value(3).toString();
        c.address2 = q.value(4).toString();
        c.total = q.value(5).toDouble();
        out << c;
    }
    return out;
}

} // namespace

void DeliveryRuns::newRun(TDDSet& run) {
    const QDateTime now = Clock::now();
    run.setValue("TARIH", QDateTime(now.date(), QTime(0, 0)));
    run.setValue("BASSAAT", now);
    try {
        // Setting the courier goes through OnValidate to checkCourier(), which throws if he is
        // still out. The half-made record is cancelled before the error goes on, so the dataset is
        // not left inserting.
        run.setValue("GKODU", pos::Pos().CurrentWaiter); // the courier's own rule runs
    } catch (...) {
        run.cancel(); // no run for a courier who is out
        throw;
    }
}

void DeliveryRuns::checkCourier(const TDDSet& run, const QString& courier) {
    if (courier.trimmed().isEmpty())
        return;
    // The run's own number is left out, so an open run can be edited under its courier: with run
    // 12 open, run 12 passes and a second run for him is refused.
    auto q = FSDM->DB.exec("SELECT 1 FROM SIPDAGITIM WHERE BITISSAAT IS NULL AND GKODU=? AND SIPDAGITIMID<>?",
                           {courier, run.asInt("SIPDAGITIMID")});
    if (q.next())
        throw ValidationError(CourierOut);
}

double DeliveryRuns::startKm(const QString& vehicle) {
    // The highest return reading of the vehicle is where its next run starts: after 1200 and 1350
    // it is 1350. MAX over no rows gives null, which reads as 0, so a vehicle without runs starts
    // at 0.
    auto q = FSDM->DB.exec("SELECT MAX(BITISKM) FROM SIPDAGITIM WHERE ARACNO=?", {vehicle});
    return q.next() ? q.value(0).toDouble() : 0;
}

void DeliveryRuns::checkReturnKm(const TDDSet& run) {
    // A run still out passes without a reading; once it has a return time, 0 counts as not filled
    // in.
    if (!run.value("BITISSAAT").isNull() && run.asFloat("BITISKM") == 0)
        throw ValidationError("Lütfen Dönüş Km. sini Yazınız");
}

void DeliveryRuns::back(TDDSet& run) {
    if (run.state() == DataSetState::Browse)
        run.edit();
    // Only the time is set and the run stays in edit, so the kilometres can still be entered and
    // checked before the post.
    run.setValue("BITISSAAT", Clock::now());
}

bool DeliveryRuns::returnNow(TDDSet& run) {
    // An empty dataset or a run already back is left alone, which keeps the first return time.
    if (run.isEmpty() || !run.value("BITISSAAT").isNull())
        return false;
    if (run.state() == DataSetState::Browse)
        run.edit();
    run.setValue("BITISSAAT", Clock::now());
    run.post();
    return true;
}

void DeliveryRuns::freeChecks(int runId) {
    // Freed checks get 0 and so show up again in waitingChecks(). The run's TOPLAM is not worked
    // out again here.
    FSDM->DB.exec("UPDATE ADISYON SET SIPDAGITIMID=0 WHERE SIPDAGITIMID=?", {runId});
}

void DeliveryRuns::bind(TDDSet& runs) {
    // Call this before the dataset is opened or appended to: the table name and both rules must be
    // in place by then.
    runs.eTableName = "SIPDAGITIM";
    runs.OnNewRecord = [](TDDSet& run) { newRun(run); };
    runs.OnValidate = [](TDDSet& run, const QString& field, const QVariant& value) {
        if (field == "GKODU")
            checkCourier(run, value.toString());
    };
}

int DeliveryRuns::create(const QString& vehicle) {
    TDDSet run;
    bind(run);
    // The condition is never true, so the dataset opens empty and serves only to add the new run.
    run.eFilter = "1=0";
    run.open();
    run.append();
    if (!vehicle.isEmpty()) {
        run.setValue("ARACNO", vehicle);
        run.setValue("BASKM", startKm(vehicle));
    }
    try {
        run.post();
    } catch (const DatabaseError& e) {
        run.cancel();
        // checkCourier() only reads, so two terminals can both pass it; the unique violation at
        // the post catches the second, which gets the same message as the earlier check.
        if (e.isUniqueViolation()) // another terminal sent him out meanwhile
            throw ValidationError(CourierOut);
        throw;
    }
    return run.asInt("SIPDAGITIMID");
}

void DeliveryRuns::returnRun(int runId, double km) {
    TDDSet run;
    bind(run);
    run.eFilter = "SIPDAGITIMID=?";
    run.Params = {runId};
    run.open();
    if (run.isEmpty())
        throw ValidationError("Dağıtım bulunamadı: " + QString::number(runId));
    back(run);
    // The time and the reading are both set before the check, which needs the two together. With
    // km 0 it throws before the post, so the stored run does not change.
    run.setValue("BITISKM", km);
    checkReturnKm(run);
    run.post();
}

void DeliveryRuns::deleteRun(int runId) {
    // Freeing the checks and deleting the run stand or fall together. An unknown run returns no
    // row, and the throw leaves before the commit.
    Transaction t(FSDM->DB);
    freeChecks(runId);
    auto q = FSDM->DB.exec("DELETE FROM SIPDAGITIM WHERE SIPDAGITIMID=? RETURNING SIPDAGITIMID", {runId});
    if (!q.next())
        throw ValidationError("Dağıtım bulunamadı: " + QString::number(runId));
    q.finish();
    t.commit();
}

QList<DeliveryRuns::Check> DeliveryRuns::waitingChecks() {
    // PAKET may stand anywhere in the table number here, while DeliveryOrder::freeTable() wants it
    // at the start.
    return checks("(SIPDAGITIMID IS NULL OR SIPDAGITIMID=0) AND MASANO LIKE '%PAKET%'", {});
}

QList<DeliveryRuns::Check> DeliveryRuns::runChecks(int runId) {
    return checks("SIPDAGITIMID=?", {runId});
}

void DeliveryRuns::addCheck(int runId, int counter) {
    if (runId <= 0)
        throw ValidationError("Önce dağıtımı kaydediniz.");
    // The test for a free check is part of the update itself, so when two terminals add the same
    // check only one gets a row back and the other is refused. A check no longer in ADISYON is
    // refused the same way.
    auto q = FSDM->DB.exec("UPDATE ADISYON SET SIPDAGITIMID=? WHERE FISCOUNTER=? AND "
                           "(SIPDAGITIMID IS NULL OR SIPDAGITIMID=0) RETURNING FISCOUNTER",
                           {runId, counter});
    if (!q.next())
        throw ValidationError("Bu paket başka bir dağıtıma eklenmiş ya da kaldırılmış.");
    q.finish();
    recalc(runId);
}

void DeliveryRuns::removeCheck(int counter) {
    // The run is read before the column is cleared, since afterwards nothing tells whose total has
    // to change.
    auto q = FSDM->DB.exec("SELECT SIPDAGITIMID FROM ADISYON WHERE FISCOUNTER=?", {counter});
    const int run = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    FSDM->DB.exec("UPDATE ADISYON SET SIPDAGITIMID=0 WHERE FISCOUNTER=?", {counter});
    if (run > 0)
        recalc(run);
}

double DeliveryRuns::recalc(int runId) {
    // The total is summed afresh and not adjusted, so repeating the call does no harm. Checks of
    // 120 and 80 give 200; with the second removed it is 120, and with none left COALESCE makes it
    // 0.
    FSDM->DB.exec("UPDATE SIPDAGITIM SET TOPLAM=(SELECT COALESCE(SUM(TOPLAM),0) FROM ADISYON WHERE "
                  "SIPDAGITIMID=?) WHERE SIPDAGITIMID=?",
                  {runId, runId});
    auto q = FSDM->DB.exec("SELECT TOPLAM FROM SIPDAGITIM WHERE SIPDAGITIMID=?", {runId});
    return q.next() ? q.value(0).toDouble() : 0;
}

} // namespace settlement
