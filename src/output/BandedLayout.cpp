/*
 * Lays a banded design out on paper, turning its bands and the bound datasets into pages of
 * positioned items. Callers bind links, detail relations and values first, then call prepare(),
 * which walks the rows and sends each band through emitBand(). That method breaks pages when
 * needed and has evaluate() fill in the memo text. They communicate through shared state: the
 * current design page, the vertical position, the current row of each link, the line number and
 * the running sums. These must therefore be up to date before a band is emitted.
 */
#include "BandedLayout.h"

#include "BandedExpression.h"
#include "Clock.h"
#include "TDDSet.h"

#include <QLocale>
#include <QRegularExpression>

namespace output {

namespace {

constexpr double UnitsPerMm = 96.0 / 25.4;
// Stands in for the page total, which is unknown until the last page is laid out; prepare()
// replaces it at the end. The control characters keep it from matching ordinary text.
const QString TotalPagesMark = QStringLiteral("\x01TOTALPAGES\x01");

// Gives keys such as "frDB.TOTAL@MasterData1". count() takes the key apart again by its prefix and
// suffix, so the two must change together.
QString sumKey(const QString& link, const QString& field, const QString& band) {
    return link + "." + field + "@" + band;
}

// A number as the object's format asks ("%2.2f": two decimals), with the Turkish separators.
QString formatNumber(double value, const QString& format) {
    // Only the digits after the point count: "%2.2f" turns 1234.5 into "1.234,50", and a format
    // that does not match gives no decimals.
    static const QRegularExpression decimals(R"(%\d*\.(\d+)f)");
    const auto m = decimals.match(format);
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(value, 'f', m.hasMatch() ? m.captured(1).toInt() : 0);
}

} // namespace

BandedLayout::BandedLayout(const BandedDesign& design) : m_design(design) {}

// Only the pointer is kept, so the dataset must outlive prepare(). A null one behaves like a link
// without rows.
void BandedLayout::bind(const QString& link, fw::TDDSet* data) {
    m_links[link] = data;
}

// Fields are separated by semicolons and paired by position: "NO;YEAR" against "NO" compares NO
// alone, as detailRows() stops at the shorter list.
void BandedLayout::linkDetail(const QString& link, const QString& masterLink, const QString& masterFields,
                              const QString& detailFields) {
    m_details[link] = Detail{masterLink, masterFields.toUpper().split(';', Qt::SkipEmptyParts),
                             detailFields.toUpper().split(';', Qt::SkipEmptyParts)};
}

void BandedLayout::setValue(const QString& name, const QString& value) {
    m_values[name] = value;
}

// Gives the first band of a kind on the current design page, so m_page must be set. Data bands
// that may occur more than once are walked by prepare() itself.
const BandedBand* BandedLayout::find(BandedBand::Kind kind) const {
    for (const BandedBand& b : m_page->bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QString BandedLayout::fieldText(const QString& link, const QString& field, const BandedObject& object) const {
    const fw::TDDSet* data = m_links.value(link);
    // Outside its data band a link shows the dataset's current record (a record print of a form).
    const int row = m_row.contains(link) ? m_row.value(link) : data && data->recNo() > 0 ? data->recNo() : 0;
    // An empty dataset ends here too, since row 0 is then not below the record count.
    if (!data || !data->hasField(field) || row < 0 || row >= data->recordCount())
        return {};
    // A null prints as nothing, even where a number format would otherwise make it a zero.
    const QVariant v = data->valueAt(row, field);
    if (v.isNull())
        return {};
    const fw::FieldKind kind = data->field(field).kind;
    if (!object.format.isEmpty()) {
        if (object.format.startsWith('%'))
            return formatNumber(v.toDouble(), object.format);
        // A string also counts as convertible to QDateTime, so the field's kind or the value's own
        // type must say it is a date before the format is applied.
        if (v.canConvert<QDateTime>() && (fw::isDateKind(kind) || v.typeId() == QMetaType::QDateTime))
            return v.toDateTime().toString(object.format);
    }
    return fw::TDDSet::displayText(v, kind);
}

QString BandedLayout::evaluate(const QString& written, const BandedObject& object, bool groupScope) const {
    // The untrimmed name is looked up first, so a design variable called exactly like a keyword
    // takes precedence over it.
    if (m_design.variables.contains(written)) // " 100B" of the older designs begins with a space
        return m_design.variables.value(written);
    const QString inner = written.trimmed();
    QString link, field, band;
    if (BandedExpression::field(inner, &link, &field))
        return fieldText(link, field.toUpper(), object);
    if (BandedExpression::sum(inner, &link, &field, &band)) {
        // The field is upper-cased just as in prepare(), or the key would not be found and the sum
        // would print as zero. The band name must match exactly.
        const QString key = sumKey(link, field.toUpper(), band);
        return formatNumber((groupScope ? m_groupSums : m_totalSums).value(key),
                            object.format.isEmpty() ? QString("%2.2f") : object.format);
    }
    if (inner == "LINE#")
        return QString::number(m_line);
    // The page being filled is the last one in the report, so the count so far is its number.
    if (inner == "PAGE#")
        return QString::number(m_report.pages.size());
    if (inner == "TOTALPAGES#")
        return TotalPagesMark;
    if (inner.compare("Date", Qt::CaseInsensitive) == 0)
        return fw::Clock::now().date().toString("dd.MM.yyyy");
    if (inner.compare("Time", Qt::CaseInsensitive) == 0)
        return fw::Clock::now().time().toString("HH:mm");
    if (m_design.variables.contains(inner))
        return m_design.variables.value(inner);
    // Values from setValue() come after the design's variables, so a variable of the same name
    // hides them.
    if (m_values.contains(inner))
        return m_values.value(inner);
    return "[" + written + "]"; // shown as written, so that a misspelt name is seen on the paper
}

void BandedLayout::startPage(bool first) {
    PreparedPage page;
    page.landscape = m_page->landscape;
    page.size = m_page->landscape ? QSizeF(m_page->heightMm, m_page->widthMm) * UnitsPerMm
                                  : QSizeF(m_page->widthMm, m_page->heightMm) * UnitsPerMm;
    m_report.pages.append(page);
    m_y = m_page->marginMm * UnitsPerMm;
    // While this is set emitBand() does not break the page, which keeps the headers from starting
    // further pages in turn.
    m_startingPage = true;
    if (first)
        if (const BandedBand* title = find(BandedBand::Kind::ReportTitle))
            emitBand(*title);
    if (const BandedBand* header = find(BandedBand::Kind::PageHeader))
        emitBand(*header);
    // Column titles are repeated only on pages that continue data rows, not on one opened by the
    // footer or the summary.
    if (!first && m_inRows)
        if (const BandedBand* columns = find(BandedBand::Kind::Header))
            emitBand(*columns);
    m_startingPage = false;
}

void BandedLayout::finishPage() {
    if (const BandedBand* footer = find(BandedBand::Kind::PageFooter)) {
        // The footer is placed from the bottom up, wherever the rows ended: on A4 upright with 10
        // mm margins and a height of 20 it starts at 37.8 + 1046.9 - 20 = 1064.7.
        m_y = m_page->marginMm * UnitsPerMm + m_page->printableHeight() - footer->height;
        emitBand(*footer);
    }
}

void BandedLayout::emitBand(const BandedBand& band, bool groupScope) {
    const BandedBand* footer = find(BandedBand::Kind::PageFooter);
    // Room for the page footer is kept free for the other bands; the 0.01 in the test below
    // absorbs rounding in the sums of heights.
    const double bottom = m_page->marginMm * UnitsPerMm + m_page->printableHeight() -
                          (footer && band.kind != BandedBand::Kind::PageFooter ? footer->height : 0);
    // A band that does not fit goes on the next page; the headers that start a page stay on it whatever
    // their height, so that a page too small for them still ends.
    if (m_y + band.height > bottom + 0.01 && !m_startingPage && band.kind != BandedBand::Kind::PageFooter) {
        // The break comes before any object of the band is placed, so a band is not split and its
        // PAGE# shows the new page. It happens once at most: a band taller than the page is still
        // printed on the fresh one.
        finishPage();
        startPage(false);
    }
    const double left = m_page->marginMm * UnitsPerMm;
    for (const BandedObject& o : band.objects) {
        PreparedItem item;
        item.look = o;
        item.rect = o.rect.translated(left, m_y);
        if (o.kind == BandedObject::Kind::Memo)
            item.text = BandedExpression::expand(
                o.text, [&](const QString& inner) { return evaluate(inner, o, groupScope); });
        else
            item.text = o.text;
        m_report.pages.last().items.append(item);
    }
    // The band's fixed height is used, whatever the length of its text.
    m_y += band.height;
}

// The sums a data band's row adds to.
void BandedLayout::count(const BandedBand& band) {
    const fw::TDDSet* data = m_links.value(band.dataset);
    if (!data)
        return;
    // The caller must have set the link's current row before counting.
    const int row = m_row.value(band.dataset);
    const QString suffix = "@" + band.name;
    for (auto it = m_totalSums.begin(); it != m_totalSums.end(); ++it) {
        if (!it.key().endsWith(suffix) || !it.key().startsWith(band.dataset + "."))
            continue;
        // For "frDB.TOTAL@MasterData1" (22 characters) this skips 5 and takes 22 - 12 - 4 - 1 = 5,
        // leaving "TOTAL".
        const QString field =
            it.key().mid(band.dataset.size() + 1, it.key().size() - suffix.size() - band.dataset.size() - 1);
        const double v = data->hasField(field) ? data->valueAt(row, field).toDouble() : 0;
        it.value() += v;
        m_groupSums[it.key()] += v;
    }
}

QList<int> BandedLayout::detailRows(const QString& link) const {
    QList<int> rows;
    const fw::TDDSet* data = m_links.value(link);
    if (!data)
        return rows;
    const auto d = m_details.constFind(link);
    // Without a relation, or with its master link unbound, there is nothing to compare and all
    // rows of the detail match.
    const fw::TDDSet* master = d == m_details.cend() ? nullptr : m_links.value(d->master);
    for (int r = 0; r < data->recordCount(); ++r) {
        bool match = true;
        // Keys are compared as text, against the master row being printed.
        if (master)
            for (int i = 0; i < d->detailFields.size() && i < d->masterFields.size(); ++i)
                match = match && data->valueAt(r, d->detailFields[i]).toString() ==
                                     master->valueAt(m_row.value(d->master), d->masterFields[i]).toString();
        if (match)
            rows << r;
    }
    return rows;
}

// Starts from a clean report and clean sums, so it can be called again; bindings and values stay.
// Each design page opens a new sheet, and page numbers run on across them.
PreparedReport BandedLayout::prepare() {
    m_report = {};
    m_totalSums.clear();
    // Every SUM the design asks for starts at nothing.
    for (const BandedPage& p : m_design.pages)
        for (const BandedBand& b : p.bands)
            for (const BandedObject& o : b.objects)
                BandedExpression::expand(o.text, [this](const QString& inner) {
                    // The expansion is used only to visit the expressions: each SUM registers its
                    // key and the resulting text is dropped. count() adds only to keys found here.
                    QString link, field, band;
                    if (BandedExpression::sum(inner.trimmed(), &link, &field, &band))
                        m_totalSums[sumKey(link, field.toUpper(), band)] = 0;
                    return QString();
                });
    for (const BandedPage& page : m_design.pages) {
        m_page = &page;
        m_inRows = false;
        // With no rows set, fields in the title and headers fall back on the dataset's current
        // record.
        m_row.clear();
        for (auto it = m_totalSums.begin(); it != m_totalSums.end(); ++it)
            it.value() = 0;
        // The copy gives the group sums the same keys, all at zero.
        m_groupSums = m_totalSums;
        startPage(true);
        const BandedBand* master = find(BandedBand::Kind::MasterData);
        const BandedBand* groupHeader = find(BandedBand::Kind::GroupHeader);
        const BandedBand* groupFooter = find(BandedBand::Kind::GroupFooter);
        // A group header without a condition switches off grouping, footer included.
        if (groupHeader && groupHeader->condition.isEmpty())
            groupHeader = groupFooter = nullptr;
        QList<const BandedBand*> details;
        for (const BandedBand& b : page.bands)
            if (b.kind == BandedBand::Kind::DetailData)
                details << &b;
        const fw::TDDSet* rows = master ? m_links.value(master->dataset) : nullptr;
        if (const BandedBand* columns = find(BandedBand::Kind::Header))
            emitBand(*columns);
        m_inRows = true;
        QString group;
        // With no rows the group bands and data bands are left out, but the column titles and the
        // footer still print.
        for (int r = 0; rows && r < rows->recordCount(); ++r) {
            m_row[master->dataset] = r;
            if (groupHeader) {
                QString link, field;
                const QString value = BandedExpression::field(groupHeader->condition.trimmed(), &link, &field)
                                          ? fieldText(link, field.toUpper(), {})
                                          : groupHeader->condition;
                // Only neighbouring rows are compared, so values A, B, A make three groups and the
                // data should arrive sorted. The test for row 0 opens the first group even when
                // its value is empty.
                if (r == 0 || value != group) {
                    if (r > 0 && groupFooter) { // the footer shows the group it ends
                        m_row[master->dataset] = r - 1;
                        emitBand(*groupFooter, true);
                        m_row[master->dataset] = r;
                    }
                    // The group sums are cleared after the old group's footer has shown them and
                    // before the new row is counted.
                    for (auto it = m_groupSums.begin(); it != m_groupSums.end(); ++it)
                        it.value() = 0;
                    emitBand(*groupHeader);
                    group = value;
                }
            }
            m_line = r + 1;
            count(*master);
            emitBand(*master);
            for (const BandedBand* detail : details) {
                const QList<int> matching = detailRows(detail->dataset);
                for (int i = 0; i < matching.size(); ++i) {
                    m_row[detail->dataset] = matching[i];
                    // Detail lines are numbered from 1 again under each master row.
                    m_line = i + 1;
                    count(*detail);
                    emitBand(*detail);
                }
            }
        }
        // No change of value follows the last group, so its footer is printed here. A footer on a
        // page without a group header also comes out once, with the sums of all rows.
        if (rows && rows->recordCount() > 0 && groupFooter)
            emitBand(*groupFooter, true);
        // Further data bands print their rows in turn after the first one's (a check's VAT rows after its
        // lines).
        bool first = true;
        for (const BandedBand& b : page.bands) {
            if (b.kind != BandedBand::Kind::MasterData)
                continue;
            if (first) {
                first = false;
                continue;
            }
            const fw::TDDSet* more = m_links.value(b.dataset);
            for (int r = 0; more && r < more->recordCount(); ++r) {
                m_row[b.dataset] = r;
                m_line = r + 1;
                count(b);
                emitBand(b);
            }
        }
        // Must be off before the footer and summary, or a page they open would repeat the column
        // titles.
        m_inRows = false;
        if (const BandedBand* footer = find(BandedBand::Kind::Footer))
            emitBand(*footer);
        if (const BandedBand* summary = find(BandedBand::Kind::ReportSummary))
            emitBand(*summary);
        finishPage();
    }
    // Only now is the number of sheets final, counted over all design pages.
    const QString total = QString::number(m_report.pages.size());
    for (PreparedPage& p : m_report.pages)
        for (PreparedItem& item : p.items)
            item.text.replace(TotalPagesMark, total);
    return m_report;
}

} // namespace output
