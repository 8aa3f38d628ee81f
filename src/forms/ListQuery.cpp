/*
 * Turns a list's settings into one SELECT with "?" places and the values for them. Builder adds
 * conditions in a fixed order: the dataset's filter, the filter row, the tab, then the extra
 * filter. Each helper that writes a "?" also appends its value, so the order of the calls must
 * match the order of the text. A condition from the filter row lifts the row limit, while the tab
 * and the extra filter leave it in force.
 */
#include "ListQuery.h"

#include "AppContext.h"
#include "Dialect.h"
#include "TDDSet.h"

#include <QDateTime>
#include <QRegularExpression>

namespace forms {

using fw::Dialect;
using fw::FieldKind;
using fw::TDDSet;

namespace {

// The operator a typed text starts with, and what follows it.
QString splitOperator(const QString& typed, QString* rest) {
    // The two-character operators come first: ">=5" gives ">=" and "5", while testing ">" earlier
    // would leave "=5" as the value.
    for (const char* op : {">=", "<=", "<>", "<", "=", ">"})
        if (typed.startsWith(QLatin1String(op))) {
            *rest = typed.mid(int(qstrlen(op))).trimmed();
            return op;
        }
    *rest = typed.trimmed();
    return {};
}

QDate readDate(const QString& text) {
    // The first format that fits wins. Qt reads a two-digit year as 19xx, so 05.03.24 comes out as
    // 1924 and is moved to 2024, while 05.03.50 stays in 1950. A year typed with four digits is
    // not moved, hence the test for "yyyy", which also ends in "yy".
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d.year() < 1950 && QString(format).endsWith("yy") && !QString(format).endsWith("yyyy")
                       ? d.addYears(100)
                       : d;
    }
    return {};
}

// Serves one build() call: the values pile up and are not cleared, and the settings and dialect
// are held by reference, so both must outlive it.
class Builder {
public:
    Builder(const ListQuery::Settings& settings, const Dialect& dialect) : s(settings), d(dialect) {}

    ListQuery::Statement build() {
        QStringList conditions;
        if (!s.filter.trimmed().isEmpty()) {
            // The brackets keep an OR inside the filter from escaping the other conditions. Its
            // values go in first because its "?" places come first.
            conditions << "(" + s.filter + ")";
            values << s.filterValues;
        }
        bool rowFilter = false;
        for (const ListQuery::Column& c : s.grid) {
            const QString typed = s.typed.value(c.field).trimmed();
            // A secret is never narrowed down by prefix, not even by one who cannot see it.
            if (typed.isEmpty() || c.calculated || !plainName(c.field) || TDDSet::isSecretField(c.field))
                continue;
            // Empty means the text could not be read for this kind of column; it then neither
            // filters nor lifts the row limit.
            const QString condition = columnCondition(c, typed);
            if (!condition.isEmpty()) {
                conditions << condition;
                rowFilter = true;
            }
        }
        const QString tab = ListQuery::tabValue(s.tabText);
        if (!s.tabField.isEmpty() && !tab.isEmpty() && plainName(s.tabField) && hasField(s.tabField))
            conditions << tabCondition(tab);
        if (!s.extraFilter.trimmed().isEmpty())
            conditions << "(" + s.extraFilter + ")"; // an OR inside cannot widen the list
        ListQuery::Statement st;
        // With a limit of 1000, "abc" typed in a numeric column makes no condition and TOP 1000
        // stays; "5" makes one and all matching rows are read.
        st.limit = rowFilter ? 0 : s.rowLimit;
        QString sql = s.distinct ? "SELECT DISTINCT " : "SELECT ";
        if (st.limit > 0)
            sql += "TOP " + QString::number(st.limit) + " ";
        sql += (s.columns.trimmed().isEmpty() ? QStringLiteral("*") : s.columns) + " FROM [" + s.table + "]";
        if (!conditions.isEmpty())
            sql += " WHERE " + conditions.join(" AND ");
        const QString order = sortColumn();
        if (!order.isEmpty())
            sql += " ORDER BY " + order;
        st.sql = sql;
        st.values = values;
        return st;
    }

private:
    QString name(const QString& field) const { return "[" + field + "]"; }
    // Names come from the design file and the dataset; only a plain field name reaches the statement.
    static bool plainName(const QString& field) {
        static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
        return plain.match(field).hasMatch();
    }

