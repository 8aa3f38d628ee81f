// The text report engine against folders of cases: a template (Windows-1254),
// the rows it reads (data.sql into BASLIK and SATIR) and the expected lines.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "CodePage.h"
#include "DefaultListTemplate.h"
#include "IniFile.h"
#include "Parameters.h"
#include "Queries.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TemplateEngine.h"
#include "TemplateState.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace fw;
using namespace output;
using testsupport::TestDatabase;

namespace {

// Creates the two tables the cases read and adds them to the schema catalog, so that a TDDSet can
// open them by name. It needs a live database and has to run before data.sql is executed.
void declareTables(TMorvaneDB& db) {
    using K = FieldKind;
    const QList<TableDef> tables{{"BASLIK",
                                  "",
                                  {{"MASANO", K::String, 20},
                                   {"ADISYONNO", K::String, 20},
                                   {"TOPLAM", K::Float},
                                   {"YAZCOUNT", K::Integer},
                                   {"KODU", K::String, 10},
                                   {"GSIFRE", K::String, 10}}},
                                 {"SATIR",
                                  "SIRA",
                                  {{"SIRA", K::Integer},
                                   {"URUNADI", K::String, 30},
                                   {"ADET", K::Float},
                                   {"TUTAR", K::Float},
                                   {"GRUP", K::String, 10},
                                   {"ALTGRUP", K::String, 10},
                                   {"YAZ", K::Boolean},
                                   {"FONT", K::Integer},
                                   {"KODU", K::String, 10},
                                   {"SAAT", K::DateTime}}}};
    for (const TableDef& t : tables) {
        SchemaCatalog::instance().addTable(t);
        SchemaSteps::ensureTable(db, t);
    }
}

// A file that is missing or cannot be opened gives an empty string. Cases rely on this: a folder
// without settings.txt runs with the defaults.
QString readUtf8(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

// The cases run inside the process on folders of files; the command-line program then renders one
// of the same folders, and both are held to the same expected.txt. The remaining tests check
// single steps of the engine with values written in the code.
class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    // QtTest calls this before cases() and runs that once per row. A new case needs a new folder
    // under CASES and no code; the folder's name becomes the row's name.
    void cases_data() {
        QTest::addColumn<QString>("folder");
        const QDir root(QString(CASES));
        for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            QTest::newRow(qPrintable(name)) << root.filePath(name);
    }
    void cases() {
        QFETCH(QString, folder);
        TestDatabase t;
        declareTables(t.db());
        // The clock and the program date are fixed so that dates and times in the output match
        // expected.txt whenever the test runs.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(20, 15, 30)));
        SetProgramDate(QDate(2026, 12, 12));
        IniFile(t.home() + "/Database.Ini")
            .write("Rapor Tasarim", "Raporda Standart Unvan2", "DENIZ RESTORAN");
        // The state left by an earlier case is dropped here, before settings.txt is read, because
        // its "state" lines write into this object.
        Templates() = TemplateState{};
        // Without a standing answer, questions are met by the "answer" lines, queued in the order
        // they appear in settings.txt.
        t.ui().setStandingAnswer(std::nullopt);
        // Each line is run as a statement of its own, so a statement in data.sql must not span
        // lines.
        for (const QString& line : readUtf8(folder + "/data.sql").split('\n', Qt::SkipEmptyParts))
            QVERIFY2(RunSQL(line).ok(), qPrintable(line));
        // settings.txt: "section|key|value" lines; "station|section|key|value" for this terminal's own.
        for (const QString& line : readUtf8(folder + "/settings.txt").split('\n', Qt::SkipEmptyParts)) {
            // value() gives an empty string for a missing part, so a short line stores an empty
            // value. The first word decides: "station", "state" and "answer" are taken for
            // themselves, and what matches no branch is written as an ordinary parameter.
            const QStringList p = line.split('|');
            if (p.value(0) == "station")
                WriteStationParam(p.value(1), p.value(2), p.value(3));
            else if (p.value(0) == "state" && p.value(1) == "SkipPrintedLines")
                Templates().SkipPrintedLines = p.value(2) == "1";
            else if (p.value(0) == "state" && p.value(1) == "ReportConditions")
                Templates().ReportConditions = p.value(2);
            else if (p.value(0) == "answer")
                t.ui().enqueue(p.value(1) == "yes");
            else
                WriteParam(p.value(0), p.value(1), p.value(2));
        }
        QDir(t.home()).mkpath("Tsr");
        QString templateName;
        // Files are recognised by their extension in either case. All matching ones are copied,
        // and the last one listed is the template that is run.
        for (const QString& file : QDir(folder).entryList(QDir::Files))
            if (file.toUpper().contains(".RPF") || file.toUpper().contains(".LST") ||
                file.toUpper().contains(".RPR")) {
                templateName = file;
                QFile::copy(folder + "/" + file, t.home() + "/Tsr/" + file);
            }
        TDDSet header, detail;
        header.eTableName = "BASLIK";
        header.open();
        detail.eTableName = "SATIR";
        detail.eOrder = "SIRA";
        detail.open();
        QStringList lines;
        QString error;
        // The engine finds the template by name in the Tsr folder, so the copy above has to be
        // done by now. Both data sets are open, the detail sorted by SIRA to keep the order of
        // lines fixed.
        TemplateEngine engine(templateName, &header, &detail);
        const bool ok = engine.run(&lines, &error);
        QString produced;
        for (const QString& line : lines)
            produced += QString::fromUtf8(lineBytes(line)) + "\n";
        // On failure the lines gathered so far are discarded, and the expected file of such a case
        // holds a single "ERROR: " line.
        if (!ok)
            produced = "ERROR: " + error + "\n";
        const QString expected = readUtf8(folder + "/expected.txt");
        if (produced != expected) {
            QFile dump(folder + "/produced.txt"); // for a look; not part of the case
            dump.open(QIODevice::WriteOnly);
            dump.write(produced.toUtf8());
        }
        QCOMPARE(produced, expected);
    }

    void duvoctlRendersTheSameBytes() {
        TestDatabase t;
        declareTables(t.db());
        const QString folder = QString(CASES) + "/worked_example";
        for (const QString& line : readUtf8(folder + "/data.sql").split('\n', Qt::SkipEmptyParts))
            RunSQL(line);
        QDir(t.home()).mkpath("Tsr");
        QFile::copy(folder + "/ORNEK.RPF", t.home() + "/Tsr/ORNEK.RPF");
        IniFile(t.home() + "/Database.Ini")
            .write("Rapor Tasarim", "Raporda Standart Unvan2", "DENIZ RESTORAN");
        SetProgramDate(QDate(2026, 12, 12));
        QStringList database = t.databaseArguments();
        QStringList options{"--home", t.home(), "--now", "12.12.2026 20:15:30", "--database", database[0]};
        // The server and login are added together, as the list holds either the database alone or
        // at least three entries.
        if (database.size() > 1)
            options << "--server" << database[1] << "--login" << database[2];
        QProcess p;
        p.start(DUVOCTL_PATH, options + QStringList{"template", "render", "ORNEK.RPF", "--header-sql",
                                                    "SELECT * FROM BASLIK", "--detail-sql",
                                                    "SELECT * FROM SATIR ORDER BY SIRA"});
        QVERIFY(p.waitForFinished(60000));
        // The error stream is compared first, so a failing run shows its message instead of a mere
        // difference in output.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
        QCOMPARE(p.readAllStandardOutput(), readUtf8(folder + "/expected.txt").toUtf8());
    }

    // Widths of 80, 40 and 10 come out as 10, 8 and 10 characters, so a narrow column is widened.
    // Headings, dashes and fields must agree on this: "[>FIYAT]" takes eight characters, as does
    // its row of dashes. The opening brace stands where the other lines have their leading space.
    void defaultListTemplate() {
        App().ProgramLanguage = "TURKISH";
        const QStringList lines = DefaultListTemplate::lines(
            "Ürün Listesi",
            {{"KODU", "Kodu", 80, false}, {"FIYAT", "Fiyatı", 40, true}, {"TARIH", "Tarih", 10, false}});
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[1].size(), 105);
        // The right-hand fields of the three title lines start in column 95, so they stand under
        // one another.
        QCOMPARE(lines[1].indexOf("[BUGUN"), 95);
        QCOMPARE(lines[2].indexOf("[>BUSAAT"), 95);
        QCOMPARE(lines[2].indexOf(']'), 85);
        QCOMPARE(lines[3].indexOf("[PYETKILI]"), 95);
        QCOMPARE(lines[4], QString(" Ürün Listesi"));
        QCOMPARE(lines[6], QString(" Kodu       Fiyatı   Tarih     "));
        QCOMPARE(lines[7], QString(" ---------- -------- ----------"));
        QCOMPARE(lines[8], QString("{[KODU    ] [>FIYAT] [TARIH   ]}"));
    }

