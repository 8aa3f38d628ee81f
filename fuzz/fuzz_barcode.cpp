// Typed numbers and scanned barcodes: a quantity or an amount in the Turkish form, and a barcode with the
// scale's rules ("28…" a unit, "29…" grams) on and off. Input: barcode, newline, quantity text.
#include "FuzzInstallation.h"
#include "Money.h"
#include "Parameters.h"
#include "ProductEntry.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInstallation::get();
    const QStringList parts = fuzz::split(data, size, 2);
    bool ok = false;
    const double amount = fw::Money::parse(parts.value(1), &ok);
    if (!ok && amount != 0)
        __builtin_trap();
    fw::Money::round(amount);
    fw::Money::format(amount);
    pos::ProductEntry::quantityText(pos::ProductEntry::quantity(parts.value(1)));
    for (const char* scale : {"0", "1"}) {
        fw::WriteParam("Barkod", "Barkodlu Terazi Entegrasyonu", scale);
        QString lookup;
        double q = 0;
        if (pos::ProductEntry::readBarcode(parts.value(0), parts.value(1), &lookup, &q) && lookup.isEmpty())
            __builtin_trap(); // a barcode read names a product
    }
    fuzz::FuzzInstallation::get().ui.clear();
    return 0;
}
