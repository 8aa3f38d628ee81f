#include "RestaurantPayment.h"

#include "CheckPrinting.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "Payment.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "PrinterRouting.h"
#include "Settlement.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TemplateEngine.h"

namespace settlement {

using namespace fw;

void RestaurantPayment::show() {
    Payment::startEditing(m_fdm.tAdisyon);
}

bool RestaurantPayment::ok() {
    TDDSet& h = m_fdm.tAdisyon;
    if (!m_closed) {
        m_counter = m_fdm.checkCounter();
        m_department = h.asString("DEPKODU");
        m_table = h.asString("MASANO");
        if (!Payment::PaymentMatchesTotal(h))
            return false;
        Payment::requireSaleOrAccount(h);
        Payment::requireLedgerForAccount(h);
        Settlement::settleAndClose(m_fdm);
        m_closed = true;
        // The prints come after the commit: the check is paid whatever they do, so an error is shown
        // and the payment goes on. Each may close the check datasets: the check is taken again by
        // its number for what follows.
        if (ReadParam("Adisyon", "Ödeme Aldan Sonra Adisyon Tekrar Yazsın", "0") == "1") {
            Guarded([&] { pos::CheckPrinting::PrintCheck(m_fdm); });
            m_fdm.OpenCheck("", m_counter);
        }
        if (h.asInt("YAZCOUNT") == 0 && AskYesNo("Adisyon Yazdırılacaktır; Lütfen Onaylayınız")) {
            Guarded([&] { pos::CheckPrinting::PrintCheckButton(m_fdm); });
            m_fdm.OpenCheck("", m_counter);
        }
    }
    if (ReadParam("Adisyon", "Ödeme Aldan Sonra Sadece Hesap Kapat Bilgisi Tekrar Yazsın", "0") == "1") {
        if (!AskYesNo("Hesap Kapatmak İçin Adisyonu Tekrar Takınız"))
            return false; // paid and closed; the table waits for the receipt
        if (!m_fdm.hasCheck())
            m_fdm.OpenCheck("", m_counter);
        const QString printer =
            output::PrinterFor(pos::Pos().CurrentDepartment, output::PrinterRouting::Purpose::Check);
        if (output::PrintTemplate("AdsHKapat.Rpf", &h, &m_fdm.tAdsSatir, printer) != 1)
            return false; // the table waits for the receipt
    }
    if (pos::Pos().TableServiceMode)
        Settlement::freeTable(m_department, m_table);
    return true;
}

} // namespace settlement
