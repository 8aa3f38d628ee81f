#pragma once

#include "CheckArchive.h"
#include "TFStdAdo.h"

class QComboBox;

namespace settlementui {

// "Adisyon Listesi": the checks (open, of the day, archived) with their lines on the standard form; the
// lines behind a password, a record printed after a question, a check deleted behind the system password.
// The rules live in pos::CheckArchive.
class TFTAdisyonL : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFTAdisyonL(QWidget* parent = nullptr);
    // "Adisyon Arşivi", behind its password.
    static void open(QWidget* parent);
    // The archive on one check (a customer movement's "Adisyon"); "Adisyon Bulunamadı" when there is none.
    static void openCheck(int counter, QWidget* parent);

    QComboBox* CBKapsam = nullptr; // "Sadece Açık" / "Açık+Günlük" / "Günlük+Arşiv"
    void setView(pos::CheckArchive::View view);

    void showDetail() override;    // behind "Adisyon Arşiv Detay"
    void printRecord() override;   // after "Kayıt Yazdırılacaktır. Emin misiniz ? "
    void deleteRecords() override; // behind the system password

protected:
    void refreshBalance() override;

private:
    fw::TDDSet tLines;
};

} // namespace settlementui