    // The marked column must be one of the grid's own, and neither calculated, looked up nor
    // secret; otherwise the dataset's order applies. HESAPKODU is sorted as KODU, just as
    // columnCondition filters it.
    QString sortColumn() const {
        if (!s.sortField.isEmpty())
            for (const ListQuery::Column& c : s.grid)
                if (c.field == s.sortField && !c.calculated && c.lookup.table.isEmpty() &&
                    !TDDSet::isSecretField(c.field))
                    return name(c.field == "HESAPKODU" ? QStringLiteral("KODU") : c.field);
        return s.order;
    }

    // A text condition: a prefix by default, or the operator typed; case and Turkish letters ignored.
    QString textCondition(const QString& column, const QString& typed, bool contains = false) {
        // Both sides are folded, the column in SQL and the typed text here, or they would not
        // compare alike. `contains` affects only a text without an operator: "ali" is bound as a
        // folded "ali%", or "%ali%" with it.
        QString text;
        const QString op = splitOperator(typed, &text);
        if (op.isEmpty()) {
            values << (contains ? "%" : "") + Dialect::foldText(text) + "%";
            return d.searchFold(column) + " LIKE ?";
        }
        values << Dialect::foldText(text);
        return d.searchFold(column) + " " + op + " ?";
    }

    QString columnCondition(const ListQuery::Column& c, const QString& typed) {
        if (!c.lookup.table.isEmpty()) {
            // The inner condition tests the shown field in the lookup table, and the keys found
            // there select the list's rows. If it comes back empty, the values are cut back to
            // this count so that none is left without its "?".
            const int before = int(values.size());
            ListQuery::Column result{c.lookup.resultField, c.lookup.resultKind, false, {}};
            const QString inner = columnCondition(result, typed);
            if (inner.isEmpty()) {
                values = values.mid(0, before);
                return {};
            }
            return "(" + name(c.lookup.keyField) + " IN (SELECT " + name(c.lookup.lookupKey) + " FROM [" +
                   c.lookup.table + "] WHERE " + inner + "))";
        }
        const QString field = c.field == "HESAPKODU" ? QStringLiteral("KODU") : c.field;
        if (fw::isNumericKind(c.kind)) {
            QString text;
            QString op = splitOperator(typed, &text);
            bool ok = false;
            // Whole numbers only: ">=5" compares with 5, while "12.5" leaves the column
            // unfiltered.
            const qlonglong number = text.toLongLong(&ok);
            if (!ok)
                return {}; // not a whole number: this column is not filtered
            values << number;
            return "(" + name(field) + " " + (op.isEmpty() ? QStringLiteral("=") : op) + " ?)";
        }
        if (fw::isDateKind(c.kind))
            return dateCondition(field, typed);
        if (field == "MADI1" && s.bothNames && hasField("MADI2")) {
            // Two separate statements, because each call appends a value and C++ does not fix the
            // order of calls within one expression.
            const QString first = textCondition(name("MADI1"), typed, true);
            const QString second = textCondition(name("MADI2"), typed, true);
            return "((" + first + ") OR (" + second + "))";
        }
        return "(" + textCondition(name(field), typed) + ")";
    }

    bool hasField(const QString& field) const {
        for (const ListQuery::Column& c : s.grid)
            if (c.field == field)
                return true;
        return s.fields.contains(field);
    }

