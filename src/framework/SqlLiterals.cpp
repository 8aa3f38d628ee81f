/*
 * Turns C++ values into SQL literal text; dates and times take their form from a Dialect, that of
 * FSDM's connection or a default one while FSDM is null.
 */
#include "SqlLiterals.h"

#include "Dialect.h"
#include "TFSDM.h"

#include <QLocale>

namespace fw {

QString SqlQuote(const QString& text) {
    QString t = text;
    // Doubling keeps a quote inside the literal: it's gives 'it''s'.
    t.replace('\'', "''");
    return "'" + t + "'";
}

QString FloatToSql(double value) {
    // Never the locale's decimal comma.
    QString t = QString::number(value, 'g', QLocale::FloatingPointShortest);
    t.replace(',', '.');
    return t;
}

QString SqlDate(const QDate& date, const Dialect& dialect) {
    return dialect.dateLiteral(date);
}

QString SqlDate(const QDate& date) {
    return SqlDate(date, FSDM ? FSDM->DB.dialect() : Dialect());
}

QString SqlTime(const QTime& time) {
    return (FSDM ? FSDM->DB.dialect() : Dialect()).timeLiteral(time);
}

} // namespace fw
