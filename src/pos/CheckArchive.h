#pragma once

#include <QList>
#include <QString>

namespace pos {

// The check archive ("Adisyon Listesi") without the screen: which checks and lines each view shows, and
// the deletion of a check wherever it is.
class CheckArchive {
public:
    enum class View {
        OpenOnly,
        OpenAndToday,
        TodayAndArchive
    }; // "Sadece Açık", "Açık+Günlük", "Günlük+Arşiv"
    struct Source {
        QString checks, lines, condition; // tables (or views) and the checks' own condition
    };
    static Source source(View view);
    // Whether a check with this counter is in the working tables or the archive.
    static bool exists(int counter);
    // The checks and their lines out of the working tables and the archive, all in one transaction.
    static void remove(const QList<int>& counters);
};

} // namespace pos
