// Many terminals on one database: N terminal processes (this program with --terminal), each signed in as its
// own waiter on its own three tables, doing what a busy waiter does through the classes the screen calls:
// open a table, tap products (merging on and off by check), send the order to the kitchen and bar printers
// (raw ports of this process), print the check, take payment in cash and close; again and again.
//  - as fast as they can, N = 1, 2, 4, 8 (up to 4 on SQLite): checks per second, and the ratio to N times one
//    terminal;
//  - a dinner rush (PostgreSQL): 50 terminals each tapping every 0.5 s for 60 s (each from its own moment in
//    the first half second, as waiters do not tap in step), the taps' p50 and p99 beside a lone terminal's
//    tapping the same way for as long in the same run, and the errors.
// Each installation ends with the invariant check (duvoctl verify with the stock) and the printers' capture:
// every line marked sent reached a printer, none on two first tickets. The whole machine's CPU use is shown
// beside the figures: on a small machine the terminals and the server share its cores.
// Usage (Release build): bash scripts/with-postgres.sh build-bench/bench/bench_terminals [--quick]
#include "PrinterCapture.h"
#include "TerminalInstallation.h"
#include "TerminalSession.h"

#include "TFDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Kitchen and bar products of the demo: every check sends to both printers.
const QStringList kProducts{"A01", "A02", "C01", "S01", "I01", "I02"};

struct Outcome {
    int checks = 0, taps = 0, errors = 0;
    QList<double> tapMs;
};

// /proc/stat's busy clock ticks of all cores together.
qint64 busyTicks() {
    QFile f("/proc/stat");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // user nice system idle iowait irq softirq steal, then guest and guest_nice (already in user and nice)
    const QStringList v = QString::fromLatin1(f.readLine()).simplified().split(' ').mid(1, 8);
    qint64 total = 0;
    for (const QString& x : v)
        total += x.toLongLong();
    return total - v.value(3).toLongLong() - v.value(4).toLongLong(); // less idle and waiting
}

// --- one terminal --------------------------------------------------------------------------------------

