#pragma once

#include "DataField.h"
#include "TableDef.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace fw {

class TMorvaneDB;

enum FilterOption { foNotUseFilter = 1, foNotUseUserFilter = 2, foNotUseSubeFilter = 4 };
enum UpdateKind { ukModify = 1, ukInsert = 2, ukDelete = 4 };
enum class DataSetState { Inactive, Browse, Edit, Insert };

// The one dataset class every table and query of the program goes through.
// Its properties generate the SELECT; it holds the rows it read, a current row
// and an edit buffer; post and delete write one bound statement by key and an
// audit row into LOG. Errors of the engine arrive as DatabaseError, a refusal
// of a rule as ValidationError; the update-kind guards refuse silently (the
// call returns false).
class TDDSet {
public:
    explicit TDDSet(TMorvaneDB* connection = nullptr);
    ~TDDSet();
    TDDSet(const TDDSet&) = delete;
    TDDSet& operator=(const TDDSet&) = delete;

    // The connection a dataset without one takes (FSDM's DB).
    static void setDefaultConnection(TMorvaneDB* db);
    // Hands out a new key for a table's "…ID" first field (the table-key counter).
    static std::function<QVariant(TDDSet&, const QString& table, const QString& field)> TableKeyProvider;

    // Published properties.
    QString eTableName;
    int eFilterOptions = 0;
    QString eFilter;
    QString eFilterUser;
    QString eFilterSube;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eDistinct = false;
    bool eSubeZorunlu = false;
    bool eNotSetNumFZero = false;
    int eAllowedUpdateKinds = ukModify | ukInsert | ukDelete;
    // Fields an update writes over only while their stored value is still the one read: a row another
    // terminal changed there meanwhile is not written ("Kayıt bulunamadı; başka bir terminal …").
    QStringList eConcurrencyFields;

    // A command text given by the caller is used as it is; values for its "?".
    QString CommandText;
    QVariantList Params;

    TMorvaneDB* connection() const { return m_connection; }
    void setConnection(TMorvaneDB* db) { m_connection = db; }

    // Declared fields. When any data field is declared only those are read;
    // otherwise every column of the result is a field.
    DataField& addField(const QString& name, FieldKind kind, int size = 0);
    // Declares every column of a catalogue table as a field.
    void addFieldsOf(const TableDef& table);
    DataField& addCalcField(const QString& name, FieldKind kind, int size = 0);
    DataField& addLookupField(const QString& name, TDDSet* lookupDataSet, const QString& keyField,
                              const QString& lookupKeyField, const QString& lookupResultField);

    QString generateSelect() const;
    QString TableNameFind() const;

