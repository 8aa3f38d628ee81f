/*
 * Runs the report and mail commands. Each handler checks its arguments before it opens the
 * database and returns the exit code: 2 for wrong usage, 1 for a failure or an unanswered
 * password, 0 when done. The X and Z reports share one path of session, options and password
 * questions, and part only at the end, where X prints its lines and Z closes the day. A Z that
 * leaves a file to mail passes it to the same helper that mail send uses.
 */
#include "ReportCommands.h"

#include "BandedCommands.h"

#include "BusinessDate.h"
#include "Errors.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "PosSession.h"
#include "ReportMail.h"
#include "ScriptedUserInterface.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "UserInterface.h"
#include "XReport.h"
#include "ZReport.h"

#include <QFileInfo>

#include <QTextStream>
#include <cstdio>

namespace cli {

using namespace fw;

namespace {

const QString ReportUsage =
    "Kullanım: duvoctl [genel seçenekler] --dept KOD report x [--all] [--password-stdin]\n"
    "          duvoctl [genel seçenekler] --dept KOD [--yes|--no] report z [--all] [--password-stdin]\n"
    "x: --dept departmanının (--all: tüm departmanların, \"Genel X Raporuna Giriş\" şifresiyle) X raporunu "
    "yazar.\n"
    "z: gün sonu; X raporu şifresinden sonra \"Z Raporu Şifresini Giriniz\" sorulur. Adisyonlar arşive ve\n"
    "   stoğa aktarılır, çalışma tabloları boşaltılır, rapor ZRAP/ içine kaydedilir; adımlar standart\n"
    "   hataya yazılır. Çıktı: file, checks, lines, date (ve posta açıksa mail) AD<TAB>DEĞER satırları.\n"
    "--password-stdin: sorulan her şifre standart girdinin bir satırıyla yanıtlanır.";

const QString MailUsage =
    "Kullanım: duvoctl [genel seçenekler] mail send DOSYA\n"
    "          duvoctl [genel seçenekler] mail password --password-stdin\n"
    "send: kaydedilmiş bir raporu \"X Raporu\" posta ayarlarıyla gönderir (konu: program tarihi).\n"
    "password: SMTP şifresini standart girdiden okuyup kurulumun Private/SmtpPassword dosyasına (yalnız\n"
    "          sahibi okur) yazar; boş satır şifreyi siler.";

// Sends and says so; a failure is reported and leaves what was done before it.
bool mail(const QString& file, const QDate& day) {
    // An empty text from send means success; anything else is the message to show.
    const QString error = settlement::ReportMail::send(settlement::ReportMail::prepare(file, day));
    if (!error.isEmpty()) {
        fail(error);
        return false;
    }
    out("mail\tGönderildi...");
    return true;
}

int report(Context& c, const QStringList& args) {
    // The banded kinds leave before the checks below, which would refuse their arguments. value(0)
    // gives an empty string when there are no arguments, so a bare "report" ends in the usage
    // text.
    if (QStringList{"run", "auto", "menu", "rpr"}.contains(args.value(0)))
        return bandedReport(c, args);
    const bool all = args.contains("--all");
    const bool passwords = args.contains("--password-stdin");
    const QString kind = args.value(0);
    // The size must be the kind plus one for each flag found, so "x --all" passes with 2 == 1 + 1
    // + 0, while a misspelt or repeated flag makes the list too long. The kind has to come first.
    const bool known = (kind == "x" || kind == "z") && args.size() == 1 + int(all) + int(passwords);
    if (!known || (!all && c.department.isEmpty())) {
        fail(ReportUsage);
        return 2;
    }
    // Has to be set up before the first question. With --all the general password takes the first
    // line and the X password the second; without it the X password takes the first.
    if (passwords) // each question of a password takes the next line
        answerPasswordsFromStdin();
    if (!c.open())
        return 1;
    startPosSession(c);
    settlement::XReport::Options options;
    options.allDepartments = all;
    options.department = c.department;
    {
        // A department without a row is named by its code.
        auto q = FSDM->DB.exec("SELECT ADI FROM DEPART WHERE KODU=?", {c.department});
        options.departmentName = q.next() ? q.value(0).toString() : c.department;
    } // let go before the Z opens the connection anew
    if (all && !AskPassword("Genel X Raporuna Giriş"))
        return 1;
    // The answer is not compared here: it only decides receiptedOnly, for the Z as well as the X.
    // The command ends here only if the question itself returns false.
    QString typed;
    if (!CurrentUserInterface().inputQuery("Şifre", "X Raporu Şifresini Giriniz", typed, true))
        return 1;
    options.receiptedOnly = settlement::XReport::receiptedOnlyFor(typed);
    if (kind == "x") {
        for (const QString& line : settlement::XReport::build(options))
            out(line);
        return 0;
    }
    // Progress goes to standard error, so standard output holds just the tab-separated result
    // lines a script can read.
    const auto done = settlement::ZReport::run(options, [](const QString& step, int k, int n) {
        QTextStream(stderr) << k << "/" << n << " " << step << Qt::endl;
    });
    if (!done)
        return 1;
    out("file\t" + done->file);
    out("checks\t" + QString::number(done->checks));
    out("lines\t" + QString::number(done->lines));
    out("date\t" + done->programDate.toString("dd.MM.yyyy"));
    if (!done->mailFile.isEmpty())
        mail(done->mailFile, done->reportDate); // the day is closed whatever the mail does
    return 0;
}

int mailCommand(Context& c, const QStringList& args) {
    const QString what = args.value(0);
    // The password is taken from standard input alone, never as an argument. Past this check
    // args[1] exists for both forms.
    if (!((what == "send" && args.size() == 2) ||
          (what == "password" && args == QStringList{what, "--password-stdin"}))) {
        fail(MailUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    if (what == "password") {
        QTextStream in(stdin);
        // One line is read, without its line end; an empty one is passed on too, as the usage text
        // gives it the meaning of deleting the password.
        const QString secret = in.readLine();
        if (!settlement::ReportMail::setPassword(secret)) {
            fail("Şifre dosyası yazılamadı: " + settlement::ReportMail::passwordFile());
            return 1;
        }
        return 0;
    }
    if (!QFileInfo::exists(args[1])) {
        fail("Dosya bulunamadı: " + args[1]);
        return 1;
    }
    // The subject names the day the report was taken on, not today's program date.
    const QDate day = settlement::ReportMail::reportDay(args[1]);
    // A file that yields no valid report day is sent under the current program date.
    return mail(args[1], day.isValid() ? day : ProgramDate()) ? 0 : 1;
}

} // namespace

// The texts in the inner braces go in pairs, a usage form followed by its description, so add or
// remove them two at a time.
QList<Command> reportCommands() {
    return {{"report",
             {"report x|z [--all]", "X raporu, Z raporu (gün sonu)", "report run|auto AD ...",
              "bantlı rapor / otomatik bantlı liste PDF'e ya da yazıcıya", "report menu | report rpr TANIM",
              "kullanıcı tanımlı rapor menüsü / rapor tanımını çalıştırır"},
             ReportUsage + "\n\n" + BandedUsage,
             report},
            {"mail",
             {"mail send DOSYA | mail password", "gün sonu raporunu posta ile gönderir"},
             MailUsage,
             mailCommand}};
}

} // namespace cli
