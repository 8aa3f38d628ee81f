#pragma once

#include "TemplateState.h"

#include <QList>
#include <QMap>
#include <QString>

namespace fw {
class TDDSet;
}

namespace output {

struct PreparedReport;

// The banded runs the program starts (checks, invoices and documents without dialogs for now; the runs
// with the design question come with their screens).
class BandedReports {
public:
    // The report right: with ("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli") "1" the user's group
    // must be allowed to list the report; else "<name> raporunu almaya yetkili degilsiniz." is thrown.
    static void checkRight(const QString& name);

    // A check, an invoice or a cash report from "FR3/" on `printer`, without dialogs: shown first with
    // ("Adisyon", "Once Ekranda Goster") "1"; ADISYON.FR3 and ADSFATURA.FR3 `pageByPage` a page at a time,
    // each after "k/N sayfayı takınız."; else all pages at once (on the group printer with banded order
    // output). A missing design is created and nothing printed. True only when every page reached the
    // printer (or the preview was shown).
    // `showFirst`: shown instead of printed whatever the parameter says.
    static bool printDocument(const QString& name, const QList<fw::TDDSet*>& datasets, bool pageByPage,
                              const QString& printer, bool showFirst = false);

    // Where a run's pages go: a PDF file, a printer, or (both empty) the preview.
    struct Target {
        QString pdf, printer;
    };
    struct Result {
        bool done = false; // printed, written or shown
        int pages = 0;
        QString design; // the design file used or made
    };

    // A design of "FR3/" (`newer`) or "FRF/" over a master dataset (frDB) and the design's detail queries:
    // "SQLD" on frDB2 and, in "FR3/", "SQLD2" on frDB3, each row matched to the master by "MFIELD" and
    // "DFIELD". The design question is asked (above level 5; not while the filter dialog is open, for "FR3/"),
    // printing shows the report as showing does. A missing design is made after the question and opened
    // for design (with the right), nothing printed. The report's caption and conditions are cleared after.
    // `variables` stand in for the design's own for this run (SQLD, MFIELD, DFIELD given by the caller).
    static Result runSql(bool newer, const QString& name, fw::TDDSet* master, const Target& target,
                         const QMap<QString, QString>& variables = {});

    // The automatic list of the text template "Tsr/<templateName>" over `detail`, on the base design
    // "FR3/Sablon.FR3" (saved from the built-in one when missing); its design is kept as "FR3/<name>.FR3"
    // (the name up to ".RPR" or ".LST") when none is there yet.
    static Result autoList(const QString& templateName, fw::TDDSet* detail, const Target& target);

    // The design question's answers.
    enum Answer { Show = 11, Cancel = 12, Design = 13, Print = 14 };
    // Asked only for a run that is not direct and a user above level 5; otherwise (and without a screen) the
    // run shows its report, or prints it when direct.
    static int askDesign(bool direct);
    // The designer opens with the design question's right only: a level above 5 and the password "FR Rapor
    // Tasarım" (else "Tasarım Degistirme Yetkiniz Sistemde Bulunamadı." is thrown); its preview prepares
    // the design with `prepare` (no data when empty). False when it did not open.
    static bool openDesigner(const QString& path, const DesignPreparer& prepare = {});
    // Whether this user may design: asked only of a user above level 5 (the password "FR Rapor Tasarım").
    static bool mayDesign();

    // A design of "FR3/" (`newer`) or "FRF/" opened in the designer over the datasets given (the check, its
    // lines and its VAT rows of "Adisyon Tasarımı"); a missing design is made first. With the design right
    // only; false when the designer did not open.
    static bool design(bool newer, const QString& name, const QList<fw::TDDSet*>& datasets);

    // A design of "FRF/" (four datasets) or "FR3/" (six) over the datasets given: the design question unless
    // direct, then printed (to `target`, else the override printer, else one the person picks) or shown. A
    // missing design is made and opened for design (with the right), never printed.
    static Result run(bool newer, const QString& name, const QList<fw::TDDSet*>& datasets, bool direct,
                      const Target& target);

    // The preview: the screen's, else the next PDF of "Onizleme/".
    static bool preview(const PreparedReport& report, const QString& caption);
};

} // namespace output
