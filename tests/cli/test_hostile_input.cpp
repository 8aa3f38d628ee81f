// Hostile text typed into every duvoctl field that reaches SQL, a path or a template, on the demo and on both
// engines: quotes, a statement of its own, format specifiers, text far longer than its column, Turkish
// letters, control characters, paths that climb out, template and printer-code syntax. Each command either
// stores the text as it was typed in its own row or refuses it with a message; every other table stays as it
// was, byte for byte, its own table gains that row at most and loses or changes none, the parameters gain
// their defaults at most, and no file appears outside the installation. A NUL cannot be an argument: it goes
// in through the files duvoctl reads (and the fuzz targets feed it to the file parsers).
#include "TestDatabase.h"

#include <QDirIterator>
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

// The tables a command may touch on the side: the audit trail, the counters, the check holds, the error
// log, the engine's own key counter; and the parameters, where a default read is written (added only).
const QStringList kSideTables{"LOG", "SAYACLAR", "ADSKILIT", "ERRORLOG", "SQLITE_SEQUENCE"};

// The files under `root` outside `home`.
QStringList filesOutside(const QString& root, const QString& home) {
    QStringList found;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        if (const QString f = it.next(); !f.startsWith(home + "/"))
            found << f;
    return found;
}

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT

    // The installation three folders down: a path that climbs out of it still lands where the test sees.
    QTemporaryDir m_root;
    const QString m_home = m_root.path() + "/a/b/c/kurulum";
    std::unique_ptr<TestDatabase> m_t;
    QStringList m_db;

    Run duvoctl(const QStringList& command, const QByteArray& input = {}) {
        QProcess p;
        p.start(DUVOCTL_PATH, QStringList{"--home", m_home, "--now",
                                          TestDatabase::defaultMoment().toString("dd.MM.yyyy HH:mm:ss"),
                                          "--dept", "01", "--waiter", "01"} +
                                  m_db + command);
        p.write(input);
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
        db.setDatabaseName(m_home + "/DB/DUVO.db");
        db.open();
        return db;
    }

    // Every table's rows.
    QMap<QString, QSet<QString>> snapshot() {
        QSqlDatabase db = connection();
        QMap<QString, QSet<QString>> tables;
        for (const QString& table : db.tables()) {
            QSqlQuery q(db);
            q.exec("SELECT * FROM " + db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
            QSet<QString>& rows = tables[table.toUpper()];
            while (q.next()) {
                QStringList cells;
                // A parameter written again gets a new key: its section, name and value are what count.
                for (int i = table.toUpper() == "CONFIG" ? 1 : 0; i < q.record().count(); ++i)
                    cells << (q.isNull(i) ? QString("<null>") : q.value(i).toString());
                rows << cells.join('\x1f');
            }
        }
        return tables;
    }

    // What a command did to the tables, against the rule above; empty when it kept to it.
    static QString sideEffects(const QMap<QString, QSet<QString>>& before,
                               const QMap<QString, QSet<QString>>& after, const QString& own) {
        if (after.keys() != before.keys())
            return "a table made or dropped";
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QSet<QString> gone = it.value() - after.value(it.key());
            const QSet<QString> added = after.value(it.key()) - it.value();
            if (kSideTables.contains(it.key()) || (gone.isEmpty() && added.isEmpty()))
                continue;
            if (it.key() == own && gone.isEmpty() && added.size() <= 1)
                continue;
            if (it.key() == "CONFIG" && gone.isEmpty())
                continue;
            return QString("%1: %2 rows gone (%3), %4 added")
                .arg(it.key())
                .arg(gone.size())
                .arg(gone.isEmpty() ? QString() : gone.begin()->left(120))
                .arg(added.size());
        }
        return {};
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
            QString table;  // where the text goes; empty: nowhere
            QString stored; // the statement that counts rows holding the text as typed
        };
        const QList<Case> cases{
            {{"customer", "add", "H" + tag, "--kartno", "77" + tag, "--unvan", text},
             "MUSTERI",
             "SELECT COUNT(*) FROM MUSTERI WHERE KODU=? AND UNVAN=?"},
            {{"form", "add", "FDoviz", "KODU=D" + tag, "ADI=" + text},
             "DOVIZ",
             "SELECT COUNT(*) FROM DOVIZ WHERE KODU=? AND ADI=?"},
            {{"form", "list", "FDoviz", "--filter", "ADI=" + text}, {}, {}},
            {{"room", "find", text}, {}, {}},
            {{"rez", "list", "1", "13.12.2026", "--click", text}, {}, {}},
            {{"--yes", "report", "rpr", text}, {}, {}},
            {{"template", "render", text}, {}, {}},
            {{"--yes", "report", "run", text, "--pdf", m_home + "/x.pdf"}, {}, {}},
            {{"param", "set", "Deneme", "Anahtar" + tag, text}, "CONFIG", {}},
            {{"customer", "add", "V" + tag, "--kartno", "78" + tag, "--unvan", "Tür " + tag, "--tur", text},
             "MUSTERI",
             {}},
            {{"check", "open", "--table", text}, "ADISYON", {}},
            {{"counter", "next", text}, {}, {}},
            {{"log", "list", "--table", text, "--key", text, "--action", text}, {}, {}},
        };
        int stored = 0;
        for (const Case& c : cases) {
            const QMap<QString, QSet<QString>> before = snapshot();
            const Run r = duvoctl(c.command);
            const QMap<QString, QSet<QString>> after = snapshot();
            const QString what = c.command.join(' ').left(200);
            QVERIFY2(r.status == 0 || r.status == 1, qPrintable(what + "\n" + r.err));
            if (r.status == 1) // refused: in one clear line
                QVERIFY2(!r.err.trimmed().isEmpty(), qPrintable(what));
            const QString effects = sideEffects(before, after, c.table);
            QVERIFY2(effects.isEmpty(), qPrintable(effects + " by " + what));
            const QStringList outside = filesOutside(m_root.path(), m_home);
            QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ') + " by " + what));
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

    // NUL and other bytes in the files duvoctl reads: a starting stock and a saved central bank page are
    // read or refused with a message, and nothing is written.
    void bytesInFiles() {
        static const char raw[] = "A01\0\t5\nA0\0"
                                  "1\t3\n\xff\xfe<Tarih_Date Tarih=\"\0\">";
        const QByteArray bytes(raw, sizeof raw - 1);
        QFile file(m_home + "/girdi.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        for (const QStringList& command : {QStringList{"verify", "--stock", file.fileName()},
                                           QStringList{"rates", "import", file.fileName()}}) {
            const QMap<QString, QSet<QString>> before = snapshot();
            const Run r = duvoctl(command);
            QVERIFY2(r.status == 0 || r.status == 1, qPrintable(command.join(' ') + "\n" + r.err));
            const QString effects = sideEffects(before, snapshot(), {});
            QVERIFY2(effects.isEmpty(), qPrintable(effects + " by " + command.join(' ')));
        }
    }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
