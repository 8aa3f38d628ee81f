/*
 * Lists open and archived checks, shows or prints one, opens one or adds it to a delivery run, and
 * deletes one. The handler first sets aside any password lines from standard input, then checks
 * the argument shape, opens the context and starts the session before it branches on the verb.
 * Reading and printing share openBoth(), which fills a check and a line dataset. Questions and
 * passwords go through the current user interface, and refusing one ends the command before the
 * step it guards.
 */
#include "CheckListCommands.h"

#include "CheckArchive.h"
#include "DeliveryRuns.h"
#include "Errors.h"
#include "FieldKind.h"
#include "FormDesign.h"
#include "FormPrint.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "OpenCheckList.h"
#include "PosContext.h"
#include "PosSession.h"
#include "ScriptedUserInterface.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TemplateEngine.h"

#include <QTextStream>

namespace cli {

using pos::CheckArchive;

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] --dept KOD checks KOMUT\n"
    "  open [--receipted] [--closed]   açık adisyon listesi (\"&F\": fişi kesilmişler, \"Kapalılar "
    "Dahil\");\n"
    "                                  garsonlar yalnız kendi masalarını görüyorsa --waiter'ınkiler\n"
    "  archive --view open|day|all     adisyon arşivi (\"Sadece Açık\", \"Açık+Günlük\", \"Günlük+Arşiv\");\n"
    "                                  \"Adisyon Arşivi\" şifresi sorulur\n"
    "  lines FISCOUNTER                adisyonun satırları (ürün, adet, fiyat, tutar) ve TOPLAM;\n"
    "                                  \"Adisyon Arşiv Detay\" şifresi sorulur\n"
    "  pick FISCOUNTER [--run NO]      \"&Seç\": adisyonu garsonuyla açar; --run ile dağıtıma ekler\n"
    "  print FISCOUNTER --printer YAZICI\n"
    "                                  kayıt çıktısı (FTAdisyo.Rpf)\n"
    "  delete FISCOUNTER               soru (--yes) ve sistem şifresiyle adisyonu satırlarıyla her yerden "
    "siler\n"
    "--password-stdin: sorulan her şifre standart girdinin bir satırıyla yanıtlanır.";

// Accepts only a whole number above zero: "12a", "0", "-3" and a number too large for int all
// throw, with the text quoted in the message.
int counterOf(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n <= 0)
        throw fw::ValidationError("FISCOUNTER bir sayı olmalı: " + text);
    return n;
}

// The check with its lines, wherever it is (working tables or archive).
void openBoth(fw::TDDSet& check, fw::TDDSet& lines, int counter) {
    // The widest view is used so that the caller need not know where the check is kept. The check
    // is opened first, and an unknown counter throws before the lines are queried. Lines come back
    // ordered by H and then COUNTER.
    const CheckArchive::Source all = CheckArchive::source(CheckArchive::View::TodayAndArchive);
    check.eTableName = all.checks;
    check.eFilter = "FISCOUNTER=?";
    check.Params = {counter};
    check.open();
    if (check.isEmpty())
        throw fw::ValidationError("Adisyon Bulunamadı");
    lines.eTableName = all.lines;
    lines.eFilter = "FISCOUNTER=?";
    lines.Params = {counter};
    lines.eOrder = "H,COUNTER";
    lines.open();
}

