/*
 * Turns the words of a command line into calls on the point-of-sale classes. check() passes table,
 * payment, print, invoice and split verbs to handlers of their own and does the rest itself, while
 * poll() drives a poller either once or inside the event loop. Argument shapes are judged before
 * the context is opened, so a misspelt call ends with 2 and touches nothing; later failures end
 * with 1 or an exception. A verb that names a check starts the session, loads that check into a
 * local TFDM, and then works on the datasets held there.
 */
#include "CheckCommands.h"

#include "CheckHolds.h"
#include "CheckPrinting.h"
#include "Clock.h"
#include "HandheldPoller.h"
#include "InvoiceData.h"
#include "OrderDispatch.h"
#include "PaymentCommands.h"
#include "PosContext.h"
#include "PosSession.h"
#include "PosStatements.h"
#include "ProductEntry.h"
#include "StopSignals.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TableCommands.h"
#include "TableOpening.h"
#include "TemplateState.h"
#include "TicketPrints.h"

#include <QCoreApplication>
#include <cstdio>

namespace cli {

using namespace fw;

namespace {

// Built during static initialisation, so the two functions appended at the end must not depend on
// static objects of other source files being ready.
const QString CheckUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] [--waiter KOD] check KOMUT\n"
    "  check open --table MASA [--covers KISI] [--number NO] [--series SERI]\n"
    "                                            masanın açık adisyonunu açar ya da \"&Adisyon Aç\" gibi\n"
    "                                            yenisini açar; FISCOUNTER yazar\n"
    "  check add FISCOUNTER URUN [ADET]          menüden dokunur gibi ekler, fiyatı yazar\n"
    "  check add FISCOUNTER --barcode BARKOD     barkodu okutur (terazi barkodları dahil)\n"
    "  check set FISCOUNTER ALAN DEGER           INDORAN, INDTOPLAM, SERVISORAN, SERVISTUTAR, "
    "MUSTERIID,\n"
    "                                            MKNO, DTURU, TUR ya da KISI alanını değiştirir\n"
    "  check show FISCOUNTER                     başlık toplamlarını ve satırları yazar\n"
    "  check merge FISCOUNTER                    aynı satırları birleştirir\n"
    "  check send FISCOUNTER                     siparişi mutfak ve bar yazıcılarına gönderir\n"
    "  check close FISCOUNTER                    adisyonu kapatır\n"
    "  check print FISCOUNTER [--language N]     \"&Adisyon\" gibi yazdırır (N: 0-4, dil seçeneği);\n"
    "                                            FISNO, YAZCOUNT ve masanın STATU'sunu yazar\n"
    "  check print FISCOUNTER --part header|content|roll\n"
    "                                            başlığı, içeriği ya da rulo yazıcıya tümünü yazar\n"
    "  check print-all                           --dept departmanının tüm adisyonlarını toplu yazıcıya "
    "yazar\n"
    "  check invoice FISCOUNTER                  \"&Fatura\" gibi faturayı fatura yazıcısına yazar; "
    "TOPLAM ve\n"
    "                                            FYAZIYLA'yı yazar (soru --yes ile onaylanır)\n"
    "  check invoice-data FISCOUNTER [--from-card ID] [--unvan T] [--adres1 T] [--adres2 T] [--vd T]\n"
    "                     [--vdno T] [--kodu T] [--fatno T] [--update-card]\n"
    "                                            fatura bilgisini karttan okur ya da yazar, isterse karta\n"
    "                                            yazar (yazdırmaz); fatura bilgisini yazar\n"
    "  check split FISCOUNTER N                  adisyonu N'e bölerek AdsBol.RPF ile yazdırır; dilimleri "
    "yazar\n" +
    paymentVerbsUsage() + tableVerbsUsage();
const QString PollUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] poll [--once] [--interval SN]\n"
    "El terminallerinin yazdığı siparişleri mutfak ve bar yazıcılarına, bekleyen adisyonları "
    "adisyon\n"
    "yazıcısına gönderir; her birini yazar. --once bir kez bakar; yoksa SN saniyede bir "
    "(varsayılan "
    "\"POCKETPOS\",\n"
    "\"Adisyon ve Sipariş Yazdirma Sn Aralığı\") SIGTERM gelene kadar çalışır. Fiş numarası "
    "--dept departmanının\n"
    "sayacından alınır.";

