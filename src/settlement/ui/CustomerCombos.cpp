/*
 * Fills two combo boxes from the MUSTERI table, each entry carrying its MUSTERIID, so that one id
 * can set both. The lists are read only when a fill is called, so changed cards need another fill
 * before show().
 */
#include "CustomerCombos.h"

#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QComboBox>

namespace settlementui {

void CustomerCombos::fill(QComboBox* byCode, QComboBox* byName) {
    byCode->clear();
    byCode->addItem(QString(), 0);
    for (auto q =
             fw::FSDM->DB.exec("SELECT MUSTERIID, KODU FROM MUSTERI WHERE COALESCE(IPTAL,0)=0 ORDER BY KODU");
         q.next();)
        byCode->addItem(q.value(1).toString(), q.value(0));
    fillByName(byName);
}

void CustomerCombos::fillByName(QComboBox* byName) {
    byName->clear();
    byName->addItem(QString(), 0);
    auto& db = fw::FSDM->DB;
    for (auto q = db.exec("SELECT MUSTERIID, UNVAN FROM MUSTERI WHERE COALESCE(IPTAL,0)=0 ORDER BY UNVAN");
         q.next();)
        byName->addItem(q.value(1).toString(), q.value(0));
}

void CustomerCombos::show(QComboBox* byCode, QComboBox* byName, int customer) {
    // findData() gives -1 for an id not in the list; max() turns that into 0, the blank entry.
    byCode->setCurrentIndex(std::max(0, byCode->findData(customer)));
    byName->setCurrentIndex(std::max(0, byName->findData(customer)));
}

} // namespace settlementui
