/*
 * Handles customer cards in MUSTERI and their movements in MUSTISL: issuing, saving, returning,
 * and the checks before a movement or card is changed. The balance is the sum of the movements,
 * credit ALACAK less debit BORC; the card's BAKIYE is a copy that refreshBalance renews. save and
 * returnCard write the movement and the card in one transaction and put the card back from a
 * snapshot if that fails. Broken rules are thrown as ValidationError, while mere warnings are
 * shown or returned.
 */
#include "CustomerAccounts.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Counters.h"
#include "Errors.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace settlement {

using namespace fw;

namespace {

bool editing(const TDDSet& set) {
    return set.state() == DataSetState::Edit || set.state() == DataSetState::Insert;
}

// Another active card with this value in `column` (KARTNO or KODU).
bool heldByAnother(const TDDSet& card, const QString& column, const QString& value) {
    if (value.trimmed().isEmpty())
        return false;
    // Cancelled cards do not count, so a returned card's number can be given out again, and the
    // card's own MUSTERIID is left out. A column name cannot be bound like the value, so it has to
    // be a fixed name from the code.
    auto q = FSDM->DB.exec("SELECT COUNT(*) FROM MUSTERI WHERE COALESCE(IPTAL,0)=0 AND [" + column +
                               "]=? AND MUSTERIID<>?",
                           {value, card.value("MUSTERIID").toInt()});
    return q.next() && q.value(0).toInt() > 0;
}

// SUM(BORC) - SUM(ALACAK): what the customer owes, in cents.
double debtOf(int customer) {
    // The sign is that of a debt: 50 paid in and 30 spent give -20. Writing -20 as ALACAK then
    // brings the account to 50 - 20 - 30 = 0, which is how returnCard settles it.
    return Money::round(-CustomerAccounts::remainingCredit(customer), 2);
}

QString cashDeskNumber(TMorvaneDB& db) {
    const std::optional<int> number = Counters::NextCounter(db, "POSKASA");
    if (!number)
        throw ValidationError("Kasa evrak numarası alınamadı; işlem yapılmadı.");
    return QString::number(*number);
}

// A movement entered at the cash desk (money paid in, a refund): bound, in the caller's transaction.
void writeCredit(TMorvaneDB& db, const TDDSet& card, double amount) {
    // The movement is dated with the program's business date, while SAAT takes the clock's time;
    // the two may lie on different days.
    const QDateTime now = Clock::now();
    db.exec("INSERT INTO MUSTISL (KODU,MUSTERIID,BORC,ALACAK,OSEKLI,TARIH,SAAT,YETKILI,ENO) "
            "VALUES (?,?,0,?,?,?,?,?,?)",
            {card.asString("KODU"), card.value("MUSTERIID").toInt(), amount, card.asString("OSEKLI"),
             db.dialect().toDb(ProgramDate(), FieldKind::Date), db.dialect().toDb(now, FieldKind::DateTime),
             App().UserCode.left(15), cashDeskNumber(db)});
}

} // namespace

void CustomerAccounts::newCard(TDDSet& card) {
    card.setComputed("TUR", ReadParam("Kart Ver", "Default Kart Turu", "GUNLUK"));
    card.setComputed("IPTAL", 0);
    card.setComputed("OSEKLI", ReadParam("Kart Ver", "Default Odeme Sekli", "NAKIT"));
    kindChanged(card); // the default kind's membership, as if chosen
}

void CustomerAccounts::kindChanged(TDDSet& card) {
    // The dates follow the kind on a new card alone; changing the kind of an existing card leaves
    // its period as it is.
    if (card.state() != DataSetState::Insert)
        return;
    const QString kind = card.asString("TUR").trimmed().toUpper(); // the kinds are written in capitals
    if (kind != card.asString("TUR"))
        card.setComputed("TUR", kind);
    const QDateTime today(Clock::today(), QTime(0, 0));
    if (kind == "GUNLUK") {
        card.setComputed("BAS", today);
        card.setComputed("BITIS", today);
    } else if (kind == "AYLIK" || kind == "YILLIK") { // a year's card also runs 30 days
        card.setComputed("BAS", today);
        // A card issued on 10 March runs to 9 April.
        card.setComputed("BITIS", today.addDays(30));
    } else {
        // Other kinds have no period, and dates left from an earlier choice are cleared.
        card.setComputed("BAS", QVariant());
        card.setComputed("BITIS", QVariant());
    }
}

