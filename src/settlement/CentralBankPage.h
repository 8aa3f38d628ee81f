#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace settlement {

// The four values the central bank publishes per currency, as text: forex
// buying, forex selling, banknote buying, banknote selling.
using RateValues = std::array<QString, 4>;
// By the code the program stores (the euro as "EURO").
using BankRates = QMap<QString, RateValues>;

// Reads the central bank's daily exchange-rate publication: the XML files
// (one Currency element per currency) or the older fixed-column text page.
class CentralBankPage {
public:
    // The seven currencies taken over, in the order they are transferred.
    static const QStringList& storedCodes();
    // The code on the bank's page for a stored code ("EURO" -> "EUR").
    static QString pageCode(const QString& storedCode);

    static bool isXml(const QByteArray& page);
    // False with a reason when the page holds none of the currencies or cannot be read.
    static bool parse(const QByteArray& page, BankRates* rates, QString* error);

private:
    static bool parseXml(const QByteArray& page, BankRates* rates, QString* error);
    static bool parseText(const QByteArray& page, BankRates* rates, QString* error);
};

} // namespace settlement
