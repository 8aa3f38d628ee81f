#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace fw {
class TFSDM;
}

namespace cli {

// What the options before the command chose, and the data module once a
// command opens the database.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    QString home;
    QStringList databaseArguments; // an embedded file, or database, server and login
    QString department;            // --dept
    QString waiter;                // --waiter
    QString user;                  // --user: the user the command acts as (rights, log)
    std::unique_ptr<fw::TFSDM> fsdm;

    // Creates the data module on the chosen database. One connection attempt and
    // one message, before start-up reads or writes anything: a file or database
    // that is not one of ours is left as it is. False (said on stderr) when it failed.
    bool open();
};

// Output for scripts: one line on standard output; one clear line on stderr.
void out(const QString& line);
void fail(const QString& message);
// Options after the first `from` arguments: each of `names` takes one value ("--all" none), each of
// `multi` the values up to the next option. False on anything else.
bool options(const QStringList& args, int from, const QStringList& names, const QStringList& multi,
             QHash<QString, QStringList>* values);
// Each password a command asks for takes the next line of standard input (--password-stdin).
void answerPasswordsFromStdin();
// A number as scripts read it: a point, no grouping, at most 15 significant digits.
QString number(double value);

} // namespace cli
