#include "CommandLine.h"

#include "AmountInWords.h"
#include "AppContext.h"
#include "BusinessDate.h"
#include "CentralBankClient.h"
#include "CheckHolds.h"
#include "Clock.h"
#include "Counters.h"
#include "DatabaseSelection.h"
#include "DemoInstallation.h"
#include "Errors.h"
#include "ExchangeRate.h"
#include "FrameworkTables.h"
#include "HandheldPoller.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PosTables.h"
#include "ProductEntry.h"
#include "Queries.h"
#include "RateTransfer.h"
#include "RawPrinter.h"
#include "Rights.h"
#include "SchemaSteps.h"
#include "ScriptedUserInterface.h"
#include "SqlLiterals.h"
#include "StopSignals.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TemplateEngine.h"
#include "TicketPrints.h"
#include "TemplateState.h"
#include "UserAdmin.h"
#include "UserLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace cli {

using namespace fw;

namespace {

void out(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
}

} // namespace

CommandLine::CommandLine() = default;
CommandLine::~CommandLine() = default;

QString CommandLine::usage() const {
    return "Kullanım: duvoctl [--home KLASOR] [--database DOSYA|VERITABANI [--server SUNUCU[:PORT] --login "
           "KULLANICI]]\n"
           "                  [--now \"GG.AA.YYYY SS:DD:ss\"] [--yes|--no] KOMUT ...\n"
           "Komutlar:\n"
           "  init                                   veritabanını kurar ya da tamamlar\n"
           "  param get [--station] BOLUM ANAHTAR [VARSAYILAN]\n"
           "  param set [--station] BOLUM ANAHTAR DEGER\n"
           "  sql KOMUT                              bir SQL cümlesi çalıştırır\n"
           "  counter next SAYAC                     sayaçtan sıradaki numarayı alır\n"
           "  date [set GG.AA.YYYY]                  program tarihini yazar ya da değiştirir\n"
           "  demo                                   örnek bir otel restoranı kurar\n"
           "  rates fetch [--date GG.AA.YYYY]        Merkez Bankası kurlarını alır ve aktarır\n"
           "  rates import DOSYA [--date GG.AA.YYYY] kaydedilmiş bir kur sayfasını aktarır\n"
           "  rates copy --date GG.AA.YYYY           o günün kurlarını program tarihine kopyalar\n"
           "  rate KOD [KUR1..KUR4] [GG.AA.YYYY]      bir dövizin kurunu yazar\n"
           "  check open|add|set|show|merge|send|close ... adisyon işlemleri (--dept, --waiter ile)\n"
           "  poll [--once] [--interval SN]          el terminali siparişlerini ve adisyonlarını yazdırır\n"
           "  user add|passwd|list ...               kullanıcılar\n"
           "  password set AD                        adlı şifreyi değiştirir\n"
           "  rights KOD FORM                        grubun ya da kullanıcının form yetkilerini yazar\n"
           "  words TUTAR                            tutarı yazıyla yazar\n"
           "  template render AD ...                 Tsr/ içindeki şablonu doldurur\n"
           "  print DOSYA --printer AD               dosyayı yazıcıya olduğu gibi gönderir\n"
           "  printers                               programın gördüğü yazıcıları yazar";
}

