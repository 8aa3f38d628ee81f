/*
 * Turns the duvoctl argument list into one command run and an exit status. Leading options fill
 * m_context and set the standing answer and the clock; then the application state is reset, the
 * tables are registered, and the command is looked up by name in m_commands and called with the
 * remaining arguments. Statuses are 0 for help, 1 for a failure or cancellation raised by the
 * command, 2 for a wrong call and 3 for a question left without an answer; otherwise the command's
 * own result is passed on.
 */
#include "CommandLine.h"

#include "AppContext.h"
#include "BookingCommands.h"
#include "CallerIdCommands.h"
#include "CheckCommands.h"
#include "CheckListCommands.h"
#include "Clock.h"
#include "CustomerCommands.h"
#include "DatabaseCommands.h"
#include "DatabaseSelection.h"
#include "DeliveryCommands.h"
#include "DiscountCommands.h"
#include "Errors.h"
#include "FormTables.h"
#include "FrameworkTables.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "OutputCommands.h"
#include "PosTables.h"
#include "RateCommands.h"
#include "ReportCommands.h"
#include "RoomCommands.h"
#include "ScriptedUserInterface.h"
#include "StdFormCommands.h"
#include "TableCommands.h"
#include "UserCommands.h"
#include "VerifyCommands.h"

#include <QDateTime>

namespace cli {

using namespace fw;

// The order of concatenation is the order of the help list, and if two groups used the same name,
// find would return the earlier one.
CommandLine::CommandLine()
    : m_commands(databaseCommands() + rateCommands() + checkCommands() + tableCommands() + roomCommands() +
                 customerCommands() + reportCommands() + discountCommands() + stdFormCommands() +
                 userCommands() + outputCommands() + callerIdCommands() + deliveryCommands() +
                 bookingCommands() + checkListCommands() + verifyCommands()) {}

// Returns a pointer into m_commands, valid as long as that list is not changed, or nullptr for an
// unknown name.
const Command* CommandLine::find(const QString& name) const {
    for (const Command& c : m_commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

QString CommandLine::usage() const {
    QString text =
        "Kullanım: duvoctl [--home KLASOR] [--database DOSYA|VERITABANI [--server SUNUCU[:PORT] --login "
        "KULLANICI]]\n"
        "                  [--user KOD] [--now \"GG.AA.YYYY SS:DD:ss\"] [--yes|--no] KOMUT ...\n"
        "Komutlar:";
    // summary is read in steps of two, so an odd last entry is skipped. A call longer than 38
    // characters is not cut; its explanation just starts further right.
    for (const Command& c : m_commands)
        for (int i = 0; i + 1 < c.summary.size(); i += 2)
            text += "\n  " + (c.summary[i + 1].isEmpty()
                                  ? c.summary[i]
                                  : c.summary[i].leftJustified(38) + " " + c.summary[i + 1]);
    return text;
}

int CommandLine::run(const QStringList& arguments) {
    // Static because SetUserInterface is given its address, which must stay valid after run
    // returns.
    static ScriptedUserInterface ui;
    ui.setEcho(true);
    SetUserInterface(&ui);

    QStringList args = arguments.mid(1);
    QString database, server, login;
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString option = args.takeFirst();
        // False when no value follows. The else-if chain then falls through to its last branch,
        // which reports the option as unknown or incomplete.
        auto valueOf = [&](QString* target) {
            if (args.isEmpty())
                return false;
            *target = args.takeFirst();
            return true;
        };
        QString now;
        if (option == "--help") {
            out(usage());
            return 0;
        } else if (option == "--home" && valueOf(&m_context.home)) {
        } else if (option == "--database" && valueOf(&database)) {
        } else if (option == "--server" && valueOf(&server)) {
        } else if (option == "--login" && valueOf(&login)) {
        } else if (option == "--dept" && valueOf(&m_context.department)) {
        } else if (option == "--waiter" && valueOf(&m_context.waiter)) {
        } else if (option == "--user" && valueOf(&m_context.user)) {
        } else if (option == "--yes") {
            ui.setStandingAnswer(true);
        } else if (option == "--no") {
            ui.setStandingAnswer(false);
        } else if (option == "--now" && valueOf(&now)) {
            const QDateTime moment = QDateTime::fromString(now, "dd.MM.yyyy HH:mm:ss");
            if (!moment.isValid()) {
                fail("Geçersiz tarih: " + now + " (GG.AA.YYYY SS:DD:ss bekleniyor)");
                return 2;
            }
            Clock::setFixed(moment);
        } else {
            fail("Bilinmeyen ya da eksik seçenek: " + option + "\n" + usage());
            return 2;
        }
    }
    // Without --database the list stays empty. With it, one element means an embedded file; three
    // elements mean a server database, where server and login may be empty strings.
    if (!database.isEmpty())
        m_context.databaseArguments = server.isEmpty() && DatabaseSelection::namesEmbeddedFile(database)
                                          ? QStringList{database}
                                          : QStringList{database, server, login};
    if (args.isEmpty()) {
        fail(usage());
        return 2;
    }
    // The reset has to come before ProgramFolder is set, or it would wipe the folder again.
    App() = AppContext{};
    App().ProgramFolder = InstallFolder::choose(m_context.home);
    InstallFolder::restrictNewFiles(App().ProgramFolder);
    registerFrameworkTables();
    pos::registerPosTables();
    forms::registerFormTables();

    const QString command = args.takeFirst();
    // Help is answered wherever it stands after the command, before anything runs. An unknown
    // command with --help prints the general list and returns 0, not 2.
    if (args.contains("--help")) {
        const Command* known = find(command);
        out(known ? known->usage : usage());
        return 0;
    }
    const Command* found = find(command);
    if (!found) {
        fail("Bilinmeyen komut: " + command + "\n" + usage());
        return 2;
    }
    try {
        return found->run(m_context, args);
    } catch (const ValidationError& e) {
        fail(e.message);
        return 1;
    } catch (const Abort&) {
        fail("İşlem iptal edildi.");
        return 1;
    } catch (const UnansweredQuestion& q) {
        fail("Soru yanıtsız kaldı (--yes ya da --no verin): " + q.text);
        return 3;
    } catch (const DatabaseError& e) {
        fail(e.message);
        return 1;
    }
}

} // namespace cli
