// A standard form's design file: written from the form's layout on the first open, every key with its
// default; read back as edited (captions with commas, widths that are not numbers, a row limit that is
// not a whole number); the tabs; the record prints and the banded switch written when first asked.
#include "FormDesign.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "ListQuery.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using forms::FormDesign;
using testsupport::TestDatabase;

class TestFormDesign : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void designFile() {
        TestDatabase t;
        FormDesign::Defaults defaults;
        defaults.caption = "Döviz Kurları";
        defaults.list = {{"KODU", "Kodu", 60}, {"ADI", "Adı", 200}};
        defaults.required = {{"KODU", "Kodu"}};
        {
            FormDesign first("FDovizKurlari", defaults);
            QVERIFY(first.created());
            QCOMPARE(first.path(), InstallFolder::path("Tnm/FDovizKu.tnm"));
        }
        IniFile file(InstallFolder::path("Tnm/FDovizKu.tnm"));
        for (auto [section, key, value] :
             {std::tuple{"Alanlar", "KODU", "Kodu,60"},
              {"Alanlar", "ADI", "Adı,200"},
              {"Zorunlu Alanlar", "KODU", "Kodu"},
              {"Genel", "Tarih Filitresi Aktif", "0"},
              {"Genel", "Tablodaki Tarih Alaninin Adi", "TARIH"},
              {"Genel", "Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor", "0"},
              {"Genel", "Listeden Bilgi Girilemesin", "0"},
              {"Genel", "Detay Listeden Bilgi Girilemesin", "0"},
              {"Başlık", "Liste Başlığı", "Döviz Kurları"},
              {"Başlık", "Kart Başlığı", "Döviz Kurları"},
              {"Başlık", "Detay Başlığı", "Döviz Kurları"},
              {"Ilk Formdaki Tab Ayarlari", "Tab Genisligi", "0"},
              {"Gorunum", "Ilk Form Buyuklugu (1:Normal,2:Max)", "1"},
              {"Max", "Açılırken Max Kayıt", "1000"}})
            QCOMPARE(file.read(section, key), QString(value));
        QVERIFY(file.contains("Ilk Formdaki Tab Ayarlari", "Tab de kullanilacak Alan"));
        QVERIFY(!file.contains("Yazdır", "FRF Dizaynı Kullan")); // written with the first record print

        // As a site edits it.
        file.write("Alanlar", "ADI", "Adı, Soyadı,120");
        file.write("Alanlar", "TUTAR", "Tutar,geniş");
        file.write("Max", "Açılırken Max Kayıt", "12,5");
        file.write("Ilk Formdaki Tab Ayarlari", "Tab de kullanilacak Alan", "sehir");
        file.write("Ilk Formdaki Tab Ayarlari", "1", "İSTANBUL");
        file.write("Ilk Formdaki Tab Ayarlari", "3", "ANKARA");
        FormDesign again("FDovizKurlari", defaults);
        QVERIFY(!again.created());
        QStringList columns;
        for (const FormDesign::Column& c : again.listColumns())
            columns << c.field + "|" + c.caption + "|" + QString::number(c.width);
        QCOMPARE(columns, (QStringList{"KODU|Kodu|60", "ADI|Adı, Soyadı|120", "TUTAR|Tutar|30"}));
        QCOMPARE(again.rowLimit(), 1000);
        QCOMPARE(again.requiredFields().value("KODU"), QString("Kodu"));
        QCOMPARE(again.tabField(), QString("SEHIR"));
        const QStringList tabs = again.tabCaptions();
        QCOMPARE(tabs, (QStringList{"&0 HEPSI", "&1 İSTANBUL", "&2 ANKARA"}));
        QCOMPARE(forms::ListQuery::tabValue(tabs[1]), QString("İSTANBUL"));

        QVERIFY(again.bandedRecordPrint());
        QCOMPARE(IniFile(again.path()).read("Yazdır", "FRF Dizaynı Kullan"), QString("1"));
        QCOMPARE(again.recordPrints(), (QMap<QString, QString>{{"FDovizKu Formu", "FDovizKu"}}));
        // A detail grid the file does not know yet is written as the form has it.
        defaults.detail = {{"TARIH", "Tarih", 80}};
        FormDesign third("FDovizKurlari", defaults);
        QCOMPARE(third.detailColumns().value(0).caption, QString("Tarih"));
        QCOMPARE(IniFile(third.path()).read("Detay Alanlar", "TARIH"), QString("Tarih,80"));
    }
};

QTEST_GUILESS_MAIN(TestFormDesign)
#include "test_form_design.moc"
