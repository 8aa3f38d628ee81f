/*
 * Turns the open check into ledger rows: FOLYOISL for a sale, PERSISL for another kind. The header
 * comes from fdm.tAdisyon and the lines from ADSSATIR; the header's TUR decides which of the two
 * posting methods writes, and the other returns at once. A sale is split twice, first into the
 * open amount and the part already paid, then by revenue group within each part.
 * Settlement::PostSettlement calls the removal before the postings; the other way round it would
 * delete the new rows, which carry the same date and check counter.
 */
#include "RoomCharge.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "FieldKind.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QList>

namespace settlement {

using namespace fw;

namespace {

struct Group {
    QString code;
    double net = 0;       // after the lines' own discounts
    double discounts = 0; // the lines' own discounts
    double gross = 0;     // quantity × price: not positive for a group of returns
};

// The rows of one share, to the kuruş in revenue-group order with the remainder on the last, so
// that they add up to exactly what was paid that way.
QList<double> shareRows(const QList<Group>& groups, double share, double target, double service,
                        double discount) {
    QList<double> rows;
    double written = 0;
    for (int i = 0; i < groups.size(); ++i) {
        // Rounding each group by itself could miss the target by a kuruş. With three groups of net
        // 10, no service or discount, share 1/3 and target 10, the rows are 3.33, 3.33 and 10 -
        // 6.66 = 3.34. A single group takes the whole target.
        const double amount =
            i + 1 < groups.size()
                ? Money::round(share * groups[i].net * (1 + service / 100) * (100 - discount) / 100)
                : Money::round(target - written);
        written += amount;
        rows << amount;
    }
    return rows;
}

} // namespace

void RoomCharge::removeEarlierPostings(pos::TFDM& fdm) {
    if (pos::Pos().IntegrationMode != "0")
        return;
    TMorvaneDB& db = FSDM->DB;
    const QVariant day = db.dialect().toDb(ProgramDate(), FieldKind::Date);
    // ADISYON holds the check counter, as the insert below writes it, not the printed check
    // number, which can go to ENO.
    db.exec("DELETE FROM FOLYOISL WHERE TARIH=? AND ADISYON=?", {day, fdm.checkCounter()});
    db.exec("DELETE FROM PERSISL WHERE TARIH=? AND ACOUNTER=?", {day, fdm.checkCounter()});
}

void RoomCharge::PostFolioCharge(pos::TFDM& fdm) {
    const pos::PosContext& pos = pos::Pos();
    TDDSet& h = fdm.tAdisyon;
    if (pos.IntegrationMode != "0" || h.asString("TUR") != "SATIS")
        return;
    TMorvaneDB& db = FSDM->DB;
    const qint64 stay = qint64(h.asFloat("MKNO"));
    auto room = db.exec("SELECT ODANO FROM CIN WHERE KNO=?", {stay});
    if (stay == 0 || !room.next())
        throw ValidationError("Krediye Atmak İçin Önce Geçerli Bir Hesap Seçiniz");
    // A room number starting with "G" marks a departed stay, whose folio takes no more charges.
    if (room.value(0).toString().startsWith('G'))
        throw ValidationError("Oda CheckOut Olmuş.");
    room.finish();
    const double total = h.asFloat("TOPLAM");
    // Returning here also keeps the division by the total below from meeting a zero. It is no
    // error, so the payment goes on.
    if (Money::isZero(total)) {
        ShowInfo("Folyoya işlenmesi için tutar yok !");
        return;
    }
    const int counter = fdm.checkCounter();
    // A product without a revenue group would drop out of the rows, and its amount with it.
    auto orphan = db.exec("SELECT L.URUNKODU FROM ADSSATIR L LEFT JOIN URUN U ON U.KODU=L.URUNKODU "
                          "LEFT JOIN GELIRGRUP G ON G.KODU=U.GGRUP WHERE L.FISCOUNTER=? AND G.KODU IS NULL",
                          {counter});
    if (orphan.next())
        throw ValidationError("Gelir grubu tanımsız ürün folyoya işlenemez: " + orphan.value(0).toString());
    orphan.finish();
    const double open = h.asFloat("OACIK");
    const bool guestPart = !Money::isZero(open);
    // With total 100 and open 60 both parts exist; with open 100 there is only the guest's part,
    // with open 0 only the cash part. The cash account is therefore needed only when something was
    // paid on the spot.
    const bool cashPart = !Money::same(open, total);
    if (cashPart && pos.CashAccountKno == "T9999")
        throw ValidationError("Otelin peşin hesabı (T9999) konaklayanlar listesinde yok; nakit ve kart kısmı "
                              "işlenemez.");

    QList<Group> groups;
    // The inner joins lose no line, because lines without a group were refused above. The sort
    // order decides which group comes last and takes the rounding remainder.
    for (auto q = db.exec("SELECT G.KODU, SUM(L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0))), "
                          "SUM(L.ADET*L.BIRIMFIYAT*COALESCE(L.INDORAN,0)), SUM(L.ADET*L.BIRIMFIYAT) "
                          "FROM ADSSATIR L INNER JOIN URUN U ON U.KODU=L.URUNKODU "
                          "INNER JOIN GELIRGRUP G ON G.KODU=U.GGRUP WHERE L.FISCOUNTER=? "
                          "GROUP BY G.KODU ORDER BY G.KODU",
                          {counter});
         q.next();)
        groups.append(
            {q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    if (groups.isEmpty())
        return;

    const QVariant day = db.dialect().toDb(ProgramDate(), FieldKind::Date);
    const double service = h.asFloat("SERVISORAN");
    const double discount = h.asFloat("INDORAN");
    const QString person = h.asString("FKISINO").isEmpty() ? QStringLiteral("1") : h.asString("FKISINO");
    const QString receipt = ReadParam("Adisyon", "Folyaya FisNo Yerine AdisyonNo Gonder", "1") == "1"
                                ? h.asString("ADISYONNO")
                                : h.asString("FISNO");
    const QDateTime printed = h.asDateTime("KSAATI");
    const QVariant time = db.dialect().toDb(printed.isValid() ? printed : Clock::now(), FieldKind::DateTime);
    // Writes one part of the check to one folio, a row for each group. BORC and DOVIZTUTAR are
    // equal because the row is in the main currency. IADE becomes "E" when the group's gross is
    // zero or less.
    auto post = [&](const QString& folio, double share, double target) {
        const QList<double> rows = shareRows(groups, share, target, service, discount);
        for (int i = 0; i < groups.size(); ++i) {
            const Group& g = groups[i];
            const double lineDiscount = Money::round(share * g.discounts + g.discounts * discount / 100);
            try {
                db.exec(
                    "INSERT INTO FOLYOISL (GELIRGRUBU,FOLYONO,DEPT,BORC,DOVIZTUTAR,DOVIZKODU,INDTUTAR,IADE,"
                    "TARIH,ADISYON,KISINO,SAAT,YIYECEK,ICECEK,YETKILI,ENO) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?)",
                    {g.code, folio, h.asString("DEPKODU"), rows[i], rows[i], App().MainCurrency, lineDiscount,
                     Money::minorUnits(g.gross) > 0 ? QString() : QStringLiteral("E"), day, counter, person,
                     time, pos.CurrentWaiter, receipt});
            } catch (const std::exception& e) {
                throw ValidationError(QString::fromUtf8(e.what()) + "\r ADISYON HESABA ISLENEMEDI ! ");
            }
        }
    };
    // Total 200 with 50 open gives shares 0.25 and 0.75 and targets 50 and 150. The targets, not
    // the shares, fix the sums, so both parts together make exactly 200.
    const double folioShare = open / total;
    if (guestPart)
        post(QString::number(stay), folioShare, open);
    if (cashPart)
        post(pos.CashAccountKno, 1 - folioShare, total - open);
}

void RoomCharge::PostStaffCharge(pos::TFDM& fdm) {
    TDDSet& h = fdm.tAdisyon;
    if (pos::Pos().IntegrationMode != "0" || h.asString("TUR") == "SATIS")
        return;
    TMorvaneDB& db = FSDM->DB;
    // The staff code compared as text: a code is not a number.
    auto staff = db.exec("SELECT KODU FROM PERSONEL WHERE KODU=?", {h.asString("MUSTERIKODU")});
    // An empty code is refused even if PERSONEL should hold a row with an empty KODU.
    if (h.asString("MUSTERIKODU").isEmpty() || !staff.next())
        throw ValidationError("Krediye Atmak İçin Önce Geçerli Bir Personel Hesabı Seçiniz");
    staff.finish();
    // Only the open amount is charged, in one row without a split by group. YETKILI is the check's
    // GARSONKODU here, while the folio rows carry the current waiter.
    db.exec("INSERT INTO PERSISL (DEPT,TARIH,KODU,BORC,ACOUNTER,YIYECEK,ICECEK,ENO,YETKILI) "
            "VALUES (?,?,?,?,?,?,?,?,?)",
            {h.asString("DEPKODU"), db.dialect().toDb(ProgramDate(), FieldKind::Date),
             h.asString("MUSTERIKODU"), h.asFloat("OACIK"), fdm.checkCounter(), h.asFloat("YTOPLAM"),
             h.asFloat("ITOPLAM"), h.asString("ADISYONNO"), h.asString("GARSONKODU")});
}

} // namespace settlement
