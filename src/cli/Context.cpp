/*
 * Opens the database for a command and gives all commands their common output, number format and
 * option parsing. open() goes from selecting the database through a check that it is a DUVO one to
 * creating the data module, and last switches to the user given by --user; each step relies on the
 * one before it, and the first failure is reported and ends it.
 */
#include "Context.h"

#include "AppContext.h"
#include "Errors.h"
#include "Messages.h"
#include "ScriptedUserInterface.h"
#include "TFSDM.h"
#include "UserLogin.h"

#include <QTextStream>
#include <cstdio>

namespace cli {

using namespace fw;

// Constructor and destructor are defined here because the header only forward-declares TFSDM, and
// unique_ptr needs the complete type to delete it.
Context::Context() = default;
Context::~Context() = default;

bool Context::open() {
    fsdm = std::make_unique<TFSDM>(databaseArguments);
    if (!fsdm->selectDatabase()) {
        fail("Veritabanı bulunamadı; önce 'duvoctl init' çalıştırın ya da --database verin.");
        return false;
    }
    // One connection attempt and one message, before start-up reads or writes anything:
    // a file or database that is not one of ours is left as it is.
    try {
        fsdm->DB.open();
        if (!fsdm->DB.objectExists("CONFIG")) {
            fail("Bu bir DUVO veritabanı değil ya da boş: " + fsdm->DB.DataSourceName() +
                 ". Önce 'duvoctl init' çalıştırın.");
            return false;
        }
    } catch (const DatabaseError& e) {
        fail(e.message);
        return false;
    }
    fsdm->DataModuleCreate();
    // Success of DataModuleCreate() is read from this global flag, not from a return value.
    if (!App().DatabaseReady) {
        fail("Veritabanı bulunamadı; önce 'duvoctl init' çalıştırın ya da --database verin.");
        return false;
    }
    if (!user.isEmpty()) {
        try {
            UserLogin::actAs(user);
        } catch (const ValidationError& e) {
            fail(e.message);
            return false;
        }
    }
    return true;
}

void out(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
}

void fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// Reads standard input to its end before the command goes on, and queues each line as an answer in
// order. It does nothing when the current user interface is not the scripted one.
void answerPasswordsFromStdin() {
    if (auto* ui = dynamic_cast<fw::ScriptedUserInterface*>(&fw::CurrentUserInterface())) {
        QTextStream in(stdin);
        for (QString line; in.readLineInto(&line);)
            ui->enqueue(line);
    }
}

// Gives 12.5 for 12.50 and 0.3 for 0.1 + 0.2. From 1e15 upwards the result is in exponent form.
QString number(double value) {
    return QString::number(value, 'g', 15);
}

bool options(const QStringList& args, int from, const QStringList& names, const QStringList& multi,
             QHash<QString, QStringList>* values) {
    QString current;
    for (int i = from; i < args.size(); ++i) {
        if (args[i].startsWith("--")) {
            current = args[i];
            if (!names.contains(current) && !multi.contains(current))
                return false;
            (*values)[current]; // present, even without a value
            if (!multi.contains(current) && current != "--all") {
                if (i + 1 >= args.size())
                    return false;
                (*values)[current] << args[++i];
                // Clearing the name makes a second bare word after a single-value option an error
                // and not one more value.
                current.clear();
            }
        } else if (multi.contains(current)) {
            (*values)[current] << args[i];
        } else {
            return false;
        }
    }
    return true;
}

} // namespace cli
