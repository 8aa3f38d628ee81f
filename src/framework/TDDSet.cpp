/*
 * Holds the rows of one query in memory and writes edits back to the database as single-row
 * INSERT, UPDATE and DELETE statements. open() runs the given or generated SELECT, settles the
 * kind of each field, converts the values and fills lookup and calculated fields; edits then go
 * through a buffer that post() compares with the row as read. With cached updates the changes wait
 * in m_changes, m_originals and m_deletedRows until applyUpdates() writes them in one transaction.
 * Cursor moves end in scrolled(), which reads linked detail datasets again. Two things must be
 * kept in step: m_rowsByKey is dropped whenever rows change, and the kept statement texts whenever
 * the fields or the table change.
 */
#include "TDDSet.h"

#include "Clock.h"
#include "Errors.h"
#include "Messages.h"
#include "SchemaCatalog.h"
#include "TMorvaneDB.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <optional>

namespace fw {

namespace {

// A function-local static is set up on first use, so a dataset built during static initialisation
// of another unit already finds it ready.
TMorvaneDB*& defaultConnection() {
    static TMorvaneDB* db = nullptr;
    return db;
}

QVector<QVariant>* calcTarget = nullptr; // the row OnCalcFields is filling

// Decides whether a post has something to write and whether locate() has found an empty value.
// Null equals null and nothing else, so clearing a field to null or filling a null one counts as a
// change even when the other value is 0 or an empty text.
bool sameValue(const QVariant& a, const QVariant& b, FieldKind kind) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Equal values show alike; only values that differ need their texts compared
    // (a number read back from the engine may come as another type, or rounded).
    const int ta = a.typeId(), tb = b.typeId();
    if (ta == tb && a == b)
        return true;
    // Texts and byte arrays are displayed as they stand, so once unequal they cannot turn out
    // alike; this skips the conversion below.
    if (ta == tb && (ta == QMetaType::QString || ta == QMetaType::QByteArray))
        return false;
    auto integral = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
               t == QMetaType::ULongLong;
    };
    auto number = [&](int t) { return integral(t) || t == QMetaType::Double || t == QMetaType::Float; };
    if (integral(ta) && integral(tb))
        return a.toLongLong() == b.toLongLong();
    // Two doubles that differ by rounding must not count as a change. For 0.1+0.2 against 0.3 the
    // difference is about 5.6e-17, below 0.3 * 1e-13, so the decision falls to the texts, and at
    // fifteen digits both read 0.3.
    if (number(ta) && number(tb)) {
        const double x = a.toDouble(), y = b.toDouble();
        if (x == y)
            return true;
        // Apart by more than a unit of the fifteenth digit: their texts differ too.
        const double scale = std::max(std::abs(x), std::abs(y));
        if (std::isfinite(scale) && std::abs(x - y) > scale * 1e-13)
            return false;
    }
    return TDDSet::displayText(a, kind) == TDDSet::displayText(b, kind);
}

// Numbers beyond this are no amount, rate or quantity of a restaurant; the
// arithmetic on them would overflow into infinity.
constexpr double LargestNumber = 1e12;

// Bounds appear in error messages the way a person types them: 1500.5 becomes 1.500,5.
QString numberText(double v) {
    return QLocale(QLocale::Turkish).toString(v, 'f', QLocale::FloatingPointShortest);
}

// A number given as text: "1.5" as the program writes it, or "1,5" / "1.500,50" as a
// person types it. A comma is never taken for a thousands separator: "1,500" is one and a half.
std::optional<double> parseNumber(const QString& typed) {
    const QString text = typed.trimmed();
    // The C locale is tried first and must refuse group separators, or "1,500" would be taken as
    // 1500 here and never reach the Turkish reading, which gives 1.5. The order also means that
    // "1.500" without a comma is one and a half, while "1.500,50" fails here and becomes 1500.5
    // below.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double v = c.toDouble(text, &ok);
    if (!ok)
        v = QLocale(QLocale::Turkish).toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The value a field may take, or a ValidationError naming the field.
QVariant checkedValue(const DataField& f, const QVariant& v) {
    // Null passes unchecked, even where a minimum is set, and calculated and lookup fields are not
    // checked because they are not written to the table.
    if (!f.isData() || v.isNull())
        return v;
    // Size 0 means that no length is declared. The length is counted in UTF-16 units, as
    // QString::size() does.
    if (f.kind == FieldKind::String && f.size > 0) {
        if (v.toString().size() > f.size)
            throw ValidationError(f.name + " alanı en fazla " + QString::number(f.size) +
                                  " karakter olabilir.");
        return v;
    }
    if (!isNumericKind(f.kind))
        return v;
    double number = 0;
    if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty())
            return QVariant(); // an emptied field
        const std::optional<double> parsed = parseNumber(v.toString());
        if (!parsed)
            throw ValidationError(f.name + " alanına geçerli bir sayı giriniz: " + v.toString());
        number = *parsed;
    } else {
        bool ok = false;
        number = v.toDouble(&ok);
        if (!ok)
            throw ValidationError(f.name + " alanına geçerli bir sayı giriniz.");
    }
    // NaN has to be stopped here: its comparisons are false, so it would slip through the size and
    // range checks that follow.
    if (!std::isfinite(number))
        throw ValidationError(f.name + " alanına geçerli bir sayı giriniz" +
                              (v.typeId() == QMetaType::QString ? ": " + v.toString() : QString(".")));
    if (std::abs(number) > LargestNumber)
        throw ValidationError(f.name + " alanı için sayı çok büyük.");
    if (isIntegerKind(f.kind) && number != std::trunc(number))
        throw ValidationError(f.name + " alanına tam sayı giriniz.");
    // The limit is the same on both sides, so -32768 is refused although a 16-bit column could
    // hold it; the 32-bit check below works alike.
    if (f.kind == FieldKind::SmallInt && std::abs(number) > 32767)
        throw ValidationError(f.name + " alanı için sayı çok büyük.");
    if (f.kind == FieldKind::Integer && std::abs(number) > 2147483647.0)
        throw ValidationError(f.name + " alanı için sayı çok büyük.");
    // Both bounds are inclusive and either may be missing. The wording of the error depends on
    // which of them are set.
    if ((f.minimum && number < *f.minimum) || (f.maximum && number > *f.maximum)) {
        if (f.minimum && f.maximum)
            throw ValidationError(f.name + " alanı " + numberText(*f.minimum) + " ile " +
                                  numberText(*f.maximum) + " arasında olmalıdır.");
        if (f.minimum)
            throw ValidationError(f.name + " alanı en az " + numberText(*f.minimum) + " olmalıdır.");
        throw ValidationError(f.name + " alanı en çok " + numberText(*f.maximum) + " olmalıdır.");
    }
    // Text is replaced by the number it stands for, so the buffer holds 1.5 and not "1,5", which
    // the engine could not take as a number. Values that came in as numbers keep their type.
    if (v.typeId() == QMetaType::QString)
        return isIntegerKind(f.kind) ? QVariant(qint64(number)) : QVariant(number);
    return v;
}

