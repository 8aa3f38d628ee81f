// The banded reports as the screens reach them, offscreen, on both engines: the user report menu of the
// main menu and its editor, the report chooser of a grid form, the designer, the design question and a
// missing design at levels 5 and 6, and the reports of the customer accounts, the bookings and the phone
// book on the designs the program ships with.
#include "AppContext.h"
#include "BandedDesign.h"
#include "Clock.h"
#include "CustomerAccountPage.h"
#include "FieldKind.h"
#include "FormTables.h"
#include "InstallFolder.h"
#include "MainMenu.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PdfText.h"
#include "PosContext.h"
#include "PosTables.h"
#include "PreparedReport.h"
#include "PrinterPort.h"
#include "Queries.h"
#include "TFDesigner.h"
#include "TFFormList.h"
#include "TFGeneric.h"
#include "TFRSor.h"
#include "TFRaporM.h"
#include "TFRaporSec.h"
#include "TFRehber.h"
#include "TFRestRezerv.h"
#include "Tap.h"
#include "TemplateState.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace fw;
using testsupport::button;
using testsupport::tap;
using testsupport::TestDatabase;
using testsupport::whenShown;

namespace {

// A design the program ships with, into the installation.
void shipped(const QString& name) {
    QDir().mkpath(InstallFolder::path("FR3"));
    QFile::remove(InstallFolder::path("FR3/" + name));
    QVERIFY(QFile::copy(QString(DEMO_DIR) + "/FR3/" + name, InstallFolder::path("FR3/" + name)));
}

// What the screens show of banded reports: each preview's pages as text.
struct Previews {
    QList<QStringList> shown;
    Previews() {
        output::Templates().BandedPreview = [this](const output::PreparedReport& r, const QString&) {
            QStringList text;
            for (const output::PreparedPage& p : r.pages)
                text += p.lines();
            shown << text;
            return true;
        };
        output::Templates().Preview = [this](const QString&, const QStringList& lines) {
            shown << lines;
            return true;
        };
    }
    ~Previews() { output::Templates() = output::TemplateState{}; }
};

} // namespace

class TestReportScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() { App().UserLevel = 0; }

    // "Kullanıcı Tanımlı Raporlar": "Rapor Menüsü Oluştur" edits this computer's menu file; its lines are
    // the items: "Maliye Listesi=FGML.QRT" runs that definition (missing here), "Stok FORM=Stok Formu" opens
    // the generic form captioned "Stok Formu". The main menu's own reports run the definitions shipped.
    void userReportMenu() {
        TestDatabase t;
        Previews previews;
        NamedPasswords::set("Raporlama Şifresi", "7");
        QDir().mkpath(InstallFolder::path("Tnm"));
        QFile tnm(InstallFolder::path("Tnm/Stok For.tnm"));
        QVERIFY(tnm.open(QIODevice::WriteOnly));
        tnm.write("[Generic Form Tanimlari]\nMaster Table Name=RESTTANIM\nDetail Table Name=RESTMASA\n"
                  "Master Detail Relation=RESTID=SALONID\n");
        tnm.close();
        QWidget main;
        {
            QMenu menu;
            posui::MainMenu::fill(&menu, &main);
            whenShown<outputui::TFRaporM>([](outputui::TFRaporM* editor) {
                QCOMPARE(editor->Memo->toPlainText(), QString());
                editor->Memo->setPlainText("Maliye Listesi=FGML.QRT\nStok FORM=Stok Formu\n");
                tap(button(editor, "Kaydet"));
            });
            menu.findChild<QAction*>("miRaporMenusu")->trigger();
        }
        QMenu menu;
        posui::MainMenu::fill(&menu, &main);
        QAction* report = menu.findChild<QAction*>("KTML0");
        QVERIFY(report);
        QCOMPARE(report->text(), QString("Maliye Listesi"));
        t.ui().enqueue(QString("7"));
        report->trigger();
        QVERIFY2(t.ui().texts("error").value(0).endsWith("/Rpr/FGML.QRT Dosyası Bulunamadı", Qt::CaseInsensitive),
                 qPrintable(t.ui().texts().join('|')));
        QString caption;
        whenShown<formsui::TFGeneric>([&caption](formsui::TFGeneric* form) {
            caption = form->windowTitle();
            form->close();
        });
        menu.findChild<QAction*>("KTML1")->trigger();
        QTRY_VERIFY(caption.contains("Stok Formu"));

        QDir().mkpath(InstallFolder::path("Rpr"));
        QVERIFY(QFile::copy(QString(DEMO_DIR) + "/Rpr/DVXRap.RPR", InstallFolder::path("Rpr/DVXRap.RPR")));
        output::Templates().OutputKind = 0;
        t.ui().enqueue(QString("7"));
        menu.findChild<QAction*>("miGenelIslem")->trigger();
        QCOMPARE(previews.shown.size(), 1);
        QVERIFY(previews.shown[0].join('\n').contains("GENEL İŞLEM RAPORU"));
    }

    // "Ya&zdır" of a grid form: its reports of RPRTSR/<form>/, shown for each chosen row; copies, deletion
    // after the question, a rename that would leave the folder refused; the design panel from level 5 up.
    void reportChooser() {
        TestDatabase t;
        Previews previews;
        RunSQL("INSERT INTO FORMLAR (FORMADI,CAPTION,ETABLENAME) VALUES ('FA','Birinci','GARSON'),"
               "('FB','İkinci','MASALAR')");
        QDir().mkpath(InstallFolder::path("RPRTSR/FFormList"));
        output::BandedDesign d;
        QVERIFY(d.fromXml(R"(<report><page name="Page1"><band name="T" kind="ReportTitle" height="20"><memo
            name="M" left="0" top="0" width="300" height="16">FORM [frDB."FORMADI"] [frDB."CAPTION"]</memo></band>
            </page></report>)"));
        QVERIFY(d.save(InstallFolder::path("RPRTSR/FFormList/A.FR3")));
        testsupport::PrinterPort port;
        formsui::TFFormList form;
        form.start(0);
        form.show();
        App().UserLevel = 5;
        form.DBG->clearSelection();
        for (int r = 0; r < form.tDBG.recordCount(); ++r)
            if (QStringList{"FA", "FB"}.contains(form.tDBG.valueAt(r, "FORMADI").toString()))
                form.DBG->selectionModel()->select(form.DBG->model()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        bool seen = false;
        whenShown<outputui::TFRaporSec>([&](outputui::TFRaporSec* chooser) {
            seen = true;
            QVERIFY(!chooser->TasPanel->isHidden());
            QCOMPARE(chooser->selected(), QString("A.FR3"));
            tap(button(chooser, "&Ekran"));
            chooser->CBPrinter->setCurrentText(port.uri());
            tap(button(chooser, "Seçilen Yazıcıyı Sabitle"));
            tap(button(chooser, "&Yazıcı"));
            tap(button(chooser, "K&opyala"));
            chooser->FileList->setCurrentRow(0);
            tap(button(chooser, "K&opyala"));
            QStringList files;
            for (int i = 0; i < chooser->FileList->count(); ++i)
                files << chooser->FileList->item(i)->text();
            QCOMPARE(files, (QStringList{"A.FR3", "A.FR3 Kopya 1", "A.FR3 Kopya 2"}));
            chooser->FileList->setCurrentRow(1);
            t.ui().enqueue(true);
            tap(button(chooser, "Rapor Sil"));
            QCOMPARE(chooser->FileList->count(), 2);
            chooser->FileList->setCurrentRow(0);
            t.ui().enqueue(QString("../x"));
            tap(button(chooser, "&Ad Değiştir"));
            chooser->accept();
        });
        tap(form.command("RaporSec"));
        QVERIFY(seen);
        QCOMPARE(previews.shown, (QList<QStringList>{{"FORM FA Birinci"}, {"FORM FB İkinci"}}));
        QTRY_COMPARE(port.jobs, 2); // a report a row on the printer chosen, which the next chooser offers first
        QCOMPARE(testsupport::pdfText(port.slips[1]), QString("=== sayfa 1 ===\nFORM FB İkinci\n"));
        QCOMPARE(ReadStationParam("StdPrinter", App().ComputerName + " Std Yazıcı", ""), port.uri());
        QVERIFY(QFile::exists(InstallFolder::path("RPRTSR/FFormList/SIL/A.FR3 Kopya 1 Sil-1")));
        QVERIFY(QFile::exists(InstallFolder::path("RPRTSR/FFormList/A.FR3")));
        QVERIFY(!QFile::exists(InstallFolder::path("RPRTSR/x")));
        QVERIFY(t.ui().texts("error").last().startsWith("Geçersiz rapor adı"));

        App().UserLevel = 4;
        whenShown<outputui::TFRaporSec>([&](outputui::TFRaporSec* chooser) {
            QVERIFY(chooser->TasPanel->isHidden());
            chooser->accept();
        });
        tap(form.command("RaporSec"));
    }

    // The designer: a memo dragged on the page stands there after the design is saved and read again; a
    // band and a memo added, a text changed in the properties, the preview over the run's data.
    void designer() {
        TestDatabase t;
        const QString path = t.home() + "/TASARIM.FR3";
        QVERIFY(output::BandedDesign::builtIn().save(path));
        int prepared = 0;
        outputui::TFDesigner designer(path, [&prepared](const output::BandedDesign& d) {
            ++prepared;
            return output::PreparedReport{};
        });
        Previews previews;
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        const QRectF before = designer.design().object("Yetkili")->rect;
        const QPoint from = designer.objectCentre("Yetkili");
        QWidget* page = designer.Page->viewport();
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 5; ++step) {
            QMouseEvent move(QEvent::MouseMove, from + QPoint(8 * step, 0), page->mapToGlobal(from),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(page, &move);
        }
        QTest::mouseRelease(page, Qt::LeftButton, {}, from + QPoint(40, 0));
        QTRY_COMPARE(designer.design().object("Yetkili")->rect.left(), before.left() + 40);

        QVERIFY(designer.select("PageFooter1", "Yetkili"));
        designer.Props->item(6, 1)->setText("Yetkili: [UserCode]");
        QCOMPARE(designer.design().object("Yetkili")->text, QString("Yetkili: [UserCode]"));
        designer.addBand(output::BandedBand::Kind::ReportSummary);
        designer.addObject(output::BandedObject::Kind::Memo);
        QVERIFY(designer.design().band("ReportSummary1"));
        QVERIFY(designer.design().object("Memo6"));
        designer.preview();
        QCOMPARE(prepared, 1);
        QCOMPARE(previews.shown.size(), 1);
        QVERIFY(designer.save());

        output::BandedDesign again;
        QVERIFY(again.load(path));
        QCOMPARE(again.object("Yetkili")->rect, before.translated(40, 0));
        QCOMPARE(again.object("Yetkili")->text, QString("Yetkili: [UserCode]"));
        QCOMPARE(again.band("ReportSummary1")->objects.size(), 1);
        // Bands stay in the order they print: the summary before the page footer.
        QCOMPARE(again.pages[0].bands.last().name, QString("PageFooter1"));
    }

    // "Ekstre Yazdır" of the customer accounts: the chosen card with its movements on RestMustEks.FR3;
    // level 5 sees no question, level 6 the design question, whose "&Dizayn Et" opens the designer
    // behind its password.
    void statementAndTheDesignQuestion() {
        TestDatabase t;
        Previews previews;
        shipped("RestMustEks.FR3");
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,IPTAL) VALUES (1,'C1','ŞULE TAN',0),(2,'C2','ALİ',0)");
        RunSQL("INSERT INTO MUSTISL (KODU,MUSTERIID,TARIH,DEPT,ENO,BORC,ALACAK) VALUES "
               "('C1',1,?,'RESTORAN','A-1',150,0),('C1',1,?,'BAR','A-2',0,100),('C2',2,?,'BAR','A-3',99,0)",
               {t.db().dialect().toDb(QDate(2026, 12, 12), FieldKind::Date),
                t.db().dialect().toDb(QDate(2026, 12, 13), FieldKind::Date),
                t.db().dialect().toDb(QDate(2026, 12, 13), FieldKind::Date)});
        settlementui::CustomerAccountPage accounts;
        accounts.show();
        accounts.open();
        accounts.DBGCari->selectRow(0);
        App().UserLevel = 5;
        tap(accounts.findChild<QPushButton*>("BtnEkstre"));
        QCOMPARE(previews.shown.size(), 1);
        const QString text = previews.shown[0].join('\n');
        QVERIFY2(text.contains("C1  ŞULE TAN") && text.contains("12.12.2026 RESTORAN A-1 150,00 0,00") &&
                     text.contains("TOPLAM 150,00 100,00") && !text.contains("A-3"),
                 qPrintable(text));

        App().UserLevel = 6;
        NamedPasswords::set("FR Rapor Tasarım", "55");
        output::Templates().AskDesignQuestion = [] { return outputui::TFRSor::ask(); };
        outputui::TFDesigner::install();
        QString designed;
        whenShown<outputui::TFRSor>([&](outputui::TFRSor* question) {
            t.ui().enqueue(QString("55"));
            whenShown<outputui::TFDesigner>([&](outputui::TFDesigner* d) {
                designed = d->windowTitle();
                d->close();
            });
            tap(button(question, "&Dizayn Et"));
        });
        tap(accounts.findChild<QPushButton*>("BtnEkstre"));
        QVERIFY2(designed.endsWith("RestMustEks.FR3"), qPrintable(designed));
        QCOMPARE(previews.shown.size(), 1);
        whenShown<outputui::TFRSor>([](outputui::TFRSor* question) { tap(button(question, "Raporu Ekranda &Göster")); });
        tap(accounts.findChild<QPushButton*>("BtnEkstre"));
        QCOMPARE(previews.shown.size(), 2);
    }

    // The bookings' "Liste": without its design the design is made and nothing shown (level 5), or made and
    // opened in the designer for a user with the design right; with the shipped one, the day's bookings.
    void bookingListAndAMissingDesign() {
        TestDatabase t;
        Previews previews;
        const QDate sunday(2026, 12, 13);
        Clock::setFixed(QDateTime(sunday, QTime(11, 0)));
        RunSQL("INSERT INTO RESTTANIM (RESTID,RESTADI,TKISI,SIRA,MENU1) VALUES (1,'ALAKART',20,1,'Çorba')");
        RunSQL("INSERT INTO RESTMASA (SALONID,MASANO,KISIS) VALUES (1,'A1',4),(1,'A2',2)");
        const QVariant day = t.db().dialect().toDb(QDateTime(sunday, QTime(0, 0)), FieldKind::DateTime);
        RunSQL("INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,ADISOYADI,KISI,CCK,RESTID) VALUES "
               "(1,?,'A1','DENİZ ÖZ',2,1,1),(2,?,'A2','CAN EK',3,0,1)",
               {day, day});
        settlementui::TFRestRezerv screen;
        screen.show();
        App().UserLevel = 5;
        tap(button(&screen, "Liste"));
        QVERIFY(QFile::exists(InstallFolder::path("FR3/RestRezList.FR3")));
        QVERIFY(t.ui().texts("info").last().contains("RestRezList.FR3 tasarımı oluşturuldu"));
        QVERIFY(previews.shown.isEmpty());

        QFile::remove(InstallFolder::path("FR3/RestRezList.FR3"));
        App().UserLevel = 6;
        NamedPasswords::set("FR Rapor Tasarım", "55");
        outputui::TFDesigner::install();
        bool designed = false;
        whenShown<outputui::TFDesigner>([&](outputui::TFDesigner* d) {
            designed = d->design().band("MasterData1") != nullptr; // the built-in design to start from
            d->close();
        });
        t.ui().enqueue(QString("55"));
        tap(button(&screen, "Liste"));
        QVERIFY(designed);
        QVERIFY(previews.shown.isEmpty());

        shipped("RestRezList.FR3");
        App().UserLevel = 5;
        tap(button(&screen, "Liste"));
        QCOMPARE(previews.shown.size(), 1);
        const QString text = previews.shown[0].join('\n');
        QVERIFY2(text.contains("A1 DENİZ ÖZ 2 1 3") && text.contains("A2 CAN EK 3 0 3") &&
                     text.contains("KİŞİ TOPLAMI 6"),
                 qPrintable(text));
        Clock::setFixed({});
    }

    // The phone book's labels and envelopes: the list's rows on "Etiket" (a label a row) and "KZarf" (an
    // envelope a page), after their questions.
    void labelsAndEnvelopes() {
        TestDatabase t;
        Previews previews;
        shipped("Etiket");
        shipped("KZarf");
        RunSQL("INSERT INTO REHBER (ADISOYADI,ISADRES,ISADRES3) VALUES ('ECE SU','Lale Sk. 3','İzmir'),"
               "('OYA AK','Gül Cd. 9','Bursa')");
        formsui::TFRehber book;
        book.start(0);
        t.ui().enqueue(false);
        book.printLabels("Etiket");
        QVERIFY(previews.shown.isEmpty());
        QCOMPARE(t.ui().texts("question").last(),
                 QString("Listedeki Kayıtlara Etiket Basılacaktır ; Onaylar mısınız ?"));
        t.ui().enqueue(true);
        book.printLabels("Etiket");
        t.ui().enqueue(true);
        book.printLabels("KZarf");
        QCOMPARE(t.ui().texts("question").last(),
                 QString("Listedeki Kayıtlara Küçük Zarf Basılacaktır ; Onaylar mısınız ?"));
        QCOMPARE(previews.shown.size(), 2);
        QCOMPARE(previews.shown[0], (QStringList{"ECE SU", "Lale Sk. 3", "İzmir", "OYA AK", "Gül Cd. 9", "Bursa"}));
        QCOMPARE(previews.shown[1], previews.shown[0]); // an envelope a page, the same lines
    }
};

QTEST_MAIN(TestReportScreens)
#include "test_report_screens.moc"
