/*
 * Runs the delivery and call commands: past orders of a customer, courier runs, and a phone order
 * taken the way the Caller ID screen takes it. delivery() answers the order lists itself and
 * passes "run" on to run(). Courier runs and calls need a POS session, which is started after the
 * database is open and before DeliveryRuns or DeliveryCheck is used. Results are printed as
 * tab-separated lines, with amounts in the common number format.
 */
#include "DeliveryCommands.h"

#include "DeliveryCheck.h"
#include "DeliveryOrder.h"
#include "DeliveryRuns.h"
#include "PosContext.h"
#include "PosSession.h"
#include "ProductEntry.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace cli {

using settlement::DeliveryOrder;

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] delivery orders MUSTERIID [--most]\n"
    "\"&Son Siparişler\": müşterinin açık ve arşivdeki adisyonlarının satırları, en yenisi önce (TARIH, "
    "garson,\n"
    "yetkili, adet, fiyat, ürün adı, ürün kodu); --most ile \"&En Çok İstenenler\": ürün başına bir satır, "
    "en çok\n"
    "istenen önce (son tarih, ürün adı, ürün kodu, toplam adet, en düşük fiyat). Sonra \"N Adisyon\".";

// Declared ahead because delivery() passes to it, while its body stands further down beside its
// own usage text.
int run(Context& c, const QStringList& args);

int delivery(Context& c, const QStringList& args) {
    // Must come first: in "delivery run add 5 120" the second word is a verb, and the customer
    // number check below would refuse it.
    if (args.value(0) == "run")
        return run(c, args);
    bool isNumber = false;
    const int customer = args.value(1).toInt(&isNumber);
    const bool most = args.size() == 3 && args.value(2) == "--most";
    // Accepts "orders 15" and "orders 15 --most". A third word other than --most leaves most
    // false, and the count of three is then refused.
    if (args.value(0) != "orders" || !isNumber || (args.size() != 2 && !most)) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    // Both lists have the same record type, but the printed columns differ: --most gives one line
    // per product without waiter and cashier, and puts the name and code before the numbers.
    for (const DeliveryOrder::Ordered& o :
         most ? DeliveryOrder::mostOrdered(customer) : DeliveryOrder::lastOrders(customer)) {
        const QString date = o.date.toString("dd.MM.yyyy");
        if (most)
            out(QStringList{date, o.name, o.product, number(o.quantity), number(o.price)}.join('\t'));
        else
            out(QStringList{date, o.waiter, o.cashier, number(o.quantity), number(o.price), o.name, o.product}
                    .join('\t'));
    }
    // The closing figure comes from its own count of checks, not from the number of lines printed
    // above it.
    out(QString::number(DeliveryOrder::checkCount(customer)) + " Adisyon");
    return 0;
}

const QString RunUsage =
    "Kullanım: duvoctl [genel seçenekler] delivery run KOMUT\n"
    "  new [--courier KOD] [--vehicle ARAÇ]\n"
    "                            yeni dağıtım (bugün, şimdi; kurye verilmezse --waiter); numarasını yazar\n"
    "  waiting                   dağıtımda olmayan paket adisyonları (FISCOUNTER, MASANO, ÜNVAN, ADRES)\n"
    "  add NO FISCOUNTER         adisyonu dağıtıma ekler; remove FISCOUNTER dağıtımdan çıkarır\n"
    "  back NO --km N            \"Döndüm !\" ve \"&Kaydet\": dönüş şimdi, dönüş km'si ile\n"
    "  list [--out]              dağıtımlar (--out: sadece dağıtımdakiler)\n"
    "  delete NO                 dağıtımı siler, adisyonları serbest kalır";