QString noQuotes(QString text) {
    text.replace('\'', ' ');
    return text;
}

} // namespace

// Hook that append() calls for the key of a new record, with the dataset, its table name and the
// name of its first field. While it is unset, such keys stay empty.
std::function<QVariant(TDDSet&, const QString&, const QString&)> TDDSet::TableKeyProvider;

TDDSet::TDDSet(TMorvaneDB* connection) : m_connection(connection) {}

// Master and details point at each other with plain pointers and neither owns the other. Both
// directions are cut here, so that either side may be destroyed first.
TDDSet::~TDDSet() {
    if (m_master)
        m_master->m_details.removeAll(this);
    for (TDDSet* d : m_details)
        d->m_master = nullptr;
}

void TDDSet::setDefaultConnection(TMorvaneDB* db) {
    defaultConnection() = db;
}

// The default connection is adopted on first need and then kept: a later setDefaultConnection()
// does not move a dataset that has already used one.
TMorvaneDB* TDDSet::effectiveConnection() {
    if (!m_connection)
        m_connection = defaultConnection();
    if (!m_connection)
        throw DatabaseError(QStringLiteral("Bağlantı yok: veritabanı açılmadı."));
    return m_connection;
}

// Fields with such a name are left out of the audit texts, wherever SIFRE stands in the name and
// whatever its case.
bool TDDSet::isSecretField(const QString& name) {
    return name.contains("SIFRE", Qt::CaseInsensitive);
}

// Declaring a field fixes the data fields: buildFields() then leaves the list alone, and open()
// throws when the result lacks one of them. The reference returned is good until the next field is
// added, as the list may move in memory.
DataField& TDDSet::addField(const QString& name, FieldKind kind, int size) {
    DataField f;
    f.name = name.toUpper();
    f.kind = kind;
    f.size = size;
    m_declared = true;
    m_fields.append(f);
    fieldsChanged();
    return m_fields.last();
}

void TDDSet::addFieldsOf(const TableDef& table) {
    for (const ColumnDef& c : table.columns)
        addField(c.name, c.kind, c.size);
}

// m_declared stays as it is, so a dataset with calculated fields alone still takes its data fields
// from the result. buildFields() then moves this field behind them, which ends the life of the
// reference returned here.
DataField& TDDSet::addCalcField(const QString& name, FieldKind kind, int size) {
    DataField f;
    f.name = name.toUpper();
    f.kind = kind;
    f.size = size;
    f.calculated = true;
    m_fields.append(f);
    fieldsChanged();
    return m_fields.last();
}

// keyField belongs to this dataset, the other two names to lookupDataSet. That dataset is not
// owned and is read in each calcRow(), so it must stay alive as long as this field is in use;
// while it has no rows the field is empty.
DataField& TDDSet::addLookupField(const QString& name, TDDSet* lookupDataSet, const QString& keyField,
                                  const QString& lookupKeyField, const QString& lookupResultField) {
    DataField f;
    f.name = name.toUpper();
    f.lookup = true;
    f.lookupDataSet = lookupDataSet;
    f.keyField = keyField.toUpper();
    f.lookupKeyField = lookupKeyField.toUpper();
    f.lookupResultField = lookupResultField.toUpper();
    m_fields.append(f);
    fieldsChanged();
    return m_fields.last();
}

// With table X, eFilter A=1 and detail field B the text is, blanks aside, SELECT * FROM [X] WHERE
// ((A=1) AND ([B]=?)).
QString TDDSet::generateSelect() const {
    QString s = eDistinct ? "SELECT DISTINCT " : "SELECT ";
    if (!eTop.trimmed().isEmpty())
        s += "TOP " + eTop.trimmed() + " ";
    // Up to 30 characters count as a plain name and are bracketed; a longer text goes in as
    // written, since brackets would turn a join into one unknown name.
    const QString table = eTableName.size() <= 30 ? "[" + eTableName + "]" : eTableName;
    s += eColumns.trimmed().isEmpty() ? " * FROM " + table : eColumns + " FROM " + table;

    QString cond;
    auto add = [&cond](const QString& part) {
        if (part.trimmed().isEmpty())
            return;
        if (!cond.isEmpty())
            cond += " AND ";
        // The brackets round each part keep an OR inside one filter from reaching into the next.
        cond += " (" + part + ") ";
    };
    if (!(eFilterOptions & foNotUseFilter))
        add(eFilter);
    if (!(eFilterOptions & foNotUseUserFilter))
        add(eFilterUser);
    if (!(eFilterOptions & foNotUseSubeFilter))
        add(eFilterSube);
    // These conditions must come after the filters: open() binds Params first and the master's
    // values behind them, so question marks in the filters take the former and these take the
    // latter, in field order.
    for (const QString& f : m_detailFields)
        add("[" + f + "]=?");
    if (!cond.trimmed().isEmpty())
        s += " WHERE (" + cond + ")";
    if (!eOrder.trimmed().isEmpty())
        s += " ORDER BY " + eOrder + " ";
    return s;
}

// The target of writes when eTableName is empty is the first name after "FROM " in the statement.
// For "select * from [Stok] s where ..." the result is STOK, in upper case and without brackets. A
// statement without "FROM ", or with a bracketed sub-select right after it, gives an empty name.
QString TDDSet::TableNameFind() const {
    if (!eTableName.isEmpty())
        return eTableName;
    const QString text = (CommandText.isEmpty() ? m_openedText : CommandText).toUpper();
    const int at = text.indexOf("FROM ");
    if (at < 0)
        return {};
    QString rest = text.mid(at + 5).trimmed();
    const int end = rest.indexOf(QRegularExpression("[\\s,;()]"));
    QString name = (end < 0 ? rest : rest.left(end)).left(1000);
    name.remove('[').remove(']').remove('"');
    return name;
}

