/*
 * Finds a hotel guest's account by room or key card, puts it on a check, ties cards to rooms,
 * lists guests and staff, prints cards as they are read and shows a folio. The room command sends
 * find and reader to functions of their own and handles check, select and define itself after one
 * shared test of the arguments. Each path checks its arguments before opening the context, and
 * those that work on an account also start the POS session first. The reader is the one path that
 * runs the Qt event loop, until a signal or the first card ends it.
 */
#include "RoomCommands.h"

#include "CheckCustomer.h"
#include "PosSession.h"
#include "RoomCardReader.h"
#include "RoomSearch.h"
#include "RoomSelection.h"
#include "StopSignals.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QCoreApplication>

namespace cli {

using namespace fw;

namespace {

const QString RoomUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] [--waiter KOD] room KOMUT\n"
    "  room check --room ODA | --keycard KART     \"Hesap Kontrol\": hesabı ALAN<TAB>DEĞER satırlarıyla "
    "yazar\n"
    "  room select FISCOUNTER --room ODA [--person 1-5|A] | --keycard KART\n"
    "                                             \"&Hesabı Seç\": hesabı adisyona koyar (sorular "
    "--yes/--no)\n"
    "  room define --room ODA --keycard KART      \"Tanımla\": kartı odanın boş kart yerine yazar\n"
    "  room find [--staff] METİN                  konaklayan misafirleri (adında METİN geçen) ya da\n"
    "                                             personeli (adı METİN ile başlayan) listeler\n"
    "  room reader [--once]                       kart okuyucudan okunan her kartı yazar (SIGTERM ile "
    "durur)";
const QString FolioUsage = "Kullanım: duvoctl folio show KNO   folyonun satırlarını ve bakiyesini yazar";

// Declared ahead because room calls both before they are defined.
int find(Context& c, QStringList args);
int reader(Context& c, QStringList args);

int room(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    // Only select has a number before its options. Taking it off here leaves "--room 101" for the
    // parser in "select 12 --room 101"; a missing or non-numeric number becomes 0 and is refused
    // below.
    const int counter = verb == "select" && !args.isEmpty() ? args.takeFirst().toInt() : 0;
    if (verb == "find")
        return find(c, args);
    if (verb == "reader")
        return reader(c, args);
    QHash<QString, QStringList> o;
    // The order matters: options fills the map that the later tests read. define needs both the
    // room and the card, while check and select need exactly one, which the != of two booleans
    // says: both given is true != true, so false, and neither given is false too. --person belongs
    // to select alone and must be one of the six listed values.
    bool ok = options(args, 0, {"--room", "--keycard", "--person"}, {}, &o) &&
              (verb == "check" || (verb == "select" && counter > 0) || verb == "define") &&
              (verb == "define" ? o.contains("--room") && o.contains("--keycard")
                                : o.contains("--room") != o.contains("--keycard")) &&
              (!o.contains("--person") ||
               (verb == "select" &&
                QStringList{"1", "2", "3", "4", "5", "A"}.contains(o.value("--person").value(0))));
    if (!ok) {
        fail(RoomUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    const QString roomNumber = o.value("--room").value(0), card = o.value("--keycard").value(0);
    if (verb == "define") {
        settlement::RoomSelection::defineCard(roomNumber, card);
        return 0;
    }
    if (verb == "select") {
        // The check must be loaded into fdm before select can put the account on it; the fields
        // printed afterwards are read from that same record, so they show the check as select left
        // it.
        pos::TFDM fdm;
        if (!openCheck(fdm, counter))
            return 1;
        settlement::RoomSelection::select(fdm, roomNumber, card, o.value("--person").value(0));
        for (const char* field : {"TUR", "MKNO", "FKISINO", "MODANO", "MODAADI", "MUSTERIKODU", "INDORAN"})
            out(QString(field) + "\t" + fdm.tAdisyon.asString(field));
        return 0;
    }
    // No person is passed, since --person was refused for check above.
    const auto a = settlement::RoomSelection::check(roomNumber, card, QString());
    // What the screen shows, no more: card numbers open rooms.
    for (const auto& s : settlement::RoomSelection::shown(a))
        out(s.field + "\t" + s.value);
    return 0;
}

int find(Context& c, QStringList args) {
    const bool staff = args.removeAll("--staff") > 0;
    // Exactly one search text is taken, so a name with a space must be quoted. A leading "--" is
    // refused, or a misspelt option would be searched as a name.
    if (args.size() != 1 || args[0].startsWith("--")) {
        fail(RoomUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    const auto r = staff ? settlement::RoomSearch::staff(args[0])
                         : settlement::RoomSearch::guests(args[0], settlement::RoomSearch::Order::ByRoom);
    // The columns the screens list; the stay number and card stay out.
    const QStringList shown =
        staff ? QStringList{"AD", "KODU", "KONAKLAMA"}
              : QStringList{"AD", "KISI", "ODANO", "CITARIHI", "COUTTARIHI", "KONAKLAMA", "PAN", "ACENTA"};
    out(shown.join('\t'));
    for (const QVariantList& row : r.rows) {
        QStringList cells;
        for (const QString& column : shown) {
            // Cells are looked up by column name, so the output follows the list above and not the
            // order of the query. A position outside the row gives an invalid QVariant, which
            // prints as an empty cell.
            const QVariant v = row.value(r.column(column));
            // Dates are written by hand because QVariant would give them in ISO form; a date with
            // a time loses the time here.
            cells << (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                          ? v.toDate().toString("dd.MM.yyyy")
                          : v.toString());
        }
        out(cells.join('\t'));
    }
    return 0;
}

// The card reader of ("Haefele Okuyucu", …): each card read on a line of its own, a bad frame on
// stderr; until SIGTERM, or the first card with --once.
int reader(Context& c, QStringList args) {
    const bool once = args.removeAll("--once") > 0;
    if (!args.isEmpty()) {
        fail(RoomUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    comms::RoomCardReader reader;
    QString error;
    if (!reader.open(comms::RoomCardReader::settingsFromParameters(), &error)) {
        fail(error);
        return 1;
    }
    // The flush sends each card at once; output to a pipe is otherwise held back until its buffer
    // fills, and the program at the other end would wait. With --once, quit ends the event loop
    // after the card is written.
    QObject::connect(&reader, &comms::RoomCardReader::cardRead, &reader, [once](const QString& card) {
        out(card);
        std::fflush(stdout);
        if (once)
            QCoreApplication::quit();
    });
    QObject::connect(&reader, &comms::RoomCardReader::badFrame, &reader,
                     [](const QString& message) { fail(message); });
    // Connected before HAZIR is printed, so a caller that waits for that word can send SIGTERM
    // straight away and still get an orderly stop.
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::stopRequested, &reader, [] { QCoreApplication::quit(); });
    // Tells the caller that the reader is open and the signals are connected; cards are delivered
    // once exec runs.
    out("HAZIR");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

int folio(Context& c, const QStringList& args) {
    // Text that is not a number converts to 0, so "abc", "0" and "-5" all end in the usage text.
    if (args.size() != 2 || args[0] != "show" || args[1].toLongLong() <= 0) {
        fail(FolioUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    out("GELIRGRUBU\tBORC\tIADE\tKISINO\tADISYON\tENO");
    // The query lives in the loop header and is let go before the balance is asked. Rows come in
    // FOLYOISLID order, and a null IADE is an empty cell.
    for (auto q =
             FSDM->DB.exec("SELECT GELIRGRUBU, BORC, COALESCE(IADE,''), KISINO, ADISYON, ENO FROM FOLYOISL "
                           "WHERE FOLYONO=? ORDER BY FOLYOISLID",
                           {args[1]});
         q.next();)
        out(q.value(0).toString() + "\t" + number(q.value(1).toDouble()) + "\t" + q.value(2).toString() +
            "\t" + q.value(3).toString() + "\t" + number(q.value(4).toDouble()) + "\t" +
            q.value(5).toString());
    // The balance comes from CheckCustomer, not from adding up the rows above; a folio with no
    // rows still gets the heading and this line.
    out("BAKIYE\t" + number(pos::CheckCustomer::folioBalance(args[1])));
    return 0;
}

} // namespace

QList<Command> roomCommands() {
    return {{"room",
             {"room check|select|define|find|reader ...", "otel misafirinin hesabı, odanın kartları"},
             RoomUsage,
             room},
            {"folio", {"folio show KNO", "folyonun satırları ve bakiyesi"}, FolioUsage, folio}};
}

} // namespace cli