QString CommandLine::usageOf(const QString& command) const {
    if (command == "init")
        return "Kullanım: duvoctl [genel seçenekler] init [--create]\n"
               "Seçilen veritabanında eksik tabloları, alanları ve görünümleri yaratır; yeni bir kurulum "
               "klasöründe\n"
               "önce Database.Ini dosyasını gömülü veritabanı (DB/DUVO.db) için yazar. İki kez çalışması bir "
               "şey değiştirmez.\n"
               "Database.Ini'nin gösterdiği dosya yoksa durur; --create o adla yeni ve boş bir veritabanı "
               "yaratır.";
    if (command == "param")
        return "Kullanım: duvoctl [genel seçenekler] param get [--station] BOLUM ANAHTAR [VARSAYILAN]\n"
               "          duvoctl [genel seçenekler] param set [--station] BOLUM ANAHTAR DEGER\n"
               "get olmayan parametreyi varsayılanı ile kaydeder ve yazar; --station bu bilgisayarın "
               "parametresidir.";
    if (command == "sql")
        return "Kullanım: duvoctl [genel seçenekler] sql KOMUT\n"
               "Bir SQL cümlesi çalıştırır; sorgu sonucu sekmeyle ayrılmış başlık ve satırlar olarak "
               "yazılır.";
    if (command == "counter")
        return "Kullanım: duvoctl [genel seçenekler] counter next SAYAC\n"
               "Sayaçtan sıradaki numarayı alır ve yazar; ilk numara 1'dir.";
    if (command == "date")
        return "Kullanım: duvoctl [genel seçenekler] date [set GG.AA.YYYY]\n"
               "Program tarihini (iş günü) yazar; set ile değiştirir.";
    if (command == "demo")
        return "Kullanım: duvoctl [genel seçenekler] demo\n"
               "Seçilen veritabanına departmanlar, masalar, garsonlar ve ürünlerle örnek bir kurulum yazar.\n"
               "Var olan kayıtlara dokunmaz.";
    if (command == "rates")
        return "Kullanım: duvoctl [genel seçenekler] rates fetch [--date GG.AA.YYYY]\n"
               "          duvoctl [genel seçenekler] rates import DOSYA [--date GG.AA.YYYY]\n"
               "          duvoctl [genel seçenekler] rates copy --date GG.AA.YYYY\n"
               "Günün (ya da verilen günün) kurlarını Merkez Bankası adresinden (\"Kur\", \"TCMB Kur Sayfasi "
               "Adresi\")\n"
               "ya da kaydedilmiş bir XML veya metin sayfasından okur, aktarır ve KUR1-KUR4 değerlerini "
               "yazar.";
    if (command == "rate")
        return "Kullanım: duvoctl [genel seçenekler] rate KOD [KUR1|KUR2|KUR3|KUR4] [GG.AA.YYYY]\n"
               "Dövizin o günkü kurunu yazar (gün verilmezse program tarihi); kur yoksa 1.";
    if (command == "check")
        return "Kullanım: duvoctl [genel seçenekler] [--dept KOD] [--waiter KOD] check KOMUT\n"
               "  check open --table MASA [--covers KISI]   masanın açık adisyonunu açar ya da yenisini "
               "açar\n"
               "  check add FISCOUNTER URUN [ADET]          menüden dokunur gibi ekler, fiyatı yazar\n"
               "  check add FISCOUNTER --barcode BARKOD     barkodu okutur (terazi barkodları dahil)\n"
               "  check set FISCOUNTER ALAN DEGER           INDORAN, INDTOPLAM, SERVISORAN, SERVISTUTAR, "
               "MUSTERIID,\n"
               "                                            MKNO, DTURU, TUR ya da KISI alanını değiştirir\n"
               "  check show FISCOUNTER                     başlık toplamlarını ve satırları yazar\n"
               "  check merge FISCOUNTER                    aynı satırları birleştirir\n"
               "  check send FISCOUNTER                     siparişi mutfak ve bar yazıcılarına gönderir\n"
               "  check close FISCOUNTER                    adisyonu kapatır";
    if (command == "poll")
        return "Kullanım: duvoctl [genel seçenekler] [--dept KOD] poll [--once] [--interval SN]\n"
               "El terminallerinin yazdığı siparişleri mutfak ve bar yazıcılarına, bekleyen adisyonları "
               "adisyon\n"
               "yazıcısına gönderir; her birini yazar. --once bir kez bakar; yoksa SN saniyede bir "
               "(varsayılan "
               "\"POCKETPOS\",\n"
               "\"Adisyon ve Sipariş Yazdirma Sn Aralığı\") SIGTERM gelene kadar çalışır. Fiş numarası "
               "--dept departmanının\n"
               "sayacından alınır.";
    if (command == "user")
        return "Kullanım: duvoctl [genel seçenekler] user add KOD [--name AD] [--group GRUP] [--level 0-7] "
               "[--is-group] [--password-stdin]\n"
               "          duvoctl [genel seçenekler] user passwd KOD [--password-stdin]\n"
               "          duvoctl [genel seçenekler] user list\n"
               "Şifre terminalden sorulur ya da --password-stdin ile standart girdiden okunur; hiçbir zaman "
               "yazılmaz.";
    if (command == "password")
        return "Kullanım: duvoctl [genel seçenekler] password set AD [--password-stdin]\n"
               "Adlı bir şifreyi (örneğin \"Sistem Şifresi\", \"Adisyon Satir Sil\") değiştirir; boş şifre "
               "kaldırır.";
    if (command == "rights")
        return "Kullanım: duvoctl [genel seçenekler] rights KOD FORM\n"
               "Grubun ya da kullanıcının o formdaki CanList, CanUpdate ve CanSelect yanıtlarını yazar.";
    if (command == "template")
        return "Kullanım: duvoctl [genel seçenekler] template render AD [--header-sql SQL] [--detail-sql "
               "SQL]\n"
               "                 [--check FISCOUNTER] [--user KOD] [--output screen|file|printer] [--printer "
               "AD]\n"
               "Şablonu başlık (sorgu ya da adisyon) ve satırlarla (sorgu ya da adisyonun satırları) "
               "doldurur;\n"
               "satırları UTF-8 olarak, yazıcı komutlarını bayt olarak yazar.";
    return usage();
}