    void open();
    // Opens with no rows and runs nothing, for a set whose only row is about to
    // be added (its fields are declared); a later refresh runs its statement.
    // A set without declared fields opens on its statement.
    void openEmpty();
    void close();
    void reopen();
    bool active() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }

    // Navigation.
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recNo() const { return m_cursor; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    bool moveTo(int row);
    bool locate(const QString& field, const QVariant& value);

    // Fields of the current row (the edit buffer while editing).
    const QList<DataField>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const DataField& field(const QString& name) const;
    QVariant value(const QString& name) const;
    QVariant oldValue(const QString& name) const;
    // A field of any row, without moving the current row (for grids).
    QVariant valueAt(int row, const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString asString(const QString& name) const;
    double asFloat(const QString& name) const { return value(name).toDouble(); }
    int asInt(const QString& name) const { return value(name).toInt(); }
    bool asBool(const QString& name) const { return value(name).toInt() != 0; }
    QDateTime asDateTime(const QString& name) const;
    // Sets a field; a dataset in browse state goes into edit first. A stored
    // field refuses (ValidationError, nothing set) a number that is not a
    // number, out of its range or too large, and a text longer than its column.
    void setValue(const QString& name, const QVariant& value);
    // The range a numeric field must keep to.
    void setRange(const QString& name, std::optional<double> minimum, std::optional<double> maximum);
    // Marks a date-time field as a time of day (see DataField::clockTime).
    void setClockTime(const QString& name);
    // Sets a field the program computed from others: the field events (OnValidate,
    // OnChange) are for values a person gives and do not run.
    void setComputed(const QString& name, const QVariant& value);
    // A computed value that is written with the next post even when it equals the value as read: it was
    // worked out from what is stored now, and another terminal may have changed the row since it was read.
    void setStored(const QString& name, const QVariant& value);
    // The value of a field as text, as the audit trail and the grids show it.
    static QString displayText(const QVariant& value, FieldKind kind);

    // Editing. Each returns false when the update-kind guard refused it.
    bool append();
    bool edit();
    bool post();
    void cancel();
    bool del();

    // Events, set by the code that owns the dataset.
    std::function<void(TDDSet&)> OnNewRecord;
    std::function<void(TDDSet&)> BeforeEdit;
    std::function<void(TDDSet&)> BeforePost;
    std::function<void(TDDSet&)> AfterPost;
    std::function<void(TDDSet&)> BeforeDelete;
    std::function<void(TDDSet&)> AfterDelete;
    std::function<void(TDDSet&)> AfterScroll;
    std::function<void(TDDSet&)> AfterOpen;
    std::function<void(TDDSet&)> OnCalcFields;
    // Field validation: throw ValidationError to refuse the value.
    std::function<void(TDDSet&, const QString& field, const QVariant& value)> OnValidate;
    // A field's new value is in place (for rules that derive other fields from it).
    std::function<void(TDDSet&, const QString& field)> OnChange;

    // Cached updates, for rows kept with a record being edited (its lines): post and delete change only
    // the rows read, applyUpdates writes every change in one transaction (rows that follow a master take
    // its key, known by then), and cancelUpdates reads the rows again. Set before the dataset opens.
    bool eCachedUpdates = false;
    bool hasPendingUpdates() const;
    // Whether row `row` was added since and is waiting for applyUpdates.
    bool isPendingInsert(int row) const;
    void applyUpdates();
    void cancelUpdates();

    // The rows, the current row and the edit as they are now, to come back to when a transaction a post
    // was part of is rolled back (a record saved with its lines, the lines refused).
    struct Snapshot {
        QVector<QVector<QVariant>> rows, originals, deletedRows;
        QVector<QVariant> buffer, old;
        QVector<int> written, stored;
        QVector<char> changes;
        int cursor = -1;
        bool eof = true, bof = true;
        DataSetState state = DataSetState::Inactive;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

    // Master and detail: this dataset shows the rows whose detailFields equal
    // the master's masterFields on its current row (";"-separated lists).
    void setMaster(TDDSet* master, const QString& masterFields, const QString& detailFields);

    // Fields whose values are secrets: never written into LOG, never shown.
    static bool isSecretField(const QString& name);

private:
    // Declares the fields of a result; the positions of those whose kind only the values can tell go to
    // `unsure`.
    void buildFields(const QSqlRecord& record, const QString& table, QList<int>* unsure);
    void calcRow(QVector<QVariant>& row);
    void scrolled();
    void nullToZero();
    void fieldsChanged();
    const QVector<std::optional<FieldKind>>& columnKinds(const QString& table);
    void writeInsert(const QString& table);
    void writeUpdate(const QString& table, const QList<int>& changed);
    // `row`'s first field names the record in the log.
    void writeAudit(const QString& action, const QString& summary, const QString& content,
                    const QVector<QVariant>& row);
    void auditPost(bool inserting, const QList<int>& changed);
    void deleteRow(const QString& table, const QVector<QVariant>& row);
    void clearPending();
    QString keyColumn(const QString& table) const;
    QString recordContentForPost(const QList<int>& changed) const;
    QString recordContentForDelete(const QVector<QVariant>& row) const;
    TMorvaneDB* effectiveConnection();

    TMorvaneDB* m_connection = nullptr;
    QList<DataField> m_fields;
    mutable QHash<QString, int> m_index; // field positions by name, rebuilt when the fields change
    // Rows by the shown text of a key field, built when first asked and dropped
    // whenever the rows change: a line finds its product among hundreds at once.
    mutable QHash<int, QHash<QString, int>> m_rowsByKey;
    int rowWithKey(int field, const QVariant& key) const;
    mutable bool m_indexValid = false;
    bool m_columnsValid = false;
    QString m_columnsTable;
    QVector<std::optional<FieldKind>> m_columnKinds;
    QHash<QByteArray, QString> m_writeTexts; // INSERT and UPDATE texts by the fields they write
    mutable bool m_calcPending = false;      // the edit buffer's calculated fields are out of date
    bool m_declared = false;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_buffer;
    QVector<QVariant> m_old;
    QVector<int> m_written; // the fields given a value since the edit began
    QVector<int> m_stored;  // of those, the ones written even when they equal the value as read
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    QString m_openedText;

    // Cached updates: per row read, whether it was added or changed since, and the row as read for a
    // changed one; the rows deleted, as read.
    enum class RowChange : char { None, Inserted, Modified };
    QVector<RowChange> m_changes;
    QVector<QVector<QVariant>> m_originals;
    QVector<QVector<QVariant>> m_deletedRows;

    TDDSet* m_master = nullptr;
    QStringList m_masterFields;
    QStringList m_detailFields;
    QList<TDDSet*> m_details;
};

} // namespace fw
