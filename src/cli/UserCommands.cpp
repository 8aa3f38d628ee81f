/*
 * Manages users and named passwords and shows what rights a group or user has on a form. The user
 * and password commands share readPassword, which takes the secret from standard input or from the
 * terminal, so it never stands on the command line. They check their arguments and open the
 * context before asking, and then leave the change to UserAdmin or NamedPasswords. The rights
 * command changes no stored data but does set the user level of the running process before it
 * asks.
 */
#include "UserCommands.h"

#include "AppContext.h"
#include "NamedPasswords.h"
#include "Rights.h"
#include "TFSDM.h"
#include "UserAdmin.h"
#include "UserLogin.h"

#include <QTextStream>
#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace cli {

using namespace fw;

namespace {

const QString UserUsage =
    "Kullanım: duvoctl [genel seçenekler] user add KOD [--name AD] [--group GRUP] [--level 0-7] "
    "[--is-group] [--password-stdin]\n"
    "          duvoctl [genel seçenekler] user passwd KOD [--password-stdin]\n"
    "          duvoctl [genel seçenekler] user list\n"
    "Şifre terminalden sorulur ya da --password-stdin ile standart girdiden okunur; hiçbir zaman "
    "yazılmaz.";
const QString PasswordUsage =
    "Kullanım: duvoctl [genel seçenekler] password set AD [--password-stdin]\n"
    "Adlı bir şifreyi (örneğin \"Sistem Şifresi\", \"Adisyon Satir Sil\") değiştirir; boş şifre "
    "kaldırır.";
const QString RightsUsage =
    "Kullanım: duvoctl [genel seçenekler] rights KOD FORM\n"
    "Grubun ya da kullanıcının o formdaki CanList, CanUpdate ve CanSelect yanıtlarını yazar.";

// A password from standard input (one line) or typed at the terminal without echo.
std::optional<QString> readPassword(bool fromStdin, const QString& prompt) {
    QTextStream in(stdin);
    // An empty line is a valid answer and comes back as an empty string; nullopt is kept for the
    // case where there is nobody to ask, so callers must test the optional and not the text.
    if (fromStdin)
        return in.readLine();
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    // The prompt goes to stderr, out of the way of output that is being piped.
    std::fprintf(stderr, "%s", prompt.toUtf8().constData());
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    // Only the echo bit is cleared, so the terminal still gathers a whole line and backspace
    // works.
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    const QString line = in.readLine();
    // Without this the shell would stay silent after the program ends. The line break below stands
    // in for the Enter that was not echoed.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fprintf(stderr, "\n");
    return line;
}

int user(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    const bool fromStdin = args.removeAll("--password-stdin") > 0;
    const bool isGroup = args.removeAll("--is-group") > 0;
    QString name, group;
    int level = 1;
    // Each option is cut out together with its value, wherever it stands, so that only the code is
    // left to count.
    for (const char* option : {"--name", "--group", "--level"}) {
        const int at = int(args.indexOf(option));
        if (at < 0)
            continue;
        const QString value = args.value(at + 1);
        // An option at the very end has no value to remove: in {"ALI", "--name"} it stands at 1 of
        // 2, so min(2, 2-1) removes one item and stays inside the list; its value is then empty.
        args.remove(at, std::min<qsizetype>(2, args.size() - at));
        if (QString(option) == "--name")
            name = value;
        else if (QString(option) == "--group")
            group = value;
        else
            level = value.toInt();
    }
    const bool shapeOk =
        (verb == "list" && args.isEmpty()) || ((verb == "add" || verb == "passwd") && args.size() == 1);
    if (!shapeOk || level < 0 || level > 7) {
        fail(UserUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    if (verb == "list") {
        // USER is a reserved word in SQL Server, hence the brackets. Any non-zero YGRUBU is
        // printed as 1.
        auto q = c.fsdm->DB.exec("SELECT KODU,ADI,GRUBU,YETKISI,YGRUBU FROM [USER] ORDER BY KODU");
        out("KODU\tADI\tGRUBU\tYETKISI\tGRUP");
        while (q.next())
            out(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toInt() != 0 ? "1" : "0"}
                    .join('\t'));
        return 0;
    }
    // Asked only once the context is open, so nobody types a password for a command that can't go
    // on.
    const auto secret = readPassword(fromStdin, "Şifre: ");
    if (!secret) {
        fail("Şifre okunamadı: terminalden çalıştırın ya da --password-stdin verin.");
        return 2;
    }
    if (verb == "add")
        UserAdmin::addUser(args[0], name, group, level, *secret, isGroup);
    else
        UserAdmin::setPassword(args[0], *secret);
    return 0;
}

int password(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const bool fromStdin = args.removeAll("--password-stdin") > 0;
    // The name must be one argument, so one with a space in it, such as "Sistem Şifresi", has to
    // be quoted.
    if (args.size() != 2 || args[0] != "set") {
        fail(PasswordUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    const auto secret = readPassword(fromStdin, args[1] + ": ");
    if (!secret) {
        fail("Şifre okunamadı: terminalden çalıştırın ya da --password-stdin verin.");
        return 2;
    }
    return NamedPasswords::set(args[1], *secret) ? 0 : 1;
}

int rights(Context& c, const QStringList& args) {
    if (args.size() != 2) {
        fail(RightsUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    // A user is checked under its group, at the group's level, as after its login.
    auto q = c.fsdm->DB.exec("SELECT GRUBU FROM [USER] WHERE KODU=?", {args[0]});
    // With ALI in group KASA the rights of KASA are shown. A code with no row, or with an empty
    // group, is itself taken as the group, which is how a group's own code works here.
    const QString group = q.next() && !q.value(0).toString().isEmpty() ? q.value(0).toString() : args[0];
    // Ends the query before levelOf and the rights calls go on.
    q.finish();
    // Must come before the three calls below, which answer for the level held in the application
    // context; otherwise they would use whatever level was there before.
    App().UserLevel = UserLogin::levelOf(group);
    out("CanList\t" + QString::number(CanList(group, args[1])));
    out("CanUpdate\t" + QString::number(CanUpdate(group, args[1])));
    out("CanSelect\t" + QString::number(CanSelect(group, args[1])));
    return 0;
}

} // namespace

// Three commands in one list; each pairs its function with the usage text that function prints on
// wrong arguments.
QList<Command> userCommands() {
    return {
        {"user", {"user add|passwd|list ...", "kullanıcılar"}, UserUsage, user},
        {"password", {"password set AD", "adlı şifreyi değiştirir"}, PasswordUsage, password},
        {"rights",
         {"rights KOD FORM", "grubun ya da kullanıcının form yetkilerini yazar"},
         RightsUsage,
         rights},
    };
}

} // namespace cli
