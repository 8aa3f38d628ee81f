/*
 * Brings exchange rates into the database and looks single ones up. fetch and import differ only
 * in where the page bytes come from; both are then parsed, transferred for the chosen day and
 * printed. copy skips the page and takes the rates of a given day over to the program date. rate
 * is a plain lookup through ExchangeRate.
 */
#include "RateCommands.h"

#include "BusinessDate.h"
#include "CentralBankClient.h"
#include "CentralBankPage.h"
#include "Clock.h"
#include "ExchangeRate.h"
#include "FieldKind.h"
#include "RateTransfer.h"
#include "TFSDM.h"

#include <QFile>

namespace cli {

using namespace fw;

namespace {

const QString RatesUsage =
    "Kullanım: duvoctl [genel seçenekler] rates fetch [--date GG.AA.YYYY]\n"
    "          duvoctl [genel seçenekler] rates import DOSYA [--date GG.AA.YYYY]\n"
    "          duvoctl [genel seçenekler] rates copy --date GG.AA.YYYY\n"
    "Günün (ya da verilen günün) kurlarını Merkez Bankası adresinden (\"Kur\", \"TCMB Kur Sayfasi "
    "Adresi\")\n"
    "ya da kaydedilmiş bir XML veya metin sayfasından okur, aktarır ve KUR1-KUR4 değerlerini "
    "yazar.";
const QString RateUsage = "Kullanım: duvoctl [genel seçenekler] rate KOD [KUR1|KUR2|KUR3|KUR4] [GG.AA.YYYY]\n"
                          "Dövizin o günkü kurunu yazar (gün verilmezse program tarihi); kur yoksa 1.";

int rates(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    // fetch and import default to the clock's day, while the rate command defaults to the program
    // date; the two can differ.
    QDate date = Clock::today();
    const int at = int(args.indexOf("--date"));
    if (at >= 0) {
        date = QDate::fromString(args.value(at + 1), "dd.MM.yyyy");
        if (!date.isValid()) {
            fail("Geçersiz tarih: " + args.value(at + 1) + " (GG.AA.YYYY bekleniyor)");
            return 2;
        }
        // Taking the option and its value out lets the verb and file name be counted by position,
        // wherever --date stood. Two entries are sure to exist here, because a missing value has
        // already failed as an invalid date.
        args.remove(at, 2);
    }
    const QString verb = args.value(0);
    // copy insists on --date: its source day must be named and does not fall back to today.
    if (!((verb == "fetch" && args.size() == 1) || (verb == "import" && args.size() == 2) ||
          (verb == "copy" && args.size() == 1 && at >= 0))) {
        fail(RatesUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    // Prints the stored rows of one day. The dialect converts the date to the form in which the
    // database keeps it, so that the comparison matches.
    auto show = [](const QDate& day) {
        out("KODU\tKUR1\tKUR2\tKUR3\tKUR4");
        auto q = FSDM->DB.exec("SELECT KODU,KUR1,KUR2,KUR3,KUR4 FROM DOVIZISL WHERE TARIH=? ORDER BY KODU",
                               {FSDM->DB.dialect().toDb(day, FieldKind::Date)});
        while (q.next()) {
            QStringList cells{q.value(0).toString()};
            for (int c = 1; c <= 4; ++c)
                cells << number(q.value(c).toDouble());
            out(cells.join('\t'));
        }
    };
    if (verb == "copy") {
        QString message;
        if (!settlement::RateTransfer::copyToProgramDate(date, &message)) {
            fail(message);
            return 1;
        }
        // Shows the target day, not the source day, so the output is the outcome of the copy.
        show(ProgramDate());
        return 0;
    }
    QByteArray page;
    QString error;
    if (verb == "fetch") {
        settlement::CentralBankClient client(settlement::CentralBankClient::configuredAddress());
        // The wait makes the download finish before the command goes on; page is used only when it
        // succeeded.
        if (!client.fetchAndWait(date, Clock::today(), &page, &error)) {
            fail(error);
            return 1;
        }
    } else {
        QFile file(args[1]);
        if (!file.open(QIODevice::ReadOnly)) {
            fail("Dosya okunamadı: " + args[1]);
            return 1;
        }
        page = file.readAll();
    }
    settlement::BankRates parsed;
    // A page that cannot be parsed ends the command here, before transfer is called for the day.
    if (!settlement::CentralBankPage::parse(page, &parsed, &error)) {
        fail(error);
        return 1;
    }
    QString message;
    if (!settlement::RateTransfer::transfer(date, parsed, &message)) {
        fail(message);
        return 1;
    }
    out("KODU\tKUR1\tKUR2\tKUR3\tKUR4");
    for (const QString& code : settlement::CentralBankPage::storedCodes()) {
        QStringList cells{code};
        // Values are read back through ExchangeRate, the same lookup that the rate command uses,
        // instead of being printed from the parsed page.
        for (const char* column : {"KUR1", "KUR2", "KUR3", "KUR4"})
            cells << number(ExchangeRate(code, column, date));
        out(cells.join('\t'));
    }
    return 0;
}

int rate(Context& c, const QStringList& args) {
    if (args.isEmpty() || args.size() > 3) {
        fail(RateUsage);
        return 2;
    }
    QString column;
    QDate date;
    // Column and date may come in either order: text starting with KUR in any letter case is the
    // column, anything else must be a valid date. The currency code is left out by mid(1), so it
    // is not mistaken for one of them.
    for (const QString& a : args.mid(1)) {
        if (a.toUpper().startsWith("KUR"))
            column = a;
        else if (!(date = QDate::fromString(a, "dd.MM.yyyy")).isValid()) {
            fail("Geçersiz tarih: " + a + " (GG.AA.YYYY bekleniyor)");
            return 2;
        }
    }
    if (!c.open())
        return 1;
    // An invalid date here means that none was given. The program date is asked for only now,
    // after the database has been opened.
    out(number(ExchangeRate(args[0], column, date.isValid() ? date : ProgramDate())));
    return 0;
}

} // namespace

// The help texts alternate a command form and its description, so the three forms of rates make
// six entries.
QList<Command> rateCommands() {
    return {
        {"rates",
         {"rates fetch [--date GG.AA.YYYY]", "Merkez Bankası kurlarını alır ve aktarır",
          "rates import DOSYA [--date GG.AA.YYYY]", "kaydedilmiş bir kur sayfasını aktarır",
          "rates copy --date GG.AA.YYYY", "o günün kurlarını program tarihine kopyalar"},
         RatesUsage,
         rates},
        {"rate", {"rate KOD [KUR1..KUR4] [GG.AA.YYYY]", "bir dövizin kurunu yazar"}, RateUsage, rate},
    };
}

} // namespace cli
