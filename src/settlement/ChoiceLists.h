#pragma once

#include <QStringList>

namespace settlement {

// The payment screens' lists of banks, currencies and voucher issuers: text files beside the
// program, one entry a line; a missing one is written from the built-in list.
class ChoiceLists {
public:
    static QStringList banks(bool withEmptyLine); // "KKBanka.Txt"
    static QStringList currencies();              // "DTipi.Txt"
    static QStringList voucherIssuers();          // "TicketTip.Txt"
    static QStringList load(const QString& fileName, const QStringList& builtIn);
};

} // namespace settlement
