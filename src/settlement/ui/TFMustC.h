#pragma once

#include "TFStdAdo.h"

class QLabel;
class QTableWidget;

namespace settlementui {

// "Müşteri Cari": the customer cards (MUSTERI) with their movements (MUSTISL) on the detail page and the
// day's cash desk under the list. The card rules live in settlement::CustomerAccounts.
class TFMustC : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFMustC(QWidget* parent = nullptr);

    // The main menu's ways in.
    enum class Cards { All, New, Active, Returned };
    static void open(Cards which, QWidget* parent);
    // The chooser on the active cards: the chosen MUSTERIID, 0 when none was chosen.
    static int choose(QWidget* parent);

    fw::TDDSet tMovements;
    QTableWidget* DBGKasa = nullptr; // the day's cash desk
    QLabel* LKartNo = nullptr;       // the card number's warning
    QLabel* LKredi = nullptr;        // "Kalan Kredi : "

    // "F4 Kart İade".
    void returnCard();
    void refreshCashDesk();
    // "Table Düzenle": MUSTERI and MUSTISL brought up to the columns the program declares.
    void repairTables();
    // "Yenile": the record with its balance computed again.
    void editRecord() override;
    void printRecord() override;

protected:
    void beforeSave() override;
    void afterSave() override;
    void editorsBuilt() override;
    void refreshBalance() override;
    void addMenuItems(QMenu* menu) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A field typed on the record page and left: its rule runs and the page shows what it changed.
    void fieldLeft(const QString& field);
};

} // namespace settlementui