// Gives only a hint while the card is being typed; save checks the number again and refuses it.
QString CustomerAccounts::cardNumberWarning(const TDDSet& card) {
    return heldByAnother(card, "KARTNO", card.asString("KARTNO"))
               ? QStringLiteral("Bu Kart Nosu Aktif Olarak Kullanılmaktadır; Önce Kart İade Yapınız...")
               : QString();
}

void CustomerAccounts::codeChanged(TDDSet& card) {
    const QString code = card.asString("KODU");
    if (card.asString("UNVAN").isEmpty() && !code.isEmpty())
        card.setComputed("UNVAN", code);
    if (heldByAnother(card, "KODU", code))
        ShowMessage(code + " " + Translate("Bu İsimde Aktif Bir Kart Vardır ; Emin misiniz"));
}

void CustomerAccounts::save(TDDSet& card) {
    if (!editing(card))
        return;
    const QString code = card.asString("KODU").trimmed();
    if (code.isEmpty())
        throw ValidationError("Kısa Adı Doldurunuz");
    const QString number = card.asString("KARTNO").trimmed();
    if (number.isEmpty() && ReadParam("Kart Ver", "Kart No Zorunlu", "1") == "1")
        throw ValidationError("KartNoyu Doldurunuz");
    // A short name in use on another active card is announced and still saved, unlike a card
    // number in use, which stops the save below.
    if (heldByAnother(card, "KODU", code))
        ShowMessage(code + " : Bu Kısa Ad Başka Bir Kartta Aktif Olarak Kullanılmaktadır.");
    if (card.asString("UNVAN").trimmed().isEmpty())
        card.setComputed("UNVAN", code);
    // Rounded once to cents, so the test for zero and the credit written use the same amount.
    const double paid = Money::round(card.asFloat("ODEME"), 2);
    const TDDSet::Snapshot before = card.snapshot();
    TMorvaneDB& db = FSDM->DB;
    try {
        // The credit, ODEME back to 0 and the card are written together: a failed save leaves no credit
        // behind, so saving again cannot credit the money twice.
        Transaction transaction(db);
        // Checked inside the transaction, so that two terminals cannot both give out one card number.
        if (heldByAnother(card, "KARTNO", number))
            throw ValidationError(number +
                                  " : Bu Kart Nosu Aktif Olarak Kullanılmaktadır; Önce Kart İade Yapınız...");
        if (!Money::isZero(paid)) {
            // Reads MUSTERIID before the card is posted, so a new card must already have its id by
            // now.
            writeCredit(db, card, paid);
            card.setComputed("ODEME", 0);
        }
        card.post();
        transaction.commit();
    } catch (...) {
        // Brings back the typed ODEME that was set to 0 above, so the payment is still there for
        // the next try.
        card.restore(before);
        throw;
    }
    if (!Money::isZero(paid))
        ShowInfo("Ödeme Hesaba İşlenmiştir");
}

void CustomerAccounts::refreshBalance(TDDSet& card) {
    if (card.isEmpty() && !editing(card))
        return;
    // Noted before setComputed, so that the post below applies to an edit opened by that
    // assignment and not to one the user has under way.
    const bool wasEditing = editing(card); // a card being typed is saved by its own button
    card.setComputed("BAKIYE", remainingCredit(card.value("MUSTERIID").toInt()));
    if (!wasEditing && card.state() == DataSetState::Edit)
        card.post();
}

bool CustomerAccounts::returnCard(TDDSet& card) {
    if (!AskYesNo("Kart İadesi Yapılacaktır; Emin misiniz ?"))
        return false;
    const int customer = card.value("MUSTERIID").toInt();
    TMorvaneDB& db = FSDM->DB;
    // Each round asks about the current balance and then compares it again inside the transaction.
    // If a customer with 20 left spends 5 after the question, -15 no longer matches -20 and the
    // next round asks about the new amount. Declining the refund throws; false is returned just
    // for a no to the first question.
    for (;;) {
        const double owed = debtOf(customer);
        if (!Money::isZero(owed) &&
            !AskYesNo(Money::format(owed) + " Tutarında  Bakiye " + card.asString("OSEKLI") +
                      " Olarak İade Edilecektir ; Lütfen Onaylayınız"))
            throw ValidationError("İşlem Durduruldu");
        const TDDSet::Snapshot before = card.snapshot();
        try {
            Transaction transaction(db);
            if (!Money::same(debtOf(customer), owed))
                continue; // a movement came in meanwhile: the new balance is asked again
            if (!Money::isZero(owed))
                writeCredit(db, card, owed); // brings the balance to zero
            if (!editing(card))
                card.edit();
            // From here on heldByAnother skips this card, which frees its number and short name.
            card.setValue("IPTAL", 1);
            card.post();
            transaction.commit();
            break;
        } catch (...) {
            card.restore(before);
            throw; // a refund that cannot be written stops here instead of asking again
        }
    }
    ShowInfo("İade İşlemi Tamamlanmıştır");
    return true;
}