// Does nothing while the dataset is open; use reopen() to read again. The state becomes Browse
// only after the rows are read and calculated, so an exception on the way leaves the dataset
// inactive.
void TDDSet::open() {
    if (active())
        return;
    TMorvaneDB* db = effectiveConnection();
    const QString text = CommandText.isEmpty() ? generateSelect() : CommandText;
    QVariantList values = Params;
    // One value for each master field follows Params. A CommandText given by the caller must
    // therefore have its own question marks for them at the end; a generated one has them from
    // m_detailFields, which needs as many names as m_masterFields.
    if (m_master)
        for (const QString& f : m_masterFields)
            values << m_master->value(f);
    auto q = db->exec(text, values);
    m_openedText = text;
    QList<int> unsure;
    buildFields(q.record(), TableNameFind(), &unsure);

    // Each field's column in the result, by name whatever its case (the first of two alike).
    const QSqlRecord rec = q.record();
    QHash<QString, int> columnAt;
    columnAt.reserve(rec.count());
    // Running backwards lets the first of two columns with the same name overwrite the later one,
    // the same choice fieldIndex() makes.
    for (int c = rec.count() - 1; c >= 0; --c)
        columnAt.insert(rec.fieldName(c).toUpper(), c);
    QVector<int> source(m_fields.size(), -1);
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].isData())
            continue;
        source[i] = columnAt.value(m_fields[i].name.toUpper(), -1);
        if (source[i] < 0)
            throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + m_fields[i].name, text);
    }
    m_rows.clear();
    clearPending();
    // The values are kept raw in this pass, because the kind of an unsure column is known only
    // after its values have been seen.
    while (q.next()) {
        QVector<QVariant> row(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            if (source[i] >= 0)
                row[i] = q.value(source[i]);
        m_rows.append(row);
    }
    // A column whose kind neither the catalogue nor the result tells (a table or
    // view of another program, an expression) is a number when its values are.
    for (int i : unsure) {
        bool any = false, numbers = true;
        for (const QVector<QVariant>& row : m_rows) {
            const QVariant& v = row[i];
            if (v.isNull())
                continue;
            any = true;
            const int type = v.typeId();
            // One value that is not a number keeps the whole column as it was, and so does a
            // column of nulls. Values 12.5 and 3 make it Float; 12.5 and "A3" do not.
            numbers = numbers &&
                      (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                       type == QMetaType::ULongLong || type == QMetaType::Double);
        }
        if (any && numbers)
            m_fields[i].kind = FieldKind::Float;
    }
    const Dialect& dialect = db->dialect();
    // Conversion needs the final kinds, and calcRow() needs converted values, hence this second
    // pass and its order.
    for (QVector<QVariant>& row : m_rows) {
        for (int i = 0; i < m_fields.size(); ++i)
            if (source[i] >= 0)
                row[i] = dialect.fromDb(row[i], m_fields[i].kind);
        calcRow(row);
    }
    m_rowsByKey.clear();
    m_state = DataSetState::Browse;
    // Cursor -1 stands for no current row. An empty result is at its beginning and its end at
    // once, so a loop that tests for the end does not start.
    m_cursor = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    if (AfterOpen)
        AfterOpen(*this);
    scrolled();
}

// Both the name index and the column kinds are stored by field position, so each change to
// m_fields has to call this. The statement texts, built from positions too, go when columnKinds()
// is next rebuilt.
void TDDSet::fieldsChanged() {
    m_indexValid = false;
    m_columnsValid = false;
}

// Brings the dataset to Browse without running a statement, for a caller that only adds records.
// That needs the field list in advance, so without declared fields, or with a CommandText of its
// own, it falls back to open().
void TDDSet::openEmpty() {
    if (active())
        return;
    if (!m_declared || !CommandText.isEmpty()) {
        open();
        return;
    }
    m_openedText = generateSelect();
    m_rows.clear();
    clearPending();
    m_rowsByKey.clear();
    m_state = DataSetState::Browse;
    m_cursor = -1;
    m_bof = m_eof = true;
    if (AfterOpen)
        AfterOpen(*this);
    scrolled();
}

// Takes the data fields from the result, preferring the kind and size of the schema catalogue to
// what the engine reports. Calculated and lookup fields are set aside and put back at the end, so
// data fields keep the positions of their columns. Properties set on a data field, such as
// setRange(), are lost here when the list is not declared.
void TDDSet::buildFields(const QSqlRecord& record, const QString& table, QList<int>* unsure) {
    if (m_declared)
        return;
    QList<DataField> extra;
    for (const DataField& f : m_fields)
        if (!f.isData())
            extra.append(f);
    m_fields.clear();
    const SchemaCatalog& catalog = SchemaCatalog::instance();
    for (int c = 0; c < record.count(); ++c) {
        DataField f;
        f.name = Dialect::programName(record.fieldName(c));
        const ColumnDef* col = table.isEmpty() ? nullptr : catalog.column(table, f.name);
        if (col) {
            f.kind = col->kind;
            f.size = col->size;
        } else {
            const int type = record.field(c).metaType().id();
            f.kind = Dialect::kindOfMetaType(type);
            f.size = record.field(c).length() > 0 ? record.field(c).length() : 0;
            // SQLite calls a column of an unknown declared type (DECIMAL, MONEY) text, and an
            // expression whose first value is empty has no type at all: the values decide.
            if (type == QMetaType::UnknownType || type == QMetaType::QString)
                unsure->append(int(m_fields.size()));
        }
        m_fields.append(f);
    }
    m_fields.append(extra);
    fieldsChanged();
}

// Fills the lookup fields from the rows of their datasets, then lets OnCalcFields work on the same
// row. Fields are taken in list order, so a lookup whose key is itself a lookup field must stand
// after that field.
void TDDSet::calcRow(QVector<QVariant>& row) {
    bool any = false;
    // Lookup fields mostly share their key (a line's product name, group and
    // type): the row found for one serves the next.
    const TDDSet* found = nullptr;
    int foundKey = -1, foundLookupKey = -1, foundRow = -1;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DataField& f = m_fields[i];
        if (f.lookup && f.lookupDataSet) {
            any = true;
            const int k = fieldIndex(f.keyField);
            row[i] = QVariant();
            TDDSet* l = f.lookupDataSet;
            const int lk = l->fieldIndex(f.lookupKeyField);
            const int lr = l->fieldIndex(f.lookupResultField);
            if (k >= 0 && lk >= 0 && lr >= 0 && !row[k].isNull()) {
                // Search again only when the dataset or one of the two key fields differs from the
                // previous lookup. A key that was not found is remembered as well, as -1.
                if (found != l || foundKey != k || foundLookupKey != lk) {
                    found = l;
                    foundKey = k;
                    foundLookupKey = lk;
                    foundRow = l->rowWithKey(lk, row[k]);
                }
                if (foundRow >= 0)
                    row[i] = l->m_rows[foundRow][lr];
            }
        } else if (f.calculated) {
            any = true;
        }
    }
    if (any && OnCalcFields) {
        // While calcTarget is set, value() and setValue() work on this row instead of the buffer
        // or the cursor's row. The former target is put back even after an exception, so a
        // calculation started inside another one returns to the right row.
        QVector<QVariant>* saved = calcTarget;
        calcTarget = &row;
        try {
            OnCalcFields(*this);
        } catch (...) {
            calcTarget = saved;
            throw;
        }
        calcTarget = saved;
    }
}

