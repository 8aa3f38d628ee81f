/*
 * Collects the settings of the main screen from the parameters into one plain structure. Shared
 * settings come through ReadParam and those of a single station through ReadStationParam; small
 * helpers turn the texts into switches, numbers and times and supply defaults for numbers and
 * times that cannot be read. read takes a snapshot, so a parameter changed later shows up only
 * after another read. The three functions at the end stand apart from it and look up their
 * parameters on each call.
 */
#include "MainScreenOptions.h"

#include "HandheldPoller.h"
#include "Parameters.h"

namespace pos {

using fw::ReadParam;
using fw::ReadStationParam;

namespace {

bool on(const char* section, const char* key, const char* def) {
    // Only the exact text "1" switches on; "true" or "1" with a space counts as off.
    return ReadParam(section, key, def) == "1";
}

// Any value but "0" counts (the "Disabled" switches).
bool notZero(const char* section, const char* key) {
    // The test is the reverse of on: an unexpected text such as "yes" disables the button instead
    // of being ignored.
    return ReadParam(section, key, "0") != "0";
}

bool stationOn(const char* section, const char* key, const char* def) {
    return ReadStationParam(section, key, def) == "1";
}

int number(const QString& text, int def) {
    bool ok = false;
    // Spaces around the number are accepted, so " 12 " gives 12, while "12px" gives the default.
    // Zero and negative numbers pass, and callers that cannot use them set their own lower limit.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : def;
}

int param(const char* section, const char* key, int def) {
    // The default serves twice: as text for a parameter that is not set, and as the number for one
    // that cannot be read.
    return number(ReadParam(section, key, QString::number(def)), def);
}

QTime timeOfDay(const char* key, const char* def) {
    const QTime t = QTime::fromString(ReadParam("Menu", key, def).trimmed(), "H:mm");
    // A time such as "25:00" or "14.00" is invalid and gives way to the default, so def itself
    // must be a valid H:mm text.
    return t.isValid() ? t : QTime::fromString(def, "H:mm");
}

} // namespace

MainScreenOptions MainScreenOptions::read() {
    MainScreenOptions o;
    o.english = on("Sistem", "Program Dili İngilizce", "0");
    o.language = ReadParam("Dil", "Program Dili", "TURKISH");
    o.linesByProduct = on("Adisyon", "Ürünleri Grubuna Gore Sırala", "0");
    o.priceEditable = on("Adisyon", "Ürün Fiyat Değişikliği Yapılabilsin", "0");
    o.gridEntry = on("Adisyon", "Urun gridden secilebilsin", "0");
    o.ownWaiterOnly = on("Garson", "Masaya Sadece Açan Garson Devam Edebilsin", "0");
    o.showPageTabs = on("Görünüm", "Masa Menu ve Garson Tablerini Goster", "0");
    // The poller reads its own parameters, so its keys and its fallback of 5 seconds are kept in
    // one place.
    o.pollerOn = HandheldPoller::enabled();
    o.pollerSeconds = HandheldPoller::intervalSeconds();
    o.complimentaryDisabled = notZero("Gorunum", "Ikram Butonu Disabled");
    o.serviceRateDisabled = notZero("Gorunum", "Servis Oranı Disabled");
    o.discountRateDisabled = notZero("Gorunum", "Indirim Oranı Disabled");
    o.serviceAmountDisabled = notZero("Gorunum", "Servis Tutar Disabled");
    o.deleteButton = stationOn("Görünüm", "Sil Butuno Aktif", "1");
    o.fullScreen = stationOn("Görünüm", "Ana Ekran Tam Ekran Açılsın", "0");
    o.orderButton = stationOn("Görünüm", "Siparis Butuno Aktif", "1");
    o.checkButton = stationOn("Görünüm", "Adisyon Butuno Aktif", "1");
    o.invoiceButton = stationOn("Görünüm", "Fatura Butuno Aktif", "1");
    o.paymentButton = stationOn("Görünüm", "OdemeAl Butuno Aktif", "1");
    o.askWaiterAtStart = on("Acılıs", "Acılısta Departman ve Garson Sor", "1");
    o.menuGroupHeight = param("Menu", "Menu Grubu Toplam Yukseklik", 300);
    // A row or column count of 0 or below becomes 1, so the menu grids have at least one cell; the
    // heights and widths are taken as given.
    o.groupColumns = std::max(1, param("Menu", "Menu Grup Kolon Sayısi", 5));
    o.groupRows = std::max(1, param("Menu", "Menu Grup Satir Sayısi", 5));
    o.menuColumns = std::max(1, param("Menu", "Menu Sutun Sayısı", 5));
    o.menuRows = std::max(1, param("Menu", "Menu Satır Sayısı", 6));
    o.departmentTabsHeight = param("Menu", "Depart Tab Toplam Yüksekliği", 50);
    o.departmentTabHeight = param("Menu", "Bir Depart Tab Tuşunun Yüksekliği", 50);
    o.accountsMenu = stationOn("Menu", "Cari Hesaplar Menusu Gözüksün", "1");
    o.cashMenu = stationOn("Menu", "Kasa Menusu Gözüksün", "1");
    o.menuShowsStock = stationOn("Görünüm", "Urun Menusunde Kalanları Goster", "1");
    o.menuShowsPrice = stationOn("Görünüm", "Urun Menusunde Fiyatlari Goster", "1");
    // param reads shared settings only, so a station's number goes through number directly and the
    // default has to be written twice, as text and as a value.
    o.productFontSize = number(ReadStationParam("Görünüm", "Urun Adi Font Buyuklugu", "9"), 9);
    o.productBold = stationOn("Görünüm", "Urun Menusunde Koyu Harfler Kullan", "0");
    o.barcodePanel = on("Barkod", "Barkod Paneli Gorunsun", "0");
    o.codePanel = on("Gorunum", "Urun Kodu-Adı Paneli Görünsün", "0");
    o.personTabs = on("Gorunum", "KisiNo Tabi Gorunsun", "0");
    o.lineDiscount = on("Gorunum", "Satir Indirimi Gorunsun", "0");
    o.checkPanelWidth = param("Gorunum", "Adisyon Kisminin Genisliği", 315);
    o.callerId = on("CallerID", "Caller ID Aktif", "1");
    // A complete SQL statement, kept here as text and not run.
    o.departmentsStatement =
        ReadStationParam("Login", "Gözükecek Departmanlar", "SELECT * FROM DEPART WHERE YI<>0");
    o.waitersOfDepartment = on("Garson", "Garsonları Sadece Çalıştıkları Deparmanda Göster", "0");
    o.summaryByTime = on("Menu", "Ozet Menu Saat Aralıgında Otomatik Gelsin", "1");
    // Each of the four times falls back by itself: an unreadable first start becomes 14:00 while
    // the end set beside it is kept.
    o.summaryStart1 = timeOfDay("Ozet Menunun Saat Aralığı Bas 1", "14:00");
    o.summaryEnd1 = timeOfDay("Ozet Menunun Saat Aralığı Son 1", "17:00");
    o.summaryStart2 = timeOfDay("Ozet Menunun Saat Aralığı Bas 2", "21:00");
    o.summaryEnd2 = timeOfDay("Ozet Menunun Saat Aralığı Son 2", "23:00");
    o.deleteEmptyOnClose = on("Adisyon", "Cikarken Bos Adisyonlari Sil", "0");
    // At least one second, even when the parameter says 0 or less.
    o.planRefreshSeconds = std::max(1, number(ReadStationParam("Masa", "Masa Plani Yenileme Sn", "5"), 5));
    return o;
}

bool MainScreenOptions::tableServiceMode(const QString& department) {
    const QString mode = ReadParam("Adisyon", "Departmanlarda Secilen(0)/DUVO(1)/LUMA(2)/ Aktif", "1");
    // Any mode but "0" decides for all departments at once: "1" gives true, "2" gives false, and
    // the department's own switch is not read. With "0" that switch decides, and a department
    // without one counts as on.
    if (mode != "0")
        return mode == "1";
    return ReadParam("Adisyon", department + " Nolu Departmanda DUVO Aktif", "1") == "1";
}

bool MainScreenOptions::largeIcons() {
    // Unlike most switches here, any text other than "0" means large icons.
    return ReadParam("Icons", "Masa Resimleri Büyük / Küçük (1/0)", "1") != "0";
}

bool MainScreenOptions::placeByPosition() {
    return on("Menu", "Masaları X Y Pos Gore Yerlestir", "0");
}

} // namespace pos
