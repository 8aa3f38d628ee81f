#pragma once

#include "TFStdAdo.h"

class QDateEdit;

namespace settlementui {

// "Gunluk Kur Girisi": the rates of one day (DOVIZISL); new rows are the business date's. F2 copies the
// shown day's rates to the business date, F3 reads them from the central bank.
class TFKurGir : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFKurGir(QWidget* parent = nullptr);
    QDateEdit* dtpTarih = nullptr;
    void showDay(const QDate& day);
    void copyToToday();  // "F2 : Kurları Bugüne Kopyala"
    void readFromBank(); // "F3 : Kurları Merkez Bankasından Al"

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace settlementui
