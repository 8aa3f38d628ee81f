#pragma once

#include "CentralBankPage.h"

#include <QDate>
#include <QString>
#include <optional>

namespace settlement {

// Puts the central bank's rates into DOVIZISL, copies a day's rates to the
// business date, and keeps the currency list. A day holds at most one row per
// currency: transferring or copying again adds nothing.
class RateTransfer {
public:
    struct Settings {
        int commission = 3; // k, percent
        int decimals = 4;   // d, of KUR1
        int column = 1;     // c: 1 forex buying, 2 forex selling, 3 banknote buying, 4 banknote selling
    };
    static Settings settings(); // from the parameters

    // "Kurları Programa Aktar": all or nothing. On success `message` is the line
    // the screen shows; on failure it says what could not be read or written.
    static bool transfer(const QDate& date, const BankRates& rates, QString* message);
    // "F2 : Kurları Bugüne Kopyala": the picked day's rates to the business date.
    static bool copyToProgramDate(const QDate& picked, QString* message);

    // A rate as the page or a person wrote it ("1.5000", "1 234,5678").
    static std::optional<double> readNumber(const QString& text);
};

} // namespace settlement
