#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace fw {

class Dialect;

// Literals for SQL that a person writes and stores (report definitions, user
// filters, parameters holding SQL). The program's own statements bind values.
QString SqlQuote(const QString& text);
QString FloatToSql(double value);
QString SqlDate(const QDate& date);
QString SqlDate(const QDate& date, const Dialect& dialect);
QString SqlTime(const QTime& time);

} // namespace fw
