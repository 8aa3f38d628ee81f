#pragma once

#include <QStringList>

namespace settlement {

// The payment screens' lists of banks, currencies and voucher issuers: text files beside the
// program (fw::ChoiceFile).
class ChoiceLists {
public:
    static QStringList banks(bool withEmptyLine); // "KKBanka.Txt"
    static QStringList currencies();              // "DTipi.Txt"
    static QStringList voucherIssuers();          // "TicketTip.Txt"
};

} // namespace settlement
