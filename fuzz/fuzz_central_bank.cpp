// The central bank's daily rates: its XML files and its older fixed-column text page.
#include "CentralBankPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    settlement::BankRates rates;
    QString error;
    const bool read =
        settlement::CentralBankPage::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                           &rates, &error);
    if (read == rates.isEmpty())
        __builtin_trap(); // read means some currency was taken, and a refusal takes none
    return 0;
}
