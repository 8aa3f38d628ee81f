#pragma once

#include <QString>

namespace fw {
class TDDSet;
}

namespace pos {

// The guest check as a banded document ("Yazdir", "Adisyon Cıktısında FR3 Kullan" on): ADISYON.FR3 a page at
// a time, or a long check (with this terminal's "Uzun Adisyonlari Çok Sayfada Bas" "1", more lines than
// "1.Sayfada Adisyon kalemleri sayisi") in parts of that many lines by COUNTER: ADISYONP1.FR3, ADISYONP2.FR3,
// … and ADISYONPSON.FR3, each after its paper prompt.
class BandedCheck {
public:
    static bool on();
    static bool invoiceOn();
    // True only when every page or part reached the printer.
    static bool print(fw::TDDSet& check, fw::TDDSet& lines, const QString& printer);
    // The lines of one part: the next `count` after `after` (by COUNTER), with TUTAR and URUNADI; lines
    // whose product is gone stay in.
    static void openPart(fw::TDDSet& part, int counter, qint64 after, int count);
    // The check's VAT rows (qKDV, the third dataset of the check and invoice designs): food, drink and other
    // ("Yiyecek", "İçecek", "Diğer"), each with TURU, TOPLAM, MATRAH and KDV. Left closed without a check.
    static void openVat(fw::TDDSet& vat, fw::TDDSet& check);
    // "Adisyon Tasarımı" / "Fatura Tasarımı" with banded output: the design in the designer over the open
    // check, its lines and its VAT rows. False when it did not open.
    static bool design(const QString& name, fw::TDDSet& check, fw::TDDSet& lines);
};

} // namespace pos
