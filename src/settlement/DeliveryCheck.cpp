/*
 * Keeps one delivery check from its first moment to its end: it starts the check on a free
 * delivery table, puts a caller or chosen customer on it, adds products, then stores or undoes it.
 * open() must come first, since it sets the department that startNewCheck() searches for a table.
 * A call lands on the check begun here or waits in a slot until a later check takes it. m_started,
 * m_callTaken and m_storedEarly remember which check was begun, whether it has its call, and
 * whether addProduct() stored it ahead of proceed(); giveUp() relies on them to decide what to
 * undo.
 */
#include "DeliveryCheck.h"

#include "Clock.h"
#include "Errors.h"
#include "InvoiceData.h"
#include "Messages.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "ProductEntry.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace settlement {

using namespace fw;

namespace {

// Shared by all DeliveryCheck objects, so a waiting call outlives the one that received it. It
// holds one call at most.
std::optional<DeliveryCheck::Call> s_waiting;

bool tableHasCheck(const QString& department, const QString& table) {
    return FSDM->DB.exec("SELECT 1 FROM ADISYON WHERE DEPKODU=? AND MASANO=?", {department, table}).next();
}

const char* const NoFreeTable = "Boş Paket Masası Kalmadı ; Lütfen Yeni Paket Masası Tanımlayınız";

} // namespace

DeliveryCheck::DeliveryCheck(pos::TFDM& fdm) : m_fdm(fdm) {}

// Gives a copy whatever its age; the age limit is tested only when startNewCheck() takes the call.
std::optional<DeliveryCheck::Call> DeliveryCheck::waitingCall() {
    return s_waiting;
}

void DeliveryCheck::forgetWaitingCall() {
    s_waiting.reset();
}

void DeliveryCheck::open(bool forCall) {
    m_department = DeliveryOrder::deliveryDepartment();
    if (m_department.isEmpty())
        ShowError("Paket Departman Kodu  Tanımsız ; Lütfen Tanımlayınız");
    if (m_fdm.hasCheck() || m_fdm.isNewCheck())
        return; // the screen works on the check that is open
    // When the check is opened for a call, the waiting one stays in its slot and the new check
    // stays free for takeIncomingCall().
    startNewCheck(!forCall);
}

bool DeliveryCheck::startNewCheck(bool takeWaitingCall) {
    const auto free = DeliveryOrder::freeTable(m_department);
    // With no delivery table defined the first one is taken, as long as nobody is on it.
    const QString table = free.value_or("PAKET01");
    if (!free && tableHasCheck(m_department, table)) {
        ShowError(NoFreeTable);
        return false;
    }
    m_fdm.StartCheck(table, 1);
    m_fdm.tAdisyon.setValue("DEPKODU", m_department);
    // The number is known before the check is stored, which lets callMayLand() and giveUp()
    // recognise this check later.
    m_started = m_fdm.tAdisyon.asInt("FISCOUNTER");
    m_callTaken = false;
    m_storedEarly = false;
    if (!takeWaitingCall)
        return true;
    // The exchange empties the slot before the age is tested, so a call older than
    // WaitingCallSeconds is dropped here and cannot reach a later check.
    if (const auto call = std::exchange(s_waiting, std::nullopt);
        call && call->at.secsTo(Clock::now()) <= WaitingCallSeconds) {
        m_callTaken = true;
        putCaller(DeliveryOrder::findCaller(call->number), call->number);
        DeliveryOrder::callReachedCheck(call->id, m_started);
    }
    return true;
}

// One call per check, and only while the check begun here is still unstored. Once addProduct() has
// stored it, the next call has to wait.
bool DeliveryCheck::callMayLand() const {
    return m_started != 0 && !m_callTaken && m_fdm.isNewCheck() &&
           m_fdm.tAdisyon.asInt("FISCOUNTER") == m_started;
}

