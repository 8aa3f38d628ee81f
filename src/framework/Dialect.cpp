/*
 * Turns statements, type names and values of the program into the form the connected engine takes,
 * and stored values back into Qt types. The only state is the engine chosen at construction, so
 * the methods need no order of calls. A statement goes through translate(); a value goes out
 * through toDb() and comes back through fromDb(), both led by the declared FieldKind. Literals and
 * bound dates are written with the same format constants, and the parsers read those forms back.
 * The schema methods only return SQL text; running it is left to the caller.
 */
#include "Dialect.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace fw {

namespace {

// Year first and zero-padded, so dates kept as text in SQLite sort and compare in time order.
// Literals and bound values share these formats; changing one would stop new values from matching
// rows already stored.
const char* kDateFormat = "yyyy-MM-dd";
const char* kTimeFormat = "HH:mm:ss";
const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Tries the longest format first and cuts the text to each format's length, so surplus such as
// microseconds or a zone offset is ignored. The order matters: "yyyy-MM-dd" would accept the first
// ten characters of "2024-03-05 14:30" and lose the time. Text that fits no format gives an
// invalid QDateTime.
QDateTime parseDateTime(const QString& text) {
    QString t = text.trimmed();
    t.replace('T', ' ');
    for (const char* f :
         {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        QDateTime d = QDateTime::fromString(t.left(QString(f).size()), f);
        if (d.isValid())
            return d;
    }
    return {};
}

QTime parseTime(const QString& text) {
    QString t = text.trimmed();
    // A full date-time such as "1899-12-30 14:30:00" gives its time part. The length test comes
    // first because t[4] must exist; "14:30:15.123" is also longer than 8 but has no date mark, so
    // it goes on to the time formats.
    if (t.size() > 8 && (t[4] == '-' || t.contains(' ') || t.contains('T')))
        return parseDateTime(t).time();
    for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        QTime d = QTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

QString Dialect::quoteName(const QString& name) const {
    return '"' + (isPostgres() ? name.toLower() : name) + '"';
}

namespace {

// What UPPER leaves alone on an engine without a Turkish locale, and the dotted capital I.
const QString kFoldFrom = QStringLiteral("çğıöşüâîûİ");
// Paired with kFoldFrom by position, so both must keep the same length. No letter here also stands
// in kFoldFrom, so the order of the replacements does not change the result.
const QString kFoldTo = QStringLiteral("ÇĞIÖŞÜÂÎÛI");

} // namespace

QString Dialect::searchFold(const QString& expression) const {
    if (isPostgres())
        return "TRANSLATE(UPPER(" + expression + "), '" + kFoldFrom + "', '" + kFoldTo + "')";
    // Each pass wraps the previous expression in one more REPLACE, with UPPER innermost; SQLite's
    // own UPPER changes ASCII letters only.
    QString folded = "UPPER(" + expression + ")";
    for (int i = 0; i < kFoldFrom.size(); ++i)
        folded = "REPLACE(" + folded + ", '" + kFoldFrom[i] + "', '" + kFoldTo[i] + "')";
    return folded;
}

// Must end in the same letters as searchFold(). Typed "izmir" becomes "İZMİR" by the Turkish rules
// and then "IZMIR"; a stored "İzmir" is folded to "IZMIR" on the SQL side, so the two match.
QString Dialect::foldText(const QString& text) {
    QString folded = QLocale(QLocale::Turkish).toUpper(text);
    for (int i = 0; i < kFoldFrom.size(); ++i)
        folded.replace(kFoldFrom[i], kFoldTo[i]);
    return folded;
}

// Walks the statement once, so that names and ISNULL are rewritten only outside string literals;
// TOP is handled afterwards on the result.
QString Dialect::translate(const QString& sql) const {
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'') { // string literal: copied as it is
            int j = i + 1;
            while (j < n) {
                if (sql[j] == '\'') {
                    // A doubled quote is part of the literal: 'O''Neil' is copied as one piece.
                    // Ending at the first of the two would expose the text after it to rewriting.
                    if (j + 1 < n && sql[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '[' || c == '"') {
            const QChar close = c == '[' ? ']' : '"';
            const int j = sql.indexOf(close, i + 1);
            if (j < 0) {
                out += sql.mid(i);
                break;
            }
            out += quoteName(sql.mid(i + 1, j - i - 1));
            i = j + 1;
        } else if ((c == 'I' || c == 'i') &&
                   (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == '_')) &&
                   sql.mid(i, 6).compare("ISNULL", Qt::CaseInsensitive) == 0) {
            int j = i + 6;
            while (j < n && sql[j].isSpace())
                ++j;
            if (j < n && sql[j] == '(') {
                out += "COALESCE";
                i += 6;
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    // SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n.
    static const QRegularExpression top(R"(^(\s*SELECT\s+(?:DISTINCT\s+)?)TOP\s+(\d+)\s+)",
                                        QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored to the start, so only the TOP of the outermost SELECT is moved.
    const QRegularExpressionMatch m = top.match(out);
    if (m.hasMatch()) {
        QString rest = out.mid(m.capturedEnd(0));
        QString tail;
        // Trailing semicolons and spaces are set aside so that LIMIT lands inside the statement:
        // "SELECT TOP 5 AD FROM T;" becomes "SELECT AD FROM T LIMIT 5;".
        while (rest.endsWith(';') || (!rest.isEmpty() && rest.back().isSpace())) {
            tail.prepend(rest.back());
            rest.chop(1);
        }
        out = m.captured(1) + rest + " LIMIT " + m.captured(2) + tail;
    }
    return out;
}

QString Dialect::columnType(FieldKind kind, int size) const {
    const bool pg = isPostgres();
    switch (kind) {
    case FieldKind::String:
        return QString("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case FieldKind::Memo:
        return "TEXT";
    case FieldKind::Blob:
        return pg ? "BYTEA" : "BLOB";
    case FieldKind::SmallInt:
    case FieldKind::Boolean:
        return "SMALLINT";
    case FieldKind::Integer:
        return "INTEGER";
    case FieldKind::BigInt:
        return "BIGINT";
    case FieldKind::AutoInc:
        // The key clause is part of the type, so a table definition using it must not declare
        // another primary key. SQLite accepts AUTOINCREMENT only on a column typed exactly
        // INTEGER.
        return pg ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    case FieldKind::Float:
    case FieldKind::Currency:
        return pg ? "DOUBLE PRECISION" : "REAL";
    case FieldKind::Date:
        return pg ? "DATE" : "DATE";
    case FieldKind::Time:
        return pg ? "TIME" : "TIME";
    case FieldKind::DateTime:
        return pg ? "TIMESTAMP" : "DATETIME";
    }
    return "TEXT";
}

// The quotes belong to the result. translate() copies literals unchanged, so this may be put into
// a statement before translation.
QString Dialect::dateLiteral(const QDate& date) const {
    return "'" + date.toString(kDateFormat) + "'";
}

QString Dialect::timeLiteral(const QTime& time) const {
    return "'" + time.toString(kTimeFormat) + "'";
}

// Converts by the declared kind, whatever type the variant holds; an empty variant stays empty and
// is not turned into 0 or "".
QVariant Dialect::toDb(const QVariant& value, FieldKind kind) const {
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (kind) {
    case FieldKind::Boolean:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        // Any non-zero number is stored as 1, so 5 becomes 1.
        return value.toInt() != 0 ? 1 : 0;
    case FieldKind::Date: {
        const QDate d =
            value.typeId() == QMetaType::QString ? parseDateTime(value.toString()).date() : value.toDate();
        return isPostgres() ? QVariant(d) : QVariant(d.toString(kDateFormat));
    }
    case FieldKind::DateTime: {
        QDateTime d =
            value.typeId() == QMetaType::QString ? parseDateTime(value.toString()) : value.toDateTime();
        if (!d.isValid() && value.typeId() == QMetaType::QDate)
            d = value.toDate().startOfDay();
        // Written to the whole second: 14:30:15.900 is stored as 14:30:15.
        return isPostgres() ? QVariant(d.toString(kDateTimeFormat)) : QVariant(d.toString(kDateTimeFormat));
    }
    case FieldKind::Time: {
        const QTime t = value.typeId() == QMetaType::QString     ? parseTime(value.toString())
                        : value.typeId() == QMetaType::QDateTime ? value.toDateTime().time()
                                                                 : value.toTime();
        return t.toString(kTimeFormat);
    }
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        return value.toInt();
    case FieldKind::BigInt:
        return value.toLongLong();
    case FieldKind::Float:
    case FieldKind::Currency:
        return value.toDouble();
    case FieldKind::String:
    case FieldKind::Memo:
        return value.toString();
    case FieldKind::Blob:
        return value.toByteArray();
    }
    return value;
}

// The counterpart of toDb(). Dates and times may arrive as text or as Qt values, so both are
// accepted; text that cannot be parsed gives an invalid date or time, not an error.
QVariant Dialect::fromDb(const QVariant& value, FieldKind kind) const {
    if (value.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Date:
        if (value.typeId() == QMetaType::QString)
            return parseDateTime(value.toString()).date();
        return value.toDate();
    case FieldKind::DateTime:
        if (value.typeId() == QMetaType::QString)
            return parseDateTime(value.toString());
        return value.toDateTime();
    case FieldKind::Time:
        if (value.typeId() == QMetaType::QString)
            return parseTime(value.toString());
        return value.toTime();
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::AutoInc:
    case FieldKind::Boolean:
        // A Boolean comes back as the stored integer, not as a bool, so callers should test for
        // non-zero.
        return value.toInt();
    case FieldKind::BigInt:
        return value.toLongLong();
    case FieldKind::Float:
    case FieldKind::Currency:
        return value.toDouble();
    case FieldKind::String:
    case FieldKind::Memo:
        return value.toString();
    case FieldKind::Blob:
        return value.toByteArray();
    }
    return value;
}

// Sees only the value type, so finer kinds are lost: an amount comes out as Float, not Currency,
// and long text as String, not Memo.
FieldKind Dialect::kindOfMetaType(int type) {
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return FieldKind::Integer;
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldKind::SmallInt;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldKind::BigInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    default:
        return FieldKind::String;
    }
}

QString Dialect::columnListSql() const {
    if (isPostgres())
        return "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
               "AND table_name = lower(?) ORDER BY ordinal_position";
    return "SELECT name FROM pragma_table_info(?)";
}

QString Dialect::textColumnSizesSql() const {
    if (isPostgres())
        return "SELECT column_name, character_maximum_length FROM information_schema.columns WHERE "
               "table_schema = current_schema() AND table_name = lower(?) AND character_maximum_length "
               "IS NOT NULL";
    return {};
}

// The new size is not compared with the present one, so the caller must pass a larger one; 0 would
// give 255.
QString Dialect::widenColumnSql(const QString& table, const QString& column, int size) const {
    return "ALTER TABLE " + quoteName(table) + " ALTER COLUMN " + quoteName(column) + " TYPE " +
           columnType(FieldKind::String, size);
}

QString Dialect::objectExistsSql() const {
    if (isPostgres())
        return "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
               "AND table_name = lower(?)";
    // NOCASE lets any spelling of the name match, as lower(?) does for the lower-case names on
    // PostgreSQL.
    return "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE";
}

QString Dialect::snapshotSql() const {
    // By default PostgreSQL gives each statement its own view of the data. The level must be set
    // before the transaction's first query, and READ ONLY makes a write in it fail.
    return isPostgres() ? "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY" : QString();
}

} // namespace fw
