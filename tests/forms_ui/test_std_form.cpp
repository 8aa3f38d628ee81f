// The standard form as a person uses it: the list with its filter row, the record page and its save, the
// delete, the start modes and select mode, the rights, the tabs beside the main screen, the log with its
// restore, the parameters' passwords and the day's rates; on both engines.
#include "AppContext.h"
#include "BandedDesign.h"
#include "BusinessDate.h"
#include "DataSetModel.h"
#include "FormList.h"
#include "FormTables.h"
#include "FormTabs.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "OpenStdForm.h"
#include "PreparedReport.h"
#include "PasswordHash.h"
#include "Queries.h"
#include "RecordDetailGrid.h"
#include "RecordEditors.h"
#include "ScriptedUserInterface.h"
#include "TFConfig.h"
#include "TFDoviz.h"
#include "TFFormList.h"
#include "TFGeneric.h"
#include "TFKolonD.h"
#include "TFKurGir.h"
#include "TFLCSecim.h"
#include "TFLCTuru.h"
#include "TFLog.h"
#include "TFRPFSec.h"
#include "TFSifreGir.h"
#include "TFTableEdit.h"
#include "TemplateState.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace fw;
using formsui::TFStdAdo;
using settlementui::TFDoviz;
using testsupport::TestDatabase;
using testsupport::whenShown;

namespace {

void tap(QWidget* w) {
    QVERIFY(w);
    QVERIFY(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
}

void typeInto(QLineEdit* edit, const QString& text) {
    QVERIFY(edit);
    edit->clear();
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else
            edit->insert(QString(c)); // the test keyboard knows no Turkish letters
    }
}

QLineEdit* editor(TFStdAdo& form, const QString& field) {
    return qobject_cast<QLineEdit*>(form.editors()->editor(field));
}

QStringList column(TFStdAdo& form, const QString& field) {
    QStringList values;
    for (int r = 0; r < form.tDBG.recordCount(); ++r)
        values << form.tDBG.valueAt(r, field).toString();
    return values;
}

// The same for the visible dialog of that name (one dialog over another).
void whenShownNamed(const QString& name, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QDialog*>(w);
                found && found->isVisible() && found->objectName() == name) {
                timer->stop();
                timer->deleteLater();
                act(found);
                return;
            }
    });
    timer->start();
}

// The grid's cell editor now open.
QWidget* openEditor(QAbstractItemView* view) {
    for (QWidget* w : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            return w;
    return nullptr;
}

void currencies() {
    RunSQL("DELETE FROM DOVIZ");
    RunSQL("INSERT INTO DOVIZ (KODU,ADI,TCMBKODU) VALUES ('TL','TÜRK LİRASI',''),('USD','ABD DOLARI','USD'),"
           "('EURO','AVRO','EUR'),('GBP','İNGİLİZ STERLİNİ','GBP')");
}

// A currency with its rates on the record page: the record-detail grid of a screen.
class RatesOnTheCard : public TFStdAdo {
public:
    TDDSet lines;
    QStringList buttons;
    RatesOnTheCard() : TFStdAdo("FKurKart", "Döviz ve Kurları") {
        tDBG.eTableName = "DOVIZ";
        tDBG.eOrder = "KODU";
        setDesignColumns({{"KODU", "Kodu", 60}, {"ADI", "Adı", 150}});
        lines.eTableName = "DOVIZISL";
        lines.eOrder = "TARIH";
        lines.setMaster(&tDBG, "KODU", "KODU");
        setRecordDetail(&lines, {{"TARIH", "Tarih", 90}, {"KUR1", "Alış", 60}});
    }

protected:
    void recordDetailButton(const QString& field) override { buttons << field; }
};

} // namespace

class TestStdForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::registerFormTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        App().SecurityOn = false;
        App().MdiMode = false;
        App().UserGroup.clear();
    }

    // A first open writes the design file; the filter row narrows by case-insensitive prefix, "%" lists all,
    // a title click sorts, the search box finds the row.
    void listFilterSortAndSearch() {
        TestDatabase t;
        currencies();
        TFDoviz form;
        form.start(0);
        QVERIFY(QFile::exists(InstallFolder::path("Tnm/FDoviz.tnm")));
        IniFile design(InstallFolder::path("Tnm/FDoviz.tnm"));
        QCOMPARE(design.keys("Alanlar"), QStringList({"KODU", "ADI", "TCMBKODU"}));
        QCOMPARE(design.read("Alanlar", "ADI"), QString("Döviz Adı,200"));
        QCOMPARE(design.read("Zorunlu Alanlar", "KODU"), QString("Döviz Kodu"));
        QCOMPARE(form.LCount->text(), QString("Toplam : 4 Kayıt"));
        QCOMPARE(form.tDBG.recordCount(), 4);

        typeInto(form.filterEdit("ADI"), "ingiliz");
        QTest::keyClick(form.filterEdit("ADI"), Qt::Key_Return);
        QCOMPARE(column(form, "KODU"), QStringList({"GBP"}));
        typeInto(form.filterEdit("ADI"), "%");
        QTest::keyClick(form.filterEdit("ADI"), Qt::Key_Return);
        QCOMPARE(form.tDBG.recordCount(), 4);
        tap(form.findChild<QPushButton*>("SBSil"));
        QCOMPARE(form.filterEdit("ADI")->text(), QString());

        form.show();
        QTest::mouseClick(form.DBG->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(form.DBG->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(form.sortField(), QString("KODU"));
        QCOMPARE(column(form, "KODU"), QStringList({"EURO", "GBP", "TL", "USD"}));
        QCOMPARE(form.listModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Döviz Kodu"));

        typeInto(form.EAra, "gb");
        QCOMPARE(form.DBG->currentIndex().row(), 1);
    }

    // "&Ekle" then "&Kaydet": a mandatory field left empty is refused in the form's words and nothing is
    // written; filled, the row is stored and audited. A post the engine refuses while closing keeps the
    // form open on the record.
    void addSaveAndCloseKeepsRecord() {
        TestDatabase t;
        t.db().eUserCode = "ADMIN";
        currencies();
        TFDoviz form;
        form.start(0);
        form.show();
        tap(form.command("NewRec"));
        QCOMPARE(form.PC->currentIndex(), 1);
        typeInto(editor(form, "ADI"), "İSVİÇRE FRANGI");
        tap(form.command("BtnKaydet"));
        QCOMPARE(t.ui().texts("error").last(),
                 QString("KODU Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu Alanı Doldurunuz"));
        QCOMPARE(form.PC->currentIndex(), 1);
        typeInto(editor(form, "KODU"), "CHF");
        tap(form.command("BtnKaydet"));
        QCOMPARE(form.PC->currentIndex(), 0);
        QCOMPARE(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='CHF'"), QString("İSVİÇRE FRANGI"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM LOG WHERE ISLEM='EKLE' AND KAYITNO='CHF'"), QString("1"));

        tap(form.command("NewRec"));
        typeInto(editor(form, "KODU"), "USD"); // the key is taken
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(form.PC->currentIndex(), 1);
        QVERIFY(t.ui().texts("error").last().startsWith("Kayıt yapılamadı : "));
        QCOMPARE(editor(form, "KODU")->text(), QString("USD"));
        tap(form.command("BtnVazgec"));
        QVERIFY(form.close());
    }

    // The record-detail grid: its rows change only with the record's save, both written or neither; Vazgeç
    // and "Satır &Sil  " touch nothing stored; a new row opens its designed column, the "…" asks the screen.
    void recordDetailSavedWithTheRecord() {
        TestDatabase t;
        currencies();
        const QDate day = ProgramDate();
        const auto date = [&](const QDate& d) { return t.db().dialect().toDb(d, FieldKind::Date); };
        RunSQL("INSERT INTO DOVIZISL (TARIH,KODU,KUR1) VALUES (?,'USD',30)", {date(day.addDays(-1))});
        const auto count = [](const QString& code) {
            return SqlLookup("SELECT COUNT(*) FROM DOVIZISL WHERE KODU='" + code + "'");
        };
        RatesOnTheCard form;
        form.start(0);
        form.show();
        IniFile design(InstallFolder::path("Tnm/FKurKart.tnm"));
        QCOMPARE(design.read("Record Form Detay Alanlar", "KUR1"), QString("Alış,60"));
        QCOMPARE(design.read("Record Form Detay Parametreleri", "Edit Buton Kolonu"), QString("TARIH"));
        QCOMPARE(design.read("Record Form Detay Parametreleri", "Otomatik Acilacak Kolon"), QString("KUR1"));

        form.DBG->selectRow(column(form, "KODU").indexOf("USD"));
        tap(form.command("EditRec"));
        QVERIFY(form.RDBD->isVisible());
        QAbstractItemModel* grid = form.RDBD->model();
        QCOMPARE(grid->rowCount(), 1);
        form.RDBD->selectRow(0);
        tap(form.command("BtnSatirSil"));
        QCOMPARE(grid->rowCount(), 0);
        tap(form.command("BtnVazgec"));
        QCOMPARE(count("USD"), QString("1"));

        form.DBG->selectRow(column(form, "KODU").indexOf("USD"));
        tap(form.command("EditRec"));
        QCOMPARE(grid->rowCount(), 1);
        QTest::keyClick(form.RDBD, Qt::Key_Insert);
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(openEditor(form.RDBD));
        QCOMPARE(form.RDBD->currentIndex().column(), 1);
        QTest::keyClick(openEditor(form.RDBD), Qt::Key_Escape);
        form.RDBD->edit(grid->index(1, 0));
        auto* button = form.RDBD->findChild<QAction*>("EditButton");
        QVERIFY(button);
        button->trigger();
        QCOMPARE(form.buttons, QStringList({"TARIH"}));
        QVERIFY(grid->setData(grid->index(1, 0), day));
        QVERIFY(grid->setData(grid->index(1, 1), 31));
        form.RDBD->selectRow(0);
        tap(form.command("BtnSatirSil"));
        QCOMPARE(count("USD"), QString("1")); // nothing written before the save
        tap(form.command("BtnKaydet"));
        QCOMPARE(form.PC->currentIndex(), 0);
        QCOMPARE(count("USD"), QString("1"));
        QCOMPARE(SqlLookup("SELECT KUR1 FROM DOVIZISL WHERE KODU='USD'"), QString("31"));

        // A stray Down on the last row adds one empty row at most, and the save leaves it out.
        form.DBG->selectRow(column(form, "KODU").indexOf("USD"));
        tap(form.command("EditRec"));
        for (int i = 0; i < 2; ++i) {
            form.RDBD->setCurrentIndex(grid->index(grid->rowCount() - 1, 0));
            QTest::keyClick(form.RDBD, Qt::Key_Down);
            QTest::keyClick(openEditor(form.RDBD), Qt::Key_Escape);
        }
        QCOMPARE(grid->rowCount(), 2);
        tap(form.command("BtnKaydet"));
        QCOMPARE(form.PC->currentIndex(), 0);
        QCOMPARE(count("USD"), QString("1"));

        // A new currency with two rates of one day: the index refuses the rates, so the currency is not
        // written either, and the page keeps all that was typed; mended, both go in, the rates under its
        // code.
        tap(form.command("NewRec"));
        typeInto(editor(form, "KODU"), "CHF");
        typeInto(editor(form, "ADI"), "İSVİÇRE FRANGI");
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(form.RDBD, Qt::Key_Insert);
            QTest::keyClick(openEditor(form.RDBD), Qt::Key_Escape);
            QVERIFY(grid->setData(grid->index(i, 0), day));
            QVERIFY(grid->setData(grid->index(i, 1), 40 + i));
        }
        tap(form.command("BtnKaydet"));
        QVERIFY(t.ui().texts("error").last().startsWith("Detay kaydı yapılamadı : "));
        QCOMPARE(form.PC->currentIndex(), 1);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ WHERE KODU='CHF'"), QString("0"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(editor(form, "ADI")->text(), QString("İSVİÇRE FRANGI"));
        QVERIFY(grid->setData(grid->index(1, 0), day.addDays(-1)));
        tap(form.command("BtnKaydet"));
        QCOMPARE(form.PC->currentIndex(), 0);
        QCOMPARE(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='CHF'"), QString("İSVİÇRE FRANGI"));
        QCOMPARE(count("CHF"), QString("2"));
    }

    // " &Sil" on three selected rows, the engine refusing one: all three stay, the list as it was.
    void deleteIsAllOrNothing() {
        TestDatabase t;
        currencies();
        TFDoviz form;
        form.start(0);
        form.show();
        t.refuse("DOVIZ", "DELETE", "OLD.KODU = 'GBP'");
        form.DBG->selectAll();
        t.ui().enqueue(true);
        tap(form.command("DeleteRec"));
        QCOMPARE(t.ui().texts("question").last(),
                 QString("4 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ"), QString("4"));
        QCOMPARE(form.tDBG.recordCount(), 4);
        t.allow("DOVIZ", "DELETE");
        form.DBG->selectRow(3);
        t.ui().enqueue(true);
        tap(form.command("DeleteRec"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ"), QString("3"));
    }

    // Start mode 1 on a missing key opens a new record after the warning and closes with it saved; select
    // mode hands back the chosen key with 99.
    void startModesAndSelect() {
        TestDatabase t;
        currencies();
        TFDoviz form;
        form.start(1, "KODU=?", {"CHF"});
        QCOMPARE(t.ui().texts("warning").last(),
                 QString("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
        QCOMPARE(form.PC->currentIndex(), 1);
        QVERIFY(form.tDBG.state() == DataSetState::Insert);
        form.show();
        typeInto(editor(form, "KODU"), "CHF");
        tap(form.command("BtnKaydet"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.SelectedKey, QString("CHF"));

        TFDoviz edit;
        edit.start(1, "KODU=?", {"USD"});
        QVERIFY(edit.tDBG.state() == DataSetState::Edit);
        QCOMPARE(editor(edit, "ADI")->text(), QString("ABD DOLARI"));

        QString key;
        whenShown<TFDoviz>([](TFDoviz* f) {
            typeInto(f->EAra, "EU");
            QTest::keyClick(f->EAra, Qt::Key_Return);
            f->DBG->setFocus();
            tap(f->command("SelectRec"));
        });
        QCOMPARE(formsui::SelectFromForm([](QWidget* p) { return new TFDoviz(p); }, {}, {}, &key), 99);
        QCOMPARE(key, QString("EURO"));
    }

    // The group's row for the form decides each command; a group that may not list it is refused.
    void rights() {
        TestDatabase t;
        currencies();
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        App().UserLevel = 9;
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) VALUES "
               "('KASA','Döviz Listesi',1,0,0,0,1,0,1,1,0)");
        TFDoviz form;
        form.start(0);
        QVERIFY(!form.command("NewRec")->isEnabled());
        QVERIFY(!form.command("DeleteRec")->isEnabled());
        QVERIFY(form.command("PrintRec")->isEnabled());
        QVERIFY(!(form.listModel()->flags(form.listModel()->index(0, 1)) & Qt::ItemIsEditable));

        RunSQL("UPDATE USERD SET LISTE=0 WHERE KODU='KASA'");
        QCOMPARE(formsui::OpenStdForm<TFDoviz>(0, true), 0);
        QCOMPARE(t.ui().texts("info").last(),
                 QString("KASA Kodlu Grup veya Kullanıcının Döviz Listesi Formunu Açma Yetkisi Yok"));
        // By name too, the row of the form's caption decides.
        formsui::OpenFormByName("FDoviz", 0);
        QCOMPARE(t.ui().texts("info").last(), QString("FDoviz Adlı Formu Açma Yetkiniz Yok"));
        App().SecurityOn = false;
    }

    // Without the edit, add and select rights the list's other ways in stay shut too: a double click
    // opens no record, "Kaydet ve &Yeni" adds no second one, Enter in select mode chooses nothing.
    void rightsHoldOnEveryPath() {
        TestDatabase t;
        currencies();
        App().SecurityOn = true;
        App().UserGroup = "KASA";
        RunSQL("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) VALUES "
               "('KASA','Döviz Listesi',1,0,0,0,0,0,0,0,0)");
        TFDoviz form;
        form.start(0);
        form.show();
        const QRect cell = form.DBG->visualRect(form.listModel()->index(0, 0));
        QTest::mouseDClick(form.DBG->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(form.PC->currentIndex(), 0);
        QVERIFY(form.tDBG.state() == DataSetState::Browse);

        TFDoviz one; // opened on one record, as a caller may
        one.start(1, "KODU=?", {"USD"});
        one.show();
        typeInto(editor(one, "ADI"), "DOLAR");
        tap(one.command("BtnKaydetYeni"));
        QCOMPARE(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='USD'"), QString("DOLAR"));
        QVERIFY(one.tDBG.state() == DataSetState::Browse); // saved, and no new one begun

        TFDoviz picker;
        picker.setSelectMode(true);
        picker.start(0);
        picker.show();
        picker.DBG->setFocus();
        QTest::keyClick(&picker, Qt::Key_Return);
        QCOMPARE(picker.result(), 0);
        App().SecurityOn = false;
    }

    // A rate being typed is saved, not dropped, when the day is changed meanwhile.
    void rateBeingTypedIsKept() {
        TestDatabase t;
        currencies();
        settlementui::TFKurGir form;
        form.start(0);
        form.show();
        tap(form.command("NewRec"));
        typeInto(editor(form, "KODU"), "USD");
        typeInto(editor(form, "KUR3"), "32,5");
        form.dtpTarih->setDate(ProgramDate().addDays(-1));
        QCOMPARE(SqlLookup("SELECT KUR3 FROM DOVIZISL WHERE KODU='USD'"), QString("32.5"));
        QCOMPARE(form.PC->currentIndex(), 0);
    }

    // Forms opening as tabs: one instance, brought forward when opened again, its tab gone with it.
    void tabsBesideTheMainScreen() {
        TestDatabase t;
        currencies();
        App().MdiMode = true;
        formsui::FormTabs tabs;
        QCOMPARE(formsui::OpenStdForm<TFDoviz>(), 0);
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.tabText(0), QString("Döviz Listesi"));
        QPointer<QWidget> open = tabs.form("FDoviz");
        QVERIFY(open && open->isVisible());
        formsui::OpenStdForm<TFDoviz>();
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.form("FDoviz"), open.data());
        open->close();
        QTRY_VERIFY(!open);
        QCOMPARE(tabs.count(), 0);
    }

    // A form by name takes its settings from its FORMLAR row: title, date filter, tabs; the program's own
    // grid screens get a row of their own when they first open, kept out of the list of forms by name.
    void formByNameKeepsItsSettingsInItsRow() {
        TestDatabase t;
        currencies();
        RunSQL("INSERT INTO DOVIZISL (TARIH,KODU,KUR3) VALUES (?,'USD',32),(?,'EURO',35),(?,'USD',31)",
               {t.db().dialect().toDb(ProgramDate(), FieldKind::Date),
                t.db().dialect().toDb(ProgramDate(), FieldKind::Date),
                t.db().dialect().toDb(ProgramDate().addDays(-1), FieldKind::Date)});
        RunSQL("INSERT INTO FORMLAR "
               "(FORMADI,CAPTION,ETABLENAME,EORDER,TARIHALANI,TABALAN,TABS,LBASLIK,CLASSNAME) "
               "VALUES ('FKurlar','Kurlar','DOVIZISL','KODU','TARIH','KODU','USD,EURO','Günün "
               "Kurları','TFStdDev')");
        App().MdiMode = true;
        formsui::FormTabs tabs;
        formsui::OpenFormByName("FKurlar Günün Kurları");
        auto* form = qobject_cast<TFStdAdo*>(tabs.form("FKurlar"));
        QVERIFY(form);
        QCOMPARE(form->findChild<QLabel*>("FormunAdi")->text(), QString("Günün Kurları"));
        QVERIFY(form->cbTarihFiltreVar->isChecked());
        QCOMPARE(form->tDBG.recordCount(), 2); // today's
        QCOMPARE(form->TabG->tabText(1), QString("&1 USD"));
        form->setTab(1);
        QCOMPARE(column(*form, "KUR3"), QStringList({"32"}));
        form->close();
        QTRY_VERIFY(!tabs.form("FKurlar"));

        formsui::TFFormList list;
        list.start(0);
        QCOMPARE(SqlLookup("SELECT CLASSNAME FROM FORMLAR WHERE FORMADI='FFormList'"), QString("TFFormList"));
        QCOMPARE(forms::FormList::all().size(), 1);
    }

    // A deleted currency whose name holds an apostrophe comes back equal from the log.
    void logRestore() {
        TestDatabase t;
        t.db().eUserCode = "ADMIN";
        currencies();
        RunSQL("INSERT INTO DOVIZ (KODU,ADI,TCMBKODU) VALUES ('KKL','KUZEY''İN LİRASI','X')");
        {
            TFDoviz form;
            form.start(0, "KODU=?", {"KKL"});
            form.show();
            form.DBG->selectRow(0);
            t.ui().enqueue(true);
            tap(form.command("DeleteRec"));
        }
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ WHERE KODU='KKL'"), QString("0"));
        formsui::TFLog log;
        log.start(0, "ISLEM=?", {"SIL"});
        log.show();
        QCOMPARE(log.tDBG.recordCount(), 1);
        QVERIFY(!log.command("NewRec")->isEnabled());
        log.DBG->selectRow(0);
        tap(log.command("SelectRec")); // choosing the row shows it whole, as "&Yenile" does
        QCOMPARE(log.PC->currentIndex(), 2);
        log.PC->setCurrentIndex(0);
        tap(log.command("EditRec"));
        QCOMPARE(log.PC->currentIndex(), 2);
        QVERIFY(log.content()->toPlainText().contains("KUZEY'İN LİRASI"));
        tap(log.findChild<QPushButton*>("BtnGeriAl"));
        QCOMPARE(t.ui().texts("info").last(), QString("Silinen kayıt tabloya tekrar eklendi."));
        QCOMPARE(SqlLookup("SELECT ADI || '/' || TCMBKODU FROM DOVIZ WHERE KODU='KKL'"),
                 QString("KUZEY'İN LİRASI/X"));
    }

    // The parameters' passwords are never shown; a new one is stored as its hash and the log holds no value.
    void configPasswords() {
        TestDatabase t;
        t.db().eUserCode = "ADMIN";
        NamedPasswords::set("Ek Filitre Şifresi", "eski");
        formsui::TFConfig form(false);
        form.start(0);
        form.show();
        typeInto(form.filterEdit("KEYNAME"), "Ek Filitre");
        QTest::keyClick(form.filterEdit("KEYNAME"), Qt::Key_Return);
        QCOMPARE(form.tDBG.recordCount(), 1);
        QCOMPARE(form.listModel()->data(form.listModel()->index(0, 4), Qt::DisplayRole).toString(),
                 QString("******"));
        QVERIFY(!(form.listModel()->flags(form.listModel()->index(0, 4)) & Qt::ItemIsEditable));
        whenShown<fwui::TFSifreGir>([](fwui::TFSifreGir* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(), "yeni123");
            d->accept();
        });
        form.DBG->selectRow(0);
        tap(form.command("EditRec"));
        QVERIFY(NamedPasswords::matches("Ek Filitre Şifresi", "yeni123"));
        QVERIFY(PasswordHash::isHash(ReadParam("Sistem", "Ek Filitre Şifresi", "")));
        QCOMPARE(
            SqlLookup(
                "SELECT COUNT(*) FROM LOG WHERE ICERIK1 LIKE '%yeni123%' OR DEGISIKLIK LIKE '%yeni123%'"),
            QString("0"));
    }

    // The design file drives the list: the date filter on today with its picker, the tabs from its keys,
    // the row limit when no filter is typed.
    void designFileDrivesTheList() {
        TestDatabase t;
        t.db().eUserCode = "ADMIN";
        currencies();
        TDDSet d;
        d.eTableName = "DOVIZ";
        d.open();
        for (const char* code : {"CHF", "JPY", "SEK"}) {
            d.append();
            d.setValue("KODU", code);
            d.post();
        }
        QVERIFY(d.locate("KODU", "SEK"));
        d.del();
        IniFile design(InstallFolder::path("Tnm/FLog.tnm"));
        design.write("Genel", "Tarih Filitresi Aktif", "1");
        design.write("Ilk Formdaki Tab Ayarlari", "Tab de kullanilacak Alan", "ISLEM");
        design.write("Ilk Formdaki Tab Ayarlari", "1", "EKLE");
        design.write("Ilk Formdaki Tab Ayarlari", "2", "SIL");
        design.write("Max", "Açılırken Max Kayıt", "2");
        formsui::TFLog log;
        log.start(0);
        log.show();
        QVERIFY(log.cbTarihFiltreVar->isVisible() && log.cbTarihFiltreVar->isChecked());
        QCOMPARE(log.filterEdit("TARIH")->text(), ProgramDate().toString("dd.MM.yyyy"));
        QVERIFY(log.findChild<QDateEdit*>("dtpTARIH"));
        QCOMPARE(log.TabG->count(), 3);
        QCOMPARE(log.TabG->tabText(2), QString("&2 SIL"));
        QCOMPARE(log.LCount->text(), QString("Toplam : 4 Kayıt"));
        log.setTab(2);
        QCOMPARE(log.tDBG.recordCount(), 1);
        log.cbTarihFiltreVar->setChecked(false);
        QCOMPARE(log.filterEdit("TARIH")->text(), QString());
        log.setTab(0);
        QCOMPARE(log.LCount->text(), QString("İlk 2 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    }

    // "Formda Gözükecek Alanları Seç": the chosen columns go back to the design file with one width.
    void columnChooser() {
        TestDatabase t;
        currencies();
        NamedPasswords::set("Sistem Şifresi", "9999");
        TFDoviz form;
        form.start(0);
        form.show();
        whenShown<formsui::TFKolonD>([](formsui::TFKolonD* d) {
            d->moveAllLeft();
            d->available()->setCurrentItem(d->available()->findItems("ADI", Qt::MatchExactly).first());
            d->moveRight();
            d->accept();
        });
        t.ui().enqueue(QString("9999"));
        form.chooseColumns();
        IniFile design(InstallFolder::path("Tnm/FDoviz.tnm"));
        QCOMPARE(design.keys("Alanlar"), QStringList({"ADI"}));
        QCOMPARE(design.read("Alanlar", "ADI"), "Döviz Adı," + QString::number(form.DBG->width() - 39));
        QCOMPARE(form.listModel()->columnCount(), 1);
    }

    // A master and detail chosen by name, asked once and kept in the design file; the shared tick list.
    void genericFormAndTickList() {
        TestDatabase t;
        currencies();
        RunSQL("INSERT INTO DOVIZISL (TARIH,KODU,KUR3) VALUES (?,'USD',32),(?,'EURO',35)",
               {t.db().dialect().toDb(ProgramDate(), FieldKind::Date),
                t.db().dialect().toDb(ProgramDate(), FieldKind::Date)});
        t.ui().enqueue(QString("DOVIZ"));
        t.ui().enqueue(QString("DOVIZISL"));
        t.ui().enqueue(QString("KODU"));
        formsui::TFGeneric form("Kur Tablosu");
        form.start(0);
        form.show();
        IniFile design(InstallFolder::path("Tnm/Kur Tabl.tnm"));
        QCOMPARE(design.read("Generic Form Tanimlari", "Detail Table Name"), QString("DOVIZISL"));
        form.DBG->selectRow(column(form, "KODU").indexOf("USD"));
        tap(form.command("BtnDetay"));
        QCOMPARE(form.PC->currentIndex(), 2);
        QCOMPARE(form.tD.recordCount(), 1);
        QCOMPARE(form.tD.asFloat("KUR3"), 32.0);
        QCOMPARE(form.findChild<QLabel*>("LCountD")->text(), QString("Toplam : 1 Kayıt"));
        whenShownNamed("DetayKayit", [](QDialog* d) {
            qobject_cast<QLineEdit*>(d->findChild<QWidget*>("edKUR3"))->setText("33");
            tap(d->findChild<QPushButton*>("BtnKaydet"));
        });
        form.DBD->selectRow(0);
        tap(form.findChild<QPushButton*>("BtnDetayDuzelt"));
        QCOMPARE(SqlLookup("SELECT KUR3 FROM DOVIZISL WHERE KODU='USD'"), QString("33"));
        form.DBD->selectRow(0);
        t.ui().enqueue(true);
        tap(form.findChild<QPushButton*>("BtnDetaySil"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZISL WHERE KODU='USD'"), QString("0"));
        QCOMPARE(form.tD.recordCount(), 0);
        formsui::TFGeneric again("Kur Tablosu"); // nothing asked the second time
        again.start(0);
        QCOMPARE(again.tD.eTableName, QString("DOVIZISL"));

        formsui::TFLCSecim list;
        list.setItems({"BAR", "RESTORAN", "TERAS"}, {"BAR"});
        QCOMPARE(list.ticked(), QStringList({"BAR"}));
        list.toggleAll();
        QCOMPARE(list.ticked().size(), 3);
        list.toggleAll();
        QCOMPARE(list.ticked(), QStringList());
    }

    // "Ya&z" prints at once with one record print and asks which with two; "&Listele" prints the list
    // under its title after the output kind and the question. The design key is written on first use and
    // prints banded designs: the record's own (made when missing, nothing printed), then text forms when off.
    void prints() {
        TestDatabase t;
        currencies();
        QStringList printed;
        WriteParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "0"); // records to the preview too
        output::Templates().OutputKind = 0;
        output::Templates().Preview = [&printed](const QString&, const QStringList& lines) {
            printed = lines;
            return true;
        };
        output::Templates().BandedPreview = [&printed](const output::PreparedReport& r, const QString&) {
            printed = r.pages.value(0).lines();
            return true;
        };
        auto restore = qScopeGuard([] { output::Templates() = output::TemplateState{}; });
        TFDoviz form;
        form.start(0);
        form.show();
        form.DBG->selectRow(column(form, "KODU").indexOf("USD"));
        tap(form.command("PrintRec"));
        IniFile design(InstallFolder::path("Tnm/FDoviz.tnm"));
        QCOMPARE(design.read("Yazdır", "FRF Dizaynı Kullan"), QString("1"));
        QCOMPARE(design.read("Raporlar", "FDoviz Formu"), QString("FDoviz"));
        QVERIFY(QFile::exists(InstallFolder::path("FR3/FDoviz.FR3")));
        QVERIFY(printed.isEmpty());
        QVERIFY2(t.ui().texts("info").last().contains("FDoviz.FR3 tasarımı oluşturuldu"),
                 qPrintable(t.ui().texts("info").join('|')));
        output::BandedDesign banded;
        QVERIFY(banded.fromXml(R"(<report><page name="Page1"><band name="T" kind="ReportTitle" height="20">
            <memo name="M" left="0" top="0" width="400" height="16">KAYIT [frDB."KODU"] [frDB."ADI"]</memo>
            </band></page></report>)"));
        QVERIFY(banded.save(InstallFolder::path("FR3/FDoviz.FR3")));
        tap(form.command("PrintRec"));
        QCOMPARE(printed, QStringList{"KAYIT USD ABD DOLARI"}); // the record the list stands on

        design.write("Yazdır", "FRF Dizaynı Kullan", "0");
        tap(form.command("PrintRec"));
        // The whole value: the default design's brackets are as wide as the column.
        QVERIFY2(printed.join('|').contains("|ADI                  : ABD DOLARI   "),
                 qPrintable(printed.join('|')));

        t.writeTemplate("FDovizK.Rpf", "KISA [KODU]\r\n");
        design.write("Raporlar", "Kısa Form", "FDovizK");
        whenShown<formsui::TFRPFSec>([](formsui::TFRPFSec* d) {
            d->LB->setCurrentItem(d->LB->findItems("Kısa Form", Qt::MatchExactly).first());
            d->accept();
        });
        tap(form.command("PrintRec"));
        QCOMPARE(printed.value(0).trimmed(), QString("KISA USD"));

        whenShown<outputui::TFLCTuru>([](outputui::TFLCTuru* d) { d->report(); });
        t.ui().enqueue(true);
        tap(form.command("Report"));
        QCOMPARE(t.ui().texts("question").last(), QString("Döviz Listesi Yazdırılacaktır. Emin misiniz ? "));
        QVERIFY2(printed.join('\n').contains("Döviz Listesi") &&
                     printed.join('\n').contains("İNGİLİZ STERLİNİ"),
                 qPrintable(printed.join('|')));
        QVERIFY(QFile::exists(InstallFolder::path("Tsr/FDoviz.Lst")));
    }

    // "Table Edit": a program table in the grid, edited in place; rows deleted all or none.
    void tableEdit() {
        TestDatabase t;
        currencies();
        formsui::TFTableEdit screen;
        QVERIFY(screen.tableCB->findText("DOVIZ") >= 0);
        screen.showTable("DOVIZ");
        QAbstractItemModel* model = screen.grid->model();
        QCOMPARE(model->rowCount(), 4);
        const int name = screen.table.fieldIndex("ADI");
        QVERIFY(model->setData(model->index(0, name), "AVRO BÖLGESİ"));
        QCOMPARE(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='EURO'"), QString("AVRO BÖLGESİ"));
        screen.grid->setCurrentIndex(model->index(0, 0));
        t.ui().enqueue(true);
        screen.deleteRows();
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ"), QString("3"));
    }

    // The day's rates: another day shown by the picker, F2 copies them to the business date.
    void rateEntry() {
        TestDatabase t;
        currencies();
        const QDate today = ProgramDate();
        RunSQL("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,'USD',30,31,32,33)",
               {t.db().dialect().toDb(today.addDays(-1), FieldKind::Date)});
        settlementui::TFKurGir form;
        form.start(0);
        form.show();
        QCOMPARE(form.tDBG.recordCount(), 0);
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(t.ui().texts("error").last(), QString("Kurları almak istediğiniz güne gidiniz!"));
        form.dtpTarih->setDate(today.addDays(-1));
        QCOMPARE(form.tDBG.recordCount(), 1);
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(form.dtpTarih->date(), today);
        QCOMPARE(column(form, "KUR3"), QStringList({"32"}));
    }
};

QTEST_MAIN(TestStdForm)
#include "test_std_form.moc"