void CommandLine::fail(const QString& message) const {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

int CommandLine::run(const QStringList& arguments) {
    static ScriptedUserInterface ui;
    ui.setEcho(true);
    SetUserInterface(&ui);

    QStringList args = arguments.mid(1);
    QString database, server, login;
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString option = args.takeFirst();
        auto valueOf = [&](QString* target) {
            if (args.isEmpty())
                return false;
            *target = args.takeFirst();
            return true;
        };
        QString now;
        if (option == "--help") {
            out(usage());
            return 0;
        } else if (option == "--home" && valueOf(&m_home)) {
        } else if (option == "--database" && valueOf(&database)) {
        } else if (option == "--server" && valueOf(&server)) {
        } else if (option == "--login" && valueOf(&login)) {
        } else if (option == "--dept" && valueOf(&m_department)) {
        } else if (option == "--waiter" && valueOf(&m_waiter)) {
        } else if (option == "--yes") {
            ui.setStandingAnswer(true);
        } else if (option == "--no") {
            ui.setStandingAnswer(false);
        } else if (option == "--now" && valueOf(&now)) {
            const QDateTime moment = QDateTime::fromString(now, "dd.MM.yyyy HH:mm:ss");
            if (!moment.isValid()) {
                fail("Geçersiz tarih: " + now + " (GG.AA.YYYY SS:DD:ss bekleniyor)");
                return 2;
            }
            Clock::setFixed(moment);
        } else {
            fail("Bilinmeyen ya da eksik seçenek: " + option + "\n" + usage());
            return 2;
        }
    }
    if (!database.isEmpty())
        m_databaseArguments = server.isEmpty() && DatabaseSelection::namesEmbeddedFile(database)
                                  ? QStringList{database}
                                  : QStringList{database, server, login};
    if (args.isEmpty()) {
        fail(usage());
        return 2;
    }
    App() = AppContext{};
    App().ProgramFolder = InstallFolder::choose(m_home);
    InstallFolder::restrictNewFiles(App().ProgramFolder);
    registerFrameworkTables();
    pos::registerPosTables();

    const QString command = args.takeFirst();
    if (args.contains("--help")) {
        out(usageOf(command));
        return 0;
    }
    try {
        if (command == "init")
            return init(args);
        if (command == "param")
            return param(args);
        if (command == "sql")
            return sql(args);
        if (command == "counter")
            return counter(args);
        if (command == "date")
            return date(args);
        if (command == "demo")
            return demo();
        if (command == "rates")
            return rates(args);
        if (command == "rate")
            return rate(args);
        if (command == "check")
            return check(args);
        if (command == "poll")
            return poll(args);
        if (command == "user")
            return user(args);
        if (command == "password")
            return password(args);
        if (command == "rights")
            return rights(args);
        if (command == "words")
            return words(args);
        if (command == "template")
            return templateRender(args);
        if (command == "print")
            return print(args);
        if (command == "printers")
            return printers();
    } catch (const ValidationError& e) {
        fail(e.message);
        return 1;
    } catch (const Abort&) {
        fail("İşlem iptal edildi.");
        return 1;
    } catch (const UnansweredQuestion& q) {
        fail("Soru yanıtsız kaldı (--yes ya da --no verin): " + q.text);
        return 3;
    } catch (const DatabaseError& e) {
        fail(e.message);
        return 1;
    }
    fail("Bilinmeyen komut: " + command + "\n" + usage());
    return 2;
}

bool CommandLine::openContext() {
    m_fsdm = std::make_unique<TFSDM>(m_databaseArguments);
    if (!m_fsdm->selectDatabase()) {
        fail("Veritabanı bulunamadı; önce 'duvoctl init' çalıştırın ya da --database verin.");
        return false;
    }
    // One connection attempt and one message, before start-up reads or writes anything:
    // a file or database that is not one of ours is left as it is.
    try {
        m_fsdm->DB.open();
        if (!m_fsdm->DB.objectExists("CONFIG")) {
            fail("Bu bir DUVO veritabanı değil ya da boş: " + m_fsdm->DB.DataSourceName() +
                 ". Önce 'duvoctl init' çalıştırın.");
            return false;
        }
    } catch (const DatabaseError& e) {
        fail(e.message);
        return false;
    }
    m_fsdm->DataModuleCreate();
    if (!App().DatabaseReady) {
        fail("Veritabanı bulunamadı; önce 'duvoctl init' çalıştırın ya da --database verin.");
        return false;
    }
    return true;
}

