#pragma once

#include <QString>

namespace fw {

// The audit trail in LOG beyond what TDDSet writes itself: the entry the
// report designer leaves for each statement it opens, and the log viewer's
// "Silinen Kayıdı Geri Al", which puts a deleted record back from its LOG row.
class AuditLog {
public:
    static bool WriteLogEntry(const QString& table, const QString& recordNo, const QString& action,
                              const QString& changeText);
    // `action`, `table` and `content` are ISLEM, [TABLE] and ICERIK1 of the LOG row.
    static bool RestoreDeletedRecord(const QString& action, const QString& table, const QString& content);
};

} // namespace fw
