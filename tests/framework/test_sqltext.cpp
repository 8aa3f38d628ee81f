// SQL text the program produces: engine translation, literals, filters, scripts.
#include "DatabaseChoice.h"
#include "Dialect.h"
#include "FilterBuilders.h"
#include "SqlLiterals.h"

#include <QLocale>
#include <QtTest>

using namespace fw;

// Checks SQL text as plain strings, so it needs no database and no engine. One table of cases
// drives Dialect::translate from the program's own writing to that of each engine, another drives
// the splitting of scripts into batches. The remaining cases compare literals, filter conditions
// and company codes with exact results, in which spaces and brackets count too.
class TestSqlText : public QObject {
    Q_OBJECT
private slots:
    // The engine travels as an int and is turned back into an Engine in translate().
    void translate_data() {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("house");
        QTest::addColumn<QString>("expected");
        const int sqlite = int(Engine::SQLite), pg = int(Engine::PostgreSQL);
        QTest::newRow("brackets sqlite") << sqlite << "SELECT * FROM [USER]"
                                         << "SELECT * FROM \"USER\"";
        // PostgreSQL folds unquoted names to lower case, so the quoted name must be lower case as
        // well to meet the same table. SQLite keeps the case as written.
        QTest::newRow("brackets pg") << pg << "SELECT [TABLE] FROM [LOG]"
                                     << "SELECT \"table\" FROM \"log\"";
        // Brackets and ISNULL( inside a string literal are data. The doubled quotes must not be
        // taken for the end of the literal.
        QTest::newRow("literal untouched") << pg << "SELECT '[x] ''y'' ISNULL(' FROM T"
                                           << "SELECT '[x] ''y'' ISNULL(' FROM T";
        // The number moves from the front to a LIMIT at the very end, after ORDER BY.
        QTest::newRow("top") << pg << "SELECT TOP 100 name FROM X ORDER BY name"
                             << "SELECT name FROM X ORDER BY name LIMIT 100";
        QTest::newRow("distinct top") << sqlite << "SELECT DISTINCT TOP 5 A FROM B"
                                      << "SELECT DISTINCT A FROM B LIMIT 5";
        // Zero is a real limit that asks for no rows; it must not be treated as no limit.
        QTest::newRow("top 0") << sqlite << "SELECT TOP 0 * FROM [URUN]"
                               << "SELECT * FROM \"URUN\" LIMIT 0";
        // Only the function form with a bracket becomes COALESCE; the condition "C ISNULL" stays.
        QTest::newRow("isnull") << pg << "SELECT ISNULL(A,'') FROM B WHERE C ISNULL"
                                << "SELECT COALESCE(A,'') FROM B WHERE C ISNULL";
        QTest::newRow("not a word") << pg << "SELECT XISNULL(A) FROM B"
                                    << "SELECT XISNULL(A) FROM B";
    }
    void translate() {
        QFETCH(int, engine);
        QFETCH(QString, house);
        QFETCH(QString, expected);
        QCOMPARE(Dialect(Engine(engine)).translate(house), expected);
    }

    void literals() {
        QCOMPARE(SqlQuote("O'Neil"), QString("'O''Neil'"));
        // Turkish writes 1234.5 as 1.234,5, which is not a number in SQL, so the result must not
        // depend on the default locale.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(FloatToSql(1234.5), QString("1234.5"));
        QCOMPARE(FloatToSql(0.1), QString("0.1"));
        QCOMPARE(FloatToSql(-3), QString("-3"));
        // The default locale belongs to the whole process, so it is put back for the cases that
        // follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(SqlDate(QDate(2008, 3, 5), Dialect(Engine::SQLite)), QString("'2008-03-05'"));
        QCOMPARE(SqlDate(QDate(2008, 3, 5), Dialect(Engine::PostgreSQL)), QString("'2008-03-05'"));
    }

    void filters() {
        // The empty items made by the outer commas are skipped.
        QCOMPARE(FilterBuilders::BranchListFilter(",A,B,"),
                 QString(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A','B') )) "));
        // An empty list means no restriction. 1=1 keeps the surrounding condition valid.
        QCOMPARE(FilterBuilders::BranchListFilter(""), QString(" 1=1 "));
        QCOMPARE(FilterBuilders::BranchListFilter("O'X"),
                 QString(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('O''X') )) "));
        // The commas around each item keep A from matching a longer code such as AB. Rows with an
        // empty or null DEPS pass as well.
        QCOMPARE(FilterBuilders::CommaListFilter("A,B", "DEPS"),
                 QString("(DEPS LIKE '%,A,%') OR (DEPS LIKE '%,B,%') OR  ISNULL(DEPS,'')=''"));
        // Unlike BranchListFilter, an empty list gives no text at all, so the caller must not put
        // AND before it unchecked.
        QCOMPARE(FilterBuilders::CommaListFilter("", "DEPS"), QString());
    }

    void scriptBatches_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("batches");
        QTest::newRow("trailing batch runs")
            << "CREATE DATABASE \"OTELADI\"\nGO\nCREATE TABLE T (A INT)"
            << QStringList{"CREATE DATABASE \"ACME\"", "CREATE TABLE T (A INT)"};
        // A separator is GO alone on its line, in either case; a word that only begins with it
        // stays in the batch.
        QTest::newRow("GOTO is not GO") << "A\nGOTO X\nB\ngo\n" << QStringList{"A\nGOTO X\nB"};
        // DATADIR becomes the given folder and OTELADI the code, with Windows line ends accepted.
        QTest::newRow("data folder") << "X 'DATADIR/OTELADI.dat'\r\nGO\r\n"
                                     << QStringList{"X '/srv/pg/ACME.dat'"};
    }
    void scriptBatches() {
        QFETCH(QString, script);
        QFETCH(QStringList, batches);
        QCOMPARE(DatabaseChoice::scriptBatches(script, "ACME", "/srv/pg"), batches);
    }

    void companyCode() {
        QVERIFY(DatabaseChoice::isValidCompanyCode("ACME_2"));
        // An empty code, spaces, punctuation and letters outside ASCII are refused, as the code
        // becomes a database name.
        for (const QString bad : {"", "A B", "X;DROP", "a-b", "ş"})
            QVERIFY2(!DatabaseChoice::isValidCompanyCode(bad), qPrintable(bad));
    }
};

QTEST_GUILESS_MAIN(TestSqlText)
#include "test_sqltext.moc"