// Drops the rows, an unposted edit and cached changes without writing them. The field list stays.
void TDDSet::close() {
    if (!active())
        return;
    m_rows.clear();
    clearPending();
    m_rowsByKey.clear();
    m_buffer.clear();
    m_old.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_state = DataSetState::Inactive;
    // With a table name set, the next open() builds its statement again and so picks up changed
    // filters. eNotClrCT keeps a hand-written CommandText through close() and reopen().
    if (!eNotClrCT && !eTableName.isEmpty())
        CommandText.clear();
}

void TDDSet::reopen() {
    close();
    open();
}

// Must follow each change of the current record. Details are closed and opened so that open()
// binds the new master values; a detail's own open() ends here too, which carries the change down
// to further levels.
void TDDSet::scrolled() {
    if (AfterScroll)
        AfterScroll(*this);
    for (TDDSet* d : m_details)
        // Rows kept for the record being edited are its own, not the next row's: never read over them.
        if ((d->active() || d->m_master == this) && !d->hasPendingUpdates()) {
            d->close();
            d->open();
        }
}

// The moves post an edit in progress before they touch the cursor, so when post() throws the
// cursor stays on the record that could not be saved.
void TDDSet::first() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    m_cursor = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    scrolled();
}

void TDDSet::next() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    m_bof = false;
    if (m_cursor + 1 < m_rows.size()) {
        ++m_cursor;
        scrolled();
    } else {
        // The end is reported only by a step beyond the last row, and the cursor stays on that
        // row. With 3 rows, a loop testing the end sees rows 0, 1 and 2, and the third next()
        // stops it.
        m_eof = true;
    }
}

void TDDSet::prior() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    m_eof = false;
    if (m_cursor > 0) {
        --m_cursor;
        scrolled();
    } else {
        m_bof = true;
    }
}

// Sets the end mark at once, unlike next(), which sets it on a step too far. A backward loop
// therefore starts here and tests the beginning mark that prior() sets.
void TDDSet::last() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    m_cursor = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    scrolled();
}

// A row number out of range changes nothing. A valid one clears both marks, even for the first or
// last row, and reads the details again even when the cursor was already there.
bool TDDSet::moveTo(int row) {
    if (row < 0 || row >= m_rows.size())
        return false;
    m_cursor = row;
    m_bof = m_eof = false;
    scrolled();
    return true;
}

// The first row whose key shows as `key` does, as sameValue compares them; empty keys are never indexed.
int TDDSet::rowWithKey(int field, const QVariant& key) const {
    // The index of a field is built on first search and kept, so any code that changes m_rows must
    // clear m_rowsByKey or searches return wrong rows. Keys are display texts: an integer 5 and a
    // double 5.0 are both filed under "5".
    auto it = m_rowsByKey.find(field);
    if (it == m_rowsByKey.end()) {
        QHash<QString, int> rows;
        rows.reserve(m_rows.size());
        for (int r = int(m_rows.size()) - 1; r >= 0; --r) // the first row of a key is written last
            if (!m_rows[r][field].isNull())
                rows[displayText(m_rows[r][field], m_fields[field].kind)] = r;
        it = m_rowsByKey.insert(field, rows);
    }
    return it->value(displayText(key, m_fields[field].kind), -1);
}

bool TDDSet::locate(const QString& name, const QVariant& v) {
    const int i = fieldIndex(name);
    if (i < 0)
        return false;
    // The index leaves out nulls, so a search for an empty value has to walk the rows below. In
    // both cases a failed search leaves the cursor where it was.
    if (!v.isNull()) {
        const int r = rowWithKey(i, v);
        return r >= 0 && moveTo(r);
    }
    for (int r = 0; r < m_rows.size(); ++r)
        if (sameValue(m_rows[r][i], v, m_fields[i].kind))
            return moveTo(r);
    return false;
}

// Gives -1 for an unknown name. The name is tried as written first, which spares the common
// upper-case call a conversion; filling the index backwards lets the first of two equal names win.
int TDDSet::fieldIndex(const QString& name) const {
    if (!m_indexValid) {
        m_index.clear();
        for (int i = int(m_fields.size()) - 1; i >= 0; --i)
            m_index.insert(m_fields[i].name.toUpper(), i);
        m_indexValid = true;
    }
    auto it = m_index.constFind(name);
    if (it == m_index.constEnd())
        it = m_index.constFind(name.toUpper());
    return it == m_index.constEnd() ? -1 : it.value();
}

const DataField& TDDSet::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + name);
    return m_fields[i];
}

// Reads from one of three places, in this order: the row being calculated, the edit buffer, the
// row under the cursor. Without a current row the value is null; an unknown name throws.
QVariant TDDSet::value(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + name);
    if (calcTarget && calcTarget->size() == m_fields.size())
        return (*calcTarget)[i];
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // Lookup and calculated fields are brought up to date only when one is read after a data
        // field was set, so setting ten fields in a row costs one calculation. The const_cast is
        // needed because this happens inside a const read.
        if (m_calcPending && !m_fields[i].isData()) {
            m_calcPending = false;
            const_cast<TDDSet*>(this)->calcRow(const_cast<TDDSet*>(this)->m_buffer);
        }
        return m_buffer[i];
    }
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        return QVariant();
    return m_rows[m_cursor][i];
}

// Unlike value(), an unknown name or a row out of range gives null instead of an exception, and
// the cursor is not moved.
QVariant TDDSet::valueAt(int row, const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0 || row < 0 || row >= m_rows.size())
        return QVariant();
    if (row == m_cursor && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return value(name);
    return m_rows[row][i];
}

// Outside an edit there is no earlier value, so the current one is returned, also during an
// insert.
QVariant TDDSet::oldValue(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0 || m_state != DataSetState::Edit)
        return value(name);
    return m_old[i];
}

QString TDDSet::asString(const QString& name) const {
    const int i = fieldIndex(name);
    return displayText(value(name), i >= 0 ? m_fields[i].kind : FieldKind::String);
}

QDateTime TDDSet::asDateTime(const QString& name) const {
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    // A time alone needs a day to make a moment: 30.12.1899 is day zero of the Windows automation
    // date, where a pure time is a fraction of that day.
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

// More than display depends on these formats: sameValue() and rowWithKey() compare by them, so a
// change here changes which edits are written and which rows are found.
QString TDDSet::displayText(const QVariant& v, FieldKind kind) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString("dd.MM.yyyy");
    case QMetaType::QTime:
        return v.toTime().toString("HH:mm:ss");
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A midnight moment shows as its date alone and so matches a plain date. In a Date field
        // the time is dropped altogether, so 08:00 and 17:00 of one day count as the same value.
        if (kind == FieldKind::Date || d.time() == QTime(0, 0))
            return d.date().toString("dd.MM.yyyy");
        return d.toString("dd.MM.yyyy HH:mm:ss");
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen digits hide the rounding noise of binary fractions; a sixteenth or seventeenth
        // would show 0.1+0.2 as 0.30000000000000004.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    default:
        return v.toString();
    }
}

