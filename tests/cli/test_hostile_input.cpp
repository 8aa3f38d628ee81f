// Hostile text typed into every duvoctl field that reaches SQL, a path or a template, on the demo and on both
// engines: quotes, a statement of its own, format specifiers, text far longer than its column, Turkish
// letters, control characters, paths that climb out, template and printer-code syntax. Each command either
// stores the text as it was typed in its own row or refuses it with a message; every other table stays as it
// was, byte for byte. (A NUL cannot reach a command line; the fuzz targets feed it to the file parsers.)
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

struct Run {
    int status = -1;
    QString out, err;
};

// The tables a command may touch on the side: the audit trail, the counters, the parameters read with
// their defaults, the check holds, the error log, the engine's own key counter.
const QStringList kSideTables{"LOG", "SAYACLAR", "CONFIG", "ADSKILIT", "ERRORLOG", "SQLITE_SEQUENCE"};

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_t;
    QStringList m_db;

    Run duvoctl(const QStringList& command) {
        QProcess p;
        p.start(DUVOCTL_PATH, QStringList{"--home", m_home.path(), "--now",
                                          TestDatabase::defaultMoment().toString("dd.MM.yyyy HH:mm:ss"), "--dept",
                                          "01", "--waiter", "01"} +
                                  m_db + command);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QSqlDatabase connection() {
        if (TestDatabase::engine() == fw::Engine::PostgreSQL)
            return m_t->db().database();
        QSqlDatabase db = QSqlDatabase::contains("hostile") ? QSqlDatabase::database("hostile")
                                                            : QSqlDatabase::addDatabase("QSQLITE", "hostile");
        db.setDatabaseName(m_home.path() + "/DB/DUVO.db");
        db.open();
        return db;
    }

    // Every table's rows, as a digest a table.
    QMap<QString, QByteArray> snapshot() {
        QSqlDatabase db = connection();
        QMap<QString, QByteArray> digests;
        for (const QString& table : db.tables()) {
            QSqlQuery q(db);
            q.exec("SELECT * FROM " + db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
            QStringList rows;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join('\x1f');
            }
            rows.sort();
            digests[table.toUpper()] =
                QCryptographicHash::hash(rows.join('\x1e').toUtf8(), QCryptographicHash::Sha1);
        }
        return digests;
    }

    int count(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(connection());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void initTestCase() {
        QString why;
        if (!TestDatabase::available(&why))
            QSKIP(qPrintable(why));
        m_t = std::make_unique<TestDatabase>(false);
        if (TestDatabase::engine() == fw::Engine::PostgreSQL) {
            const QStringList a = m_t->databaseArguments();
            m_db = {"--database", a[0], "--server", a[1], "--login", a[2]};
        }
        QCOMPARE(duvoctl({"init"}).status, 0);
        QCOMPARE(duvoctl({"demo"}).status, 0);
    }
    void cleanupTestCase() {
        if (QSqlDatabase::contains("hostile")) {
            QSqlDatabase::database("hostile").close();
            QSqlDatabase::removeDatabase("hostile");
        }
        m_t.reset();
    }

    void typedText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << "O'Brien'in \"köşesi\"";
        QTest::newRow("statement") << "x'); DROP TABLE ADISYON; --";
        QTest::newRow("format") << "%s%n%x%d %1 {0}";
        QTest::newRow("long") << QString("Ş").repeated(4000);
        QTest::newRow("turkish") << "İıŞşĞğÜüÖöÇç İSTANBUL ılık";
        QTest::newRow("control") << QString("a\x01") + "b\x1b[2Jc\td\ne\rf";
        QTest::newRow("path") << "../../../etc/passwd";
        QTest::newRow("template") << "[UNVAN1] <027015> {[TUTAR]} >>>>>>>>> SELECT 1";
    }
    void typedText() {
        QFETCH(QString, text);
        static int row = 0;
        const QString tag = QString::number(++row);
        struct Case {
            QStringList command;
            QString table;         // where the text goes; empty: nowhere
            QString stored;        // the statement that counts rows holding the text as typed
        };
        const QList<Case> cases{
            {{"customer", "add", "H" + tag, "--kartno", "77" + tag, "--unvan", text}, "MUSTERI",
             "SELECT COUNT(*) FROM MUSTERI WHERE KODU=? AND UNVAN=?"},
            {{"form", "add", "FDoviz", "KODU=D" + tag, "ADI=" + text}, "DOVIZ",
             "SELECT COUNT(*) FROM DOVIZ WHERE KODU=? AND ADI=?"},
            {{"form", "list", "FDoviz", "--filter", "ADI=" + text}, {}, {}},
            {{"room", "find", text}, {}, {}},
            {{"rez", "list", "1", "13.12.2026", "--click", text}, {}, {}},
            {{"--yes", "report", "rpr", text}, {}, {}},
            {{"template", "render", text}, {}, {}},
            {{"--yes", "report", "run", text, "--pdf", m_home.path() + "/x.pdf"}, {}, {}},
            {{"param", "set", "Deneme", "Anahtar" + tag, text}, "CONFIG", {}},
        };
        int stored = 0;
        for (const Case& c : cases) {
            const QMap<QString, QByteArray> before = snapshot();
            const Run r = duvoctl(c.command);
            const QMap<QString, QByteArray> after = snapshot();
            QVERIFY2(r.status == 0 || r.status == 1, qPrintable(c.command.join(' ') + "\n" + r.err));
            if (r.status == 1) // refused: in one clear line
                QVERIFY2(!r.err.trimmed().isEmpty(), qPrintable(c.command.join(' ')));
            QCOMPARE(after.keys(), before.keys()); // no table made or dropped
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (it.key() != c.table && !kSideTables.contains(it.key()))
                    QVERIFY2(after.value(it.key()) == it.value(),
                             qPrintable(it.key() + " changed by " + c.command.join(' ').left(200)));
            // Text that fits its column is kept as typed; only what is too long is refused, and said so.
            if (!c.stored.isEmpty() && r.status == 1)
                QVERIFY2(r.err.contains("karakter olabilir"), qPrintable(r.err.left(300)));
            if (!c.stored.isEmpty() && r.status == 0) {
                ++stored;
                const QVariantList key{c.command[c.command[0] == "form" ? 3 : 2].section('=', -1), text};
                QVERIFY2(count(c.stored, key) == 1, qPrintable(c.command.join(' ').left(200)));
            }
            if (c.table == "CONFIG" && r.status == 0)
                QCOMPARE(duvoctl({"param", "get", "Deneme", "Anahtar" + tag}).out, text + "\n");
        }
        QVERIFY(QTest::currentDataTag() == QByteArray("long") || stored > 0);
    }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