    QString dateCondition(const QString& field, const QString& typed) {
        QString text;
        QString op = splitOperator(typed, &text);
        if (op.isEmpty())
            op = "=";
        // A short text is a time of the day given: compared as that moment.
        if (text.size() < 6) {
            // "14:30" has five characters and is read here, as that time on the `today` of the
            // settings; without a valid `today` there is no condition.
            const QTime time = QTime::fromString(text, "H:mm");
            if (!time.isValid() || !s.today.isValid())
                return {};
            values << d.toDb(QDateTime(s.today, time), FieldKind::DateTime);
            return "(" + name(field) + " " + op + " ?)";
        }
        const QDate day = readDate(text);
        if (!day.isValid())
            return {};
        // Only the list's date field can be marked as holding a time; other date columns are
        // compared with the plain date.
        const bool withTime = field == s.dateField ? s.dateHasTime : false;
        if (!withTime) {
            values << d.toDb(day, FieldKind::Date);
            return "(" + name(field) + " " + op + " ?)";
        }
        // A moment compared by its day: the day's range, so that an index still serves.
        const QVariant from = d.toDb(QDateTime(day, QTime(0, 0)), FieldKind::DateTime);
        // The end is the next midnight and is itself excluded, so the last moments of the day
        // still belong to it.
        const QVariant to = d.toDb(QDateTime(day.addDays(1), QTime(0, 0)), FieldKind::DateTime);
        const QString f = name(field);
        if (op == "=") {
            values << from << to;
            return "(" + f + " >= ? AND " + f + " < ?)";
        }
        if (op == "<>") {
            values << from << to;
            return "(" + f + " < ? OR " + f + " >= ?)";
        }
        // "<" and ">=" are measured from the start of the day, "<=" and ">" from its end:
        // "<=05.03.2024" becomes "< 06.03.2024 00:00" and ">05.03.2024" becomes ">= 06.03.2024
        // 00:00".
        values << (op == "<" || op == ">=" ? from : to);
        return "(" + f + " " + (op == "<=" ? "<" : op == ">" ? ">=" : op) + " ?)";
    }

    QString tabCondition(const QString& tab) {
        const QString f = name(s.tabField);
        if (s.tabField == "TARIH") {
            const QDate day = readDate(tab);
            values << d.toDb(day, FieldKind::Date);
            return "(" + f + " = ?)";
        }
        if (tab.contains("::")) {
            // A value marked as a number: compared unquoted.
            bool ok = false;
            // Only the part before the first "::" counts: "12::X" is bound as the number 12, and
            // "A1::X" as the text "A1" because it does not convert.
            const double number = tab.section("::", 0, 0).trimmed().toDouble(&ok);
            values << (ok ? QVariant(number) : QVariant(tab.section("::", 0, 0).trimmed()));
            return "(" + f + " = ?)";
        }
        values << tab;
        return "(" + f + " = ?)";
    }

    const ListQuery::Settings& s;
    const Dialect& d;
    // In the order of the "?" places in the statement.
    QVariantList values;
};

} // namespace

ListQuery::Statement ListQuery::build(const Settings& settings, const Dialect& dialect) {
    return Builder(settings, dialect).build();
}

// A setting that is not a number gives 1000, and 0 or less gives 1, since a limit of 0 would mean
// no limit at all.
int ListQuery::standardRowLimit() {
    bool ok = false;
    const int count = fw::App().StdRecordCount.trimmed().toInt(&ok);
    return ok ? std::max(1, count) : 1000;
}

QString ListQuery::countLabel(int count, int limit, bool english) {
    // Reaching the limit suggests there are more rows, though a list of exactly that size gets the
    // same notice. Typing "%" in a text column makes a condition, and that lifts the limit.
    if (limit > 0 && count == limit)
        return "İlk " + QString::number(limit) + " Kayıt ... Hepsi İçin % İle Filitreleyiniz... ";
    return english ? "Total : " + QString::number(count) + " Records"
                   : "Toplam : " + QString::number(count) + " Kayıt";
}

QString ListQuery::tabValue(const QString& caption) {
    static const QRegularExpression prefix(R"(^&?\d+\s+)");
    QString value = caption;
    // The number is removed only when a blank follows it: "&2 3::X" becomes "3::X". A caption
    // without a tab number loses a leading number of its own.
    value.remove(prefix);
    value = value.trimmed();
    if (value == "HEPSI" || value == "ALL")
        return {};
    return value;
}

} // namespace forms
