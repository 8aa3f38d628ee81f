#pragma once

#include "TFStdAdo.h"

class QCheckBox;
class QListWidget;
class QTableWidget;

namespace settlementui {

// "Sipariş Dağıtım": the delivery runs on the standard form. The record page edits a run with its checks
// and, on request, the cards of the delivery checks in no run; the list page's "Dönüş" brings runs back.
// The rules live in settlement::DeliveryRuns.
class TFSIPDAGITIM : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFSIPDAGITIM(QWidget* parent = nullptr);
    ~TFSIPDAGITIM() override;
    // "Paket Dağıtımları Yap".
    static void open(QWidget* parent);
    // The screen that is open, if any: the open-check list adds its choice to the run shown here.
    static TFSIPDAGITIM* current();
    // The open-check list "Si&p Seç" opens (the main screen sets it).
    static inline std::function<void(QWidget* parent)> ChooseOpenCheck;

    QTableWidget* DBGPaket = nullptr;     // the run's checks
    QListWidget* DBCGPaket = nullptr;     // the delivery checks in no run, as cards
    QCheckBox* CBGonderilmemis = nullptr; // "Gönderilmemiş Sipariş Listesini Aç"
    QCheckBox* CBDagitimda = nullptr;     // "Sadece Dağıtımdakileri Göster"

    void showWaiting(bool on);  // the check box
    void addSelected();         // "Seçili Paketi Dağıtımcının Listesine Aktar"
    void addCheck(int counter); // a check into the run shown (stored first when new)
    void removeSelected();      // "Siparişi Listeden Çıkar"
    void recalc();              // "Hesapla"
    void back();                // "Döndüm !"
    void chooseOpenCheck();     // "Si&p Seç"
    void refreshChecks();
    void editRecord() override;   // "&Yenile"
    void selectRecord() override; // "Dönüş"

protected:
    void beforeSave() override;
    void editorsBuilt() override;
    void afterSave() override;

private:
    int runId() const;
    // The run stored, so that checks can point at it; the record page stays open on it.
    void storeRun();
};

} // namespace settlementui
