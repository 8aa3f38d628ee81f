/*
 * Fills a database and its installation folder with a restaurant that can be tried out at once.
 * DemoInstallation::write inserts the rows through put inside one transaction and, once that is
 * committed, writes the banded designs, copies the bundled report files, encodes the text
 * templates and sets printer parameters and passwords. Codes tie the tables together: a
 * department, product group, customer or agency code given in one block is used again in others,
 * so a change has to be followed through. Existing rows, files with content and settings with a
 * value are kept, so a second run adds what is absent.
 */
#include "DemoInstallation.h"

#include "AppContext.h"
#include "BandedDesign.h"
#include "BusinessDate.h"
#include "CodePage.h"
#include "FieldKind.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PrinterRouting.h"
#include "TMorvaneDB.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <QStringList>
#include <QVariantList>

namespace cli {

using fw::TMorvaneDB;

namespace {

// Inserts the row unless a row with the same key exists.
void put(TMorvaneDB& db, const QString& table, const QStringList& columns, const QVariantList& values,
         int keyColumns = 1) {
    // The first keyColumns entries of columns form the key, so callers must list the key columns
    // first. With keyColumns 2 and the columns DEPART, MASANO, KISIS the condition becomes
    // [DEPART]=? AND [MASANO]=?, bound to the first two values. keyColumns must be at least 1, or
    // WHERE would stand without a condition.
    QStringList where;
    QVariantList keys;
    for (int i = 0; i < keyColumns; ++i) {
        where << "[" + columns[i] + "]=?";
        keys << values[i];
    }
    auto q = db.exec("SELECT COUNT(*) FROM [" + table + "] WHERE " + where.join(" AND "), keys);
    // A row found by its key stays untouched even when its other columns differ. Prices, names or
    // dates edited by the user survive another run, and changed demo values do not reach a
    // database that already has the row.
    if (q.next() && q.value(0).toInt() > 0)
        return;
    // Table and column names become part of the statement text and come from literals in this
    // file, while the values are bound to the marks. columns and values must therefore have the
    // same length and the same order.
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << "[" + c + "]";
        marks << "?";
    }
    db.exec("INSERT INTO [" + table + "] (" + quoted.join(",") + ") VALUES (" + marks.join(",") + ")",
            values);
}

// The summary menu of the afternoon and late evening ("Özet"): drinks, starters and sweets.
bool summaryGroup(const QString& group) {
    // Compares the exact group code as stored in URUNGRUP, not the display name. write stores the
    // answer in the product's ADI4 as "1" or "0", so a new group stays outside the summary until
    // its code is added here.
    return QStringList{"MEZE", "TATLI", "SICAK", "SOGUK", "ALKOL", "KOKTEYL"}.contains(group);
}

// One entry of the products list, held as UTF-8 literals and turned into QString when write
// inserts it. An empty string means "not given" for currency and barcode. The pointers must not be
// null, because write looks at the first character of currency and kind.
struct Product {
    // Key of the URUN row. The RECETE and OZELLIK rows in write name some of these codes
    // literally, for example A01 and I01, so a renamed code has to be changed there too.
    const char* code;
    const char* name;
    // Has to be a KODU of the URUNGRUP rows in write. The code SOGUK also switches on HLISTE and
    // AI for the product, and SICAK switches on AI alone.
    const char* group;
    // Counted in the product's own currency, without conversion. write derives MALIYET as 35
    // percent of it, so 380 gives 133. For drinks in lira it also derives the price of department
    // 02 as 1.2 times this one, so 35 becomes 42.
    double price;
    // A code given here has to match a DOVIZ row; an empty one is stored as "TL". A drink with a
    // foreign currency gets no UFIYAT row, so B05 at 9 USD has no separate bar price.
    const char* currency; // empty: Turkish lira
    int place;            // preparation place: 1 kitchen, 2 bar
    // The first character also picks the KDV value of the product: '1' gives "10" and anything
    // else gives "20".
    const char* kind;     // "1" food, "2" drink
    // Has to be a KODU of the GELIRGRUP rows: 01 for food, 02 for drinks without alcohol, 03 for
    // drinks with it. It is a separate choice from kind, which does not tell 02 and 03 apart.
    const char* revenue;
    const char* barcode;
};

// A new product takes one line whose group, revenue and currency codes exist in the rows that
// write inserts. A line that repeats an earlier code is dropped without a message, because put
// already finds the first one.
const Product products[] = {
    {"C01", "MERCİMEK ÇORBASI", "CORBA", 95, "", 1, "1", "01", ""},
    {"C02", "EZOGELİN ÇORBASI", "CORBA", 95, "", 1, "1", "01", ""},
    {"C03", "YAYLA ÇORBASI", "CORBA", 100, "", 1, "1", "01", ""},
    {"C04", "İŞKEMBE ÇORBASI", "CORBA", 140, "", 1, "1", "01", ""},
    {"S01", "ÇOBAN SALATA", "SALATA", 110, "", 1, "1", "01", ""},
    {"S02", "MEVSİM SALATA", "SALATA", 120, "", 1, "1", "01", ""},
    {"S03", "GAVURDAĞI SALATA", "SALATA", 150, "", 1, "1", "01", ""},
    {"M01", "HUMUS", "MEZE", 120, "", 1, "1", "01", ""},
    {"M02", "HAYDARİ", "MEZE", 110, "", 1, "1", "01", ""},
    {"M03", "ACILI EZME", "MEZE", 110, "", 1, "1", "01", ""},
    {"M04", "SİGARA BÖREĞİ", "MEZE", 140, "", 1, "1", "01", ""},
    {"A01", "ADANA KEBAP", "IZGARA", 380, "", 1, "1", "01", ""},
    {"A02", "URFA KEBAP", "IZGARA", 380, "", 1, "1", "01", ""},
    {"A03", "İSKENDER", "IZGARA", 420, "", 1, "1", "01", ""},
    {"A04", "KUZU PİRZOLA", "IZGARA", 650, "", 1, "1", "01", ""},
    {"A05", "TAVUK ŞİŞ", "IZGARA", 320, "", 1, "1", "01", ""},
    {"A06", "KÖFTE", "IZGARA", 340, "", 1, "1", "01", ""},
    {"A07", "LEVREK IZGARA", "BALIK", 520, "", 1, "1", "01", ""},
    {"A08", "ÇUPRA IZGARA", "BALIK", 520, "", 1, "1", "01", ""},
    {"A09", "MANTARLI RİZOTTO", "ANAYEMEK", 360, "", 1, "1", "01", ""},
    {"A10", "BONFİLE", "ANAYEMEK", 32, "EURO", 1, "1", "01", ""},
    {"T01", "KÜNEFE", "TATLI", 210, "", 1, "1", "01", ""},
    {"T02", "BAKLAVA", "TATLI", 230, "", 1, "1", "01", ""},
    {"T03", "SÜTLAÇ", "TATLI", 130, "", 1, "1", "01", ""},
    {"T04", "DONDURMA", "TATLI", 120, "", 1, "1", "01", ""},
    {"I01", "TÜRK KAHVESİ", "SICAK", 80, "", 2, "2", "02", ""},
    {"I02", "ÇAY", "SICAK", 35, "", 2, "2", "02", ""},
    {"I03", "ESPRESSO", "SICAK", 90, "", 2, "2", "02", ""},
    {"I04", "CAPPUCCINO", "SICAK", 110, "", 2, "2", "02", ""},
    {"I05", "AYRAN", "SOGUK", 45, "", 2, "2", "02", "8690000000015"},
    {"I06", "KOLA", "SOGUK", 70, "", 2, "2", "02", "8690000000022"},
    {"I07", "MADEN SUYU", "SOGUK", 40, "", 2, "2", "02", "8690000000039"},
    {"I08", "SU 0,5 LT", "SOGUK", 25, "", 2, "2", "02", "8690000000046"},
    {"I09", "TAZE PORTAKAL SUYU", "SOGUK", 120, "", 2, "2", "02", ""},
    {"B01", "RAKI 35 CL", "ALKOL", 900, "", 2, "2", "03", "8690000000053"},
    {"B02", "RAKI TEK", "ALKOL", 220, "", 2, "2", "03", ""},
    {"B03", "BİRA 50 CL", "ALKOL", 160, "", 2, "2", "03", "8690000000060"},
    {"B04", "KIRMIZI ŞARAP KADEH", "ALKOL", 240, "", 2, "2", "03", ""},
    {"B05", "VİSKİ 12 YIL", "ALKOL", 9, "USD", 2, "2", "03", ""},
    {"B06", "ŞAMPANYA ŞİŞE", "ALKOL", 95, "EURO", 2, "2", "03", ""},
    {"B07", "MOJİTO", "KOKTEYL", 12, "USD", 2, "2", "03", ""},
};

// Templates for an 80 mm receipt printer (42 columns), in Windows-1254 as the program reads them.
const std::pair<const char*, const char*> templates[] = {
    {"SIPARIS.RPF", "<027064>\n"
                    "          SIPARIS  [DEPADI        ]\n"
                    " Masa: [MASANO  ] Garson: [GARSONKODU]\n"
                    " Tarih: [BUGUN   ]   Saat: [>BUSAAT ]\n"
                    " Urun                          Adet\n"
                    " ------------------------------ -----\n"
                    "{[URUNADI                     ] [>ADET]é   [ACIKLAMA                      ]}\n"
                    "\n"
                    "<027100005><029086000>\n"},
    {"ADISYON.RPF", "<027064>\n"
                    " [:UNVAN2                                ]\n"
                    " Adisyon: [ADISYONNO ]   Fiş: [>FISNO   ]\n"
                    " Masa: [MASANO ]  Garson: [GADI          ]\n"
                    " Tarih: [BUGUN   ]     Saat: [>BUSAAT ]\n"
                    " Ürün                   Adet      Tutar\n"
                    " ---------------------- ----- ----------\n"
                    "{[URUNADI             ] [>ADET] [$TUTAR  ]}\n"
                    "                  Ara Toplam: [$STOPLAM  ]\n"
                    "                     İndirim: [$INDTOPLAM]\n"
                    "                      Servis: [$SERVISTUTAR]\n"
                    "                      TOPLAM: [$TOPLAM   ]\n"
                    " [%TOPLAM                                ]\n"
                    "   Bizi tercih ettiğiniz için teşekkürler\n"
                    "<027100005><029086000>\n"},
    {"ADISYON1.RPF", "<027064>\n"
                     " [:UNVAN2                                ]\n"
                     " Check: [ADISYONNO ]     Receipt: [>FISNO ]\n"
                     " Table: [MASANO ]  Waiter: [GADI           ]\n"
                     " Date: [BUGUN   ]      Time: [>BUSAAT ]\n"
                     " Item                   Qty      Amount\n"
                     " ---------------------- ----- ----------\n"
                     "{[URUNADI             ] [>ADET] [$TUTAR  ]}\n"
                     "                    Subtotal: [$STOPLAM  ]\n"
                     "                    Discount: [$INDTOPLAM]\n"
                     "                   Service: [$SERVISTUTAR]\n"
                     "                       TOTAL: [$TOPLAM   ]\n"
                     "        Thank you for choosing us\n"
                     "<027100005><029086000>\n"},
    // A check left on the table: its first part with the lines so far, its closing part with
    // the lines since and the totals.
    {"ADSBAS.RPF", "<027064>\n"
                   " [:UNVAN2                                ]\n"
                   " Masa: [MASANO ]  Garson: [GADI          ]\n"
                   " Tarih: [BUGUN   ]     Saat: [>BUSAAT ]\n"
                   " Ürün                   Adet      Tutar\n"
                   " ---------------------- ----- ----------\n"
                   "{[URUNADI             ] [>ADET] [$TUTAR  ]}\n"
                   "                  Ara Toplam: [$STOPLAM  ]\n"
                   "<027100005><029086000>\n"},
    {"ADSSON.RPF", "<027064>\n"
                   " Masa: [MASANO ]         Fiş: [>FISNO   ]\n"
                   " Tarih: [BUGUN   ]     Saat: [>BUSAAT ]\n"
                   "{[URUNADI             ] [>ADET] [$TUTAR  ]}\n"
                   "                  Ara Toplam: [$STOPLAM  ]\n"
                   "                     İndirim: [$INDTOPLAM]\n"
                   "                    Servis: [$SERVISTUTAR]\n"
                   "                      TOPLAM: [$TOPLAM   ]\n"
                   " [%TOPLAM                                ]\n"
                   "<027100005><029086000>\n"},
    // The content alone, for pre-printed paper.
    {"ADISSON.RPF", "<027064>\n"
                    " Masa: [MASANO ]  Garson: [GADI          ]\n"
                    "{[URUNADI             ] [>ADET] [$TUTAR  ]}\n"
                    "                      TOPLAM: [$TOPLAM   ]\n"
                    "<027100005><029086000>\n"},
    // The short receipt after payment ("Ödeme Aldan Sonra Sadece Hesap Kapat Bilgisi Tekrar Yazsın").
    {"AdsHKapat.Rpf", "<027064>\n"
                      " [:UNVAN2                                ]\n"
                      "             HESAP KAPATILDI\n"
                      " Masa: [MASANO ]         Fiş: [>FISNO   ]\n"
                      " Tarih: [BUGUN   ]     Saat: [>BUSAAT ]\n"
                      "                      TOPLAM: [$TOPLAM   ]\n"
                      "                       Nakit: [$ONAKIT   ]\n"
                      "                     K.Kartı: [$OKK      ]\n"
                      "                       Bilet: [$OTICKET  ]\n"
                      "                  Açık Hesap: [$OACIK    ]\n"
                      "<027100005><029086000>\n"},
    // One part of a check split into equal parts ("Adisyonu Bölerek  Yazdir"): its share of each group.
    {"AdsBol.RPF", "<027064>\n"
                   " [:UNVAN2                                ]\n"
                   " Masa: [MASANO ]  Adisyon: [ADISYONNO ]\n"
                   " Tarih: [BUGUN   ]     Saat: [>BUSAAT ]\n"
                   "                    Yiyecek: [$YTOPLAM  ]\n"
                   "                     İçecek: [$ITOPLAM  ]\n"
                   "                      Diğer: [$DTOPLAM  ]\n"
                   "<027100005><029086000>\n"},
    // The booking form of the restaurant reservations.
    {"RestRez.Rpf", "<027064>\n"
                    "       RESTORAN REZERVASYON FİŞİ\n"
                    " Rezervasyon No: [>RESTREZID]\n"
                    " Tarih: [TARIH     ]   Saat: [SAAT ]\n"
                    " Masa : [MASA      ]   Durum: [DURUM     ]\n"
                    " Adı Soyadı: [ADISOYADI                   ]\n"
                    " Yetişkin: [>KISI]   Çocuk: [>CCK]\n"
                    " Not: [NOTU                               ]\n"
                    " Kaydeden: [YETKILI   ]\n"
                    "<027100005><029086000>\n"},
    {"DVFatura.RPF", "<027064>\n"
                     "                 FATURA\n"
                     " [:UNVAN2                                ]\n"
                     " Tarih: [BUGUN   ]     Fiş No: [>FISNO   ]\n"
                     " Sayın: [FUNVANI                         ]\n"
                     "        [FADRESI1                        ]\n"
                     "        [FADRESI2                        ]\n"
                     " V.D.: [FVD              ] [FVDNO         ]\n"
                     " Ürün                   Adet      Tutar\n"
                     " ---------------------- ----- ----------\n"
                     "{[URUNADI             ] [>ADET] [$TUTAR  ]}\n"
                     "                      Matrah: [$MATRAH   ]\n"
                     "                         KDV: [$KDV      ]\n"
                     "                      TOPLAM: [$TOPLAM   ]\n"
                     " [FYAZIYLA                                ]\n"
                     "<027100005><029086000>\n"},
};

// The banded check and invoice (used with "Adisyon Cıktısında FR3 Kullan" / "Fatura Cıktısında FR3 Kullan"),
// on A5; the base design of the automatic lists is the built-in one.
const char* const CheckDesign = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
    <page name="Page1" width="148" height="210" margin="8">
        <band name="ReportTitle1" kind="ReportTitle" height="84">
            <memo name="Unvan2" left="0" top="0" width="498" height="20" font-size="11" bold="1" align="center"></memo>
            <memo name="Baslik" left="0" top="24" width="498" height="18" font-size="10" bold="1" align="center">{TITLE}</memo>
            <memo name="M1" left="0" top="46" width="250" height="16" font-size="8">Masa: [frDB."MASANO"]   Fiş: [frDB."FISNO"]</memo>
            <memo name="M2" left="260" top="46" width="238" height="16" font-size="8" align="right">[Date] [Time]</memo>
            <memo name="M3" left="0" top="62" width="498" height="16" font-size="8">{LINE}</memo>
        </band>
        <band name="Header1" kind="Header" height="18">
            <memo name="H1" left="0" top="1" width="260" height="15" font-size="8" fill="#800000" color="#ffffff">Ürün</memo>
            <memo name="H2" left="263" top="1" width="60" height="15" font-size="8" align="right" fill="#800000" color="#ffffff">Adet</memo>
            <memo name="H3" left="326" top="1" width="80" height="15" font-size="8" align="right" fill="#800000" color="#ffffff">Fiyat</memo>
            <memo name="H4" left="409" top="1" width="89" height="15" font-size="8" align="right" fill="#800000" color="#ffffff">Tutar</memo>
        </band>
        <band name="MasterData1" kind="MasterData" height="16" dataset="frDB2">
            <memo name="D1" left="0" top="1" width="260" height="14" font-size="8" wrap="0">[frDB2."URUNADI"] [frDB2."URUNKODU"]</memo>
            <memo name="D2" left="263" top="1" width="60" height="14" font-size="8" align="right" format="%2.0f">[frDB2."ADET"]</memo>
            <memo name="D3" left="326" top="1" width="80" height="14" font-size="8" align="right" format="%2.2f">[frDB2."BIRIMFIYAT"]</memo>
            <memo name="D4" left="409" top="1" width="89" height="14" font-size="8" align="right" format="%2.2f">[frDB2."TUTAR"]</memo>
        </band>
        <band name="ReportSummary1" kind="ReportSummary" height="{HEIGHT}">
{TOTALS}
        </band>
        <band name="PageFooter1" kind="PageFooter" height="18">
            <memo name="Memo34" left="298" top="2" width="200" height="14" font-size="7" align="right">Sayfa [PAGE#] / [TOTALPAGES#]</memo>
        </band>
    </page>
</report>
)";

// Each row is "caption|field" and becomes two memos side by side: the caption at left 200 and the
// value of that frDB field at left 409. Rows start at 4 and advance by 18, so three rows lie at 4,
// 22 and 40. The integer division top / 18 numbers them 0, 1 and 2, which gives the distinct memo
// names S0, V0, S1, V1, S2 and V2.
QString totalsMemos(const QStringList& rows) {
    QString out;
    int top = 4;
    for (const QString& row : rows) {
        // Both halves are required, because p[1] is read without a test. They are pasted into the
        // XML unchanged, so a caption containing & or < would have to arrive already escaped.
        const QStringList p = row.split('|');
        const QString n = QString::number(top / 18), at = QString::number(top);
        out += "            <memo name=\"S" + n + "\" left=\"200\" top=\"" + at +
               "\" width=\"200\" height=\"16\" font-size=\"9\" bold=\"1\" align=\"right\">" + p[0] +
               "</memo>\n            <memo name=\"V" + n + "\" left=\"409\" top=\"" + at +
               "\" width=\"89\" height=\"16\" font-size=\"9\" bold=\"1\" align=\"right\" "
               "format=\"%2.2f\">[frDB.&quot;" +
               p[1] + "&quot;]</memo>\n";
        top += 18;
    }
    return out;
}

// Fills the four placeholders of CheckDesign. The replacements run one after the other on the
// growing text, so a title that itself contained {TOTALS} would have it expanded too. line and
// totals are XML fragments and must arrive escaped, and height has to cover the lowest memo in
// totals.
QString design(const QString& title, const QString& line, int height, const QString& totals) {
    return QString::fromUtf8(CheckDesign)
        .replace("{TITLE}", title)
        .replace("{LINE}", line)
        .replace("{HEIGHT}", QString::number(height))
        .replace("{TOTALS}", totals);
}

// The check and the invoice share one page frame and differ in the title, the line below it, the
// totals and the height of the summary band. Field names are quoted with &quot; in the inserted
// parts, which an XML parser reads back as plain quotation marks.
void writeDesigns() {
    fw::InstallFolder::ensureFolder("FR3");
    const QString check =
        design("ADİSYON", "Garson: [frDB.&quot;GARSONKODU&quot;]", 40, totalsMemos({"TOPLAM|TOPLAM"}));
    // The three totals rows end at 40 + 16 = 56, so the full-width FYAZIYLA line can start at 60.
    // It ends at 76, which fits the band height of 80. The check needs no more than 40, as its
    // single row ends at 20.
    const QString invoice =
        design("FATURA",
               "Sayın: [frDB.&quot;FUNVANI&quot;] [frDB.&quot;FADRESI1&quot;] [frDB.&quot;FADRESI2&quot;] "
               "V.D.: [frDB.&quot;FVD&quot;] [frDB.&quot;FVDNO&quot;]",
               80,
               totalsMemos({"Matrah|MATRAH", "KDV|KDV", "TOPLAM|TOPLAM"}) +
                   "            <memo name=\"Y\" left=\"0\" top=\"60\" width=\"498\" height=\"16\" "
                   "font-size=\"8\">[frDB.&quot;FYAZIYLA&quot;]</memo>\n");
    for (const auto& [name, text] :
         {std::pair{QString("ADISYON.FR3"), check}, {QString("DVFatura.FR3"), invoice}}) {
        const QString path = fw::InstallFolder::path("FR3/" + name);
        output::BandedDesign d;
        // The existence test comes first, so a design the user has changed is kept and the built
        // text is not even parsed. A text that fromXml rejects leaves no file behind.
        if (!QFileInfo::exists(path) && d.fromXml(text.toUtf8()))
            d.save(path);
    }
    const QString base = fw::InstallFolder::path("FR3/Sablon.FR3");
    // The base design follows the same rule as the two above, but comes from BandedDesign itself
    // and needs no parsing.
    if (!QFileInfo::exists(base))
        output::BandedDesign::builtIn().save(base);
}

// The report files kept with the program (demo/ of its sources): designs, report definitions and a form
// design, each where the installation has none; the demo's user report menu as this computer's own, unless
// it has one with items.
void writeReportFiles() {
    auto copy = [](const QString& from, const QString& to) {
        // QFile::copy refuses to overwrite, and the target may exist as an empty menu file, so it
        // is removed first. The callers must have decided beforehand that the target may be
        // replaced.
        QFile::remove(to);
        if (QFile::copy(from, to)) // a resource is read-only: the copy is the owner's to change
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    };
    for (QDirIterator it(":/demo", QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString from = it.next();
        // What follows the prefix is the path inside the installation folder: :/demo/FR3/X.FR3
        // becomes FR3/X.FR3. The folder layout of the resources is therefore the layout of the
        // installation.
        const QString relative = from.mid(QString(":/demo/").size());
        // Menu files do not keep their relative path. They go to the file named by UserMenuFile,
        // and the continue below keeps them from being copied into an MNU folder as well. Without
        // a UserMenuFile they are skipped.
        if (relative.startsWith("MNU/")) {
            const QString own = fw::App().UserMenuFile;
            // QFileInfo::size is 0 for an absent file as well as for an empty one, so both cases
            // are filled. If the resources hold several menus, the first one with content blocks
            // the later ones, because the size is read anew each time.
            if (!own.isEmpty() && QFileInfo(own).size() == 0)
                copy(from, own);
            continue;
        }
        if (QFileInfo::exists(fw::InstallFolder::path(relative)))
            continue;
        // QFile::copy does not create folders, so the target's folder has to exist before the
        // copy.
        fw::InstallFolder::ensureFolder(QFileInfo(relative).path());
        copy(from, fw::InstallFolder::path(relative));
    }
}

} // namespace

// put inserts rows but creates no tables, so these have to exist before the call. The transaction
// spans the inserts up to t.commit(); designs, templates, parameters and passwords come after it,
// so a failure there leaves the committed rows in place.
void DemoInstallation::write(TMorvaneDB& db) {
    fw::Transaction t(db);
    // The first entry spells out std::pair and so fixes the element type; the braces after it are
    // converted to that type. The tuple lists below work the same way, so the literals of their
    // first entry decide whether a column is int or double. The department codes return in the
    // tables, waiters, prices, discounts and printers.
    for (auto [code, name] : {std::pair{"01", "RESTORAN"},
                              {"02", "BAR"},
                              {"03", "LOBBY BAR"},
                              {"04", "HAVUZ"},
                              {"05", "PAKET SERVIS"}})
        put(db, "DEPART", {"KODU", "ADI", "YI", "TUR", "DEPOY", "DEPOI"},
            {QString(code), QString(name), 1, QString("B"), QString("MUTFAK"), QString("BAR")});

    // A run of tables for one department, numbered from 1 to count. seats is the same for the
    // whole run and is stored in KISIS.
    struct Plan {
        const char* department;
        // Stands directly before the number: an empty prefix gives 1 to 12, "B" gives B1 to B6 and
        // "PAKET0" gives PAKET01 to PAKET05. The zero belongs to the prefix and is not padding, so
        // a tenth delivery table would be called PAKET010.
        const char* prefix;
        int count;
        int seats;
    };
    // DEPART and MASANO form the key together, so two departments could use the same table number.
    // The five plans make 12 + 6 + 4 + 6 + 5 = 33 rows, with STATU and both positions at 0.
    for (const Plan& p :
         {Plan{"01", "", 12, 4}, Plan{"02", "B", 6, 2}, Plan{"03", "L", 4, 4}, Plan{"04", "H", 6, 4},
          Plan{"05", "PAKET0", 5, 1}}) // delivery orders: the first free PAKET table takes a call
        for (int i = 1; i <= p.count; ++i)
            put(db, "MASALAR", {"DEPART", "MASANO", "KISIS", "STATU", "XPOS", "YPOS"},
                {QString(p.department), QString(p.prefix) + QString::number(i), p.seats, 0, 0, 0}, 2);

    // The last element has to be a KODU of the DEPART rows above, and the card number goes into
    // GSIFRE. GKODU is the key, so a waiter renamed by the user keeps the new name.
    for (auto [code, name, card, dept] : {std::tuple{"01", "ALİ YILMAZ", "1001", "01"},
                                          {"02", "VELİ KAYA", "1002", "01"},
                                          {"03", "AYŞE DEMİR", "1003", "02"},
                                          {"04", "MEHMET ÖZ", "1004", "04"},
                                          {"05", "HASAN KURYE", "1005", "05"},
                                          {"06", "OSMAN KURYE", "1006", "05"}})
        put(db, "GARSON", {"GKODU", "GADI", "GSIFRE", "DEPKODU"},
            {QString(code), QString(name), QString(card), QString(dept)});

    // These eleven codes are the ones that products uses, and summaryGroup picks six of them. The
    // codes keep to plain ASCII letters, while the names beside them carry the Turkish ones, so
    // comparisons have to use the code.
    for (auto [code, name] : {std::pair{"CORBA", "ÇORBALAR"},
                              {"SALATA", "SALATALAR"},
                              {"MEZE", "MEZELER"},
                              {"IZGARA", "IZGARALAR"},
                              {"BALIK", "BALIKLAR"},
                              {"ANAYEMEK", "ANA YEMEKLER"},
                              {"TATLI", "TATLILAR"},
                              {"SICAK", "SICAK İÇECEKLER"},
                              {"SOGUK", "SOĞUK İÇECEKLER"},
                              {"ALKOL", "ALKOLLÜ İÇECEKLER"},
                              {"KOKTEYL", "KOKTEYLLER"}})
        put(db, "URUNGRUP", {"KODU", "ADI"}, {QString(code), QString(name)});
    for (auto [code, name] :
         {std::pair{"01", "YİYECEK"}, {"02", "ALKOLSÜZ İÇECEK"}, {"03", "ALKOLLÜ İÇECEK"}})
        put(db, "GELIRGRUP", {"KODU", "ADI"}, {QString(code), QString(name)});
    put(db, "STOKGRUP", {"KODU", "ADI"}, {QString("01"), QString("GENEL")});
    // Raw materials with their last purchase price and a few recipes: the X report's cost section and the
    // stock the end of day books into the kitchen ("MUTFAK") and bar ("BAR") stores.
    for (auto [code, name, price] : {std::tuple{"H01", "KUZU KIYMA (KG)", 650.0},
                                     {"H02", "MERCİMEK (KG)", 70.0},
                                     {"H03", "DOMATES (KG)", 35.0},
                                     {"H04", "YOĞURT (KG)", 90.0},
                                     {"H05", "LAVAŞ (ADET)", 4.0}})
        put(db, "STOK", {"KODU", "ADI", "SONALISF"}, {QString(code), QString(name), price});
    // Product and stock item form the key together, because A01 has two ingredients; with the
    // product alone the second would be skipped. A01 takes 0.2 of H01 and 2 of H05, which at the
    // SONALISF prices above comes to 130 + 8 = 138.
    for (auto [product, item, share] : {std::tuple{"A01", "H01", 0.2},
                                        {"A01", "H05", 2.0},
                                        {"C01", "H02", 0.08},
                                        {"S01", "H03", 0.25},
                                        {"M02", "H04", 0.15}})
        put(db, "RECETE", {"URUNKODU", "STOKKODU", "ORAN"}, {QString(product), QString(item), share}, 2);

    // The values follow the column list one for one, and several are derived. For A01, MALIYET is
    // 380 * 0.35 = 133, DOVIZ is "TL" because currency is empty, KDV is "10" because kind is "1",
    // and HLISTE, AI and ADI4 are zero. For I05 in group SOGUK those three are one. A10 has its
    // cost in euros like its price: 32 * 0.35 = 11.2.
    for (const Product& p : products)
        put(db, "URUN",
            {"KODU", "ADI", "GRUP", "FIYAT", "MALIYET", "DOVIZ", "HYERI", "TURU", "GGRUP", "KDV", "KALAN",
             "BARKOD", "HLISTE", "AI", "ADI5", "ADI4"},
            {QString(p.code), QString(p.name), QString(p.group), p.price, p.price * 0.35,
             QString(*p.currency ? p.currency : "TL"), p.place, QString(p.kind), QString(p.revenue),
             QString(*p.kind == '1' ? "10" : "20"), 100.0, QString(p.barcode),
             QString(p.group) == "SOGUK" ? 1 : 0,
             QString(p.group) == "SOGUK" || QString(p.group) == "SICAK" ? 1
                                                                        : 0, // free on all-inclusive board
             QString("1"), QString(summaryGroup(p.group) ? "1" : "0")});

    // The bar sells drinks dearer than the restaurant.
    for (const Product& p : products)
        if (*p.kind == '2' && !*p.currency)
            put(db, "UFIYAT", {"DEPART", "URUN", "FIYAT", "DOVIZK"},
                {QString("02"), QString(p.code), p.price * 1.2, QString("TL")}, 2);

    // Dollars and euros with the business day's rates, for the products priced in them (a new day
    // takes its rates from the central bank, or "duvoctl rates copy --date" of an earlier day).
    put(db, "DOVIZ", {"KODU", "ADI"}, {QString("USD"), QString("AMERIKAN DOLARI")});
    put(db, "DOVIZ", {"KODU", "ADI"}, {QString("EURO"), QString("EURO")});
    // The business date in the form in which the database dialect stores a date. It is part of the
    // key of the exchange rates and also dates the account movements further down, so both belong
    // to the same day.
    const QVariant day = db.dialect().toDb(fw::ProgramDate(), fw::FieldKind::Date);
    // The key is date and currency, so a run on a later business date adds rates for that date and
    // keeps the earlier ones. The last figure fills both KUR3 and KUR4: the USD row reads 41.50,
    // 42.80, 42.10, 42.10.
    for (auto [code, buying, selling, rate] :
         {std::tuple{"USD", 41.50, 42.80, 42.10}, {"EURO", 48.60, 50.10, 49.30}})
        put(db, "DOVIZISL", {"TARIH", "KODU", "KUR1", "KUR2", "KUR3", "KUR4"},
            {day, QString(code), buying, selling, rate, rate}, 2);

    // House accounts: checks left on them become their debit; their cards are read with "Bul".
    for (auto [id, code, name, card] :
         {std::tuple{1, "C001", "ÖRNEK TURİZM A.Ş.", "5001"}, {2, "C002", "DENİZ YILMAZ", "5002"}})
        put(db, "MUSTERI", {"MUSTERIID", "KODU", "UNVAN", "KARTNO", "IPTAL", "HLIMITI", "INDORAN", "TUR"},
            {id, QString(code), QString(name), QString(card), 0, 10000.0, 0, QString("AYLIK")});
    // A prepaid member card, a returned one (settled to zero), and debts carried over ("DEVIR") from before.
    put(db, "MUSTERI",
        {"MUSTERIID", "KODU", "UNVAN", "KARTNO", "IPTAL", "HLIMITI", "INDORAN", "TUR", "OSEKLI"},
        {3, QString("UYE003"), QString("SELİN AKSOY"), QString("5003"), 0, 0.0, 10, QString("YILLIK"),
         QString("NAKIT")});
    // IPTAL is 1 for this customer and 0 for the other five, which marks the returned card. Its
    // movements D4 and D5 below have to keep adding up to zero.
    put(db, "MUSTERI",
        {"MUSTERIID", "KODU", "UNVAN", "KARTNO", "IPTAL", "HLIMITI", "INDORAN", "TUR", "OSEKLI"},
        {4, QString("UYE004"), QString("MURAT ER"), QString("5004"), 1, 0.0, 0, QString("GUNLUK"),
         QString("NAKIT")});
    // Delivery customers: a call from their number puts their card and address on the delivery check.
    for (auto [id, code, name, phone, address] :
         {std::tuple{5, "P005", "EMRE ŞAHİN", "02165551010", "Bağdat Cad. 120/4"},
          {6, "P006", "ZEYNEP ARSLAN", "05325552020", "Moda Cad. 15 D:3"}})
        put(db, "MUSTERI", {"MUSTERIID", "KODU", "UNVAN", "TEL", "ADRES1", "ADRES2", "IPTAL", "TUR"},
            {id, QString(code), QString(name), QString(phone), QString(address), QString("KADIKÖY"), 0,
             QString("SATIS")});
    // Credit less debit gives the balances: UYE003 has 500 - 180 = 320 left, UYE004 has 100 - 100
    // = 0, and C001 owes 1250. The refund D5 is a negative ALACAK rather than a BORC, so the
    // credits of that customer cancel each other. ENO is the key, while id and code both have to
    // match the customer's MUSTERI row.
    for (auto [eno, id, code, debit, credit, kind] :
         {std::tuple{"D1", 3, "UYE003", 0.0, 500.0, "NAKIT"},
          {"D2", 3, "UYE003", 180.0, 0.0, "DEVIR"},
          {"D3", 1, "C001", 1250.0, 0.0, "DEVIR"},
          {"D4", 4, "UYE004", 0.0, 100.0, "KK"},
          {"D5", 4, "UYE004", 0.0, -100.0, "KK"}})
        put(db, "MUSTISL", {"ENO", "MUSTERIID", "KODU", "TARIH", "DEPT", "BORC", "ALACAK", "OSEKLI"},
            {QString(eno), id, QString(code), day, QString("KASA"), debit, credit, QString(kind)});
    // The hotel's front office (hotel mode, README): stays of every kind, room cards for persons 1 to 3,
    // the cash account "T9999" and staff cards; a departed room keeps its "G".
    const QDate today = fw::ProgramDate();
    auto date = [&db](const QDate& d) { return db.dialect().toDb(d, fw::FieldKind::Date); };
    // One stay for the CIN table, with room for three persons. names and cards run in parallel:
    // names[1] and cards[1] belong to the same guest, and an empty string leaves that position
    // unoccupied.
    struct Stay {
        // Key of CIN, and the link from REZKISI and from the restaurant booking, which uses 1001.
        // The value 9999 is the cash account, to which write gives no agency and no guest rows.
        int kno;
        // A leading G is what makes write treat the stay as departed and give it dates in the
        // past.
        const char* room;
        const char* names[3];
        const char* cards[3];
        const char* kind;
        // Stored in AUTHCODE. Stay 1005 has the value LOCKED and the others have empty text, not
        // NULL.
        const char* lock;
        const char* board;
        int adults;
    };
    const Stay stays[] = {
        {1001, "101", {"AYŞE KAYA", "ALİ KAYA", "CAN KAYA"}, {"7101", "7102", "7103"}, "SOLD", "", "HB", 2},
        {1002, "102", {"MEHMET DEMİR", "", ""}, {"7201", "", ""}, "COMP", "", "BB", 1},
        {1003, "103", {"ELİF ŞAHİN", "", ""}, {"7301", "", ""}, "FCOMP", "", "AI", 1},
        {1004, "104", {"OTEL MÜDÜRLÜĞÜ", "", ""}, {"", "", ""}, "H/USE", "", "RO", 1},
        {1005, "105", {"HASAN ÇELİK", "", ""}, {"7501", "", ""}, "SOLD", "LOCKED", "HB", 1},
        {1006, "G106", {"ZEYNEP ARSLAN", "", ""}, {"", "", ""}, "SOLD", "", "BB", 1},
        {9999, "T9999", {"PEŞİN SATIŞ", "", ""}, {"", "", ""}, "SOLD", "", "", 0}};
    for (const Stay& st : stays) {
        // A departed stay runs from four days ago to yesterday, the others from two days ago to
        // three days ahead. On a business date of the 10th that means the 6th to the 9th against
        // the 8th to the 13th.
        const bool departed = QString(st.room).startsWith('G');
        // Filled in the exact order of the CIN columns named below: 2 + 3 + 3 + 11 = 19 values. A
        // column added there without a value at the same place here would shift the ones after it.
        QVariantList values{st.kno, QString(st.room)};
        // An absent person is stored as NULL, not as empty text, here and in the card columns that
        // follow. Something is appended in either case, because skipping it would move the later
        // values into the wrong columns.
        for (const char* n : st.names)
            values << (*n ? QVariant(QString::fromUtf8(n)) : QVariant());
        for (const char* c : st.cards)
            values << (*c ? QVariant(QString(c)) : QVariant());
        // The agency text is the same as the KODU in ACENTA and the agency named in the discount
        // rule below, which ties these stays to that rule. The cash account gets NULL instead.
        values << QString(st.kind) << QString(st.lock) << 20000.0 << 0.0 << QString(st.board)
               << (st.kno == 9999 ? QVariant() : QVariant(QString("WEB TURİZM"))) << st.adults << 0
               << date(today.addDays(departed ? -4 : -2)) << date(today.addDays(departed ? -1 : 3))
               << QString("TC");
        // KNO is the key, so the dates are fixed when the stay is first inserted and do not move
        // forward with a later run.
        put(db, "CIN",
            {"KNO", "ODANO", "MADI1", "MADI2", "MADI3", "MKARTNO1", "MKARTNO2", "MKARTNO3", "KONAKLAMA",
             "AUTHCODE", "HLIMITI", "FOLYOIND", "PAN", "ACENTA", "KISI", "COCUK", "CITARIHI", "COUTTARIHI",
             "MUYRUK1"},
            values);
        // Number and name form the key together because stay 1001 has three persons; by number
        // alone the second and third would be taken for rows that exist.
        for (const char* n : st.names)
            if (*n && st.kno != 9999)
                put(db, "REZKISI", {"KNO", "ADI"}, {st.kno, QString::fromUtf8(n)}, 2);
    }
    // The discount table, at the bars (02, 03): a cumulative rule on food for everyone, the agency's priority
    // rule; and a rule a cashier chooses by hand ("İndirim Seç"); members found by name or card ("IndSor").
    put(db, "ACENTA", {"KODU", "ADI"}, {QString("WEB TURİZM"), QString("WEB TURİZM A.Ş.")});
    put(db, "REZKAYNAK", {"KODU", "ADI"}, {QString("WEB"), QString("İNTERNET")});
    put(db, "MISGRUP", {"KODU", "ADI"}, {QString("VIP"), QString("VIP MİSAFİR")});
    put(db, "REZGRUP", {"KODU", "ADI"}, {QString("GRUP1"), QString("KONGRE GRUBU")});
    // Both bounds are midnight at the start of their day, in the year of the business date. They
    // become BASTARIH and SONTARIH of the discount rules; a rule that already exists keeps the
    // year it was inserted with.
    const QDateTime yearStart(QDate(today.year(), 1, 1), QTime(0, 0)),
        yearEnd(QDate(today.year(), 12, 31), QTime(0, 0));
    // Keyed by name: the rule numbers are the table's own.
    for (auto [name, rate, priority, groups, agency, manual] :
         {std::tuple{"YİYECEK KÜMÜLATİF", 5.0, QVariant(0), "01,", "", 0},
          {"WEB TURİZM ANLAŞMASI", 10.0, QVariant(1), "01,02,", "WEB TURİZM,", 0},
          {"MÜDÜR İKRAMI", 20.0, QVariant(), "02,03,", "", 1}})
        put(db, "INDTANIM",
            {"INDADI", "INDORAN", "ONCELIGI", "URUNGRUBU", "ACENTA", "POSIND", "BASTARIH", "SONTARIH",
             "DEPART"},
            {QString(name), rate, priority, QString(groups), QString(agency), manual, yearStart, yearEnd,
             QString(manual ? "" : "02,03")});
    // The card number is the key, so two guests may share a name but not a card. The rate is
    // stored in INDORAN, and GELISSAYISI is 3 for both.
    for (auto [name, card, rate] :
         {std::tuple{"AYŞE KAYA", "90001001", 15.0}, {"DENİZ YILDIZ", "90001002", 10.0}})
        put(db, "MISAFIR", {"KARTNO", "ADI", "INDORAN", "GELISSAYISI"},
            {QString(card), QString(name), rate, 3});
    // The four staff cards differ in KARTTURU. The MUDUR card is the one with a discount, 10,
    // while the KREDILIMITI of 5000 is the same for the four.
    for (auto [code, name, card, kind, discount] : {std::tuple{"P001", "MURAT AKIN", "8001", "PERSONEL", 0.0},
                                                    {"P002", "SELİN ÖZ", "8002", "ODENMEZ", 0.0},
                                                    {"P003", "KEMAL YURT", "8003", "MUDUR", 10.0},
                                                    {"P004", "ZAYİ HESABI", "8004", "ZAYII", 0.0}})
        put(db, "PERSONEL", {"KODU", "ADISOYADI", "KARTNO", "KARTTURU", "INDORAN", "KREDILIMITI"},
            {QString(code), QString(name), QString(card), QString(kind), discount, 5000.0});
    // Master data kept on forms opened by name (FORMLAR): departments, tables, waiters, products, prices.
    for (auto [name, caption, table, order, required] :
         {std::tuple{"FDepart", "Departmanlar", "DEPART", "KODU", "KODU,ADI"},
          {"FMasalar", "Masalar", "MASALAR", "DEPART,MASANO", "DEPART,MASANO"},
          {"FGarson", "Garsonlar", "GARSON", "GKODU", "GKODU,GADI"},
          {"FUrunGrup", "Ürün Grupları", "URUNGRUP", "KODU", "KODU,ADI"},
          {"FUrun", "Ürünler", "URUN", "KODU", "KODU,ADI,GRUP"},
          {"FUFiyat", "Departman Fiyatları", "UFIYAT", "DEPART,URUN", "DEPART,URUN"},
          {"FGelirGrup", "Gelir Grupları", "GELIRGRUP", "KODU", "KODU,ADI"}})
        put(db, "FORMLAR",
            {"FORMADI", "CAPTION", "ETABLENAME", "EORDER", "ZORUNLUALAN", "CLASSNAME", "TASARIMAKTIF"},
            {QString(name), QString::fromUtf8(caption), QString(table), QString(order), QString(required),
             QString("TFStdDev"), 1});
    // Two restaurants that take table bookings, with their tables and a menu for every weekday.
    for (auto [id, name, persons, order, prefix, count, menus] :
         {std::tuple{1, "ALAKART TÜRK", 30, 1, "T", 10,
                     QStringList{"Mercimek Çorbası, Kuzu Tandır, Fırın Sütlaç",
                                 "Ezogelin, Adana Kebap, Baklava", "Yayla Çorbası, Hünkar Beğendi, Kazandibi",
                                 "Tarhana, İskender, Künefe", "Domates Çorbası, Karnıyarık, Revani",
                                 "Balık Çorbası, Levrek Buğulama, Helva", "Işkembe, Testi Kebabı, Aşure"}},
          {2, "İTALYAN", 20, 2, "I", 8,
           QStringList{"Minestrone, Lazanya, Tiramisu", "Bruschetta, Risotto, Panna Cotta",
                       "Caprese, Pizza Margherita, Gelato", "Carpaccio, Ravioli, Cannoli",
                       "Antipasti, Osso Buco, Tiramisu", "Focaccia, Spaghetti Vongole, Affogato",
                       "Arancini, Pizza Quattro Formaggi, Panna Cotta"}}}) {
        // Eight fixed values followed by the menus fill the fifteen columns below, so a menu list
        // has to hold exactly seven entries. count is stored as TMASA and also drives the table
        // loop, which keeps the stated number and the inserted tables in step.
        QVariantList values{id, QString(name), persons, count, 1, 0, order, 1};
        for (const QString& m : menus)
            values << m;
        put(db, "RESTTANIM",
            {"RESTID", "RESTADI", "TKISI", "TMASA", "AKTIF", "KAPALIGUN", "SIRA", "CCKKABUL", "MENU1",
             "MENU2", "MENU3", "MENU4", "MENU5", "MENU6", "MENU7"},
            values);
        // Numbers are padded to two digits, so prefix T gives T01 to T10; the booking below relies
        // on that form with T03. The test for 3 comes before the test for 2, so table 6 gets 6
        // seats, not 4, and tables 1 to 5 get 2, 4, 6, 4 and 2. Five tables stand in a row: number
        // 7 lies at XPOS 1, YPOS 1.
        for (int n = 1; n <= count; ++n)
            put(db, "RESTMASA", {"SALONID", "MASANO", "KISIS", "XPOS", "YPOS"},
                {id, QString(prefix) + QString("%1").arg(n, 2, 10, QChar('0')),
                 n % 3 == 0   ? 6
                 : n % 2 == 0 ? 4
                              : 2,
                 (n - 1) % 5, (n - 1) / 5},
                2);
    }
    // Tonight's booking of room 101 at the Turkish restaurant.
    put(db, "RESTREZERV",
        {"RESTREZID", "TARIH", "MASA", "SAAT", "KNO", "ADISOYADI", "KISI", "CCK", "ITARIHI", "YETKILI",
         "RESTID", "DURUM"},
        {1, db.dialect().toDb(QDateTime(today, QTime(0, 0)), fw::FieldKind::DateTime), QString("T03"),
         db.dialect().toDb(QDateTime(today, QTime(20, 0)), fw::FieldKind::DateTime), 1001,
         QString("101 AYŞE KAYA"), 2, 0,
         db.dialect().toDb(QDateTime(today, QTime(9, 0)), fw::FieldKind::DateTime), QString("DEMO"), 1,
         QString("KESIN")});
    // KODU names a product and ADI one of its options, so both form the key; with KODU alone the
    // second option of A01 would be skipped. FIYATI is 0 except for the option of A03 at 30.
    put(db, "OZELLIK", {"KODU", "ADI", "FIYATI"}, {QString("A01"), QString("ACILI"), 0.0}, 2);
    put(db, "OZELLIK", {"KODU", "ADI", "FIYATI"}, {QString("A01"), QString("BOL SOĞANLI"), 0.0}, 2);
    put(db, "OZELLIK", {"KODU", "ADI", "FIYATI"}, {QString("I01"), QString("ORTA ŞEKERLİ"), 0.0}, 2);
    put(db, "OZELLIK", {"KODU", "ADI", "FIYATI"}, {QString("I01"), QString("SADE"), 0.0}, 2);
    put(db, "OZELLIK", {"KODU", "ADI", "FIYATI"}, {QString("A03"), QString("EKSTRA TEREYAĞI"), 30.0}, 2);
    t.commit();

    // The generated designs come first, so writeReportFiles finds them present and skips a bundled
    // file with the same path. Swapping the two calls would let the bundled file win.
    writeDesigns();
    writeReportFiles();
    fw::InstallFolder::ensureFolder("Tsr");
    // Because writeReportFiles has already run, a bundled template of the same name takes
    // precedence over the literal text here, just as one edited by the user does.
    for (const auto& [name, body] : templates) {
        const QString path = fw::InstallFolder::path(QString("Tsr/") + name);
        if (QFileInfo::exists(path))
            continue;
        QByteArray bytes;
        // The literals are UTF-8 with bare line feeds; the file gets CR LF and one byte for each
        // character, so Ü takes one byte where UTF-8 needs two and the columns stay aligned. When
        // encode returns false no file is created, because it is opened inside this branch.
        if (fw::CodePage::encode(QString::fromUtf8(body).replace("\n", "\r\n"), "CP1254", &bytes)) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    }
    // The other slips (ADSARA, ODENMEZ) start as copies of the guest check.
    for (const char* copy : {"ADSARA.RPF", "ODENMEZ.RPF"})
        if (!QFileInfo::exists(fw::InstallFolder::path(QString("Tsr/") + copy)))
            QFile::copy(fw::InstallFolder::path("Tsr/ADISYON.RPF"),
                        fw::InstallFolder::path(QString("Tsr/") + copy));
    // The demo's printers are files in Yazicilar/ beside the program, so that tickets and checks can be read
    // without a printer; a real one is set with duvoctl param set "Yazici Ayarlari" (README).
    using output::PrinterRouting;
    // Made absolute because the parameters below store this folder with a file name appended, and
    // a later start of the program may have a different working directory.
    const QString folder = QFileInfo(fw::InstallFolder::ensureFolder("Yazicilar")).absoluteFilePath();
    // Every department prints its checks, invoices and roll checks; the restaurant cooks, the bars pour.
    QList<std::tuple<QString, PrinterRouting::Purpose, QString>> printers{
        {"01", PrinterRouting::orderGroup(1), "mutfak.prn"},
        {"01", PrinterRouting::orderGroup(2), "bar.prn"}};
    // Adds to the two restaurant entries above: 4 * 3 slips and 3 bar entries bring the list to
    // 17. The file names are shared between departments, so checks from 01 and 04 both go to
    // adisyon.prn.
    for (const char* department : {"01", "02", "03", "04"}) {
        printers.append({department, PrinterRouting::Purpose::Check, "adisyon.prn"});
        printers.append({department, PrinterRouting::Purpose::Invoice, "fatura.prn"});
        printers.append({department, PrinterRouting::Purpose::RollCheck, "rulo.prn"});
        // Department 01 has its entry for order group 2 in the initial list, so this test avoids a
        // second one.
        if (QString(department) != "01")
            printers.append({department, PrinterRouting::orderGroup(2), "bar.prn"});
    }
    // An empty value counts as not set. A printer chosen by the user stays, while a setting
    // cleared on purpose is filled again on the next run. Reading and writing build the key with
    // the same call, so the test and the value concern the same parameter.
    for (const auto& [department, purpose, file] : printers)
        if (fw::ReadParam("Yazici Ayarlari", PrinterRouting::key(department, purpose), "").isEmpty())
            fw::WriteParam("Yazici Ayarlari", PrinterRouting::key(department, purpose), folder + "/" + file);
    // This setting and the ones after it are tested one by one under the same rule, and so are the
    // named passwords at the end. A partly configured installation therefore receives just the
    // values it lacks.
    if (fw::ReadParam("Restoran", "Rezervasyon Fiş Yazıcısı", "").isEmpty())
        fw::WriteParam("Restoran", "Rezervasyon Fiş Yazıcısı", folder + "/rezervasyon.prn");
    // "Açık Adisyonları Yaz" prints all checks of a department into one file as well.
    if (fw::ReadParam("Adisyon", "Açık Adisyonları Toplu Halde Yazacak Yazıcı", "").isEmpty())
        fw::WriteParam("Adisyon", "Açık Adisyonları Toplu Halde Yazacak Yazıcı", folder + "/toplu.prn");
    // Order tickets are printed in the demo.
    if (fw::ReadParam("Siparis", "Siparis Cıktıları Verilsin", "").isEmpty())
        fw::WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
    // Deleting, lowering, giving away a line, changing a price, keeping the salons, tables and
    // waiters and the settings ask the manager's password (README).
    for (const char* name : {"Adisyon Satir Sil", "Adisyon Satir Azalt", "Adisyon Satir Ikram",
                             "Fiyat Degistir Yetkisi", "Salon Masa Garson", "Sistem Şifresi"})
        if (fw::NamedPasswords::stored(name).isEmpty())
            fw::NamedPasswords::set(name, ManagerPassword);
}

} // namespace cli
