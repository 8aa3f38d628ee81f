// Who may use a standard form's commands: the group's USERD row, the level without one, everything
// with the security system off; the menu items by their row written either way.
#include "AppContext.h"
#include "FormCommands.h"
#include "Queries.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using forms::FormCommands;
using testsupport::TestDatabase;

namespace {

QString shown(const QVector<bool>& allowed) {
    QString s;
    for (bool b : allowed)
        s += b ? '1' : '0';
    return s;
}

} // namespace

class TestFormCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void rights_data() {
        QTest::addColumn<bool>("security");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("commands"); // Add Edit Delete Select Copy PrintRecord PrintList Detail
        QTest::newRow("security off") << false << 0 << "KASA" << "11111111";
        QTest::newRow("the group's row, 1 and -1 both grant") << true << 9 << "KASA" << "10101010";
        QTest::newRow("no row, level 1") << true << 1 << "YOK" << "00000000";
        QTest::newRow("no row, level 2") << true << 2 << "YOK" << "10011111";
        QTest::newRow("no row, level 3") << true << 3 << "YOK" << "11011111";
        QTest::newRow("no row, level 4") << true << 4 << "YOK" << "11111111";
    }
    void rights() {
        QFETCH(bool, security);
        QFETCH(int, level);
        QFETCH(QString, group);
        QFETCH(QString, commands);
        TestDatabase t;
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) VALUES "
               "('KASA','Döviz Kurları',1,1,0,-1,0,1,0,1,0)");
        App().SecurityOn = security;
        App().UserLevel = level;
        QCOMPARE(shown(FormCommands::enabled(group, "Döviz Kurları")), commands);
    }

    void menuItems() {
        TestDatabase t;
        App().SecurityOn = true;
        App().UserLevel = 1;
        QVERIFY(!FormCommands::menuItemEnabled("KASA", "Döviz Kurları", 0)); // no row: level above 1
        App().UserLevel = 2;
        QVERIFY(FormCommands::menuItemEnabled("KASA", "Döviz Kurları", 0));
        // Item k by the column after LISTE at k; the items after the ninth by RAPOR.
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) VALUES "
               "('KASA','Döviz Kurları Menu',0,1,0,0,0,0,0,1,-1)");
        QString items;
        for (int k = 0; k < 10; ++k)
            items += FormCommands::menuItemEnabled("KASA", "Döviz Kurları", k) ? '1' : '0';
        QCOMPARE(items, QString("1000001111"));
        RunSQL("INSERT INTO USERD (KODU,FORM,EKLE) VALUES ('BAR','Döviz Kurları MENU',0)");
        QVERIFY(!FormCommands::menuItemEnabled("BAR", "Döviz Kurları", 0)); // the older spelling
        App().SecurityOn = false;
        QVERIFY(FormCommands::menuItemEnabled("BAR", "Döviz Kurları", 0));
    }
};

QTEST_GUILESS_MAIN(TestFormCommands)
#include "test_form_commands.moc"
