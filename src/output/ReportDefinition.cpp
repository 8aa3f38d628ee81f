/*
 * Loads text report definitions, checks and rewrites their SQL, and runs them to the current
 * output. run is the entry by name: after the right, the password and the file check it opens the
 * filter dialog when one is installed, and otherwise passes the result of load to runAsItStands.
 * load splits the file and leaves the body in "Tsr/", where the template engine later reads it, so
 * it must come before printing. Output kind, conditions and caption travel through the shared
 * TemplateState.
 */
#include "ReportDefinition.h"

#include "AppContext.h"
#include "AutoBandedList.h"
#include "BandedReports.h"
#include "BusinessDate.h"
#include "CodePage.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "Queries.h"
#include "Rights.h"
#include "TemplateEngine.h"
#include "TemplateState.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace output {

namespace {

// Switched on while a user's report statement runs, so that its statements are traced.
struct Tracing {
    // Initialised before the constructor body switches tracing on, so the destructor restores the
    // earlier setting, also when the statement throws.
    bool was = fw::App().SqlTraceOn;
    Tracing() { fw::App().SqlTraceOn = true; }
    ~Tracing() { fw::App().SqlTraceOn = was; }
};

} // namespace

QString ReportDefinition::designName(const QString& name, const QString& extension) {
    QString base = QFileInfo(name).fileName();
    // "Liste.rpr" with ".FR3" gives "Liste.FR3"; a name without ".RPR" keeps its whole text, so
    // "A.SBL" becomes "A.SBL.FR3".
    const int at = int(base.toUpper().indexOf(".RPR"));
    if (at >= 0)
        base = base.left(at);
    return base + extension;
}

ReportDefinition ReportDefinition::load(const QString& name) {
    if (name.isEmpty() || !fw::InstallFolder::isSafeName(name))
        throw fw::ValidationError("Geçersiz rapor adı: " + name);
    ReportDefinition d;
    d.name = name;
    d.path = fw::InstallFolder::path("Rpr/" + name);
    QFile file(d.path);
    if (!file.open(QIODevice::ReadOnly))
        throw fw::ValidationError(d.path + " " + fw::Translate("Rapor Dosyasi Bulunamadi"));
    QString text = fw::CodePage::decodeText(file.readAll()); // ours in UTF-8, older ones in Windows-1254
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    // A final line break leaves one empty entry after the split; that one is dropped, and blank
    // lines before it stay in the body.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    d.sql = lines.value(0);
    if (!lines.isEmpty())
        lines.removeFirst();
    bool number = false;
    // Spaces are ignored, so " 3 " counts as kind 3. A second line that is no number stays where
    // it is, as the first line of the body.
    const int kind = QString(lines.value(0)).remove(' ').toInt(&number);
    if (!lines.isEmpty() && number) {
        d.outputKind = kind;
        // The banded design of kind 7 is made by the filter dialog's "&Dizayn"; until then the rows go to
        // the spreadsheet.
        if (kind == 7 && !QFileInfo::exists(fw::InstallFolder::path("FR3/" + designName(name, ".FR3"))))
            d.outputKind = 2;
        lines.removeFirst();
    }
    d.body = lines;
    for (const QString& line : lines)
        if (AutoBandedList::isListTitle(line))
            d.title = line.trimmed();
    fw::InstallFolder::ensureFolder("Tsr");
    QByteArray bytes;
    // QSaveFile replaces the old template at commit, so a failed write leaves the previous one
    // intact. The text goes out in Windows-1254 because the engine decodes it that way.
    QSaveFile tsr(fw::InstallFolder::path("Tsr/" + name));
    if (!fw::CodePage::encode(lines.join("\r\n") + "\r\n", "CP1254", &bytes) ||
        !tsr.open(QIODevice::WriteOnly) || tsr.write(bytes) != bytes.size() || !tsr.commit())
        throw fw::ValidationError(tsr.fileName() + " yazılamadı: " + tsr.errorString());
    return d;
}

QString ReportDefinition::statement(const QString& sql) {
    // The words are searched for in the whole statement, so a column or a quoted text containing
    // "USER" is refused as well.
    const QString upper = sql.toUpper();
    if (upper.contains("USER") || upper.contains("CONFIG"))
        throw fw::ValidationError("Bu tablolarla rapor alinamaz");
    const QString group = fw::App().UserGroup;
    if ((upper.contains("FOLYO") || upper.contains("DEPISL")) && !fw::CanList(group, "Folyo Islem Listesi"))
        throw fw::ValidationError("Folyo Islem Listesini Görme Yetkiniz Yok");
    if (upper.contains("GYR") && !fw::CanList(group, "Gunluk Yonetim Raporu"))
        throw fw::ValidationError("Gunluk Yonetim Raporunu Görme Yetkiniz Yok");
    QString s = sql;
    // The order matters: LIKE "AB*" first becomes LIKE 'AB*', and then the last replacement finds
    // *' and makes it LIKE 'AB%'.
    s.replace("BUGUN", fw::SqlProgramDate());
    s.replace('"', '\'');
    s.replace("*'", "%'");
    return s;
}

void ReportDefinition::run(const QString& name) {
    BandedReports::checkRight(name);
    if (!fw::AskPassword("Raporlama Şifresi"))
        return;
    if (name.isEmpty() || !fw::InstallFolder::isSafeName(name))
        throw fw::ValidationError("Geçersiz rapor adı: " + name);
    const QString path = fw::InstallFolder::path("Rpr/" + name);
    if (!QFileInfo::exists(path))
        throw fw::ValidationError(path + " " + fw::Translate("Dosyası Bulunamadı"));
    if (Templates().FilterDialog) {
        Tracing tracing;
        Templates().FilterDialog(name);
        return;
    }
    runAsItStands(load(name));
}

bool ReportDefinition::runAsItStands(const ReportDefinition& d) {
    TemplateState& state = Templates();
    // The kind stays set in the shared state after the run; a definition without one uses whatever
    // is current.
    if (d.outputKind >= 0)
        state.OutputKind = d.outputKind;
    // Cleared so that conditions and caption of an earlier run are not printed on this one.
    state.ReportConditions.clear();
    state.ReportCaption.clear();
    const QString sql = statement(d.sql);
    fw::QueryResult rows;
    {
        Tracing tracing;
        rows = fw::RunSQL(sql);
    }
    if (!rows.ok())
        return false; // said by the query helper
    if (!fw::Queries::isQueryText(sql))
        return true; // a command: nothing to print
    // A bare pointer into rows, valid as long as rows lives, which is to the end of this function.
    fw::TDDSet* q = rows.shared().get();
    if (state.OutputKind == 6 || state.OutputKind == 7) {
        state.ReportCaption = d.title;
        const bool newer = state.OutputKind == 7;
        return BandedReports::runSql(newer, designName(d.name, newer ? ".FR3" : ".FRF"), q, {}).done;
    }
    if (!d.name.toUpper().contains(".SBL"))
        return PrintTemplate(d.name, q, q, {}) == 1;
    // A form letter: the template once per row.
    const QString printer = fw::ReadParam("Printer", "Şablon Standart Printer", "");
    bool done = true;
    for (int row = 0; row < q->recordCount(); ++row) {
        // Sets the record anew for each letter, because a band in the template leaves the dataset
        // on its first record.
        q->moveTo(row);
        // PrintTemplate stands before "&& done", so later letters are still printed after one has
        // failed. With no rows the result is true.
        done = PrintTemplate(d.name, q, q, printer) == 1 && done;
    }
    return done;
}

} // namespace output
