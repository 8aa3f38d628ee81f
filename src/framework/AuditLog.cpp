/*
 * Writes single entries to LOG and rebuilds a deleted row from the text a LOG entry kept of it.
 * For the way back, the text is cut into name and value pairs, matched with the columns of the
 * table, converted by restoredValue() and inserted as one new row. Both methods need FSDM, and
 * both turn a DatabaseError into a message and a false result, so callers see no such exception.
 */
#include "AuditLog.h"

#include "AppContext.h"
#include "Clock.h"
#include "Errors.h"
#include "Messages.h"
#include "SchemaCatalog.h"
#include "TDDSet.h"
#include "TFSDM.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace fw {

bool AuditLog::WriteLogEntry(const QString& table, const QString& recordNo, const QString& action,
                             const QString& changeText) {
    if (!FSDM)
        return false;
    QString change = changeText;
    // Quotes go before the cut to 100 characters, so they take up none of that length.
    change.remove('\'').remove('"');
    // Taken once, so that date and time cannot fall on two sides of midnight.
    const QDateTime now = Clock::now();
    TMorvaneDB& db = FSDM->DB;
    try {
        // Each text is cut to a fixed length. The user part comes to 15 characters at most: ADMIN1
        // on TERMINAL12 becomes ADMIN(TERMINAL).
        db.exec(
            "INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  (?,?,?,?,?,?,?)",
            {db.dialect().toDb(now.date(), FieldKind::Date), now.time().toString("HH:mm:ss"), table.left(15),
             App().UserCode.left(5) + "(" + App().ComputerName.left(8) + ")", action.left(25),
             recordNo.left(25), change.left(100)});
        return true;
    } catch (const DatabaseError& e) {
        ShowMessage(e.message);
        return false;
    }
}

namespace {

// Turns logged text into a value of the column's kind. For numbers a decimal comma becomes a
// point, so "12,50" gives 12.5, and text that is no number gives 0. Booleans may be written as
// TRUE, FALSE or a number.
QVariant restoredValue(const QString& text, FieldKind kind) {
    if (isNumericKind(kind) && kind != FieldKind::Boolean) {
        bool ok = false;
        QString t = text;
        const double v = t.replace(',', '.').toDouble(&ok);
        return ok ? v : 0.0;
    }
    if (kind == FieldKind::Boolean) {
        if (text.compare("TRUE", Qt::CaseInsensitive) == 0)
            return 1;
        if (text.compare("FALSE", Qt::CaseInsensitive) == 0)
            return 0;
        return text.toInt();
    }
    if (isDateKind(kind)) {
        // A colon at the third character marks a bare time: "08:30" is read as HH:mm, "08:30:15"
        // with seconds. Such values arise when the caller strips 30.12.1899, the zero date, from
        // the text.
        if (text.size() > 2 && text[2] == ':')
            return QTime::fromString(text.left(8), text.size() >= 8 ? "HH:mm:ss" : "HH:mm");
        const QDateTime full = QDateTime::fromString(text, "dd.MM.yyyy HH:mm:ss");
        if (full.isValid())
            return kind == FieldKind::Date ? QVariant(full.date()) : QVariant(full);
        return QDate::fromString(text.left(10), "dd.MM.yyyy");
    }
    return text;
}

} // namespace

// Only entries whose action is SIL are accepted. The checks inside the try throw DatabaseError
// themselves, so their reasons reach the user through the same message as a failed insert.
bool AuditLog::RestoreDeletedRecord(const QString& action, const QString& table, const QString& content) {
    if (action != "SIL") {
        ShowError("Sadece Silinen LOG kayıtları için kullanılabilir.");
        return false;
    }
    if (!FSDM)
        return false;
    static const QRegularExpression identifier("^[A-Za-z_][A-Za-z0-9_]*$");
    TMorvaneDB& db = FSDM->DB;
    try {
        // Only a table the program knows gets a row back: the name goes into the statement.
        if (!identifier.match(table).hasMatch() || !SchemaCatalog::instance().table(table))
            throw DatabaseError("Geçersiz tablo adı: " + table);
        // The log never holds a password or card code: such a row would come back without it, an
        // account anyone could take over by signing in with its code.
        for (const ColumnDef& c : SchemaCatalog::instance().table(table)->columns)
            if (TDDSet::isSecretField(c.name))
                throw DatabaseError("Şifre alanı olan bir tablonun kaydı geri alınamaz.");
        const QSqlRecord record = db.exec("SELECT TOP 0 * FROM [" + table + "]").record();
        const TableDef* def = SchemaCatalog::instance().table(table);
        QStringList columns, marks;
        QVariantList values;
        for (const QString& line : content.split('\r', Qt::SkipEmptyParts)) {
            // Only the first colon separates, so "SAAT:08:30" gives SAAT and "08:30". Lines
            // without a colon are skipped.
            const int colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QString name = line.left(colon).trimmed().toUpper();
            QString value = line.mid(colon + 1).trimmed().left(1000);
            value.remove("30.12.1899");
            value = value.trimmed();
            const int at = record.indexOf(name) >= 0 ? record.indexOf(name) : record.indexOf(name.toLower());
            // Blank values are left out, and the database then applies the column's default or
            // NULL. Names the table lacks are dropped, and of a repeated name the first usable
            // value counts, since a column may appear only once in the INSERT.
            if (value.isEmpty() || at < 0 || columns.contains("[" + name + "]"))
                continue;
            const ColumnDef* col = def ? def->column(name) : nullptr;
            const QSqlField field = record.field(at);
            // The database numbers the row anew, so it does not return under its logged number.
            if ((col && col->kind == FieldKind::AutoInc) || field.isAutoValue())
                continue;
            // The catalog decides the kind; the type reported by the driver serves only columns it
            // does not list.
            const FieldKind kind = col ? col->kind : Dialect::kindOfMetaType(field.metaType().id());
            columns << "[" + name + "]";
            marks << "?";
            values << db.dialect().toDb(restoredValue(value, kind), kind);
        }
        // Without this an INSERT with empty lists would be sent.
        if (columns.isEmpty())
            throw DatabaseError("Kayıtta geri alınacak alan yok.");
        // Column names come from the log text but were matched against the table's own columns
        // above; the values are bound in the same order.
        db.exec(" INSERT INTO [" + table + "](" + columns.join(",") + ") VALUES (" + marks.join(",") + ") ",
                values);
    } catch (const DatabaseError& e) {
        ShowInfo("Silinen kayıt tabloya tekrar eklenemedi. Nedeni : " + e.message);
        return false;
    }
    ShowInfo("Silinen kayıt tabloya tekrar eklendi.");
    return true;
}

} // namespace fw