// Stores a value as typed by a person. During a calculation it goes straight into that row without
// checks. Otherwise a browsed record is put into edit first, and where editing is not possible the
// call has no effect.
void TDDSet::setValue(const QString& name, const QVariant& v) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + name);
    if (calcTarget && calcTarget->size() == m_fields.size()) {
        (*calcTarget)[i] = v;
        return;
    }
    if (m_state == DataSetState::Browse && !edit())
        return;
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // The check and OnValidate come before the buffer is touched, so an exception from either
    // leaves the old value in place. OnChange comes last and sees the new value.
    const QVariant value = checkedValue(m_fields[i], v);
    if (OnValidate)
        OnValidate(*this, m_fields[i].name, value);
    m_buffer[i] = value;
    m_written.append(i);
    if (m_fields[i].isData())
        m_calcPending = true; // calculated fields follow when next read or posted
    if (OnChange)
        OnChange(*this, m_fields[i].name);
}

// The bounds are tested by setValue() alone: rows read from the database and values from
// setComputed() are not held to them. Pass no value for a side without a limit.
void TDDSet::setRange(const QString& name, std::optional<double> minimum, std::optional<double> maximum) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + name);
    m_fields[i].minimum = minimum;
    m_fields[i].maximum = maximum;
}

// For a field that must be written even when its value equals the one read: post() puts it into
// the UPDATE without comparing. The state is tested because setComputed() may have been unable to
// start an edit.
void TDDSet::setStored(const QString& name, const QVariant& v) {
    setComputed(name, v);
    if (const int i = fieldIndex(name);
        i >= 0 && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        m_stored.append(i);
}

void TDDSet::setClockTime(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + name);
    m_fields[i].clockTime = true;
}

// Sets a value that the program worked out: no checks, no OnValidate and no OnChange, so an
// OnChange handler can call it without setting itself off again.
void TDDSet::setComputed(const QString& name, const QVariant& v) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + name);
    if (m_state == DataSetState::Browse && !edit())
        return;
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_buffer[i] = v;
    m_written.append(i);
    if (m_fields[i].isData())
        m_calcPending = true;
}

// Starts a new record in the buffer; m_rows and the cursor stay as they are until post(). Defaults
// come in a fixed order: master link, OnNewRecord, key, branch, calculated fields, so later steps
// see what earlier ones set.
bool TDDSet::append() {
    if (!(eAllowedUpdateKinds & ukInsert))
        return false;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    if (!active())
        open();
    m_buffer = QVector<QVariant>(m_fields.size());
    m_old = m_buffer;
    m_written.clear();
    m_stored.clear();
    m_state = DataSetState::Insert;
    if (m_master)
        for (int k = 0; k < m_detailFields.size() && k < m_masterFields.size(); ++k)
            if (hasField(m_detailFields[k]))
                m_buffer[fieldIndex(m_detailFields[k])] = m_master->value(m_masterFields[k]);
    if (OnNewRecord)
        OnNewRecord(*this);
    if (!m_fields.isEmpty()) {
        const DataField& f = m_fields.first();
        const int at = f.name.indexOf("ID");
        // The first ID in the name must also be its ending. SATISID has it at position 5 of 7
        // letters and qualifies; KIDEMID has one at position 1 and does not. A key already set by
        // OnNewRecord is kept, and an AutoInc field is left for the engine to number.
        if (f.isData() && at >= 0 && at == f.name.size() - 2 && f.kind == FieldKind::Integer &&
            TableKeyProvider && m_buffer[0].isNull())
            m_buffer[0] = TableKeyProvider(*this, TableNameFind(), f.name);
    }
    TMorvaneDB* db = effectiveConnection();
    // This replaces whatever OnNewRecord put into SUBEID. post() is milder and fills the field
    // only when it is 0 or empty.
    if (eSubeZorunlu && hasField("SUBEID") && !db->eSUBEID.isEmpty())
        m_buffer[fieldIndex("SUBEID")] = db->eSUBEID;
    calcRow(m_buffer);
    return true;
}

// True means that the buffer may be written, also when an edit or insert was already under way.
// BeforeEdit runs before the row is copied, so an exception from it leaves the dataset browsing.
bool TDDSet::edit() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return true;
    if (!(eAllowedUpdateKinds & ukModify))
        return false;
    if (m_state != DataSetState::Browse || m_cursor < 0)
        return false;
    if (BeforeEdit)
        BeforeEdit(*this);
    m_buffer = m_rows[m_cursor];
    m_old = m_buffer;
    m_written.clear();
    m_stored.clear();
    m_state = DataSetState::Edit;
    return true;
}

// Nothing in m_rows has to be undone, as edits and new records live in the buffer until post().
// After a cancelled insert the cursor is still on the record it had before.
void TDDSet::cancel() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        m_state = DataSetState::Browse;
    m_buffer.clear();
    m_old.clear();
}

// Empty numbers become 0 before writing, so sums and comparisons in SQL do not meet nulls. Names
// containing ID stay null, because 0 would point at a record that is not there. Recording the
// field in m_written lets an update notice the change from null to 0.
void TDDSet::nullToZero() {
    if (eNotSetNumFZero)
        return;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DataField& f = m_fields[i];
        if (m_buffer[i].isNull() && f.isData() && isNumericKind(f.kind) && f.kind != FieldKind::AutoInc &&
            !f.name.contains("ID")) {
            m_buffer[i] = 0;
            m_written.append(i);
        }
    }
}

// The catalogue names the key. For a table it does not know, the first field is taken, so such a
// query has to select its key first.
QString TDDSet::keyColumn(const QString& table) const {
    const TableDef* def = SchemaCatalog::instance().table(table);
    if (def)
        return def->keyColumn();
    return m_fields.isEmpty() ? QString() : m_fields.first().name;
}

