#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace output {

// A long guest check on a roll printer: slips of F lines, then of F - 15, each
// break ending in a form feed and the cut bytes 1B 63 30 04; optionally one slip
// at a time with a pause for the next slip.
class LongCheckPrinter {
public:
    // The pieces of the job, each ending at a form feed (one piece when not sent slip by slip).
    static QList<QByteArray> prepare(const QStringList& lines, const QString& header1,
                                     const QString& header2);
    static bool LongCheckPrint(const QStringList& lines, const QString& header1, const QString& header2,
                               const QString& printer);
};

} // namespace output
