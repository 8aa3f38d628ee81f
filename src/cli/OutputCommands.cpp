/*
 * Puts amounts in words, fills templates and reaches printers from the command line. Template
 * rendering is the long path: a header and a detail dataset are chosen from a check, from SQL or
 * from both, the engine turns them into lines, and these go either to output::Deliver or straight
 * to stdout. The other commands are thin calls into the output code. Wrong usage gives 2, a failed
 * step 1.
 */
#include "OutputCommands.h"

#include "AmountInWords.h"
#include "AppContext.h"
#include "PosContext.h"
#include "RawPrinter.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TemplateEngine.h"
#include "TemplateState.h"

#include <cstdio>
#include <memory>

namespace cli {

using namespace fw;

namespace {

const QString WordsUsage = QStringLiteral("Kullanım: duvoctl words TUTAR (örneğin 12.50)");
const QString TemplateUsage =
    "Kullanım: duvoctl [genel seçenekler] template render AD [--header-sql SQL] [--detail-sql "
    "SQL]\n"
    "                 [--check FISCOUNTER] [--user KOD] [--output screen|file|printer] [--printer "
    "AD]\n"
    "Şablonu başlık (sorgu ya da adisyon) ve satırlarla (sorgu ya da adisyonun satırları) "
    "doldurur;\n"
    "satırları UTF-8 olarak, yazıcı komutlarını bayt olarak yazar.";
const QString PrintUsage = QStringLiteral("Kullanım: duvoctl print DOSYA --printer AD");
const QString PrintersUsage =
    QStringLiteral("Kullanım: duvoctl [genel seçenekler] printers\nProgramın gördüğü yazıcıları yazar; "
                   "varsayılanın yanında (varsayılan) yazar.");

int words(Context& c, const QStringList& args) {
    bool ok = false;
    QString text = args.value(0);
    // A comma is read as a decimal point, so "12,50" and "12.50" both give 12.5, while "1.234,50"
    // becomes "1.234.50" and is refused. A missing argument is empty text, which does not convert
    // either.
    const double amount = text.replace(',', '.').toDouble(&ok);
    if (args.size() != 1 || !ok) {
        fail(WordsUsage);
        return 2;
    }
    out(AmountInWords(amount));
    return 0;
}

int templateRender(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    if (args.size() < 2 || args.takeFirst() != "render") {
        fail(TemplateUsage);
        return 2;
    }
    const QString name = args.takeFirst();
    QString headerSql, detailSql, user, outputKind, printer;
    int check = 0;
    // Options are read as name and value pairs. The bound i + 1 keeps a last name without a value
    // out of the loop; the parity test below then rejects it.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--header-sql")
            headerSql = args[i + 1];
        else if (args[i] == "--detail-sql")
            detailSql = args[i + 1];
        else if (args[i] == "--check")
            check = args[i + 1].toInt();
        else if (args[i] == "--user")
            user = args[i + 1];
        else if (args[i] == "--output")
            outputKind = args[i + 1];
        else if (args[i] == "--printer")
            printer = args[i + 1];
        else {
            fail(TemplateUsage);
            return 2;
        }
    }
    if (args.size() % 2 != 0) {
        fail(TemplateUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    if (!user.isEmpty())
        App().UserCode = user;
    std::unique_ptr<pos::TFDM> fdm; // only for a check: the template sees it as the program does
    TDDSet headerQuery, detailQuery;
    // Both pointers refer to datasets owned by fdm or by the two query objects above, so those
    // must live until the engine has run.
    TDDSet* header = nullptr;
    TDDSet* detail = nullptr;
    if (check > 0) {
        // The context starts afresh with just the options read; unlike startPosSession, this does
        // not copy the department and waiter given on the command line.
        pos::Pos() = pos::PosContext{};
        pos::Pos().readOptions();
        fdm = std::make_unique<pos::TFDM>();
        if (!fdm->OpenCheck("", check)) {
            fail("Adisyon bulunamadı: " + QString::number(check));
            return 1;
        }
        header = &fdm->tAdisyon;
        detail = &fdm->tAdsSatir;
    }
    // SQL wins over the check for its own half only: with --check and --detail-sql the header is
    // still the check and the lines come from the query.
    if (!headerSql.isEmpty()) {
        headerQuery.CommandText = headerSql;
        headerQuery.open();
        header = &headerQuery;
    }
    if (!detailSql.isEmpty()) {
        detailQuery.CommandText = detailSql;
        detailQuery.open();
        detail = &detailQuery;
    }
    QStringList lines;
    QString error;
    output::TemplateEngine engine(name, header, detail);
    if (!engine.run(&lines, &error)) {
        fail(error);
        return 1;
    }
    if (!outputKind.isEmpty()) {
        // The words map to the kind numbers Deliver takes; -1 marks a word that is none of the
        // three.
        const int kind = outputKind == "screen"    ? 0
                         : outputKind == "file"    ? 3
                         : outputKind == "printer" ? 9
                                                   : -1;
        if (kind < 0) {
            fail(TemplateUsage);
            return 2;
        }
        return output::Deliver(name, lines, kind, printer) ? 0 : 1;
    }
    for (const QString& line : lines) {
        // Writing by byte count keeps printer commands whole, even when they contain a zero byte
        // that would end a C string.
        const QByteArray bytes = output::lineBytes(line) + "\n";
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return 0;
}

int print(Context& c, const QStringList& args) {
    if (args.size() != 3 || args[1] != "--printer") {
        fail(PrintUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    return output::RawPrint(args[0], args[2]) ? 0 : 1;
}

int printers(Context& c, const QStringList&) {
    // The result is deliberately left untested: without a database the list is still printed and
    // the command returns 0.
    c.open(); // the assigned printers are read from the database when there is one
    QString preferred;
    // The list is built once before the first pass, so preferred is already filled in when the
    // names are compared with it.
    for (const QString& name : output::RawPrinter::installedPrinters(&preferred))
        out(name == preferred ? name + "\t(varsayılan)" : name);
    return 0;
}

} // namespace

QList<Command> outputCommands() {
    return {
        {"words", {"words TUTAR", "tutarı yazıyla yazar"}, WordsUsage, words},
        {"template",
         {"template render AD ...", "Tsr/ içindeki şablonu doldurur"},
         TemplateUsage,
         templateRender},
        {"print", {"print DOSYA --printer AD", "dosyayı yazıcıya olduğu gibi gönderir"}, PrintUsage, print},
        {"printers", {"printers", "programın gördüğü yazıcıları yazar"}, PrintersUsage, printers},
    };
}

} // namespace cli
