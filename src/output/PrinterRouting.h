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

    // The template a guest check printed from the main screen uses: ADISYON.RPF, or
    // the language the person picks (ADISYON<k>.RPF for the entries after the first)
    // when ("Dil", "Adisyon Dil Seçenekleri Sunulsun") is on, the table is not one of
    // the special tables 9999 and Z9999 and the print is not of new lines only.
    // Empty when the person cancelled: nothing prints.
    static QString checkTemplate(const QString& table);
    // Whether checkTemplate asks the person for the language.
    static bool offersCheckLanguage(const QString& table);
    static QString checkTemplateOf(int languageEntry);
    // The output kind of a list, as the person picks it; false when cancelled.
    static bool chooseListOutputKind();
};

inline QString PrinterFor(const QString& department, PrinterRouting::Purpose purpose) {
    return PrinterRouting::PrinterFor(department, purpose);
}

} // namespace output
