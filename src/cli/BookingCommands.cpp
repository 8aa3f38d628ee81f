/*
 * Carries out the restaurant booking commands: show a day, list it, and book, change, delete or
 * print one booking. rez checks the shape of the arguments first, then opens the database and the
 * POS session, and then branches on the verb. Booking and changing prepare a RESTREZERV record in
 * their own way and meet in fillAndSave, which applies the options, saves and prints the slip. The
 * rules themselves are left to RestaurantBooking; broken input is thrown as ValidationError.
 */
#include "BookingCommands.h"

#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "PosSession.h"
#include "RestaurantBooking.h"
#include "TDDSet.h"

namespace cli {

using settlement::RestaurantBooking;

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] rez KOMUT\n"
    "  day RESTID GG.AA.YYYY       günün menüsü (MENU), doluluk (DOLULUK: rezerve / kapasite), sonra masa\n"
    "                              rafı: MASANO, KISIS, SAAT, ADISOYADI, KISI, CCK, RESID\n"
    "  list RESTID GG.AA.YYYY [--click KOLON...]\n"
    "                              günün rezervasyon listesi; her --click bir kolon başlığına tıklamadır\n"
    "  book RESTID GG.AA.YYYY MASA --name AD [--guest KNO | --customer MUSTERIID] [--adults N]\n"
    "       [--children N] [--note NOT] [--status DURUM]\n"
    "                              boş masaya rezervasyon (ekrandaki kurallarla); RESTREZID yazar\n"
    "  change RESTREZID [--name AD] [--guest KNO | --customer MUSTERIID] [--adults N] [--children N]\n"
    "       [--note NOT] [--status DURUM]\n"
    "                              rezervasyonu değiştirir\n"
    "  delete RESTREZID            \"Emin misiniz ?\" sorusundan sonra siler (--yes)\n"
    "  print RESTREZID [--printer YAZICI]\n"
    "                              \"RestRez.Rpf\" fişi\n"
    "Misafir verilince adı, kişi ve çocuk konaklamadan gelir; --name, --adults, --children bunları "
    "değiştirir.\n"
    "Kaydettikten sonra \"Rezervasyon Sonrası Oto Fis Ver\" \"1\" ise fiş yazılır.";

// A date that does not exist is refused as well as a wrong format: "31.02.2025" throws.
QDate dayOf(const QString& text) {
    const QDate day = QDate::fromString(text, "dd.MM.yyyy");
    if (!day.isValid())
        throw fw::ValidationError("Tarih GG.AA.YYYY biçiminde olmalı: " + text);
    return day;
}

// Zero is accepted; a negative number, trailing text such as "3x" or a value too large for int
// throws. The second argument only names the field in the message.
int numberOf(const QString& text, const QString& what) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0)
        throw fw::ValidationError(what + " bir sayı olmalı: " + text);
    return n;
}

// A missing time becomes an empty text, so the cell stays in its row and the columns after it do
// not shift.
QString clock(const QVariant& v) {
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.toString("HH:mm") : QString();
}

// The person and the values given, as the dialog's fields would take them, then "&Kaydet".
void fillAndSave(fw::TDDSet& booking, const QHash<QString, QStringList>& o) {
    // Each of the two options picks the person of the booking, so giving both would leave the
    // choice to the order of the calls below.
    if (o.contains("--guest") && o.contains("--customer"))
        throw fw::ValidationError("--guest ile --customer birlikte verilemez.");
    if (o.contains("--guest"))
        RestaurantBooking::takeGuest(booking, numberOf(o["--guest"].value(0), "KNO"));
    if (o.contains("--customer"))
        RestaurantBooking::takeCustomer(booking, numberOf(o["--customer"].value(0), "MUSTERIID"));
    // The single values come after the guest or customer so that they override what was taken
    // over. A guest whose stay has 2 adults, given with --adults 3, is booked with 3.
    if (o.contains("--name"))
        booking.setValue("ADISOYADI", o["--name"].value(0).trimmed());
    if (o.contains("--adults"))
        booking.setValue("KISI", numberOf(o["--adults"].value(0), "Kişi"));
    if (o.contains("--children"))
        booking.setValue("CCK", numberOf(o["--children"].value(0), "Çocuk"));
    if (o.contains("--note"))
        booking.setValue("NOTU", o["--note"].value(0));
    if (o.contains("--status")) {
        const QString status = o["--status"].value(0).toUpper();
        if (!QStringList{"OPSIYONLU", "KESIN", "IPTAL", "OZEL"}.contains(status))
            throw fw::ValidationError("Durum OPSIYONLU, KESIN, IPTAL ya da OZEL olmalı.");
        booking.setValue("DURUM", status);
    }
    RestaurantBooking::save(booking);
    // Read after the save and written before the slip is printed, so the caller has the number
    // even when printing fails.
    out(QString::number(booking.asInt("RESTREZID")));
    // The slip is printed unless the parameter holds something other than "1". A failed print is
    // only reported: the booking stays saved and the command still returns 0.
    if (fw::ReadParam("Restoran", "Rezervasyon Sonrası Oto Fis Ver", "1") == "1" &&
        !RestaurantBooking::print(booking.asInt("RESTREZID")))
        fail("Rezervasyon kaydedildi; fiş yazdırılamadı.");
}

