#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace fw {

// The rate of a currency on a day from DOVIZISL. `column` names the rate type
// (KUR1 to KUR4; empty means KUR3, anything not starting with "KUR" the
// standard type of the parameters). 1 whenever nothing better is known: an
// empty code, no row, a stored 0, an error.
double ExchangeRate(const QString& code, const QString& column, const QDate& date);
// The rate stored for that day; none when there is no row or it holds 0. Throws DatabaseError.
std::optional<double> StoredRate(const QString& code, const QString& column, const QDate& date);

// The column a rate type names: always one of KUR1 to KUR4.
QString RateColumn(const QString& column);

// The currency list (DOVIZ) found empty gets TL, USD, EURO and GBP; true when
// it was filled. Run where the list is read: at start-up and after the central
// bank's rates are transferred.
bool FillEmptyCurrencyList();

} // namespace fw