int run(Context& c, const QStringList& args) {
    const QString verb = args.value(1);
    bool ok = true;
    // A bad number clears ok and does not stop at once, so several arguments can be read and
    // tested together. Zero and negative numbers are refused as well.
    auto numberAt = [&](int i) {
        bool good = false;
        const int n = args.value(i).toInt(&good);
        ok = ok && good && n > 0;
        return n;
    };
    // Counts include "run" itself: "run add 5 120" has 4 words, "run remove 120" has 3. The keys
    // also serve as the list of known verbs. new, back and list are checked by their own rules
    // below, because they take options.
    const QHash<QString, int> sizes{{"new", 2},  {"waiting", 2}, {"add", 4},   {"remove", 3},
                                    {"back", 5}, {"list", 2},    {"delete", 3}};
    QHash<QString, QStringList> o;
    if (!sizes.contains(verb) ||
        (verb == "new"    ? !options(args, 2, {"--courier", "--vehicle"}, {}, &o)
         : verb == "back" ? !options(args, 3, {"--km"}, {}, &o) || !o.contains("--km")
         : verb == "list" ? !(args.size() == 2 || (args.size() == 3 && args[2] == "--out"))
                          : args.size() != sizes[verb])) {
        fail(RunUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    // Needs the open database, and must come before the waiter is replaced for a new run.
    startPosSession(c);
    using settlement::DeliveryRuns;
    auto checkLine = [](const DeliveryRuns::Check& k) {
        return QStringList{QString::number(k.counter), k.table, k.name, k.address1, number(k.total)}.join(
            '\t');
    };
    if (verb == "new") {
        // The courier is not passed to create(); it is set as the current waiter of the session,
        // so this has to happen before the call. Without --courier the session's waiter stays.
        if (o.contains("--courier"))
            pos::Pos().CurrentWaiter = o.value("--courier").value(0); // a new run is its courier's
        out(QString::number(DeliveryRuns::create(o.value("--vehicle").value(0))));
    } else if (verb == "waiting") {
        for (const auto& k : DeliveryRuns::waitingChecks())
            out(checkLine(k));
    } else if (verb == "add" || verb == "remove" || verb == "back" || verb == "delete") {
        // For remove this number is the check's FISCOUNTER; for add, back and delete it is the
        // run's number.
        const int first = numberAt(2);
        const int check = verb == "add" ? numberAt(3) : 0;
        double km = 0;
        if (verb == "back")
            ok = ok && pos::ProductEntry::readNumber(o.value("--km").value(0), &km);
        // All numbers, the kilometres included, are tested before the first change, so a bad
        // argument leaves runs and checks as they were.
        if (!ok) {
            fail(RunUsage);
            return 2;
        }
        if (verb == "add")
            DeliveryRuns::addCheck(first, check);
        else if (verb == "back")
            DeliveryRuns::returnRun(first, km);
        else if (verb == "remove")
            DeliveryRuns::removeCheck(first);
        else
            DeliveryRuns::deleteRun(first);
    } else {
        auto& db = fw::FSDM->DB;
        out("SIPDAGITIMID\tGKODU\tARACNO\tBASSAAT\tBITISSAAT\tBASKM\tBITISKM\tTOPLAM\tADISYON");
        // The subquery counts the checks attached to each run, so a run without checks is still
        // listed, with 0. A run counts as being out while it has no BITISSAAT, and --out keeps
        // just those.
        for (auto q =
                 db.exec(QString("SELECT SIPDAGITIMID,GKODU,ARACNO,BASSAAT,BITISSAAT,BASKM,BITISKM,TOPLAM,"
                                 "(SELECT COUNT(*) FROM ADISYON A WHERE A.SIPDAGITIMID=S.SIPDAGITIMID) "
                                 "FROM SIPDAGITIM S") +
                         (args.size() == 3 ? " WHERE BITISSAAT IS NULL" : "") + " ORDER BY SIPDAGITIMID");
             q.next();) {
            // Date values are stored in the form of the database in use, so the dialect converts
            // them first. A value that gives no valid time prints as an empty column, which keeps
            // the other columns in place.
            auto clock = [&](int i) {
                return db.dialect()
                    .fromDb(q.value(i), fw::FieldKind::DateTime)
                    .toDateTime()
                    .toString("HH:mm");
            };
            out(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), clock(3),
                            clock(4), number(q.value(5).toDouble()), number(q.value(6).toDouble()),
                            number(q.value(7).toDouble()), q.value(8).toString()}
                    .join('\t'));
        }
    }
    return 0;
}

const QString CallUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] [--waiter KOD] call NUMARA [--line HAT] "
    "[--product KOD...]\n"
    "Caller ID'nin bildirdiği bir arama, ekranda olduğu gibi: ilk boş PAKET masasında yeni bir paket "
    "adisyonu,\n"
    "arayanın kartı üzerinde (kartı yoksa numara müşteri kodu olur), arama CALLS'a yazılır; verilen ürünler\n"
    "\"Seçili Kalemi Siparişe Ekle\" gibi eklenir ve sipariş \"&Siparişe Devam\" ile kaydedilir.\n"
    "Çıktı (AD<TAB>DEĞER): PANEL (üst panel yazısı), FISCOUNTER, DEPKODU, MASANO, MUSTERIID, MUSTERIKODU,\n"
    "FUNVANI, TOPLAM.";

int call(Context& c, const QStringList& args) {
    QHash<QString, QStringList> o;
    // The phone number has to come first; the test for "--" keeps an option from being taken as
    // the number.
    if (args.isEmpty() || args[0].startsWith("--") || !options(args, 1, {"--line"}, {"--product"}, &o)) {
        fail(CallUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    // Declared before the screen that works on it, so it is destroyed after it. The check is read
    // back from here at the end.
    pos::TFDM fdm;
    settlement::DeliveryCheck screen(fdm);
    screen.open();
    // The line is "1" unless --line is given. The panel text is printed before the check is
    // tested, so it appears even when no delivery check could be opened.
    out("PANEL\t" + screen.takeIncomingCall(o.value("--line").value(0, "1"), args[0]));
    // An opened check is either an existing one or a new one not yet stored; having neither means
    // the call led to no order.
    if (!fdm.hasCheck() && !fdm.isNewCheck()) {
        fail("Paket adisyonu açılamadı.");
        return 1;
    }
    // Products are added in the order given, and "--product A B --product C" adds all three.
    // Without the option the list is empty and the order goes on without products.
    for (const QString& product : o.value("--product"))
        screen.addProduct(product);
    // The fields are printed after this step, so they show the check and its total as proceed()
    // left them.
    screen.proceed();
    for (const char* field : {"FISCOUNTER", "DEPKODU", "MASANO", "MUSTERIID", "MUSTERIKODU", "FUNVANI"})
        out(QString(field) + "\t" + fdm.tAdisyon.asString(field));
    out("TOPLAM\t" + number(fdm.tAdisyon.asFloat("TOPLAM")));
    return 0;
}

} // namespace

QList<Command> deliveryCommands() {
    // Both forms of delivery are one command with two summary pairs, and its help joins the two
    // usage texts.
    return {{"delivery",
             {"delivery orders MUSTERIID [--most]", "müşterinin son siparişleri / en çok istedikleri",
              "delivery run new|waiting|add|remove|back|list|delete", "paket dağıtımları (kurye seferleri)"},
             Usage + "\n\n" + RunUsage,
             delivery},
            {"call",
             {"call NUMARA [--line HAT] [--product KOD...]", "bir aramayla paket siparişi (Caller ID gibi)"},
             CallUsage,
             call}};
}

} // namespace cli
