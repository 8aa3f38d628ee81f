#include "DiscountTable.h"

#include "CheckCustomer.h"
#include "CheckPrinting.h"
#include "CheckTotals.h"
#include "Clock.h"
#include "Dialect.h"
#include "Errors.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QMap>

namespace settlement {

using namespace fw;

namespace {

const QString kNobody = QStringLiteral("ZZZZZZZZZZ");

QString orNobody(const QString& v) {
    return v.trimmed().isEmpty() ? kNobody : v.trimmed();
}

struct Rule {
    int id = 0;
    double rate = 0;
    std::optional<int> priority; // 0 cumulative, else smaller first; none: never applies
    QDateTime from, to;          // days of validity (null: unbounded)
    QVariant time1, time2;       // the window of the day
    QString departments, groups, guestGroups, reservationGroups, agencies, sources;
    std::optional<int> stays, minStays;
};

QTime timeOf(const QVariant& v) {
    if (v.isNull())
        return {};
    const QDateTime dt = v.toDateTime();
    if (dt.isValid())
        return dt.time();
    return QTime::fromString(v.toString().left(8), v.toString().size() >= 8 ? "HH:mm:ss" : "HH:mm");
}

std::optional<int> intOf(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toInt();
}

// The whole table, read once per application (it holds a few dozen rules), in rule-number order so that
// both engines stack the cumulative rules alike.
QList<Rule> rules() {
    TMorvaneDB& db = FSDM->DB;
    QList<Rule> out;
    for (auto q =
             db.exec("SELECT INDID,INDORAN,ONCELIGI,BASTARIH,SONTARIH,SAAT1,SAAT2,DEPART,URUNGRUBU,MISGRUBU,"
                     "REZGRUBU,ACENTA,KAYNAK,GELISS,MINGELISS FROM INDTANIM ORDER BY INDID");
         q.next();) {
        Rule r;
        r.id = q.value(0).toInt();
        r.rate = q.value(1).toDouble();
        r.priority = intOf(q.value(2));
        r.from = db.dialect().fromDb(q.value(3), FieldKind::DateTime).toDateTime();
        r.to = db.dialect().fromDb(q.value(4), FieldKind::DateTime).toDateTime();
        r.time1 = db.dialect().fromDb(q.value(5), FieldKind::DateTime);
        r.time2 = db.dialect().fromDb(q.value(6), FieldKind::DateTime);
        r.departments = q.value(7).toString();
        r.groups = q.value(8).toString();
        r.guestGroups = q.value(9).toString();
        r.reservationGroups = q.value(10).toString();
        r.agencies = q.value(11).toString();
        r.sources = q.value(12).toString();
        r.stays = intOf(q.value(13));
        r.minStays = intOf(q.value(14));
        out << r;
    }
    return out;
}

// A condition left empty holds for everyone; otherwise the guest's value must be one of its entries.
bool open(const QString& list, const QString& value) {
    return list.trimmed().isEmpty() || DiscountTable::listHolds(list, value);
}

bool matches(const Rule& r, const DiscountTable::Guest& g, const QDate& day, const QTime& at,
             const QString& group) {
    if (r.from.isValid() && r.from.date() > day)
        return false;
    if (r.to.isValid() && r.to.date() < day)
        return false;
    // Times compared to the second, as "hh:mm:ss" texts would be.
    const QTime t = QTime(at.hour(), at.minute(), at.second());
    const QTime t1 = timeOf(r.time1), t2 = timeOf(r.time2);
    if (t1.isValid() && t1 > t)
        return false;
    if (t2.isValid() && t2 < t)
        return false;
    if (!open(r.departments, g.department) || !open(r.guestGroups, g.guestGroup) ||
        !open(r.reservationGroups, g.reservationGroup) || !open(r.agencies, g.agency) ||
        !open(r.sources, g.source))
        return false;
    if (r.stays && *r.stays != 0 && *r.stays != g.stays && !(r.minStays && g.stays >= *r.minStays))
        return false;
    return DiscountTable::listHolds(r.groups, group);
}

DiscountTable::Rate rateOf(const QList<Rule>& all, const DiscountTable::Guest& guest, const QDate& day,
                           const QTime& at, const QString& group) {
    const Rule* chosen = nullptr;
    for (const Rule& r : all)
        if (r.priority && *r.priority != 0 && matches(r, guest, day, at, group))
            if (!chosen || *r.priority < *chosen->priority ||
                (*r.priority == *chosen->priority && r.rate > chosen->rate))
                chosen = &r;
    DiscountTable::Rate out;
    const double p = chosen ? chosen->rate / 100 : 0;
    out.rules = (chosen ? QString::number(chosen->id) : QString()) + "#";
    double c = 0;
    for (const Rule& r : all)
        if (r.priority && *r.priority == 0 && matches(r, guest, day, at, group)) {
            c = 1 - (100 - r.rate) * (1 - c) / 100;
            out.rules += QString::number(r.id) + "#";
        }
    out.rate = 1 - (1 - p) * (1 - c); // stacked, never added
    return out;
}

// The messages of an application, shown once its transaction is over: a box left open must not hold the other
// terminals off the database.
void tell(const QList<std::pair<QString, QString>>& said) {
    for (const auto& [text, colour] : said)
        if (colour.isEmpty())
            ShowInfo(text);
        else
            ShowBigMessage(text, false, 20, colour);
}

// A time of the all-inclusive window, "hh:mm:ss" or "hh:mm"; invalid when it is neither.
QTime clockParameter(const QString& key, const QString& fallback) {
    const QString text = ReadParam("Adisyon", key, fallback).trimmed();
    const QTime t = QTime::fromString(text, "HH:mm:ss");
    return t.isValid() ? t : QTime::fromString(text, "HH:mm");
}

// A closed check keeps the discounts it was paid with.
void refuseClosed(const TDDSet& check) {
    if (check.asString("MASANO").startsWith('Z', Qt::CaseInsensitive))
        throw ValidationError("Kapanmış adisyona indirim aktarılamaz.");
}

void post(TDDSet& check) {
    if (check.state() == DataSetState::Browse)
        check.edit();
    check.post();
}

} // namespace

bool DiscountTable::listHolds(const QString& list, const QString& code) {
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return false;
    for (const QString& entry : list.split(','))
        if (entry.trimmed() == wanted)
            return true;
    return false;
}

std::optional<DiscountTable::Guest> DiscountTable::guestOf(const TDDSet& check) {
    TMorvaneDB& db = FSDM->DB;
    const QString kind = check.asString("TUR");
    Guest g;
    g.department = orNobody(check.asString("DEPKODU"));
    std::optional<SqlResult> q;
    if (kind == "SATIS") {
        // The stay's guest. OTICKET2 holds the second voucher's amount, never a guest profile's number: read
        // as one it would give the check a stranger's discount.
        q.emplace(
            db.exec("SELECT EK2,ACENTA,GRUP AS REZGRUBU,CCTYPE,RGUEST AS GELISSAYISI FROM CIN WHERE KNO=?",
                    {check.asInt("MKNO")}));
    } else if (kind == "ODENMEZ") {
        q.emplace(db.exec(
            "SELECT 'XXX' AS EK2,'XXX' AS ACENTA,'PERSONEL' AS REZGRUBU,'XXX' AS CCTYPE,0 AS GELISSAYISI "
            "FROM PERSONEL WHERE KODU=?",
            {check.asString("MUSTERIKODU")}));
    } else {
        return std::nullopt;
    }
    const bool found = q->next();
    g.source = orNobody(found ? q->value(0).toString() : QString());
    g.agency = orNobody(found ? q->value(1).toString() : QString());
    g.reservationGroup = orNobody(found ? q->value(2).toString() : QString());
    g.guestGroup = orNobody(found ? q->value(3).toString() : QString());
    g.stays = found ? q->value(4).toInt() : 0;
    return g;
}

DiscountTable::Rate DiscountTable::rateFor(const Guest& guest, const QDate& day, const QTime& at,
                                           const QString& group) {
    return rateOf(rules(), guest, day, at, group);
}

// The application itself, inside the caller's transaction; `post` writes the check at the end, otherwise its
// totals are only worked out (the check is being edited and its editor posts it).
void DiscountTable::applyTo(TDDSet& check, bool post, QList<std::pair<QString, QString>>& said) {
    TMorvaneDB& db = FSDM->DB;
    {
        auto any = db.exec("SELECT COUNT(*) FROM INDTANIM");
        if (!any.next() || any.value(0).toInt() == 0)
            return;
    }
    // A closed check keeps what it was paid with.
    if (check.asString("MASANO").startsWith('Z', Qt::CaseInsensitive))
        return;
    const std::optional<Guest> guest = guestOf(check);
    if (!guest)
        return;
    const QList<Rule> all = rules(); // once per application
    const int counter = check.asInt("FISCOUNTER");
    const QDateTime opened = check.asDateTime("ASAATI");
    const QDate day = check.asDateTime("TARIH").date();
    {
        // Only a revenue group that exists: a longer code on a product card must not stop every print.
        db.exec(
            "UPDATE ADSSATIR SET GGRUP = (SELECT GGRUP FROM URUN WHERE KODU = ADSSATIR.URUNKODU AND GGRUP IN "
            "(SELECT KODU FROM GELIRGRUP)) WHERE FISCOUNTER = ?",
            {counter});
        QStringList groups;
        for (auto q =
                 db.exec("SELECT GELIRGRUP.KODU FROM ADSSATIR,GELIRGRUP,URUN WHERE ADSSATIR.FISCOUNTER=? AND "
                         "ADSSATIR.URUNKODU=URUN.KODU AND COALESCE(ADSSATIR.HHOUR,0)=0 AND "
                         "URUN.GGRUP=GELIRGRUP.KODU GROUP BY GELIRGRUP.KODU ORDER BY GELIRGRUP.KODU",
                         {counter});
             q.next();)
            groups << q.value(0).toString();
        if (groups.isEmpty()) {
            said << std::pair{
                QString("Ürün Kartlarındaki Gelir Grupları Tanımsız; Indirimler Tablodan Hesaplanamıyor"),
                QString()};
            return;
        }
        // A rule chosen by hand that is no longer chosen leaves nothing behind: its lines carry its bare
        // number.
        QVariantList manual;
        for (auto q = db.exec(
                 "SELECT [COUNTER],INDID FROM ADSSATIR WHERE FISCOUNTER=? AND COALESCE(HHOUR,0)=0 AND "
                 "INDID IS NOT NULL",
                 {counter});
             q.next();) {
            bool number = false;
            q.value(1).toString().trimmed().toInt(&number);
            if (number)
                manual << q.value(0);
        }
        for (const QVariant& line : manual)
            db.exec("UPDATE ADSSATIR SET INDORAN=0, INDID=NULL WHERE [COUNTER]=?", {line});
        // The table's own marks are worked out again from nothing: a group whose rate is now 0 (the guest
        // changed, a rule ended) loses them. A discount given on a line by hand (no mark) stays.
        db.exec("UPDATE ADSSATIR SET INDORAN=0, INDID=NULL WHERE FISCOUNTER=? AND COALESCE(HHOUR,0)=0 AND "
                "INDID LIKE '%#%'",
                {counter});
        for (const QString& group : groups) {
            const Rate r = rateOf(all, *guest, day, opened.time(), group);
            if (r.rate == 0)
                continue; // the group keeps what its lines had
            db.exec("UPDATE ADSSATIR SET GGRUP=?, INDID=?, INDORAN=? WHERE FISCOUNTER=? AND "
                    "COALESCE(HHOUR,0)=0 AND "
                    "URUNKODU IN (SELECT KODU FROM URUN WHERE GGRUP=?)",
                    {group, r.rules, r.rate, counter, group});
        }

        // All-inclusive board: the all-inclusive products free when the check was opened in the day's window.
        auto board = db.exec("SELECT PAN FROM CIN WHERE KNO=?", {check.asInt("MKNO")});
        const bool allInclusive = board.next() && board.value(0).toString().trimmed() == "AI";
        board.finish();
        const QTime start = clockParameter("AI Sifir Fiyat Bas. Zamani (15:00:00)", "18:00:00");
        const QTime end = clockParameter("AI Sifir Fiyat Bitis Zamani (23:59:00)", "23:59:00");
        const QTime at(opened.time().hour(), opened.time().minute(), opened.time().second());
        // Set again on each run, and gone once the stay is no longer on all-inclusive board.
        db.exec("UPDATE ADSSATIR SET INDORAN=0, INDID=NULL WHERE INDID='AI' AND FISCOUNTER=? AND "
                "COALESCE(HHOUR,0)=0",
                {counter});
        if (allInclusive && start.isValid() && end.isValid() && at >= start && at <= end) {
            db.exec(
                "UPDATE ADSSATIR SET INDORAN=1, INDID='AI' WHERE URUNKODU IN (SELECT KODU FROM URUN WHERE "
                "COALESCE(AI,0)<>0) AND FISCOUNTER=? AND COALESCE(HHOUR,0)=0",
                {counter});
        }
        pos::CheckTotals::recalc(check, false);

        // A rule chosen by hand, unless the check already carries a check discount.
        const int chosen = check.asInt("SECINDID");
        if (Money::minorUnits(check.asFloat("INDTOPLAM")) != 0) {
            if (chosen != 0) {
                said << std::pair{QString("Manual İndirim Uygulanmaz Rezervasyondan Gelen Kullanılacak..."),
                                  QString("red")};
                check.setValue("SECINDID", 0);
            }
        } else if (chosen != 0) {
            auto rule = db.exec("SELECT URUNGRUBU,INDORAN FROM INDTANIM WHERE INDID=?", {chosen});
            if (rule.next()) {
                const QString ruleGroups = rule.value(0).toString();
                const double rate = rule.value(1).toDouble() / 100;
                rule.finish();
                for (const QString& group : groups)
                    if (listHolds(ruleGroups, group))
                        // An all-inclusive line stays free: a discount never raises a price.
                        db.exec("UPDATE ADSSATIR SET INDID=?, INDORAN=? WHERE FISCOUNTER=? AND "
                                "COALESCE(HHOUR,0)=0 AND COALESCE(INDID,'')<>'AI' AND GGRUP=?",
                                {QString::number(chosen), rate, counter, group});
            }
        }
        pos::CheckTotals::recalc(check, post);
    }
}

void DiscountTable::apply(pos::TFDM& fdm) {
    if (!fdm.hasCheck())
        return;
    fdm.StayDiscountsTaken();
    QList<std::pair<QString, QString>> said;
    fdm.ChangeTogether([&] { applyTo(fdm.tAdisyon, true, said); }, false); // a closed check printed again too
    fdm.ReloadLines();
    tell(said);
}

void DiscountTable::applyToStay(TDDSet& check) {
    const TDDSet::Snapshot before = check.snapshot();
    try {
        QList<std::pair<QString, QString>> said;
        Transaction t(FSDM->DB);
        applyTo(check, true, said);
        t.commit();
        tell(said);
    } catch (...) {
        check.restore(before);
        throw;
    }
}

bool DiscountTable::choose(pos::TFDM& fdm, int id, const QString& reason) {
    if (reason.trimmed().size() < 6) {
        ShowBigMessage("İndirim Sebebini Yazınız \rLütfen En Az 6 Harf Giriniz", false, 20, "maroon");
        return false;
    }
    auto q = FSDM->DB.exec("SELECT INDADI FROM INDTANIM WHERE INDID=? AND COALESCE(POSIND,0)<>0", {id});
    if (!q.next())
        throw ValidationError("İndirim tanımı bulunamadı: " + QString::number(id));
    const QString name = q.value(0).toString();
    q.finish();
    TDDSet& check = fdm.tAdisyon;
    refuseClosed(check);
    if (check.state() == DataSetState::Browse)
        check.edit();
    check.setValue("SECINDID", id);
    check.setValue("INDSEBEP", reason.trimmed().left(50));
    check.post();
    ShowBigMessage(name + " Seçilmiştir ", false, 20, "maroon");
    return true;
}

void DiscountTable::clear(pos::TFDM& fdm) {
    TDDSet& check = fdm.tAdisyon;
    refuseClosed(check);
    if (check.state() == DataSetState::Browse)
        check.edit();
    check.setValue("SECINDID", 0);
    post(check);
    ShowBigMessage("Adisyonda Önceden Seçilmiş Olan İndirim Silinmiştir", false, 20, "maroon");
}

QList<DiscountTable::Member> DiscountTable::members(const QString& name, const QString& card) {
    TMorvaneDB& db = FSDM->DB;
    QString where = " 1=1 "; // nothing typed: every profile
    QVariantList values;
    if (!name.trimmed().isEmpty()) {
        where = " " + db.dialect().searchFold("ADI") + " LIKE ? ";
        values << "%" + Dialect::foldText(name.trimmed()) + "%";
    } else if (!card.trimmed().isEmpty()) {
        where = " KARTNO = ? ";
        values << card.trimmed();
    }
    QList<Member> out;
    for (auto q =
             db.exec("SELECT MID,ADI,KARTNO,INDORAN FROM MISAFIR WHERE" + where + "ORDER BY ADI", values);
         q.next();)
        out << Member{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toDouble()};
    return out;
}

void DiscountTable::giveMember(pos::TFDM& fdm, const Member& m) {
    if (!fdm.hasCheck())
        return;
    TDDSet& check = fdm.tAdisyon;
    refuseClosed(check);
    if (check.state() == DataSetState::Browse)
        check.edit();
    check.setValue("INDORAN", m.discount);
    check.setValue("MUSTERIADI", m.name);
    check.setValue("TICKETTURU", m.name);
    // Not the profile's number into MUSTERIID: that column keys the customer cards (MUSTERI), whose numbers
    // are another series, and the card with that number would be put on the check with its limit.
    // The member's discount and the table's, together or not at all.
    QList<std::pair<QString, QString>> said;
    fdm.ChangeTogether([&] {
        check.post();
        applyTo(check, true, said);
        fdm.RecalcTotals();
    });
    fdm.ReloadLines();
    tell(said);
}

QList<DiscountTable::Choice> DiscountTable::choices(const QString& column) {
    // Department codes shown with their names ("01 RESTORAN"), revenue groups as "Y:YIYECEK", the front
    // office's lists by their code.
    static const QMap<QString, std::pair<QString, QString>> lists{
        {"DEPART", {"SELECT KODU,ADI FROM DEPART ORDER BY KODU", " "}},
        {"URUNGRUBU", {"SELECT KODU,ADI FROM GELIRGRUP ORDER BY KODU", ":"}},
        {"ACENTA", {"SELECT KODU FROM ACENTA ORDER BY KODU", ""}},
        {"KAYNAK", {"SELECT KODU FROM REZKAYNAK ORDER BY KODU", ""}},
        {"MISGRUBU", {"SELECT KODU FROM MISGRUP ORDER BY KODU", ""}},
        {"REZGRUBU", {"SELECT KODU FROM REZGRUP ORDER BY KODU", ""}}};
    const auto list = lists.value(column.toUpper());
    QList<Choice> out;
    if (list.first.isEmpty())
        return out;
    for (auto q = FSDM->DB.exec(list.first); q.next();) {
        const QString code = q.value(0).toString().trimmed();
        out << Choice{code, list.second.isEmpty() ? code : code + list.second + q.value(1).toString()};
    }
    return out;
}

QStringList DiscountTable::held(const QString& column, const QString& text) {
    QStringList out;
    for (const Choice& c : choices(column))
        if (listHolds(text, c.code))
            out << c.code;
    return out;
}

QString DiscountTable::columnText(const QString& column, const QStringList& codes) {
    if (column.toUpper() == "DEPART")
        return codes.join(',');
    QString text;
    for (const QString& code : codes)
        text += code + ",";
    return text;
}

void DiscountTable::newRule(TDDSet& rule) {
    const QDate today = Clock::today();
    rule.setValue("BASTARIH", QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)));
    rule.setValue("SONTARIH", QDateTime(QDate(today.year(), 12, 31), QTime(0, 0)));
    rule.setValue("SAAT1", QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    rule.setValue("SAAT2", QDateTime(QDate(1899, 12, 30), QTime(23, 59)));
}

QList<DiscountTable::Choice> DiscountTable::manualRules() {
    TMorvaneDB& db = FSDM->DB;
    try {
        db.exec("SELECT INDID,INDADI,POSIND FROM INDTANIM WHERE 1=0");
    } catch (const DatabaseError&) {
        // An older installation's table: brought up to the declared columns, then read.
        SchemaSteps::ensureTable(db, *SchemaCatalog::instance().table("INDTANIM"));
    }
    QList<Choice> out;
    for (auto q =
             FSDM->DB.exec("SELECT INDID,INDADI FROM INDTANIM WHERE COALESCE(POSIND,0)<>0 ORDER BY INDID");
         q.next();)
        out << Choice{q.value(0).toString(), q.value(1).toString()};
    return out;
}

void DiscountTable::install() {
    pos::CheckPrinting::ApplyDiscountTable = [](pos::TFDM& fdm) { apply(fdm); };
    pos::CheckCustomer::StayDiscounts = [](TDDSet& check) { applyToStay(check); };
}

} // namespace settlement
