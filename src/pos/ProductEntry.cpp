#include "ProductEntry.h"

#include "Clock.h"
#include "Errors.h"
#include "FastSale.h"
#include "LinePricing.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TicketPrints.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace pos {

using namespace fw;

namespace {

// Names in the order of the Turkish alphabet (Ç after C, İ after I), on both engines.
bool turkishBefore(const QString& a, const QString& b) {
    static const QCollator turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    return turkish.compare(a, b) < 0;
}

bool departmentPricedOnly() {
    return ReadParam("Adisyon", "Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin", "0") == "1";
}

// The filters of the menu and of the department-priced groups, with their values.
void filters(bool summary, bool activeOnly, QString* sql) {
    if (summary)
        *sql += " AND URUN.ADI4='1'";
    if (activeOnly)
        *sql += " AND URUN.ADI5='1'";
}

// Whether a stored line and the line a tap would make agree in every column the merge groups on.
// Adds `q` to the check's unsent, unprinted line that agrees with the product
// as it would be priced now in every column the merge groups on and has no
// note, as it is stored (not as this screen last read it), in one statement;
// the key of that line, or nothing when there is none.
std::optional<qint64> addToEqualLine(int check, const QString& code, const LinePricing::Product& p,
                                     int person, double q) {
    auto r = FSDM->DB.exec(
        "UPDATE ADSSATIR SET ADET=ADET+? WHERE COUNTER=(SELECT MIN(COUNTER) FROM ADSSATIR WHERE "
        "FISCOUNTER=? AND URUNKODU=? AND SIP=0 AND YAZ=0 AND BIRIMFIYAT=? AND "
        "COALESCE(GARSONKODU,'')=COALESCE(?,'') "
        "AND COALESCE(H,0)=? AND COALESCE(INDORAN,0)=0 AND COALESCE(INDID,'')='' AND "
        "COALESCE(GGRUP,'')=COALESCE(?,'') "
        "AND COALESCE(HHOUR,0)=0 AND COALESCE(ACIKLAMA,'')=''" +
            TicketPrints::unclaimed() + ") RETURNING COUNTER",
        {q, check, code, p.price, Pos().CurrentWaiter, person, p.revenueGroup});
    if (!r.next())
        return std::nullopt;
    return r.value(0).toLongLong();
}

} // namespace

QList<MenuGroup> ProductEntry::groups(const QString& department, bool summary, bool activeOnly) {
    // The two fixed entries are rows drawn from STOKGRUP: without a row there, there are none.
    QList<MenuGroup> list;
    auto stock = FSDM->DB.exec("SELECT TOP 1 KODU FROM STOKGRUP");
    if (stock.next())
        list = {{QuickList, " HIZLI LISTE"}, {All, " HEPSI"}};
    stock.finish();
    QString sql;
    QVariantList values;
    if (departmentPricedOnly()) {
        sql = "SELECT URUNGRUP.KODU AS KODU, URUNGRUP.ADI AS ADI FROM URUNGRUP,URUN WHERE "
              "URUNGRUP.KODU=URUN.GRUP "
              "AND URUN.KODU IN (SELECT URUN FROM UFIYAT WHERE DEPART=?)";
        filters(summary, activeOnly, &sql);
        sql += " GROUP BY URUNGRUP.KODU,URUNGRUP.ADI";
        values << department;
    } else {
        // The department's own list of group codes, each bound.
        const QStringList codes =
            ReadParam("Adisyon", department + " Nolu Departmanda Satılan Urun Gruplari", "")
                .split(',', Qt::SkipEmptyParts);
        sql = "SELECT KODU,ADI FROM URUNGRUP";
        if (!codes.isEmpty()) {
            QStringList marks;
            for (const QString& c : codes) {
                marks << "?";
                values << c.trimmed();
            }
            sql += " WHERE KODU IN (" + marks.join(',') + ")";
        }
    }
    QList<MenuGroup> found;
    auto q = FSDM->DB.exec(sql, values);
    while (q.next())
        found << MenuGroup{q.value(0).toString(), q.value(1).toString()};
    std::stable_sort(found.begin(), found.end(),
                     [](const MenuGroup& a, const MenuGroup& b) { return turkishBefore(a.name, b.name); });
    return list + found;
}

