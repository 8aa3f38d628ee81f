#include "LinePricing.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Errors.h"
#include "ExchangeRate.h"
#include "HappyHour.h"
#include "PosContext.h"
#include "TFSDM.h"

namespace pos {

using namespace fw;

LinePricing::Product LinePricing::price(const QString& code, const Check& check,
                                        const std::optional<QTime>& now) {
    TMorvaneDB& db = FSDM->DB;
    auto q = db.exec("SELECT KODU,DOVIZ,FIYAT,MALIYET,GRUP,GGRUP,BARKOD FROM URUN WHERE KODU=?", {code});
    if (!q.next())
        throw ValidationError("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz.");
    Product p;
    p.code = code;
    const QString currency = q.value(1).toString();
    const double listPrice = q.value(2).toDouble();
    const double cost = q.value(3).toDouble();
    p.group = q.value(4).toString();
    p.revenueGroup = q.value(5).toString();
    p.barcode = q.value(6).toString();

    const PosOptions& o = Pos().Options;
    if (o.costPriceForNonSales && !check.type.isEmpty() && check.type != "SATIS") {
        p.price = cost;
        return p;
    }
    const bool local = currency.isEmpty() || currency == "TL" || currency == App().MainCurrency;
    double rate = 1;
    if (!local) {
        // A price in a currency without the day's rate is never taken as lira.
        const QDate day = ProgramDate();
        const std::optional<double> stored = StoredRate(currency, "KUR4", day);
        if (!stored)
            throw ValidationError(currency + " için " + day.toString("dd.MM.yyyy") +
                                  " tarihli kur girilmemiş; ürün eklenemedi. Önce günün kurunu giriniz.");
        rate = *stored;
    }
    p.price = listPrice * rate;
    if (o.departmentPrices) {
        auto d = db.exec("SELECT FIYAT FROM UFIYAT WHERE DEPART=? AND URUN=?", {check.department, code});
        const double departmentPrice = d.next() ? d.value(0).toDouble() : 0;
        if (departmentPrice != 0) {
            // In the product's currency, at its rate (a currency named on the department
            // price reads the same rate again); a rate below one counts as one.
            if (rate <= 1)
                rate = 1;
            p.price = departmentPrice * rate;
        }
    }
    p.price = HappyHour::apply(p.price, check.departmentName, p.group, now);
    return p;
}

} // namespace pos
