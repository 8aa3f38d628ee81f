#pragma once

#include <QString>

namespace fw {

// Identity of this program; never changes at run time.
inline constexpr const char* ProgramKind = "Hotel";
inline constexpr const char* ProgramCode = "DUVO";
inline constexpr int AppKind = 8;

// The process-wide application context. Every value has one writer (see the
// comment beside it); anyone may read. A test starts from a fresh context with
// `App() = AppContext{}`.
struct AppContext {
    // Installation folder: --home, else DUVO_HOME, else the current directory.
    QString ProgramFolder;

    // Database selection (DatabaseSelection, the database dialog).
    bool DatabaseReady = false;
    bool IsSqlServer = false; // true: the shared PostgreSQL server; false: the embedded SQLite file
    QString DatabaseName;     // SQLite: file path relative to ProgramFolder; PostgreSQL: database name
    QString ServerName;       // PostgreSQL host, optionally host:port
    QString LoginName;
    QString ServerPassword; // only from the command line; never written to Database.Ini
    bool ProgramDateFromTable = false;

    // Machine (TFSDM creation).
    QString ComputerName;
    QString WindowsUserName;
    QString HostName;
    QString HostAddress;

    // Currency and language (TFSDM creation, logins, main screen).
    QString HomeCurrency;
    QString MainCurrency;
    double MainCurrencyRate = 1;
    QString ProgramLanguage;
    bool IsEnglish = false;

    // Switches read at TFSDM creation.
    bool SecurityOn = false;
    bool ParamCacheOn = false;
    bool RecordFormNames = false;
    bool MdiMode = false;
    int StdDecimals = 2;
    QString StdRecordCount;
    QString NoRightsMessage;
    QString CompanyName;
    bool ExcelWhiteBackground = false;
    int DefaultListOutputKind = 0;
    bool StdGridBold = false;
    int StdGridFontSize = 0;
    QString UserMenuFile;

    // Signed-in user (user login, waiter login).
    QString UserCode;
    QString UserGroup;
    QString UserName;
    QString UserPassword;
    int UserLevel = 0;
    QString UserRole;
    bool LoginDone = false;
    // The person chose to end the program (a login cancelled at start-up): the
    // program ends instead of starting, or leaving, its event loop.
    bool QuitRequested = false;

    // Branch (user login). This program keeps BranchFilter "1=1".
    QString BranchId;
    QString BranchCode;
    QString BranchName;
    QString BranchList;
    QString BranchFilter = "1=1";

    // Set while a user-defined report query runs or the report designer is open.
    bool SqlTraceOn = false;
};

AppContext& App();
// Ends the program: its event loop when it runs, else main before starting it.
void RequestQuit();

} // namespace fw
