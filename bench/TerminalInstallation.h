#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// The installation several terminal processes share: the demo (made by duvoctl) on an SQLite file in a
// temporary folder, or on a new database of the PostgreSQL server DUVO_TEST_PG names (dropped afterwards),
// with a waiter and three tables of department 01 a terminal (waiter Wk, tables Wk-1 … Wk-3), every product
// stocked, the order and check printers at the addresses given, and order tickets that name each line
// ("[COUNTER]"), so that a capture of the printers shows which lines reached them.
class TerminalInstallation {
public:
    struct Printers {
        QString kitchen, bar, check;
    };
    TerminalInstallation(bool postgres, int terminals, const Printers& printers);
    ~TerminalInstallation();

    QString home() const { return m_dir.path(); }
    // What a terminal process gives its data module: empty (Database.Ini of the folder) or the server's.
    QStringList database() const { return m_database; }
    // The same as duvoctl's options.
    QStringList duvoctlOptions() const;
    static QString waiter(int k) { return QString("W%1").arg(k, 2, 10, QChar('0')); }
    static QString table(int k, int t) { return waiter(k) + "-" + QString::number(t); }
    // Each product's stock before any line.
    const QMap<QString, double>& stockAtStart() const { return m_stock; }
    // The stock as "KODU<TAB>STOCK" lines, for duvoctl verify --stock.
    QString writeStockFile() const;
    // Runs duvoctl on the installation; its exit status (its output in `out`).
    int duvoctl(const QStringList& args, QString* out = nullptr) const;

private:
    QTemporaryDir m_dir;
    QStringList m_database;
    QString m_pgDatabase, m_pgHost, m_pgUser;
    QMap<QString, double> m_stock;
};

} // namespace bench
