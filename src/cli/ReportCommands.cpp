#include "ReportCommands.h"

#include "Errors.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "PosSession.h"
#include "ScriptedUserInterface.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "UserInterface.h"
#include "XReport.h"

#include <QTextStream>
#include <cstdio>

namespace cli {

using namespace fw;

namespace {

const QString ReportUsage =
    "Kullanım: duvoctl [genel seçenekler] --dept KOD report x [--all] [--password-stdin]\n"
    "--dept departmanının (--all: tüm departmanların, \"Genel X Raporuna Giriş\" şifresiyle) X raporunu "
    "yazar.\n"
    "--password-stdin: sorulan her şifre standart girdinin bir satırıyla yanıtlanır.";

int report(Context& c, const QStringList& args) {
    const bool all = args.contains("--all");
    const bool passwords = args.contains("--password-stdin");
    const bool known = args.value(0) == "x" && args.size() == 1 + int(all) + int(passwords);
    if (!known || (!all && c.department.isEmpty())) {
        fail(ReportUsage);
        return 2;
    }
    if (passwords) // each question of a password takes the next line
        if (auto* ui = dynamic_cast<ScriptedUserInterface*>(&CurrentUserInterface())) {
            QTextStream in(stdin);
            for (QString line; in.readLineInto(&line);)
                ui->enqueue(line);
        }
    if (!c.open())
        return 1;
    startPosSession(c);
    settlement::XReport::Options options;
    options.allDepartments = all;
    options.department = c.department;
    auto q = FSDM->DB.exec("SELECT ADI FROM DEPART WHERE KODU=?", {c.department});
    options.departmentName = q.next() ? q.value(0).toString() : c.department;
    if (all && !AskPassword("Genel X Raporuna Giriş"))
        return 1;
    QString typed;
    if (!CurrentUserInterface().inputQuery("Şifre", "X Raporu Şifresini Giriniz", typed, true))
        return 1;
    options.receiptedOnly = settlement::XReport::receiptedOnlyFor(typed);
    for (const QString& line : settlement::XReport::build(options))
        out(line);
    return 0;
}

} // namespace

QList<Command> reportCommands() {
    return {{"report", {"report x [--all]", "X raporu (departman ya da genel)"}, ReportUsage, report}};
}

} // namespace cli
