#include "CheckPrinting.h"

#include "Counters.h"
#include "Errors.h"
#include "Money.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace pos {

using namespace fw;

QString CheckPrinting::receiptCounter(const QString& department) {
    return Pos().Options.receiptNumbersPerDepartment ? "AdisyonFisNo " + department
                                                     : QStringLiteral("AdisyonFisNo");
}

int CheckPrinting::AssignReceiptNumber(TFDM& fdm) {
    if (!fdm.hasCheck())
        throw ValidationError("Lütfen Önce Masayı Seçiniz");
    const auto number = Counters::NextCounter(receiptCounter(Pos().CurrentDepartment));
    if (!number)
        throw ValidationError("Fiş numarası alınamadı; adisyon yazdırılmadı.");
    TDDSet& h = fdm.tAdisyon;
    h.edit();
    h.setComputed("FISNO", *number);
    h.post();
    return *number;
}

void CheckPrinting::SplitTotalsForPrint(TFDM& fdm) {
    if (!fdm.hasCheck())
        return;
    TDDSet& h = fdm.tAdisyon;
    double food = 0, drink = 0;
    auto q =
        FSDM->DB.exec("SELECT SUM(L.ADET*L.BIRIMFIYAT*(1-COALESCE(L.INDORAN,0))*(100-?)/100*(100+?)/100), "
                      "U.TURU FROM ADSSATIR L INNER JOIN URUN U ON L.URUNKODU = U.KODU "
                      "WHERE L.FISCOUNTER=? GROUP BY U.TURU",
                      {h.asFloat("INDORAN"), h.asFloat("SERVISORAN"), fdm.checkCounter()});
    while (q.next()) {
        if (q.value(1).toString() == "1")
            food = q.value(0).toDouble();
        else if (q.value(1).toString() == "2")
            drink = q.value(0).toDouble();
    }
    q.finish();
    h.edit();
    if (h.asFloat("STOPLAM") != 0) {
        // Every difference (other product types, rounding) falls into the rest.
        h.setComputed("YTOPLAM", Money::round(food));
        h.setComputed("ITOPLAM", Money::round(drink));
        h.setComputed("DTOPLAM",
                      Money::round(h.asFloat("TOPLAM") - h.asFloat("ITOPLAM") - h.asFloat("YTOPLAM")));
    } else {
        for (const char* part : {"YTOPLAM", "ITOPLAM", "DTOPLAM"})
            h.setComputed(part, 0.0);
    }
    // The VAT parts are calculated fields of the check, computed again from the new split.
    h.setComputed("MATRAH", h.asFloat("YMATRAH") + h.asFloat("IMATRAH") + h.asFloat("DMATRAH"));
    h.setComputed("KDV", h.asFloat("YKDV") + h.asFloat("IKDV") + h.asFloat("DKDV"));
    h.post();
}

} // namespace pos
