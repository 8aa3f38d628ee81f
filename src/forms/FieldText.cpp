#include "FieldText.h"

#include "Errors.h"
#include "TDDSet.h"

#include <QDateTime>

namespace forms {

using fw::FieldKind;

QVariant FieldText::read(const QString& field, FieldKind kind, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    switch (kind) {
    case FieldKind::Boolean: {
        const QString t = text.toUpper();
        if (t == "1" || t == "EVET" || t == "TRUE")
            return 1;
        if (t == "0" || t == "HAYIR" || t == "HAYİR" || t == "FALSE")
            return 0;
        throw fw::ValidationError(field + " alanı için Evet (1) ya da Hayır (0) giriniz.");
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "d.M.yyyy"}) {
            const QDateTime d = QDateTime::fromString(text, format);
            if (d.isValid())
                return kind == FieldKind::Date ? QVariant(d.date()) : QVariant(d);
        }
        throw fw::ValidationError(field + " alanı için tarihi gg.aa.yyyy olarak giriniz.");
    }
    case FieldKind::Time: {
        for (const char* format : {"HH:mm:ss", "HH:mm", "H:mm"}) {
            const QTime t = QTime::fromString(text, format);
            if (t.isValid())
                return t;
        }
        throw fw::ValidationError(field + " alanı için saati ss:dd olarak giriniz.");
    }
    default:
        return text; // numbers are read, and refused in the field's words, by the dataset
    }
}

QString FieldText::show(FieldKind kind, const QVariant& value) {
    if (kind == FieldKind::Boolean)
        return value.isNull() ? QString() : QString(value.toInt() != 0 ? "1" : "0");
    return fw::TDDSet::displayText(value, kind);
}

} // namespace forms