    // The two flags are right alignment and centring. Centring "abc" in 6 leaves three spaces, and
    // the odd one goes to the left. Text that is too long keeps its first characters even when
    // aligned to the right: "1234567" in 4 gives "1234".
    void placing() {
        QCOMPARE(TemplateEngine::place("abc", 6, false, false), QString("abc   "));
        QCOMPARE(TemplateEngine::place("abc", 6, true, false), QString("   abc"));
        QCOMPARE(TemplateEngine::place("abc", 6, false, true), QString("  abc "));
        QCOMPARE(TemplateEngine::place("1234567", 4, true, false), QString("1234"));
        QCOMPARE(TemplateEngine::formatNumber(1580.5, 2), QString("1.580,50"));
        // 2.675 is stored in binary as slightly less, so rounding the stored value would give
        // 2,67.
        QCOMPARE(TemplateEngine::formatNumber(2.675, 2),
                 QString("2,68")); // the decimal half, not the binary value
        // Halves are rounded away from zero, for negative numbers too.
        QCOMPARE(TemplateEngine::formatNumber(-0.5, 0), QString("-1"));
    }

    void printerCommands() {
        // A tag becomes its bytes plus as many spaces as it had characters: "<027015>" gives two
        // bytes and eight spaces. "<027>" below gives one byte and five spaces, and the sixth was
        // already in the text.
        QCOMPARE(lineBytes(TemplateEngine::convertPrinterCommands("A<027015>B")),
                 QByteArray("A\x1b\x0f        B"));
        // A "<" with no ">" after it is text, and the line ends the conversion.
        QCOMPARE(TemplateEngine::convertPrinterCommands(" [>TOPLAM] <027015"), QString(" [>TOPLAM] <027015"));
        QCOMPARE(lineBytes(TemplateEngine::convertPrinterCommands("x> <027> y")),
                 QByteArray("x> \x1b      y"));
    }
};

QTEST_GUILESS_MAIN(TestTemplates)
#include "test_templates.moc"
