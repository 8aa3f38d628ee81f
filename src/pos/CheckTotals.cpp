#include "CheckTotals.h"

#include "Errors.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFSDM.h"

#include <cmath>

namespace pos {

using namespace fw;

namespace {

// Rewrites a field only when it differs from the computed value by more than
// the tolerance. A computed value never runs the field's events: only a value a
// person types derives a rate from an amount, so a rounded amount cannot pull
// its rate away (10 % of 33.33 stays 10 %, not 3.33 / 33.33).
void settle(TDDSet& header, const QString& field, double value) {
    if (std::abs(header.asFloat(field) - value) > CheckTotals::Tolerance)
        header.setComputed(field, value);
}

// Service on the amount after the check discount, then the total.
void serviceAndTotal(TDDSet& header, double subtotal) {
    const double afterDiscount = subtotal - header.asFloat("INDTOPLAM");
    settle(header, "SERVISTUTAR", Money::round(afterDiscount * header.asFloat("SERVISORAN") / 100));
    settle(header, "TOPLAM", Money::round(afterDiscount + header.asFloat("SERVISTUTAR")));
}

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
    // One pass over the lines: the subtotal after line discounts, the line
    // discounts, and the food ("1") and drink ("2") parts of the subtotal.
    auto q =
        FSDM->DB.exec("SELECT SUM(L.ADET*L.BIRIMFIYAT*(1-L.INDORAN)), SUM(L.ADET*L.BIRIMFIYAT*L.INDORAN), "
                      "SUM(CASE WHEN U.TURU='1' THEN L.ADET*L.BIRIMFIYAT*(1-L.INDORAN) ELSE 0 END), "
                      "SUM(CASE WHEN U.TURU='2' THEN L.ADET*L.BIRIMFIYAT*(1-L.INDORAN) ELSE 0 END) "
                      "FROM ADSSATIR L LEFT JOIN URUN U ON U.KODU=L.URUNKODU WHERE L.FISCOUNTER=?",
                      {header.asInt("FISCOUNTER")});
    const bool any = q.next();
    const double subtotal = Money::round(any ? q.value(0).toDouble() : 0);
    const double lineDiscounts = any ? q.value(1).toDouble() : 0;
    const double foodSum = any ? q.value(2).toDouble() : 0;
    const double drinkSum = any ? q.value(3).toDouble() : 0;
    q.finish();
    header.setComputed("STOPLAM", subtotal);
    header.setComputed("INDTUTAR", Money::round(lineDiscounts));
    header.setComputed("INDTOPLAM", Money::round(header.asFloat("INDORAN") * subtotal / 100));
    serviceAndTotal(header, subtotal);
    const double total = header.asFloat("TOPLAM");
    if (!full)
        return;
    // Scaled to the total after the check discount and service; unscaled when there is no subtotal.
    auto share = [&](double sum) { return Money::round(subtotal != 0 ? total * sum / subtotal : sum); };
    const double food = share(foodSum), drink = share(drinkSum);
    header.setComputed("YTOPLAM", food);
    header.setComputed("ITOPLAM", drink);
    header.setComputed("DTOPLAM", Money::round(total - drink - food));
    header.post();
}

void CheckTotals::fieldChanged(TDDSet& header, const QString& field) {
    const double subtotal = header.asFloat("STOPLAM");
    if (field == "INDORAN") {
        settle(header, "INDTOPLAM", Money::round(subtotal * header.asFloat("INDORAN") / 100));
        serviceAndTotal(header, subtotal);
    } else if (field == "INDTOPLAM") {
        if (subtotal != 0)
            settle(header, "INDORAN", header.asFloat("INDTOPLAM") * 100 / subtotal);
        serviceAndTotal(header, subtotal);
    } else if (field == "SERVISORAN") {
        serviceAndTotal(header, subtotal);
    } else if (field == "SERVISTUTAR") {
        const double base = subtotal - header.asFloat("INDTOPLAM");
        if (base != 0)
            settle(header, "SERVISORAN", header.asFloat("SERVISTUTAR") * 100 / base);
        settle(header, "TOPLAM", Money::round(base + header.asFloat("SERVISTUTAR")));
    }
}

void CheckTotals::calcFields(TDDSet& h) {
    const double total = h.asFloat("TOPLAM");
    h.setValue("TLTOPLAM", total >= 1000000 ? total / 1000000 : total * 1000000);
    h.setValue("KALAN",
               total - h.asFloat("OKK") - h.asFloat("ONAKIT") - h.asFloat("OTICKET") - h.asFloat("OACIK"));
    const double tendered = h.asFloat("VPARA");
    h.setValue("PUSTU", tendered != 0 ? tendered - total : 0.0);

    const PosContext& pos = Pos();
    if (pos.Options.stayDates && pos.IntegrationMode == "0" && h.asString("TUR") == "SATIS" &&
        h.asString("MUSTERIKODU") != "T9999" && !h.isNull("MKNO") && h.asFloat("MKNO") != 0) {
        try {
            auto q = FSDM->DB.exec("SELECT CITARIHI,COUTTARIHI FROM CIN WHERE KNO=?", {h.asFloat("MKNO")});
            if (q.next()) {
                h.setValue("MCITARIHI", FSDM->DB.dialect().fromDb(q.value(0), FieldKind::Date));
                h.setValue("MCOUTTARIHI", FSDM->DB.dialect().fromDb(q.value(1), FieldKind::Date));
            }
        } catch (const DatabaseError&) {
        }
    }

    // VAT of 18 percent inside the prices.
    const double food = h.asFloat("YTOPLAM"), drink = h.asFloat("ITOPLAM");
    const double other = total - (food + drink);
    h.setValue("YKDV", food * 18 / 118);
    h.setValue("IKDV", drink * 18 / 118);
    h.setValue("DKDV", other * 18 / 118);
    h.setValue("YMATRAH", food * 100 / 118);
    h.setValue("IMATRAH", drink * 100 / 118);
    h.setValue("DMATRAH", other * 100 / 118);
    const double invoiceTotal = h.asFloat("DTOPLAM") + food + drink;
    h.setValue("FTOPLAM", invoiceTotal);

    if (pos.Options.ratesFromParameters) {
        const double usd = rateFromParameter("USD Kuru", "1.500.000");
        const double euro = rateFromParameter("EUR Kuru", "1.700.000");
        h.setValue("USDTOPLAM", total / usd);
        h.setValue("USDTOPLAMF", invoiceTotal / usd);
        h.setValue("EUROTOPLAM", total / euro);
        h.setValue("EUROTOPLAMF", invoiceTotal / euro);
    } else {
        const double usd = pos.UsdRate != 0 ? pos.UsdRate : 1;
        const double euro = pos.EuroRate != 0 ? pos.EuroRate : 1;
        h.setValue("USDTOPLAM", Money::roundHalfEven(total / usd, 2));
        h.setValue("USDTOPLAMF", Money::roundHalfEven(invoiceTotal / usd, 2));
        h.setValue("EUROTOPLAM", Money::roundHalfEven(total / euro, 2));
        h.setValue("EUROTOPLAMF", Money::roundHalfEven(invoiceTotal / euro, 2));
    }
}

} // namespace pos
