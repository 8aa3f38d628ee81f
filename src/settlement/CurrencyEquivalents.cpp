/*
 * Converts a check's totals into a chosen currency by dividing them by its rate, which comes from
 * the parameters or from the day's exchange rates. The rate used is also left in the shared Pos()
 * context.
 */
#include "CurrencyEquivalents.h"

#include "BusinessDate.h"
#include "ExchangeRate.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"

namespace settlement {

QStringList CurrencyEquivalents::tabs() {
    return {"EURO", "USD", "GBP", "SEK", "JPY", "CAD", "DKK"};
}

double CurrencyEquivalents::rate(const QString& currency) {
    double r = 0;
    if (fw::ReadParam("Fiyat", "Kuru Çalışma Parametrelerinden Oku ", "0") == "1") {
        QString text = fw::ReadParam("Döviz", currency + " Kuru", "1.700.000");
        // Dots and commas are removed as thousands separators, so "1.700.000" is read as 1700000;
        // text that is still no number falls back to that same value.
        text.remove('.').remove(',').remove(' ');
        bool ok = false;
        r = text.toDouble(&ok);
        if (!ok)
            r = 1700000;
    } else {
        r = fw::ExchangeRate(currency, pos::Pos().RateType, fw::ProgramDate());
    }
    // The result is used as a divisor, so 0 must not leave here.
    return r == 0 ? 1 : r;
}

QStringList CurrencyEquivalents::ShowCurrencyEquivalents(const fw::TDDSet& check, const QString& currency) {
    try {
        const double r = rate(currency);
        pos::Pos().PaymentViewRate = r;
        QStringList texts;
        for (const char* field : {"TOPLAM", "ONAKIT", "OKK", "OTICKET", "OACIK"})
            texts << fw::Money::format(check.asFloat(field) / r);
        return texts;
    } catch (...) {
        return {}; // the labels keep what they showed
    }
}

} // namespace settlement
