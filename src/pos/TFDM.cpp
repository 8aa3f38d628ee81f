#include "TFDM.h"

#include "BusinessDate.h"
#include "CheckCustomer.h"
#include "CheckHolds.h"
#include "CheckTotals.h"
#include "Clock.h"
#include "Counters.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "ExchangeRate.h"
#include "LinePricing.h"
#include "Messages.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "SchemaCatalog.h"
#include "TFSDM.h"
#include "TicketPrints.h"

#include <utility>

namespace pos {

using namespace fw;
using namespace Qt::StringLiterals; // field names without a conversion on every call

TFDM::TFDM() {
    FDM = this;
    const SchemaCatalog& catalog = SchemaCatalog::instance();

    tAdisyon.eTableName = "ADISYON";
    tAdisyon.addFieldsOf(*catalog.table("ADISYON"));
    tAdisyon.addLookupField("DEPADI", &tDepartL, "DEPKODU", "KODU", "ADI");
    tAdisyon.addLookupField("GADI", &tGarson, "GARSONKODU", "GKODU", "GADI");
    for (const char* calc : {"MCITARIHI", "MCOUTTARIHI"})
        tAdisyon.addCalcField(calc, FieldKind::Date);
    for (const char* calc :
         {"USDTOPLAM", "EUROTOPLAM", "USDTOPLAMF", "EUROTOPLAMF", "TLTOPLAM", "YKDV", "IKDV", "DKDV",
          "YMATRAH", "IMATRAH", "DMATRAH", "FTOPLAM", "KALAN", "PUSTU", "INDTUTAR", "MUSTERIBAKIYE2"})
        tAdisyon.addCalcField(calc, FieldKind::Float);
    tAdisyon.OnNewRecord = [this](TDDSet&) { newCheck(); };
    tAdisyon.BeforePost = [this](TDDSet&) { beforeCheckPost(); };
    // A screen still showing a check another terminal closed or moved meanwhile writes nothing onto it: no
    // amount lands on a closed check, no table number comes back.
    tAdisyon.eConcurrencyFields = {"MASANO"};
    // A stay's discounts follow the stay onto the stored check, once the header holding it is written: an
    // edit given up leaves the lines as they were.
    tAdisyon.BeforeEdit = [this](TDDSet&) { m_stayDiscountsDue = false; };
    tAdisyon.AfterPost = [this](TDDSet& h) {
        if (!std::exchange(m_stayDiscountsDue, false) || !CheckCustomer::StayDiscounts)
            return;
        CheckCustomer::StayDiscounts(h);
        if (tAdsSatir.state() == DataSetState::Browse)
            ReloadLines();
    };
    tAdisyon.OnCalcFields = [](TDDSet& h) { CheckTotals::calcFields(h); };
    // Rates are percentages; amounts taken off or added are not negative.
    tAdisyon.setRange("INDORAN", 0, 100);
    tAdisyon.setRange("SERVISORAN", 0, 100);
    tAdisyon.setRange("INDTOPLAM", 0, std::nullopt);
    tAdisyon.setRange("SERVISTUTAR", 0, std::nullopt);
    tAdisyon.OnValidate = [this](TDDSet& h, const QString& field, const QVariant& value) {
        if (field == "INDTOPLAM" && value.toDouble() > h.asFloat(u"STOPLAM"_s) + CheckTotals::Tolerance)
            throw ValidationError("İndirim tutarı adisyon toplamını aşamaz.");
        if (field == "MKNO")
            m_stayFound = CheckCustomer::attachStay(h, value);
        else if (field == "MUSTERIID")
            CheckCustomer::attachCustomer(h, value);
    };
    tAdisyon.OnChange = [this](TDDSet& h, const QString& field) {
        if (field == "INDORAN" || field == "INDTOPLAM" || field == "SERVISORAN" || field == "SERVISTUTAR")
            CheckTotals::fieldChanged(h, field);
        else if (field == "MKNO")
            m_stayDiscountsDue =
                CheckCustomer::StayDiscounts && h.state() == DataSetState::Edit && m_stayFound &&
                !CheckCustomer::onCashAccount(h) &&
                ReadParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", "0") == "1";
        else if (field == "DTURU")
            h.setValue(u"DOVIZKURU"_s, ExchangeRate(h.asString(u"DTURU"_s), Pos().RateType, ProgramDate()));
    };

    // TUTAR is ADET x BIRIMFIYAT on the screen; the stored column belongs to the merge.
    tAdsSatir.eTableName = "ADSSATIR";
    for (const ColumnDef& c : catalog.table("ADSSATIR")->columns)
        if (c.name != "TUTAR")
            tAdsSatir.addField(c.name, c.kind, c.size);
    tAdsSatir.addCalcField("TUTAR", FieldKind::Float);
    tAdsSatir.setRange("INDORAN", 0, 1); // a line's discount is a share of its amount
    tAdsSatir.addLookupField("URUNADI", &tLUrun, "URUNKODU", "KODU", "ADI");
    for (const char* name : {"ADI2", "ADI3", "ADI4", "ADI5"})
        tAdsSatir.addLookupField(name, &tLUrun, "URUNKODU", "KODU", name);
    tAdsSatir.addLookupField("GRUBU", &tLUrun, "URUNKODU", "KODU", "GRUP");
    tAdsSatir.addLookupField("URUNTURU", &tLUrun, "URUNKODU", "KODU", "TURU");
    tAdsSatir.eOrder = "H,COUNTER";
    tAdsSatir.OnNewRecord = [this](TDDSet&) { newLine(); };
    tAdsSatir.OnCalcFields = [](TDDSet& l) {
        l.setValue(u"TUTAR"_s, l.asFloat(u"ADET"_s) * l.asFloat(u"BIRIMFIYAT"_s));
    };
    tAdsSatir.OnValidate = [this](TDDSet&, const QString& field, const QVariant& value) {
        validateLine(field, value);
    };
    tAdsSatir.BeforeEdit = [](TDDSet& l) {
        if (l.asBool(u"SIP"_s) && !Pos().EditLockBypass && !Pos().EditLockBypassMove)
            throw ValidationError("Sipariş verilen ürün değiştirilemez.");
    };
    tAdsSatir.BeforeDelete = [this](TDDSet&) {
        if (ReadParam("Adisyon", "Kapatilmiş adisyonda silme yapilamaz", "1") == "1" && hasCheck() &&
            tAdisyon.asString(u"MASANO"_s).startsWith("Z"))
            throw ValidationError("Kapatılmış adisyonda silme yapılamaz.");
    };
    auto totals = [this](TDDSet&) {
        if (!Pos().Dispatching)
            RecalcTotals();
    };
    tAdsSatir.AfterPost = totals;
    tAdsSatir.AfterDelete = totals;

    tDepartL.CommandText = "SELECT  * FROM [DEPART]";
    tGarson.eTableName = "GARSON";
    tGarson.eOrder = "GADI";
    tLUrun.CommandText = "SELECT KODU,ADI,ADI2,ADI3,ADI4,ADI5,FIYAT,GRUP,TURU FROM URUN ORDER BY ADI";
}

// The hold is given back only while FSDM still exists, which is why this module has to be
// destroyed before it. FDM is cleared only when it points to this object, leaving a later instance
// registered.
TFDM::~TFDM() {
    if (FSDM)
        releaseHold();
    if (FDM == this)
        FDM = nullptr;
}

// Lookups stay open across checks; those already active are not read again here.
void TFDM::openLookups() {
    for (TDDSet* lookup : {&tDepartL, &tGarson, &tLUrun})
        if (!lookup->active())
            lookup->open();
}

// Lines are tied to the header by FISCOUNTER, so the header must be loaded first; without a check
// the filter value is 0.
void TFDM::openLines(bool newCheck) {
    tAdsSatir.close();
    tAdsSatir.eFilter = "FISCOUNTER=?";
    tAdsSatir.Params = {checkCounter()};
    if (newCheck)
        tAdsSatir.openEmpty(); // the check was added a moment ago: it has no lines to read
    else
        tAdsSatir.open();
}

// Compares the check's YETKILIKODU with the waiter signed in, not with CurrentWaiter, which
// changes with the table being served. A table without a check passes, so a new one can still be
// opened on it.
void TFDM::ownTableGuard(const QString& table) {
    if (ReadParam("Adisyon", "Garson Sadece Kendi Masalarini Gorebilsin", "0") != "1")
        return;
    auto q = FSDM->DB.exec("SELECT YETKILIKODU FROM ADISYON WHERE DEPKODU=? AND MASANO=?",
                           {Pos().CurrentDepartment, table});
    if (q.next() && q.value(0).toString() != Pos().LoginWaiter) {
        CloseCheckDatasets();
        throw ValidationError("Bu Masayı Açma Yetkiniz Yok!");
    }
}

// The guard stands outside the try block, so its refusal reaches the caller as an exception, while
// a database error while opening is shown and turned into false. Opening by counter with an empty
// table name skips the guard.
bool TFDM::OpenCheck(const QString& table, int counter) {
    if (!table.isEmpty())
        ownTableGuard(table);
    try {
        openLookups();
        tAdsSatir.close();
        tAdisyon.close();
        if (counter != 0) {
            tAdisyon.eFilter = "FISCOUNTER=?";
            tAdisyon.Params = {counter};
        } else {
            // Closed checks are stored under Z and the table number, so asking for table 12 does
            // not find Z12.
            tAdisyon.eFilter = "DEPKODU=? AND MASANO=?";
            tAdisyon.Params = {Pos().CurrentDepartment, table};
        }
        tAdisyon.open();
        // Null discount shares become 0 before the lines are read; otherwise the merge would group
        // null and 0 separately and leave equal lines apart.
        FSDM->DB.exec("UPDATE ADSSATIR SET INDORAN=0 WHERE INDORAN IS NULL AND FISCOUNTER=?",
                      {checkCounter()});
        openLines();
    } catch (const DatabaseError& e) {
        ShowError(e.message + " : Adisyon Refresh");
        return false;
    }
    // Called even when no check was found: the counter is then 0 and the hold on the previous
    // check is released.
    holdOpenCheck();
    return hasCheck();
}

void TFDM::CloseCheckDatasets() {
    tAdsSatir.close();
    tAdisyon.close();
    releaseHold();
}

// The check on this screen is held so that no poller prints its lines before
// the waiter sends them. The hold of the same check is renewed at most once a
// minute, unless asked to.
void TFDM::holdOpenCheck(bool renew) {
    // Moving to another check releases the old hold before taking the new one, so this object
    // holds at most one check.
    const int n = checkCounter();
    if (n != m_held)
        releaseHold();
    if (n == 0)
        return;
    // With the same check and no explicit request, 59 seconds after the last hold nothing is
    // written; at 60 it is renewed.
    if (n == m_held && !renew && Clock::secsSinceEpoch() - m_heldSince < 60)
        return;
    CheckHolds::hold(n);
    m_held = n;
    m_heldSince = Clock::secsSinceEpoch();
}

// A counter of 0 means nothing is held, so repeated calls do nothing.
void TFDM::releaseHold() {
    if (m_held == 0)
        return;
    CheckHolds::release(m_held, CheckHolds::terminal());
    m_held = 0;
}

void TFDM::keepHold() {
    holdOpenCheck(true);
}

// Totals are brought up to date before the table number changes and both are stored by the one
// post. Table 12 becomes Z12, which frees the number for a new check and makes the delete rule
// above apply. The datasets stay open; only the hold goes.
void TFDM::CloseCheck() {
    if (!hasCheck())
        return;
    RecalcTotals();
    tAdisyon.setValue(u"MASANO"_s, "Z" + tAdisyon.asString(u"MASANO"_s));
    tAdisyon.post();
    releaseHold();
}

void TFDM::RecalcTotals() {
    CheckTotals::recalc(tAdisyon, true);
}

void TFDM::RecalcSubtotals() {
    CheckTotals::recalc(tAdisyon, false);
}

// True also covers the cases where there is nothing to do: merging switched off, printAndLeave
// set, or no check open.
bool TFDM::MergeLines(qint64 upTo) {
    const PosOptions& o = Pos().Options;
    if (!o.mergeEqualLines || o.printAndLeave || !hasCheck())
        return true;
    tAdsSatir.close();
    bool ok = true;
    try {
        // Without order tickets nothing else ever sends a line: the merge does.
        MergeStoredLines(checkCounter(), upTo, !OrderDispatch::ticketsOn(), MergeHook);
    } catch (const DatabaseError& e) {
        ReportError(e.message);
        ok = false;
    }
    // Runs after a failure too, since the lines were closed before the merge and the screen needs
    // the stored rows back.
    openLines();
    return ok;
}

void TFDM::MergeStoredLines(int counter, qint64 upTo, bool sendUnsent, const std::function<void()>& hook) {
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    LockCheck(counter); // two merges of one check, or a merge and a tap, one after the other
    // Only the lines there are now: one that another terminal adds meanwhile
    // has a higher COUNTER and is neither merged nor deleted.
    auto top = db.exec("SELECT MAX(COUNTER) FROM ADSSATIR WHERE FISCOUNTER=?", {counter});
    qint64 last = top.next() ? top.value(0).toLongLong() : 0;
    if (upTo > 0)
        last = std::min(last, upTo);
    if (hook)
        hook();
    if (sendUnsent)
        db.exec("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND COUNTER<=? AND SIP=0", {counter, last});
    // An unsent line whose ticket began printing (a terminal stopped before its sent mark) stays as it is
    // until it is sent: a merged line would be a new line, and its ticket would not say it is a reprint.
    const QString merged =
        "FISCOUNTER=? AND COUNTER<=?" +
        QString(TicketPrints::tableThere() ? " AND NOT (SIP=0 AND COUNTER IN (SELECT COUNTER FROM SIPBASKI))"
                                           : "");
    // The lines that merge, locked: a send or a claim of one that commits meanwhile (neither waits for the
    // check) cannot make what is deleted differ from what was inserted.
    QStringList marks;
    QVariantList chosen;
    for (auto q =
             db.exec("UPDATE ADSSATIR SET SIP=SIP WHERE " + merged + " RETURNING COUNTER", {counter, last});
         q.next();) {
        marks << "?";
        chosen << q.value(0);
    }
    if (chosen.isEmpty()) {
        t.commit();
        return;
    }
    const QString lines = "COUNTER IN (" + marks.join(',') + ")";
    // Sent lines merge into one printed and sent line; an unsent line never
    // merges into a sent one, and unsent lines stay unsent.
    db.exec(" INSERT INTO ADSSATIR "
            "(FISCOUNTER,URUNKODU,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,H,INDORAN,"
            "INDID,GGRUP,HHOUR) SELECT FISCOUNTER,URUNKODU,MAX(ACIKLAMA),SUM(ADET),BIRIMFIYAT,SUM(TUTAR),"
            "CASE WHEN SENT=1 THEN 1 ELSE MAX(PRINTED) END,SENT,GARSONKODU,H,INDORAN,INDID,GGRUP,HHOUR FROM "
            "(SELECT ADSSATIR.*,CASE WHEN SIP<>0 THEN 1 ELSE 0 END AS SENT,"
            "CASE WHEN YAZ<>0 THEN 1 ELSE 0 END AS PRINTED FROM ADSSATIR WHERE " +
                lines +
                ") L "
                "GROUP BY FISCOUNTER,URUNKODU,BIRIMFIYAT,GARSONKODU,H,INDORAN,INDID,GGRUP,HHOUR,SENT "
                "ORDER BY MIN(COUNTER)", // the merged lines keep the order they were entered in
            chosen);
    // The merged rows were inserted above `last`; the originals go.
    db.exec("DELETE FROM ADSSATIR WHERE " + lines, chosen);
    t.commit();
}

QString TFDM::LockCheck(int counter) {
    // An update that changes nothing locks the row on both engines.
    auto q = FSDM->DB.exec("UPDATE ADISYON SET FISCOUNTER=FISCOUNTER WHERE FISCOUNTER=? RETURNING MASANO",
                           {counter});
    return q.next() ? q.value(0).toString() : QString();
}

void TFDM::ChangeTogether(const std::function<void()>& change, bool lines) {
    const int check = checkCounter();
    try {
        Transaction t(FSDM->DB);
        const QString table = LockCheck(check);
        if (lines && (table.isEmpty() || table.startsWith('Z')))
            throw ValidationError("Kapanmış Çekte Değişiklik Yapılamaz.");
        change();
        t.commit();
    } catch (...) {
        OpenCheck("", check);
        throw;
    }
}

// Unlike the two-step way, a failure here cancels the insert, so no half-made header is left for
// the caller to give up.
int TFDM::CreateCheck(const QString& table, int covers, const std::function<void(TDDSet&)>& fill) {
    StartCheck(table, covers);
    try {
        if (fill)
            fill(tAdisyon);
        return PostNewCheck();
    } catch (...) {
        tAdisyon.cancel(); // a value longer than its column, for one
        throw;
    }
}

// The filter 1=0 matches no row, giving an empty dataset to append to. Appending fires newCheck,
// so table and covers are set afterwards and replace its defaults.
void TFDM::StartCheck(const QString& table, int covers) {
    openLookups();
    CloseCheckDatasets();
    tAdisyon.eFilter = "1=0";
    tAdisyon.Params.clear();
    tAdisyon.openEmpty();
    tAdisyon.append();
    try {
        tAdisyon.setValue(u"MASANO"_s, table);
        tAdisyon.setValue(u"KISI"_s, covers);
    } catch (...) {
        tAdisyon.cancel();
        throw;
    }
}

// A unique violation means another terminal stored a check on this table first and becomes a
// message for the waiter; other database errors pass unchanged. The lines are opened and the hold
// taken only once the header is stored.
int TFDM::PostNewCheck() {
    try {
        tAdisyon.post();
    } catch (const DatabaseError& e) {
        if (e.isUniqueViolation())
            throw ValidationError(PosStatements::tableTakenMessage());
        throw;
    }
    const int n = checkCounter();
    openLines(true);
    holdOpenCheck();
    return n;
}

// The product goes in before the quantity because setting it fetches the price. Posting then
// recomputes the totals through AfterPost; a refused value cancels the line, so the dataset is not
// left in insert state.
double TFDM::AddLine(const QString& productCode, double quantity) {
    if (!hasCheck())
        throw ValidationError("Önce bir masa açınız.");
    tAdsSatir.append();
    try {
        tAdsSatir.setValue(u"URUNKODU"_s, productCode);
        tAdsSatir.setValue(u"ADET"_s, quantity);
        tAdsSatir.post();
    } catch (...) {
        tAdsSatir.cancel();
        throw;
    }
    holdOpenCheck();
    return tAdsSatir.asFloat(u"BIRIMFIYAT"_s);
}

bool TFDM::AddQuantity(qint64 line, double quantity) {
    auto r = FSDM->DB.exec("UPDATE ADSSATIR SET ADET=ADET+?, ACIKLAMA=CASE WHEN ADET+?<0 THEN ' I P T A L ' "
                           "ELSE ACIKLAMA END WHERE COUNTER=? AND SIP=0" +
                               TicketPrints::unclaimed() + " RETURNING COUNTER",
                           {quantity, quantity, line});
    return r.next();
}

// Runs on append, before the caller's own values. Without a counter the check cannot be identified
// by its lines, so the append is refused.
void TFDM::newCheck() {
    m_stayDiscountsDue = false; // a check not stored yet has no lines
    const auto counter = Counters::NextCounter("ADISYON");
    if (!counter)
        throw ValidationError("Adisyon numarası alınamadı; adisyon açılmadı.");
    TDDSet& h = tAdisyon;
    const PosContext& pos = Pos();
    h.setValue(u"FISCOUNTER"_s, *counter);
    h.setValue(u"DEPKODU"_s, pos.CurrentDepartment);
    h.setValue(u"TARIH"_s, ProgramDate());
    h.setValue(u"ASAATI"_s, Clock::now());
    h.setValue(u"GARSONKODU"_s, pos.CurrentWaiter);
    h.setValue(u"YETKILIKODU"_s, pos.CurrentWaiter);
    h.setValue(u"TUR"_s, "SATIS");
    h.setValue(u"FKISINO"_s, "1");
    h.setValue(u"KISI"_s, 1);
    h.setValue(u"DIRTY"_s, 1);
    h.setValue(u"FISLI"_s, 1);
    for (const char* amount : {"ONAKIT",   "OACIK",     "OKK",         "OTICKET",       "YTOPLAM",
                               "ITOPLAM",  "INDTOPLAM", "SERVISTUTAR", "MUSTERIBAKIYE", "MUSTERIBAKIYE2",
                               "MATRAH",   "KDV",       "STOPLAM",     "TOPLAM",        "OTICKET2",
                               "OTICKET3", "OTICKET4",  "INDORAN",     "SERVISORAN",    "YAZCOUNT"})
        h.setValue(amount, 0);
    h.setValue(u"MODANO"_s, "T9999");
    h.setValue(u"MUSTERIKODU"_s, pos.CashAccountKno);
    // A cash account code that is not a number gives 0 for MKNO.
    if (pos.IntegrationMode == "0") {
        bool number = false;
        const double kno = pos.CashAccountKno.toDouble(&number);
        h.setValue(u"MKNO"_s, number ? kno : 0.0);
    }
    // These come after the loop above because it zeroes both rates as well; an unreadable or empty
    // department rate stays 0.
    bool ok = false;
    const double discount = pos.DepartmentDiscountRate.toDouble(&ok);
    h.setValue(u"INDORAN"_s, ok ? discount : 0.0);
    const double service = pos.DepartmentServiceRate.toDouble(&ok);
    h.setValue(u"SERVISORAN"_s, ok ? service : 0.0);
}

void TFDM::beforeCheckPost() {
    TDDSet& h = tAdisyon;
    if (h.asString(u"MUSTERIADI"_s).isEmpty())
        h.setValue(u"MUSTERIADI"_s, "GENEL");
    // The sequence is separate for each department, and a number already on the check is kept. If
    // no number can be drawn, the check is still stored without one.
    if (h.asString(u"ADISYONNO"_s).isEmpty() && Pos().Options.autoCheckNumbers) {
        const auto number = Counters::NextCounter("ADISYONNO" + h.asString(u"DEPKODU"_s));
        if (number)
            h.setValue(u"ADISYONNO"_s, QString::number(*number));
    }
    // Answering no abandons the post; answering yes stores the check without a table.
    if (h.asString(u"MASANO"_s).isEmpty() && !AskYesNo("Masa Nosu Girilmemiş, Lütfen Önce Masayı Seçiniz. "))
        throw Abort();
}

// Starting values of an appended line; AddLine then replaces the quantity, and choosing the
// product replaces the zero price.
void TFDM::newLine() {
    TDDSet& l = tAdsSatir;
    l.setValue(u"FISCOUNTER"_s, checkCounter());
    l.setValue(u"GARSONKODU"_s, Pos().CurrentWaiter);
    l.setValue(u"YAZ"_s, 0);
    l.setValue(u"ADET"_s, 1);
    l.setValue(u"BIRIMFIYAT"_s, 0);
    l.setValue(u"INDORAN"_s, 0);
    l.setValue(u"HHOUR"_s, 0);
}

void TFDM::validateLine(const QString& field, const QVariant& value) {
    TDDSet& l = tAdsSatir;
    if (field == "URUNKODU") {
        const QString code = value.toString();
        if (code.isEmpty())
            return;
        // The price depends on the check as well as the product, so the header's type and
        // department must be set before lines are added.
        const LinePricing::Check check{tAdisyon.asString(u"TUR"_s), tAdisyon.asString(u"DEPKODU"_s),
                                       tAdisyon.asString(u"DEPADI"_s)};
        const LinePricing::Product p = LinePricing::price(code, check);
        l.setValue(u"BIRIMFIYAT"_s, p.price);
        l.setValue(u"GGRUP"_s, p.revenueGroup);
        // A product without a barcode leaves the field as it is, for instance holding one set by
        // the caller.
        if (!p.barcode.isEmpty())
            l.setValue(u"BARKOD"_s, p.barcode);
    } else if (field == "ADET") {
        if (value.toDouble() < 0)
            l.setValue(u"ACIKLAMA"_s, " I P T A L ");
    } else if (field == "BIRIMFIYAT") {
        // Only a stored line whose price is set to 0 is marked; a new line passes through 0 as its
        // default. The earlier note is kept behind the mark.
        if (l.state() != DataSetState::Insert && value.toDouble() == 0)
            l.setValue(u"ACIKLAMA"_s, "IKRAM " + l.asString(u"ACIKLAMA"_s));
    }
}

} // namespace pos
