/*
 * Runs the discount verbs on one check and prints the result. The arguments are checked in full
 * before the database is opened; then the session is set up and the check is loaded into a TFDM
 * that the DiscountTable calls work on. choose and clear change the chosen rule and go on to the
 * same table run as apply, while member puts a single matching member on the check instead. Exit
 * code 2 means wrong usage, 1 a step that failed or was refused, 0 a finished change.
 */
#include "DiscountCommands.h"

#include "DiscountTable.h"
#include "Errors.h"
#include "PosSession.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace cli {

using namespace fw;
using settlement::DiscountTable;

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] discount apply FISCOUNTER\n"
    "          duvoctl [genel seçenekler] discount choose FISCOUNTER INDID --reason METİN\n"
    "          duvoctl [genel seçenekler] discount clear FISCOUNTER\n"
    "          duvoctl [genel seçenekler] discount member FISCOUNTER --name METİN|--card NO\n"
    "apply: indirim tablosunu adisyona uygular; her satırın GGRUP, INDID, INDORAN değerlerini, sonra\n"
    "       STOPLAM ve TOPLAM'ı yazar.\n"
    "choose/clear: \"İndirimi Seç\" (sebep en az 6 harf) ve \"İndirimi Sil\", ardından tabloyu uygular.\n"
    "member: üyeyi adından ya da kart numarasından bulur; tek eşleşme yoksa eşleşenleri yazar ve bir şey\n"
    "        değiştirmez.";

// Queries the tables instead of the open TFDM, so the output is what the database holds after the
// change.
void printCheck(int counter) {
    TMorvaneDB& db = FSDM->DB;
    for (auto q = db.exec(
             "SELECT URUNKODU,GGRUP,INDID,INDORAN FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY [COUNTER]",
             {counter});
         q.next();)
        out(q.value(0).toString() + "\t" + q.value(1).toString() + "\t" + q.value(2).toString() + "\t" +
            QString::number(q.value(3).toDouble(), 'g', 6));
    auto h = db.exec("SELECT STOPLAM,TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {counter});
    if (h.next()) {
        out("STOPLAM\t" + QString::number(h.value(0).toDouble(), 'f', 2));
        out("TOPLAM\t" + QString::number(h.value(1).toDouble(), 'f', 2));
    }
}

int discount(Context& c, const QStringList& args) {
    const QString verb = args.value(0);
    const int counter = args.value(1).toInt();
    // Positions count from the verb at 0: in "choose 12 3 --reason text" the option has to stand
    // at 3 and its text at 4, which fixes the order of the arguments.
    const int reason = args.indexOf("--reason"), name = args.indexOf("--name"), card = args.indexOf("--card");
    const bool known =
        counter > 0 && ((verb == "apply" && args.size() == 2) || (verb == "clear" && args.size() == 2) ||
                        (verb == "choose" && args.size() == 5 && reason == 3) ||
                        (verb == "member" && args.size() == 4 && (name == 2 || card == 2)));
    if (!known) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    pos::TFDM fdm;
    if (!openCheck(fdm, counter))
        return 1;
    // A refused choice returns before the table is applied and before anything is printed by
    // printCheck.
    if (verb == "choose" && !DiscountTable::choose(fdm, args[2].toInt(), args[4]))
        return 1;
    else if (verb == "clear")
        DiscountTable::clear(fdm);
    if (verb == "member") {
        // One search key is filled and the other stays empty, because the usage test lets through
        // either --name or --card at position 2.
        const auto found =
            DiscountTable::members(name == 2 ? args[3] : QString(), card == 2 ? args[3] : QString());
        if (found.size() != 1) {
            // A ten-character card number shows six asterisks and its last four characters; max
            // keeps the asterisk count from going below zero.
            for (const auto& m : found)
                out(QString::number(m.mid) + "\t" + m.name + "\t" + // the card's last digits only
                    QString(std::max<qsizetype>(0, m.card.size() - 4), '*') + m.card.right(4) + "\t" +
                    QString::number(m.discount));
            fail(found.isEmpty() ? "Üye bulunamadı." : "Birden çok üye bulundu; adı ya da kartı daraltın.");
            return 1;
        }
        DiscountTable::giveMember(fdm, found.first());
    } else {
        DiscountTable::apply(fdm);
    }
    printCheck(counter);
    return 0;
}

} // namespace

QList<Command> discountCommands() {
    return {{"discount",
             {"discount apply|choose|clear|member FISCOUNTER", "indirim tablosu ve üye indirimi"},
             Usage,
             discount}};
}

} // namespace cli