int CommandLine::init(const QStringList& args) {
    const bool create = args.contains("--create");
    if (!args.isEmpty() && !(args.size() == 1 && create)) {
        fail(usageOf("init"));
        return 2;
    }
    QDir().mkpath(App().ProgramFolder);
    const QString iniPath = InstallFolder::path("Database.Ini");
    if (m_databaseArguments.isEmpty() && !QFileInfo::exists(iniPath)) {
        // A new installation is embedded.
        IniFile ini(iniPath);
        ini.write("Database", "SQL Server 2000", "0");
        ini.write(ProgramKind, "Veri Tabanı Dosyası", "DB\\DUVO.db");
    } else if (m_databaseArguments.isEmpty() && !create) {
        // An installation that names its database is never pointed at a new empty one by itself.
        const IniFile ini(iniPath);
        const QString named = ini.read(ProgramKind, "Veri Tabanı Dosyası");
        if (ini.read("Database", "SQL Server 2000") == "0" &&
            (named.isEmpty() || !QFileInfo::exists(InstallFolder::path(named)))) {
            fail(named.isEmpty()
                     ? QString("Database.Ini bir veritabanı dosyası göstermiyor. Yeni ve boş bir veritabanı için "
                               "'duvoctl init --create' çalıştırın.")
                     : "Database.Ini'nin gösterdiği veritabanı dosyası yok: " + named +
                           ". Yeni ve boş bir veritabanı için 'duvoctl init --create' çalıştırın.");
            return 1;
        }
    }
    m_fsdm = std::make_unique<TFSDM>(m_databaseArguments);
    QString file;
    if (m_databaseArguments.isEmpty()) {
        if (m_fsdm->params().ReadDatabaseIni("Database", "SQL Server 2000", "1") != "1")
            file = m_fsdm->params().ReadDatabaseIni(ProgramKind, "Veri Tabanı Dosyası", "DB\\MORVANE.MDB");
    } else if (m_databaseArguments.size() == 1) {
        // The same lookup as the program's: the folder itself, then DB/.
        file = m_databaseArguments.first();
        if (!QFileInfo::exists(InstallFolder::path(file)) &&
            QFileInfo::exists(InstallFolder::path("DB/" + file)))
            file = "DB/" + file;
    }
    if (!file.isEmpty()) {
        const QString path = InstallFolder::path(file);
        if (!QFileInfo::exists(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) {
                fail("Veritabanı dosyası yaratılamadı: " + path);
                return 1;
            }
        }
    }
    if (!m_fsdm->selectDatabase()) {
        fail("Veritabanı seçilemedi; Database.Ini dosyasını ya da --database seçeneğini kontrol edin.");
        return 1;
    }
    m_fsdm->DB.open();
    SchemaSteps::install(m_fsdm->DB);
    writeFrameworkDefaults(m_fsdm->DB);
    m_fsdm->DataModuleCreate();
    out(m_fsdm->DB.DataSourceName());
    return 0;
}

int CommandLine::param(const QStringList& argsIn) {
    QStringList args = argsIn;
    if (args.isEmpty()) {
        fail(usage());
        return 2;
    }
    const QString verb = args.takeFirst();
    const bool station = !args.isEmpty() && args.first() == "--station";
    if (station)
        args.removeFirst();
    if ((verb == "get" && (args.size() < 2 || args.size() > 3)) || (verb == "set" && args.size() != 3) ||
        (verb != "get" && verb != "set")) {
        fail(usage());
        return 2;
    }
    if (!openContext())
        return 1;
    Parameters& p = m_fsdm->params();
    if (verb == "get") {
        const QString def = args.value(2);
        out(station ? p.ReadStationParam(args[0], args[1], def) : p.ReadParam(args[0], args[1], def));
        return 0;
    }
    const bool ok =
        station ? p.WriteStationParam(args[0], args[1], args[2]) : p.WriteParam(args[0], args[1], args[2]);
    return ok ? 0 : 1;
}

int CommandLine::counter(const QStringList& args) {
    if (args.size() != 2 || args[0] != "next") {
        fail(usageOf("counter"));
        return 2;
    }
    if (!openContext())
        return 1;
    const auto number = Counters::NextCounter(m_fsdm->DB, args[1]);
    if (!number)
        return 1;
    out(QString::number(*number));
    return 0;
}

