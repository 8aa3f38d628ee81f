#pragma once

#include <QString>

namespace output {

// Which printer a department uses for a purpose: common parameters in section
// "Yazici Ayarlari", keyed by the department code and the purpose.
class PrinterRouting {
public:
    enum class Purpose { Check, Invoice, RollCheck, Group1, Group2, Group3, Group4 };
    static QString key(const QString& department, Purpose purpose);
    static QString PrinterFor(const QString& department, Purpose purpose);
    // Order printers: the preparation place 1 to 4 of a product.
    static Purpose orderGroup(int place) { return Purpose(int(Purpose::Group1) + place - 1); }
};

inline QString PrinterFor(const QString& department, PrinterRouting::Purpose purpose) {
    return PrinterRouting::PrinterFor(department, purpose);
}

} // namespace output
