/*
 * Runs banded reports from a design name and open datasets to a file, a printer or the preview.
 * Most runs bind the datasets to a ReportHost, load the design, fill its standard objects, prepare
 * the pages and deliver them; the automatic list builds its own design and uses BandedLayout
 * directly. Binding and filling have to come before preparing. A load that fails but reports the
 * design as created means a new file was made, which is offered for design instead of being
 * printed. Templates() supplies the screen's hooks and holds the printer override, caption and
 * conditions, which the runs clear so that they don't reach the next report.
 */
#include "BandedReports.h"

#include "AppContext.h"
#include "AutoBandedList.h"
#include "BandedLayout.h"
#include "BandedOutput.h"
#include "BandedPainter.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "RawPrinter.h"
#include "ReportHost.h"
#include "Rights.h"
#include "TDDSet.h"
#include "TemplateEngine.h"
#include "TemplateState.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

namespace output {

void BandedReports::checkRight(const QString& name) {
    if (fw::ReadParam("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "0") == "1" &&
        !fw::CanList(fw::App().UserGroup, name))
        throw fw::ValidationError(name + " raporunu almaya yetkili degilsiniz.");
}

// The screen's hook wins when it is set. Otherwise the caption without its last ending names the
// file, so "ADISYON.FR3" gives "Onizleme/ADISYON-001.pdf"; an empty name or one that isSafeName
// refuses becomes "rapor".
bool BandedReports::preview(const PreparedReport& report, const QString& caption) {
    if (Templates().BandedPreview)
        return Templates().BandedPreview(report, caption);
    QString error, file;
    const QString base = QFileInfo(caption).completeBaseName();
    if (!BandedOutput::toFolder(report, fw::InstallFolder::ensureFolder("Onizleme"),
                                fw::InstallFolder::isSafeName(base) && !base.isEmpty() ? base : "rapor", 0, 0,
                                &error, &file)) {
        fw::ShowError(error);
        return false;
    }
    fw::ShowInfo("Önizleme: " + file);
    return true;
}

namespace {

// Picture1 of a run: the older designs look for the branch's own logo first.
QString logoFor(bool newer) {
    const QString common = fw::InstallFolder::path("LOGO/LOGO.JPG");
    if (newer)
        return common;
    const QString branch = fw::InstallFolder::path("LOGO/LOGO" + fw::App().BranchId + ".JPG");
    // The branch code becomes part of a file name, so it must pass isSafeName. Branch "02" looks
    // for "LOGO/LOGO02.JPG" and falls back to the common logo when that file is not there.
    return fw::InstallFolder::isSafeName(fw::App().BranchId) && QFileInfo::exists(branch) ? branch : common;
}

// A design just made from the built-in one: opened for design with the right, else it waits for someone
// who has it (the run says so and prints nothing).
void designNew(const QString& path, const ReportHost& host) {
    // The hook is tested first, so nobody is asked for the password where no designer can open.
    // The lambda holds `host` by reference: it may be called only while the caller's host is
    // alive.
    if (Templates().OpenDesigner && BandedReports::mayDesign())
        Templates().OpenDesigner(path, [&host](const BandedDesign& d) { return host.prepare(d); });
    else
        fw::ShowInfo(path + " tasarımı oluşturuldu; tasarlandıktan sonra yazdırılacak.");
}

// The design question's answer up to the pages: nothing after "&Vazgeç", the designer after "&Dizayn Et",
// else the report with its standard objects filled.
std::optional<PreparedReport> carryOut(ReportHost& host, int answer, bool newer, BandedReports::Result& r) {
    // Cancelling and designing both come back as nullopt, so callers need one test for "no pages";
    // `r.pages` then stays 0.
    if (answer == BandedReports::Cancel)
        return std::nullopt;
    if (answer == BandedReports::Design) {
        // openDesigner asks for the design right itself and throws when it is refused, which ends
        // the whole run.
        BandedReports::openDesigner(r.design, [&host](const BandedDesign& d) { return host.prepare(d); });
        return std::nullopt;
    }
    host.fillStandardObjects(logoFor(newer), newer);
    PreparedReport report = host.prepare();
    r.pages = int(report.pages.size());
    return report;
}

} // namespace

bool BandedReports::printDocument(const QString& name, const QList<fw::TDDSet*>& datasets, bool pageByPage,
                                  const QString& printer, bool showFirst) {
    checkRight(name);
    ReportHost host(ReportHost::Generation::Fr3);
    // Links count from 1, so datasets[0] becomes link 1; datasets after the fourth are ignored.
    for (int k = 0; k < datasets.size() && k < 4; ++k)
        host.bind(k + 1, datasets[k]);
    bool created = false;
    QString error;
    if (!host.load(name, &created, &error)) {
        if (created) // nothing to print yet: the design is there to be drawn
            designNew(host.path(name), host);
        else
            fw::ShowError(error);
        return false;
    }
    host.fillStandardObjects(fw::InstallFolder::path("LOGO/LOGO.JPG"), false);
    const PreparedReport report = host.prepare();
    // Returns before a printer is looked up, so a preview works without one.
    if (showFirst || fw::ReadParam("Adisyon", "Once Ekranda Goster", "0") == "1")
        return preview(report, name);
    const QString upper = name.toUpper();
    // The page count matters only for `pageByPage`. A three-page ADISYON.FR3 is sent as three
    // jobs, while another design with three pages counts as 1 here and goes out below as one job
    // with all its pages.
    const int pages = upper == "ADISYON.FR3" || upper == "ADSFATURA.FR3" ? int(report.pages.size()) : 1;
    QString to = printer;
    if (fw::ReadParam("Siparis", "Siparis Ciktisi FR3 Aktif", "0") == "1") {
        if (fw::ReadParam("Yazdir", "Siparis Yazici Adini Goster", "0") == "1")
            fw::ShowInfo("Grup Yazicisi:" + Templates().OrderGroupPrinter);
        // The group printer replaces the caller's only when one is set, and must do so before the
        // lookup below.
        if (!Templates().OrderGroupPrinter.isEmpty())
            to = Templates().OrderGroupPrinter;
    }
    to = ResolvePrinter(to); // as the text slips find theirs: installed by name, else the one picked
    if (to.isEmpty())
        return false;
    if (pageByPage && pages > 1) {
        for (int k = 1; k <= pages; ++k) {
            fw::ShowInfo(QString::number(k) + "/" + QString::number(pages) + " sayfayı takınız.");
            // Each sheet is a job of its own (k to k), sent after its message. A failure on page 3
            // returns false although pages 1 and 2 have already been sent.
            if (!BandedOutput::toPrinter(report, to, k, k, &error)) {
                fw::ShowError(error);
                return false;
            }
        }
        return true;
    }
    if (!BandedOutput::toPrinter(report, to, 0, 0, &error)) {
        fw::ShowError(error);
        return false;
    }
    return true;
}

namespace {

// A PDF path wins over a printer when both are given. The preview returns directly because it
// shows its own error; the other two ways share the message at the end.
bool deliver(const PreparedReport& report, const BandedReports::Target& target, const QString& caption) {
    QString error;
    bool done = false;
    if (!target.pdf.isEmpty())
        done = BandedPainter::toPdf(report, target.pdf, 0, 0, &error);
    else if (!target.printer.isEmpty()) {
        const QString printer = ResolvePrinter(target.printer);
        if (printer.isEmpty())
            return false; // said by the lookup
        done = BandedOutput::toPrinter(report, printer, 0, 0, &error);
    }
    else
        return BandedReports::preview(report, caption);
    if (!done)
        fw::ShowError(error);
    return done;
}

// A detail query of the design, matched to the master by MFIELD and DFIELD.
std::unique_ptr<fw::TDDSet> detailQuery(ReportHost& host, int link, const QString& sql) {
    // The host gets only the bare pointer, so the caller must keep the returned query until the
    // report is prepared or the designer has closed. Without MFIELD or DFIELD the person is told
    // and the query is still bound, but not linked to the master.
    auto query = std::make_unique<fw::TDDSet>();
    query->CommandText = sql;
    query->open();
    const QString master = host.design().variables.value("MFIELD");
    const QString detail = host.design().variables.value("DFIELD");
    if (master.isEmpty())
        fw::ShowInfo("Detay SQL İçin Master Field Tanımlayınız : MFIELD ?");
    if (detail.isEmpty())
        fw::ShowInfo("Detay SQL İçin Detay Field Tanımlayınız  : DFIELD ?");
    host.bind(link, query.get());
    if (!master.isEmpty() && !detail.isEmpty())
        host.linkDetail(link, master, detail);
    return query;
}

} // namespace

int BandedReports::askDesign(bool direct) {
    if (direct)
        return Print;
    if (fw::App().UserLevel <= 5 || !Templates().AskDesignQuestion)
        return Show;
    return Templates().AskDesignQuestion();
}

bool BandedReports::mayDesign() {
    return fw::App().UserLevel > 5 && fw::AskPassword("FR Rapor Tasarım");
}

bool BandedReports::openDesigner(const QString& path, const DesignPreparer& prepare) {
    // The right is checked before the hook, so a user without it gets the exception even where no
    // designer could open.
    if (!mayDesign())
        throw fw::ValidationError("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı.");
    if (!Templates().OpenDesigner) {
        fw::ShowInfo(path + ": tasarım bu ekranda açılamaz; program penceresinden tasarlayınız.");
        return false;
    }
    return Templates().OpenDesigner(path, prepare);
}


BandedReports::Result BandedReports::run(bool newer, const QString& name, const QList<fw::TDDSet*>& datasets,
                                         bool direct, const Target& target) {
    // The destructor runs on every way out, a throw from checkRight included, so the override
    // serves one "FR3/" run at most. A run of the older designs leaves it as it is.
    struct Clear {
        bool newer;
        ~Clear() {
            if (newer)
                Templates().ReportPrinterOverride.clear();
        }
    } clear{newer};
    checkRight(name);
    ReportHost host(newer ? ReportHost::Generation::Fr3 : ReportHost::Generation::Frf);
    for (int k = 0; k < datasets.size(); ++k)
        host.bind(k + 1, datasets[k]);
    Result r;
    r.design = host.path(name);
    bool created = false;
    QString error;
    if (!host.load(name, &created, &error)) {
        if (!created)
            throw fw::ValidationError(error);
        designNew(r.design, host);
        return r;
    }
    const int answer = askDesign(direct);
    const std::optional<PreparedReport> prepared = carryOut(host, answer, newer, r);
    if (!prepared)
        return r;
    const PreparedReport& report = *prepared;
    // The printer is the target's, else the override ("FR3/") or the system default ("FRF/"), else
    // the one picked in the dialog. If none comes of it, the result is not done, though its pages
    // are already counted.
    if (answer == Print && target.pdf.isEmpty()) {
        QString printer = target.printer;
        if (printer.isEmpty() && newer)
            printer = Templates().ReportPrinterOverride;
        if (printer.isEmpty() && !newer)
            RawPrinter::installedPrinters(&printer); // the older designs print on the default, unasked
        if (printer.isEmpty())
            printer = ResolvePrinter({}); // the print dialog: the person picks
        if (printer.isEmpty())
            return r;
        r.done = deliver(report, Target{{}, printer}, name);
        return r;
    }
    // Reached when showing or when a PDF is wanted. Without a PDF path the target is emptied, so a
    // printer named in it is not used and the report goes to the preview.
    r.done = deliver(report, target.pdf.isEmpty() ? Target{} : target, name);
    return r;
}

BandedReports::Result BandedReports::runSql(bool newer, const QString& name, fw::TDDSet* master,
                                            const Target& target, const QMap<QString, QString>& variables) {
    struct Clear { // whatever happens, the next report starts without this one's title and conditions
        ~Clear() {
            Templates().ReportCaption.clear();
            Templates().ReportConditions.clear();
        }
    } clear;
    checkRight(name);
    Result r;
    ReportHost host(newer ? ReportHost::Generation::Fr3 : ReportHost::Generation::Frf);
    host.bind(1, master);
    r.design = host.path(name);
    if (r.design.isEmpty())
        throw fw::ValidationError("Geçersiz rapor adı: " + name);
    bool created = false;
    QString error;
    // Tested before load, because load makes a missing design and the person must agree to that
    // first.
    if (!QFileInfo::exists(r.design)) {
        if (!fw::AskYesNo(QString(newer ? "FR3" : "FRF") +
                          " dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? "))
            return r;
        // Here `created` decides and not load's result, since load also returns false after making
        // a new design.
        host.load(name, &created, &error);
        if (!created)
            throw fw::ValidationError(error);
        fw::ShowInfo("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız...");
        designNew(r.design, host);
        return r;
    }
    if (!host.load(name, &created, &error))
        throw fw::ValidationError(error);
    // Must come before the detail queries, which read SQLD, MFIELD and DFIELD from this same map;
    // the caller's value replaces the design's.
    for (auto it = variables.begin(); it != variables.end(); ++it)
        host.design().variables[it.key()] = it.value();
    // Declared at this level so that the queries stay open through carryOut, where the host reads
    // their rows.
    std::unique_ptr<fw::TDDSet> first, second;
    if (host.design().variables.contains("SQLD"))
        first = detailQuery(host, 2, host.design().variables.value("SQLD"));
    // The second detail is matched by the same MFIELD and DFIELD as the first.
    if (newer && host.design().variables.contains("SQLD2"))
        second = detailQuery(host, 3, host.design().variables.value("SQLD2"));
    const int answer = newer && Templates().FilterDialogOpen ? int(Show) : askDesign(false);
    const std::optional<PreparedReport> report = carryOut(host, answer, newer, r);
    if (report) // printing shows it too: the person prints from the preview
        r.done = deliver(*report, target, name);
    return r;
}

bool BandedReports::design(bool newer, const QString& name, const QList<fw::TDDSet*>& datasets) {
    ReportHost host(newer ? ReportHost::Generation::Fr3 : ReportHost::Generation::Frf);
    for (int k = 0; k < datasets.size(); ++k)
        host.bind(k + 1, datasets[k]);
    bool created = false;
    QString error;
    // A design just made is good enough here, as the designer only needs the file; only a load
    // that made nothing throws.
    if (!host.load(name, &created, &error) && !created)
        throw fw::ValidationError(error);
    return openDesigner(host.path(name), [&host](const BandedDesign& d) { return host.prepare(d); });
}

BandedReports::Result BandedReports::autoList(const QString& templateName, fw::TDDSet* detail,
                                              const Target& target) {
    Result r;
    QStringList lines;
    QString error;
    if (!TemplateEngine::readTemplate(templateName, &lines, &error)) // the text templates' own reader
        throw fw::ValidationError(error);
    BandedDesign base;
    const QString sablon = fw::InstallFolder::path("FR3/Sablon.FR3");
    if (!base.load(sablon)) {
        base = BandedDesign::builtIn();
        fw::InstallFolder::ensureFolder("FR3");
        // A file that is there but did not load is left alone; the built-in design then serves for
        // this run only.
        if (!QFileInfo::exists(sablon))
            base.save(sablon); // errors here leave the built-in design in use
    }
    const AutoBandedList::Scan scan = AutoBandedList::scan(lines, detail);
    if (scan.columns.isEmpty())
        throw fw::ValidationError(templateName + ": listede kolon yok; otomatik liste yapılamaz.");
    if (scan.dropped > 0)
        fw::ShowInfo(templateName + ": ilk " + QString::number(AutoBandedList::MostColumns) +
                     " kolon listelendi, " + QString::number(scan.dropped) + " kolon sığmadı.");
    const BandedDesign design = AutoBandedList::design(base, scan, detail, fw::App().UserCode,
                                                       Templates().ReportConditions, fw::App().CompanyName);
    // Cleared only now, because the design above takes the conditions into its text.
    Templates().ReportConditions.clear();
    Templates().ReportCaption.clear();
    BandedLayout layout(design);
    // The list's rows are bound as the master link, so its data band is printed once for each of
    // them.
    layout.bind("frDB", detail);
    layout.setValue("UserCode", fw::App().UserCode);
    const PreparedReport report = layout.prepare();
    r.pages = int(report.pages.size());
    // The design is kept for the filter dialog's banded run and for a designer's hand.
    QString kept = QFileInfo(templateName).fileName();
    for (const char* ending : {".RPR", ".LST"}) {
        // The upper-case copy is only searched, so the name keeps its own case: "Stok.rpr" gives
        // "Stok". Everything from the ending on is cut.
        const int at = int(kept.toUpper().indexOf(ending));
        if (at >= 0)
            kept = kept.left(at);
    }
    r.design = fw::InstallFolder::path("FR3/" + kept + ".FR3");
    // A design already there is never overwritten, so changes made in the designer stay, but this
    // run still prints the one built above. A failed save is only reported and the list is
    // delivered all the same.
    if (!QFileInfo::exists(r.design)) {
        if (!design.save(r.design))
            fw::ShowInfo(r.design + " Tasarımı Kaydedilemedi");
    }
    r.done = deliver(report, target, templateName);
    return r;
}

} // namespace output
