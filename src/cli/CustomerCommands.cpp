/*
 * Runs the customer command: it opens house account cards through the same data set and
 * CustomerAccounts rules as the card screen, and prints cards, movements and cash totals as
 * tab-separated lines. customer() checks the verb and opens the database, then passes on to add,
 * pay or show, or handles return and cashdesk itself. Changes go into the fields of a card and
 * take effect through CustomerAccounts. Bad input found on the way is thrown as ValidationError,
 * which CommandLine::run turns into a message and status 1.
 */
#include "CustomerCommands.h"

#include "BusinessDate.h"
#include "CustomerAccounts.h"
#include "Errors.h"
#include "Payment.h"
#include "TDDSet.h"
#include "TFSDM.h"

namespace cli {

using namespace fw;
using settlement::CustomerAccounts;

namespace {

const QString CustomerUsage =
    "Kullanım: duvoctl [genel seçenekler] customer add KODU [--unvan T] [--kartno K] [--tur T] [--limit N] "
    "[--discount N]\n"
    "          duvoctl [genel seçenekler] customer pay ID TUTAR [--kind NAKIT|KK|TICKET|USD|EURO]\n"
    "          duvoctl [genel seçenekler] [--yes|--no] customer return ID\n"
    "          duvoctl [genel seçenekler] customer show ID\n"
    "          duvoctl [genel seçenekler] customer cashdesk\n"
    "Kartı kart ekranının kurallarıyla açar (MUSTERIID yazılır), hesaba ödeme alır, kartı iade eder,\n"
    "kartı, kalan kredisini ve hareketlerini ya da program tarihinin kasa toplamlarını yazar.";

// The card as the card screen keeps it, with its rules bound.
void bindCard(TDDSet& card) {
    card.eTableName = "MUSTERI";
    card.OnNewRecord = [](TDDSet& d) { CustomerAccounts::newCard(d); };
}

// Leaves the card open on its single record or throws. An ID that is not a number becomes key 0
// for the query, and the ok flag then refuses it even if a card 0 should exist.
void openCard(TDDSet& card, const QString& id) {
    bool ok = false;
    const int key = id.toInt(&ok);
    bindCard(card);
    card.eFilter = "MUSTERIID=?";
    card.Params = {key};
    card.open();
    if (!ok || card.isEmpty())
        throw ValidationError("Müşteri kartı yok: " + id);
}

// A point is turned into a comma before parsing, so a script can pass 12.5 and typedAmount() gets
// 12,5.
double typedNumber(const QString& text) {
    double value = 0;
    if (!settlement::Payment::typedAmount(QString(text).replace('.', ','), &value))
        throw ValidationError("Geçersiz tutar: " + text);
    return value;
}

// args[0] is the verb and args[1] the code, so options start at index 2. Everything in the command
// line's form is checked before a record is begun.
int add(const QStringList& args) {
    QHash<QString, QStringList> o;
    if (args.size() < 2 ||
        !options(args, 2, {"--unvan", "--kartno", "--tur", "--limit", "--discount"}, {}, &o)) {
        fail(CustomerUsage);
        return 2;
    }
    TDDSet card;
    bindCard(card);
    card.openEmpty();
    if (!card.append())
        throw ValidationError("Kart eklenemedi.");
    // The kind is set first, so that whatever kindChanged() fills in can still be replaced by the
    // values given explicitly below.
    if (o.contains("--tur")) {
        card.setValue("TUR", o.value("--tur").value(0).toUpper());
        CustomerAccounts::kindChanged(card);
    }
    if (o.contains("--unvan"))
        card.setValue("UNVAN", o.value("--unvan").value(0));
    card.setValue("KODU", args[1]);
    CustomerAccounts::codeChanged(card);
    // Card number, limit and discount are written after both kindChanged() and codeChanged(), so
    // the values from the command line have the last word before save().
    if (o.contains("--kartno"))
        card.setValue("KARTNO", o.value("--kartno").value(0));
    if (o.contains("--limit"))
        card.setValue("HLIMITI", typedNumber(o.value("--limit").value(0)));
    if (o.contains("--discount"))
        card.setValue("INDORAN", typedNumber(o.value("--discount").value(0)));
    CustomerAccounts::save(card);
    // Read after save(), so that the printed ID is that of the stored card.
    out(card.asString("MUSTERIID"));
    return 0;
}

// The payment is not booked directly: kind and amount are put into the OSEKLI and ODEME fields of
// the card, and save() does the rest. Without --kind, OSEKLI keeps what the card already holds.
int pay(const QStringList& args) {
    QHash<QString, QStringList> o;
    if (args.size() < 3 || !options(args, 3, {"--kind"}, {}, &o)) {
        fail(CustomerUsage);
        return 2;
    }
    TDDSet card;
    openCard(card, args[1]);
    card.edit();
    if (o.contains("--kind")) {
        const QString kind = o.value("--kind").value(0).toUpper();
        if (!QStringList{"NAKIT", "KK", "TICKET", "USD", "EURO"}.contains(kind))
            throw ValidationError("Geçersiz ödeme şekli: " + kind);
        card.setValue("OSEKLI", kind);
    }
    card.setValue("ODEME", typedNumber(args[2]));
    CustomerAccounts::save(card);
    return 0;
}

// Prints three parts in a fixed order that scripts can rely on: one name and value per line, the
// remaining credit, then a header and one line for each movement, sorted by date and then by
// COUNTER.
int show(const QString& id) {
    TDDSet card;
    openCard(card, id);
    for (const char* field : {"MUSTERIID", "KODU", "UNVAN", "TUR", "KARTNO", "HLIMITI", "INDORAN", "IPTAL",
                              "BAS", "BITIS", "OSEKLI"})
        out(QString(field) + "\t" + TDDSet::displayText(card.value(field), card.field(field).kind));
    out("Kalan Kredi\t" + number(CustomerAccounts::remainingCredit(card.asInt("MUSTERIID"))));
    out("TARIH\tSAAT\tDEPT\tACOUNTER\tENO\tBORC\tALACAK\tOSEKLI\tYETKILI");
    TDDSet moves;
    moves.eTableName = "MUSTISL";
    moves.eFilter = "MUSTERIID=?";
    moves.Params = {card.asInt("MUSTERIID")};
    moves.eOrder = "TARIH,COUNTER";
    moves.open();
    for (int r = 0; r < moves.recordCount(); ++r) {
        // The value getters read the current record, so the data set has to be moved before the
        // line is built.
        moves.moveTo(r);
        out(TDDSet::displayText(moves.value("TARIH"), FieldKind::Date) + "\t" +
            moves.value("SAAT").toDateTime().toString("HH:mm") + "\t" + moves.asString("DEPT") + "\t" +
            number(moves.asFloat("ACOUNTER")) + "\t" + moves.asString("ENO") + "\t" +
            number(moves.asFloat("BORC")) + "\t" + number(moves.asFloat("ALACAK")) + "\t" +
            moves.asString("OSEKLI") + "\t" + moves.asString("YETKILI"));
    }
    return 0;
}

int customer(Context& c, const QStringList& args) {
    const QString verb = args.value(0);
    // A wrong verb or argument count is refused before the database is opened. add and pay pass
    // with any count because they check their own options.
    const bool known = verb == "add" || verb == "pay" ||
                       ((verb == "return" || verb == "show") && args.size() == 2) ||
                       (verb == "cashdesk" && args.size() == 1);
    if (!known) {
        fail(CustomerUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    if (verb == "add")
        return add(args);
    if (verb == "pay")
        return pay(args);
    if (verb == "show")
        return show(args[1]);
    if (verb == "return") {
        TDDSet card;
        openCard(card, args[1]);
        // A card that returnCard() declines gives status 1, so a script can tell it from a
        // completed return.
        return CustomerAccounts::returnCard(card) ? 0 : 1;
    }
    // Only cashdesk is left here, since the known check let no other verb through. The totals are
    // those of the program date, which may differ from today's.
    out("KASA\tBAKIYE");
    for (const auto& [kind, total] : CustomerAccounts::cashDesk(ProgramDate()))
        out(kind + "\t" + number(total));
    return 0;
}

} // namespace

QList<Command> customerCommands() {
    return {{"customer",
             {"customer add|pay|return|show|cashdesk ...", "cari kartlar, hesaba ödeme, kart iadesi, kasa"},
             CustomerUsage,
             customer}};
}

} // namespace cli
