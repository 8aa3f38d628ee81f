#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace fw {
class TDDSet;
}

namespace output {

// Fills a text report template: plain lines from the header dataset's current
// record, the band line once per detail record with groups, subgroups, totals,
// computed columns and a record counter. Templates are Windows-1254 files in
// Tsr/ of the installation.
class TemplateEngine {
public:
    TemplateEngine(const QString& templateName, fw::TDDSet* header, fw::TDDSet* detail);

    // The filled lines; false with a message on failure (nothing is output then).
    bool run(QStringList* lines, QString* error);

    // Reads a template from Tsr/ (found whatever the case of its name).
    static bool readTemplate(const QString& name, QStringList* lines, QString* error);
    // Places a text into a placeholder of width w (cut, aligned, padded).
    static QString place(const QString& text, int width, bool right, bool centre);
    // Printer commands "<027015>" become printer bytes; the columns stay as spaces.
    static QString convertPrinterCommands(const QString& line);
    // A number in the Turkish form ("1.580,50"), rounded in decimal.
    static QString formatNumber(double value, int decimals);

private:
    struct Column; // one placeholder of the band line
    QString fillPlain(const QString& line);
    void expandBand(QStringList& lines, int& index);
    QString totalsLine(const QString& band, const QList<Column>& columns, int level,
                       const QString& countText);
    void closeGroup(QStringList& lines, int& at, const QString& band, const QList<Column>& columns,
                    const QString& newKey);
    void closeSubgroup(QStringList& lines, int& at, const QString& band, const QList<Column>& columns,
                       const QString& newKey, bool totals, bool heading);
    void insertSplit(QStringList& lines, int& at, const QString& line);

    QString m_name;
    QString m_upper;
    fw::TDDSet* m_header;
    fw::TDDSet* m_detail;
    std::shared_ptr<fw::TDDSet> m_queried; // detail read by an embedded query

    // The state of one band (columns 1..200); every band of a template starts afresh.
    struct BandState {
        std::array<double, 201> current{}, sub{}, group{}, grand{};
        QString groupKey, subKey, newSubKey;
        bool hasGroupKey = false, hasSubKey = false, groupKeySeen = false, subKeySeen = false;
        int bandCount = 0, groupCount = 0, subCount = 0, recordNo = 0;
        bool asked = false;
        bool lastFieldCurrency = false;
    };
    BandState m_band;
};

// The entry every printed document goes through: fills the template and hands
// the lines to the output the process-wide OutputKind selects. 1 when done.
// A `mark` goes above the filled lines (a reprinted ticket says so at its top).
int PrintTemplate(const QString& templateName, fw::TDDSet* header, fw::TDDSet* detail,
                  const QString& printer = {}, const QString& mark = {});
// The printer a name stands for: an installed one matched by name, a device or address as given,
// else the one the person picks. Empty when there is none (said once).
QString ResolvePrinter(const QString& wanted);
// Hands filled lines to an output: 0 and 1 the preview, 3 a text file, 9 the printer (matched by name).
// True only when the output really happened.
bool Deliver(const QString& templateName, const QStringList& lines, int outputKind, const QString& printer);

} // namespace output
