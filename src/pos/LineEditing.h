#pragma once

#include <QString>

namespace pos {

class TFDM;

// Changes to the current line of the open check (tAdsSatir's current row):
// the line buttons, the popup of the lines grid and the line items of the
// "Masa İşlemleri" menu. Each returns false when it changed nothing; refusals
// are shown as messages.
class LineEditing {
public:
    static bool increase(TFDM& fdm);
    static bool decrease(TFDM& fdm);
    static bool remove(TFDM& fdm);
    static bool complimentary(TFDM& fdm);
    static bool setPerson(TFDM& fdm, int person);
    // The note of the current line ("az pişmiş"), printed on its order ticket; an unsent line only.
    static bool setNote(TFDM& fdm, const QString& note);
    // "Fiyatı Değiştir" and "Toplam Fiyattan Birim Fiyatı Bul": the typed text, asked by the caller.
    static bool changePrice(TFDM& fdm, const QString& typed);
    static bool priceFromTotal(TFDM& fdm, const QString& typed);
    static bool splitLine(TFDM& fdm);
    // The quantity typed into the lines grid; the stock follows the difference.
    static bool setQuantity(TFDM& fdm, const QString& typed);
    // The two price items as the menu runs them: the password, then the amount asked ("Tutar").
    static bool askPrice(TFDM& fdm);
    static bool askPriceFromTotal(TFDM& fdm);

private:
    static bool hasLine(TFDM& fdm);
};

} // namespace pos
