#include "RoomCommands.h"

#include "CheckCustomer.h"
#include "PosSession.h"
#include "RoomSelection.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace cli {

using namespace fw;

namespace {

const QString RoomUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] [--waiter KOD] room KOMUT\n"
    "  room check --room ODA | --keycard KART     \"Hesap Kontrol\": hesabı ALAN<TAB>DEĞER satırlarıyla "
    "yazar\n"
    "  room select FISCOUNTER --room ODA | --keycard KART\n"
    "                                             \"&Hesabı Seç\": hesabı adisyona koyar (sorular "
    "--yes/--no)\n"
    "  room define --room ODA --keycard KART      \"Tanımla\": kartı odanın boş kart yerine yazar";
const QString FolioUsage = "Kullanım: duvoctl folio show KNO   folyonun satırlarını ve bakiyesini yazar";

int room(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    const int counter = verb == "select" && !args.isEmpty() ? args.takeFirst().toInt() : 0;
    QHash<QString, QStringList> o;
    bool ok = options(args, 0, {"--room", "--keycard"}, {}, &o) &&
              (verb == "check" || (verb == "select" && counter > 0) || verb == "define") &&
              (verb == "define" ? o.contains("--room") && o.contains("--keycard")
                                : o.contains("--room") != o.contains("--keycard"));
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
        pos::TFDM fdm;
        if (!openCheck(fdm, counter))
            return 1;
        settlement::RoomSelection::select(fdm, roomNumber, card);
        for (const char* field : {"TUR", "MKNO", "FKISINO", "MODANO", "MODAADI", "MUSTERIKODU", "INDORAN"})
            out(QString(field) + "\t" + fdm.tAdisyon.asString(field));
        return 0;
    }
    const auto a = settlement::RoomSelection::check(roomNumber, card, QString());
    out("TUR\t" + a.kind);
    out("KISINO\t" + a.person);
    const QVariantMap& row = a.isStay() ? a.stay : a.staff;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (!it.value().toString().isEmpty())
            out(it.key() + "\t" + it.value().toString());
    return 0;
}

int folio(Context& c, const QStringList& args) {
    if (args.size() != 2 || args[0] != "show" || args[1].toLongLong() <= 0) {
        fail(FolioUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    out("GELIRGRUBU\tBORC\tIADE\tKISINO\tADISYON\tENO");
    for (auto q =
             FSDM->DB.exec("SELECT GELIRGRUBU, BORC, COALESCE(IADE,''), KISINO, ADISYON, ENO FROM FOLYOISL "
                           "WHERE FOLYONO=? ORDER BY FOLYOISLID",
                           {args[1]});
         q.next();)
        out(q.value(0).toString() + "\t" + number(q.value(1).toDouble()) + "\t" + q.value(2).toString() +
            "\t" + q.value(3).toString() + "\t" + number(q.value(4).toDouble()) + "\t" +
            q.value(5).toString());
    out("BAKIYE\t" + number(pos::CheckCustomer::folioBalance(args[1])));
    return 0;
}

} // namespace

QList<Command> roomCommands() {
    return {{"room",
             {"room check|select|define ...", "otel misafirinin hesabı, odanın kartları"},
             RoomUsage,
             room},
            {"folio", {"folio show KNO", "folyonun satırları ve bakiyesi"}, FolioUsage, folio}};
}

} // namespace cli
