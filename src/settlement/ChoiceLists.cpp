/*
 * Loads the choices for banks, currencies and voucher issuers through fw::ChoiceFile, handing over
 * a file name and a built-in list.
 */
#include "ChoiceLists.h"

#include "ChoiceFile.h"

namespace settlement {

QStringList ChoiceLists::banks(bool withEmptyLine) {
    QStringList builtIn{"GARANTI", "KOC",       "IS",      "YK",  "DISBANK", "FINANSBANK",
                        "AKBANK",  "SEKERBANK", "ANADOLU", "TEB", "HSBC"};
    // The empty entry joins the built-in list before load, not the list that load returns.
    if (withEmptyLine)
        builtIn << QString();
    return fw::ChoiceFile::load("KKBanka.Txt", builtIn);
}

QStringList ChoiceLists::currencies() {
    return fw::ChoiceFile::load("DTipi.Txt", {"TL", "USD", "EURO"});
}

QStringList ChoiceLists::voucherIssuers() {
    return fw::ChoiceFile::load("TicketTip.Txt", {"MULTINET", "TICKET", "SODEXHO"});
}

} // namespace settlement
