#include "OrderDispatch.h"

#include "CheckPrinting.h"
#include "Clock.h"
#include "Errors.h"
#include "FastSale.h"
#include "Messages.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PrinterRouting.h"
#include "SchemaCatalog.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TemplateEngine.h"
#include "TicketPrints.h"

#include <QMap>
#include <QStringList>

namespace pos {

using namespace fw;

namespace {

// Sets the dispatching flag for the lifetime of the object, whatever happens.
struct Dispatching {
    Dispatching() { Pos().Dispatching = true; }
    ~Dispatching() { Pos().Dispatching = false; }
};

// Sets a flag (SIP or YAZ) on the lines with these keys, and on no other.
void markLines(const char* column, const QList<qint64>& keys) {
    if (keys.isEmpty())
        return;
    QStringList marks;
    QVariantList values;
    for (qint64 key : keys) {
        marks << "?";
        values << key;
    }
    FSDM->DB.exec(QString("UPDATE ADSSATIR SET %1=1 WHERE COUNTER IN (").arg(column) + marks.join(',') + ")",
                  values);
}

void markSent(const QList<qint64>& keys) {
    markLines("SIP", keys);
}

// The unsent lines of a check by preparation place.
struct Unsent {
    QMap<int, QList<qint64>> byPlace;
    QList<qint64> keys;
};

Unsent unsentLines(int check) {
    Unsent u;
    auto q = FSDM->DB.exec("SELECT ADSSATIR.COUNTER, URUN.HYERI FROM ADSSATIR LEFT JOIN URUN ON "
                           "URUN.KODU=ADSSATIR.URUNKODU WHERE FISCOUNTER=? AND SIP=0",
                           {check});
    while (q.next()) {
        const qint64 key = q.value(0).toLongLong();
        u.byPlace[q.value(1).toInt()] << key;
        u.keys << key;
    }
    return u;
}

// The ticket's detail: the given unsent lines of one place with the product name and the line amount.
QString ticketQuery(int lines) {
    QStringList columns{"URUN.ADI AS URUNADI"};
    for (const ColumnDef& c : SchemaCatalog::instance().table("ADSSATIR")->columns)
        if (c.name != "TUTAR")
            columns << "ADSSATIR." + c.name;
    columns << "(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR";
    QStringList marks;
    for (int i = 0; i < lines; ++i)
        marks << "?";
    return "SELECT " + columns.join(", ") +
           " FROM ADSSATIR,URUN WHERE ADSSATIR.URUNKODU=URUN.KODU AND SIP=0 AND URUN.HYERI=? AND "
           "FISCOUNTER=? AND ADSSATIR.COUNTER IN (" +
           marks.join(',') + ") ORDER BY ADSSATIR.COUNTER";
}

} // namespace

bool OrderDispatch::DispatchOrders(TFDM& fdm) {
    if (!fdm.hasCheck())
        return true;
    Dispatching flag;
    if (!ticketsOn()) {
        if (Pos().Options.printAndLeave)
            markSent(unsentLines(fdm.checkCounter()).keys);
        return true;
    }
    const bool tell = ReadParam("Sipariş", "Gönderince Garsona Mesaj Ver", "1") == "1";
    return PrintTickets(fdm.tAdisyon, fdm.checkCounter(), Pos().CurrentDepartment,
                        [tell](int place, int lines, const QString& printer) {
                            if (tell)
                                ShowInfo(ticketMessage(place, lines, printer));
                        });
}

bool OrderDispatch::PrintTickets(TDDSet& header, int check, const QString& department, const Printed& printed,
                                 int* marked) {
    // The lines to send are those unsent now; their places decide where they go.
    Unsent unsent = unsentLines(check);
    if (marked)
        *marked = 0;
    auto send = [&](const QList<qint64>& keys) {
        Transaction t(FSDM->DB);
        TFDM::LockCheck(check); // after a merge of the check's lines, before the next one
        markSent(keys);
        TicketPrints::forget(keys);
        t.commit();
        if (marked)
            *marked += keys.size();
    };
    for (int place = 1; place <= 4; ++place) {
        const QList<qint64> keys = unsent.byPlace.take(place);
        if (keys.isEmpty())
            continue;
        const QString printer = output::PrinterFor(department, output::PrinterRouting::orderGroup(place));
        if (printer.isEmpty()) {
            send(keys); // a place without a printer sends its lines nowhere
            continue;
        }
        // Lines whose earlier ticket was cut off (a terminal killed between the printer
        // and its sent mark) go again on a ticket of their own, marked as a reprint;
        // the others on a first ticket. Written down before the printer gets them: a terminal killed
        // before the sent mark leaves the lines unsent, and their next ticket says it is a reprint.
        // Lines another terminal is printing right now are its to send.
        const TicketPrints::Claimed claimed = TicketPrints::claim(check, keys);
        for (const bool reprint : {true, false}) {
            const QList<qint64>& group = reprint ? claimed.again : claimed.first;
            if (group.isEmpty())
                continue;
            TDDSet lines;
            lines.CommandText = ticketQuery(int(group.size()));
            lines.Params = {place, check};
            for (qint64 key : group)
                lines.Params << key;
            lines.open();
            // What the ticket carries is what is marked sent: a line another terminal moved away meanwhile (a
            // merge, a transfer) goes on a ticket where it is now. A first print of it is given up.
            QList<qint64> onTicket;
            for (int row = 0; row < lines.recordCount(); ++row)
                onTicket << lines.valueAt(row, "COUNTER").toLongLong();
            QList<qint64> away;
            for (qint64 key : group)
                if (!onTicket.contains(key))
                    away << key;
            if (!reprint && !away.isEmpty())
                TicketPrints::forget(away);
            if (onTicket.isEmpty())
                continue;
            bool done = false;
            try {
                done = output::PrintTemplate("SIPARIS.RPF", &header, &lines, printer,
                                             reprint ? TicketPrints::ReprintMark : "") == 1;
            } catch (...) {
                if (!reprint)
                    TicketPrints::forget(onTicket);
                throw;
            }
            if (!done) {
                if (!reprint)
                    TicketPrints::forget(onTicket); // a failure that is known and reported
                return false; // this place and the later ones stay unsent; the earlier ones are done
            }
            send(onTicket);
            if (printed)
                printed(place, lines.recordCount(), printer);
        }
    }
    for (const QList<qint64>& keys : unsent.byPlace)
        send(keys); // places outside 1 to 4 have no printer
    return true;
}

bool OrderDispatch::ticketsOn() {
    return ReadParam("Siparis", "Siparis Cıktıları Verilsin", "0") == "1";
}

QString OrderDispatch::ticketMessage(int place, int lines, const QString& printer) {
    return QString::number(place) + " Nolu Gruba ait " + QString::number(lines) + " Adet Ürün " + printer +
           " Adlı Yazıcıya Gönderildi.";
}

bool OrderDispatch::PrintLeftCheckPart(TFDM& fdm) {
    TDDSet& h = fdm.tAdisyon;
    const QString type = h.asString("TUR");
    QString name = h.asInt("YAZCOUNT") > 0 ? "ADSARA.RPF" : "ADSBAS.RPF";
    if (type != "SATIS" && type != "SOLD")
        name = "ODENMEZ.RPF";
    QList<qint64> keys;
    for (int row = 0; row < fdm.tAdsSatir.recordCount(); ++row)
        keys << fdm.tAdsSatir.valueAt(row, "COUNTER").toLongLong();
    const QString printer =
        output::PrinterFor(Pos().CurrentDepartment, output::PrinterRouting::Purpose::Check);
    if (output::PrintTemplate(name, &h, &fdm.tAdsSatir, printer) != 1)
        return false;
    h.setValue("YAZCOUNT", h.asInt("YAZCOUNT") + 1);
    h.post();
    markLines("YAZ", keys);
    return true;
}

bool OrderDispatch::SendOrder(TFDM& fdm) {
    if (!fdm.hasCheck())
        return false;
    const int check = fdm.checkCounter();
    if (ReadParam("Siparis", "Acılıs Yerine Siparis Saati Kullan", "1") == "1") {
        fdm.tAdisyon.setValue("ASAATI", Clock::now());
        fdm.tAdisyon.post();
    }
    fdm.RecalcTotals();
    // The merge below takes only the lines there were when the order went out:
    // a line another terminal adds meanwhile is not marked sent unprinted.
    auto top = FSDM->DB.exec("SELECT MAX(COUNTER) FROM ADSSATIR WHERE FISCOUNTER=?", {check});
    const qint64 last = top.next() ? top.value(0).toLongLong() : 0;
    top.finish();
    const bool sent = DispatchOrders(fdm);
    fdm.OpenCheck("", check); // the lines as they are now stored
    if (!sent)
        return false; // a ticket failed: its lines stay unsent and unmerged for the next send
    bool ok = true;
    if (Pos().Options.printAndLeave) {
        bool print;
        if (fdm.tAdisyon.asInt("YAZCOUNT") > 0)
            print = !AskYesNo("Ara Adisyonu Yazdırma Atlansın mı ?") &&
                    AskYesNo("Adisyonu Yazıcıya Koyup Onaylayınız ?");
        else
            print = AskYesNo("Adisyonu Yazıcıya Koyup Onaylayınız");
        if (print)
            ok = PrintLeftCheckPart(fdm);
    }
    if (last > 0)
        fdm.MergeLines(last);
    return ok;
}

bool OrderDispatch::SendOrderButton(TFDM& fdm) {
    if (!fdm.hasCheck())
        return false;
    if (!SendOrder(fdm))
        return false; // a ticket failed: the check stays here with its unsent lines
    // A cash sale is printed, and paid, at once.
    if (FastSale::isCashTable(fdm.tAdisyon.asString("MASANO")))
        return CheckPrinting::PrintCheckButton(fdm) != CheckPrinting::Result::NotPrinted;
    fdm.CloseCheckDatasets();
    return true;
}

} // namespace pos
