#pragma once

#include "DataField.h"

#include <QString>
#include <QVariant>

namespace forms {

// What a person types into a record's field, read for the field's kind: numbers as the dataset reads
// them ("1,5" or "1.5"), dates as "dd.MM.yyyy" with an optional time, times as "HH:mm" or "HH:mm:ss",
// "1"/"0", "Evet"/"Hayır" for yes-no fields; a time-of-day field as "HH:mm". An empty text is no value. A
// text that does not suit the kind is refused (ValidationError) in the person's words, naming the field.
class FieldText {
public:
    static QVariant read(const fw::DataField& field, const QString& text);
    // The text an editor shows for a stored value.
    static QString show(const fw::DataField& field, const QVariant& value);
    // A time of day as a time-of-day field stores it.
    static QVariant clockValue(const QTime& time);
};

} // namespace forms