int rez(Context& c, const QStringList& args) {
    const QString verb = args.value(0);
    const QStringList personOptions{"--name",     "--guest", "--customer", "--adults",
                                    "--children", "--note",  "--status"};
    QHash<QString, QStringList> o;
    // Each size test runs before options(), whose number is the index where the options start:
    // after the table for book, after the id for change. A new verb needs its own branch further
    // down too, because the last else treats whatever is left as change.
    const bool shaped = verb == "day"      ? args.size() == 3
                        : verb == "list"   ? args.size() >= 3 && options(args, 3, {}, {"--click"}, &o)
                        : verb == "book"   ? args.size() >= 4 && options(args, 4, personOptions, {}, &o)
                        : verb == "change" ? args.size() >= 2 && options(args, 2, personOptions, {}, &o)
                        : verb == "delete" ? args.size() == 2
                        : verb == "print"  ? args.size() >= 2 && options(args, 2, {"--printer"}, {}, &o)
                                           : false;
    if (!shaped) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    if (verb == "day") {
        const int r = numberOf(args[1], "RESTID");
        const QDate day = dayOf(args[2]);
        // The menu text may have several lines; joining them keeps MENU to one output line.
        out("MENU\t" + RestaurantBooking::menu(r, day).replace('\n', ' '));
        out("DOLULUK\t" + RestaurantBooking::occupancy(r, day));
        for (const auto& card : RestaurantBooking::rack(r, day)) {
            // A card whose booking is 0 is a free table. Its adults, children and number are
            // written as empty cells instead of zeros, and the row keeps its seven columns.
            out(QStringList{card.table, QString::number(card.seats), clock(card.arrival), card.name,
                            card.booking ? QString::number(card.adults) : QString(),
                            card.booking ? QString::number(card.children) : QString(),
                            card.booking ? QString::number(card.booking) : QString()}
                    .join('\t'));
        }
    } else if (verb == "list") {
        // The clicks are replayed in the order given, so the same column named twice counts as two
        // clicks.
        RestaurantBooking::ListOrder order;
        for (const QString& column : o.value("--click"))
            order.click(column.toUpper());
        out("RESTREZID\t" + RestaurantBooking::listColumns().join('\t'));
        for (const QVariantMap& row :
             RestaurantBooking::list(numberOf(args[1], "RESTID"), dayOf(args[2]), order)) {
            // RESTREZID is put in front by hand, here and in the heading above; both then follow
            // listColumns(), which keeps headings and cells in step.
            QStringList cells{row.value("RESTREZID").toString()};
            for (const QString& column : RestaurantBooking::listColumns())
                cells << (column == "SAAT"      ? clock(row.value(column))
                          : column == "ITARIHI" ? row.value(column).toDateTime().toString("dd.MM.yyyy HH:mm")
                                                : row.value(column).toString());
            out(cells.join('\t'));
        }
    } else if (verb == "book") {
        const int r = numberOf(args[1], "RESTID");
        const QDate day = dayOf(args[2]);
        const QString table = args[3];
        bool known = false;
        // The rack answers two questions at once: whether the table exists in this restaurant and
        // whether it is free that day. A booked table throws at once, naming the booking to
        // change; a table that is never met is reported after the loop.
        for (const auto& card : RestaurantBooking::rack(r, day))
            if (card.table == table) {
                known = true;
                if (card.booking != 0)
                    throw fw::ValidationError("Masa " + table + " o gün ayrılmış (RESTREZID " +
                                              QString::number(card.booking) +
                                              "); değiştirmek için rez change.");
            }
        if (!known)
            throw fw::ValidationError("Restoranda " + table + " masası yok.");
        RestaurantBooking::checkNew(r, day, RestaurantBooking::menu(r, day));
        fw::TDDSet booking;
        booking.eTableName = "RESTREZERV";
        // No row matches, so the dataset opens empty and serves only to append the new booking.
        booking.eFilter = "1=0";
        booking.open();
        booking.append();
        // The starting values go in before fillAndSave, so the options given can still replace
        // them.
        RestaurantBooking::fillNew(booking, r, day, table);
        fillAndSave(booking, o);
    } else {
        const int id = numberOf(args[1], "RESTREZID");
        fw::TDDSet booking;
        booking.eTableName = "RESTREZERV";
        booking.eFilter = "RESTREZID=?";
        booking.Params = {id};
        booking.open();
        // Checked for print, delete and change alike, so an unknown number is reported before
        // anything is printed or asked.
        if (booking.isEmpty())
            throw fw::ValidationError("Rezervasyon bulunamadı: " + args[1]);
        if (verb == "print") {
            // Without --printer the name passed on is an empty text.
            if (!RestaurantBooking::print(id, o.value("--printer").value(0)))
                return 1;
        } else if (verb == "delete") {
            // Any answer but yes ends with 1 and leaves the booking in place.
            if (!fw::AskYesNo("Emin misiniz ?"))
                return 1;
            RestaurantBooking::remove(id);
        } else {
            // The restaurant and day come from the stored booking, since change has no option for
            // either. The check comes before edit(), so a refusal leaves the record out of edit
            // mode.
            RestaurantBooking::checkMenu(
                RestaurantBooking::menu(booking.asInt("RESTID"), booking.asDateTime("TARIH").date()));
            booking.edit();
            fillAndSave(booking, o);
        }
    }
    return 0;
}

} // namespace

QList<Command> bookingCommands() {
    return {{"rez",
             {"rez day|list|book|change|delete|print ...", "restoran rezervasyonları (raf, liste, kayıt)"},
             Usage,
             rez}};
}

} // namespace cli
