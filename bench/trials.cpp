// The fault trials (scripts/trials.sh runs them on both engines):
//  kills        a worker (this program with --worker) repeats the postings that change several rows together
//               (taps with their stock, sends with their sent marks, merges, table moves, line transfers,
//               payment and close, room charges, counters, the Z report) while this driver kills it with
//               SIGKILL at random moments and starts it again; after every kill the invariants are read;
//  server       8 terminals work while the PostgreSQL server is stopped and started again: each says the
//               connection was lost in Turkish, and goes on by itself once the server is back;
//  disk         the SQLite file's disk fills (a file size limit): the postings fail with a message and the
//               file stays readable and sound.
// The invariants: duvoctl verify with the stock, and, product by product, what the lines marked sent hold
// against what the order tickets carried (the printers are raw ports of this driver).
//  together     the same 8 terminals on the same checks, without the server's loss.
// Usage: trials kills|together|server|disk [--kills N] [--postgres]
#include "PrinterCapture.h"
#include "TerminalInstallation.h"
#include "TerminalSession.h"

#include "Counters.h"
#include "Errors.h"
#include "RoomSelection.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "XReport.h"
#include "ZReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

const QStringList kProducts{"A01", "A02", "C01", "S01", "I01", "I02"};
constexpr int kTerminals = 8; // waiters and tables in the installation: W01 … W08, three tables each