int CommandLine::date(const QStringList& args) {
    QDate date;
    if (!args.isEmpty()) {
        date = QDate::fromString(args.value(1), "dd.MM.yyyy");
        if (args.size() != 2 || args[0] != "set" || !date.isValid()) {
            fail(args.size() == 2 && args[0] == "set"
                     ? "Geçersiz tarih: " + args[1] + " (GG.AA.YYYY bekleniyor)"
                     : usageOf("date"));
            return 2;
        }
    }
    if (!openContext())
        return 1;
    if (date.isValid() && !SetProgramDate(date))
        return 1;
    out(ProgramDate().toString("dd.MM.yyyy"));
    return 0;
}

int CommandLine::demo() {
    if (!openContext())
        return 1;
    DemoInstallation::write(m_fsdm->DB);
    out("Örnek kurulum yazıldı: " + m_fsdm->DB.DataSourceName());
    return 0;
}

int CommandLine::rates(const QStringList& argsIn) {
    QStringList args = argsIn;
    QDate date = Clock::today();
    const int at = int(args.indexOf("--date"));
    if (at >= 0) {
        date = QDate::fromString(args.value(at + 1), "dd.MM.yyyy");
        if (!date.isValid()) {
            fail("Geçersiz tarih: " + args.value(at + 1) + " (GG.AA.YYYY bekleniyor)");
            return 2;
        }
        args.remove(at, 2);
    }
    const QString verb = args.value(0);
    if (!((verb == "fetch" && args.size() == 1) || (verb == "import" && args.size() == 2) ||
          (verb == "copy" && args.size() == 1 && at >= 0))) {
        fail(usageOf("rates"));
        return 2;
    }
    if (!openContext())
        return 1;
    auto show = [](const QDate& day) {
        out("KODU\tKUR1\tKUR2\tKUR3\tKUR4");
        auto q = FSDM->DB.exec("SELECT KODU,KUR1,KUR2,KUR3,KUR4 FROM DOVIZISL WHERE TARIH=? ORDER BY KODU",
                               {FSDM->DB.dialect().toDb(day, FieldKind::Date)});
        while (q.next()) {
            QStringList cells{q.value(0).toString()};
            for (int c = 1; c <= 4; ++c)
                cells << FloatToSql(q.value(c).toDouble());
            out(cells.join('\t'));
        }
    };
    if (verb == "copy") {
        QString message;
        if (!settlement::RateTransfer::copyToProgramDate(date, &message)) {
            fail(message);
            return 1;
        }
        show(ProgramDate());
        return 0;
    }
    QByteArray page;
    QString error;
    if (verb == "fetch") {
        settlement::CentralBankClient client(settlement::CentralBankClient::configuredAddress());
        if (!client.fetchAndWait(date, Clock::today(), &page, &error)) {
            fail(error);
            return 1;
        }
    } else {
        QFile file(args[1]);
        if (!file.open(QIODevice::ReadOnly)) {
            fail("Dosya okunamadı: " + args[1]);
            return 1;
        }
        page = file.readAll();
    }
    settlement::BankRates parsed;
    if (!settlement::CentralBankPage::parse(page, &parsed, &error)) {
        fail(error);
        return 1;
    }
    QString message;
    if (!settlement::RateTransfer::transfer(date, parsed, &message)) {
        fail(message);
        return 1;
    }
    out("KODU\tKUR1\tKUR2\tKUR3\tKUR4");
    for (const QString& code : settlement::CentralBankPage::storedCodes()) {
        QStringList cells{code};
        for (const char* column : {"KUR1", "KUR2", "KUR3", "KUR4"})
            cells << FloatToSql(ExchangeRate(code, column, date));
        out(cells.join('\t'));
    }
    return 0;
}

int CommandLine::rate(const QStringList& args) {
    if (args.isEmpty() || args.size() > 3) {
        fail(usageOf("rate"));
        return 2;
    }
    QString column;
    QDate date;
    for (const QString& a : args.mid(1)) {
        if (a.toUpper().startsWith("KUR"))
            column = a;
        else if (!(date = QDate::fromString(a, "dd.MM.yyyy")).isValid()) {
            fail("Geçersiz tarih: " + a + " (GG.AA.YYYY bekleniyor)");
            return 2;
        }
    }
    if (!openContext())
        return 1;
    out(FloatToSql(ExchangeRate(args[0], column, date.isValid() ? date : ProgramDate())));
    return 0;
}

