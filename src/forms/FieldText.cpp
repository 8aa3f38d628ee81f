/*
 * Translates between the text a person types and the value held for a field, in both directions.
 * Reading trims first and gives an empty variant for blank text. After that the clock-time flag is
 * tested before the kind, so such a field is read as a time whatever its kind says. Showing lets
 * Boolean go ahead of that flag and leaves the other kinds to the dataset's formatter.
 */
#include "FieldText.h"

#include "Errors.h"
#include "TDDSet.h"

#include <QDateTime>

namespace forms {

using fw::FieldKind;

namespace {
QTime timeOfDay(const QString& field, const QString& text) {
    for (const char* format : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    throw fw::ValidationError(field + " alanı için saati ss:dd olarak giriniz.");
}
} // namespace

QVariant FieldText::clockValue(const QTime& time) {
    // The time is carried on 30 December 1899: 08:30 becomes 1899-12-30 08:30, and an invalid time
    // becomes a null variant.
    return time.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), time)) : QVariant();
}

QVariant FieldText::read(const fw::DataField& f, const QString& typed) {
    const QString text = typed.trimmed();
    const QString& field = f.name;
    const FieldKind kind = f.kind;
    if (text.isEmpty())
        return {};
    if (f.clockTime)
        return clockValue(timeOfDay(field, text));
    switch (kind) {
    case FieldKind::Boolean: {
        const QString t = text.toUpper();
        if (t == "1" || t == "EVET" || t == "TRUE")
            return 1;
        // QString::toUpper ignores the locale, so both "hayır" and "hayir" become HAYIR; HAYİR
        // matches only when the capital İ was typed.
        if (t == "0" || t == "HAYIR" || t == "HAYİR" || t == "FALSE")
            return 0;
        throw fw::ValidationError(field + " alanı için Evet (1) ya da Hayır (0) giriniz.");
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        // A format has to fit the whole text, so "5.3.2024" falls through to the last one and gets
        // midnight.
        for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "d.M.yyyy"}) {
            const QDateTime d = QDateTime::fromString(text, format);
            if (d.isValid())
                return kind == FieldKind::Date ? QVariant(d.date()) : QVariant(d);
        }
        throw fw::ValidationError(field + " alanı için tarihi gg.aa.yyyy olarak giriniz.");
    }
    case FieldKind::Time:
        return timeOfDay(field, text);
    default:
        return text; // numbers are read, and refused in the field's words, by the dataset
    }
}

QString FieldText::show(const fw::DataField& field, const QVariant& value) {
    if (field.kind == FieldKind::Boolean)
        return value.isNull() ? QString() : QString(value.toInt() != 0 ? "1" : "0");
    if (field.clockTime && !value.isNull() && value.isValid())
        return (value.typeId() == QMetaType::QTime ? value.toTime() : value.toDateTime().time())
            .toString("HH:mm");
    return fw::TDDSet::displayText(value, field.kind);
}

} // namespace forms
