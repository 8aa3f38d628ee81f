// Banded reports from folders of cases, on both engines: each folder holds a design (design.xml), the rows
// (data.sql, a statement a line), the links (links.txt: "frDB|SELECT …" a line, "detail|LINK|MASTER|MFIELD|
// DFIELD" for a detail link) and what pdftotext reads from the PDF (expected.txt, a page after each
// "=== sayfa N ===" line). A case that differs leaves produced.txt beside it for a look.
#include "AppContext.h"
#include "AutoBandedList.h"
#include "BandedDesign.h"
#include "BandedLayout.h"
#include "BandedPainter.h"
#include "BandedReports.h"
#include "Clock.h"
#include "CodePage.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "PdfText.h"
#include "PrinterPort.h"
#include "Parameters.h"
#include "Queries.h"
#include "ReportChooser.h"
#include "ReportDefinition.h"
#include "TDDSet.h"
#include "TemplateEngine.h"
#include "TemplateState.h"
#include "TestDatabase.h"
#include "UserReportMenu.h"

#include <QDir>
#include <QProcess>
#include <QtTest>
#include <memory>

using namespace fw;
using namespace output;
using testsupport::pdfPages;
using testsupport::pdfText;
using testsupport::TestDatabase;

namespace {

// The message of the refusal `run` throws; empty when it throws none.
QString refusal(const std::function<void()>& run) {
    try {
        run();
    } catch (const ValidationError& e) {
        return e.message;
    }
    return {};
}

QString readUtf8(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestBandedReports : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void cases_data() {
        QTest::addColumn<QString>("folder");
        const QDir root(QString(CASES));
        for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            QTest::newRow(qPrintable(name)) << root.filePath(name);
    }
    void cases() {
        QFETCH(QString, folder);
        TestDatabase t;
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(21, 30)));
        for (const QString& line : readUtf8(folder + "/data.sql").split('\n', Qt::SkipEmptyParts))
            QVERIFY2(RunSQL(line).ok(), qPrintable(line));
        BandedDesign design;
        QString error;
        QVERIFY2(design.load(folder + "/design.xml", &error), qPrintable(error));
        // The design read back from what it saves is the same design.
        BandedDesign again;
        QVERIFY(again.fromXml(design.toXml()));
        QCOMPARE(again.toXml(), design.toXml());