QString arg(const QStringList& args, const QString& name, const QString& missing = {}) {
    const int at = int(args.indexOf(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : missing;
}

// --- the worker ----------------------------------------------------------------------------------------

// An open check of department 01 at random, with its table; 0 when there is none.
std::pair<int, QString> someOpenCheck(QRandomGenerator& random) {
    QList<std::pair<int, QString>> open;
    for (auto q = fw::FSDM->DB.exec("SELECT FISCOUNTER, MASANO FROM ADISYON WHERE DEPKODU='01' AND "
                                    "SUBSTR(MASANO,1,1)<>'Z'");
         q.next();)
        open.append({q.value(0).toInt(), q.value(1).toString()});
    return open.isEmpty() ? std::pair{0, QString()} : open[random.bounded(int(open.size()))];
}

QString someTable(QRandomGenerator& random) {
    return bench::TerminalInstallation::table(1 + random.bounded(kTerminals), 1 + random.bounded(3));
}

QString freeTable(QRandomGenerator& random) {
    for (int tries = 0; tries < 30; ++tries) {
        const QString t = someTable(random);
        auto q = fw::FSDM->DB.exec("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01' AND MASANO=?", {t});
        if (q.next() && q.value(0).toInt() == 0)
            return t;
    }
    return {};
}

// DUVO_TRIALS_LOG=FOLDER: each worker writes what it did, one posting a line, to a file of its own there.
void note(const QString& what) {
    static FILE* log = [] {
        const QString folder = qEnvironmentVariable("DUVO_TRIALS_LOG");
        return folder.isEmpty() ? nullptr
                                : std::fopen(qPrintable(folder + "/worker-" +
                                                        QString::number(QCoreApplication::applicationPid())),
                                             "a");
    }();
    if (log) {
        std::fprintf(log, "%lld %s\n", QDateTime::currentMSecsSinceEpoch(), qPrintable(what));
        std::fflush(log);
    }
}

// Prints, then pays: in cash, or, in hotel mode, on room 101's folio (the room chosen on the check first,
// as the waiter does).
void settle(bench::TerminalSession& s, int check, bool hotel) {
    if (!s.fdm().OpenCheck("", check))
        return;
    if (hotel)
        settlement::RoomSelection::select(s.fdm(), "101", {}, {});
    if (!s.print())
        return;
    const bool ok = hotel ? s.chargeRoom("101") : s.payCash();
    note(QString("%1 %2%3").arg(hotel ? "charged" : "paid").arg(check).arg(ok ? "" : " refused"));
}

int worker(const QStringList& args) {
    const bool hotel = args.contains("--hotel");
    QRandomGenerator random(arg(args, "--seed", "1").toUInt());
    bench::TerminalSession s(arg(args, "--home"),
                             args.contains("--db") ? arg(args, "--db").split(',') : QStringList{}, "01",
                             bench::TerminalInstallation::waiter(arg(args, "--waiter", "1").toInt()));
    // A full disk: writes past the limit fail instead of ending the process.
    if (args.contains("--file-limit")) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{rlim_t(arg(args, "--file-limit").toLongLong()),
                     rlim_t(arg(args, "--file-limit").toLongLong())};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::printf("READY\n"); // signed in: the postings begin
    std::fflush(stdout);
    const int rounds = arg(args, "--rounds", "0").toInt(); // 0: until killed or the time is up
    const qint64 seconds = arg(args, "--seconds", "0").toLongLong();
    QElapsedTimer clock;
    clock.start();
    int refused = 0, failed = 0, late = 0; // late: rounds that went through in the last quarter of the time
    QStringList said;
    for (int round = 0; (rounds == 0 || round < rounds) && (seconds == 0 || clock.elapsed() < seconds * 1000);
         ++round) {
        const int failedBefore = failed;
        try {
            const int what = random.bounded(100);
            if (what < 40) { // a waiter at a table: taps and the order
                const int check = s.open(someTable(random));
                note(QString("open %1").arg(check));
                if (!check)
                    continue;
                for (int t = random.bounded(1, 5); t > 0; --t) {
                    const QString product = kProducts[random.bounded(int(kProducts.size()))];
                    note(QString("tap %1 %2").arg(check).arg(product));
                    if (s.tap(product, random.bounded(2) == 0))
                        note(QString("tapped %1").arg(check));
                }
                note(QString("send %1").arg(check));
                if (s.send())
                    note(QString("sent %1").arg(check));
            } else if (what < 60) {
                if (const auto [check, table] = someOpenCheck(random); check) {
                    note(QString("settle %1").arg(check));
                    settle(s, check, hotel);
                    note(QString("settled %1").arg(check));
                }
            } else if (what < 68) {
                const auto a = someOpenCheck(random), b = someOpenCheck(random);
                if (a.first && b.first && a.first != b.first) {
                    note(QString("merge %1 %2").arg(a.first).arg(b.first));
                    if (s.merge(a.first, b.first))
                        note(QString("merged %1").arg(b.first));
                }
            } else if (what < 76) {
                const auto [check, table] = someOpenCheck(random);
                const QString to = freeTable(random);
                if (check && !to.isEmpty()) {
                    note(QString("move %1 %2").arg(check).arg(to));
                    s.move(check, to);
                    note(QString("moved %1").arg(check));
                }
            } else if (what < 86) {
                const auto [check, table] = someOpenCheck(random);
                const QString to = someTable(random);
                if (check && to != table) {
                    note(QString("transfer %1 %2").arg(check).arg(to));
                    if (s.transfer(check, to))
                        note(QString("transferred %1").arg(check));
                }
            } else if (what < 98) {
                for (int i = 0; i < 3; ++i)
                    if (const auto n = fw::Counters::NextCounter("DENEME"))
                        note(QString("counter %1").arg(*n));
            } else { // the end of the day: every check paid, then the Z
                for (auto open = someOpenCheck(random); open.first; open = someOpenCheck(random)) {
                    note(QString("settle %1 (day)").arg(open.first));
                    settle(s, open.first, hotel);
                }
                note("z");
                settlement::XReport::Options day;
                day.department = "01";
                day.departmentName = "RESTORAN";
                settlement::ZReport::run(day, {}, false);
                note("z-done");
            }
        } catch (const fw::ValidationError& e) {
            note("refused " + e.message);
            ++refused; // a rule said no: as on the screen
        } catch (const std::exception& e) {
            note(QString("failed ") + e.what());
            ++failed;
            said << QString::fromUtf8(e.what());
        }
        s.fdm().CloseCheckDatasets();
        for (const QString& text : s.ui().texts("error"))
            said << text;
        const bool errorShown = !s.ui().texts("error").isEmpty();
        s.ui().clear();
        if (seconds > 0 && clock.elapsed() > seconds * 750 && failed == failedBefore && !errorShown)
            ++late;
    }
    std::printf("REFUSED %d\nFAILED %d\nLATE %d\n", refused, failed, late);
    said.removeDuplicates();
    for (const QString& text : said.mid(0, 20))
        std::printf("SAID %s\n", qPrintable(text.simplified()));
    return 0;
}

// --- the driver ----------------------------------------------------------------------------------------

struct Printers {
    bench::PrinterCapture kitchen, bar, check;
};

// Waits for a process while the printers take what it sends.
void await(QProcess& p) {
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    QEventLoop drain; // the last tickets on their way
    QTimer::singleShot(300, &drain, &QEventLoop::quit);
    drain.exec();
}

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QStringList workerArgs(const bench::TerminalInstallation& install, const QStringList& more) {
    QStringList a{"--worker", "--home", install.home()};
    if (!install.database().isEmpty())
        a << "--db" << install.database().join(',');
    return a + more;
}

// What must hold: verify with the stock, and what the lines marked sent hold against the tickets, product by
// product: nothing sent without a ticket; a first ticket carries no more than was sent, or is waiting for
// its sent mark (a ticket begun, the worker killed before the mark); no line on two first tickets.
QStringList broken(const bench::TerminalInstallation& install, const Printers& printers) {
    QStringList found;
    QString out;
    if (install.duvoctl({"verify", "--stock", install.writeStockFile()}, &out) != 0)
        found << out.split('\n', Qt::SkipEmptyParts).mid(1);
    auto quantities = [&](const QString& sql) {
        QMap<QString, double> q;
        install.duvoctl({"sql", sql}, &out);
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts).mid(1))
            q[line.section('\t', 0, 0)] += line.section('\t', 1, 1).toDouble();
        return q;
    };
    const QMap<QString, double> sent =
        quantities("SELECT URUNKODU, SUM(ADET) FROM TUMADSSTR WHERE SIP<>0 GROUP BY URUNKODU");
    const QMap<QString, double> waiting = quantities(
        "SELECT L.URUNKODU, SUM(L.ADET) FROM ADSSATIR L INNER JOIN SIPBASKI B ON B.COUNTER=L.COUNTER WHERE "
        "L.SIP=0 GROUP BY L.URUNKODU");
    QMap<QString, double> first = printers.kitchen.quantities(false),
                          again = printers.kitchen.quantities(true);
    for (auto [k, v] : printers.bar.quantities(false).asKeyValueRange())
        first[k] += v;
    for (auto [k, v] : printers.bar.quantities(true).asKeyValueRange())
        again[k] += v;
    for (const QString& product : kProducts) {
        const double s = sent.value(product), f = first.value(product), a = again.value(product);
        if (s > f + a + 1e-6)
            found << QString("siparis\t%1\t%2 gönderildi, fişlerde %3").arg(product).arg(s).arg(f + a);
        if (f > s + waiting.value(product) + 1e-6)
            found << QString("siparis\t%1\tilk fişlerde %2, gönderilen %3").arg(product).arg(f).arg(s);
    }
    for (qint64 line : printers.kitchen.printedTwice() + printers.bar.printedTwice())
        found << QString("siparis\t%1\tiki ilk fişte").arg(line);
    return found;
}

