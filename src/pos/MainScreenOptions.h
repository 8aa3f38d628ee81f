#pragma once

#include <QString>
#include <QTime>

namespace pos {

// The settings the main screen reads when it opens; rows marked station are
// kept per terminal. Each field names its ("section", "key").
struct MainScreenOptions {
    bool english = false;               // ("Sistem", "Program Dili İngilizce")
    QString language = "TURKISH";       // ("Dil", "Program Dili")
    bool linesByProduct = false;        // ("Adisyon", "Ürünleri Grubuna Gore Sırala")
    bool priceEditable = false;         // ("Adisyon", "Ürün Fiyat Değişikliği Yapılabilsin")
    bool gridEntry = false;             // ("Adisyon", "Urun gridden secilebilsin")
    bool ownWaiterOnly = false;         // ("Garson", "Masaya Sadece Açan Garson Devam Edebilsin")
    bool showPageTabs = false;          // ("Görünüm", "Masa Menu ve Garson Tablerini Goster")
    bool pollerOn = false;              // ("POCKETPOS", "Adisyon ve Sipariş Yazdir")
    int pollerSeconds = 5;              // ("POCKETPOS", "Adisyon ve Sipariş Yazdirma Sn Aralığı")
    bool complimentaryDisabled = false; // ("Gorunum", "Ikram Butonu Disabled")
    bool serviceRateDisabled = false;   // ("Gorunum", "Servis Oranı Disabled")
    bool discountRateDisabled = false;  // ("Gorunum", "Indirim Oranı Disabled")
    bool serviceAmountDisabled = false; // ("Gorunum", "Servis Tutar Disabled")
    // Station ("Görünüm", "… Butuno Aktif").
    bool deleteButton = true;
    bool orderButton = true;
    bool checkButton = true;
    bool invoiceButton = true;
    bool paymentButton = true;
    bool askWaiterAtStart = true;  // ("Acılıs", "Acılısta Departman ve Garson Sor")
    int menuGroupHeight = 300;     // ("Menu", "Menu Grubu Toplam Yukseklik")
    int groupColumns = 5;          // ("Menu", "Menu Grup Kolon Sayısi")
    int groupRows = 5;             // ("Menu", "Menu Grup Satir Sayısi")
    int menuColumns = 5;           // ("Menu", "Menu Sutun Sayısı")
    int menuRows = 6;              // ("Menu", "Menu Satır Sayısı")
    int departmentTabsHeight = 50; // ("Menu", "Depart Tab Toplam Yüksekliği")
    int departmentTabHeight = 50;  // ("Menu", "Bir Depart Tab Tuşunun Yüksekliği")
    bool accountsMenu = true;      // station ("Menu", "Cari Hesaplar Menusu Gözüksün")
    bool cashMenu = true;          // station ("Menu", "Kasa Menusu Gözüksün")
    bool menuShowsStock = true;    // station ("Görünüm", "Urun Menusunde Kalanları Goster")
    bool menuShowsPrice = true;    // station ("Görünüm", "Urun Menusunde Fiyatlari Goster")
    int productFontSize = 9;       // station ("Görünüm", "Urun Adi Font Buyuklugu")
    bool productBold = false;      // station ("Görünüm", "Urun Menusunde Koyu Harfler Kullan")
    bool barcodePanel = false;     // ("Barkod", "Barkod Paneli Gorunsun")
    bool codePanel = false;        // ("Gorunum", "Urun Kodu-Adı Paneli Görünsün")
    bool personTabs = false;       // ("Gorunum", "KisiNo Tabi Gorunsun")
    bool lineDiscount = false;     // ("Gorunum", "Satir Indirimi Gorunsun")
    int checkPanelWidth = 315;     // ("Gorunum", "Adisyon Kisminin Genisliği"), the least width
    bool fullScreen = false;       // station ("Görünüm", "Ana Ekran Tam Ekran Açılsın"); else maximized
    bool callerId = true;          // ("CallerID", "Caller ID Aktif")
    QString departmentsStatement =
        "SELECT * FROM DEPART WHERE YI<>0"; // station ("Login", "Gözükecek Departmanlar")
    bool waitersOfDepartment = false; // ("Garson", "Garsonları Sadece Çalıştıkları Deparmanda Göster")
    bool summaryByTime = true;        // ("Menu", "Ozet Menu Saat Aralıgında Otomatik Gelsin")
    QTime summaryStart1{14, 0}, summaryEnd1{17, 0}, summaryStart2{21, 0}, summaryEnd2{23, 0};
    bool deleteEmptyOnClose = false; // ("Adisyon", "Cikarken Bos Adisyonlari Sil")
    // Our own setting: how often the plan follows other terminals, station ("Masa", "Masa Plani Yenileme
    // Sn").
    int planRefreshSeconds = 5;

    static MainScreenOptions read();

    // Table mode (true) or fast-sale mode for a department.
    static bool tableServiceMode(const QString& department);
    // Read at each plan refresh.
    static bool largeIcons();
    static bool placeByPosition();
};

} // namespace pos
