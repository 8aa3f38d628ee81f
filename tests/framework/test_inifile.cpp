// The INI reader and writer: keys kept as written, found whatever their case, flushed at once.
#include "IniFile.h"
#include "InstallFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace fw;

// Writes small INI files into a temporary folder and reads them back, mostly through a second
// IniFile, so that what is checked comes from the disk and not from the writer's memory. Encoding,
// line breaks inside values and repeated sections are covered too. The last test turns to
// InstallFolder, which finds files under a folder by names in another case.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Database.Ini");
        {
            IniFile ini(path);
            // This key begins with the whole of the other one, Program Tarihi, so a search by
            // prefix would mix up the two values.
            QVERIFY(ini.write("Otel", "Program Tarihi Gece Raporu Alınca Değişsin", "1"));
            QVERIFY(ini.write("Hotel", "Veri Tabanı Dosyası", "DB\\DUVO.db"));
            QVERIFY(ini.write("Otel", "Program Tarihi", "45000"));
            // A second write replaces the value; the section still has two keys at the end.
            QVERIFY(ini.write("Otel", "Program Tarihi", "45001"));
        }
        // Written at once: a fresh reader sees everything.
        IniFile again(path);
        QCOMPARE(again.read("otel", "PROGRAM TARIHI"), QString("45001"));
        QCOMPARE(again.read("Hotel", "Veri Tabanı Dosyası"), QString("DB\\DUVO.db"));
        QCOMPARE(again.read("Otel", "Program Tarihi Gece Raporu Alınca Değişsin"), QString("1"));
        QCOMPARE(again.read("Otel", "Yok", "missing"), QString("missing"));
        QCOMPARE(again.keys("Otel").size(), 2);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains("Veri Tabanı Dosyası=DB\\DUVO.db"));
        // Otel is written again after Hotel was added, and the key must go into the section
        // already there.
        QCOMPARE(text.count("[Otel]"), 1);
    }

    // A Database.Ini brought from an older machine is in Windows-1254; a write keeps what it held.
    void windows1254File() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Database.Ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // In this encoding the byte FD is ı and DD is İ. Neither can stand like this in UTF-8, so
        // the reader can tell the two apart.
        f.write("[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Taban\xfd Dosyas\xfd=DB\\ESK\xdd.db\r\n");
        f.close();
        IniFile ini(path);
        QCOMPARE(ini.read("Hotel", "Veri Tabanı Dosyası"), QString("DB\\ESKİ.db"));
        QVERIFY(ini.write("Otel", "Program Tarihi", "46370"));
        IniFile again(path);
        QCOMPARE(again.read("Hotel", "Veri Tabanı Dosyası"), QString("DB\\ESKİ.db"));
        QCOMPARE(again.read("Database", "SQL Server 2000"), QString("0"));
    }

    // A line break kept as it is would make line2 a key of its own, so it is stored as a blank.
    void valueIsOneLine() {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("x.ini"));
        ini.write("S", "K", "line1\nline2=x");
        QCOMPARE(IniFile(dir.filePath("x.ini")).read("S", "K"), QString("line1 line2=x"));
    }

    void caseInsensitivePaths() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("TSR");
        QFile f(dir.filePath("TSR/ADISYON.RPF"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Each part of the path is matched without regard to case, backslashes count as
        // separators, and the spelling found on disk is returned.
        QCOMPARE(InstallFolder::pathUnder(dir.path(), "Tsr\\Adisyon.Rpf"), dir.filePath("TSR/ADISYON.RPF"));
        // For a file that does not exist yet, the folder is still found as TSR and the last part
        // stays as asked.
        QCOMPARE(InstallFolder::pathUnder(dir.path(), "Tsr/Yeni.Rpf"), dir.filePath("TSR/Yeni.Rpf"));
        // A name is one path part, so a separator of either kind refuses it.
        QVERIFY(!InstallFolder::isSafeName("../etc"));
        QVERIFY(!InstallFolder::isSafeName("a/b"));
        QVERIFY(!InstallFolder::isSafeName("a\\b"));
        QVERIFY(InstallFolder::isSafeName("KASA1"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
