#include "CheckTotals.h"

#include "Errors.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <cmath>
#include <optional>

namespace pos {

using namespace fw;
using namespace Qt::StringLiterals; // field names without a conversion on every call

namespace {

// Rewrites a field only when it differs from the computed value by more than
// the tolerance. A computed value never runs the field's events: only a value a
// person types derives a rate from an amount, so a rounded amount cannot pull
// its rate away (10 % of 33.33 stays 10 %, not 3.33 / 33.33).
void settle(TDDSet& header, const QString& field, double value) {
    // With the tolerance of 0.001, a difference of 0.0004 leaves the field untouched, while a
    // difference of 0.01 is written.
    if (std::abs(header.asFloat(field) - value) > CheckTotals::Tolerance)
        header.setComputed(field, value);
}

// Service on the amount after the check discount, then the total.
void serviceAndTotal(TDDSet& header, double subtotal) {
    // INDTOPLAM must be up to date before this runs. With a subtotal of 200, a discount of 20 and
    // 10 % service, the base is 180, the service 18 and the total 198.
    const double afterDiscount = subtotal - header.asFloat(u"INDTOPLAM"_s);
    settle(header, u"SERVISTUTAR"_s, Money::round(afterDiscount * header.asFloat(u"SERVISORAN"_s) / 100));
    settle(header, u"TOPLAM"_s, Money::round(afterDiscount + header.asFloat(u"SERVISTUTAR"_s)));
}

// Dots, commas and spaces are dropped as grouping marks, so "1.500.000" reads as 1500000.
// Unreadable text or zero gives 1, which lets the callers divide by the result.
double rateFromParameter(const char* key, const char* def) {
    QString text = ReadParam("Döviz", key, def);
    text.remove('.').remove(',').remove(' ');
    bool ok = false;
    const double rate = text.toDouble(&ok);
    return ok && rate != 0 ? rate : 1;
}

} // namespace

void CheckTotals::recalc(TDDSet& header, bool full) {
    if (!header.active() || header.isEmpty())
        return;
    if (header.state() == DataSetState::Browse)
        header.edit();
    // Stored, the sum is of the lines as they are when it is written: a tap on another terminal waits for it
    // (changes of a check's lines lock its row first), or comes first and is counted.
    std::optional<Transaction> locked;
    if (full) {
        locked.emplace(FSDM->DB);
        TFDM::LockCheck(header.asInt(u"FISCOUNTER"_s));
    }
    // One pass over the lines: the subtotal after line discounts, the line
    // discounts, and the food ("1") and drink ("2") parts of the subtotal. A line without its discount
    // written has none (it would otherwise drop out of the sum, uncharged).
    auto q = FSDM->DB.exec(
        "SELECT SUM(L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0))), "
        "SUM(L.ADET*L.BIRIMFIYAT*COALESCE(L.INDORAN,0)), "
        "SUM(CASE WHEN U.TURU='1' THEN L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0)) ELSE 0 END), "
        "SUM(CASE WHEN U.TURU='2' THEN L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0)) ELSE 0 END) "
        "FROM ADSSATIR L LEFT JOIN URUN U ON U.KODU=L.URUNKODU WHERE L.FISCOUNTER=?",
        {header.asInt(u"FISCOUNTER"_s)});
    const bool any = q.next();
    const double subtotal = Money::round(any ? q.value(0).toDouble() : 0);
    const double lineDiscounts = any ? q.value(1).toDouble() : 0;
    const double foodSum = any ? q.value(2).toDouble() : 0;
    const double drinkSum = any ? q.value(3).toDouble() : 0;
    q.finish();
    header.setComputed(u"STOPLAM"_s, subtotal);
    header.setComputed(u"INDTUTAR"_s, Money::round(lineDiscounts));
    header.setComputed(u"INDTOPLAM"_s, Money::round(header.asFloat(u"INDORAN"_s) * subtotal / 100));
    serviceAndTotal(header, subtotal);
    const double total = header.asFloat(u"TOPLAM"_s);
    if (!full)
        return;
    // Scaled to the total after the check discount and service; unscaled when there is no subtotal.
    auto share = [&](double sum) { return Money::round(subtotal != 0 ? total * sum / subtotal : sum); };
    const double food = share(foodSum), drink = share(drinkSum);
    header.setComputed(u"YTOPLAM"_s, food);
    header.setComputed(u"ITOPLAM"_s, drink);
    header.setComputed(u"DTOPLAM"_s, Money::round(total - drink - food));
    // Written even where this screen already showed them: another terminal may have stored other totals
    // since it read the check.
    for (const QString& f : {u"STOPLAM"_s, u"INDTUTAR"_s, u"INDTOPLAM"_s, u"SERVISTUTAR"_s, u"TOPLAM"_s,
                             u"YTOPLAM"_s, u"ITOPLAM"_s, u"DTOPLAM"_s})
        header.setStored(f, header.value(f));
    header.post();
    locked->commit();
}

// An edited rate sets its amount, and an edited amount sets its rate: INDTOPLAM 20 on a subtotal
// of 200 gives INDORAN 10. STOPLAM is taken as stored, so it must be current.
void CheckTotals::fieldChanged(TDDSet& header, const QString& field) {
    const double subtotal = header.asFloat(u"STOPLAM"_s);
    if (field == "INDORAN") {
        settle(header, u"INDTOPLAM"_s, Money::round(subtotal * header.asFloat(u"INDORAN"_s) / 100));
        serviceAndTotal(header, subtotal);
    } else if (field == "INDTOPLAM") {
        // Without a subtotal no rate can be derived, so the old one stays.
        if (subtotal != 0)
            settle(header, u"INDORAN"_s, header.asFloat(u"INDTOPLAM"_s) * 100 / subtotal);
        serviceAndTotal(header, subtotal);
    } else if (field == "SERVISORAN") {
        serviceAndTotal(header, subtotal);
    } else if (field == "SERVISTUTAR") {
        const double base = subtotal - header.asFloat(u"INDTOPLAM"_s);
        if (base != 0)
            settle(header, u"SERVISORAN"_s, header.asFloat(u"SERVISTUTAR"_s) * 100 / base);
        // The total is settled directly here. serviceAndTotal would recompute SERVISTUTAR from the
        // rate and could replace the typed amount, for example with 0 when the base is 0.
        settle(header, u"TOPLAM"_s, Money::round(base + header.asFloat(u"SERVISTUTAR"_s)));
    }
}

void CheckTotals::calcFields(TDDSet& h) {
    const double total = h.asFloat(u"TOPLAM"_s);
    // The limit decides the direction: 2500000 becomes 2.5, and 25 becomes 25000000.
    h.setValue(u"TLTOPLAM"_s, total >= 1000000 ? total / 1000000 : total * 1000000);
    h.setValue(u"KALAN"_s, total - h.asFloat(u"OKK"_s) - h.asFloat(u"ONAKIT"_s) - h.asFloat(u"OTICKET"_s) -
                               h.asFloat(u"OACIK"_s));
    const double tendered = h.asFloat(u"VPARA"_s);
    // 50 tendered on a total of 42 gives 8. With nothing tendered the field is 0, not the negative
    // total.
    h.setValue(u"PUSTU"_s, tendered != 0 ? tendered - total : 0.0);

    const PosContext& pos = Pos();
    if (pos.Options.stayDates && pos.IntegrationMode == "0" && h.asString(u"TUR"_s) == "SATIS" &&
        h.asString(u"MUSTERIKODU"_s) != "T9999" && !h.isNull(u"MKNO"_s) && h.asFloat(u"MKNO"_s) != 0) {
        // A failing stay lookup is swallowed, so the fields below are still calculated.
        try {
            auto q = FSDM->DB.exec("SELECT CITARIHI,COUTTARIHI FROM CIN WHERE KNO=?", {h.asFloat(u"MKNO"_s)});
            if (q.next()) {
                h.setValue(u"MCITARIHI"_s, FSDM->DB.dialect().fromDb(q.value(0), FieldKind::Date));
                h.setValue(u"MCOUTTARIHI"_s, FSDM->DB.dialect().fromDb(q.value(1), FieldKind::Date));
            }
        } catch (const DatabaseError&) {
        }
    }

    // VAT of 18 percent inside the prices.
    const double food = h.asFloat(u"YTOPLAM"_s), drink = h.asFloat(u"ITOPLAM"_s);
    const double other = total - (food + drink);
    // A gross amount of 118 splits into 18 VAT and a base of 100.
    h.setValue(u"YKDV"_s, food * 18 / 118);
    h.setValue(u"IKDV"_s, drink * 18 / 118);
    h.setValue(u"DKDV"_s, other * 18 / 118);
    h.setValue(u"YMATRAH"_s, food * 100 / 118);
    h.setValue(u"IMATRAH"_s, drink * 100 / 118);
    h.setValue(u"DMATRAH"_s, other * 100 / 118);
    const double invoiceTotal = h.asFloat(u"DTOPLAM"_s) + food + drink;
    h.setValue(u"FTOPLAM"_s, invoiceTotal);

    // Rates from the parameters give unrounded equivalents; those from the context are rounded
    // half-even to two decimals, with a zero rate counting as 1.
    if (pos.Options.ratesFromParameters) {
        const double usd = rateFromParameter("USD Kuru", "1.500.000");
        const double euro = rateFromParameter("EUR Kuru", "1.700.000");
        h.setValue(u"USDTOPLAM"_s, total / usd);
        h.setValue(u"USDTOPLAMF"_s, invoiceTotal / usd);
        h.setValue(u"EUROTOPLAM"_s, total / euro);
        h.setValue(u"EUROTOPLAMF"_s, invoiceTotal / euro);
    } else {
        const double usd = pos.UsdRate != 0 ? pos.UsdRate : 1;
        const double euro = pos.EuroRate != 0 ? pos.EuroRate : 1;
        h.setValue(u"USDTOPLAM"_s, Money::roundHalfEven(total / usd, 2));
        h.setValue(u"USDTOPLAMF"_s, Money::roundHalfEven(invoiceTotal / usd, 2));
        h.setValue(u"EUROTOPLAM"_s, Money::roundHalfEven(total / euro, 2));
        h.setValue(u"EUROTOPLAMF"_s, Money::roundHalfEven(invoiceTotal / euro, 2));
    }
}

} // namespace pos