double CustomerAccounts::remainingCredit(int customer) {
    // COALESCE turns the missing sums of a customer without movements into 0.
    auto q = FSDM->DB.exec(
        "SELECT COALESCE(SUM(ALACAK),0)-COALESCE(SUM(BORC),0) FROM MUSTISL WHERE MUSTERIID=?", {customer});
    return q.next() ? Money::round(q.value(0).toDouble(), 2) : 0;
}

void CustomerAccounts::newMovement(TDDSet& movement, const TDDSet& card) {
    TMorvaneDB& db = FSDM->DB;
    movement.setComputed("TARIH", ProgramDate());
    movement.setComputed("SAAT", Clock::now());
    movement.setComputed("DEPT", "KASA");
    // The number is drawn when the movement is begun, not when it is posted. Without one this
    // throws, and the fields below stay unset.
    movement.setComputed("ENO", cashDeskNumber(db));
    movement.setComputed("YETKILI", App().UserCode.left(15));
    movement.setComputed("MUSTERIID", card.value("MUSTERIID"));
    movement.setComputed("KODU", card.asString("KODU"));
}

// New movements pass, as do those without a valid date. With a program date of 5 March, a movement
// of 4 March is refused and one of 5 March may still be changed.
void CustomerAccounts::checkMovementChange(const TDDSet& movement, bool deleting) {
    if (movement.state() == DataSetState::Insert)
        return;
    const QDate day = movement.value("TARIH").toDate();
    if (day.isValid() && day < ProgramDate())
        throw ValidationError(deleting ? "Eski Tarihli Müşteri İşlemleri Silinemez"
                                       : "Eski Tarihli Müşteri İşlemleri Değiştirilemez");
}

// Makes the same comparison without the exception for new movements, so a new one cannot be dated
// back either.
void CustomerAccounts::checkMovementDate(const TDDSet& movement) {
    const QDate day = movement.value("TARIH").toDate();
    if (day.isValid() && day < ProgramDate())
        throw ValidationError("Eski Tarihli Müşteri İşlemleri Değiştirilemez");
}

// An existing movement with a nonzero ACOUNTER keeps its debit; new ones are not checked.
void CustomerAccounts::checkDebitChange(const TDDSet& movement) {
    if (movement.state() != DataSetState::Insert && movement.asFloat("ACOUNTER") != 0)
        throw ValidationError("Adisyon İle İşlenmiş Değiştirilemez !");
}

void CustomerAccounts::checkCardDelete(int customer) {
    // Counts movements rather than the balance, so a card settled to zero cannot be deleted
    // either.
    auto q = FSDM->DB.exec("SELECT COUNT(*) FROM MUSTISL WHERE MUSTERIID=?", {customer});
    if (q.next() && q.value(0).toInt() > 0)
        throw ValidationError("İşlemleri Olan Bir Kart Silinemez");
}

QList<std::pair<QString, double>> CustomerAccounts::cashDesk(const QDate& day) {
    TMorvaneDB& db = FSDM->DB;
    // Sums ALACAK per payment type. Refunds are stored there as negative amounts and lower the
    // total: 100 paid in and 30 refunded give 70.
    auto q =
        db.exec("SELECT OSEKLI AS KASA, SUM(ALACAK) AS BAKIYE FROM MUSTISL WHERE TARIH=? GROUP BY OSEKLI "
                "ORDER BY OSEKLI",
                {db.dialect().toDb(day, FieldKind::Date)});
    QList<std::pair<QString, double>> totals;
    while (q.next())
        totals.append({q.value(0).toString(), Money::round(q.value(1).toDouble(), 2)});
    return totals;
}

} // namespace settlement
