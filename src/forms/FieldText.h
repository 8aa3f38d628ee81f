#pragma once

#include "FieldKind.h"

#include <QString>
#include <QVariant>

namespace forms {

// What a person types into a record's field, read for the field's kind: numbers as the dataset reads
// them ("1,5" or "1.5"), dates as "dd.MM.yyyy" with an optional time, times as "HH:mm" or "HH:mm:ss",
// "1"/"0", "Evet"/"Hayır" for yes-no fields. An empty text is no value. A text that does not suit the
// kind is refused (ValidationError) in the person's words, naming the field.
class FieldText {
public:
    static QVariant read(const QString& field, fw::FieldKind kind, const QString& text);
    // The text an editor shows for a stored value.
    static QString show(fw::FieldKind kind, const QVariant& value);
};

} // namespace forms