// "&Adisyon" without the screen: the language is given instead of asked.
int print(Context& c, const QString& verb, const QStringList& args) {
    // A missing or non-numeric counter reads as 0, so the single test counter > 0 refuses both.
    const int counter = args.value(0).toInt();
    static const QStringList parts{"header", "content", "roll"};
    const bool part = args.size() == 3 && args[1] == "--part" && parts.contains(args[2]);
    // print-all accepts no arguments. The other form is the counter alone, or the counter with one
    // option and its value; --part counts only with a name from the list, so "12 --part footer"
    // fails here.
    bool ok = verb == "print-all" ? args.isEmpty()
                                  : counter > 0 && (args.size() == 1 || part ||
                                                    (args.size() == 3 && args[1] == "--language"));
    // -1 means that no language was given. "--language x" clears ok, "--language 5" fails the
    // upper limit and "--language -1" fails the last clause. Without the option -1 passes, and
    // std::max turns it into 0 when the template asks.
    int language = -1;
    if (ok && args.size() == 3 && !part)
        language = args[2].toInt(&ok);
    if (!ok || language > 4 || (args.size() == 3 && !part && language < 0)) {
        fail(CheckUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    // The language is captured by value because the callback stays installed after this function
    // has returned, when the local variable no longer exists.
    output::Templates().ChooseCheckLanguage = [language] { return std::max(language, 0); };
    pos::TicketPrints::ensureTable();
    pos::TFDM fdm;
    if (verb == "print-all") {
        int checks = 0;
        // The call returns how many were printed and stores how many there were. With 5 checks and
        // 3 printed, the output is 3 and the message names 5 and 2. With no checks at all the
        // numbers are equal, so an empty department counts as success.
        const int printed = pos::CheckPrinting::PrintAllChecks(fdm, pos::Pos().CurrentDepartment, &checks);
        out(QString::number(printed));
        if (printed == checks)
            return 0;
        fail(QString("%1 adisyondan %2 tanesi yazdırılamadı.").arg(checks).arg(checks - printed));
        return 1;
    }
    if (!openCheck(fdm, counter))
        return 1;
    // A part print ends here: it neither moves the session to the check's department and table nor
    // writes the FISNO line.
    if (part) {
        using P = pos::CheckPrinting::Part;
        const P which = args[2] == "header" ? P::Header : args[2] == "content" ? P::Content : P::Roll;
        if (pos::CheckPrinting::PrintPart(fdm, which))
            return 0;
        fail("Adisyon yazdırılmadı.");
        return 1;
    }
    // The session is pointed at the department and table of the check itself before the button's
    // action runs, replacing whatever department the session started with. A --dept that differs
    // from the check's DEPKODU therefore does not decide here.
    const QString department = fdm.tAdisyon.asString("DEPKODU");
    pos::Pos().CurrentDepartment = department;
    pos::Pos().SelectedTable = fdm.tAdisyon.asString("MASANO");
    if (pos::CheckPrinting::PrintCheckButton(fdm) != pos::CheckPrinting::Result::Printed) {
        fail("Adisyon yazdırılmadı.");
        return 1;
    }
    // Read back from the database after printing, not from the loaded dataset. The table status
    // comes from a subquery, so a check whose table has no row in MASALAR still gives a line, with
    // STATU empty.
    auto q =
        FSDM->DB.exec("SELECT A.FISNO, A.YAZCOUNT, (SELECT M.STATU FROM MASALAR M WHERE M.DEPART=A.DEPKODU "
                      "AND M.MASANO=A.MASANO) FROM ADISYON A WHERE A.FISCOUNTER=?",
                      {counter});
    out("FISNO\tYAZCOUNT\tSTATU");
    if (q.next())
        out(q.value(0).toString() + "\t" + q.value(1).toString() + "\t" + q.value(2).toString());
    return 0;
}

// "&Fatura" without the screen.
int invoice(Context& c, const QStringList& args) {
    const int counter = args.value(0).toInt();
    if (args.size() != 1 || counter <= 0) {
        fail(CheckUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    pos::TFDM fdm;
    if (!openCheck(fdm, counter))
        return 1;
    if (pos::CheckPrinting::PrintInvoice(fdm) != pos::CheckPrinting::Result::Printed) {
        fail("Fatura yazdırılmadı.");
        return 1;
    }
    // TOPLAM and FYAZIYLA are queried by counter once the print has succeeded, so the output shows
    // what is stored then and not the values loaded before it.
    auto q = FSDM->DB.exec("SELECT TOPLAM, FYAZIYLA FROM ADISYON WHERE FISCOUNTER=?", {counter});
    out("TOPLAM\tFYAZIYLA");
    if (q.next())
        out(q.value(0).toString() + "\t" + q.value(1).toString());
    return 0;
}

// "Fatura Bilgisi" without the screen: the card read, the fields typed, the card updated or added; nothing
// printed.
int invoiceData(Context& c, const QStringList& args) {
    const int counter = args.value(0).toInt();
    QHash<QString, QStringList> o;
    // Maps each option to the column it writes. The keys also become the list of accepted option
    // names, so a new field needs only an entry here, plus one in the output list at the end if it
    // should be shown.
    static const QMap<QString, QString> fields{
        {"--unvan", "FUNVANI"}, {"--adres1", "FADRESI1"},  {"--adres2", "FADRESI2"}, {"--vd", "FVD"},
        {"--vdno", "FVDNO"},    {"--kodu", "MUSTERIKODU"}, {"--fatno", "ODERNO"}};
    QStringList names = fields.keys();
    names << "--from-card";
    QStringList flags = args.mid(1);
    // Taken out first, wherever it stands after the counter, because it has no value of its own;
    // what remains is the counter and the name and value pairs. Giving it twice has the same
    // effect as giving it once.
    const bool update = flags.removeAll("--update-card") > 0;
    if (counter <= 0 || !options(QStringList{args.value(0)} + flags, 1, names, {}, &o)) {
        fail(CheckUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    pos::TFDM fdm;
    if (!openCheck(fdm, counter))
        return 1;
    TDDSet& h = fdm.tAdisyon;
    // The card is read before the typed fields are applied, so typed values win: "--from-card 7
    // --unvan X" takes the card's data and then puts X in FUNVANI. In the reverse order the card
    // could overwrite what was typed.
    if (o.contains("--from-card"))
        settlement::InvoiceData::fromCard(h, o.value("--from-card").value(0).toInt());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (o.contains(it.key()))
            settlement::InvoiceData::setField(h, it.value(), o.value(it.key()).value(0));
    // Pending edits are saved before updateCard() is given the check. The state test skips the
    // post when nothing is being edited, as with the counter alone, where the command just lists
    // the fields.
    if (h.state() != DataSetState::Browse)
        h.post();
    if (update)
        out("MUSTERIID\t" + QString::number(settlement::InvoiceData::updateCard(h)));
    for (const char* field : {"MUSTERIKODU", "FUNVANI", "FADRESI1", "FADRESI2", "FVD", "FVDNO", "ODERNO"})
        out(QString(field) + "\t" + h.asString(field));
    return 0;
}

// "Adisyonu Bölerek  Yazdir" without the screen: each slip's shares, then the prints.
int split(Context& c, const QStringList& args) {
    const int counter = args.value(0).toInt();
    const int parts = args.value(1).toInt();
    if (args.size() != 2 || counter <= 0) {
        fail(CheckUsage);
        return 2;
    }
    // Thrown as the message itself and not as usage text, still before the context is opened. A
    // non-numeric N reads as 0 and so ends here too.
    if (parts < 2)
        throw ValidationError("Bölme İşlemi İçin Hesap Sayısı En Az 2 Olmalıdır");
    if (!c.open())
        return 1;
    startPosSession(c);
    pos::TFDM fdm;
    if (!openCheck(fdm, counter))
        return 1;
    // Printing comes first and its count is kept; the shares are then worked out from the check's
    // three totals and listed for all slips, printed or not. With N = 3 and 2 printed, three rows
    // are written, the message says 1 slip failed, and the result is 1.
    const int printed = settlement::InvoiceData::printSplit(fdm, parts);
    const TDDSet& h = fdm.tAdisyon;
    out("DILIM\tYTOPLAM\tITOPLAM\tDTOPLAM");
    const auto slips = settlement::InvoiceData::shares(h.asFloat("YTOPLAM"), h.asFloat("ITOPLAM"),
                                                       h.asFloat("DTOPLAM"), parts);
    for (int i = 0; i < slips.size(); ++i)
        out(QString::number(i + 1) + "\t" + number(slips[i].food) + "\t" + number(slips[i].drinks) + "\t" +
            number(slips[i].other));
    if (printed != parts) {
        fail(QString::number(parts - printed) + " dilim yazdırılamadı.");
        return 1;
    }
    return 0;
}

// Checks and runs one verb. The delegated handlers get the arguments without the verb, so for
// them, as for the code below, index 0 is the first word after it.
int check(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    static const QStringList settable{"INDORAN", "INDTOPLAM", "SERVISORAN", "SERVISTUTAR", "MUSTERIID",
                                      "MKNO",    "DTURU",     "TUR",        "KISI"};
    if (isTableVerb(verb))
        return checkTableVerb(c, verb, args);
    if (isPaymentVerb(verb))
        return checkPaymentVerb(c, verb, args);
    if (verb == "print" || verb == "print-all")
        return print(c, verb, args);
    if (verb == "invoice")
        return invoice(c, args);
    if (verb == "invoice-data")
        return invoiceData(c, args);
    if (verb == "split")
        return split(c, args);
    pos::TableOpening::Request open;
    if (verb == "open") {
        // Options come as name and value pairs, so an odd count is refused before the loop starts
        // and args[i + 1] stays in range. A repeated option keeps its last value. Without
        // --covers, the default held in the request is what the test below sees.
        bool known = args.size() % 2 == 0;
        for (int i = 0; known && i + 1 < args.size(); i += 2) {
            if (args[i] == "--table")
                open.table = args[i + 1];
            else if (args[i] == "--covers")
                open.covers = args[i + 1];
            else if (args[i] == "--number")
                open.number = args[i + 1];
            else if (args[i] == "--series")
                open.series = args[i + 1];
            else
                known = false;
        }
        if (!known || open.table.isEmpty() || open.covers.toInt() < 1) {
            fail(CheckUsage);
            return 2;
        }
    } else {
        const int wanted = verb == "add" ? 2 : verb == "set" ? 3 : 1;
        const bool barcode = verb == "add" && args.value(1) == "--barcode";
        // Both add forms can have three arguments: "12 CAY 2" is a product with a quantity, "12
        // --barcode 869" is a scan. Excluding barcode from the first form refuses "12 --barcode",
        // which would otherwise pass as a product with that name. An unknown or empty verb matches
        // no form.
        const bool ok = (verb == "add" && (args.size() == 2 || args.size() == 3) && !barcode) ||
                        (barcode && args.size() == 3) ||
                        (verb != "add" && args.size() == wanted &&
                         QStringList{"set", "show", "merge", "close", "send"}.contains(verb));
        // ok must be tested first: it guarantees that args[0] exists and, for set, that args[1]
        // does too. The column name is compared in upper case, so "kisi" is accepted.
        if (!ok || args[0].toInt() <= 0 || (verb == "set" && !settable.contains(args[1].toUpper()))) {
            fail(CheckUsage);
            return 2;
        }
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    pos::TFDM fdm;

    if (verb == "open") {
        // As the table-opening form: the waiter of --waiter, or the waiter page's choice later.
        open.waiter = c.waiter;
        pos::TableOpening::open(fdm, open, pos::TableOpening::Options::read());
        // open() is judged by its effect on fdm: without a check in it there is no counter to
        // print.
        if (!fdm.hasCheck())
            return 1; // the reason was said
        out(QString::number(fdm.checkCounter()));
        return 0;
    }
    const int counter = args[0].toInt();
    if (!openCheck(fdm, counter))
        return 1;
    if (verb == "add" && args[1] == "--barcode") {
        // As the scanner does on the menu page, with the scale rules.
        const pos::ProductEntry::Result r = pos::ProductEntry::enterBarcode(fdm, args[2], "");
        if (r == pos::ProductEntry::Result::Ignored || r == pos::ProductEntry::Result::NotFound) {
            fail("Barkod okunamadı ya da ürün bulunamadı: " + args[2]);
            return 1;
        }
        // Taken from the line dataset's current row, which has to be the line just entered. The
        // quantity is printed too, since the command line did not give one.
        out(fdm.tAdsSatir.asString("URUNKODU") + "\t" + number(fdm.tAdsSatir.asFloat("ADET")) + "\t" +
            number(fdm.tAdsSatir.asFloat("BIRIMFIYAT")));
    } else if (verb == "add") {
        // As a touch on the menu: merged into an equal unsent line, stock counted, the table in use.
        double quantity = 1;
        // Plain number syntax such as 1.5 is tried first, and readNumber() gets the text only if
        // that fails. Zero is refused whichever way it was read, while a negative quantity is
        // passed on. This refusal returns 2 although the check is already open.
        bool numeric = true;
        if (args.size() == 3) {
            quantity = args[2].toDouble(&numeric);
            if (!numeric)
                numeric = pos::ProductEntry::readNumber(args[2], &quantity);
        }
        if (!numeric || quantity == 0) {
            fail("Geçersiz miktar: " + args.value(2));
            return 2;
        }
        if (pos::ProductEntry::enterProduct(fdm, args[1], quantity, 0) == pos::ProductEntry::Result::Closed)
            return 1;
        out(number(fdm.tAdsSatir.asFloat("BIRIMFIYAT")));
    } else if (verb == "set") {
        // Only columns from the settable list get this far. The value is posted before the totals
        // are recalculated, so the recalculation does not run with this edit still pending.
        fdm.tAdisyon.setValue(args[1].toUpper(), args[2]);
        fdm.tAdisyon.post();
        fdm.RecalcTotals(); // the food and drink split follows the new total
    } else if (verb == "show") {
        TDDSet& h = fdm.tAdisyon;
        for (const DataField& f : h.fields())
            out(f.name + "\t" + h.asString(f.name));
        TDDSet& l = fdm.tAdsSatir;
        const QStringList columns{"COUNTER", "URUNKODU", "URUNADI", "ACIKLAMA", "ADET", "BIRIMFIYAT",
                                  "TUTAR",   "INDORAN",  "H",       "SIP",      "YAZ",  "GARSONKODU"};
        out(columns.join('\t'));
        // asString() reads the current row, so each row must be made current before its cells are
        // collected. Inside the inner loop, c is a column name and hides the context.
        for (int row = 0; row < l.recordCount(); ++row) {
            l.moveTo(row);
            QStringList cells;
            for (const QString& c : columns)
                cells << l.asString(c);
            out(cells.join('\t'));
        }
    } else if (verb == "merge") {
        return fdm.MergeLines() ? 0 : 1;
    } else if (verb == "send") {
        // The ticket table is made sure of before the order is sent, as print() does before its
        // own output.
        pos::TicketPrints::ensureTable();
        return pos::OrderDispatch::SendOrderButton(fdm) ? 0 : 1;
    } else if (verb == "close") {
        fdm.CloseCheck();
    }
    return 0;
}

// Polls for handheld orders and checks. It does not use startPosSession(); it builds the session
// context itself and takes only the department from the command line.
int poll(Context& c, const QStringList& args) {
    bool once = false;
    // 0 stands for no interval given and goes to start() unchanged, so "--interval 0" behaves like
    // leaving the option out.
    int interval = 0;
    for (int i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == "--once")
            once = true;
        else if (args[i] == "--interval" && i + 1 < args.size())
            interval = args[++i].toInt(&ok);
        else
            ok = false;
        // Tested after each word, so the first bad one ends the call. "--interval" as the last
        // word has no value and falls into the unknown branch; a negative or non-numeric value is
        // refused as well.
        if (!ok || interval < 0) {
            fail(PollUsage);
            return 2;
        }
    }
    if (!c.open())
        return 1;
    pos::CheckHolds::ensureTable();
    pos::TicketPrints::ensureTable();
    // Replacing the context comes first, because it would wipe a department set earlier. The
    // options are read last, when the department is already in place.
    pos::Pos() = pos::PosContext{};
    if (!c.department.isEmpty())
        pos::Pos().CurrentDepartment = c.department;
    pos::Pos().readOptions();
    pos::HandheldPoller poller;
    // The flush makes each line appear at once; output into a pipe or file is otherwise held until
    // a buffer fills.
    poller.Log = [](const QString& line) {
        out(Clock::now().toString("dd.MM.yyyy HH:mm:ss") + " " + line);
        std::fflush(stdout);
    };
    // A single run needs no event loop. Its failure count decides the exit code: 0 when nothing
    // failed, 1 otherwise.
    if (once) {
        poller.PollHandheldOrders();
        if (poller.failures() > 0) {
            fail(QString::number(poller.failures()) +
                 " fiş yazdırılamadı; bir sonraki turda yeniden denenecek.");
            return 1;
        }
        return 0;
    }
    // A stop that arrives while a run prints waits for the run to end.
    StopSignals stop;
    // The two handlers share the job of quitting. When idle, no run is left to report its end, so
    // this one must quit itself. During a run it only calls stop(), and the handler below quits
    // once that run has finished.
    QObject::connect(&stop, &StopSignals::stopRequested, &poller, [&poller] {
        poller.stop();
        if (!poller.running())
            QCoreApplication::quit();
    });
    QObject::connect(&poller, &pos::HandheldPoller::runFinished, &poller, [&poller] {
        // After an ordinary run the poller is still active, so the loop goes on to the next one.
        if (!poller.active())
            QCoreApplication::quit();
    });
    poller.start(interval);
    return QCoreApplication::exec();
}

} // namespace

QList<Command> checkCommands() {
    return {
        {"check",
         {"check open|add|set|show|merge|send|close|print|print-all|invoice|pay|interim|move|join|transfer "
          "...",
          "adisyon işlemleri (--dept, --waiter ile)"},
         CheckUsage,
         check},
        {"poll",
         {"poll [--once] [--interval SN]", "el terminali siparişlerini ve adisyonlarını yazdırır"},
         PollUsage,
         poll},
    };
}

} // namespace cli