        BandedLayout layout(design);
        std::vector<std::unique_ptr<TDDSet>> sets;
        for (const QString& line : readUtf8(folder + "/links.txt").split('\n', Qt::SkipEmptyParts)) {
            const QStringList p = line.split('|');
            if (p[0] == "detail") {
                layout.linkDetail(p.value(1), p.value(2), p.value(3), p.value(4));
                continue;
            }
            sets.push_back(std::make_unique<TDDSet>());
            sets.back()->CommandText = p.value(1);
            sets.back()->open();
            layout.bind(p[0], sets.back().get());
        }
        layout.setValue("UserCode", "DENİZ");
        const PreparedReport report = layout.prepare();
        const QString pdf = t.home() + "/report.pdf";
        QVERIFY2(BandedPainter::toPdf(report, pdf, 0, 0, &error), qPrintable(error));
        QCOMPARE(pdfPages(pdf), int(report.pages.size()));
        const QString produced = pdfText(pdf);
        const QString expected = readUtf8(folder + "/expected.txt");
        if (produced != expected) {
            QFile dump(folder + "/produced.txt");
            if (dump.open(QIODevice::WriteOnly))
                dump.write(produced.toUtf8());
        }
        QCOMPARE(produced, expected);
        Clock::setFixed({});
    }

    // The automatic list of a text template: title and columns from the template, a "^" column's group
    // with group and grand totals of a "$" column, a field by its position, the page turned and scaled by
    // the widths, and no more than 51 columns.
    void automaticList() {
        TestDatabase t;
        RunSQL("CREATE TABLE SATIR (NO INTEGER, GRUP VARCHAR(10), ADI VARCHAR(30), ADET INTEGER, TUTAR "
               "DOUBLE PRECISION)");
        RunSQL("INSERT INTO SATIR VALUES "
               "(1,'BAR','Rakı',2,100.5),(2,'BAR','Bira',3,60),(3,'MUTFAK','Köfte',1,120)");
        TDDSet rows;
        rows.CommandText = "SELECT NO, GRUP, ADI, ADET, TUTAR FROM SATIR ORDER BY NO";
        rows.open();
        // The column titles stand two lines above the band line, under their placeholders.
        const QString band = "{[^GRUP    ] [ADI           ] [+ADET ] [$TUTAR   ] [.03  ]}";
        QString heads(band.size(), ' ');
        for (const auto& [at, title] : {std::pair{1, "Grup"}, {13, "Ürün Adı"}, {30, "Adet"}, {39, "Tutar"}})
            heads.replace(at, QString::fromUtf8(title).size(), QString::fromUtf8(title));
        const QStringList lines{"",   "        GÜNLÜK SATIŞ LİSTESİ", heads,    QString(band.size(), '-'),
                                band, ">>>>>>>>> SELECT …",           "{[YOK]}"};
        const AutoBandedList::Scan s = AutoBandedList::scan(lines, &rows);
        QCOMPARE(s.title, QString("GÜNLÜK SATIŞ LİSTESİ"));
        QCOMPARE(s.groupField, QString("GRUP"));
        QStringList seen;
        for (const auto& c : s.columns)
            seen << QString("%1|%2|%3|%4|%5|%6")
                        .arg(c.title, c.field, c.right ? "R" : "L", c.format)
                        .arg(c.width)
                        .arg(c.totalled);
        QCOMPARE(seen, (QStringList{"Grup|GRUP|L||11|0", "Ürün Adı|ADI|L||16|0", "Adet|ADET|R|###,###|8|1",
                                    "Tutar|TUTAR|R|###,###.##|11|1", "|ADET|L||7|0"}));

        const BandedDesign d = AutoBandedList::design(BandedDesign::builtIn(), s, &rows, "DENİZ", "", "DUVO");
        BandedLayout layout(d);
        layout.bind("frDB", &rows);
        const QStringList page = layout.prepare().pages.value(0).lines();
        QVERIFY2(page.contains("GÜNLÜK SATIŞ LİSTESİ"), qPrintable(page.join('\n')));
        QVERIFY2(
            page.contains("5,00 160,50"),
            qPrintable(page.join('\n'))); // BAR: 2+3, 100,50+60 (a group's sums always with two decimals)
        QVERIFY2(page.contains("1,00 120,00"), qPrintable(page.join('\n'))); // MUTFAK
        QVERIFY2(page.contains("6 280,50"), qPrintable(page.join('\n')));    // all
        QVERIFY2(page.contains("Yetkili:DENİZ Sayfa 1 / 1"), qPrintable(page.join('\n')));

        // 139 characters of columns stay portrait on 718 units, 140 turn landscape on 1060.
        for (const auto& [span, landscape, across] : {std::tuple{139, false, 718.0}, {140, true, 1060.0}}) {
            const AutoBandedList::Scan one =
                AutoBandedList::scan({"{[" + QString("A").repeated(span - 2) + "]}"}, nullptr);
            bool turned = false;
            QCOMPARE(AutoBandedList::scale(one, &turned) * span, across);
            QCOMPARE(turned, landscape);
        }
        // Past 51 placeholders the rest are left out, and counted.
        QString wide = "{";
        for (int i = 0; i < 53; ++i)
            wide += "[F" + QString::number(i) + "]";
        const AutoBandedList::Scan many = AutoBandedList::scan({wide + "}"}, nullptr);
        QCOMPARE(many.columns.size(), 51);
        QCOMPARE(many.dropped, 2);

        // Headers taller than the page stay on their page and the layout ends: each band after them takes a
        // page of its own (column header, footer: three pages without rows).
        BandedDesign tall = d;
        tall.band("PageHeader1")->height = 2000;
        QCOMPARE(BandedLayout(tall).prepare().pages.size(), 3);
        BandedLayout rowsOnTall(tall);
        rowsOnTall.bind("frDB", &rows);
        const auto pages = rowsOnTall.prepare().pages.size();
        QVERIFY2(pages > 3 && pages < 20, qPrintable(QString::number(pages)));
    }

    // A check of three pages page by page: "k/3 sayfayı takınız." before each page and a one-page PDF job
    // each; another document prints once; a missing design is made and nothing printed.
    void printedDocuments() {
        TestDatabase t;
        RunSQL("CREATE TABLE CEK (NO INTEGER, URUN VARCHAR(20))");
        RunSQL("INSERT INTO CEK VALUES (1,'Rakı'),(2,'Köfte'),(3,'Künefe')");
        TDDSet rows;
        rows.CommandText = "SELECT NO, URUN FROM CEK ORDER BY NO";
        rows.open();
        BandedDesign d;
        QVERIFY(
            d.fromXml(R"(<report><page name="Page1"><band name="MasterData1" kind="MasterData" height="600"
            dataset="frDB"><memo name="M" left="0" top="0" width="300" height="20">[frDB."URUN"]</memo></band>
            </page></report>)"));
        QDir(t.home()).mkpath("FR3");
        QVERIFY(d.save(t.home() + "/FR3/ADISYON.FR3"));
        QVERIFY(d.save(t.home() + "/FR3/KasaHesap.FR3"));
        testsupport::PrinterPort port;
        QVERIFY(BandedReports::printDocument("ADISYON.FR3", {&rows}, true, port.uri()));
        QCOMPARE(t.ui().texts("info"),
                 (QStringList{"1/3 sayfayı takınız.", "2/3 sayfayı takınız.", "3/3 sayfayı takınız."}));
        QTRY_COMPARE(port.jobs, 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(pdfPages(port.slips[k]), 1);
            QVERIFY(pdfText(port.slips[k]).contains(QStringList{"Rakı", "Köfte", "Künefe"}[k]));
        }
        QVERIFY(BandedReports::printDocument("KasaHesap.FR3", {&rows}, true, port.uri()));
        QTRY_COMPARE(port.jobs, 4);
        QCOMPARE(t.ui().texts("info").size(), 3);

        QVERIFY(!BandedReports::printDocument("DVFatura.FR3", {&rows}, false, port.uri()));
        QVERIFY(QFile::exists(t.home() + "/FR3/DVFatura.FR3"));
        QVERIFY(!BandedReports::printDocument("../DVFatura.FR3", {&rows}, false, port.uri()));
        QCOMPARE(port.jobs, 4);
    }

    // duvoctl runs a design over its queries (the detail matched by MFIELD and DFIELD), makes a missing
    // design after the question, refuses a query that is not a SELECT, and makes an automatic list.
    void duvoctlRuns() {
        TestDatabase t;
        const QString cases = QString(CASES) + "/master_detail";
        for (const QString& line : readUtf8(cases + "/data.sql").split('\n', Qt::SkipEmptyParts))
            QVERIFY2(RunSQL(line).ok(), qPrintable(line));
        BandedDesign d;
        QVERIFY(d.load(cases + "/design.xml"));
        d.variables["MFIELD"] = "FISCOUNTER";
        d.variables["DFIELD"] = "FISCOUNTER";
        QDir(t.home()).mkpath("FR3");
        QVERIFY(d.save(t.home() + "/FR3/ADS.FR3"));
        auto run = [&](const QStringList& command) {
            QProcess p;
            p.start(DUVOCTL_PATH, t.duvoctlOptions() + command);
            p.waitForFinished(60000);
            return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                              QString::fromUtf8(p.readAllStandardError())};
        };
        const QString pdf = t.home() + "/ads.pdf";
        const QStringList queries{"--master-sql",
                                  "SELECT FISCOUNTER, MASANO, TOPLAM FROM CEKLER ORDER BY FISCOUNTER",
                                  "--detail-sql", "SELECT * FROM KALEMLER ORDER BY FISCOUNTER, SIRA"};
        auto [status, out, err] =
            run(QStringList{"report", "run", "ADS.FR3"} + queries + QStringList{"--pdf", pdf});
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out, "pages\t1\ndesign\t" + t.home() + "/FR3/ADS.FR3\n");
        QCOMPARE(pdfText(pdf), readUtf8(cases + "/expected.txt"));

        std::tie(status, out, err) =
            run({"report", "run", "ADS.FR3", "--master-sql", "DELETE FROM CEKLER", "--pdf", pdf});
        QCOMPARE(status, 1);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM CEKLER"), QString("3"));
        std::tie(status, out, err) =
            run(QStringList{"--yes", "report", "run", "YENI.FR3"} + queries + QStringList{"--pdf", pdf});
        QCOMPARE(status, 1);
        QVERIFY(err.contains("Dizayn Dosyası Yaratıldı"));
        QVERIFY(QFile::exists(t.home() + "/FR3/YENI.FR3"));

        // A template as they are kept: in the Windows code page.
        QByteArray list;
        QVERIFY(CodePage::encode(
            "        KALEM LİSTESİ\r\nÜrün                 Adet\r\n----\r\n{[URUN          ] [$ADET  ]}\r\n",
            "CP1254", &list));
        t.writeTemplate("KALEM.LST", list);
        std::tie(status, out, err) =
            run({"report", "auto", "KALEM.LST", "--detail-sql",
                 "SELECT URUN, ADET FROM KALEMLER ORDER BY FISCOUNTER, SIRA", "--pdf", pdf});
        QVERIFY2(status == 0, qPrintable(err));
        QVERIFY(QFile::exists(t.home() + "/FR3/KALEM.FR3"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("KALEM LİSTESİ") && text.contains("Çoban Salatası 2,00") &&
                     text.contains("6,00"),
                 qPrintable(text));
    }

    // A report definition as the menus start it: the report right, "Raporlama Şifresi" (a wrong one does
    // nothing), the file's presence; then its statement on the output kind it gives: the text template
    // over the rows (its body written to Tsr/), the automatic banded list on "Ekran II", its kept design on
    // kind 7. Reports over the users or the parameters are refused; the filter dialog, when there is one,
    // takes over.
    void reportDefinitions() {
        TestDatabase t;
        RunSQL("CREATE TABLE SATIR (NO INTEGER, ADI VARCHAR(30), TUTAR DOUBLE PRECISION)");
        RunSQL("INSERT INTO SATIR VALUES (1,'Rakı',100.5),(2,'Köfte',120)");
        NamedPasswords::set("Raporlama Şifresi", "7");
        QStringList text;
        QList<PreparedReport> banded;
        Templates().Preview = [&text](const QString&, const QStringList& lines) {
            text = lines;
            return true;
        };
        Templates().BandedPreview = [&banded](const PreparedReport& r, const QString&) {
            banded << r;
            return true;
        };
        auto definition = [&](const QString& name, const QString& kind, const QString& sql) {
            QDir(t.home()).mkpath("Rpr");
            QFile f(t.home() + "/Rpr/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write((sql + "\r\n" + kind + "\r\n\r\n        SATIŞ LİSTESİ\r\n Ürün          Tutar\r\n"
                     " ------------ --------\r\n{[ADI         ] [$TUTAR  ]}\r\n")
                        .toUtf8());
        };
        const QString sql = "SELECT ADI, TUTAR FROM SATIR WHERE 1=1 ORDER BY NO";
        definition("SATIS.RPR", "0", sql);
        App().UserLevel = 1;
        t.ui().enqueue(QString("8"));
        ReportDefinition::run("SATIS.RPR");
        QVERIFY(text.isEmpty());
        t.ui().enqueue(QString("7"));
        ReportDefinition::run("SATIS.RPR");
        QVERIFY2(text.join('\n').contains("SATIŞ LİSTESİ") && text.join('\n').contains("Köfte              120,00"),
                 qPrintable(text.join('\n')));
        QVERIFY(QFile::exists(InstallFolder::path("Tsr/SATIS.RPR")));
        QCOMPARE(Templates().OutputKind, 0);
        t.ui().enqueue(QString("7"));
        QVERIFY(refusal([] { ReportDefinition::run("YOK.RPR"); }).endsWith("/Rpr/YOK.RPR Dosyası Bulunamadı", Qt::CaseInsensitive));

        // "Ekran II": the banded list of the template, its design kept for kind 7.
        definition("SATIS.RPR", " 1 ", sql);
        t.ui().enqueue(QString("7"));
        ReportDefinition::run("SATIS.RPR");
        QCOMPARE(banded.size(), 1);
        QVERIFY2(banded[0].pages[0].lines().contains("Köfte 120,00"), qPrintable(banded[0].pages[0].lines().join('\n')));
        QVERIFY(QFile::exists(InstallFolder::path("FR3/SATIS.FR3")));
        definition("SATIS.RPR", "7", sql);
        t.ui().enqueue(QString("7"));
        ReportDefinition::run("SATIS.RPR");
        QCOMPARE(banded.size(), 2);
        QVERIFY(banded[1].pages[0].lines().contains("Rakı 100,50"));

        definition("KULLANICI.RPR", "0", "SELECT * FROM [USER]");
        t.ui().enqueue(QString("7"));
        QCOMPARE(refusal([] { ReportDefinition::run("KULLANICI.RPR"); }), QString("Bu tablolarla rapor alinamaz"));

        WriteParam("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "1");
        App().UserLevel = 0; // without a row of rights, level 0 may not list
        QCOMPARE(refusal([] { ReportDefinition::run("SATIS.RPR"); }),
                 QString("SATIS.RPR raporunu almaya yetkili degilsiniz."));
        App().UserLevel = 1;

        QString dialog;
        bool traced = false;
        Templates().FilterDialog = [&](const QString& name) {
            dialog = name;
            traced = App().SqlTraceOn;
        };
        t.ui().enqueue(QString("7"));
        ReportDefinition::run("SATIS.RPR");
        QCOMPARE(dialog, QString("SATIS.RPR"));
        QVERIFY(traced && !App().SqlTraceOn);
        QCOMPARE(banded.size(), 2);
        Templates() = TemplateState{};
        App().UserLevel = 0;
    }

    // Lists on "Ekran II" print as automatic banded lists, and on kind 5 on the design kept under their
    // name.
    void listOutputKinds() {
        TestDatabase t;
        RunSQL("CREATE TABLE SATIR (ADI VARCHAR(30), ADET INTEGER)");
        RunSQL("INSERT INTO SATIR VALUES ('Ayran',2),('Kola',3)");
        TDDSet rows;
        rows.CommandText = "SELECT ADI, ADET FROM SATIR ORDER BY ADI";
        rows.open();
        t.writeTemplate("URUN.LST", "      URUN LISTESI\r\n Urun       Adet\r\n ---\r\n{[ADI      ] [+ADET]}\r\n");
        t.writeTemplate("URUN.RPF", " [ADI]\r\n");
        QList<QStringList> shown;
        Templates().BandedPreview = [&shown](const PreparedReport& r, const QString&) {
            shown << r.pages[0].lines();
            return true;
        };
        Templates().OutputKind = 1;
        QCOMPARE(PrintTemplate("URUN.LST", &rows, &rows), 1);
        QVERIFY(QFile::exists(InstallFolder::path("FR3/URUN.FR3")));
        Templates().OutputKind = 5;
        QCOMPARE(PrintTemplate("URUN.LST", &rows, &rows), 1);
        QCOMPARE(shown.size(), 2);
        for (const QStringList& page : shown)
            QVERIFY2(page.contains("URUN LISTESI") && page.contains("Kola 3") && page.contains("5"),
                     qPrintable(page.join('\n')));
        Templates() = TemplateState{};
    }

    // The user report menu of this computer: a line "caption=hint" an item, KTML and the line's index; a
    // caption with FORM opens the generic form captioned by the hint (with the form right when security is
    // on), any other runs the definition of the hint's file name. A missing menu is made empty.
    void userReportMenu() {
        TestDatabase t;
        App().UserMenuFile = t.home() + "/MNU/BU.MNU";
        QCOMPARE(UserReportMenu::items().size(), 0);
        QVERIFY(QFile::exists(App().UserMenuFile));
        QVERIFY(UserReportMenu::save("Maliye Listesi=FGML.QRT\n\nStok FORM=Stok Formu\n"));
        QVERIFY(UserReportMenu::add("", "DVXRap.RPR"));
        const QList<UserReportMenu::Item> items = UserReportMenu::items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(QStringList({items[0].name, items[0].caption, items[0].definition()}),
                 (QStringList{"KTML0", "Maliye Listesi", "FGML.QRT"}));
        QVERIFY(!items[0].opensForm());
        QCOMPARE(QStringList({items[1].name, items[1].caption, items[1].hint}),
                 (QStringList{"KTML2", "Stok FORM", "Stok Formu"}));
        QVERIFY(items[1].opensForm());
        QCOMPARE(items[2].caption, QString("DVXRap.RPR"));

        QStringList opened;
        auto open = [&opened](const QString& caption) { opened << caption; };
        UserReportMenu::run(items[1], open);
        QCOMPARE(opened, QStringList{"Stok Formu"});
        App().SecurityOn = true;
        App().UserCode = "AYSE";
        App().UserGroup = "KASA";
        App().UserLevel = 0;
        UserReportMenu::run(items[1], open);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(t.ui().texts("info").last(), QString("AYSE: Stok FORMKodlu Kullanıcının Formu Açma Yetkisi Yok "));
        App().SecurityOn = false;
        NamedPasswords::set("Raporlama Şifresi", "7");
        t.ui().enqueue(QString("7"));
        const QString missing = refusal([&] { UserReportMenu::run(items[0], open); });
        QVERIFY2(missing.endsWith("/Rpr/FGML.QRT Dosyası Bulunamadı", Qt::CaseInsensitive), qPrintable(missing));
        App().UserMenuFile.clear();
    }

    // The report chooser's files: copies named " Kopya k", deletion into SIL/ as " Sil-k" after the
    // question, a rename within the folder only; a form name that would leave RPRTSR/ is refused.
    void reportChooserFiles() {
        TestDatabase t;
        ReportChooser chooser("FCari");
        QVERIFY(BandedDesign::builtIn().save(chooser.path("A.FR3")));
        QCOMPARE(chooser.copy("A.FR3"), QString("A.FR3 Kopya 1"));
        QCOMPARE(chooser.copy("A.FR3"), QString("A.FR3 Kopya 2"));
        t.ui().enqueue(false);
        QVERIFY(!chooser.remove("A.FR3 Kopya 1"));
        t.ui().enqueue(true);
        QVERIFY(chooser.remove("A.FR3 Kopya 1"));
        QCOMPARE(t.ui().texts("question").last(), chooser.path("A.FR3 Kopya 1") + " Silinecektir ; Emin misiniz");
        QVERIFY(QFile::exists(chooser.path("SIL/A.FR3 Kopya 1 Sil-1")));
        QVERIFY_THROWS_EXCEPTION(ValidationError, chooser.rename("A.FR3", "../x"));
        QVERIFY_THROWS_EXCEPTION(ValidationError, chooser.rename("A.FR3", "A.FR3 Kopya 2"));
        chooser.rename("A.FR3", "B.FR3");
        QCOMPARE(chooser.files(), (QStringList{"A.FR3 Kopya 2", "B.FR3"}));
        QVERIFY(QFileInfo(t.home() + "/RPRTSR/FCari").isDir());
        QVERIFY_THROWS_EXCEPTION(ValidationError, ReportChooser("../FCari"));
    }

    // The runs' settings: a SQL run's second detail query (SQLD2 on frDB3) beside the first, each matched by
    // MFIELD and DFIELD, the messages for a missing one, the caption and conditions cleared after the run,
    // no design question while the filter dialog is open; the override printer of a printed run, cleared
    // after it; a document shown first with "Once Ekranda Goster", on the group printer with banded order
    // output; a folder or a plain file as the printer takes numbered PDFs.
    void runSettings() {
        TestDatabase t;
        RunSQL("CREATE TABLE ANA (NO INTEGER, ADI VARCHAR(20))");
        RunSQL("INSERT INTO ANA VALUES (1,'Bir'),(2,'İki')");
        RunSQL("CREATE TABLE ALT (NO INTEGER, K VARCHAR(20))");
        RunSQL("INSERT INTO ALT VALUES (1,'alfa'),(2,'beta'),(2,'gama')");
        BandedDesign d;
        QVERIFY(d.fromXml(R"(<report><variables><variable name="SQLD">SELECT NO, K FROM ALT ORDER BY K</variable>
            <variable name="SQLD2">SELECT NO, K FROM ALT ORDER BY K DESC</variable><variable name="MFIELD">NO</variable>
            <variable name="DFIELD">NO</variable></variables><page name="Page1"><band name="T" kind="ReportTitle"
            height="20"><memo name="Baslik" left="0" top="0" width="300" height="16"></memo></band>
            <band name="MasterData1" kind="MasterData" height="16" dataset="frDB"><memo name="M" left="0" top="0"
            width="300" height="16">[frDB."ADI"]</memo></band><band name="DetailData1" kind="DetailData" height="16"
            dataset="frDB2"><memo name="D" left="0" top="0" width="300" height="16">D [frDB2."K"]</memo></band>
            <band name="DetailData2" kind="DetailData" height="16" dataset="frDB3"><memo name="E" left="0" top="0"
            width="300" height="16">E [frDB3."K"]</memo></band></page></report>)"));
        QDir(t.home()).mkpath("FR3");
        QVERIFY(d.save(t.home() + "/FR3/IKI.FR3"));
        TDDSet master;
        master.CommandText = "SELECT NO, ADI FROM ANA ORDER BY NO";
        master.open();
        int asked = 0;
        Templates().AskDesignQuestion = [&asked] { return ++asked, 11; };
        Templates().ReportCaption = "BAŞLIK";
        Templates().ReportConditions = " Koşullar : x";
        Templates().FilterDialogOpen = true;
        App().UserLevel = 6;
        const QString pdf = t.home() + "/iki.pdf";
        QVERIFY(BandedReports::runSql(true, "IKI.FR3", &master, {pdf, {}}).done);
        QCOMPARE(pdfText(pdf), QString("=== sayfa 1 ===\nBAŞLIK\nBir\nD alfa\nE alfa\nİki\nD beta\nD gama\nE gama\nE beta\n"));
        QCOMPARE(asked, 0);
        QVERIFY(Templates().ReportCaption.isEmpty() && Templates().ReportConditions.isEmpty());
        Templates().FilterDialogOpen = false;
        QVERIFY(BandedReports::runSql(true, "IKI.FR3", &master, {pdf, {}}, {{"DFIELD", ""}}).done);
        QCOMPARE(asked, 1);
        QCOMPARE(t.ui().texts("info"), (QStringList{"Detay SQL İçin Detay Field Tanımlayınız  : DFIELD ?",
                                                    "Detay SQL İçin Detay Field Tanımlayınız  : DFIELD ?"}));

        testsupport::PrinterPort port;
        Templates().AskDesignQuestion = [] { return 14; };
        Templates().ReportPrinterOverride = port.uri();
        QVERIFY(BandedReports::run(true, "IKI.FR3", {&master}, false, {}).done);
        QTRY_COMPARE(port.jobs, 1);
        QVERIFY(Templates().ReportPrinterOverride.isEmpty());
        App().UserLevel = 0;

        int previews = 0;
        Templates().BandedPreview = [&previews](const PreparedReport&, const QString&) { return ++previews, true; };
        WriteParam("Adisyon", "Once Ekranda Goster", "1");
        QVERIFY(BandedReports::printDocument("IKI.FR3", {&master}, true, port.uri()));
        QCOMPARE(previews, 1);
        WriteParam("Adisyon", "Once Ekranda Goster", "0");
        WriteParam("Siparis", "Siparis Ciktisi FR3 Aktif", "1");
        WriteParam("Yazdir", "Siparis Yazici Adini Goster", "1");
        QDir(t.home()).mkpath("grup");
        Templates().OrderGroupPrinter = t.home() + "/grup";
        QVERIFY(BandedReports::printDocument("IKI.FR3", {&master}, false, port.uri()));
        QCOMPARE(t.ui().texts("info").last(), "Grup Yazicisi:" + t.home() + "/grup");
        QVERIFY(QFile::exists(t.home() + "/grup/rapor-001.pdf"));
        WriteParam("Siparis", "Siparis Ciktisi FR3 Aktif", "0");
        for (int n = 1; n <= 2; ++n)
            QVERIFY(BandedReports::printDocument("IKI.FR3", {&master}, false, t.home() + "/yazici.prn"));
        QCOMPARE(pdfPages(t.home() + "/yazici-002.pdf"), 1);
        QVERIFY(!QFile::exists(t.home() + "/yazici.prn"));
        QCOMPARE(port.jobs, 1);
        Templates() = TemplateState{};
    }

    // The design question: asked above level 5 for a run that is not direct; cancel, print, design behind
    // its password; a missing design is made and opened only with that right; the older designs know
    // " 100B".
    void designQuestion() {
        TestDatabase t;
        RunSQL("CREATE TABLE CEK (NO INTEGER, URUN VARCHAR(20))");
        RunSQL("INSERT INTO CEK VALUES (1,'Rakı')");
        TDDSet rows;
        rows.CommandText = "SELECT NO, URUN FROM CEK";
        rows.open();
        BandedDesign d;
        QVERIFY(d.fromXml(R"(<report><page name="Page1"><band name="MasterData1" kind="MasterData" height="20"
            dataset="frDB"><memo name="M" left="0" top="0" width="300" height="20">[frDB."URUN"] [ 100B]</memo>
            </band></page></report>)"));
        for (const char* folder : {"FR3", "FRF"}) {
            QDir(t.home()).mkpath(folder);
            QVERIFY(d.save(t.home() + "/" + folder + "/LISTE"));
        }
        QList<int> answers;
        QStringList designed;
        Templates().AskDesignQuestion = [&answers] { return answers.isEmpty() ? 11 : answers.takeFirst(); };
        Templates().OpenDesigner = [&designed](const QString& path, const DesignPreparer&) {
            designed << QFileInfo(path).fileName();
            return true;
        };
        NamedPasswords::set("FR Rapor Tasarım", "55");
        testsupport::PrinterPort port;
        const QString pdf = t.home() + "/liste.pdf";
        const BandedReports::Target toPdf{pdf, {}}, toPort{{}, port.uri()};

        App().UserLevel = 5; // never asked: shown
        answers = {12};
        QVERIFY(BandedReports::run(true, "LISTE", {&rows}, false, toPdf).done);
        QCOMPARE(answers.size(), 1);
        QVERIFY(pdfText(pdf).contains("Rakı [ 100B]")); // the newer designs have no " 100B"
        App().UserLevel = 6;
        QVERIFY(!BandedReports::run(true, "LISTE", {&rows}, false, toPort).done); // "&Vazgeç"
        answers = {14};
        QVERIFY(BandedReports::run(true, "LISTE", {&rows}, false, toPort).done);
        QTRY_COMPARE(port.jobs, 1);
        answers = {13};
        t.ui().enqueue(QString("00"));
        QVERIFY_THROWS_EXCEPTION(ValidationError, BandedReports::run(true, "LISTE", {&rows}, false, toPort));
        answers = {13};
        t.ui().enqueue(QString("55"));
        BandedReports::run(true, "LISTE", {&rows}, false, toPort);
        QCOMPARE(designed, QStringList{"LISTE"});
        answers = {12};
        QVERIFY(BandedReports::run(false, "LISTE", {&rows}, true, toPdf).done); // direct: not asked
        QCOMPARE(answers.size(), 1);
        QVERIFY(pdfText(pdf).contains("Rakı 1111"));

        // A missing design: made, and opened for design only with the right.
        App().UserLevel = 5;
        QVERIFY(!BandedReports::run(true, "YENI", {&rows}, false, toPdf).done);
        QVERIFY(QFile::exists(t.home() + "/FR3/YENI"));
        QCOMPARE(designed.size(), 1);
        App().UserLevel = 6;
        t.ui().enqueue(QString("55"));
        QVERIFY(!BandedReports::run(false, "YENI", {&rows}, false, toPdf).done);
        QCOMPARE(designed, (QStringList{"LISTE", "YENI"}));
        QCOMPARE(port.jobs, 1);
        Templates() = TemplateState{};
        App().UserLevel = 0;
    }
};

QTEST_MAIN(TestBandedReports)
#include "test_banded_reports.moc"
