#pragma once

#include <QList>
#include <QString>

namespace fw {
class TDDSet;
}

namespace settlement {

// Delivery runs (SIPDAGITIM): the delivery checks one courier takes out in one trip, with the vehicle, the
// times and the kilometres. A courier has at most one run out (no return time) at a time; a check travels
// in at most one run (ADISYON.SIPDAGITIMID). The runs screen and duvoctl both go through here.
class DeliveryRuns {
public:
    // A new run: today, departing now, the signed-in waiter as its courier (refused when he is out).
    static void newRun(fw::TDDSet& run);
    // A courier given to a run: refused while he has another run out.
    static void checkCourier(const fw::TDDSet& run, const QString& courier);
    // The vehicle's kilometres at departure: the highest return reading it has, 0 for a new one.
    static double startKm(const QString& vehicle);
    // "&Kaydet": a run that is back needs its return kilometres.
    static void checkReturnKm(const fw::TDDSet& run);
    // "Döndüm !": the run is back now (left in edit for the kilometres).
    static void back(fw::TDDSet& run);
    // "Dönüş": the current run, when still out, is back now and stored; false when it was back already.
    static bool returnNow(fw::TDDSet& run);
    // Before a run is deleted (in the delete's transaction): its checks are in no run again.
    static void freeChecks(int runId);

    // The same without the screen (duvoctl): a new run for the signed-in courier with its vehicle's
    // kilometres; the run back now with its return kilometres; a run deleted with its
    // checks freed, in one transaction.
    static int create(const QString& vehicle);
    static void returnRun(int runId, double km);
    static void deleteRun(int runId);

    struct Check {
        int counter = 0;
        QString table, name, address1, address2;
        double total = 0;
    };
    // The delivery checks in no run, and the checks of a run.
    static QList<Check> waitingChecks();
    static QList<Check> runChecks(int runId);
    // "Seçili Paketi Dağıtımcının Listesine Aktar": refused when another run took the check meanwhile.
    static void addCheck(int runId, int counter);
    // "Siparişi Listeden Çıkar".
    static void removeCheck(int counter);
    // "Hesapla": TOPLAM of the stored run is the sum of its checks'. Returns it.
    static double recalc(int runId);

private:
    static void bind(fw::TDDSet& runs);
};

} // namespace settlement
