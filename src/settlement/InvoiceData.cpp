/*
 * Moves invoice data between a check and its customer card, and prints a check as several slips
 * with equal shares. Typed fields and the copy from a card leave the check in edit until someone
 * posts it. The split print posts first, has the totals computed, then borrows the check's edit
 * buffer for each slip in turn. Cancelling that buffer at the end is what keeps the shares out of
 * the stored check.
 */
#include "InvoiceData.h"

#include "CheckPrinting.h"
#include "Errors.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TemplateEngine.h"

#include <QLocale>

namespace settlement {

using namespace fw;

namespace {

// Insert counts as well, so a new check is neither put into edit on top of its insert nor left
// unposted.
bool editing(const TDDSet& set) {
    return set.state() == DataSetState::Edit || set.state() == DataSetState::Insert;
}

void postIfEditing(TDDSet& set) {
    if (editing(set))
        set.post();
}

} // namespace

bool InvoiceData::keptInCapitals(const QString& field) {
    return field == "FUNVANI" || field == "FADRESI1" || field == "FADRESI2" || field == "FVD" ||
           field == "FVDNO";
}

void InvoiceData::setField(TDDSet& check, const QString& field, const QString& text) {
    // The Turkish locale turns i into İ, where QString's own toUpper gives a plain I.
    const QString value = keptInCapitals(field) ? QLocale(QLocale::Turkish).toUpper(text) : text;
    // Compared after the capitals are applied, so typing abc over a stored ABC does not put the
    // check into edit.
    if (check.asString(field) == value)
        return;
    if (!editing(check))
        check.edit();
    check.setValue(field, value);
}

void InvoiceData::fromCard(TDDSet& check, int customer) {
    if (copyFromCard(check, customer))
        check.post();
}

bool InvoiceData::copyFromCard(TDDSet& check, int customer) {
    auto q =
        FSDM->DB.exec("SELECT KODU,UNVAN,ADRES1,ADRES2,VDNO,VD FROM MUSTERI WHERE MUSTERIID=?", {customer});
    if (!q.next())
        return false;
    if (!editing(check))
        check.edit();
    // These go over as the card holds them; the capitals rule of setField is not applied here.
    check.setValue("MUSTERIKODU", q.value(0).toString());
    check.setValue("FUNVANI", q.value(1).toString());
    check.setValue("FADRESI1", q.value(2).toString());
    check.setValue("FADRESI2", q.value(3).toString());
    check.setValue("FVDNO", q.value(4).toString());
    check.setValue("FVD", q.value(5).toString());
    return true;
}

// Both refusals come before anything is written. The code and name are trimmed for the test, so
// blanks alone count as empty.
int InvoiceData::updateCard(TDDSet& check) {
    const QString code = check.asString("MUSTERIKODU").trimmed();
    if (code.isEmpty())
        throw ValidationError("Önce Kodunu Giriniz");
    if (check.asString("FUNVANI").trimmed().isEmpty())
        throw ValidationError("Önce Adı/Ünvanı Giriniz");
    return storeOnCard(check).customer;
}

InvoiceData::StoredCard InvoiceData::storeOnCard(const TDDSet& check) {
    const QString code = check.asString("MUSTERIKODU").trimmed();
    TDDSet card;
    card.eTableName = "MUSTERI";
    card.eFilter = "KODU=?";
    card.Params = {code};
    // Lowest id first: when several cards share the code, the first row is the one written to.
    card.eOrder = "MUSTERIID";
    card.open();
    const bool existed = !card.isEmpty();
    if (!existed) {
        // A new card takes its key from the counter like every other card, so keys never collide.
        if (!card.append())
            throw ValidationError("Kart eklenemedi.");
        card.setValue("KODU", code);
        card.setValue("IPTAL", 0);
    } else {
        // An existing card keeps its IPTAL as it is; only the name, address and tax fields below
        // change.
        card.edit();
    }
    card.setValue("UNVAN", check.asString("FUNVANI"));
    card.setValue("ADRES1", check.asString("FADRESI1"));
    card.setValue("ADRES2", check.asString("FADRESI2"));
    card.setValue("VDNO", check.asString("FVDNO"));
    card.setValue("VD", check.asString("FVD"));
    card.post();
    return {card.asInt("MUSTERIID"), existed};
}

// Each total is split by itself: 10.00 over 3 gives 3.33, 3.33 and 3.34, while 20.00 gives 6.67,
// 6.67 and 6.66. One part gets the whole totals, and fewer than one gives an empty list.
QList<InvoiceData::Slip> InvoiceData::shares(double food, double drinks, double other, int parts) {
    QList<Slip> slips;
    if (parts < 1)
        return slips;
    Slip given;
    for (int i = 0; i < parts; ++i) {
        Slip s;
        if (i < parts - 1) {
            s.food = Money::round(food / parts, 2);
            s.drinks = Money::round(drinks / parts, 2);
            s.other = Money::round(other / parts, 2);
            given.food += s.food;
            given.drinks += s.drinks;
            given.other += s.other;
        } else { // what rounding left
            // Rounded again because subtracting doubles can leave a tail beyond the cents.
            s.food = Money::round(food - given.food, 2);
            s.drinks = Money::round(drinks - given.drinks, 2);
            s.other = Money::round(other - given.other, 2);
        }
        slips << s;
    }
    return slips;
}

int InvoiceData::printSplit(pos::TFDM& fdm, int parts) {
    TDDSet& h = fdm.tAdisyon;
    postIfEditing(h); // the invoice data typed so far is kept
    pos::CheckPrinting::SplitTotalsForPrint(fdm);
    // Has to come before the edit below, or the closing cancel would drop the computed totals
    // along with the shares.
    postIfEditing(h);
    // Worked out before the loop, which overwrites the same three fields the shares are taken
    // from.
    const QList<Slip> slips = shares(h.asFloat("YTOPLAM"), h.asFloat("ITOPLAM"), h.asFloat("DTOPLAM"), parts);
    const QString printer = ReadStationParam("Yazici Ayarlari", "Adisyon Yazicisi", ""); // this terminal's
    int printed = 0;
    // Each slip prints from the check with its share in the edit buffer; the buffer is dropped at the end,
    // so the stored totals never change.
    h.edit();
    try {
        for (const Slip& slip : slips) {
            h.setComputed("YTOPLAM", slip.food);
            h.setComputed("ITOPLAM", slip.drinks);
            h.setComputed("DTOPLAM", slip.other);
            try {
                if (output::PrintTemplate("AdsBol.RPF", &h, &fdm.tAdsSatir, printer) == 1)
                    ++printed;
            } catch (const std::exception& e) {
                ShowError(QString::fromUtf8(e.what())); // the next slip goes on
            }
        }
    } catch (...) {
        // Reached by what the inner catch does not take, such as a failure while setting a share;
        // the edit is dropped before the error goes on.
        h.cancel();
        throw;
    }
    h.cancel();
    return printed;
}

// True means the print was confirmed and run, not that slips came out: the count from printSplit
// is not passed on.
bool InvoiceData::askAndPrintSplit(pos::TFDM& fdm) {
    if (!AskYesNo("Aynı Adisyon İstediğiniz Kadar Adisyona Ayrılacaktır; Emin misiniz ?"))
        return false;
    QString typed = "1";
    int parts = 1;
    if (InputQuery("Kaça Bölünecek ?", "Hesap Sayısı", typed)) {
        bool ok = false;
        parts = typed.trimmed().toInt(&ok);
        // Accepting the offered 1 ends here, as does text that is not a whole number.
        if (!ok || parts < 2)
            throw ValidationError("Bölme İşlemi İçin Hesap Sayısı En Az 2 Olmalıdır");
    }
    if (!AskYesNo("Adisyon " + QString::number(parts) + " Bölündü,Herbiri Yazdırılacaktır; Emin misiniz ?"))
        return false;
    printSplit(fdm, parts);
    return true;
}

} // namespace settlement
