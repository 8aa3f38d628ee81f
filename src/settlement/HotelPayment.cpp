/*
 * Settles a check on a hotel stay or a staff account, split over cash, card and folio. show()
 * records what interim payments already took, and the later splits are built on top of those
 * amounts. RoomAccountCheck turns a room or card into an account on the check and, once it
 * succeeds, lets print() proceed; whole(), remaining() and capped() adjust the split in between.
 * print() validates, settles within one Settlement::settleAndClose call, and only then prints and
 * frees the table. The state is shared between the members and tAdisyon, so show() has to run
 * first.
 */
#include "HotelPayment.h"

#include "AmountInWords.h"
#include "BandedReports.h"
#include "CheckCustomer.h"
#include "CheckPrinting.h"
#include "Counters.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "Payment.h"
#include "PosContext.h"
#include "PrinterRouting.h"
#include "RoomSelection.h"
#include "Settlement.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TemplateEngine.h"

namespace settlement {

using namespace fw;

namespace {

const char* column(HotelPayment::Kind kind) {
    switch (kind) {
    case HotelPayment::Kind::Cash:
        return "ONAKIT";
    case HotelPayment::Kind::Card:
        return "OKK";
    case HotelPayment::Kind::Folio:
        return "OACIK";
    }
    return "OACIK";
}

void editing(TDDSet& h) {
    if (h.state() == DataSetState::Browse)
        h.edit();
}

} // namespace

double HotelPayment::interim() const {
    return m_interimCash + m_interimCard + m_interimVoucher;
}

void HotelPayment::show() {
    TDDSet& h = m_fdm.tAdisyon;
    editing(h);
    // Captured before setKinds writes to the same columns; read afterwards, they would count this
    // screen's own amounts as already paid.
    m_interimCash = h.asFloat("ONAKIT");
    m_interimCard = h.asFloat("OKK");
    m_interimVoucher = h.asFloat("OTICKET");
    // The folio starts with whatever is still open: with a total of 100 and 30 taken earlier in
    // cash, ONAKIT stays 30 and OACIK becomes 70.
    setKinds(0, 0, Money::round(h.asFloat("TOPLAM") - interim()));
}

// The screen's own part of each kind, on top of what an interim payment took.
void HotelPayment::setKinds(double cash, double card, double folio) {
    TDDSet& h = m_fdm.tAdisyon;
    editing(h);
    h.setValue("ONAKIT", Money::round(m_interimCash + cash));
    h.setValue("OKK", Money::round(m_interimCard + card));
    // The folio has no interim share, so its column holds this screen's amount alone. OTICKET is
    // not written here, which keeps an interim voucher as it was.
    h.setValue("OACIK", Money::round(folio));
}

void HotelPayment::RoomAccountCheck(const QString& room, const QString& card) {
    TDDSet& h = m_fdm.tAdisyon;
    editing(h);
    // Withdrawn first and granted again only on the last line, so a refusal anywhere between
    // leaves printing blocked. The old account is wiped early for the same reason: a failed search
    // must not leave the previous guest on the check.
    m_accountChosen = false;
    m_stay.clear();
    m_staffName.clear();
    auto clear = [&h] {
        h.setValue("TUR", QString());
        h.setValue("MKNO", 0);
        h.setValue("MUSTERIID", 0);
        h.setValue("MUSTERIKODU", QString());
        h.setValue("MODANO", QString());
        h.setValue("MODAADI", QString());
    };
    clear();
    TMorvaneDB& db = FSDM->DB;
    // The account: a stay (its row and the person) or a staff card.
    QVariantMap stay;
    // The wipe above spares FKISINO because stepPerson sets it just before calling here. A search
    // by room keeps that person; a card search passes the copy by pointer and writes it back for a
    // stay.
    QString person = h.asString("FKISINO");
    QString staffCode, staffKind;
    if (!card.isEmpty()) {
        stay = RoomSelection::stayOfCard(card, &person);
        // A card is looked up as a guest's first and as a staff card only when no stay is found.
        // When a card is given, the room argument is ignored.
        if (stay.isEmpty()) {
            auto staff = db.exec("SELECT KODU, KARTTURU FROM PERSONEL WHERE KARTNO=?", {card});
            if (staff.next()) {
                static const QStringList known{"PERSONEL", "ODENMEZ", "ZAYII", "IKRAM"};
                staffCode = staff.value(0).toString();
                // TUR later receives this value, so a card type outside the four known ones falls
                // back to PERSONEL: IKRAM is kept, an empty type becomes PERSONEL.
                staffKind = known.contains(staff.value(1).toString()) ? staff.value(1).toString()
                                                                      : QStringLiteral("PERSONEL");
            }
        }
    } else if (!room.isEmpty()) {
        stay = RoomSelection::stayOfRoom(room);
        if (stay.isEmpty())
            throw ValidationError(room + " nolu oda Konaklayanlar listesinde bulunamadı.");
    }
    if (stay.isEmpty() && staffCode.isEmpty()) {
        clear();
        throw ValidationError("Lütfen Oda veya Kart Numarasını Giriniz.");
    }
    QString stayRoom;
    if (!stay.isEmpty()) {
        // The screen's own refusals come before the check's (a locked folio says so here).
        const QString kind = stay.value("KONAKLAMA").toString();
        stayRoom = stay.value("ODANO").toString();
        if (ReadParam("Adisyon", "FCOMP Odaya Adisyon Kesilebilir", "0") == "0" && kind == "FCOMP")
            throw ValidationError("Çalışma Parametrelerinize Göre FCOMP Odaya Adisyon Kesemezsiniz");
        if (ReadParam("Adisyon", "HUSE Odaya Adisyon Kesilebilir", "0") == "0" && kind == "H/USE")
            throw ValidationError("Çalışma Parametrelerinize Göre HUSE Odaya Adisyon Kesemezsiniz");
        if (stay.value("AUTHCODE").toString() == "LOCKED")
            throw ValidationError("Kilitlenmiş Folyoya İşlem Girilemez");
        // The default is the other way round here: with no parameter stored, FCOMP and H/USE stays
        // are refused but T9999 is accepted.
        if (ReadParam("Folyo", "Pesin Folyoya Adisyon Kesilebilir", "1") == "0" && stayRoom == "T9999")
            throw ValidationError("Peşin Hesaba Adisyon Kesilemez");
        h.setValue("TUR", "SATIS");
        h.setValue("MKNO", stay.value("KNO"));
        if (!card.isEmpty())
            h.setValue("FKISINO", person);
        h.setValue("MUSTERIKODU", QString::number(stay.value("KNO").toLongLong()));
        h.setValue("MODANO", stayRoom);
        h.setValue("MODAADI", stay.value("MADI1").toString());
        h.setValue("MUSTERIID", 0);
        h.setValue("MUSTERIADI", stay.value("MADI1").toString());
        m_stay = stay;
    } else {
        auto staff = db.exec("SELECT KODU, ADISOYADI FROM PERSONEL WHERE KODU=?", {staffCode});
        if (!staff.next())
            throw ValidationError("Personel bulunamadı.");
        h.setValue("TUR", staffKind);
        h.setValue("MKNO", 0);
        h.setValue("FKISINO", "1");
        h.setValue("MUSTERIKODU", staffCode);
        h.setValue("MODANO", staffCode);
        h.setValue("MODAADI", QString());
        h.setValue("MUSTERIADI", staff.value(1).toString());
        m_staffName = staff.value(1).toString();
    }
    // DiscountTable::install fills this hook, which may be empty. It has to run after TUR and MKNO
    // are written, since guestOf reads them, and before the rest is computed, since discounts can
    // change TOPLAM.
    if (pos::CheckPrinting::ApplyDiscountTable)
        pos::CheckPrinting::ApplyDiscountTable(m_fdm);
    // The hotel's cash account is paid in cash; a guest's check goes on the folio.
    const double rest = Money::round(h.asFloat("TOPLAM") - interim());
    // stayRoom is empty for staff, so a staff check may use OACIK too; only T9999 is held to cash
    // and card.
    m_folioAllowed = stayRoom != "T9999";
    if (m_folioAllowed)
        setKinds(0, 0, rest);
    else
        setKinds(rest, 0, 0);
    m_accountChosen = true;
}

// RoomAccountCheck clears both the staff name and the stay and then fills one, so they never
// compete. With no account, or a staff record without a name, the list is empty.
QList<RoomSelection::Shown> HotelPayment::shown() const {
    if (!m_staffName.isEmpty())
        return {{"ADISOYADI", "Adı Soyadı", m_staffName}};
    if (m_stay.isEmpty())
        return {};
    const QVariantMap& s = m_stay;
    auto day = [](const QVariant& v) { return v.toDate().toString("dd.MM.yyyy"); };
    return {{"MADI1", "Adı", s.value("MADI1").toString()},
            {"CCTYPE", "VIP Durumu", s.value("CCTYPE").toString()},
            {"PAN", "Pansiyon", s.value("PAN").toString()},
            {"ACENTA", "Acenta", s.value("ACENTA").toString()},
            {"RGUEST", "Repeat", s.value("RGUEST").toString()},
            {"KONAKLAMA", "Konaklama", s.value("KONAKLAMA").toString()},
            {"COSAATI", "Cout Saati", s.value("COSAATI").toDateTime().toString("HH:mm")},
            {"TARIH", "Giriş / Çıkış", day(s.value("CITARIHI")) + " / " + day(s.value("COUTTARIHI"))},
            {"MUYRUK1", "Uyruk", s.value("MUYRUK1").toString()}};
}

// Puts the whole open amount on one kind and zeroes the screen's part of the others. With a total
// of 100 and 30 interim cash, choosing Card gives OKK 70 and leaves ONAKIT at 30.
void HotelPayment::whole(Kind kind) {
    if (kind == Kind::Folio && !m_folioAllowed)
        return; // the hotel's cash account has no folio to put it on
    const double rest = Money::round(m_fdm.tAdisyon.asFloat("TOPLAM") - interim());
    setKinds(kind == Kind::Cash ? rest : 0, kind == Kind::Card ? rest : 0, kind == Kind::Folio ? rest : 0);
}

// Gives one kind what the other two leave open, replacing its present amount. With a total of 100,
// interim cash 30 and 50 on card, Cash gets 100 - 30 - 50 = 20, so ONAKIT becomes 50.
void HotelPayment::remaining(Kind kind) {
    if (kind == Kind::Folio && !m_folioAllowed)
        return;
    TDDSet& h = m_fdm.tAdisyon;
    double part[3] = {h.asFloat("ONAKIT") - m_interimCash, h.asFloat("OKK") - m_interimCard,
                      h.asFloat("OACIK")};
    // The kind is used as an index into part, so the enum values must stay 0, 1 and 2 in the order
    // cash, card, folio.
    const int k = int(kind);
    double others = 0;
    for (int i = 0; i < 3; ++i)
        if (i != k)
            others += part[i];
    part[k] = Money::round(h.asFloat("TOPLAM") - interim() - others);
    const bool over = part[k] < 0;
    // Zero is stored before the refusal is thrown, so no negative part reaches the check. The
    // other kinds keep their amounts.
    if (over)
        part[k] = 0;
    setKinds(part[0], part[1], part[2]);
    if (over)
        throw ValidationError("Adisyon Toplamı Geçilemez");
}

// Tests one column against TOPLAM, not the sum of the kinds. An amount equal to the total stays;
// cash of 120 on a total of 100 falls back to the interim cash.
void HotelPayment::capped(Kind kind) {
    TDDSet& h = m_fdm.tAdisyon;
    if (Money::minorUnits(h.asFloat(column(kind))) > Money::minorUnits(h.asFloat("TOPLAM"))) {
        editing(h);
        // Back to what the screen found there (an interim payment), not below it.
        h.setValue(column(kind), kind == Kind::Cash   ? m_interimCash
                                 : kind == Kind::Card ? m_interimCard
                                                      : 0.0);
    }
}

// Ends in a full account check, so a split already entered is replaced by the default one.
void HotelPayment::stepPerson(int step, const QString& room) {
    if (room.isEmpty())
        return;
    TDDSet& h = m_fdm.tAdisyon;
    auto q =
        FSDM->DB.exec("SELECT COUNT(*) FROM REZKISI WHERE KNO=(SELECT KNO FROM CIN WHERE ODANO=?)", {room});
    const int persons = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    bool ok = false;
    int person = h.asString("FKISINO").toInt(&ok);
    if (!ok)
        person = 1;
    // The step is bounded to 1 to 9 and then to the persons on record: from person 3 of 3, a step
    // of +1 gives 4 and comes back to 3.
    person = std::clamp(person + step, 1, 9);
    person = std::max(1, std::min(person, persons)); // never below 1, even without persons on record
    editing(h);
    h.setValue("FKISINO", QString::number(person));
    RoomAccountCheck(room, QString()); // by room: the person stays as set
}

void HotelPayment::checkBeforePrint(const QString& checkNumber) const {
    const TDDSet& h = m_fdm.tAdisyon;
    // The print buttons wait for "Oda Bul": nothing is posted on an account not checked.
    if (!m_accountChosen)
        throw ValidationError("Lütfen Oda veya Kart Numarasını Giriniz.");
    if (!Payment::matchesTotal(h))
        throw ValidationError("Ödeme Tutarı Adisyon Net Tutara Eşit Olmalıdır. Kontrol Ediniz.");
    if (!m_folioAllowed && !Money::isZero(h.asFloat("OACIK")))
        throw ValidationError("Peşin hesaba folyo tutarı yazılamaz; nakit veya kredi kartı giriniz.");
    // What an interim payment took was paid: it may not move onto the folio, nor the folio go below zero.
    if (Money::minorUnits(h.asFloat("ONAKIT")) < Money::minorUnits(m_interimCash) ||
        Money::minorUnits(h.asFloat("OKK")) < Money::minorUnits(m_interimCard) ||
        Money::minorUnits(h.asFloat("OTICKET")) < Money::minorUnits(m_interimVoucher))
        throw ValidationError("Ara ödemede alınan tutar azaltılamaz.");
    // A matching sum does not rule this out: a total of 100 with 120 taken earlier gives a folio
    // of -20, and the parts still add up to 100.
    if (Money::minorUnits(h.asFloat("OACIK")) < 0)
        throw ValidationError("Ara ödemeler adisyon toplamını aşıyor; folyoya eksi tutar yazılamaz.");
    if (ReadParam("Adisyon", "Adisyon No Zorunlu", "0") == "1" && checkNumber.trimmed().isEmpty())
        throw ValidationError("Adisyon No Zorunlu ; Lütfen Giriniz...");
}

// Returns true or throws. A refusal by checkBeforePrint keeps the chosen account for another try;
// a failure after that requires the account to be found again.
bool HotelPayment::print(const QString& checkNumber) {
    TDDSet& h = m_fdm.tAdisyon;
    checkBeforePrint(checkNumber);
    m_accountChosen = false; // from here the print buttons wait for the next "Oda Bul"
    editing(h);
    if (!checkNumber.isEmpty())
        h.setValue("ADISYONNO", checkNumber);
    h.setValue("FYAZIYLA", AmountInWords(h.asFloat("TOPLAM")));
    // Copied before settling, because a closed check's MASANO starts with Z and the table is freed
    // after the data sets are closed.
    const int counter = m_fdm.checkCounter();
    const QString department = h.asString("DEPKODU");
    const QString table = h.asString("MASANO");
    // The number, the ledgers, the balance, the printed lines and the closing: all or nothing.
    Settlement::settleAndClose(
        m_fdm,
        [&] {
            // The number first: the folio rows carry it.
            const auto number =
                Counters::NextCounter(pos::CheckPrinting::receiptCounter(pos::Pos().CurrentDepartment));
            if (!number)
                throw ValidationError("Fiş numarası alınamadı; ödeme alınmadı.");
            editing(h);
            h.setValue("FISNO", *number);
            h.post();
            pos::CheckPrinting::SplitTotalsForPrint(m_fdm); // the parts the slip shows
        },
        [&] {
            editing(h);
            // Only a stay has a folio balance. The cast to qint64 keeps the number whole:
            // QString::number on the double would turn 1234567 into 1.23457e+06.
            if (h.asString("TUR") == "SATIS")
                h.setValue("MUSTERIBAKIYE",
                           pos::CheckCustomer::folioBalance(QString::number(qint64(h.asFloat("MKNO")))));
            FSDM->DB.exec("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?", {counter});
        });
    // After the commit: the check as numbered (not numbered again), the invoice, the table.
    if (ReadParam("Adisyon", "Odeme Alda Adisyonu Yazdir", "1") == "1")
        Guarded([&] {
            // The payment is already booked, so a printing failure is only reported and the
            // clean-up below still runs.
            if (!pos::CheckPrinting::PrintPaidCheck(m_fdm, table))
                ShowError("Ödeme alındı; adisyon yazdırılamadı.");
        });
    // Both columns include interim money, so 30 paid earlier in cash brings an invoice even when
    // the rest goes on the folio. A check wholly on the folio gets none.
    if (ReadParam("Fatura", "Peşin Ödemede Otomatik Fatura", "1") == "1" && pos::Pos().TableServiceMode &&
        Money::minorUnits(h.asFloat("ONAKIT")) + Money::minorUnits(h.asFloat("OKK")) > 0)
        Guarded([&] {
            ShowBigMessage("Fatura Yazdırılacaktır ; Lütfen Faturayı Yazıcıya Takınız ", false, 0, "maroon");
            const bool direct = ReadParam(pos::Pos().CurrentDepartmentName + "Adisyon",
                                          "Adisyonu Direkt Yazdir F.R.", "1") != "0";
            if (!output::BandedReports::printDocument(
                    "AdsFatura.FR3", {&h, &m_fdm.tAdsSatir}, true,
                    output::PrinterFor(department, output::PrinterRouting::Purpose::Invoice), !direct))
                ShowError("Ödeme alındı; fatura yazdırılamadı.");
        });
    // Closed only now, because the invoice reads the check and its lines from these data sets.
    m_fdm.CloseCheckDatasets();
    if (pos::Pos().TableServiceMode)
        Settlement::freeTable(department, table);
    return true;
}

} // namespace settlement
