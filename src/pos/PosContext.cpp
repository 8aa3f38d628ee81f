/*
 * Holds the one context object of the process and fills it from stored parameters. readOptions()
 * sets the rate type before it calls readRates(), which looks up USD and EURO by the type held at
 * that moment. readRates() can also run alone, renewing the two rates and leaving the flags as
 * they are.
 */
#include "PosContext.h"

#include "BusinessDate.h"
#include "ExchangeRate.h"
#include "Parameters.h"
#include "PosStatements.h"
#include "TemplateState.h"

namespace pos {

using fw::ReadParam;

PosContext& Pos() {
    static PosContext context;
    return context;
}

void PosContext::readOptions() {
    // Only the exact text "1" turns a flag on; "0", an empty value or "true" leaves it off.
    auto on = [](const char* section, const char* key, const char* def) {
        return ReadParam(section, key, def) == "1";
    };
    Options.departmentPrices = on("Fiyat", "Departmanlarda Farklı Fiyat Uygula", "0");
    Options.costPriceForNonSales = on("Fiyat", "Personel ve Ödenmezde Maliyet Uygula", "0");
    // The space at the end of the key is part of it; without it a different key would be asked
    // for.
    Options.ratesFromParameters = on("Fiyat", "Kuru Çalışma Parametrelerinden Oku ", "0");
    Options.mergeEqualLines = on("Adisyon", "Aynı Ürünleri Tek Satırda Birlestir", "1");
    Options.printAndLeave = on("Adisyon", "Adisyonu Yazdirip Masaya Birak", "0");
    // The check left on the table gets only its new lines: printed ones stay empty on the paper.
    output::Templates().SkipPrintedLines = Options.printAndLeave;
    Options.stayDates = on("Adisyon", "MCITARIHI,MCOUTTARIHI HESAPLA", "0");
    Options.folioBalanceOnCheck = on("Adisyon", "Çıktıda Folyo Bakiyesini Göster", "0");
    Options.autoCheckNumbers = on("AdisyonNo", "Adisyon Nosu Otomatik Artsın", "0");
    Options.receiptNumbersPerDepartment = on("Fis No", "Departmana Göre FisNo Ver", "1");
    IntegrationMode = ReadParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "1");
    RateType = paymentRateType();
    CashAccountKno = PosStatements::cashAccountKno();
    readRates();
}

void PosContext::readRates() {
    // Taken once, so both rates belong to the same day.
    const QDate day = fw::ProgramDate();
    UsdRate = fw::ExchangeRate("USD", RateType, day);
    EuroRate = fw::ExchangeRate("EURO", RateType, day);
}

QString PosContext::paymentRateType() {
    const QString type = ReadParam("Odeme", "Odeme Alda Kur Tipi", "KUR3");
    return type.isEmpty() ? QStringLiteral("KUR3") : type; // an empty value counts as KUR3
}

} // namespace pos
