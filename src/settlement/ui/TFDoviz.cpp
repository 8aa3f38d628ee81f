/*
 * Sets up the standard form for the DOVIZ table, sorted by KODU, which must be filled in.
 */
#include "TFDoviz.h"

namespace settlementui {

TFDoviz::TFDoviz(QWidget* parent) : formsui::TFStdAdo("FDoviz", "Döviz Listesi", parent) {
    tDBG.eTableName = "DOVIZ";
    tDBG.eOrder = "KODU";
    setDesignColumns(
        {{"KODU", "Döviz Kodu", 90}, {"ADI", "Döviz Adı", 200}, {"TCMBKODU", "TCMB Döviz Kodu", 120}});
    setRequiredFields({{"KODU", "Döviz Kodu"}});
}

} // namespace settlementui
