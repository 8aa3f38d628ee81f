/*
 * Turns a plain-text report layout into a banded report design. scan() reads the text lines, finds
 * the title and takes one column from each bracketed placeholder inside a line's braces. The
 * resulting Scan is what scale() and design() work from: scale() picks the paper orientation and
 * the factor from characters to page units, and design() fills a copy of the base design with
 * headings, cells and totals. The helpers above them settle title words, field names and number
 * formats.
 */
#include "AutoBandedList.h"

#include "TDDSet.h"

#include <QLocale>
#include <cmath>

namespace output {

namespace {

// Turkish casing turns i into İ and ı into I; the word lists below are spelled for that, so
// "Listesi" is found as "LİSTESİ".
QString upper(const QString& s) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(s);
}

// Expects text already passed through upper(), unlike isListTitle, which does that itself.
bool isAnalysisTitle(const QString& up) {
    for (const char* word : {"A N A L İ Z İ", "ANALİZİ", "A N A L Y ", "ANALY"})
        if (up.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

} // namespace

bool AutoBandedList::isListTitle(const QString& line) {
    const QString up = upper(line);
    for (const char* word :
         {"LİSTESİ", "R A P O R U", "RAPORU", "L İ S T E S İ", "L I S T", "LIST", "R E P O R T", "REPORT"})
        if (up.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

namespace {

// The field a placeholder's inner text names (see the scan).
QString fieldName(QString inner, const fw::TDDSet* data) {
    // The digit after ~ or | sets decimals and is no part of the name. It goes first, while its
    // marker is still there to tell it from a digit of the name: "~3TUTAR" becomes "~TUTAR".
    for (int i = 0; i + 1 < inner.size(); ++i)
        if ((inner[i] == '~' || inner[i] == '|') && inner[i + 1].isDigit())
            inner.remove(i + 1, 1);
    // Drops underscores in the first two places only. The index stays put after a removal, so
    // "__AD" becomes "AD" and "$_TUTAR" becomes "$TUTAR".
    for (int i = 0; i < 2 && i < inner.size();)
        if (inner[i] == '_')
            inner.remove(i, 1);
        else
            ++i;
    for (QChar c : QString::fromUtf8("$€>~|^+ []"))
        inner.remove(c);
    // Each colon goes together with the one character after it: "AD:5" becomes "AD".
    for (int at; (at = int(inner.indexOf(':'))) >= 0;)
        inner.remove(at, 2);
    // A name such as ".03" picks a dataset field by its zero-based position, from at most two
    // digits. A bad number, a position out of range or a missing dataset gives an empty name, and
    // design() then leaves the column out.
    if (inner.startsWith('.')) {
        bool ok = false;
        const int index = inner.mid(1, 2).toInt(&ok);
        return ok && data && index >= 0 && index < data->fields().size() ? data->fields()[index].name
                                                                         : QString();
    }
    return inner;
}

QString numberFormat(const QString& display) {
    return display.isEmpty() ? QString() : display.contains('.') ? "%2.2f" : "%2.0f";
}

} // namespace

AutoBandedList::Scan AutoBandedList::scan(const QStringList& lines, const fw::TDDSet* data) {
    Scan s;
    QString titleLine;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.contains(">>>>>>>>>"))
            break;
        const QString up = upper(line);
        const bool band = line.contains('{') && line.contains('}');
        // A later title line replaces an earlier one. Analysis words count even on a band line,
        // list words do not.
        if ((!band && isListTitle(up)) || isAnalysisTitle(up))
            s.title = line.trimmed();
        if (!band)
            continue;
        // The headings stand two lines above the band; a band among the first three lines has
        // none.
        if (i >= 3)
            titleLine = lines[i - 2];
        const int from = int(line.indexOf('{')), to = int(line.indexOf('}', from));
        if (to < 0)
            continue;
        // Each band starts the columns afresh, so the last one wins. The group field is kept, so a
        // ^ in an earlier band still groups the report.
        s.columns.clear();
        s.dropped = 0;
        QString heads = titleLine.leftJustified(line.size(), ' ');
        for (int at = from; at <= to;) {
            const int open = int(line.indexOf('[', at));
            const int close = open < 0 ? -1 : int(line.indexOf(']', open));
            if (open < 0 || close < 0 || close > to)
                break;
            at = close + 1;
            const QString inner = line.mid(open + 1, close - open - 1);
            Column c;
            int start = open;
            // The heading may begin left of its placeholder: walk back to the start of the word
            // that reaches into it.
            while (start > 0 && heads[start - 1] != ' ')
                --start;
            c.title = heads.mid(start, close - start + 1).trimmed();
            const QChar first = inner.isEmpty() ? QChar() : inner[0];
            const QChar digit = inner.size() > 1 ? inner[1] : QChar();
            c.right = QString::fromUtf8("$+>|~€").contains(first);
            if (QString("+>|~").contains(first))
                c.format = "###,###";
            // Comes after the whole-number format so that ~ and | replace it. "[~3KUR]" gets
            // "###,###.###"; without a 1, 3 or 4 two decimals stay.
            if (QString::fromUtf8("$€~|").contains(first)) {
                c.format = "###,###.##";
                if ((first == '~' || first == '|') && (digit == '1' || digit == '3' || digit == '4'))
                    c.format = "###,###." + QString(digit.digitValue(), '#');
            }
            c.totalled = QString("$+~").contains(first);
            c.width = close - open + 1;
            c.field = fieldName(inner, data);
            if (first == '^')
                s.groupField = c.field;
            // Later columns keep their places: the placeholder becomes its field name.
            const QString shown = c.field.leftJustified(c.width, ' ', true);
            line.replace(open, c.width, shown);
            // A name shorter than its placeholder leaves spaces here, which stop the next column's
            // walk to the left.
            heads.replace(open, c.width, shown);
            if (s.columns.size() < MostColumns)
                s.columns.append(c);
            else
                ++s.dropped;
        }
    }
    return s;
}

// Widths count characters, brackets included, and columns without a field add nothing. Three
// columns of 100 characters together stay portrait: (718 - 6) / 100 = 7.12. From 140 characters on
// the page turns to landscape and 1060 units are shared out.
double AutoBandedList::scale(const Scan& scan, bool* landscape) {
    int sum = 0;
    for (const Column& c : scan.columns)
        if (!c.field.isEmpty())
            sum += c.width;
    *landscape = sum > 139;
    // Also keeps an empty scan from dividing by zero.
    if (sum <= 0)
        return 1;
    return ((sum < 140 ? 718.0 : 1060.0) - 3.0 * (int(scan.columns.size()) - 1)) / sum;
}

BandedDesign AutoBandedList::design(const BandedDesign& base, const Scan& scan, const fw::TDDSet* data,
                                    const QString& userCode, const QString& conditions,
                                    const QString& companyName) {
    BandedDesign d = base;
    // Guarantees a first page for the orientation set below.
    if (d.pages.isEmpty())
        d = BandedDesign::builtIn();
    if (!scan.groupField.isEmpty()) {
        if (BandedBand* header = d.band("GroupHeader1"))
            header->condition = "frDB.\"" + scan.groupField + "\"";
        d.setMemo("GMemo", "[frDB.\"" + scan.groupField + "\"]");
    } else {
        d.removeBand("GroupHeader1");
        d.removeBand("GroupFooter1");
    }
    bool landscape = false;
    const double factor = scale(scan, &landscape);
    d.pages[0].landscape = landscape;

    d.setMemo("Memo1", scan.title);
    d.setMemo("Yetkili", "Yetkili:" + userCode);
    if (!conditions.isEmpty())
        d.setMemo("Kosullar", conditions);
    // A base design without this memo gets an empty one, so that the text set next has a place to
    // go.
    if (!d.object("Unvan1"))
        if (BandedBand* title = d.band("ReportTitle1"))
            title->objects.append(BandedObject::memo("Unvan1", {0, 0, 400, 32}, {}));
    d.setMemo("Unvan1", "Morvane \n" + companyName);

    // Any of these may be null when the design lacks the band; its part of each column is then
    // skipped.
    BandedBand* header = d.band("Header1");
    BandedBand* rows = d.band("MasterData1");
    BandedBand* footer = d.band("Footer1");
    BandedBand* groupFooter = d.band("GroupFooter1");
    double x = 0;
    int k = 0;
    for (const Column& c : scan.columns) {
        if (c.field.isEmpty())
            continue;
        // Counts only columns that are shown, so B1, D1, T1 and G1 belong to the same column.
        ++k;
        const double w = std::nearbyint(c.width * factor); // halves to even
        const Qt::Alignment align = c.right ? Qt::AlignRight : Qt::AlignLeft;
        if (header) {
            BandedObject title = BandedObject::memo(QString("B%1").arg(k), {x, 1, w, 16}, c.title);
            title.fill = QColor(128, 0, 0);
            title.colour = Qt::white;
            header->objects.append(title);
        }
        QString format = numberFormat(c.format);
        if (rows) {
            // The field name "#" prints the line number instead of a dataset value.
            BandedObject cell =
                BandedObject::memo(QString("D%1").arg(k), {x, 2, w, 15},
                                   c.field == "#" ? QString("[LINE#]") : "[frDB.\"" + c.field + "\"]");
            cell.alignment = align;
            const fw::DataField* f = data && data->hasField(c.field) ? &data->field(c.field) : nullptr;
            if (f && fw::isDateKind(f->kind)) {
                // The name decides, case-sensitively: "SAAT" shows only the clock, while
                // "DateTime" contains "Date" and is formatted by its field kind.
                const bool clock =
                    (c.field.contains("TIME") || c.field.contains("Time") || c.field.contains("SAAT")) &&
                    !c.field.contains("Date") && !c.field.contains("Tarih") &&
                    !c.field.contains(QString::fromUtf8("Tarıh"));
                cell.format = clock                            ? "HH:mm"
                              : f->kind == fw::FieldKind::Date ? "dd.MM.yyyy"
                                                               : "dd.MM.yyyy HH:mm";
            } else if (f && (f->kind == fw::FieldKind::Float || f->kind == fw::FieldKind::Currency)) {
                cell.format = format;
            }
            rows->objects.append(cell);
        }
        if (c.totalled) {
            const QString sum = "[SUM(<frDB.\"" + c.field + "\">,MasterData1)]";
            if (footer) {
                BandedObject total = BandedObject::memo(QString("T%1").arg(k), {x, 2, w, 16}, sum);
                total.alignment = align;
                total.format = format;
                footer->objects.append(total);
            }
            if (groupFooter && !scan.groupField.isEmpty()) {
                BandedObject total = BandedObject::memo(QString("G%1").arg(k), {x, 2, w, 16}, sum);
                total.alignment = align;
                total.format = "%2.2f";
                groupFooter->objects.append(total);
            }
        }
        // The 3 units are the gap that scale() has already taken off the page width; change both
        // together.
        x += w + 3;
    }
    return d;
}

} // namespace output