QList<MenuProduct> ProductEntry::menu(const QString& group, bool summary, bool activeOnly,
                                      const QString& department) {
    QString sql = "SELECT KODU, ADI, KALAN, FIYAT FROM URUN WHERE 1=1";
    QVariantList values;
    if (group == QuickList) {
        sql += " AND HLISTE=1";
    } else if (group != All) {
        sql += " AND GRUP=?";
        values << group;
    }
    filters(summary, activeOnly, &sql);
    if (departmentPricedOnly()) {
        sql += " AND KODU IN (SELECT URUN FROM UFIYAT WHERE DEPART=?)";
        values << department;
    }
    const bool byName = ReadParam("Menü", "Ürünleri Adına Göre Alfabetik Sırala", "1") == "1";
    sql += " ORDER BY KODU";
    QList<MenuProduct> list;
    auto q = FSDM->DB.exec(sql, values);
    while (q.next())
        list << MenuProduct{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                            q.value(3).toDouble()};
    if (byName)
        std::stable_sort(list.begin(), list.end(), [](const MenuProduct& a, const MenuProduct& b) {
            return turkishBefore(a.name, b.name);
        });
    return list;
}

bool ProductEntry::setAllActive(bool active) {
    if (!AskYesNo(active ? "Tüm Ürünler Aktif Hale Gelecek Menüde Görünecektir. Emin misiniz ?"
                         : "Tüm Ürünler Pasif Hale Gelecek Menüde Görünmeyecektir. Emin misiniz ?"))
        return false;
    FSDM->DB.exec("UPDATE URUN SET ADI5=?", {QString(active ? "1" : "0")});
    return true;
}

QString ProductEntry::quantityText(double quantity) {
    QString text = Money::format(Money::round(quantity, 3), 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith(','))
        text.chop(1);
    return text == "-0" ? QStringLiteral("0") : text;
}

bool ProductEntry::readNumber(const QString& text, double* value) {
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    bool ok = false;
    const double v = turkish.toDouble(text.trimmed(), &ok);
    if (ok)
        *value = v;
    return ok;
}

double ProductEntry::quantity(const QString& text) {
    double q = 0;
    return readNumber(text, &q) ? q : 1; // only an empty or unreadable field counts as one
}

QString ProductEntry::keypad(const QString& field, const QString& key) {
    if (key == "Sil")
        return {};
    if (field == "1,5")
        return "1,5"; // one and a half stays until cleared
    return field + key;
}

void ProductEntry::tableInUse(TFDM& fdm) {
    PosStatements::setTableState(fdm.tAdisyon.asString("DEPKODU"), fdm.tAdisyon.asString("MASANO"),
                                 TableState::OrdersTaken);
}

ProductEntry::Result ProductEntry::enterFromMenu(TFDM& fdm, const QString& code, const QString& quantityText,
                                                 int person) {
    return enterProduct(fdm, code, quantity(quantityText), person);
}