int CommandLine::check(const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    static const QStringList settable{"INDORAN", "INDTOPLAM", "SERVISORAN", "SERVISTUTAR", "MUSTERIID",
                                      "MKNO",    "DTURU",     "TUR",        "KISI"};
    QString table;
    int covers = 1;
    if (verb == "open") {
        for (int i = 0; i + 1 < args.size(); i += 2) {
            if (args[i] == "--table")
                table = args[i + 1];
            else if (args[i] == "--covers")
                covers = args[i + 1].toInt();
        }
        if (table.isEmpty() || covers < 1) {
            fail(usageOf("check"));
            return 2;
        }
    } else {
        const int wanted = verb == "add" ? 2 : verb == "set" ? 3 : 1;
        const bool barcode = verb == "add" && args.value(1) == "--barcode";
        const bool ok = (verb == "add" && (args.size() == 2 || args.size() == 3) && !barcode) ||
                        (barcode && args.size() == 3) ||
                        (verb != "add" && args.size() == wanted &&
                         QStringList{"set", "show", "merge", "close", "send"}.contains(verb));
        if (!ok || args[0].toInt() <= 0 || (verb == "set" && !settable.contains(args[1].toUpper()))) {
            fail(usageOf("check"));
            return 2;
        }
    }
    if (!openContext())
        return 1;
    pos::Pos() = pos::PosContext{};
    if (!m_department.isEmpty())
        pos::Pos().CurrentDepartment = m_department;
    pos::Pos().CurrentWaiter = m_waiter;
    pos::Pos().LoginWaiter = m_waiter;
    pos::Pos().readOptions();
    pos::TFDM fdm;

    if (verb == "open") {
        if (!fdm.OpenCheck(table)) {
            fdm.CreateCheck(table, covers);
            pos::PosStatements::setTableState(pos::Pos().CurrentDepartment, table,
                                              pos::TableState::OrdersTaken);
        }
        out(QString::number(fdm.checkCounter()));
        return 0;
    }
    const int counter = args[0].toInt();
    if (!fdm.OpenCheck("", counter)) {
        fail("Adisyon bulunamadı: " + args[0]);
        return 1;
    }
    if (verb == "add" && args[1] == "--barcode") {
        // As the scanner does on the menu page, with the scale rules.
        const pos::ProductEntry::Result r = pos::ProductEntry::enterBarcode(fdm, args[2], "");
        if (r == pos::ProductEntry::Result::Ignored || r == pos::ProductEntry::Result::NotFound) {
            fail("Barkod okunamadı ya da ürün bulunamadı: " + args[2]);
            return 1;
        }
        out(fdm.tAdsSatir.asString("URUNKODU") + "\t" + FloatToSql(fdm.tAdsSatir.asFloat("ADET")) + "\t" +
            FloatToSql(fdm.tAdsSatir.asFloat("BIRIMFIYAT")));
    } else if (verb == "add") {
        // As a touch on the menu: merged into an equal unsent line, stock counted, the table in use.
        double quantity = 1;
        bool numeric = true;
        if (args.size() == 3) {
            quantity = args[2].toDouble(&numeric);
            if (!numeric)
                numeric = pos::ProductEntry::readNumber(args[2], &quantity);
        }
        if (!numeric || quantity == 0) {
            fail("Geçersiz miktar: " + args.value(2));
            return 2;
        }
        if (pos::ProductEntry::enterProduct(fdm, args[1], quantity, 0) == pos::ProductEntry::Result::Closed)
            return 1;
        out(FloatToSql(fdm.tAdsSatir.asFloat("BIRIMFIYAT")));
    } else if (verb == "set") {
        fdm.tAdisyon.setValue(args[1].toUpper(), args[2]);
        fdm.tAdisyon.post();
        fdm.RecalcTotals(); // the food and drink split follows the new total
    } else if (verb == "show") {
        TDDSet& h = fdm.tAdisyon;
        for (const DataField& f : h.fields())
            out(f.name + "\t" + h.asString(f.name));
        TDDSet& l = fdm.tAdsSatir;
        const QStringList columns{"COUNTER", "URUNKODU", "URUNADI", "ACIKLAMA", "ADET", "BIRIMFIYAT",
                                  "TUTAR",   "INDORAN",  "H",       "SIP",      "YAZ",  "GARSONKODU"};
        out(columns.join('\t'));
        for (int row = 0; row < l.recordCount(); ++row) {
            l.moveTo(row);
            QStringList cells;
            for (const QString& c : columns)
                cells << l.asString(c);
            out(cells.join('\t'));
        }
    } else if (verb == "merge") {
        return fdm.MergeLines() ? 0 : 1;
    } else if (verb == "send") {
        pos::TicketPrints::ensureTable();
        return pos::OrderDispatch::SendOrder(fdm) ? 0 : 1;
    } else if (verb == "close") {
        fdm.CloseCheck();
    }
    return 0;
}