int terminal(const QStringList& args) {
    const int k = args.value(args.indexOf("--terminal") + 1).toInt();
    const QString home = args.value(args.indexOf("--home") + 1);
    const QStringList database =
        args.contains("--db") ? args.value(args.indexOf("--db") + 1).split(',') : QStringList{};
    const double seconds = args.value(args.indexOf("--seconds") + 1).toDouble();
    const int periodMs = args.contains("--period") ? args.value(args.indexOf("--period") + 1).toInt() : 0;
    bench::TerminalSession s(home, database, "01", bench::TerminalInstallation::waiter(k));
    // Signed in: every terminal starts on the driver's word, for all to run the same seconds together.
    std::printf("READY\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    Outcome o;
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(seconds * 1000);
    // Waiters do not tap in step: each terminal's first tap falls somewhere in the first period.
    qint64 nextTap = periodMs > 0 ? QRandomGenerator(quint32(k)).bounded(periodMs) : 0;
    // The first few failures are told with what the screen would have shown.
    auto fail = [&o, &s](const char* what, const QString& why) {
        if (++o.errors <= 3)
            std::fprintf(stderr, "terminal error (%s): %s\n", what,
                         qPrintable(why.isEmpty() ? s.ui().texts().join(" | ") : why));
    };
    for (int check = 0; clock.elapsed() < deadline; ++check) {
        try {
            if (!s.open(bench::TerminalInstallation::table(k, check % 3 + 1))) {
                fail("open", {});
                continue;
            }
            bool tapped = true;
            for (int t = 0; t < 8; ++t) {
                if (periodMs > 0) {
                    const qint64 wait = nextTap - clock.elapsed();
                    if (wait > 0)
                        QThread::msleep(wait);
                    nextTap = std::max(nextTap, clock.elapsed()) + periodMs;
                }
                const auto start = std::chrono::steady_clock::now();
                // Every other check merges: one product tapped again and again onto one line; the others a
                // new line a tap, of the products in turn.
                const bool merging = check % 2 == 0;
                const bool added = s.tap(kProducts[(check + (merging ? 0 : t)) % kProducts.size()], merging);
                o.tapMs << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                               .count();
                ++o.taps;
                tapped = tapped && added;
            }
            if (!tapped)
                fail("tap", {});
            else if (!s.send())
                fail("send", {});
            else if (!s.print())
                fail("print", {});
            else if (!s.payCash())
                fail("pay", {});
            else if (!s.ui().texts("error").isEmpty())
                fail("message", {});
            else if (clock.elapsed() <= deadline) // a check finished after the time is not counted
                ++o.checks;
        } catch (const std::exception& e) {
            fail("exception", QString::fromUtf8(e.what()));
            s.fdm().CloseCheckDatasets();
        }
        s.ui().clear();
    }
    std::printf("CHECKS %d\nTAPS %d\nERRORS %d\n", o.checks, o.taps, o.errors);
    if (periodMs > 0) {
        std::printf("TAPMS");
        for (double ms : o.tapMs)
            std::printf(" %.3f", ms);
        std::printf("\n");
    }
    return 0;
}

// --- the driver ----------------------------------------------------------------------------------------

struct Printers {
    bench::PrinterCapture kitchen, bar, check;
};

// N terminals at once for `seconds`, each tapping every `periodMs` (0: as fast as it can).
Outcome runTerminals(const bench::TerminalInstallation& install, int n, double seconds, int periodMs,
                     double* cpuBusy) {
    QList<QProcess*> children;
    for (int k = 1; k <= n; ++k) {
        auto* p = new QProcess;
        QStringList args{"--terminal",   QString::number(k), "--home",
                         install.home(), "--seconds",        QString::number(seconds)};
        if (!install.database().isEmpty())
            args << "--db" << install.database().join(',');
        if (periodMs > 0)
            args << "--period" << QString::number(periodMs);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), args);
        children << p;
    }
    // All signed in first (their start is not timed), then all go at once.
    QElapsedTimer signingIn;
    signingIn.start();
    for (QProcess* p : children) {
        while (p->state() != QProcess::NotRunning && !p->canReadLine() && signingIn.elapsed() < 120000)
            p->waitForReadyRead(100);
        if (!p->canReadLine())
            p->kill(); // never signed in: counted as an error below
    }
    for (QProcess* p : children) {
        p->readLine();
        p->write("GO\n");
        p->closeWriteChannel();
    }
    const qint64 busy0 = busyTicks();
    QElapsedTimer wall;
    wall.start();
    // The printers answer meanwhile: the event loop runs until every terminal is done.
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (std::all_of(children.begin(), children.end(),
                        [](QProcess* p) { return p->state() == QProcess::NotRunning; }))
            loop.quit();
    });
    tick.start(20);
    loop.exec();
    // In cores: the CPU time the whole machine spent (terminals, server, printers) over the time it took.
    *cpuBusy = double(busyTicks() - busy0) / double(sysconf(_SC_CLK_TCK)) / double(wall.elapsed()) * 1000.0;
    // The last tickets may still be on their way to the printers: they are taken in before counting.
    QEventLoop drain;
    QTimer::singleShot(1000, &drain, &QEventLoop::quit);
    drain.exec();
    Outcome o;
    for (QProcess* p : children) {
        for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split('\n')) {
            const QStringList w = line.split(' ', Qt::SkipEmptyParts);
            if (w.value(0) == "CHECKS")
                o.checks += w.value(1).toInt();
            else if (w.value(0) == "TAPS")
                o.taps += w.value(1).toInt();
            else if (w.value(0) == "ERRORS")
                o.errors += w.value(1).toInt();
            else if (w.value(0) == "TAPMS")
                for (int i = 1; i < w.size(); ++i)
                    o.tapMs << w[i].toDouble();
        }
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++o.errors;
        delete p;
    }
    return o;
}

double percentile(QList<double> v, double p) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<qsizetype>(v.size() - 1, qsizetype(p * double(v.size())))];
}

