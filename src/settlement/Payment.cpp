/*
 * Keeps a check's seven payment columns consistent with its total. The button methods put the
 * check in edit and rewrite the columns: the restaurant ones work on four kinds and post at once,
 * the fast-food ones work on all seven and leave the check in edit. The other methods test the
 * result, parse typed amounts, or compare the columns with the stored row before a payment is
 * written.
 */
#include "Payment.h"

#include "Errors.h"
#include "Messages.h"
#include "Money.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <array>

namespace settlement {

using namespace fw;

namespace {

// All seven kinds; a kind missing here would escape the total test, the comparison with the stored
// row and the fast-food reset.
constexpr std::array kAll{Payment::Kind::Account, Payment::Kind::Cash,     Payment::Kind::Card,
                          Payment::Kind::Voucher, Payment::Kind::Voucher2, Payment::Kind::Voucher4,
                          Payment::Kind::Voucher3};
// Vouchers 2 to 4 are absent, so the restaurant buttons neither clear them nor subtract them from
// the balance.
constexpr std::array kRestaurant{Payment::Kind::Cash, Payment::Kind::Card, Payment::Kind::Voucher,
                                 Payment::Kind::Account};

// The buttons post what they put in: nothing once the check left the screen (paid on another terminal).
void editing(TDDSet& check) {
    if (!check.active() || check.isEmpty())
        throw ValidationError(Payment::closedMessage());
    if (check.state() == DataSetState::Browse)
        check.edit();
}

// The kind itself is skipped, so its old amount does not count and pressing the balance button
// twice gives the same figure.
template <class Kinds> double othersOf(const TDDSet& check, Payment::Kind kind, const Kinds& kinds) {
    double sum = 0;
    for (Payment::Kind k : kinds)
        if (k != kind)
            sum += check.asFloat(Payment::column(k));
    return sum;
}

} // namespace

const char* Payment::column(Kind kind) {
    switch (kind) {
    case Kind::Cash:
        return "ONAKIT";
    case Kind::Card:
        return "OKK";
    case Kind::Voucher:
        return "OTICKET";
    case Kind::Voucher2:
        return "OTICKET2";
    case Kind::Voucher3:
        return "OTICKET3";
    case Kind::Voucher4:
        return "OTICKET4";
    case Kind::Account:
        return "OACIK";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "ONAKIT";
}

bool Payment::matchesTotal(const TDDSet& check) {
    // In whole cents: 33.30 + 66.70 is 100.00, however the doubles fall.
    qint64 paid = 0;
    for (Kind kind : kAll)
        paid += Money::minorUnits(check.asFloat(column(kind)));
    return paid == Money::minorUnits(check.asFloat("TOPLAM"));
}

// The stored row is compared with oldValue, not the current value, because the current one may
// hold amounts typed here and not yet posted. No row in ADISYON means the check is no longer open.
void Payment::requireUnchangedElsewhere(const TDDSet& check) {
    QStringList columns;
    for (Kind kind : kAll)
        columns << column(kind);
    auto q = FSDM->DB.exec("SELECT " + columns.join(',') + " FROM ADISYON WHERE FISCOUNTER=?",
                           {check.asInt("FISCOUNTER")});
    if (!q.next())
        throw ValidationError(Payment::closedMessage());
    // The index fits both sides because the SELECT was built from this same list.
    for (int i = 0; i < columns.size(); ++i)
        if (Money::minorUnits(q.value(i).toDouble()) !=
            Money::minorUnits(check.oldValue(columns[i]).toDouble()))
            throw ValidationError("Adisyonun ödemesi başka bir terminalde değişti; ödemeyi yeniden alınız.");
}

bool Payment::PaymentMatchesTotal(const TDDSet& check) {
    if (matchesTotal(check))
        return true;
    ShowMessage("Ödeme Tutarı Adisyon Toplamına Eşit Olmalıdır ! ");
    return false;
}

// The output is written only on success; after false it keeps what the caller had in it.
bool Payment::typedAmount(const QString& text, double* amount) {
    bool ok = false;
    const double v = Money::parse(text, &ok);
    if (!ok || v < 0)
        return false;
    *amount = Money::round(v);
    return true;
}

double Payment::typedAmount(const QString& text) {
    double v = 0;
    if (!typedAmount(text, &v))
        throw ValidationError("Geçersiz tutar: " + text);
    return v;
}

// For a check that is not a sale OACIK must equal TOPLAM, so a zero total with nothing on account
// passes.
void Payment::requireSaleOrAccount(const TDDSet& check) {
    if (check.asString("TUR") != "SATIS" && !Money::same(check.asFloat("TOPLAM"), check.asFloat("OACIK")))
        throw ValidationError("Adisyon Türü Satış Değilse Ödeme Alınamaz; Sadece Kredi Kullanılmalıdır.");
}

void Payment::restaurantWhole(TDDSet& check, Kind kind) {
    editing(check);
    for (Kind k : kRestaurant)
        check.setValue(column(k), k == kind ? check.asFloat("TOPLAM") : 0.0);
    check.post();
}

// With a total of 100.00, 30.00 in cash and 20.00 by card, the voucher balance is 50.00.
void Payment::restaurantBalance(TDDSet& check, Kind kind) {
    editing(check);
    check.setValue(column(kind), Money::round(check.asFloat("TOPLAM") - othersOf(check, kind, kRestaurant)));
    check.post();
}

// Only ONAKIT is set for table 9999, and nothing is posted.
void Payment::startEditing(TDDSet& check) {
    editing(check);
    if (check.asString("MASANO") == "9999")
        check.setValue("ONAKIT", check.asFloat("TOPLAM"));
}

// Looks at OACIK as it stands in the dataset, so callers set the new amount first and call this
// before posting.
void Payment::requireLedgerForAccount(const TDDSet& check) {
    if (pos::Pos().IntegrationMode == "2" && check.asString("TUR") == "SATIS" &&
        !Money::isZero(check.asFloat("OACIK")))
        throw ValidationError("Üye modunda açık hesap kaydedilemez; ödemeyi başka bir türle alınız.");
}

// Leaving the post out lets BtnOdemeAlClick cancel the amounts when the screen ends unpaid.
void Payment::fastFoodWhole(TDDSet& check, Kind kind) {
    editing(check);
    for (Kind k : kAll)
        check.setValue(column(k), k == kind ? check.asFloat("TOPLAM") : 0.0);
}

// Unlike the restaurant balance, the other vouchers count: total 80.00, card 30.00 and OTICKET2
// 20.00 leave 30.00 for cash.
void Payment::fastFoodBalance(TDDSet& check, Kind kind) {
    editing(check);
    check.setValue(column(kind), Money::round(check.asFloat("TOPLAM") - othersOf(check, kind, kAll)));
}

} // namespace settlement
