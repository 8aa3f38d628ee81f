#pragma once

#include <QStringList>
#include <memory>

namespace fw {
class TFSDM;
}

namespace cli {

// duvoctl: administration without a screen. Global options come before the
// command; see usage().
class CommandLine {
public:
    CommandLine();
    ~CommandLine();
    int run(const QStringList& arguments);

private:
    int init(const QStringList& args);
    int param(const QStringList& args);
    int sql(const QStringList& args);
    int counter(const QStringList& args);
    int date(const QStringList& args);
    int demo();
    int rates(const QStringList& args);
    int rate(const QStringList& args);
    int check(const QStringList& args);
    int poll(const QStringList& args);
    int user(const QStringList& args);
    int password(const QStringList& args);
    int rights(const QStringList& args);
    int words(const QStringList& args);
    int templateRender(const QStringList& args);
    int print(const QStringList& args);
    int printers();
    QString usage() const;
    QString usageOf(const QString& command) const;
    void fail(const QString& message) const;
    bool openContext(); // creates the data module on the chosen database

    QString m_home;
    QStringList m_databaseArguments;
    QString m_department;
    QString m_waiter;
    std::unique_ptr<fw::TFSDM> m_fsdm;
};

} // namespace cli
