/*
 * Turns the bank's rate texts into rows of DOVIZISL and copies stored days to the business date. A
 * transfer takes its settings from the parameters, parses the texts through readNumber, and opens
 * the transaction after the last one was readable. Both writing methods leave a row that exists
 * for the day and currency as it is, so corrected rates do not replace stored ones. Both report
 * through `message`, which must point to a string.
 */
#include "RateTransfer.h"

#include "BusinessDate.h"
#include "Errors.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "TFSDM.h"

namespace settlement {

using namespace fw;

namespace {

// Text that is no whole number, such as "3.5" or an emptied parameter, gives `fallback`; `def` is
// what ReadParam gets as its default.
int wholeParam(const QString& section, const QString& key, const QString& def, int fallback) {
    bool ok = false;
    const int v = ReadParam(section, key, def).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

const QList<std::pair<QString, QString>> kCurrencyNames{
    {"USD", "AMERIKAN DOLARI"}, {"EURO", "EURO"},       {"GBP", "INGILIZ PUANI"}, {"CHF", "ISVICRE FRANGI"},
    {"DKK", "DANIMARKA KRONU"}, {"SEK", "ISVEC KRONU"}, {"NOK", "NORVEC KRONU"}};

} // namespace

RateTransfer::Settings RateTransfer::settings() {
    Settings s;
    s.commission = wholeParam("Kur", "Doviz Kurları Alıs ve Satis Komisyon Oranı Yuzdesi", "3", 3);
    s.decimals = wholeParam("Kur", "Yuvarlama Virgulden Sonraki Basamak Sayisi", "4", 4);
    // The range is checked here because `column` becomes an array index in transfer; a value out
    // of range counts as 1, and decimals outside 0 to 10 count as 4.
    if (s.decimals < 0 || s.decimals > 10)
        s.decimals = 4;
    s.column = wholeParam(
        "Kur", "TCMB den Alinacak Kur Turu (1:Doviz Alis 2:Doviz Satis 3:Ef.Alis 4:Ef.Satis)", "1", 1);
    if (s.column < 1 || s.column > 4)
        s.column = 1;
    return s;
}

std::optional<double> RateTransfer::readNumber(const QString& text) {
    QString t = text;
    t.remove(' ').remove(QChar(0xA0));
    if (t.isEmpty())
        return std::nullopt;
    // The last separator is the decimal one; any earlier ones group thousands.
    const int dot = int(t.lastIndexOf('.')), comma = int(t.lastIndexOf(','));
    // "1.234,50" has its last separator at the comma, so it becomes "1234.50". A lone separator is
    // read as the decimal one: "1.234" is 1.234, not a thousand.
    const int decimal = std::max(dot, comma);
    if (decimal >= 0) {
        QString whole = t.left(decimal), fraction = t.mid(decimal + 1);
        whole.remove('.').remove(',');
        t = whole + "." + fraction;
    }
    bool ok = false;
    const double v = t.toDouble(&ok); // QString::toDouble reads the C locale whatever the system's
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool RateTransfer::transfer(const QDate& date, const BankRates& rates, QString* message) {
    if (!FSDM)
        return false;
    const Settings s = settings();
    // A commission of 3 makes the factor 1.03.
    const double m = 1 + s.commission / 100.0;
    // Every value is read before anything is written.
    QList<std::pair<QString, double>> values;
    for (const QString& code : CentralBankPage::storedCodes()) {
        const QString text = rates.value(code)[size_t(s.column - 1)];
        const auto v = readNumber(text);
        if (!v) {
            *message = code + " kuru okunamadı: '" + text + "'. Hiçbir kur aktarılmadı.";
            return false;
        }
        values.append({code, *v});
    }
    TMorvaneDB& db = FSDM->DB;
    try {
        Transaction t(db);
        for (const auto& [code, name] : kCurrencyNames)
            db.exec("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?) ON CONFLICT (KODU) DO NOTHING", {code, name});
        const QVariant day = db.dialect().toDb(date, FieldKind::Date);
        // With a rate of 41.2 and 3 percent, KUR1 is 41.2 / 1.03 = 40 and KUR2 is 41.2 * 1.03 =
        // 42.436; KUR3 and KUR4 take the rate itself. KUR1 alone is rounded.
        for (const auto& [code, v] : values)
            db.exec("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,?,?) "
                    "ON CONFLICT (TARIH,KODU) DO NOTHING",
                    {day, code, Money::round(v / m, s.decimals), v * m, v, v});
        t.commit();
    } catch (const DatabaseError& e) {
        *message = "Kurlar aktarılamadı: " + e.message;
        return false;
    }
    *message = date.toString("dd.MM.yyyy") + " Tarihli Kurlar Aktarıldı.";
    return true;
}

bool RateTransfer::copyToProgramDate(const QDate& picked, QString* message) {
    const QDate target = ProgramDate();
    // Source and target would be the same rows, so the person is asked to go to another day.
    if (picked == target) {
        *message = Translate("Kurları almak istediğiniz güne gidiniz!");
        return false;
    }
    TMorvaneDB& db = FSDM->DB;
    try {
        // A picked day without rates copies nothing and still counts as success, with an empty
        // message.
        db.exec("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) "
                "SELECT ?,KODU,KUR1,KUR2,KUR3,KUR4 FROM DOVIZISL WHERE TARIH=? ON CONFLICT (TARIH,KODU) DO "
                "NOTHING",
                {db.dialect().toDb(target, FieldKind::Date), db.dialect().toDb(picked, FieldKind::Date)});
    } catch (const DatabaseError& e) {
        *message = "Kurlar kopyalanamadı: " + e.message;
        return false;
    }
    message->clear();
    return true;
}

} // namespace settlement
