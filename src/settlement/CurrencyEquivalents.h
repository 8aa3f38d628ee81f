#pragma once

#include <QStringList>

namespace fw {
class TDDSet;
}

namespace settlement {

// The restaurant payment screen's totals in a foreign currency.
class CurrencyEquivalents {
public:
    // The tabs of the currency strip.
    static QStringList tabs();
    // The rate of a currency for the payment: from the parameters when ("Fiyat", "Kuru Çalışma
    // Parametrelerinden Oku ") is on, else the day's rate of the payment rate type; 1 for 0.
    static double rate(const QString& currency);
    // TOPLAM, ONAKIT, OKK, OTICKET and OACIK divided by the currency's rate, as shown ("1.234,50").
    // The rate becomes the payment's view rate. Empty when it could not be worked out.
    static QStringList ShowCurrencyEquivalents(const fw::TDDSet& check, const QString& currency);
};

} // namespace settlement