int checks(Context& c, const QStringList& a) {
    QStringList args = a;
    // The password lines wait until a password is asked, so that --yes answers the questions before it.
    QStringList passwords;
    // The flag is removed before the shape test, so it may stand anywhere among the arguments.
    // Standard input is read to its end here, even for a verb that asks no password, so the
    // command waits until the input is closed.
    if (args.removeAll("--password-stdin") > 0) {
        QTextStream in(stdin);
        for (QString line; in.readLineInto(&line);)
            passwords << line;
    }
    // Queues one line for the next question, and is therefore called right before a password is
    // asked. With another kind of interface, or with no lines left, it does nothing and the
    // question goes out unprepared.
    auto password = [&passwords] {
        if (auto* ui = dynamic_cast<fw::ScriptedUserInterface*>(&fw::CurrentUserInterface());
            ui && !passwords.isEmpty())
            ui->enqueue(passwords.takeFirst());
    };
    const QString verb = args.value(0);
    QHash<QString, QStringList> o;
    // One test per verb, with anything unknown ending in false. The size tests before options()
    // make sure that the counter at index 1 exists, and print also insists on a printer. For open,
    // the verb itself proves that args is not empty, so begin() + 1 is valid.
    const bool shaped =
        verb == "open"      ? std::all_of(args.begin() + 1, args.end(),
                                          [](const QString& s) { return s == "--receipted" || s == "--closed"; })
        : verb == "archive" ? options(args, 1, {"--view"}, {}, &o) &&
                                  QStringList{"open", "day", "all"}.contains(o.value("--view").value(0))
        : verb == "pick" ? args.size() >= 2 && options(args, 2, {"--run"}, {}, &o)
        : verb == "print"
            ? args.size() >= 2 && options(args, 2, {"--printer"}, {}, &o) && o.contains("--printer")
        : verb == "lines" || verb == "delete" ? args.size() == 2
                                              : false;
    if (!shaped) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    fw::TMorvaneDB& db = fw::FSDM->DB;
    if (verb == "open") {
        out(pos::OpenCheckList::columns().join('\t'));
        for (const auto& row :
             pos::OpenCheckList::read(args.contains("--receipted"), args.contains("--closed")))
            out(row.cells.join('\t'));
    } else if (verb == "archive") {
        password();
        if (!fw::AskPassword("Adisyon Arşivi"))
            return 1;
        const QString view = o.value("--view").value(0);
        // The view was already limited to open, day or all, so the last branch can only mean all.
        const CheckArchive::Source s =
            CheckArchive::source(view == "open"  ? CheckArchive::View::OpenOnly
                                 : view == "day" ? CheckArchive::View::OpenAndToday
                                                 : CheckArchive::View::TodayAndArchive);
        out("FISCOUNTER\tDEPKODU\tMASANO\tTARIH\tADISYONNO\tGARSONKODU\tMUSTERIKODU\tTOPLAM");
        // The source supplies both the table expression and an optional condition; WHERE is added
        // only when there is one. TARIH passes through the dialect before it is formatted as a
        // date, while the other columns are taken as the query returns them.
        for (auto q =
                 db.exec("SELECT FISCOUNTER,DEPKODU,MASANO,TARIH,ADISYONNO,GARSONKODU,MUSTERIKODU,TOPLAM "
                         "FROM " +
                         s.checks + (s.condition.isEmpty() ? QString() : " WHERE " + s.condition) +
                         " ORDER BY FISCOUNTER DESC");
             q.next();)
            out(QStringList{
                q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                db.dialect().fromDb(q.value(3), fw::FieldKind::DateTime).toDate().toString("dd.MM.yyyy"),
                q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                number(q.value(7).toDouble())}
                    .join('\t'));
    } else if (verb == "lines" || verb == "print") {
        const int counter = counterOf(args[1]);
        fw::TDDSet check, lines;
        if (verb == "lines") {
            password();
            if (!fw::AskPassword("Adisyon Arşiv Detay"))
                return 1;
            openBoth(check, lines, counter);
            double total = 0;
            for (int r = 0; r < lines.recordCount(); ++r) {
                // The amount is worked out from quantity and unit price, not read from a stored
                // total: 2 at 15.5 gives 31. TOPLAM is the sum of these amounts over the listed
                // lines, so it need not equal the total on the check's header.
                const double amount =
                    lines.valueAt(r, "ADET").toDouble() * lines.valueAt(r, "BIRIMFIYAT").toDouble();
                total += amount;
                out(QStringList{lines.valueAt(r, "URUNKODU").toString(),
                                number(lines.valueAt(r, "ADET").toDouble()),
                                number(lines.valueAt(r, "BIRIMFIYAT").toDouble()), number(amount)}
                        .join('\t'));
            }
            out("TOPLAM\t" + number(total));
        } else {
            // Asked before anything is loaded. This verb needs the confirmation but no password,
            // so lines from --password-stdin stay unused.
            if (!fw::AskYesNo("Kayıt Yazdırılacaktır. Emin misiniz ? "))
                return 1;
            openBoth(check, lines, counter);
            const QString form = forms::FormDesign::shortName("FTAdisyonL");
            const QString name = forms::FormPrint::prepareRecord(check, form, form);
            // The name returned by prepareRecord() is what gets printed, not the form name passed
            // to it. A result other than 1 counts as failure.
            if (output::PrintTemplate(name, &check, &lines, o.value("--printer").value(0)) != 1)
                return 1;
        }
    } else if (verb == "pick") {
        const int counter = counterOf(args[1]);
        // With --run the check is only added to the delivery run and is not opened, so none of the
        // fields below are written.
        if (o.contains("--run")) {
            settlement::DeliveryRuns::addCheck(counterOf(o.value("--run").value(0)), counter);
            out("Eklendi");
            return 0;
        }
        pos::TFDM fdm;
        if (!openCheck(fdm, counter))
            return 1;
        // As on the screen: the check's waiter goes on with it.
        for (const char* field : {"FISCOUNTER", "DEPKODU", "MASANO", "GARSONKODU"})
            out(QString(field) + "\t" + fdm.tAdisyon.asString(field));
        // Comes after the output, which still reads from tAdisyon.
        fdm.CloseCheckDatasets();
    } else {
        const int counter = counterOf(args[1]);
        // Existence, confirmation and password are settled in this order before remove() runs.
        // Declining the question returns 1 quietly, whereas an unknown check or a refused password
        // throws. The 1 in the question is fixed, as one counter is deleted per call.
        if (!CheckArchive::exists(counter))
            throw fw::ValidationError("Adisyon Bulunamadı");
        if (!fw::AskYesNoCancel("1 " + fw::Translate("Adet Seçili Kayıt Silinecektir. Emin misiniz ? ")))
            return 1;
        password();
        if (!fw::AskSystemPassword())
            throw fw::ValidationError("Adisyon Silinmedi!");
        CheckArchive::remove({counter});
        out("Silindi");
    }
    return 0;
}

} // namespace

QList<Command> checkListCommands() {
    return {{"checks",
             {"checks open|archive|lines|pick|print|delete ...", "açık adisyon listesi ve adisyon arşivi"},
             Usage,
             checks}};
}

} // namespace cli