int CommandLine::poll(const QStringList& args) {
    bool once = false;
    int interval = 0;
    for (int i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == "--once")
            once = true;
        else if (args[i] == "--interval" && i + 1 < args.size())
            interval = args[++i].toInt(&ok);
        else
            ok = false;
        if (!ok || interval < 0) {
            fail(usageOf("poll"));
            return 2;
        }
    }
    if (!openContext())
        return 1;
    pos::CheckHolds::ensureTable();
    pos::TicketPrints::ensureTable();
    pos::Pos() = pos::PosContext{};
    if (!m_department.isEmpty())
        pos::Pos().CurrentDepartment = m_department;
    pos::Pos().readOptions();
    pos::HandheldPoller poller;
    poller.Log = [](const QString& line) {
        out(Clock::now().toString("dd.MM.yyyy HH:mm:ss") + " " + line);
        std::fflush(stdout);
    };
    if (once) {
        poller.PollHandheldOrders();
        if (poller.failures() > 0) {
            fail(QString::number(poller.failures()) + " fiş yazdırılamadı; bir sonraki turda yeniden denenecek.");
            return 1;
        }
        return 0;
    }
    // A stop that arrives while a run prints waits for the run to end.
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::stopRequested, &poller, [&poller] {
        poller.stop();
        if (!poller.running())
            QCoreApplication::quit();
    });
    QObject::connect(&poller, &pos::HandheldPoller::runFinished, &poller, [&poller] {
        if (!poller.active())
            QCoreApplication::quit();
    });
    poller.start(interval);
    return QCoreApplication::exec();
}

namespace {

// A password from standard input (one line) or typed at the terminal without echo.
std::optional<QString> readPassword(bool fromStdin, const QString& prompt) {
    QTextStream in(stdin);
    if (fromStdin)
        return in.readLine();
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    std::fprintf(stderr, "%s", prompt.toUtf8().constData());
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    const QString line = in.readLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fprintf(stderr, "\n");
    return line;
}

} // namespace

int CommandLine::user(const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    const bool fromStdin = args.removeAll("--password-stdin") > 0;
    const bool isGroup = args.removeAll("--is-group") > 0;
    QString name, group;
    int level = 1;
    for (const char* option : {"--name", "--group", "--level"}) {
        const int at = int(args.indexOf(option));
        if (at < 0)
            continue;
        const QString value = args.value(at + 1);
        args.remove(at, std::min<qsizetype>(2, args.size() - at));
        if (QString(option) == "--name")
            name = value;
        else if (QString(option) == "--group")
            group = value;
        else
            level = value.toInt();
    }
    const bool shapeOk =
        (verb == "list" && args.isEmpty()) || ((verb == "add" || verb == "passwd") && args.size() == 1);
    if (!shapeOk || level < 0 || level > 7) {
        fail(usageOf("user"));
        return 2;
    }
    if (!openContext())
        return 1;
    if (verb == "list") {
        auto q = m_fsdm->DB.exec("SELECT KODU,ADI,GRUBU,YETKISI,YGRUBU FROM [USER] ORDER BY KODU");
        out("KODU\tADI\tGRUBU\tYETKISI\tGRUP");
        while (q.next())
            out(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toInt() != 0 ? "1" : "0"}
                    .join('\t'));
        return 0;
    }
    const auto secret = readPassword(fromStdin, "Şifre: ");
    if (!secret) {
        fail("Şifre okunamadı: terminalden çalıştırın ya da --password-stdin verin.");
        return 2;
    }
    if (verb == "add")
        UserAdmin::addUser(args[0], name, group, level, *secret, isGroup);
    else
        UserAdmin::setPassword(args[0], *secret);
    return 0;
}

int CommandLine::password(const QStringList& argsIn) {
    QStringList args = argsIn;
    const bool fromStdin = args.removeAll("--password-stdin") > 0;
    if (args.size() != 2 || args[0] != "set") {
        fail(usageOf("password"));
        return 2;
    }
    if (!openContext())
        return 1;
    const auto secret = readPassword(fromStdin, args[1] + ": ");
    if (!secret) {
        fail("Şifre okunamadı: terminalden çalıştırın ya da --password-stdin verin.");
        return 2;
    }
    return NamedPasswords::set(args[1], *secret) ? 0 : 1;
}

int CommandLine::rights(const QStringList& args) {
    if (args.size() != 2) {
        fail(usageOf("rights"));
        return 2;
    }
    if (!openContext())
        return 1;
    // A user is checked under its group, at the group's level, as after its login.
    auto q = m_fsdm->DB.exec("SELECT GRUBU FROM [USER] WHERE KODU=?", {args[0]});
    const QString group = q.next() && !q.value(0).toString().isEmpty() ? q.value(0).toString() : args[0];
    q.finish();
    App().UserLevel = UserLogin::levelOf(group);
    out("CanList\t" + QString::number(CanList(group, args[1])));
    out("CanUpdate\t" + QString::number(CanUpdate(group, args[1])));
    out("CanSelect\t" + QString::number(CanSelect(group, args[1])));
    return 0;
}

