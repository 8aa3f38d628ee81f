#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace pos {

// The unit price of a product put on a check line: cost price for non-sale
// checks, the product's or the department's price in its currency at the
// "KUR4" rate of the business date, then happy hour.
class LinePricing {
public:
    struct Check {
        QString type;           // TUR
        QString department;     // DEPKODU
        QString departmentName; // DEPADI, the key of the happy-hour parameters
    };
    struct Product {
        QString code, group, revenueGroup, barcode;
        double price = 0;
    };
    // Throws ValidationError "Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz." for an unknown code.
    // `now` (for the happy hours) defaults to the clock.
    static Product price(const QString& productCode, const Check& check,
                         const std::optional<QTime>& now = std::nullopt);
};

} // namespace pos
