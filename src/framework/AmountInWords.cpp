#include "AmountInWords.h"

#include "Messages.h"

#include <cmath>

namespace fw {

namespace {

const char* const kOnes[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
const char* const kTens[] = {"",     "On",     "Yirmi",  "Otuz",   "Kırk",
                             "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};

QString threeDigits(int group) {
    const int h = group / 100, t = group / 10 % 10, o = group % 10;
    QString text;
    if (h == 1)
        text += "Yüz";
    else if (h > 1)
        text += QString::fromUtf8(kOnes[h]) + "Yüz";
    return text + QString::fromUtf8(kTens[t]) + QString::fromUtf8(kOnes[o]);
}

} // namespace

QString AmountWords::NumberToWords(qint64 number) {
    if (number <= 0)
        return {};
    // Fifteen digits: trillions, billions, millions, thousands, units.
    const QString digits = QString::number(number).rightJustified(15, '0').right(15);
    int groups[5];
    for (int i = 0; i < 5; ++i)
        groups[i] = digits.mid(i * 3, 3).toInt();
    QString result = threeDigits(groups[4]);
    if (groups[3] == 1)
        result = "Bin" + result;
    else if (!threeDigits(groups[3]).isEmpty())
        result = threeDigits(groups[3]) + "Bin" + result;
    const char* const names[] = {"Trilyon", "Milyar", "Milyon"};
    for (int i = 2; i >= 0; --i) {
        const QString words = threeDigits(groups[i]);
        if (!words.isEmpty())
            result = words + names[i] + result;
    }
    return result;
}

QString AmountWords::AmountInWords(double amount) {
    // Work on the decimal text so that a half is a half as written, not as stored in binary.
    const QString text = QString::number(std::abs(amount), 'f', 9);
    const int point = int(text.indexOf('.'));
    qint64 lira = text.left(point).toLongLong();
    const QString fraction = text.mid(point + 1); // nine digits
    qint64 kurus = fraction.left(2).toLongLong();
    const QString rest = fraction.mid(2);
    const QString half = "5" + QString(rest.size() - 1, '0');
    if (rest > half || (rest == half && kurus % 2 == 1))
        ++kurus;
    if (kurus == 100) {
        ++lira;
        kurus = 0;
    }
    if (amount < 0) {
        // Both parts of a negative amount are negative and read as nothing: a refund
        // never reads as its kuruş alone.
        lira = -lira;
        kurus = -kurus;
    }
    return Translate("YALNIZ:") + NumberToWords(lira) + "TL" + "-" + NumberToWords(kurus) + "KR" +
           Translate(" tur. ");
}

double AmountWords::tlToYtl(qint64 tl) {
    const qint64 rest = tl % 10000;
    return double(tl - rest) / 1000000.0 + (rest >= 5000 ? 0.01 : 0.0);
}

} // namespace fw
