/*
 * Takes full and interim payments on a check without a screen. checkPaymentVerb parses and tests
 * the options, opens the database and hands them to pay or interim. pay gives PaymentFlow three
 * callbacks that stand in for the restaurant, fast food and hotel payment screens; each shows its
 * payment object, writes the options into the check's dataset and confirms. Afterwards the stored
 * columns, and for a hotel the ledger rows, are read back and printed. interim makes one call with
 * four sums and prints what is paid and what remains.
 */
#include "PaymentCommands.h"

#include "CustomerCard.h"
#include "Errors.h"
#include "FastFoodPayment.h"
#include "HotelPayment.h"
#include "InterimPayment.h"
#include "MainScreenOptions.h"
#include "Payment.h"
#include "PaymentFlow.h"
#include "PosContext.h"
#include "PosSession.h"
#include "RestaurantPayment.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TemplateState.h"

#include <QRegularExpression>

namespace cli {

using namespace fw;
using settlement::Payment;
using K = Payment::Kind;

namespace {

// fill walks this list and lets Payment::column turn the kind into the field to write, so a new
// amount option needs an entry here and a name in checkPaymentVerb.
const QList<std::pair<QString, K>> kAmounts{{"--cash", K::Cash},         {"--card", K::Card},
                                            {"--voucher", K::Voucher},   {"--voucher2", K::Voucher2},
                                            {"--voucher3", K::Voucher3}, {"--voucher4", K::Voucher4},
                                            {"--account", K::Account}};
// Words that --whole accepts. checkPaymentVerb refuses others beforehand, so the lookup in fill
// does not fall back to a default kind.
const QMap<QString, K> kWhole{{"cash", K::Cash},         {"card", K::Card},         {"voucher", K::Voucher},
                              {"voucher2", K::Voucher2}, {"voucher3", K::Voucher3}, {"voucher4", K::Voucher4},
                              {"account", K::Account}};

// An amount as a script writes it: "12.50" or "12,50", no grouping, not below zero; to the kuruş.
bool amount(const QString& text, double* value) {
    // The dot is turned into a comma first, so "12.50" and "12,50" reach typedAmount as the same
    // text. A false result means that the text was not accepted.
    return Payment::typedAmount(QString(text).replace('.', ','), value);
}

// What the cashier types and taps on the payment screen, given on the command line.
void fill(TDDSet& h, const QHash<QString, QStringList>& o, bool restaurant) {
    // The whole-amount button comes before the typed amounts, so an amount option given as well
    // overwrites its own column afterwards: with --whole card --cash 10 the cash column ends at
    // 10.
    if (o.contains("--whole")) {
        const K kind = kWhole.value(o.value("--whole").value(0));
        // The restaurant screen takes four of the seven kinds. The exception leaves before fill
        // has changed a field.
        if (restaurant && kind != K::Cash && kind != K::Card && kind != K::Voucher && kind != K::Account)
            throw ValidationError("Bu ödeme türünün düğmesi bu ekranda yok: " + o.value("--whole").value(0));
        if (restaurant)
            Payment::restaurantWhole(h, kind);
        else
            Payment::fastFoodWhole(h, kind);
    }
    // edit is called from Browse only; a dataset that is already being edited or inserted keeps
    // its state and its pending values.
    if (h.state() == DataSetState::Browse)
        h.edit();
    for (const auto& [option, kind] : kAmounts) {
        double v = 0;
        if (o.contains(option) && amount(o.value(option).value(0), &v))
            h.setValue(Payment::column(kind), v);
    }
    if (o.contains("--bank"))
        h.setValue("KKTURU", o.value("--bank").value(0));
    if (o.contains("--issuer"))
        h.setValue("TICKETTURU", o.value("--issuer").value(0));
    if (o.contains("--customer"))
        h.setValue("MUSTERIID", o.value("--customer").value(0).toInt());
    double tendered = 0;
    if (o.contains("--tendered") && amount(o.value("--tendered").value(0), &tendered))
        h.setValue("VPARA", tendered);
}

// Returns 2 for an option that does not fit the screen, 1 for a check that is not found or not
// paid, and 0 only for the outcome Paid.
int pay(Context& c, int counter, const QHash<QString, QStringList>& o) {
    startPosSession(c);
    pos::TFDM fdm;
    if (!openCheck(fdm, counter))
        return 1;
    pos::PosContext& pos = pos::Pos();
    // The hotel payment screen has cash, card and folio only; the other screens have no room.
    const bool hotel = pos.IntegrationMode == "0";
    // This test cannot sit with the others in checkPaymentVerb, because the integration mode is
    // known only once the session has been started. It still runs before any payment step:
    // --voucher in hotel mode, or --room outside it, ends here with 2.
    for (auto it = o.cbegin(); it != o.cend(); ++it) {
        const bool hotelOption =
            QStringList{"--cash", "--card", "--account", "--room", "--keycard", "--person"}.contains(
                it.key());
        const bool roomOption = QStringList{"--room", "--keycard", "--person"}.contains(it.key());
        if (hotel ? !hotelOption : roomOption) {
            fail(it.key() + (hotel ? ": otel ödeme ekranında böyle bir alan yok."
                                   : ": oda ve kart yalnız otel modunda (\"Entegrasyon\" 0) kullanılır."));
            return 2;
        }
    }
    // The check decides the department and table, replacing a department set by --dept. The
    // department must be set first, since the table service mode is looked up from it.
    pos.CurrentDepartment = fdm.tAdisyon.asString("DEPKODU");
    pos.SelectedTable = fdm.tAdisyon.asString("MASANO");
    pos.TableServiceMode = pos::MainScreenOptions::tableServiceMode(pos.CurrentDepartment);
    // Answers the language choice with 0 at once, so nobody is asked while the command runs.
    output::Templates().ChooseCheckLanguage = [] { return 0; };
    settlement::PaymentFlow::Screens screens;
    // The callbacks hold the options by reference, which is sound because PaymentFlow is called
    // within this function while they still exist.
    screens.restaurant = [&o](pos::TFDM& f) {
        settlement::RestaurantPayment payment(f);
        payment.show();
        // --card-no and --customer exclude each other in checkPaymentVerb, so fill does not write
        // another MUSTERIID over the customer of the attached card.
        if (o.contains("--card-no"))
            settlement::CustomerCard::attach(f, o.value("--card-no").value(0));
        fill(f.tAdisyon, o, true);
        if (payment.ok())
            return true;
        // A failed ok has two meanings: not closed means that no payment was taken, whereas closed
        // means that it was taken, so the callback must report success in spite of the failure.
        if (!payment.closed())
            return false;
        // Paid and closed; the closing receipt did not print, so the table waits for it.
        fail("Ödeme alındı; hesap kapama fişi yazılmadı, masa boşaltılmadı.");
        return true;
    };
    // Follows the restaurant steps, but ok alone decides the result and all seven kinds may be
    // used with --whole.
    screens.fastFood = [&o](pos::TFDM& f) {
        settlement::FastFoodPayment payment(f);
        payment.show();
        if (o.contains("--card-no"))
            settlement::CustomerCard::attach(f, o.value("--card-no").value(0));
        fill(f.tAdisyon, o, false);
        return payment.ok();
    };
    // A hotel outlet: the account by room or room card, cash and card as given, the rest on the folio.
    screens.hotel = [&o](pos::TFDM& f) {
        settlement::HotelPayment payment(f);
        payment.show();
        // The person number is written before the room lookup and again after it, so the given
        // number stands whatever the lookup leaves in FKISINO.
        if (o.contains("--person"))
            f.tAdisyon.setValue("FKISINO", o.value("--person").value(0));
        payment.RoomAccountCheck(o.value("--room").value(0), o.value("--keycard").value(0));
        if (o.contains("--person"))
            f.tAdisyon.setValue("FKISINO", o.value("--person").value(0));
        using HK = settlement::HotelPayment::Kind;
        double cash = 0, card = 0;
        amount(o.value("--cash").value(0), &cash);
        amount(o.value("--card").value(0), &card);
        if (o.contains("--account")) {
            double folio = 0;
            amount(o.value("--account").value(0), &folio);
            // The folio amount replaces what OACIK holds, whereas cash and card below are added:
            // ONAKIT at 20 with --cash 30 becomes 50.
            f.tAdisyon.setValue("OACIK", folio);
        }
        f.tAdisyon.setValue("ONAKIT", f.tAdisyon.asFloat("ONAKIT") + cash);
        f.tAdisyon.setValue("OKK", f.tAdisyon.asFloat("OKK") + card);
        // Has to follow the cash and card writes, so that the remainder is worked out with them in
        // place. An explicit --account, even one of 0, switches this off.
        if (!o.contains("--account") && payment.folioAllowed())
            payment.remaining(HK::Folio);
        return payment.print(f.tAdisyon.asString("ADISYONNO"));
    };
    using O = settlement::PaymentFlow::Outcome;
    const O outcome = settlement::PaymentFlow::BtnOdemeAlClick(fdm, screens);
    // The status lookup also matches a check whose table number has a Z in front: "Z5" on the
    // check finds table "5". Without a matching table STATU is null and prints as empty text.
    auto q =
        FSDM->DB.exec("SELECT A.ONAKIT, A.OKK, A.OTICKET, A.OTICKET2, A.OTICKET3, A.OTICKET4, A.OACIK, "
                      "A.MASANO, (SELECT M.STATU FROM MASALAR M WHERE M.DEPART=A.DEPKODU AND "
                      "(M.MASANO=A.MASANO OR 'Z' || M.MASANO=A.MASANO)) FROM ADISYON A WHERE A.FISCOUNTER=?",
                      {counter});
    // A check that no longer has a row prints neither heading nor values.
    if (q.next()) {
        out("ONAKIT\tOKK\tOTICKET\tOTICKET2\tOTICKET3\tOTICKET4\tOACIK\tMASANO\tSTATU");
        QStringList row;
        // Columns 0 to 6 are the amounts; 7 and 8 are the table number and status, printed as
        // text.
        for (int i = 0; i < 7; ++i)
            row << number(q.value(i).toDouble());
        row << q.value(7).toString() << q.value(8).toString();
        out(row.join('\t'));
    }
    if (hotel && outcome == O::Paid) {
        // What went on the ledgers: the folio rows (guest and cash account) or the staff row.
        out("FOLYONO\tGELIRGRUBU\tBORC\tIADE\tKISINO\tENO");
        for (auto rows = FSDM->DB.exec("SELECT FOLYONO, GELIRGRUBU, BORC, COALESCE(IADE,''), KISINO, ENO "
                                       "FROM FOLYOISL WHERE ADISYON=? ORDER BY FOLYOISLID",
                                       {counter});
             rows.next();)
            out(rows.value(0).toString() + "\t" + rows.value(1).toString() + "\t" +
                number(rows.value(2).toDouble()) + "\t" + rows.value(3).toString() + "\t" +
                rows.value(4).toString() + "\t" + rows.value(5).toString());
        // Staff rows have other columns than the folio heading above, so each starts with PERSONEL
        // to tell them apart.
        for (auto rows =
                 FSDM->DB.exec("SELECT KODU, BORC, YIYECEK, ICECEK FROM PERSISL WHERE ACOUNTER=?", {counter});
             rows.next();)
            out("PERSONEL\t" + rows.value(0).toString() + "\t" + number(rows.value(1).toDouble()) + "\t" +
                number(rows.value(2).toDouble()) + "\t" + number(rows.value(3).toDouble()));
    }
    if (outcome == O::Paid)
        return 0;
    // Deleting an empty check also returns 1, since no payment was taken; only the message
    // differs.
    fail(outcome == O::EmptyCheckDeleted ? "Boş adisyon silindi." : "Ödeme alınmadı.");
    return 1;
}

int interim(Context& c, int counter, const QHash<QString, QStringList>& o) {
    startPosSession(c);
    pos::TFDM fdm;
    if (!openCheck(fdm, counter))
        return 1;
    // v starts at 0, the sum meant for an option that was not given.
    auto value = [&o](const char* option) {
        double v = 0;
        amount(o.value(option).value(0), &v);
        return v;
    };
    settlement::InterimPayment::take(fdm, value("--cash"), value("--card"), value("--voucher"),
                                     value("--account"));
    out("ODENEN\tKALAN");
    // Both figures come from the open dataset after take, not from a new query.
    out(number(settlement::InterimPayment::paid(fdm.tAdisyon)) + "\t" +
        number(settlement::InterimPayment::remaining(fdm.tAdisyon)));
    return 0;
}

} // namespace

// Callers need this test first: checkPaymentVerb runs interim for any verb other than "pay".
bool isPaymentVerb(const QString& verb) {
    return verb == "pay" || verb == "interim";
}

QString paymentVerbsUsage() {
    return "  check pay FISCOUNTER [--cash T] [--card T --bank B] [--voucher T --issuer I] [--voucher2 T]\n"
           "            [--voucher3 T] [--voucher4 T] [--account T] [--customer ID | --card-no NO]\n"
           "            [--tendered T] [--whole cash|card|voucher|voucher2|voucher3|voucher4|account]\n"
           "            [--room ODA | --keycard KART] [--person N]   (otel: --account folyoya, kalanı "
           "folyoya)\n"
           "                                            \"&Ödeme Al\" gibi ödemeyi alır; ödeme sütunlarını, "
           "MASANO\n"
           "                                            ve masanın STATU'sunu yazar\n"
           "  check interim FISCOUNTER [--cash T] [--card T] [--voucher T] [--account T]\n"
           "                                            \"Ara Ödeme Al\": ödeneni ve kalanı yazar\n";
}

// Everything that can be judged from the text alone is tested before the database is opened, so a
// typing error has no effect on the check.
int checkPaymentVerb(Context& c, const QString& verb, const QStringList& args) {
    const int counter = args.value(0).toInt();
    QHash<QString, QStringList> o;
    // These four names serve both verbs; the rest are added for pay, so interim with --bank or
    // --tendered is a usage error.
    QStringList names{"--cash", "--card", "--voucher", "--account"};
    if (verb == "pay")
        names << "--bank"
              << "--issuer"
              << "--voucher2"
              << "--voucher3"
              << "--voucher4"
              << "--customer"
              << "--card-no"
              << "--tendered"
              << "--whole"
              << "--room"
              << "--keycard"
              << "--person";
    bool ok = counter > 0 && options(args, 1, names, {}, &o) &&
              !(o.contains("--customer") && o.contains("--card-no"));
    // Stops at the first bad value. --whole must be a known word and --person a single character,
    // 1 to 9 or A; the options listed as text are accepted as they are, and what is left has to
    // parse as an amount, so --cash -5 is refused.
    for (auto it = o.cbegin(); ok && it != o.cend(); ++it) {
        double v = 0;
        if (it.key() == "--whole")
            ok = kWhole.contains(it.value().value(0));
        else if (it.key() == "--person")
            ok = QRegularExpression("^[1-9A]$").match(it.value().value(0)).hasMatch();
        else if (!QStringList{"--bank", "--issuer", "--card-no", "--room", "--keycard", "--person"}.contains(
                     it.key()))
            ok = amount(it.value().value(0), &v);
    }
    if (!ok) {
        fail("Kullanım:\n" + paymentVerbsUsage());
        return 2;
    }
    if (!c.open())
        return 1;
    return verb == "pay" ? pay(c, counter, o) : interim(c, counter, o);
}

} // namespace cli