// Completes the buffer, finds what changed, writes it or keeps it for applyUpdates(), and only
// then updates m_rows. If a handler or the database throws, the state and the buffer stay, so the
// person can correct the record and post again.
bool TDDSet::post() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return false;
    nullToZero();
    TMorvaneDB* db = effectiveConnection();
    if (eSubeZorunlu && hasField("SUBEID") && !db->eSUBEID.isEmpty() &&
        m_buffer[fieldIndex("SUBEID")].toInt() == 0) {
        m_buffer[fieldIndex("SUBEID")] = db->eSUBEID;
        m_written.append(fieldIndex("SUBEID"));
    }
    // BeforePost still may set fields: the list of changes is drawn up after it.
    if (BeforePost)
        BeforePost(*this);

    const QString table = TableNameFind();
    const bool inserting = m_state == DataSetState::Insert;
    // Only a field given a value since the edit began can differ from the row as read.
    QList<int> changed;
    if (inserting) {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].isData())
                changed << i;
    } else {
        // A field may have been set several times and in any order. Sorted and without repeats,
        // the same set of fields gives the same shape in writeUpdate() and so finds its kept
        // statement text.
        std::sort(m_written.begin(), m_written.end());
        m_written.erase(std::unique(m_written.begin(), m_written.end()), m_written.end());
        for (int i : std::as_const(m_written))
            if (m_fields[i].isData() &&
                (m_stored.contains(i) || !sameValue(m_old[i], m_buffer[i], m_fields[i].kind)))
                changed << i;
    }
    // An edit that changed nothing ends quietly: no statement, no audit row and no AfterPost.
    if (!inserting && changed.isEmpty()) {
        m_state = DataSetState::Browse;
        return true;
    }
    if (eCachedUpdates) {
        // Kept for applyUpdates: the first change of a row keeps the row as read.
        m_changes.resize(m_rows.size());
        m_originals.resize(m_rows.size());
        // The new entries land at index m_rows.size(), the place the row itself takes further
        // down. The three lists must stay parallel.
        if (inserting) {
            m_changes.append(RowChange::Inserted);
            m_originals.append(QVector<QVariant>());
        } else if (m_changes[m_cursor] == RowChange::None) {
            m_changes[m_cursor] = RowChange::Modified;
            m_originals[m_cursor] = m_old;
        }
    } else {
        if (inserting)
            writeInsert(table);
        else
            writeUpdate(table, changed);
        // The audit follows the write because it needs the key the engine has just put into the
        // buffer, and comes before the state changes because recordContentForPost() reads m_state
        // and m_old.
        auditPost(inserting, changed);
    }

    if (m_calcPending) {
        m_calcPending = false;
        calcRow(m_buffer);
    }
    m_rowsByKey.clear();
    if (inserting) {
        // A new row goes to the end whatever eOrder says; its sorted place shows after the next
        // read.
        m_rows.append(m_buffer);
        m_cursor = int(m_rows.size()) - 1;
        m_eof = m_bof = false;
    } else {
        m_rows[m_cursor] = m_buffer;
    }
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_old.clear();
    if (AfterPost)
        AfterPost(*this);
    if (inserting)
        scrolled();
    return true;
}

// Logs nothing when no user code is set. Changing a price from 10 to 12 gives the summary "BP :
// FIYAT:10->12 / ". Blob and password fields are left out of it, and an update of blobs alone is
// not logged.
void TDDSet::auditPost(bool inserting, const QList<int>& changed) {
    if (effectiveConnection()->eUserCode.isEmpty())
        return;
    QString summary = "BP : ";
    if (!inserting)
        for (int i : changed)
            if (!isBlobKind(m_fields[i].kind) && !isSecretField(m_fields[i].name))
                summary += m_fields[i].name + ":" + displayText(m_old[i], m_fields[i].kind) + "->" +
                           displayText(m_buffer[i], m_fields[i].kind) + " / ";
    const bool auditable = inserting || std::any_of(changed.begin(), changed.end(),
                                                    [this](int i) { return !isBlobKind(m_fields[i].kind); });
    if (auditable)
        writeAudit(inserting ? "EKLE" : "YENILE", summary.left(100), recordContentForPost(changed), m_buffer);
}

// m_changes is empty until the first cached change and may be shorter than m_rows, so code that
// indexes it by row has to resize it or test the range first.
bool TDDSet::hasPendingUpdates() const {
    return !m_deletedRows.isEmpty() ||
           std::any_of(m_changes.begin(), m_changes.end(), [](RowChange c) { return c != RowChange::None; });
}

bool TDDSet::isPendingInsert(int row) const {
    return row >= 0 && row < m_changes.size() && m_changes[row] == RowChange::Inserted;
}

void TDDSet::clearPending() {
    m_changes.clear();
    m_originals.clear();
    m_deletedRows.clear();
}

void TDDSet::applyUpdates() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
    if (!hasPendingUpdates())
        return;
    TMorvaneDB* db = effectiveConnection();
    const QString table = TableNameFind();
    const QVector<QVector<QVariant>> rowsBefore = m_rows;
    const int cursor = m_cursor;
    m_changes.resize(m_rows.size());
    m_originals.resize(m_rows.size());
    try {
        Transaction transaction(*db);
        // Deletions go first, so that a row added with the key or unique value of a deleted one
        // does not collide with it.
        for (const QVector<QVariant>& row : std::as_const(m_deletedRows))
            deleteRow(table, row);
        for (int r = 0; r < m_rows.size(); ++r) {
            if (m_changes[r] == RowChange::None)
                continue;
            const bool inserting = m_changes[r] == RowChange::Inserted;
            // writeInsert(), writeUpdate() and auditPost() work on m_buffer, m_old and m_state, so
            // each waiting row is made the current record in turn, without events.
            m_cursor = r;
            m_buffer = m_rows[r];
            m_old = inserting ? m_buffer : m_originals[r];
            // The master may have received its key only after these rows were typed, so the link
            // is filled again from its present value. The master has to be posted before its
            // details are applied.
            if (inserting && m_master)
                for (int k = 0; k < m_detailFields.size() && k < m_masterFields.size(); ++k)
                    if (hasField(m_detailFields[k]))
                        m_buffer[fieldIndex(m_detailFields[k])] = m_master->value(m_masterFields[k]);
            QList<int> changed;
            for (int i = 0; i < m_fields.size(); ++i)
                if (m_fields[i].isData() &&
                    (inserting || !sameValue(m_old[i], m_buffer[i], m_fields[i].kind)))
                    changed << i;
            m_state = inserting ? DataSetState::Insert : DataSetState::Edit;
            // A row changed and then changed back to what was read writes nothing.
            if (inserting || !changed.isEmpty()) {
                if (inserting)
                    writeInsert(table);
                else
                    writeUpdate(table, changed);
                auditPost(inserting, changed);
            }
            // Keeps the key that the engine gave to an inserted row.
            m_rows[r] = m_buffer;
            m_state = DataSetState::Browse;
        }
        transaction.commit();
    } catch (...) {
        // Nothing was written: the rows and their changes stay as the person left them.
        m_rows = rowsBefore;
        m_cursor = cursor;
        m_state = DataSetState::Browse;
        m_buffer.clear();
        m_old.clear();
        m_rowsByKey.clear();
        throw;
    }
    m_cursor = cursor;
    m_buffer.clear();
    m_old.clear();
    m_rowsByKey.clear();
    clearPending();
}