ProductEntry::Result ProductEntry::enterProduct(TFDM& fdm, const QString& code, double q, int person) {
    if (!fdm.hasCheck()) {
        if (Pos().TableServiceMode)
            return Result::NoCheck;
        if (!FastSale::openRunningCheck(fdm))
            return Result::NoCheck;
    }
    if (Pos().TableServiceMode && fdm.tAdisyon.asString("MASANO").startsWith('Z')) {
        ShowBigMessage("Kapanmış Çekte Değişiklik Yapılamaz.", false, 20, "red");
        fdm.CloseCheckDatasets();
        return Result::Closed;
    }
    TDDSet& lines = fdm.tAdsSatir;
    std::optional<qint64> merged;
    fdm.ChangeTogether([&] {
        if (Pos().Options.mergeEqualLines) {
            // Taps on other terminals wait for this one (the check row is locked for the transaction), so
            // two taps never both add a line of one product.
            const int check = fdm.checkCounter();
            const LinePricing::Check priced{fdm.tAdisyon.asString("TUR"), fdm.tAdisyon.asString("DEPKODU"),
                                            fdm.tAdisyon.asString("DEPADI")};
            const LinePricing::Product p = LinePricing::price(code, priced);
            merged = addToEqualLine(check, code, p, person, q);
            if (merged) {
                PosStatements::changeStock(code, -q);
                fdm.RecalcTotals();
                return;
            }
        }
        lines.append();
        try {
            lines.setValue("H", person);
            lines.setValue("URUNKODU", code);
            lines.setValue("ADET", q);
            lines.post();
        } catch (...) {
            lines.cancel();
            throw;
        }
        // The stock follows the stored line, in the same transaction.
        PosStatements::changeStock(code, -q);
    });
    if (merged) {
        fdm.ReloadLines();
        lines.locate("COUNTER", *merged);
        return Result::Merged;
    }
    tableInUse(fdm);
    return Result::Added;
}

bool ProductEntry::readBarcode(const QString& barcodeIn, const QString& quantityText, QString* lookup,
                               double* q) {
    const QString barcode = barcodeIn.trimmed();
    bool numeric = false;
    int least = ReadParam("Barkod", "Barkod Uzunlugu", "13").trimmed().toInt(&numeric);
    if (!numeric)
        least = 13;
    if (barcode.isEmpty() || barcode.size() < least)
        return false;
    *lookup = barcode;
    *q = quantity(quantityText);
    if (ReadParam("Barkod", "Barkodlu Terazi Entegrasyonu", "0") == "1") {
        if (barcode.size() != 13)
            return false;
        if (barcode.startsWith("28")) {
            *lookup = barcode.left(7);
            *q = 1;
        } else if (barcode.startsWith("29")) {
            *lookup = barcode.left(7);
            *q = barcode.mid(7, 6).toDouble() / 10000; // six characters: grams and a tenth
        }
    }
    return true;
}

ProductEntry::Result ProductEntry::enterBarcode(TFDM& fdm, const QString& barcode,
                                                const QString& quantityText) {
    if (!fdm.hasCheck())
        return Result::NoCheck;
    QString lookup;
    double q = 1;
    if (!readBarcode(barcode, quantityText, &lookup, &q))
        return Result::Ignored;
    auto found = FSDM->DB.exec("SELECT KODU FROM URUN WHERE BARKOD=?", {lookup});
    if (!found.next())
        return Result::NotFound;
    const QString code = found.value(0).toString();
    found.finish();
    TDDSet& lines = fdm.tAdsSatir;
    // The current line takes more of its product unless it was sent (then a new line goes on).
    const bool current = !lines.isEmpty() && lines.recNo() >= 0 && lines.asString("URUNKODU") == code &&
                         !lines.asBool("SIP") && !lines.asBool("YAZ");
    if (current) {
        const qint64 key = lines.value("COUNTER").toLongLong();
        bool added = false;
        fdm.ChangeTogether([&] {
            added = TFDM::AddQuantity(key, q);
            if (added) {
                PosStatements::changeStock(code, -q); // a scan sells as a tap does
                fdm.RecalcTotals();
            }
        });
        fdm.ReloadLines();
        if (added) {
            lines.locate("COUNTER", key);
            return Result::Merged;
        }
        // sent from another terminal meanwhile: a new line
    }
    fdm.ChangeTogether([&] {
        lines.append();
        try {
            lines.setValue("H", 0);
            lines.setValue("URUNKODU", code);
            lines.setValue("ADET", q);
            lines.post();
        } catch (...) {
            lines.cancel();
            throw;
        }
        PosStatements::changeStock(code, -q);
    });
    tableInUse(fdm);
    return Result::Added;
}

} // namespace pos
