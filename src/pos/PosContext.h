#pragma once

#include <QString>

namespace pos {

// The option flags of the check model, read when the main screen opens.
struct PosOptions {
    bool departmentPrices = false;           // ("Fiyat", "Departmanlarda Farklı Fiyat Uygula")
    bool costPriceForNonSales = false;       // ("Fiyat", "Personel ve Ödenmezde Maliyet Uygula")
    bool ratesFromParameters = false;        // ("Fiyat", "Kuru Çalışma Parametrelerinden Oku ")
    bool mergeEqualLines = true;             // ("Adisyon", "Aynı Ürünleri Tek Satırda Birlestir")
    bool printAndLeave = false;              // ("Adisyon", "Adisyonu Yazdirip Masaya Birak")
    bool stayDates = false;                  // ("Adisyon", "MCITARIHI,MCOUTTARIHI HESAPLA")
    bool folioBalanceOnCheck = false;        // ("Adisyon", "Çıktıda Folyo Bakiyesini Göster")
    bool autoCheckNumbers = false;           // ("AdisyonNo", "Adisyon Nosu Otomatik Artsın")
    bool receiptNumbersPerDepartment = true; // ("Fis No", "Departmana Göre FisNo Ver")
};

// The terminal's point-of-sale context: written by the main screen and the
// terminal login, read by the check model. One per process (Pos()); a test
// starts from a fresh one with `Pos() = PosContext{}`.
struct PosContext {
    QString CurrentDepartment = "01";
    QString CurrentDepartmentName;
    QString CurrentWaiter;
    QString CurrentWaiterName;
    QString LoginWaiter;
    QString SelectedTable;
    int SelectedTableIndex = -1;
    bool TableServiceMode = true;
    QString IntegrationMode = "1";
    QString DepartmentDiscountRate; // copied into new checks (0 when not a number)
    QString DepartmentServiceRate;
    QString CashAccountKno = "T9999";
    QString RateType = "KUR3";
    double UsdRate = 1;
    double EuroRate = 1;
    double PaymentViewRate = 1;   // the rate of the payment screen's last currency display
    bool WaiterLoginDone = false; // the terminal login succeeded once
    bool Dispatching = false;     // order dispatch runs: lines do not recompute the totals
    // Operations that may change lines already sent set one of these for their duration.
    bool EditLockBypass = false;
    bool EditLockBypassMove = false;
    PosOptions Options;

    // Reads the option flags, the integration mode, the rate type and the
    // day's USD and EURO rates, as the main screen does when it opens.
    void readOptions();
    // The USD and EURO rates of the program date (again after the day's rates were entered).
    void readRates();
    // ("Odeme", "Odeme Alda Kur Tipi"): the rate column payments and prices in currencies use.
    static QString paymentRateType();
};

PosContext& Pos();

// Sets a bypass flag (EditLockBypass unless another is named) for the lifetime of the object.
class EditLockBypass {
public:
    explicit EditLockBypass(bool PosContext::*flag = &PosContext::EditLockBypass)
        : m_flag(flag), m_was(Pos().*flag) {
        Pos().*flag = true;
    }
    ~EditLockBypass() { Pos().*m_flag = m_was; }
    EditLockBypass(const EditLockBypass&) = delete;
    EditLockBypass& operator=(const EditLockBypass&) = delete;

private:
    bool PosContext::*m_flag;
    bool m_was;
};

} // namespace pos