// Copies the rows, the edit in progress and the waiting changes. Qt containers share their data
// until one side changes, so this costs little. The fields are not part of it: restore into the
// same dataset with an unchanged field list.
TDDSet::Snapshot TDDSet::snapshot() const {
    Snapshot s;
    s.rows = m_rows;
    s.originals = m_originals;
    s.deletedRows = m_deletedRows;
    s.buffer = m_buffer;
    s.old = m_old;
    s.written = m_written;
    s.stored = m_stored;
    for (RowChange c : m_changes)
        s.changes << char(c);
    s.cursor = m_cursor;
    s.eof = m_eof;
    s.bof = m_bof;
    s.state = m_state;
    return s;
}

// Fires no events and does not read details again. The key index is not in the snapshot and is
// cleared, as it describes the rows being replaced.
void TDDSet::restore(const Snapshot& s) {
    m_rows = s.rows;
    m_originals = s.originals;
    m_deletedRows = s.deletedRows;
    m_buffer = s.buffer;
    m_old = s.old;
    m_written = s.written;
    m_stored = s.stored;
    m_changes.clear();
    for (char c : s.changes)
        m_changes << RowChange(c);
    m_cursor = s.cursor;
    m_eof = s.eof;
    m_bof = s.bof;
    m_state = s.state;
    m_rowsByKey.clear();
}

// The old values come back by reading the table again, so rows changed by others show up too, and
// the cursor returns to the first row.
void TDDSet::cancelUpdates() {
    cancel();
    clearPending();
    if (active())
        reopen();
}

// Each field's kind as a column of `table`; none for a field that is no column of it
// (joined or computed). Without a declaration every data field is taken as a column.
const QVector<std::optional<FieldKind>>& TDDSet::columnKinds(const QString& table) {
    if (m_columnsValid && m_columnsTable == table)
        return m_columnKinds;
    const TableDef* def = SchemaCatalog::instance().table(table);
    m_columnKinds = QVector<std::optional<FieldKind>>(m_fields.size(), std::nullopt);
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].isData())
            continue;
        const ColumnDef* col = def ? def->column(m_fields[i].name) : nullptr;
        if (col)
            m_columnKinds[i] = col->kind;
        else if (!def)
            m_columnKinds[i] = m_fields[i].kind;
    }
    m_columnsTable = table;
    m_columnsValid = true;
    // The keys of m_writeTexts hold field positions and no names, so for another table or field
    // list the same key would fetch a wrong statement.
    m_writeTexts.clear();
    return m_columnKinds;
}

namespace {

// Two bytes per field, low byte first: field 300 becomes 44 and 1, as 300 = 1 * 256 + 44. One byte
// would make it equal to field 44.
void addFieldTo(QByteArray& shape, int field) {
    shape.append(char(field & 0xff)).append(char(field >> 8));
}

} // namespace

// The statement texts are kept by the fields they write: a tap writes the same
// fields each time, and building the text again costs more than the engine's work.
void TDDSet::writeInsert(const QString& table) {
    TMorvaneDB* db = effectiveConnection();
    const bool postgres = db->dialect().isPostgres();
    const QVector<std::optional<FieldKind>>& kinds = columnKinds(table);
    QByteArray shape(postgres ? "I" : "i");
    QVariantList values;
    int autoField = -1;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!kinds[i])
            continue;
        // The engine numbers this column; its value is fetched after the INSERT.
        if (*kinds[i] == FieldKind::AutoInc) {
            autoField = i;
            continue;
        }
        // Nulls are left out of the statement, so the default of the column applies. The set of
        // filled fields is therefore part of the shape.
        if (m_buffer[i].isNull())
            continue;
        addFieldTo(shape, i);
        values << db->dialect().toDb(m_buffer[i], *kinds[i]);
    }
    QString& sql = m_writeTexts[shape];
    if (sql.isEmpty()) {
        QStringList cols;
        // This test has to match the loop above exactly, as the values are bound in that order.
        // Two filled fields give INSERT INTO [STOK] ([AD],[FIYAT]) VALUES (?,?).
        for (int i = 0; i < m_fields.size(); ++i)
            if (kinds[i] && *kinds[i] != FieldKind::AutoInc && !m_buffer[i].isNull())
                cols << "[" + m_fields[i].name + "]";
        sql = cols.isEmpty() ? "INSERT INTO [" + table + "] DEFAULT VALUES"
                             : "INSERT INTO [" + table + "] (" + cols.join(",") + ") VALUES (" +
                                   QStringList(cols.size(), "?").join(",") + ")";
        if (autoField >= 0 && postgres)
            sql += " RETURNING [" + m_fields[autoField].name + "]";
    }
    auto q = db->exec(sql, values);
    // PostgreSQL hands the new key back as a row of the RETURNING clause, otherwise it comes from
    // the driver's last insert id. It goes into the buffer, from where post() or applyUpdates()
    // takes it into m_rows.
    if (autoField >= 0) {
        if (postgres) {
            if (q.next())
                m_buffer[autoField] = q.value(0).toInt();
        } else {
            m_buffer[autoField] = q.lastInsertId().toInt();
        }
    }
}

// Writes the changed columns of one record. Values must be added in the order of the question
// marks: new values, key, then the guarded fields. Fields that are no column of the table are
// skipped, and if none remain no statement runs.
void TDDSet::writeUpdate(const QString& table, const QList<int>& changed) {
    TMorvaneDB* db = effectiveConnection();
    const QVector<std::optional<FieldKind>>& kinds = columnKinds(table);
    const QString key = keyColumn(table);
    const int k = fieldIndex(key);
    if (k < 0)
        throw DatabaseError(QStringLiteral("Kayıt anahtarı yok; kayıt yazılamadı: ") + table);
    QByteArray shape("U");
    addFieldTo(shape, k);
    QVariantList values;
    for (int i : changed) {
        if (!kinds[i])
            continue;
        addFieldTo(shape, i);
        values << db->dialect().toDb(m_buffer[i], *kinds[i]);
    }
    if (values.isEmpty())
        return;
    // The key as read finds the record even when the edit changed the key itself.
    values << db->dialect().toDb(m_old[k], m_fields[k].kind);
    // The fields that must still hold what was read, and whether that was nothing.
    QList<std::pair<int, bool>> guarded;
    // These unchanged fields join the WHERE clause, so the update misses if another terminal has
    // altered one. A null needs IS NULL because =? does not match it; the letters n and v keep the
    // two texts apart in the shape. An example is UPDATE [STOK] SET [FIYAT]=? WHERE [ID]=? AND
    // [GRUP] IS NULL.
    for (const QString& name : eConcurrencyFields) {
        const int i = fieldIndex(name);
        if (i < 0 || changed.contains(i) || !kinds[i])
            continue;
        guarded.append({i, m_old[i].isNull()});
        shape += m_old[i].isNull() ? 'n' : 'v';
        addFieldTo(shape, i);
        if (!m_old[i].isNull())
            values << db->dialect().toDb(m_old[i], *kinds[i]);
    }
    QString& sql = m_writeTexts[shape];
    if (sql.isEmpty()) {
        QStringList sets;
        for (int i : changed)
            if (kinds[i])
                sets << "[" + m_fields[i].name + "]=?";
        sql = "UPDATE [" + table + "] SET " + sets.join(",") + " WHERE [" + key + "]=?";
        for (const auto& [i, null] : guarded)
            sql += " AND [" + m_fields[i].name + "]" + (null ? QString(" IS NULL") : QString("=?"));
    }
    auto q = db->exec(sql, values);
    // No row matched: the record is gone or a guarded field differs. Writing the same values again
    // still counts as a matched row in SQLite and PostgreSQL, so that does not end here.
    if (q.numRowsAffected() == 0)
        throw DatabaseError(
            QStringLiteral("Kayıt bulunamadı; başka bir terminal değiştirmiş ya da silmiş olabilir."));
}

