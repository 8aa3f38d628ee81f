/*
 * Ties one database connection to the framework's global state and runs the start-up that depends
 * on it. The constructor publishes the object as FSDM, makes DB the default connection of datasets
 * and installs the hooks for connecting, new table keys and the statement monitor.
 * DataModuleCreate then selects and opens the database, copies parameters into the shared
 * AppContext, and last creates the schema objects. The login line is built from that same
 * AppContext, so it shows sensible values only after start-up and login have filled it.
 */
#include "TFSDM.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Counters.h"
#include "DatabaseSelection.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "ExchangeRate.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "SystemInfo.h"
#include "TDDSet.h"

#include <QDir>

namespace fw {

// DB is declared before m_params and m_queries, so it is already constructed when they receive it
// and is destroyed after them. Keep that member order.
TFSDM::TFSDM(const QStringList& databaseArguments)
    : m_arguments(databaseArguments), m_params(DB), m_queries(DB) {
    FSDM = this;
    TDDSet::setDefaultConnection(&DB);
    // Returning false reports that no database was selected. The selection replaces the whole
    // target, so the caller's createFile is saved first and put back; otherwise the request to
    // create the file would be lost.
    DB.BeforeConnect = [this](ConnectionTarget& target) {
        if (!selectDatabase())
            return false;
        const bool create = target.createFile;
        target = DatabaseSelection::target();
        target.createFile = create;
        return true;
    };
    // The provider is static and outlives this object, so it captures nothing and takes the
    // connection from the dataset. When the counter gives no key, the result is an invalid
    // QVariant.
    TDDSet::TableKeyProvider = [](TDDSet& data, const QString& table, const QString& field) -> QVariant {
        const auto key = Counters::NextTableKey(*data.connection(), table, field);
        return key ? QVariant(*key) : QVariant();
    };
    DB.OnWillExecute = [](const QString& statement) {
        // The statement monitor, for technicians (level 6 and 7).
        if (App().UserLevel > 5)
            SetStatusText(Clock::now().time().toString("HH:mm:ss") + " : " + statement, 0);
    };
}

TFSDM::~TFSDM() {
    DB.close();
    TDDSet::setDefaultConnection(nullptr);
    // A module created later may have taken over FSDM, so the pointer is cleared only while it
    // still names this object.
    if (FSDM == this)
        FSDM = nullptr;
}

bool TFSDM::selectDatabase() {
    return DatabaseSelection::run(m_params, m_arguments);
}

void TFSDM::DataModuleCreate() {
    AppContext& app = App();
    // Set ahead of the early returns, so lists have a limit even without a database; readSwitches
    // replaces it later. Level 0 also keeps the statement monitor silent during start-up.
    app.StdRecordCount = "1000";
    app.UserLevel = 0;

    if (!selectDatabase())
        return;
    // A database that cannot be reached is reported once, and the rest is skipped
    // as when none was chosen: every read below would try again and fail again.
    try {
        DB.open();
    } catch (const DatabaseError& e) {
        ReportError(e.message);
        app.DatabaseReady = false;
        return;
    }

    app.ComputerName = SystemInfo::computerName();
    app.WindowsUserName = SystemInfo::userName();
    SystemInfo::hostNameAndAddress(&app.HostName, &app.HostAddress);

    app.ExcelWhiteBackground = ReadParam("Excel", "Excelde Background Renkleri Kullan", "1") != "1";
    app.DefaultListOutputKind =
        ReadStationParam("Printer", "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)",
                         "0")
            .toInt();
    app.StdGridBold = ReadParam("Gorunum", "Std Formda Koyu Yazi", "1") == "1";
    // With the switch on, a stored "9" gives size 9; with it off, or with text that is no number,
    // the size is 0.
    app.StdGridFontSize = ReadParam("Gorunum", "Std Formda Yazi Buyuklugu Degissin", "1") == "1"
                              ? ReadParam("Gorunum", "Std Formda Yazi Fontu", "9").toInt()
                              : 0;

    // User report menu, named after the computer or the user.
    const QString menuOwner =
        ReadParam("Menu", "Kullanıcı Tanımlı Raporlar Network User Name Gore", "0") == "1"
            ? app.WindowsUserName
            : app.ComputerName;
    InstallFolder::ensureFolder("MNU");
    // The owner name becomes part of a path: KASA1 gives MNU/KASA1.MNU, while a name isSafeName
    // rejects leaves UserMenuFile empty.
    app.UserMenuFile =
        InstallFolder::isSafeName(menuOwner) ? InstallFolder::path("MNU/" + menuOwner + ".MNU") : QString();

    try {
        ProgramDate(); // repairs a missing PTARIH row at once
    } catch (const DatabaseError&) {
        // reported; every later use reads it again
    }

    prepareCurrency();

    app.ProgramLanguage = "TURKISH";
    app.IsEnglish = false;
    InstallFolder::ensureFolder("RPR");
    InstallFolder::ensureFolder("TSR");
    app.CompanyName.clear();

    ReadDatabaseIni("Rapor Tasarim", "Raporda Standart Unvan2", "");
    ReadParam("Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster", "0");
    ReadParam("Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1");
    ReadParam("Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla", "0");

    readSwitches();

    // The server's one-time steps: the access table and the user key.
    if (DB.dialect().isPostgres()) {
        SchemaSteps::EnsureTableOnce("ERISIM Tablosu 1Yaratildi", "ERISIM");
        SchemaSteps::EnsureTableOnce("User Tablosu 4Guncellendi", "USER");
    }
    // Unlike the two steps above, these run on either kind of database.
    SchemaSteps::CreateTableOnce("OTEL");
    SchemaSteps::CreateViewOnce("2", "LOGLISTESI", SchemaCatalog::instance().view("LOGLISTESI")->select);
}

void TFSDM::prepareCurrency() {
    AppContext& app = App();
    // One try covers the whole sequence: the first DatabaseError skips the remaining steps, and
    // values already assigned stay.
    try {
        FillEmptyCurrencyList(); // a new database starts with TL, USD, EURO and GBP
        WriteParam("TL", "TL Kodu", "TL");
        app.HomeCurrency = ReadParam("TL", "TL Kodu", "TL").toUpper();
        app.MainCurrency = ReadParam("TL", "Ana Para Birimi", app.HomeCurrency);
        app.MainCurrencyRate = ExchangeRate(app.MainCurrency, "", Clock::today());
        // Covers a currency list that has rows but lacks the home currency; looking first avoids a
        // duplicate.
        auto q = DB.exec("SELECT KODU FROM DOVIZ WHERE KODU=?", {app.HomeCurrency});
        if (!q.next())
            DB.exec("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)", {app.HomeCurrency, QString("TURK LIRASI")});
    } catch (const DatabaseError&) {
        // A currency problem never stops start-up.
    }
}

void TFSDM::readSwitches() {
    AppContext& app = App();
    app.NoRightsMessage = ReadParam("Sistem", "Ozel Yetkiniz Yok Mesajı", "");
    app.SecurityOn = ReadParam("Yetkilendirme", "Güvenlik Sistemi Devrede", "0") == "1";
    app.ParamCacheOn = true;
    app.ParamCacheOn = ReadParam("Sistem", "Parametreleri Hafızada Tut", "1") == "1";
    app.StdRecordCount = ReadParam("DataSet", "Listelerde Std Kayit Sayisi", "1000");
    app.RecordFormNames = ReadParam("Sistem", "Form Adı Kaydet Modu", "0") == "1";
    // toInt returns 0 for unreadable text, which would look like a chosen zero. With ok, "0" stays
    // 0 and "abc" becomes 2.
    bool ok = false;
    app.StdDecimals = ReadParam("TL", "TL Std Kusurat", "2").toInt(&ok);
    if (!ok)
        app.StdDecimals = 2;
    app.MdiMode = ReadParam("Sistem", "MDI Sistem Std Olarak Aktif", "1") == "1";
}

QString TFSDM::loginLine() const {
    const AppContext& app = App();
    // Built in every case but added to the line only for SQL Server. An empty BranchCode stands
    // for all branches.
    QString branch = app.BranchCode.isEmpty() ? QString(" Tüm Şubeler ") : " Şube : " + app.BranchCode + " ";
    if (!app.BranchList.isEmpty())
        branch += " Şubeler : " + app.BranchList;
    const QString database = app.IsSqlServer ? app.DatabaseName : DB.DataSourceName();
    QString day;
    try {
        day = ProgramDate().toString("dd.MM.yyyy");
    } catch (const DatabaseError&) {
        day = "--.--.----"; // unreadable (reported); the status line still shows who is logged in
    }
    QString line =
        day + " : " + app.UserCode + " (" + QString::number(app.UserLevel) + ") Logged In " + database;
    if (app.IsSqlServer)
        line += branch;
    return line + " " + app.MainCurrency + " " + app.ProgramLanguage;
}

void TFSDM::ShowLoginStatus() {
    SetStatusText(loginLine(), 1);
}

} // namespace fw
