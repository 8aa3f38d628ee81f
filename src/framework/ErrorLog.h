#pragma once

#include <QString>

namespace fw {

// Error reporting shared by the whole program: a message box and/or a line in
// Errors/ErrorLog.Txt, as the "Error Handling" parameters say; and the trace
// of statements in Actions/ while a report query or the designer runs.
class ErrorLog {
public:
    static void ReportError(const QString& text);
    static void WriteErrorLog(const QString& text);
    static void WriteActionTrace(const QString& statement);
};

inline void ReportError(const QString& text) {
    ErrorLog::ReportError(text);
}
inline void WriteErrorLog(const QString& text) {
    ErrorLog::WriteErrorLog(text);
}
inline void WriteActionTrace(const QString& statement) {
    ErrorLog::WriteActionTrace(statement);
}

} // namespace fw
