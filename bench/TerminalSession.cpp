/*
 * Plays one waiter by calling the point-of-sale classes directly, with scripted answers in place
 * of screens. The user interface, application context and point-of-sale context are global to the
 * process, so only one session can live in it at a time. The data module is opened first and the
 * check model built on it last; the postings then work on the check that model holds. A normal
 * round is open, some taps, send, print and pay, and each step expects the check left open by the
 * one before.
 */
#include "TerminalSession.h"

#include "AppContext.h"
#include "CheckMerge.h"
#include "CheckMove.h"
#include "CheckPrinting.h"
#include "DiscountTable.h"
#include "FormTables.h"
#include "FrameworkTables.h"
#include "HotelPayment.h"
#include "InstallFolder.h"
#include "LineTransfer.h"
#include "Messages.h"
#include "OrderDispatch.h"
#include "Payment.h"
#include "PaymentFlow.h"
#include "PosContext.h"
#include "PosTables.h"
#include "ProductEntry.h"
#include "RestaurantPayment.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TableOpening.h"
#include "TemplateState.h"
#include "TicketPrints.h"

#include <stdexcept>

namespace bench {

TerminalSession::TerminalSession(const QString& home, const QStringList& database, const QString& department,
                                 const QString& waiter)
    : m_department(department) {
    m_ui.setStandingAnswer(true);
    // Set before the database is touched, so that a question asked during start-up already finds
    // its answer.
    fw::SetUserInterface(&m_ui);
    fw::App() = fw::AppContext{};
    fw::App().ProgramFolder = fw::InstallFolder::choose(home);
    fw::registerFrameworkTables();
    pos::registerPosTables();
    forms::registerFormTables();
    m_fsdm = std::make_unique<fw::TFSDM>(database);
    if (!m_fsdm->selectDatabase())
        throw std::runtime_error("no database in " + home.toStdString());
    m_fsdm->DB.open();
    m_fsdm->DataModuleCreate();
    // A fresh context drops whatever an earlier session in this process left; department and
    // waiter are in place before the options are read.
    pos::Pos() = pos::PosContext{};
    pos::Pos().CurrentDepartment = department;
    pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = waiter;
    pos::Pos().readOptions();
    settlement::DiscountTable::install();
    pos::TicketPrints::ensureTable();
    // Stands in for the language question with a fixed choice, since nobody is there to pick.
    output::Templates().ChooseCheckLanguage = [] { return 0; };
    m_fdm = std::make_unique<pos::TFDM>();
}

TerminalSession::~TerminalSession() {
    // The check model goes before the data module it was built after. The interface pointer is
    // cleared last, while m_ui still exists, so that neither teardown meets a dangling pointer.
    m_fdm.reset();
    m_fsdm.reset();
    fw::SetUserInterface(nullptr);
}

int TerminalSession::open(const QString& table, int covers) {
    pos::TableOpening::Request r;
    r.table = table;
    r.covers = QString::number(covers);
    r.waiter = pos::Pos().CurrentWaiter;
    pos::Pos().SelectedTable = table;
    pos::TableOpening::open(*m_fdm, r, pos::TableOpening::Options::read());
    return m_fdm->hasCheck() ? m_fdm->checkCounter() : 0;
}

bool TerminalSession::tap(const QString& product, bool merging) {
    // The option is global and stays set, so every tap states it anew.
    pos::Pos().Options.mergeEqualLines = merging;
    using R = pos::ProductEntry::Result;
    const R r = pos::ProductEntry::enterProduct(*m_fdm, product, 1, 0);
    return r == R::Added || r == R::Merged;
}

bool TerminalSession::send() {
    // The counter is read first because sending may close the check, and then it could no longer
    // be asked for. Reopening goes by this counter, with no table name.
    const int counter = m_fdm->checkCounter();
    const bool sent = pos::OrderDispatch::SendOrderButton(*m_fdm);
    if (!m_fdm->hasCheck()) // the screen goes back to the plan: the waiter touches the table again
        m_fdm->OpenCheck("", counter);
    return sent;
}

bool TerminalSession::print() {
    const int counter = m_fdm->checkCounter();
    const bool printed = pos::CheckPrinting::PrintCheckButton(*m_fdm) == pos::CheckPrinting::Result::Printed;
    if (!m_fdm->hasCheck()) // the print closed the check: the waiter touches the table again to pay
        m_fdm->OpenCheck("", counter);
    return printed;
}

bool TerminalSession::payCash() {
    settlement::PaymentFlow::Screens screens;
    // Takes the place of the payment screen: show prepares it, the whole amount is put on the
    // check as cash, and ok confirms. Its result goes back to the payment flow, which alone
    // decides whether the outcome is Paid.
    screens.restaurant = [](pos::TFDM& f) {
        settlement::RestaurantPayment payment(f);
        payment.show();
        settlement::Payment::restaurantWhole(f.tAdisyon, settlement::Payment::Kind::Cash);
        return payment.ok();
    };
    pos::Pos().SelectedTable = m_fdm->tAdisyon.asString("MASANO");
    return settlement::PaymentFlow::BtnOdemeAlClick(*m_fdm, screens) ==
           settlement::PaymentFlow::Outcome::Paid;
}

bool TerminalSession::chargeRoom(const QString& room) {
    settlement::PaymentFlow::Screens screens;
    screens.hotel = [&room](pos::TFDM& f) {
        settlement::HotelPayment payment(f);
        payment.show();
        payment.RoomAccountCheck(room, {});
        // A room whose folio may not be charged ends here, before any amount is set or anything
        // printed.
        if (!payment.folioAllowed())
            return false;
        payment.remaining(settlement::HotelPayment::Kind::Folio);
        return payment.print(f.tAdisyon.asString("ADISYONNO"));
    };
    pos::Pos().SelectedTable = m_fdm->tAdisyon.asString("MASANO");
    return settlement::PaymentFlow::BtnOdemeAlClick(*m_fdm, screens) ==
           settlement::PaymentFlow::Outcome::Paid;
}

bool TerminalSession::merge(int source, int destination) {
    return pos::CheckMerge::merge(*m_fdm, source, destination);
}

bool TerminalSession::move(int check, const QString& table) {
    // The move is given only the check's number, not this session's data module, so the session
    // lets go of its datasets first.
    m_fdm->CloseCheckDatasets();
    pos::CheckMove::move(check, m_department, table);
    return true;
}

// Opens the source check by its counter and takes the line its dataset then stands on. A check
// that does not open, or has no lines, gives false with nothing transferred; otherwise a result
// other than zero counts as success.
bool TerminalSession::transfer(int source, const QString& table) {
    if (!m_fdm->OpenCheck("", source) || m_fdm->tAdsSatir.isEmpty())
        return false;
    const qint64 line = m_fdm->tAdsSatir.value("COUNTER").toLongLong();
    return pos::LineTransfer::transfer(*m_fdm, {line}, line, {}, true, m_department, table) != 0;
}

} // namespace bench
