#pragma once

#include "TFSDM.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace bench {

// A fresh installation for one benchmark: an SQLite file, or a new database on
// the PostgreSQL server that DUVO_TEST_PG names; schema and defaults installed,
// the data module created. The PostgreSQL database is dropped afterwards.
struct BenchInstallation {
    QTemporaryDir dir;
    std::unique_ptr<fw::TFSDM> fsdm;
    QString pgDatabase;

    explicit BenchInstallation(bool postgres);
    ~BenchInstallation();
    // "sqlite", and "postgres" when DUVO_TEST_PG names a server.
    static QStringList engines() {
        return qEnvironmentVariable("DUVO_TEST_PG").isEmpty() ? QStringList{"sqlite"}
                                                              : QStringList{"sqlite", "postgres"};
    }
};

// Registers a benchmark timed in milliseconds.
template <typename... Args> void add(const QString& name, Args&&... args) {
    benchmark::RegisterBenchmark(qPrintable(name), std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond);
}

// Keeps each run's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> times;
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints "label: a / b = ratio" when both ran.
    void printRatio(const QString& label, const QString& a, const QString& b) const;

private:
    double timeOf(const QString& name) const;
};

} // namespace bench