// One line per field, ended by a carriage return. In an update a changed field shows both values,
// as in "FIYAT       : 10", a tab, then "--> 12". Lines of 1000 characters or more are dropped
// whole.
QString TDDSet::recordContentForPost(const QList<int>& changed) const {
    QString content;
    const bool update = m_state == DataSetState::Edit;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DataField& f = m_fields[i];
        if (!f.isData() || isBlobKind(f.kind) || isSecretField(f.name))
            continue;
        QString line = f.name.leftJustified(12) + ":";
        if (update && changed.contains(i))
            line += " " + displayText(m_old[i], f.kind) + "\t-->";
        line += " " + displayText(m_buffer[i], f.kind);
        if (line.size() >= 1000)
            continue;
        content += line + "\r";
    }
    return content;
}

// Unlike the text for a post, this leaves out neither blobs nor long lines, because after the
// deletion the log is where the record can still be read.
QString TDDSet::recordContentForDelete(const QVector<QVariant>& row) const {
    QString content;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DataField& f = m_fields[i];
        if (!f.isData() || isSecretField(f.name))
            continue;
        content += f.name.leftJustified(12) + ": " + displayText(row[i], f.kind) + "\r";
    }
    return content;
}

// Adds one row to LOG, cutting each short column to a fixed length. KAYITNO takes the first field
// of the row, whatever the key column is. A database error is shown and goes no further, so the
// record itself stays saved.
void TDDSet::writeAudit(const QString& action, const QString& summary, const QString& content,
                        const QVector<QVariant>& row) {
    TMorvaneDB* db = effectiveConnection();
    const QDateTime now = Clock::now();
    const QString first =
        m_fields.isEmpty() || row.isEmpty() ? QString() : displayText(row[0], m_fields[0].kind);
    bool savepoint = false;
    try {
        // PostgreSQL refuses further statements in a transaction after one has failed, until it
        // goes back to a savepoint. Outside a transaction there is nothing to protect.
        if (db->inTransaction()) {
            db->beginTransaction(); // a failed log row must not spoil the caller's transaction
            savepoint = true;
        }
        db->exec("INSERT INTO [LOG] (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) "
                 "VALUES (?,?,?,?,?,?,?,?)",
                 {db->dialect().toDb(now.date(), FieldKind::Date), now.time().toString("HH:mm:ss"),
                  db->eUserCode.left(15), action.left(25), TableNameFind().left(15), first.left(25),
                  noQuotes(summary).left(100), content}); // bound: the content keeps its quotes, so a
                                                          // deleted record comes back as it was
        if (savepoint) {
            db->commit();
            savepoint = false;
        }
    } catch (const DatabaseError& e) {
        if (savepoint)
            db->rollback(); // only the savepoint begun above
        ShowMessage("Log Kaydedilemedi; " + e.message);
    }
}

// Deletes the current record. A new record not yet posted is simply cancelled, without
// BeforeDelete or a statement; an edit is dropped first, so the row as stored is what gets deleted
// and logged.
bool TDDSet::del() {
    if (!(eAllowedUpdateKinds & ukDelete))
        return false;
    if (m_state == DataSetState::Insert) {
        cancel();
        return true;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    if (m_state != DataSetState::Browse || m_cursor < 0)
        return false;
    if (BeforeDelete)
        BeforeDelete(*this);
    if (eCachedUpdates) {
        m_changes.resize(m_rows.size());
        m_originals.resize(m_rows.size());
        // A modified row is remembered as it was read, because the database still holds it that
        // way and both the key and the log have to match it.
        if (m_changes[m_cursor] != RowChange::Inserted) // one added since is simply gone
            m_deletedRows.append(m_changes[m_cursor] == RowChange::Modified ? m_originals[m_cursor]
                                                                            : m_rows[m_cursor]);
        m_changes.removeAt(m_cursor);
        m_originals.removeAt(m_cursor);
    } else {
        deleteRow(TableNameFind(), m_rows[m_cursor]);
    }
    m_rows.removeAt(m_cursor);
    m_rowsByKey.clear();
    // The following row moves up under the cursor, so a loop that deletes must not call next() as
    // well. Deleting row 2 of 0 to 2 leaves the cursor on 1, and deleting the sole row gives -1.
    if (m_cursor >= m_rows.size())
        m_cursor = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    if (AfterDelete)
        AfterDelete(*this);
    scrolled();
    return true;
}

void TDDSet::deleteRow(const QString& table, const QVector<QVariant>& row) {
    TMorvaneDB* db = effectiveConnection();
    const QString key = keyColumn(table);
    const int k = fieldIndex(key);
    if (k < 0)
        throw DatabaseError(QStringLiteral("Kayıt anahtarı yok; kayıt silinemedi: ") + table);
    // The number of affected rows is not examined, so a record that is already gone raises no
    // error here, unlike in writeUpdate().
    db->exec("DELETE FROM [" + table + "] WHERE [" + key + "]=?",
             {db->dialect().toDb(row[k], m_fields[k].kind)});
    if (!db->eUserCode.isEmpty())
        writeAudit("SIL", "BD", recordContentForDelete(row), row);
}

// The names are lists separated by semicolons and belong together by position: the first master
// field feeds the first detail field. A null master just ends the old link. No rows are read here;
// that happens with the next open() or the next move of the master.
void TDDSet::setMaster(TDDSet* master, const QString& masterFields, const QString& detailFields) {
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterFields = masterFields.toUpper().split(';', Qt::SkipEmptyParts);
    m_detailFields = detailFields.toUpper().split(';', Qt::SkipEmptyParts);
    if (master)
        master->m_details.append(this);
}

} // namespace fw