int CommandLine::words(const QStringList& args) {
    bool ok = false;
    QString text = args.value(0);
    const double amount = text.replace(',', '.').toDouble(&ok);
    if (args.size() != 1 || !ok) {
        fail("Kullanım: duvoctl words TUTAR (örneğin 12.50)");
        return 2;
    }
    out(AmountInWords(amount));
    return 0;
}

int CommandLine::templateRender(const QStringList& argsIn) {
    QStringList args = argsIn;
    if (args.size() < 2 || args.takeFirst() != "render") {
        fail(usageOf("template"));
        return 2;
    }
    const QString name = args.takeFirst();
    QString headerSql, detailSql, user, outputKind, printer;
    int check = 0;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--header-sql")
            headerSql = args[i + 1];
        else if (args[i] == "--detail-sql")
            detailSql = args[i + 1];
        else if (args[i] == "--check")
            check = args[i + 1].toInt();
        else if (args[i] == "--user")
            user = args[i + 1];
        else if (args[i] == "--output")
            outputKind = args[i + 1];
        else if (args[i] == "--printer")
            printer = args[i + 1];
        else {
            fail(usageOf("template"));
            return 2;
        }
    }
    if (args.size() % 2 != 0) {
        fail(usageOf("template"));
        return 2;
    }
    if (!openContext())
        return 1;
    if (!user.isEmpty())
        App().UserCode = user;
    std::unique_ptr<pos::TFDM> fdm; // only for a check: the template sees it as the program does
    TDDSet headerQuery, detailQuery;
    TDDSet* header = nullptr;
    TDDSet* detail = nullptr;
    if (check > 0) {
        pos::Pos() = pos::PosContext{};
        pos::Pos().readOptions();
        fdm = std::make_unique<pos::TFDM>();
        if (!fdm->OpenCheck("", check)) {
            fail("Adisyon bulunamadı: " + QString::number(check));
            return 1;
        }
        header = &fdm->tAdisyon;
        detail = &fdm->tAdsSatir;
    }
    if (!headerSql.isEmpty()) {
        headerQuery.CommandText = headerSql;
        headerQuery.open();
        header = &headerQuery;
    }
    if (!detailSql.isEmpty()) {
        detailQuery.CommandText = detailSql;
        detailQuery.open();
        detail = &detailQuery;
    }
    QStringList lines;
    QString error;
    output::TemplateEngine engine(name, header, detail);
    if (!engine.run(&lines, &error)) {
        fail(error);
        return 1;
    }
    if (!outputKind.isEmpty()) {
        const int kind = outputKind == "screen"    ? 0
                         : outputKind == "file"    ? 3
                         : outputKind == "printer" ? 9
                                                   : -1;
        if (kind < 0) {
            fail(usageOf("template"));
            return 2;
        }
        return output::Deliver(name, lines, kind, printer) ? 0 : 1;
    }
    for (const QString& line : lines) {
        const QByteArray bytes = output::lineBytes(line) + "\n";
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return 0;
}

int CommandLine::print(const QStringList& args) {
    if (args.size() != 3 || args[1] != "--printer") {
        fail("Kullanım: duvoctl print DOSYA --printer AD");
        return 2;
    }
    if (!openContext())
        return 1;
    return output::RawPrint(args[0], args[2]) ? 0 : 1;
}

int CommandLine::printers() {
    openContext(); // the assigned printers are read from the database when there is one
    QString preferred;
    for (const QString& name : output::RawPrinter::installedPrinters(&preferred))
        out(name == preferred ? name + "\t(varsayılan)" : name);
    return 0;
}

int CommandLine::sql(const QStringList& args) {
    if (args.size() != 1) {
        fail(usage());
        return 2;
    }
    if (!openContext())
        return 1;
    const QueryResult r = m_fsdm->queries().RunSQL(args.first());
    if (!r.ok())
        return 1;
    if (!Queries::isQueryText(args.first()))
        return 0;
    QStringList header;
    for (const DataField& f : r->fields())
        header << f.name;
    out(header.join('\t'));
    for (int row = 0; row < r->recordCount(); ++row) {
        r->moveTo(row);
        QStringList cells;
        for (const DataField& f : r->fields())
            cells << r->asString(f.name).replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
        out(cells.join('\t'));
    }
    return 0;
}

} // namespace cli
