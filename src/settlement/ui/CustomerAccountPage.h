#pragma once

#include "TDDSet.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace formsui {
class DataSetModel;
}

namespace settlementui {

// "Cari Hesap", the payment screen's page of customer accounts: the cards with their movements, a
// search by code or name, the debt of the chosen card ("Borç Bakiye : "). A check's debit is changed only
// by paying the check again. Opened only where the restaurant keeps its own customers (IntegrationMode "1").
class CustomerAccountPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomerAccountPage(QWidget* parent = nullptr);
    // Reads the cards and their movements (the page is being shown).
    void open();
    // Enter in the code box finds by KODU, in the name box by UNVAN; the start of it, any case.
    void find(const QString& text, bool byCode);
    void addCard();
    void addMovement();
    void deleteMovement();
    void refreshDebt();
    // "Ekstre Yazdır": RestMustEks.FR3 with the chosen card as master and its movements as detail.
    void printStatement();

    fw::TDDSet tCards, tMovements;
    QTableView* DBGCari = nullptr;
    QTableView* DBGHareket = nullptr;
    QLineEdit* EKodu = nullptr;
    QLineEdit* EAdi = nullptr;
    QLabel* LBorc = nullptr;

private:
    void cardChanged();
    formsui::DataSetModel* m_cards = nullptr;
    formsui::DataSetModel* m_movements = nullptr;
};

} // namespace settlementui
