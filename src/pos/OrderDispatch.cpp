#include "OrderDispatch.h"

#include "Clock.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PrinterRouting.h"
#include "SchemaCatalog.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TemplateEngine.h"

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

// The ticket's detail: the unsent lines of one place with the product name and the line amount.
QString ticketQuery() {
    QStringList columns{"URUN.ADI AS URUNADI"};
    for (const ColumnDef& c : SchemaCatalog::instance().table("ADSSATIR")->columns)
        if (c.name != "TUTAR")
            columns << "ADSSATIR." + c.name;
    columns << "(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) AS TUTAR";
    return "SELECT " + columns.join(", ") +
           " FROM ADSSATIR,URUN WHERE ADSSATIR.URUNKODU=URUN.KODU AND SIP=0 AND URUN.HYERI=? AND "
           "FISCOUNTER=? "
           "AND ADSSATIR.COUNTER IN (SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=? AND COUNTER<=?) ORDER "
           "BY "
           "ADSSATIR.COUNTER";
}

} // namespace

bool OrderDispatch::DispatchOrders(TFDM& fdm) {
    if (!fdm.hasCheck())
        return true;
    Dispatching flag;
    const int check = fdm.checkCounter();
    // The lines to send are those unsent now; their places decide where they go.
    QMap<int, QList<qint64>> byPlace;
    qint64 last = 0;
    {
        auto q = FSDM->DB.exec("SELECT ADSSATIR.COUNTER, URUN.HYERI FROM ADSSATIR LEFT JOIN URUN ON "
                               "URUN.KODU=ADSSATIR.URUNKODU WHERE FISCOUNTER=? AND SIP=0",
                               {check});
        while (q.next()) {
            const qint64 key = q.value(0).toLongLong();
            byPlace[q.value(1).toInt()] << key;
            last = std::max(last, key);
        }
    }
    if (byPlace.isEmpty())
        return true;
    const bool tickets = ReadParam("Siparis", "Siparis Cıktıları Verilsin", "0") == "1";
    if (!tickets) {
        if (Pos().Options.printAndLeave)
            for (const QList<qint64>& keys : byPlace)
                markSent(keys);
        return true;
    }
    const QString department = Pos().CurrentDepartment;
    for (int place = 1; place <= 4; ++place) {
        const QList<qint64> keys = byPlace.take(place);
        if (keys.isEmpty())
            continue;
        const QString printer = output::PrinterFor(department, output::PrinterRouting::orderGroup(place));
        if (printer.isEmpty()) {
            markSent(keys); // a place without a printer sends its lines nowhere
            continue;
        }
        TDDSet lines;
        lines.CommandText = ticketQuery();
        lines.Params = {place, check, check, last};
        lines.open();
        if (output::PrintTemplate("SIPARIS.RPF", &fdm.tAdisyon, &lines, printer) != 1)
            return false; // this place and the later ones stay unsent; the earlier ones are done
        markSent(keys);
        if (ReadParam("Sipariş", "Gönderince Garsona Mesaj Ver", "1") == "1")
            ShowInfo(QString::number(place) + " Nolu Gruba ait " + QString::number(lines.recordCount()) +
                     " Adet Ürün " + printer + " Adlı Yazıcıya Gönderildi.");
    }
    for (const QList<qint64>& keys : byPlace)
        markSent(keys); // places outside 1 to 4 have no printer
    return true;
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
    bool ok = DispatchOrders(fdm);
    fdm.OpenCheck("", check); // the lines as they are now stored
    if (ok && Pos().Options.printAndLeave) {
        bool print;
        if (fdm.tAdisyon.asInt("YAZCOUNT") > 0)
            print = !AskYesNo("Ara Adisyonu Yazdırma Atlansın mı ?") &&
                    AskYesNo("Adisyonu Yazıcıya Koyup Onaylayınız ?");
        else
            print = AskYesNo("Adisyonu Yazıcıya Koyup Onaylayınız");
        if (print)
            ok = PrintLeftCheckPart(fdm);
    }
    fdm.MergeLines();
    return ok;
}

} // namespace pos
