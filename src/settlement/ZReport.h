#pragma once

#include "XReport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace settlement {

// "Z Raporu": the end of the day. The checks of the department (or of the house) and their lines go to the
// archive, their consumption into the stock tables (URUNISL, URUNFIS), the working tables are emptied and,
// outside hotel mode, the business date moves on. All of it in one transaction: the day is closed whole or
// left as it was. The report file is written only once the transaction has committed.
class ZReport {
public:
    // Each step by name, k of n, for a progress window or duvoctl's standard error.
    using Progress = std::function<void(const QString& step, int k, int n)>;

    struct Result {
        QString file;      // the saved report in ZRAP/; empty when there was no check to report
        int checks = 0;    // checks archived and removed
        int lines = 0;     // lines archived and removed
        QDate reportDate;  // the program date of the day reported (the mail's subject)
        QDate programDate; // after the day close
        bool dayClosed = false;
        QString
            mailFile; // the report's copy for the mail (<file>.txt), when ("X Raporu", "Mail Gonder") is on
    };

    // The whole Z with its questions. `options` is the X report's mode (the saved report is built afresh in
    // it); `checkTables` repairs the archive and stock tables first (the button does, "Z Raporu Al" not).
    // Nothing when the password was wrong, a question was answered No or the transaction failed (then
    // "Z Raporu Alınamadı.." was shown and nothing changed). Throws ValidationError for an open check left
    // or "İşlem Durduruldu !".
    static std::optional<Result> run(const XReport::Options& options, const Progress& progress = {},
                                     bool checkTables = true);

    // The step names, in order.
    static QStringList steps();
};

} // namespace settlement