// The worker's notes (DUVO_TRIALS_LOG) of one run: "<ms> <what> …" a line.
QStringList notesOf(const QString& folder, qint64 pid) {
    QFile f(folder + "/worker-" + QString::number(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

int kills(const QStringList& args, bool postgres) {
    const int count = arg(args, "--kills", "200").toInt();
    Printers printers;
    bench::TerminalInstallation install(postgres, kTerminals,
                                        {printers.kitchen.uri(), printers.bar.uri(), printers.check.uri()});
    // The workers note what they do: where each kill fell, and what went through.
    const QString notes = install.home() + "/trials-notes";
    QDir().mkpath(notes);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DUVO_TRIALS_LOG", notes);
    QRandomGenerator random(20270104);
    int crashes = 0;
    QMap<QString, int> killedIn, done;
    QMap<qint64, int> numbers; // each number the counter gave, and how often
    QElapsedTimer clock;
    clock.start();
    for (int k = 1; k <= count; ++k) {
        // The second half in hotel mode: payments become room charges on the guest's folio.
        const bool hotel = k > count / 2;
        if (k == count / 2 + 1 &&
            install.duvoctl({"param", "set", "Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0"}) != 0) {
            std::printf("kills: the hotel mode could not be set\n");
            return 1;
        }
        QProcess w;
        w.setProcessEnvironment(env);
        w.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w.start(QCoreApplication::applicationFilePath(),
                workerArgs(install, QStringList{"--seed", QString::number(k), "--waiter",
                                                QString::number(1 + k % kTerminals)} +
                                        (hotel ? QStringList{"--hotel"} : QStringList{})));
        w.waitForStarted();
        const qint64 pid = w.processId();
        // Killed after it signed in, anywhere in its postings.
        QElapsedTimer signingIn;
        signingIn.start();
        while (w.state() != QProcess::NotRunning && !w.canReadLine() && signingIn.elapsed() < 60000)
            w.waitForReadyRead(50);
        pause(random.bounded(1500));
        if (w.state() == QProcess::NotRunning) {
            ++crashes; // it ended by itself: a crash
            std::printf("kill %d: the worker ended by itself (%d)\n", k, w.exitCode());
        } else {
            ::kill(pid_t(pid), SIGKILL);
        }
        await(w);
        const QStringList lines = notesOf(notes, pid);
        QFile::remove(notes + "/worker-" + QString::number(pid)); // a later worker may get the same pid
        for (const QString& line : lines) {
            const QString what = line.section(' ', 1, 1) + (line.endsWith(" refused") ? " refused" : "");
            ++done[what];
            if (what == "counter")
                ++numbers[line.section(' ', 2, 2).toLongLong()];
        }
        ++killedIn[lines.isEmpty() ? QString("start") : lines.last().section(' ', 1, 1)];
        QStringList found = broken(install, printers);
        for (auto [number, times] : numbers.asKeyValueRange())
            if (times > 1)
                found << QString("numara\tDENEME\t%1 sayaçtan %2 kez alındı").arg(number).arg(times);
        if (!found.isEmpty()) {
            std::printf("kill %d (%s): %s\n", k, hotel ? "hotel" : "restaurant",
                        qPrintable(found.join("\n  ")));
            return 1;
        }
    }
    auto listed = [](const QMap<QString, int>& m) {
        QStringList out;
        for (auto [what, n] : m.asKeyValueRange())
            out << QString("%1 %2").arg(what).arg(n);
        return out.join(", ");
    };
    QString made;
    install.duvoctl({"sql", "SELECT COUNT(*) FROM TUMADS"}, &made);
    std::printf("%s: %d kills in %.0f s, the invariants read after each: hold; %d crashes; %s checks made; "
                "%d tickets\n  killed during: %s\n  postings begun and (-ed) ended: %s\n",
                postgres ? "postgres" : "sqlite", count, clock.elapsed() / 1000.0, crashes,
                qPrintable(made.section('\n', 1, 1)), printers.kitchen.jobs() + printers.bar.jobs(),
                qPrintable(listed(killedIn)), qPrintable(listed(done)));
    // Every kind of posting went through, the room charges and the Z included (in a run long enough for
    // each to come up).
    QStringList never;
    for (const char* what :
         {"tapped", "sent", "paid", "charged", "merged", "moved", "transferred", "counter", "z-done"})
        if (count >= 100 && done.value(what) == 0)
            never << what;
    if (!never.isEmpty())
        std::printf("kills: never went through: %s\n", qPrintable(never.join(", ")));
    return crashes > 0 || !never.isEmpty() ? 1 : 0;
}

// 8 terminals on the same checks at once (each picks any open check of the department), with the server
// stopped and started again under them (`stop`), or without.
int serverLoss(const QStringList& args, bool stop, bool postgres) {
    const QString server = qEnvironmentVariable("DUVO_TEST_PG_SERVER");
    if (stop && server.isEmpty()) {
        std::printf("server: DUVO_TEST_PG_SERVER is not set (run under scripts/with-postgres.sh)\n");
        return 1;
    }
    Printers printers;
    bench::TerminalInstallation install(postgres, kTerminals,
                                        {printers.kitchen.uri(), printers.bar.uri(), printers.check.uri()});
    QList<QProcess*> workers;
    for (int k = 0; k < kTerminals; ++k) {
        auto* w = new QProcess;
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w->start(QCoreApplication::applicationFilePath(),
                 workerArgs(install, {"--seed", QString::number(100 + k), "--seconds", "24", "--waiter",
                                      QString::number(k + 1)}));
        workers << w;
    }
    if (stop) {
        pause(4000);
        QProcess::execute(server, {"stop"});
        pause(5000);
        QProcess::execute(server, {"start"});
    }
    for (QProcess* w : workers)
        await(*w);
    int problems = 0;
    QStringList said;
    for (QProcess* w : workers) {
        const QString out = QString::fromUtf8(w->readAllStandardOutput());
        // It finished its time, and worked again once the server was back.
        if (w->exitStatus() != QProcess::NormalExit || w->exitCode() != 0 ||
            out.section("LATE ", 1).section('\n', 0, 0).toInt() == 0) {
            ++problems;
            std::printf("server: a terminal did not go on after the server came back (%d)\n%s", w->exitCode(),
                        qPrintable(out));
        }
        for (const QString& line : out.split('\n'))
            if (line.startsWith("SAID "))
                said << line.mid(5);
        delete w;
    }
    said.removeDuplicates();
    // The loss is said in Turkish: the connection's own message.
    const bool told = !stop || std::any_of(said.begin(), said.end(),
                                           [](const QString& s) { return s.contains("Bağlantı"); });
    const QStringList found = broken(install, printers);
    std::printf("%s: %d terminals on the same checks%s; the loss said: %s; what they said:\n  %s\n"
                "invariants: %s\n",
                postgres ? "postgres" : "sqlite", kTerminals, stop ? " through a server stop and start" : "",
                stop ? (told ? "yes" : "NO") : "-", qPrintable(said.mid(0, 8).join("\n  ")),
                found.isEmpty() ? "hold" : qPrintable(found.join("; ")));
    return problems == 0 && told && found.isEmpty() ? 0 : 1;
}

int diskFull() {
    Printers printers;
    bench::TerminalInstallation install(false, kTerminals,
                                        {printers.kitchen.uri(), printers.bar.uri(), printers.check.uri()});
    // The file may grow by a few pages, then the disk is full.
    qint64 size = 0;
    for (const QFileInfo& f : QDir(install.home() + "/DB").entryInfoList(QDir::Files))
        size = std::max(size, f.size());
    QProcess w;
    w.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    w.start(QCoreApplication::applicationFilePath(),
            workerArgs(install, {"--seed", "7", "--rounds", "300", "--file-limit",
                                 QString::number(size + 64 * 1024)}));
    await(w);
    const QString out = QString::fromUtf8(w.readAllStandardOutput());
    const int failed = out.section("FAILED ", 1).section('\n', 0, 0).toInt();
    QString integrity;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "integrity");
        db.setDatabaseName(install.home() + "/DB/DUVO.db");
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("PRAGMA integrity_check") && q.next())
                integrity = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("integrity");
    const QStringList found = broken(install, printers);
    std::printf(
        "disk: %d postings failed on the full disk; what was said:\n  %s\nintegrity: %s; invariants: %s\n",
        failed, qPrintable(out.section("SAID ", 1).left(300).simplified()), qPrintable(integrity),
        found.isEmpty() ? "hold" : qPrintable(found.join("; ")));
    const bool told = out.contains("disk dolu");
    return w.exitCode() == 0 && failed > 0 && told && integrity == "ok" && found.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--worker"))
        return worker(args);
    const QString trial = args.value(1);
    if (trial == "kills")
        return kills(args, args.contains("--postgres"));
    if (trial == "server")
        return serverLoss(args, true, true);
    if (trial == "together")
        return serverLoss(args, false, args.contains("--postgres"));
    if (trial == "disk")
        return diskFull();
    std::fprintf(stderr,
                 "Kullanım: trials kills [--kills N] [--postgres] | together [--postgres] | server | disk\n");
    return 2;
}
