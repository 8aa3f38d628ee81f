#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace output {

struct PreparedReport;
class BandedDesign;
// Prepares a design over the data of the run that opened it.
using DesignPreparer = std::function<PreparedReport(const BandedDesign&)>;

// Process-wide state of the text report engine that outlives one print job.
struct TemplateState {
    // 0 screen I, 1 screen II / banded, 2 spreadsheet, 3 text file, 4 design, 5 XML, 9 direct printing.
    int OutputKind = 0;
    QString ReportCaption;       // the title of the list or report being printed
    QString ReportConditions;    // " Koşullar : …", set by the filter dialog
    QStringList PageHeaderLines; // the two lines above the last band, repeated on every printed page
    bool SkipPrintedLines = false;
    // The lines of the last job, for the outputs and for callers that want them.
    QStringList LastLines;

    // What the screens provide; without them (duvoctl, tests) the preview goes to
    // standard output, a text file to Text/<template>.txt, and an unmatched printer fails.
    std::function<bool(const QString& caption, const QStringList& lines)> Preview;
    std::function<QString(const QStringList& installed, const QString& wanted)> ChoosePrinter;
    std::function<QString(const QString& suggested)> ChooseTextFile;
    // The language of a guest check (entry 0 to 4) and the output kind of a list;
    // -1 when the person cancelled. Without them nothing is asked.
    std::function<int()> ChooseCheckLanguage;
    std::function<int(int current)> ChooseListOutputKind;
    // The banded preview; without it a banded preview is written as the next PDF of "Onizleme/".
    std::function<bool(const PreparedReport& report, const QString& caption)> BandedPreview;
    // The group printer of banded order output (read, not set by the program itself).
    QString OrderGroupPrinter;
    // The printer a banded run goes to without asking, once (cleared after every run).
    QString ReportPrinterOverride;
    // The design question (11 show, 12 cancel, 13 design, 14 print) and the designer on a design file
    // (its preview prepared over the run's data by `prepare`); without them nothing is asked (the report
    // is shown) and no designer opens.
    std::function<int()> AskDesignQuestion;
    std::function<bool(const QString& path, const DesignPreparer& prepare)> OpenDesigner;
    // The filter dialog on a report definition of "Rpr/" (its own screen); without it the definition runs
    // as it stands. True while the dialog is open: its banded runs ask no design question.
    std::function<void(const QString& definition)> FilterDialog;
    bool FilterDialogOpen = false;
};

TemplateState& Templates();
// At start: the output kind of lists from this terminal's parameter.
void initialiseTemplates();

// Printer control bytes travel inside the text lines as characters of a private
// range, so that they are never mistaken for text; outputs turn them back into bytes.
inline QChar printerByte(int byte) {
    return QChar(0xF700 + byte);
}
inline bool isPrinterByte(QChar c) {
    return c.unicode() >= 0xF700 && c.unicode() <= 0xF7FF;
}
// A line as bytes for a device or a file: text in UTF-8, printer bytes as they are.
QByteArray lineBytes(const QString& line);

} // namespace output