// What must hold after the run: duvoctl verify with the stock, and, product by product, what the lines
// marked sent hold is what the first tickets carried (a reprint only repeats what may have been lost); no
// line on two first tickets. (Line by line the sent lines are not all on tickets: a merge of sent lines
// makes a new one.)
int invariants(const bench::TerminalInstallation& install, const Printers& printers) {
    int problems = 0;
    QString out;
    if (install.duvoctl({"verify", "--stock", install.writeStockFile()}, &out) != 0) {
        std::printf("verify:\n%s", qPrintable(out));
        ++problems;
    }
    install.duvoctl({"sql", "SELECT URUNKODU, SUM(ADET) FROM TUMADSSTR WHERE SIP<>0 GROUP BY URUNKODU"},
                    &out);
    QMap<QString, double> first = printers.kitchen.quantities(false),
                          again = printers.kitchen.quantities(true);
    for (auto [k, v] : printers.bar.quantities(false).asKeyValueRange())
        first[k] += v;
    for (auto [k, v] : printers.bar.quantities(true).asKeyValueRange())
        again[k] += v;
    QStringList wrong;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QString product = line.section('\t', 0, 0);
        const double sent = line.section('\t', 1, 1).toDouble();
        // Never sent without a ticket, never a first ticket twice.
        if (sent > first.value(product) + again.value(product) + 1e-6 || first.value(product) > sent + 1e-6)
            wrong << QString("%1 sent %2, first tickets %3, reprints %4")
                         .arg(product)
                         .arg(sent)
                         .arg(first.value(product))
                         .arg(again.value(product));
        first.remove(product);
    }
    for (auto [product, printed] : first.asKeyValueRange())
        wrong << QString("%1 on first tickets %2, sent none").arg(product).arg(printed);
    for (qint64 line : printers.kitchen.printedTwice() + printers.bar.printedTwice())
        wrong << QString("line %1 on two first tickets").arg(line);
    if (!wrong.isEmpty()) {
        std::printf("tickets: %s\n", qPrintable(wrong.join("; ")));
        ++problems;
    }
    return problems;
}

int driver(const QStringList& args) {
    const bool quick = args.contains("--quick"); // a short pass that shows the program works
    const double fastSeconds = quick ? 4 : 15, rushSeconds = quick ? 8 : 60, loneSeconds = rushSeconds;
    const int rushTerminals = quick ? 8 : 50;
    QStringList engines{"sqlite"};
    if (!qEnvironmentVariable("DUVO_TEST_PG").isEmpty())
        engines << "postgres";
    int problems = 0;
    QStringList ratios;
    for (const QString& engine : engines) {
        const bool postgres = engine == "postgres";
        const QList<int> counts = postgres ? QList<int>{1, 2, 4, 8} : QList<int>{1, 2, 4};
        Printers printers;
        bench::TerminalInstallation install(
            postgres, rushTerminals, {printers.kitchen.uri(), printers.bar.uri(), printers.check.uri()});
        std::printf("\n%s: as fast as they can, %.0f s each\n", qPrintable(engine), fastSeconds);
        std::printf("%10s %10s %12s %10s %8s %8s\n", "terminals", "checks", "checks/s", "ratio", "errors",
                    "cores");
        double one = 0;
        for (int n : counts) {
            double cpu = 0;
            const Outcome o = runTerminals(install, n, fastSeconds, 0, &cpu);
            const double rate = o.checks / fastSeconds;
            if (n == 1)
                one = rate;
            const double ratio = one > 0 ? rate / (n * one) : 0;
            std::printf("%10d %10d %12.2f %10.2f %8d %8.2f\n", n, o.checks, rate, ratio, o.errors, cpu);
            if (n == counts.last())
                ratios << QString("%1 %2 terminals: %3 of %2 x one").arg(engine).arg(n).arg(ratio, 0, 'f', 2);
            problems += o.errors > 0;
        }
        if (postgres) {
            double cpu = 0;
            const Outcome lone = runTerminals(install, 1, loneSeconds, 500, &cpu);
            const Outcome rush = runTerminals(install, rushTerminals, rushSeconds, 500, &cpu);
            const double loneP99 = percentile(lone.tapMs, 0.99), rushP99 = percentile(rush.tapMs, 0.99);
            std::printf("\n%s: dinner rush, %d terminals tapping every 0.5 s for %.0f s\n",
                        qPrintable(engine), rushTerminals, rushSeconds);
            std::printf("%10s %8s %10s %10s %8s %8s\n", "", "taps", "p50 ms", "p99 ms", "errors", "cores");
            std::printf("%10s %8d %10.2f %10.2f %8d\n", "lone", int(lone.tapMs.size()),
                        percentile(lone.tapMs, 0.5), loneP99, lone.errors);
            std::printf("%10s %8d %10.2f %10.2f %8d %8.2f\n", "rush", int(rush.tapMs.size()),
                        percentile(rush.tapMs, 0.5), rushP99, rush.errors, cpu);
            ratios << QString("%1 rush p99: %2 x lone")
                          .arg(engine)
                          .arg(loneP99 > 0 ? rushP99 / loneP99 : 0, 0, 'f', 2);
            problems += lone.errors + rush.errors > 0;
        }
        const int broken = invariants(install, printers);
        std::printf("%s invariants: %s\n", qPrintable(engine), broken ? "BROKEN" : "hold");
        problems += broken;
    }
    std::printf("\nratios: %s\n", qPrintable(ratios.join("; ")));
    return problems > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    return args.contains("--terminal") ? terminal(args) : driver(args);
}
