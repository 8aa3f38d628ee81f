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
    // One line in Actions/<fileName> (INI layout, section "Liste", keyed by the moment).
    static void WriteActionTrace(const QString& fileName, const QString& line);
    // The trace of a statement run while SqlTraceOn: Actions/SQL<date>.
    static void WriteStatementTrace(const QString& statement);
};

inline void ReportError(const QString& text) {
    ErrorLog::ReportError(text);
}
inline void WriteErrorLog(const QString& text) {
    ErrorLog::WriteErrorLog(text);
}
inline void WriteActionTrace(const QString& fileName, const QString& line) {
    ErrorLog::WriteActionTrace(fileName, line);
}

} // namespace fw
