// The X report's text, a folder per case under tests/golden/xreport/: the common fixture, the case's settings
// (report options, parameters, statements) and the expected text; on both engines, at a fixed moment.
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "GoldenFiles.h"
#include "Parameters.h"
#include "PosTables.h"
#include "Queries.h"
#include "TestDatabase.h"
#include "XReport.h"

#include <QDir>
#include <QtTest>
#include <optional>

using namespace fw;
using settlement::XReport;
using testsupport::GoldenFiles;
using testsupport::TestDatabase;

class TestXReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { Clock::setFixed({}); }

    void cases_data() {
        QTest::addColumn<QString>("folder");
        const QDir root(GoldenFiles("xreport").path({}));
        for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }
    void cases() {
        QFETCH(QString, folder);
        TestDatabase t;
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(1, 15, 30)));
        SetProgramDate(QDate(2026, 12, 13)); // after midnight, the business day before
        const QString common = QString::fromUtf8(GoldenFiles("xreport").read("common.sql"));
        for (const QString& line : common.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(RunSQL(line).ok(), qPrintable(line));
        const QVariant day = t.db().dialect().toDb(ProgramDate(), FieldKind::Date);
        RunSQL("INSERT INTO MUSTISL (KODU,MUSTERIID,TARIH,ENO,BORC,ALACAK) VALUES ('C1',1,?,'NAKIT',0,300),"
               "('C2',2,?,'KK',0,150),('C1',1,?,'NAKIT',0,999)",
               {day, day, t.db().dialect().toDb(ProgramDate().addDays(-1), FieldKind::Date)});
        XReport::Options options;
        std::optional<QString>
            password; // the answer to "X Raporu Şifresini Giriniz", when the case gives one
        const GoldenFiles golden("xreport/" + folder);
        // settings.txt: "option|name|value", "sql|statement", or "section|key|value" of the parameters.
        for (const QString& line :
             QString::fromUtf8(golden.read("settings.txt")).split('\n', Qt::SkipEmptyParts)) {
            const QStringList p = line.split('|');
            if (p[0] == "option" && p[1] == "department")
                options.department = p[2];
            else if (p[0] == "option" && p[1] == "name")
                options.departmentName = p[2];
            else if (p[0] == "option" && p[1] == "all")
                options.allDepartments = true;
            else if (p[0] == "option" && p[1] == "receipted")
                options.receiptedOnly = true;
            else if (p[0] == "option" && p[1] == "password")
                password = p[2];
            else if (p[0] == "sql")
                QVERIFY2(RunSQL(p[1]).ok(), qPrintable(p[1]));
            else
                WriteParam(p[0], p[1], p[2]);
        }
        QString produced;
        try {
            if (password)
                options.receiptedOnly = XReport::receiptedOnlyFor(*password);
            produced = XReport::build(options).join('\n') + "\n";
        } catch (const ValidationError& e) {
            produced = "ERROR: " + e.message + "\n";
        }
        const QString differs = golden.compare("expected.txt", produced.toUtf8());
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        // Lines of a check that is gone are deleted, whatever the report said (a wrong password builds
        // nothing).
        if (!produced.startsWith("ERROR: Yetkiniz Yok"))
            QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=99"), QString("0"));
    }
};

QTEST_MAIN(TestXReport)
#include "test_x_report.moc"
