#pragma once

#include <QList>
#include <QString>

namespace fw {
class TDDSet;
}

namespace output {

struct PreparedReport;

// The banded runs the program starts (checks, invoices and documents without dialogs for now; the runs
// with the design question come with their screens).
class BandedReports {
public:
    // The report right: with ("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli") "1" the user's group
    // must be allowed to list the report; else "<name> raporunu almaya yetkili degilsiniz." is thrown.
    static void checkRight(const QString& name);

    // A check, an invoice or a cash report from "FR3/" on `printer`, without dialogs: shown first with
    // ("Adisyon", "Once Ekranda Goster") "1"; ADISYON.FR3 and ADSFATURA.FR3 `pageByPage` a page at a time,
    // each after "k/N sayfayı takınız."; else all pages at once (on the group printer with banded order
    // output). A missing design is created and nothing printed. True only when every page reached the
    // printer (or the preview was shown).
    static bool printDocument(const QString& name, const QList<fw::TDDSet*>& datasets, bool pageByPage,
                              const QString& printer);

    // The preview: the screen's, else the next PDF of "Onizleme/".
    static bool preview(const PreparedReport& report, const QString& caption);
};

} // namespace output
