#include "DeliveryCommands.h"

#include "DeliveryCheck.h"
#include "DeliveryOrder.h"
#include "PosSession.h"
#include "TDDSet.h"
#include "TFDM.h"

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

int delivery(Context& c, const QStringList& args) {
    bool isNumber = false;
    const int customer = args.value(1).toInt(&isNumber);
    const bool most = args.size() == 3 && args.value(2) == "--most";
    if (args.value(0) != "orders" || !isNumber || (args.size() != 2 && !most)) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    for (const DeliveryOrder::Ordered& o :
         most ? DeliveryOrder::mostOrdered(customer) : DeliveryOrder::lastOrders(customer)) {
        const QString date = o.date.toString("dd.MM.yyyy");
        if (most)
            out(QStringList{date, o.name, o.product, number(o.quantity), number(o.price)}.join('\t'));
        else
            out(QStringList{date, o.waiter, o.cashier, number(o.quantity), number(o.price), o.name, o.product}
                    .join('\t'));
    }
    out(QString::number(DeliveryOrder::checkCount(customer)) + " Adisyon");
    return 0;
}

const QString CallUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] [--waiter KOD] call NUMARA [--line HAT] "
    "[--product KOD...]\n"
    "Caller ID'nin bildirdiği bir arama, ekranda olduğu gibi: ilk boş PAKET masasında yeni bir paket "
    "adisyonu,\n"
    "arayanın kartı üzerinde (kartı yoksa numara müşteri kodu olur), arama CALLS'a yazılır; verilen ürünler\n"
    "\"Seçili Kalemi Siparişe Ekle\" gibi eklenir ve sipariş \"&Siparişe Devam\" ile kaydedilir.\n"
    "Çıktı: panel yazısı, sonra FISCOUNTER, DEPKODU, MASANO, MUSTERIID, MUSTERIKODU, FUNVANI, TOPLAM.";

int call(Context& c, const QStringList& args) {
    QHash<QString, QStringList> o;
    if (args.isEmpty() || args[0].startsWith("--") || !options(args, 1, {"--line"}, {"--product"}, &o)) {
        fail(CallUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    pos::TFDM fdm;
    settlement::DeliveryCheck screen(fdm);
    screen.open();
    out(screen.takeIncomingCall(o.value("--line").value(0, "1"), args[0]));
    if (!fdm.hasCheck() && !fdm.isNewCheck()) {
        fail("Paket adisyonu açılamadı.");
        return 1;
    }
    for (const QString& product : o.value("--product"))
        screen.addProduct(product);
    screen.proceed();
    QStringList values;
    for (const char* field : {"FISCOUNTER", "DEPKODU", "MASANO", "MUSTERIID", "MUSTERIKODU", "FUNVANI"})
        values << fdm.tAdisyon.asString(field);
    values << number(fdm.tAdisyon.asFloat("TOPLAM"));
    out(values.join('\t'));
    return 0;
}

} // namespace

QList<Command> deliveryCommands() {
    return {{"delivery",
             {"delivery orders MUSTERIID [--most]", "müşterinin son siparişleri / en çok istedikleri"},
             Usage,
             delivery},
            {"call",
             {"call NUMARA [--line HAT] [--product KOD...]", "bir aramayla paket siparişi (Caller ID gibi)"},
             CallUsage,
             call}};
}

} // namespace cli
