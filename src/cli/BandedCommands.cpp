/*
 * Runs the report commands of the command line and turns their outcome into an exit code. Each
 * branch checks its arguments before it opens the context and starts the POS session, so a usage
 * error returns 2 without touching the database. The verbs menu and rpr go through the user's
 * report menu and definitions, and the others build datasets here and hand them to BandedReports.
 * Results are printed as tab-separated lines.
 */
#include "BandedCommands.h"

#include "BandedReports.h"
#include "CheckArchive.h"
#include "Errors.h"
#include "PosSession.h"
#include "ReportDefinition.h"
#include "TDDSet.h"
#include "UserReportMenu.h"

#include <QRegularExpression>
#include <memory>

namespace cli {

const QString BandedUsage =
    "Kullanım: duvoctl [genel seçenekler] report run AD [--master-sql SQL] [--detail-sql SQL] [--check "
    "FISCOUNTER]\n"
    "                 (--pdf DOSYA | --printer YAZICI)\n"
    "          duvoctl [genel seçenekler] report auto ŞABLON --detail-sql SQL (--pdf DOSYA | --printer "
    "YAZICI)\n"
    "run: FR3/AD tasarımı; frDB ana sorgu (ya da --check ile adisyon), frDB2 tasarımın SQLD sorgusu "
    "(--detail-sql\n"
    "     onun yerine geçer; --check ile adisyonun satırları), MFIELD/DFIELD ile ana satıra bağlı.\n"
    "auto: Tsr/ŞABLON metin şablonundan otomatik bantlı liste; tasarımı FR3/ altında saklanır.\n"
    "Sorgular yalnız SELECT olabilir. Çıktı: pages (sayfa sayısı) ve design (tasarım dosyası) AD<TAB>DEĞER.\n"
    "          duvoctl [genel seçenekler] report menu\n"
    "          duvoctl [genel seçenekler] report rpr TANIM [--password-stdin]\n"
    "menu: bu bilgisayarın \"Kullanıcı Tanımlı Raporlar\" menüsü (MNU/): MENU, BASLIK, IPUCU, ISLEM (rapor ya da form).\n"
    "rpr: Rpr/TANIM rapor tanımını menüdeki gibi çalıştırır (\"Raporlama Şifresi\" sorulur); çıktı türü\n"
    "     tanımın ya da bu terminalin çıktı türüdür (Ekran I: satırlar standart çıktıya).";

namespace {

// A report's query reads: one SELECT (or WITH) statement.
std::unique_ptr<fw::TDDSet> query(const QString& sql) {
    static const QRegularExpression reading(R"(^\s*(SELECT|WITH)\b)",
                                            QRegularExpression::CaseInsensitiveOption);
    // One closing semicolon is dropped before the search: "SELECT 1;" passes, while "SELECT 1;
    // SELECT 2" is refused. The search doesn't parse SQL, so a semicolon inside a quoted text is
    // refused as well.
    if (!reading.match(sql).hasMatch() ||
        sql.trimmed().chopped(sql.trimmed().endsWith(';') ? 1 : 0).contains(';'))
        throw fw::ValidationError("Rapor sorgusu tek bir SELECT olmalı: " + sql);
    auto set = std::make_unique<fw::TDDSet>();
    set->CommandText = sql;
    set->open();
    return set;
}

} // namespace

int bandedReport(Context& c, const QStringList& args) {
    QHash<QString, QStringList> o;
    const QString verb = args.value(0);
    if (verb == "menu" || verb == "rpr") {
        const bool passwords = args.contains("--password-stdin");
        // The flag adds one to the expected count: "rpr X" has 2 arguments and "rpr X
        // --password-stdin" has 3. The name must come first, since the second argument may not
        // begin with two dashes.
        if ((verb == "menu" && args.size() != 1) ||
            (verb == "rpr" && (args.size() != 2 + int(passwords) || args.value(1).startsWith("--")))) {
            fail(BandedUsage);
            return 2;
        }
        // Done before the context opens, so the answers are in place by the time the report asks
        // for its password.
        if (passwords)
            answerPasswordsFromStdin();
        if (!c.open())
            return 1;
        startPosSession(c);
        if (verb == "rpr") {
            output::ReportDefinition::run(args[1]);
            return 0;
        }
        out("MENU\tBASLIK\tIPUCU\tISLEM");
        for (const output::UserReportMenu::Item& item : output::UserReportMenu::items())
            out(item.name + "\t" + item.caption + "\t" + item.hint + "\t" + (item.opensForm() ? "form" : "rapor"));
        return 0;
    }
    // Option parsing starts at index 2, after the verb and the report's name. The two contains()
    // calls are equal when both or neither of --pdf and --printer are given, so exactly one output
    // must be chosen.
    if (args.size() < 2 || args[1].startsWith("--") ||
        !options(args, 2, {"--master-sql", "--detail-sql", "--check", "--pdf", "--printer"}, {}, &o) ||
        o.contains("--pdf") == o.contains("--printer") || (verb == "auto" && !o.contains("--detail-sql"))) {
        fail(BandedUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    const output::BandedReports::Target target{o.value("--pdf").value(0), o.value("--printer").value(0)};
    output::BandedReports::Result r;
    if (verb == "auto") {
        // The dataset stays owned here and outlives the call, which only gets a raw pointer.
        auto detail = query(o.value("--detail-sql").value(0));
        r = output::BandedReports::autoList(args[1], detail.get(), target);
    } else {
        std::unique_ptr<fw::TDDSet> master;
        QMap<QString, QString> variables;
        // A check wins over --master-sql, which is then ignored. With neither option master stays
        // null, and runSql is given a null pointer.
        if (o.contains("--check")) {
            bool ok = false;
            const int counter = o.value("--check").value(0).toInt(&ok);
            // Text that is not a number and a number with no check end in the same error.
            if (!ok || !pos::CheckArchive::exists(counter))
                throw fw::ValidationError("Adisyon Bulunamadı");
            const auto all = pos::CheckArchive::source(pos::CheckArchive::View::TodayAndArchive);
            master = std::make_unique<fw::TDDSet>();
            master->eTableName = all.checks;
            master->eFilter = "FISCOUNTER=?";
            master->Params = {counter};
            master->open();
            // The counter was parsed as an int, so it can go into the SQL text without quoting:
            // for 42 the condition reads FISCOUNTER=42. MFIELD and DFIELD name the column that
            // joins the lines to their check.
            variables = {{"SQLD", QString("SELECT * FROM %1 WHERE FISCOUNTER=%2 ORDER BY H, COUNTER")
                                      .arg(all.lines)
                                      .arg(counter)},
                         {"MFIELD", "FISCOUNTER"},
                         {"DFIELD", "FISCOUNTER"}};
        } else if (o.contains("--master-sql")) {
            master = query(o.value("--master-sql").value(0));
        }
        if (o.contains("--detail-sql")) {
            query(o.value("--detail-sql").value(0)); // refused here when it is not a SELECT
            // Assigned after the check's variables, so this text replaces the check's line query
            // while its MFIELD and DFIELD stay in force. Only the text is passed on; the dataset
            // opened above is already closed.
            variables["SQLD"] = o.value("--detail-sql").value(0);
        }
        r = output::BandedReports::runSql(true, args[1], master.get(), target, variables);
    }
    out("pages\t" + QString::number(r.pages));
    out("design\t" + r.design);
    // The pages and design lines are printed even when the report was not done, so a caller has to
    // look at the exit code.
    return r.done ? 0 : 1;
}

} // namespace cli
