/*
 * Turns a downloaded publication into rates keyed by the program's own currency codes. parse
 * empties the result, lets isXml choose between the two readers and treats a page without a wanted
 * currency as a failure. Both readers deliver the values as trimmed text and convert no numbers.
 */
#include "CentralBankPage.h"

#include <QXmlStreamReader>

namespace settlement {

const QStringList& CentralBankPage::storedCodes() {
    static const QStringList codes{"USD", "EURO", "GBP", "CHF", "DKK", "NOK", "SEK"};
    return codes;
}

QString CentralBankPage::pageCode(const QString& storedCode) {
    return storedCode == "EURO" ? "EUR" : storedCode;
}

bool CentralBankPage::isXml(const QByteArray& page) {
    // Leading blanks are skipped, and the start of the page decides: an XML declaration or the
    // Tarih_Date element. Other content goes to the text reader.
    const QByteArray start = page.trimmed().left(64);
    return start.startsWith("<?xml") || start.startsWith("<Tarih_Date");
}

bool CentralBankPage::parse(const QByteArray& page, BankRates* rates, QString* error) {
    rates->clear();
    const bool ok = isXml(page) ? parseXml(page, rates, error) : parseText(page, rates, error);
    // Catches well-formed XML that lists none of the stored currencies; parseText reports an empty
    // result itself.
    if (ok && rates->isEmpty()) {
        *error = QStringLiteral("Kur sayfasında aranan dövizlerin hiçbiri yok.");
        return false;
    }
    return ok;
}

bool CentralBankPage::parseXml(const QByteArray& page, BankRates* rates, QString* error) {
    static const QStringList fields{"ForexBuying", "ForexSelling", "BanknoteBuying", "BanknoteSelling"};
    QXmlStreamReader xml(page);
    QString current;
    RateValues values;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"Currency") {
                current = xml.attributes().value("CurrencyCode").toString();
                if (current.isEmpty())
                    current = xml.attributes().value("Kod").toString();
                // Starts empty for each currency, so a missing field stays empty instead of
                // keeping the previous currency's value.
                values = RateValues();
            } else if (!current.isEmpty() && fields.contains(xml.name().toString())) {
                // The order of `fields` is the order of RateValues: "BanknoteBuying" is at 2 and
                // fills the third value.
                const int at = int(fields.indexOf(xml.name().toString()));
                values[at] = xml.readElementText().trimmed();
            }
        } else if (xml.isEndElement() && xml.name() == u"Currency") {
            // Currencies outside the stored list are dropped here; "EUR" is stored under "EURO".
            for (const QString& stored : storedCodes())
                if (pageCode(stored) == current)
                    rates->insert(stored, values);
            current.clear();
        }
    }
    if (xml.hasError()) {
        *error = QString("Kur sayfası okunamadı (satır %1): %2").arg(xml.lineNumber()).arg(xml.errorString());
        // Currencies read before the error are thrown away, so a broken page does not leave half a
        // list.
        rates->clear();
        return false;
    }
    return true;
}

bool CentralBankPage::parseText(const QByteArray& bytes, BankRates* rates, QString* error) {
    // Each currency's line runs from its code to the code of the currency the
    // page lists after it; the values stand at fixed character positions.
    static const QList<std::pair<QString, QString>> spans{{"USD", "AUD"}, {"DKK", "EUR"}, {"EUR", "GBP"},
                                                          {"GBP", "CHF"}, {"CHF", "SEK"}, {"SEK", "CAD"},
                                                          {"NOK", "SAR"}};
    const QString page = QString::fromUtf8(bytes);
    for (const auto& [code, next] : spans) {
        const int from = int(page.indexOf(code));
        if (from < 0)
            continue;
        const int to = int(page.indexOf(next));
        // If the next code is missing or stands earlier on the page, the length -1 takes
        // everything to the end.
        const QString line = page.mid(from, to > from ? to - from : -1).trimmed();
        // Positions count from the first letter of the code: the first value covers characters 38
        // to 48. On a line that is too short, mid() gives empty text rather than failing.
        const RateValues values{line.mid(38, 11).trimmed(), line.mid(51, 11).trimmed(),
                                line.mid(67, 11).trimmed(), line.mid(80, code == "EUR" ? 10 : 11).trimmed()};
        rates->insert(code == "EUR" ? "EURO" : code, values);
    }
    if (rates->isEmpty())
        *error = QStringLiteral("Kur sayfası okunamadı: sayfa ne XML ne de bilinen metin düzeninde.");
    return !rates->isEmpty();
}

} // namespace settlement
