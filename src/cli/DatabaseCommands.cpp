/*
 * Commands that set up and inspect the installation's database. init alone builds its data module
 * by hand, because it has to work on a database that is still empty; the others go through
 * Context::open(), which refuses one without a CONFIG table. Each command checks its arguments
 * first and returns 2 with its usage if they are wrong, then opens the database, and returns 1 if
 * the work fails. Results go to standard output as plain lines for scripts.
 */
#include "DatabaseCommands.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Counters.h"
#include "DemoInstallation.h"
#include "Errors.h"
#include "FrameworkTables.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "Parameters.h"
#include "Queries.h"
#include "SchemaSteps.h"
#include "TFSDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cli {

using namespace fw;

namespace {

const QString InitUsage =
    "Kullanım: duvoctl [genel seçenekler] init [--create]\n"
    "Seçilen veritabanında eksik tabloları, alanları ve görünümleri yaratır; yeni bir kurulum "
    "klasöründe\n"
    "önce Database.Ini dosyasını gömülü veritabanı (DB/DUVO.db) için yazar. İki kez çalışması bir "
    "şey değiştirmez.\n"
    "Database.Ini'nin gösterdiği dosya yoksa durur; --create o adla yeni ve boş bir veritabanı "
    "yaratır.";
const QString ParamUsage =
    "Kullanım: duvoctl [genel seçenekler] param get [--station] BOLUM ANAHTAR [VARSAYILAN]\n"
    "          duvoctl [genel seçenekler] param set [--station] BOLUM ANAHTAR DEGER\n"
    "get olmayan parametreyi varsayılanı ile kaydeder ve yazar; --station bu bilgisayarın "
    "parametresidir.";
const QString SqlUsage =
    "Kullanım: duvoctl [genel seçenekler] sql KOMUT\n"
    "Bir SQL cümlesi çalıştırır; sorgu sonucu sekmeyle ayrılmış başlık ve satırlar olarak "
    "yazılır.";
const QString CounterUsage = "Kullanım: duvoctl [genel seçenekler] counter next SAYAC\n"
                             "Sayaçtan sıradaki numarayı alır ve yazar; ilk numara 1'dir.";
const QString DateUsage = "Kullanım: duvoctl [genel seçenekler] date [set GG.AA.YYYY]\n"
                          "Program tarihini (iş günü) yazar; set ile değiştirir.";
const QString DemoUsage =
    "Kullanım: duvoctl [genel seçenekler] demo\n"
    "Seçilen veritabanına departmanlar, masalar, garsonlar ve ürünlerle örnek bir kurulum yazar.\n"
    "Var olan kayıtlara dokunmaz.";

// Works in a fixed order: settle Database.Ini, make sure an embedded file exists, select and open
// the database, build the schema, write the defaults, and start the data module.
int init(Context& c, const QStringList& args) {
    const bool create = args.contains("--create");
    if (!args.isEmpty() && !(args.size() == 1 && create)) {
        fail(InitUsage);
        return 2;
    }
    QDir().mkpath(App().ProgramFolder);
    const QString iniPath = InstallFolder::path("Database.Ini");
    // The file is written only when no database was chosen on the command line and there is no
    // Database.Ini yet, so an existing one keeps its settings.
    if (c.databaseArguments.isEmpty() && !QFileInfo::exists(iniPath)) {
        // A new installation is embedded.
        IniFile ini(iniPath);
        ini.write("Database", "SQL Server 2000", "0");
        ini.write(ProgramKind, "Veri Tabanı Dosyası", "DB\\DUVO.db");
    } else if (c.databaseArguments.isEmpty() && !create) {
        // An installation that names its database is never pointed at a new empty one by itself.
        const IniFile ini(iniPath);
        const QString named = ini.read(ProgramKind, "Veri Tabanı Dosyası");
        // "0" marks an embedded database. Stopping here keeps a mistyped or moved file name from
        // silently giving an empty database; with --create this branch is skipped and the file is
        // made further down.
        if (ini.read("Database", "SQL Server 2000") == "0" &&
            (named.isEmpty() || !QFileInfo::exists(InstallFolder::path(named)))) {
            fail(named.isEmpty()
                     ? QString(
                           "Database.Ini bir veritabanı dosyası göstermiyor. Yeni ve boş bir veritabanı için "
                           "'duvoctl init --create' çalıştırın.")
                     : "Database.Ini'nin gösterdiği veritabanı dosyası yok: " + named +
                           ". Yeni ve boş bir veritabanı için 'duvoctl init --create' çalıştırın.");
            return 1;
        }
    }
    // Created after Database.Ini may have been written, because its parameters are read from that
    // file just below. Context::open() cannot be used here: it would reject the database that is
    // about to get its tables.
    c.fsdm = std::make_unique<TFSDM>(c.databaseArguments);
    QString file;
    // Works out which embedded file is meant. The name stays empty for a server database, that is
    // for a setting of "1" or for three database arguments, and then no file is created.
    if (c.databaseArguments.isEmpty()) {
        if (c.fsdm->params().ReadDatabaseIni("Database", "SQL Server 2000", "1") != "1")
            file = c.fsdm->params().ReadDatabaseIni(ProgramKind, "Veri Tabanı Dosyası", "DB\\MORVANE.MDB");
    } else if (c.databaseArguments.size() == 1) {
        // The same lookup as the program's: the folder itself, then DB/.
        file = c.databaseArguments.first();
        // "DUVO.db" becomes "DB/DUVO.db" only if it is missing in the folder itself and present in
        // DB/. If it is in neither place, the new file is made under the name as given.
        if (!QFileInfo::exists(InstallFolder::path(file)) &&
            QFileInfo::exists(InstallFolder::path("DB/" + file)))
            file = "DB/" + file;
    }
    if (!file.isEmpty()) {
        const QString path = InstallFolder::path(file);
        // The check matters because opening with WriteOnly empties an existing file. A missing one
        // is created with no content, together with its folder, before selectDatabase() is asked
        // for it.
        if (!QFileInfo::exists(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) {
                fail("Veritabanı dosyası yaratılamadı: " + path);
                return 1;
            }
        }
    }
    if (!c.fsdm->selectDatabase()) {
        fail("Veritabanı seçilemedi; Database.Ini dosyasını ya da --database seçeneğini kontrol edin.");
        return 1;
    }
    c.fsdm->DB.open();
    // The tables have to exist before the default rows are written, and both before the data
    // module starts on them. Context::open() keeps the same rule by testing for CONFIG first.
    SchemaSteps::install(c.fsdm->DB);
    writeFrameworkDefaults(c.fsdm->DB);
    c.fsdm->DataModuleCreate();
    out(c.fsdm->DB.DataSourceName());
    return 0;
}

int param(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    if (args.isEmpty()) {
        fail(ParamUsage);
        return 2;
    }
    const QString verb = args.takeFirst();
    // --station counts only directly after the verb. It is removed so that the section is args[0]
    // and the key args[1] in both forms; "get --station A B" leaves just A and B to be counted.
    const bool station = !args.isEmpty() && args.first() == "--station";
    if (station)
        args.removeFirst();
    if ((verb == "get" && (args.size() < 2 || args.size() > 3)) || (verb == "set" && args.size() != 3) ||
        (verb != "get" && verb != "set")) {
        fail(ParamUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    Parameters& p = c.fsdm->params();
    if (verb == "get") {
        // Empty when no default was given, because value() does not fail beyond the end of the
        // list.
        const QString def = args.value(2);
        out(station ? p.ReadStationParam(args[0], args[1], def) : p.ReadParam(args[0], args[1], def));
        return 0;
    }
    const bool ok =
        station ? p.WriteStationParam(args[0], args[1], args[2]) : p.WriteParam(args[0], args[1], args[2]);
    return ok ? 0 : 1;
}

int sql(Context& c, const QStringList& args) {
    if (args.size() != 1) {
        fail(SqlUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    const QueryResult r = c.fsdm->queries().RunSQL(args.first());
    if (!r.ok())
        return 1;
    // A statement that is not a query ends here with status 0 and no output.
    if (!Queries::isQueryText(args.first()))
        return 0;
    // The header is printed even when there are no rows, so an empty result can be told from a
    // statement without one.
    QStringList header;
    for (const DataField& f : r->fields())
        header << f.name;
    out(header.join('\t'));
    for (int row = 0; row < r->recordCount(); ++row) {
        r->moveTo(row);
        QStringList cells;
        // Tabs and line breaks inside a value become spaces, so that each record stays on one line
        // and its columns can be split at the tabs.
        for (const DataField& f : r->fields())
            cells << r->asString(f.name).replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
        out(cells.join('\t'));
    }
    return 0;
}

int counter(Context& c, const QStringList& args) {
    if (args.size() != 2 || args[0] != "next") {
        fail(CounterUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    // The result may be empty; it is dereferenced only after that test.
    const auto number = Counters::NextCounter(c.fsdm->DB, args[1]);
    if (!number)
        return 1;
    out(QString::number(*number));
    return 0;
}

int date(Context& c, const QStringList& args) {
    // Stays invalid when no argument is given, and that is what later skips SetProgramDate(). A
    // date to be set is parsed before the database is opened, so a bad one changes nothing.
    QDate date;
    if (!args.isEmpty()) {
        date = QDate::fromString(args.value(1), "dd.MM.yyyy");
        if (args.size() != 2 || args[0] != "set" || !date.isValid()) {
            // "date set 31.02.2024" has the right form and gets the message about the date; any
            // other wrong call gets the usage.
            fail(args.size() == 2 && args[0] == "set"
                     ? "Geçersiz tarih: " + args[1] + " (GG.AA.YYYY bekleniyor)"
                     : DateUsage);
            return 2;
        }
    }
    if (!c.open())
        return 1;
    if (date.isValid() && !SetProgramDate(date))
        return 1;
    // Reads the program date back, so after a set the line shows the date now in force.
    out(ProgramDate().toString("dd.MM.yyyy"));
    return 0;
}

int demo(Context& c, const QStringList&) {
    if (!c.open())
        return 1;
    DemoInstallation::write(c.fsdm->DB);
    out("Örnek kurulum yazıldı: " + c.fsdm->DB.DataSourceName());
    return 0;
}

} // namespace

QList<Command> databaseCommands() {
    return {
        {"init", {"init [--create]", "veritabanını kurar ya da tamamlar"}, InitUsage, init},
        {"param",
         {"param get [--station] BOLUM ANAHTAR [VARSAYILAN]", "", "param set [--station] BOLUM ANAHTAR DEGER",
          ""},
         ParamUsage,
         param},
        {"sql", {"sql KOMUT", "bir SQL cümlesi çalıştırır"}, SqlUsage, sql},
        {"counter", {"counter next SAYAC", "sayaçtan sıradaki numarayı alır"}, CounterUsage, counter},
        {"date", {"date [set GG.AA.YYYY]", "program tarihini yazar ya da değiştirir"}, DateUsage, date},
        {"demo", {"demo", "örnek bir otel restoranı kurar"}, DemoUsage, demo},
    };
}

} // namespace cli