QString DeliveryCheck::takeIncomingCall(const QString& line, const QString& number) {
    const DeliveryOrder::Caller caller = DeliveryOrder::findCaller(number);
    const QString panel = line + " : " + number + " " + caller.name;
    // With no free table this starts nothing, callMayLand() is then false and the call goes to the
    // waiting slot.
    if (!m_fdm.hasCheck() && !m_fdm.isNewCheck())
        startNewCheck(false); // this call's own check
    if (callMayLand()) {
        m_callTaken = true;
        s_waiting.reset(); // the caller on the line now comes first
        DeliveryOrder::logCall(number, caller.id, m_started);
        putCaller(caller, number);
    } else {
        // The newest caller waits; one that waited before is left in the log.
        s_waiting = Call{line, number, DeliveryOrder::logCall(number, caller.id, 0), Clock::now()};
    }
    return panel;
}

// An id of -1 means the number belongs to no known customer. The number, cut to 30 characters,
// then becomes the customer code, under which saveAddress() can later store a card.
void DeliveryCheck::putCaller(const DeliveryOrder::Caller& caller, const QString& number) {
    TDDSet& h = m_fdm.tAdisyon;
    if (caller.id != -1)
        h.setValue("MUSTERIID", caller.id); // the customer's own rules fill the name, discount and address
    else
        h.setValue("MUSTERIKODU", number.left(30));
}

// 0 stands for no check or no customer; the callers here skip their work for it.
int DeliveryCheck::customerId() const {
    return (m_fdm.hasCheck() || m_fdm.isNewCheck()) ? m_fdm.tAdisyon.asInt("MUSTERIID") : 0;
}

void DeliveryCheck::readCard() {
    const int id = customerId();
    if (id <= 0)
        return;
    InvoiceData::copyFromCard(m_fdm.tAdisyon, id);
}

void DeliveryCheck::chooseCustomer(int customerId) {
    TDDSet& h = m_fdm.tAdisyon;
    if (!m_fdm.hasCheck() && !m_fdm.isNewCheck())
        throw ValidationError("Önce bir masa açınız.");
    // A new check is already in insert state and takes the value directly. The change stays
    // unposted until something like proceed() posts it.
    if (h.state() == DataSetState::Browse)
        h.edit();
    h.setValue("MUSTERIID", customerId);
}

QString DeliveryCheck::saveAddress() {
    const TDDSet& h = m_fdm.tAdisyon;
    if (!m_fdm.hasCheck() && !m_fdm.isNewCheck())
        throw ValidationError("Önce bir masa açınız.");
    const QString code = h.asString("MUSTERIKODU").trimmed();
    if (code.isEmpty())
        throw ValidationError("Önce Kodunu Giriniz");
    return code +
           (InvoiceData::storeOnCard(h).existed ? " Listede Vardı Güncelleştirildi" : " Listeye Eklendi");
}

void DeliveryCheck::addProduct(const QString& code) {
    if (code.isEmpty())
        return;
    if (m_fdm.isNewCheck()) {
        proceed(); // the lines need their check stored
        m_storedEarly = true;
    }
    if (!m_fdm.hasCheck())
        throw ValidationError("Önce bir masa açınız.");
    // One more on a line that is neither printed nor sent; a line sent meanwhile is left alone.
    auto q = FSDM->DB.exec("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=? AND URUNKODU=? AND "
                           "COALESCE(SIP,0)=0 AND COALESCE(YAZ,0)=0 ORDER BY COUNTER",
                           {m_fdm.checkCounter(), code});
    // Takes the lowest COUNTER among the matching lines; 0 means there is none.
    const qint64 line = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    bool grown = false;
    if (line != 0) {
        m_fdm.ChangeTogether([&] {
            // AddQuantity() can still refuse the line. Stock then stays untouched and the product
            // is entered as a new line below; otherwise one more piece on the line takes one from
            // stock.
            grown = pos::TFDM::AddQuantity(line, 1);
            if (grown)
                pos::PosStatements::changeStock(code, -1);
        });
    }
    if (grown) {
        m_fdm.ReloadLines();
        m_fdm.RecalcTotals();
        return;
    }
    pos::ProductEntry::enterProduct(m_fdm, code, 1, 0);
}

