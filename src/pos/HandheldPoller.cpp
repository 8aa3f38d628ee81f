#include "HandheldPoller.h"

#include "CheckHolds.h"
#include "Clock.h"
#include "Counters.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PrinterRouting.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TemplateEngine.h"

namespace pos {

using namespace fw;

namespace {

// Reads the whole list before returning, so the callers change rows with no query still open on
// them.
QList<int> counters(const QString& sql) {
    QList<int> list;
    auto q = FSDM->DB.exec(sql);
    while (q.next())
        list << q.value(0).toInt();
    return list;
}

// The check whose counter is open on this screen; a poller never touches it.
int ownCheck() {
    return FDM ? FDM->checkCounter() : 0;
}

// Holds a claim on one check for the lifetime of the object.
class Claim {
public:
    explicit Claim(int counter) : m_counter(counter), m_holder(CheckHolds::pollerName()) {
        // A refused claim is no error: the object tests false and the caller moves on to the next
        // check.
        m_held = CheckHolds::claim(counter, m_holder);
    }
    ~Claim() {
        // Only a hold that was obtained is given back.
        if (m_held)
            CheckHolds::release(m_counter, m_holder);
    }
    // A copy would release the same hold a second time, and too early.
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    explicit operator bool() const { return m_held; }

private:
    int m_counter;
    QString m_holder;
    bool m_held = false;
};

} // namespace

HandheldPoller::HandheldPoller(QObject* parent) : QObject(parent) {
    // Single shot, so the interval counts from the end of one run and runs do not pile up behind a
    // slow printer.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HandheldPoller::runFromTimer);
}

bool HandheldPoller::enabled() {
    return ReadParam("POCKETPOS", "Adisyon ve Sipariş Yazdir", "0") == "1";
}

int HandheldPoller::intervalSeconds() {
    bool ok = false;
    const int seconds =
        ReadParam("POCKETPOS", "Adisyon ve Sipariş Yazdirma Sn Aralığı", "5").trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 5; // an unreadable value counts as 5
}

void HandheldPoller::start(int seconds) {
    // Zero or a negative value means the interval from the parameters.
    m_interval = seconds > 0 ? seconds : intervalSeconds();
    m_stopped = false;
    m_timer.start(m_interval * 1000);
}

void HandheldPoller::stop() {
    // The flag matters when the stop comes during a run: the timer is idle then, and without it
    // the end of the run would start it again.
    m_stopped = true;
    m_timer.stop();
}

void HandheldPoller::runFromTimer() {
    // The timer stays stopped while a run prints and starts again afterwards, whatever happened.
    struct Restart {
        HandheldPoller* p;
        ~Restart() {
            p->m_running = false;
            // Runs on every way out of the function, and reads the stop flag only now, so a stop
            // made during the run is respected.
            if (!p->m_stopped)
                p->m_timer.start(p->m_interval * 1000);
            emit p->runFinished();
        }
    } restart{this};
    m_timer.stop();
    m_running = true;
    bool changed = false;
    Guarded([&] { changed = PollHandheldOrders(); });
    // Not announced while a check is open on this screen, even if tables did change.
    if (changed && ownCheck() == 0)
        emit tablesChanged();
}

bool HandheldPoller::PollHandheldOrders() {
    m_failures = 0;
    PosStatements::fixHandheldChecks();
    const int own = ownCheck();
    // Orders go first because printCheck turns away a check with unsent lines; sent now, they let
    // it print in the same run. Both results are stored before they are combined, so a change in
    // the first does not skip the second.
    const bool orders = sendOrders(own);
    const bool checks = printChecks(own);
    return orders || checks;
}

void HandheldPoller::log(int counter, const QString& table, const QString& text) {
    if (Log)
        Log("Adisyon " + QString::number(counter) + " Masa " + table + ": " + text);
}

bool HandheldPoller::sendOrders(int own) {
    bool changed = false;
    for (int n : counters("SELECT DISTINCT FISCOUNTER FROM ADSSATIR WHERE SIP=0")) {
        if (n == own)
            continue;
        // The try stands inside the loop, so a database error on one check is counted and the next
        // one still gets its turn.
        try {
            Claim claim(n);
            if (!claim)
                continue; // open on a screen or printed by another poller right now
            TDDSet header;
            header.CommandText =
                "SELECT ADISYON.*,(SELECT ADI FROM DEPART WHERE DEPART.KODU=ADISYON.DEPKODU) "
                "AS DEPADI FROM ADISYON WHERE FISCOUNTER=?";
            header.Params = {n};
            header.open();
            if (header.isEmpty())
                continue; // lines whose check is not written yet
            const QString department = header.asString("DEPKODU");
            const QString table = header.asString("MASANO");
            int marked = 0;
            const bool printed = OrderDispatch::PrintTickets(
                header, n, department,
                [&](int place, int lines, const QString& printer) {
                    log(n, table, OrderDispatch::ticketMessage(place, lines, printer));
                },
                &marked);
            if (!printed)
                ++m_failures; // reported; the lines wait for the next run
            // Tested apart from `printed`: when one ticket fails but lines of another were marked,
            // the table still gets its new state.
            if (marked > 0) {
                PosStatements::setTableState(department, table, TableState::OrdersTaken);
                changed = true;
            }
        } catch (const DatabaseError& e) {
            ++m_failures;
            ShowError(e.message);
        }
    }
    return changed;
}

bool HandheldPoller::printChecks(int own) {
    bool changed = false;
    for (int n : counters("SELECT FISCOUNTER FROM ADISYON WHERE DIRTY = 0")) {
        if (n == own)
            continue;
        try {
            // The claim lives until the end of this try block, so it covers the printing and the
            // marking afterwards.
            Claim claim(n);
            if (claim && printCheck(n))
                changed = true;
        } catch (const DatabaseError& e) {
            ++m_failures;
            ShowError(e.message); // the next check follows
        }
    }
    return changed;
}

bool HandheldPoller::printCheck(int n) {
    TMorvaneDB& db = FSDM->DB;
    {
        // Printed by another poller between the list and the claim, or lines
        // still to go to the kitchen first (a merge would mark them sent).
        auto q = db.exec("SELECT DIRTY, FISNO, (SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=0) "
                         "FROM ADISYON WHERE FISCOUNTER=?",
                         {n, n});
        if (!q.next() || q.value(0).toInt() != 0 || q.value(2).toInt() > 0)
            return false;
        const bool numbered = q.value(1).toInt() != 0;
        q.finish();
        TFDM::MergeStoredLines(n);
        auto sum = db.exec("SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR WHERE FISCOUNTER=?", {n});
        // As the handheld wrote it, without discounts or service (those come with the payment's totals);
        // to the cent, as every stored total is.
        const double total = Money::round(sum.next() ? sum.value(0).toDouble() : 0);
        sum.finish();
        db.exec("UPDATE ADISYON SET STOPLAM = ?, TOPLAM = ? WHERE FISCOUNTER=?", {total, total, n});
        // A number drawn on an earlier attempt whose print failed is kept.
        if (!numbered) {
            const auto number = Counters::NextCounter("AdisyonFisNo " + Pos().CurrentDepartment);
            if (!number) {
                ++m_failures; // reported; the check waits for the next run
                return false;
            }
            db.exec("UPDATE ADISYON SET FISNO = ? WHERE FISCOUNTER=?", {*number, n});
        }
    }
    TDDSet header;
    header.CommandText = "SELECT DEPART.ADI AS DEPADI,ADISYON.* FROM ADISYON LEFT JOIN DEPART ON "
                         "ADISYON.DEPKODU=DEPART.KODU WHERE FISCOUNTER=?";
    header.Params = {n};
    header.open();
    TDDSet lines;
    lines.CommandText = "SELECT URUN.ADI AS URUNADI,ADSSATIR.* FROM ADSSATIR LEFT JOIN URUN ON "
                        "ADSSATIR.URUNKODU=URUN.KODU WHERE FISCOUNTER=? ORDER BY ADSSATIR.COUNTER";
    lines.Params = {n};
    lines.open();
    const QString department = header.asString("DEPKODU");
    const QString table = header.asString("MASANO");
    const QString printer = output::PrinterFor(department, output::PrinterRouting::Purpose::Check);
    if (output::PrintTemplate("ADISYON.RPF", &header, &lines, printer) != 1) {
        ++m_failures; // reported; the claim goes and the check prints on a later run
        return false;
    }
    Transaction t(db);
    db.exec("UPDATE MASALAR SET STATU = ? WHERE MASANO=? AND DEPART = ?",
            {int(TableState::CheckPrinted), table, department});
    db.exec("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?", {n});
    db.exec("UPDATE ADISYON SET DIRTY=1, KSAATI=? WHERE FISCOUNTER=?", {Clock::now(), n});
    t.commit();
    log(n, table, "ADISYON.RPF " + printer + " Adlı Yazıcıya Gönderildi.");
    return true;
}

} // namespace pos
