#include "DeliveryCommands.h"

#include "DeliveryOrder.h"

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

} // namespace

QList<Command> deliveryCommands() {
    return {{"delivery",
             {"delivery orders MUSTERIID [--most]", "müşterinin son siparişleri / en çok istedikleri"},
             Usage,
             delivery}};
}

} // namespace cli