int DeliveryCheck::proceed() {
    TDDSet& h = m_fdm.tAdisyon;
    if (m_fdm.isNewCheck()) {
        // Another terminal may have taken the table since the screen opened: the next free one.
        for (int tries = 0;; ++tries) {
            // The check is posted at most six times (tries 0 to 5), moving to another free table
            // after each refusal. Only the table-taken message leads to a retry, recognised by its
            // exact text; any other error goes straight to the caller.
            try {
                return m_fdm.PostNewCheck();
            } catch (const ValidationError& e) {
                if (e.message != pos::PosStatements::tableTakenMessage() || tries == 5)
                    throw;
                const auto free = DeliveryOrder::freeTable(h.asString("DEPKODU"));
                if (!free)
                    throw ValidationError(NoFreeTable);
                h.setValue("MASANO", *free);
            }
        }
    }
    if (h.state() == DataSetState::Edit)
        h.post();
    return m_fdm.checkCounter();
}

void DeliveryCheck::giveUp() {
    TDDSet& h = m_fdm.tAdisyon;
    if (h.state() == DataSetState::Edit || h.state() == DataSetState::Insert)
        h.cancel();
    // Worked out before the datasets are closed, because hasCheck() and the check's fields are
    // needed for the decision.
    const bool unstored = m_started != 0 && !m_storedEarly && !m_fdm.hasCheck();
    // The counter must match m_started, so that a different check open on the screen is never
    // deleted.
    if (m_storedEarly && m_fdm.hasCheck() && m_fdm.checkCounter() == m_started)
        dropStoredCheck();
    else if (unstored)
        DeliveryOrder::callsLeftCheck(m_started); // the check the call went onto was never stored
    m_fdm.CloseCheckDatasets();
    m_started = 0;
    m_storedEarly = false;
}

// The check this screen stored only to hold its items: the items go back to stock and the check goes, in
// one transaction. A line sent or printed meanwhile (from the main screen) keeps it as it is.
void DeliveryCheck::dropStoredCheck() {
    TMorvaneDB& db = FSDM->DB;
    const int check = m_started;
    // The early return below leaves without a commit, at a point where nothing has been written
    // yet.
    Transaction t(db);
    if (db.exec("SELECT 1 FROM ADSSATIR WHERE FISCOUNTER=? AND (COALESCE(SIP,0)<>0 OR COALESCE(YAZ,0)<>0)",
                {check})
            .next()) {
        ShowInfo("Sipariş verilmiş kalemleri olan paket adisyonu silinmedi; masasında duruyor.");
        return;
    }
    // The quantities are collected before the lines are deleted. A line of 3 puts 3 back, the
    // reverse of the -1 in addProduct().
    QList<std::pair<QString, double>> lines;
    for (auto q = db.exec("SELECT URUNKODU,ADET FROM ADSSATIR WHERE FISCOUNTER=?", {check}); q.next();)
        lines.append({q.value(0).toString(), q.value(1).toDouble()});
    for (const auto& [product, quantity] : lines)
        pos::PosStatements::changeStock(product, quantity);
    db.exec("DELETE FROM ADSSATIR WHERE FISCOUNTER=?", {check});
    db.exec("DELETE FROM ADISYON WHERE FISCOUNTER=?", {check});
    // Department and table are still read from the open dataset, so giveUp() closes it only after
    // this.
    pos::PosStatements::setTableState(m_fdm.tAdisyon.asString("DEPKODU"), m_fdm.tAdisyon.asString("MASANO"),
                                      pos::TableState::Free);
    DeliveryOrder::callsLeftCheck(check);
    t.commit();
}

QList<DeliveryOrder::Ordered> DeliveryCheck::lastOrders() const {
    const int id = customerId();
    return id > 0 ? DeliveryOrder::lastOrders(id) : QList<DeliveryOrder::Ordered>{};
}

QList<DeliveryOrder::Ordered> DeliveryCheck::mostOrdered() const {
    const int id = customerId();
    return id > 0 ? DeliveryOrder::mostOrdered(id) : QList<DeliveryOrder::Ordered>{};
}

// Without a customer the text is "0 Adisyon".
QString DeliveryCheck::checkCountText() const {
    const int id = customerId();
    return QString::number(id > 0 ? DeliveryOrder::checkCount(id) : 0) + " Adisyon";
}

} // namespace settlement
