/*
 * Prints the guest check through banded designs, either as one document or in parts fed on
 * separate sheets. print decides between the two from the number of stored lines; openPart fetches
 * each part's lines and openVat builds the VAT rows that go with every document. The check dataset
 * must be open on the wanted check, since its FISCOUNTER and totals are read from there.
 */
#include "BandedCheck.h"

#include "BandedReports.h"
#include "Messages.h"
#include "Parameters.h"
#include "SchemaCatalog.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace pos {

using namespace fw;

// Any value but "0" turns this on, an empty one included.
bool BandedCheck::on() {
    return ReadParam("Yazdir", "Adisyon Cıktısında FR3 Kullan", "0") != "0";
}

bool BandedCheck::invoiceOn() {
    return ReadParam("Yazdir", "Fatura Cıktısında FR3 Kullan", "0") != "0";
}

// Pages by the last COUNTER printed, not by an offset, so lines deleted between parts do not shift
// the next one. Leaving the stored TUTAR out keeps that name unique: 2 pieces at 15 give 30.
void BandedCheck::openPart(TDDSet& part, int counter, qint64 after, int count) {
    QStringList columns;
    for (const ColumnDef& c : SchemaCatalog::instance().table("ADSSATIR")->columns)
        if (c.name != "TUTAR") // the part's TUTAR is quantity times price
            columns << "A." + c.name;
    part.close();
    part.CommandText = "SELECT (A.ADET*A.BIRIMFIYAT) AS TUTAR, U.ADI AS URUNADI, " + columns.join(',') +
                       " FROM ADSSATIR A LEFT JOIN URUN U ON U.KODU=A.URUNKODU WHERE A.FISCOUNTER=? AND "
                       "A.COUNTER>? ORDER BY A.COUNTER LIMIT " +
                       QString::number(count);
    part.Params = {counter, after};
    part.open();
}

void BandedCheck::openVat(TDDSet& vat, TDDSet& check) {
    vat.close();
    if (!check.active() || check.isEmpty())
        return;
    // Builds the rows from the check's own fields, one SELECT a kind: prefix "Y" reads YTOPLAM,
    // YMATRAH and YKDV. The four values of a kind must be appended in the order of its
    // placeholders, 12 in all.
    QStringList rows;
    QVariantList values;
    const QList<std::pair<QString, QString>> kinds{{"Yiyecek", "Y"}, {"İçecek", "I"}, {"Diğer", "D"}};
    for (const auto& [kind, prefix] : kinds) {
        rows << "SELECT CAST(? AS VARCHAR(10)) AS TURU, CAST(? AS DOUBLE PRECISION) AS TOPLAM, CAST(? AS DOUBLE "
                "PRECISION) AS MATRAH, CAST(? AS DOUBLE PRECISION) AS KDV";
        values << kind << check.asFloat(prefix + "TOPLAM") << check.asFloat(prefix + "MATRAH")
               << check.asFloat(prefix + "KDV");
    }
    vat.CommandText = rows.join(" UNION ALL ");
    vat.Params = values;
    vat.open();
}

bool BandedCheck::design(const QString& name, TDDSet& check, TDDSet& lines) {
    TDDSet vat;
    openVat(vat, check);
    return output::BandedReports::design(true, name, {&check, &lines, &vat});
}

bool BandedCheck::print(TDDSet& check, TDDSet& lines, const QString& printer) {
    bool number = false;
    int perPart = ReadParam("Adisyon Basimi", "1.Sayfada Adisyon kalemleri sayisi", "40").toInt(&number);
    // The part loop needs a positive size to advance, so text that is no number, zero and
    // negatives all become 40.
    if (!number || perPart <= 0)
        perPart = 40;
    const int counter = check.asInt("FISCOUNTER");
    TDDSet vat;
    openVat(vat, check);
    auto q = FSDM->DB.exec("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {counter});
    const int count = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    // With 40 a part, 40 lines still print as one document and 41 are split.
    if (ReadStationParam("Adisyon", "Uzun Adisyonlari Çok Sayfada Bas", "1") != "1" || count <= perPart)
        return output::BandedReports::printDocument("ADISYON.FR3", {&check, &lines, &vat}, true, printer);
    qint64 last = -9999; // below every COUNTER
    TDDSet part;
    for (int k = 1;; ++k) {
        // For 90 lines at 40 a part, k=1 and k=2 reach 40 and 80, and k=3 reaches 120 and is
        // final: ADISYONP1, ADISYONP2, ADISYONPSON. The product is taken in 64 bits so that a huge
        // part size cannot overflow.
        openPart(part, counter, last, perPart);
        // Fewer lines than counted (some gone meanwhile) make this the last part: the totals still print.
        const bool final = qint64(perPart) * k >= count || part.recordCount() < perPart;
        ShowInfo(
            final ? QString(
                        "Adisyonun Son  Bölümü İçin Lütfen Kağıdı Yazıcıya Takınız  \rve TAMAM a basiniz...")
                  : "Adisyonun " + QString::number(k) +
                        ". Bölümü İçin Lütfen Kağıdı Yazıcıya Takınız  \rve TAMAM a basiniz...");
        const QString name = final ? QString("ADISYONPSON.FR3") : "ADISYONP" + QString::number(k) + ".FR3";
        if (!output::BandedReports::printDocument(name, {&check, &part, &vat}, false, printer))
            return false;
        if (final)
            return true;
        // Only a full part gets here, so a last record exists; its COUNTER is where the next part
        // starts.
        last = part.valueAt(part.recordCount() - 1, "COUNTER").toLongLong();
    }
}

} // namespace pos
