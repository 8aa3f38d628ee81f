/*
 * Works out parameter names for a department's printers and template names for guest checks.
 * Questions to the person go through callbacks in the shared TemplateState, and a callback that is
 * not set means the question is skipped.
 */
#include "PrinterRouting.h"

#include "Parameters.h"
#include "TemplateState.h"

namespace output {

QString PrinterRouting::key(const QString& department, Purpose purpose) {
    switch (purpose) {
    case Purpose::Check:
        return department + " Nolu Departman Adisyon Yazıcısı";
    case Purpose::Invoice:
        return department + " Nolu Departman Fatura Yazıcısı";
    case Purpose::RollCheck:
        return department + " Nolu Departman Rulo Adisyon Yazıcısı";
    // The order groups are numbered from 1: Group3 of department 2 gives "2 Nolu Departman
    // 3.GrupYazicisi".
    default:
        return department + " Nolu Departman " + QString::number(int(purpose) - int(Purpose::Group1) + 1) +
               ".GrupYazicisi";
    }
}

QString PrinterRouting::PrinterFor(const QString& department, Purpose purpose) {
    return fw::ReadParam("Yazici Ayarlari", key(department, purpose), "");
}

QString PrinterRouting::checkTemplateOf(int languageEntry) {
    return languageEntry <= 0 ? QStringLiteral("ADISYON.RPF") : QString("ADISYON%1.RPF").arg(languageEntry);
}

bool PrinterRouting::offersCheckLanguage(const QString& table) {
    const TemplateState& state = Templates();
    return table != "9999" && table != "Z9999" && !state.SkipPrintedLines &&
           fw::ReadParam("Dil", "Adisyon Dil Seçenekleri Sunulsun", "1") == "1" && state.ChooseCheckLanguage;
}

QString PrinterRouting::checkTemplate(const QString& table) {
    if (!offersCheckLanguage(table))
        return checkTemplateOf(0);
    const int entry = Templates().ChooseCheckLanguage();
    // Entry 0 keeps ADISYON.RPF, entry 2 gives ADISYON2.RPF, and a negative entry means cancelled.
    return entry < 0 ? QString() : checkTemplateOf(entry);
}

bool PrinterRouting::chooseListOutputKind() {
    TemplateState& state = Templates();
    // Without the callback the current kind stands and the caller goes on; a cancelled choice
    // leaves OutputKind as it was.
    if (!state.ChooseListOutputKind)
        return true;
    const int kind = state.ChooseListOutputKind(state.OutputKind);
    if (kind < 0)
        return false;
    state.OutputKind = kind;
    return true;
}

} // namespace output
