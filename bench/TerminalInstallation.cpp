/*
 * Builds a ready restaurant installation by running duvoctl as a child process, one command after
 * another, and takes it down again. The constructor's order matters: the server database must
 * exist before init, the demo before the rows and parameters laid over it, and the stock is read
 * back after it was set. The database fields filled at the start decide which options each later
 * duvoctl call gets and whether the destructor has a database to drop. A command that fails ends
 * the construction with an exception.
 */
#include "TerminalInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// Splits "host=db port=5433" at the spaces into host → db and port → 5433. Only the first equals
// sign of a part divides it, so a value may hold more of them. An unset variable gives an empty
// map.
QMap<QString, QString> pgSettings() {
    QMap<QString, QString> s;
    for (const QString& part : qEnvironmentVariable("DUVO_TEST_PG").split(' ', Qt::SkipEmptyParts))
        s.insert(part.section('=', 0, 0), part.section('=', 1));
    return s;
}

// Waits up to five minutes for the command. A crash gives -1, so callers that test for zero treat
// it like a failed command. The output replaces what `out` held.
int run(const QStringList& args, QString* out) {
    QProcess p;
    p.start(DUVOCTL_PATH, args);
    p.waitForFinished(300000);
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TerminalInstallation::TerminalInstallation(bool postgres, int terminals, const Printers& printers) {
    // DUVO_TERMINALS_KEEP: the folder (and the server's database) stay for a look afterwards.
    if (qEnvironmentVariableIsSet("DUVO_TERMINALS_KEEP")) {
        m_dir.setAutoRemove(false);
        std::fprintf(stderr, "installation: %s\n", qPrintable(m_dir.path()));
    }
    if (postgres) {
        const QMap<QString, QString> s = pgSettings();
        // The process id keeps the databases of runs at the same time apart.
        m_pgDatabase = QString("duvo_terminals_%1").arg(QCoreApplication::applicationPid());
        m_pgHost = s.value("host") + ":" + s.value("port", "5432");
        m_pgUser = s.value("user");
        const QStringList admin{"--database", s.value("dbname", "postgres"), "--server", m_pgHost, "--login",
                                m_pgUser};
        QProcess::execute("psql",
                          {"-h", s.value("host"), "-p", s.value("port", "5432"), "-U", m_pgUser, "-d",
                           s.value("dbname", "postgres"), "-q", "-c", "CREATE DATABASE " + m_pgDatabase});
        m_database = {m_pgDatabase, m_pgHost, m_pgUser};
    }
    auto must = [this](const QStringList& args) {
        QString out;
        if (duvoctl(args, &out) != 0)
            throw std::runtime_error(("duvoctl " + args.join(' ') + " failed").toStdString());
        return out;
    };
    must({"init"});
    must({"demo"});
    QStringList waiters, tables;
    for (int k = 1; k <= terminals; ++k) {
        waiters << QString("('%1','GARSON %1','9%2','01')").arg(waiter(k)).arg(k, 3, 10, QChar('0'));
        // Terminal 7 gets tables W07-1, W07-2 and W07-3, the names a session later builds with the
        // same table() call.
        for (int t = 1; t <= 3; ++t)
            tables << QString("('01','%1',4,0,0,0)").arg(table(k, t));
    }
    must({"sql", "INSERT INTO GARSON (GKODU,GADI,GSIFRE,DEPKODU) VALUES " + waiters.join(',')});
    must({"sql", "INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS) VALUES " + tables.join(',')});
    must({"sql", "UPDATE URUN SET KALAN=100000"});
    // The first line of the output is skipped; each further one is a code, a tab and the stock.
    // Reading it back makes the baseline what the database really holds.
    for (const QString& line :
         must({"sql", "SELECT KODU, KALAN FROM URUN"}).split('\n', Qt::SkipEmptyParts).mid(1))
        m_stock[line.section('\t', 0, 0)] = line.section('\t', 1, 1).toDouble();
    const QList<std::pair<QString, QString>> params{{"01 Nolu Departman 1.GrupYazicisi", printers.kitchen},
                                                    {"01 Nolu Departman 2.GrupYazicisi", printers.bar},
                                                    {"01 Nolu Departman Adisyon Yazıcısı", printers.check}};
    for (const auto& [key, printer] : params)
        must({"param", "set", "Yazici Ayarlari", key, printer});
    // A table paid is free again at once, for the waiter's next check; no language is asked.
    must({"param", "set", "Masa İşlem", "Masa Kalkınca Masayı Kirli Statüsüne Koy", "0"});
    must({"param", "set", "Dil", "Adisyon Dil Seçenekleri Sunulsun", "0"});
    must({"param", "set", "Printer", "Yazici Zaman Asimi (sn)", "20"});
    // The order ticket names each line it carries, so that the printers' capture can be read back.
    QString tsr = "Tsr";
    // On a file system that tells case apart, a fixed spelling could miss the existing folder.
    for (const QString& folder : QDir(home()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (folder.compare("Tsr", Qt::CaseInsensitive) == 0)
            tsr = folder; // the folder the demo made, whatever its case
    QFile ticket(home() + "/" + tsr + "/SIPARIS.RPF");
    if (!ticket.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("SIPARIS.RPF");
    // The fields stand in the order PrinterCapture's pattern reads them: the word SATIR, counter,
    // product, quantity. Changing one side without the other leaves the capture with no matches.
    ticket.write(" SIPARIS [MASANO   ]\r\n ----\r\n{SATIR [COUNTER   ] [URUNKODU] [ADET]}\r\n\r\n");
}

TerminalInstallation::~TerminalInstallation() {
    if (m_pgDatabase.isEmpty() || qEnvironmentVariableIsSet("DUVO_TERMINALS_KEEP"))
        return;
    const QMap<QString, QString> s = pgSettings();
    // FORCE ends sessions still connected, which would otherwise make the server refuse the drop.
    QProcess::execute("psql", {"-h", s.value("host"), "-p", s.value("port", "5432"), "-U", m_pgUser, "-d",
                               s.value("dbname", "postgres"), "-q", "-c",
                               "DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)"});
}

QStringList TerminalInstallation::duvoctlOptions() const {
    QStringList o{"--home", home()};
    if (!m_pgDatabase.isEmpty())
        o << "--database" << m_pgDatabase << "--server" << m_pgHost << "--login" << m_pgUser;
    return o;
}

int TerminalInstallation::duvoctl(const QStringList& args, QString* out) const {
    return run(duvoctlOptions() + args, out);
}

// Writes the stock from before the run, not the present one, as in "A01", a tab and "100000.000".
// The decimal point does not depend on the locale. Each call overwrites the file.
QString TerminalInstallation::writeStockFile() const {
    const QString path = home() + "/stock.tsv";
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (auto it = m_stock.cbegin(); it != m_stock.cend(); ++it)
        f.write((it.key() + "\t" + QString::number(it.value(), 'f', 3) + "\n").toUtf8());
    return path;
}

} // namespace bench
