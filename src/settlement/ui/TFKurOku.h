#pragma once

#include "CentralBankPage.h"

#include <QDialog>
#include <QLineEdit>

class QDateEdit;
class QLabel;
class QTextBrowser;

namespace settlement {
class CentralBankClient;
}

namespace settlementui {

// The central bank reader ("TC Merkez Bankası Kur Oku"): fetches a day's
// publication without freezing the screen, shows its 28 values for correction
// by hand, and transfers them into the day's rates.
class TFKurOku : public QDialog {
    Q_OBJECT
public:
    explicit TFKurOku(const QString& address, QWidget* parent = nullptr);

    void read();     // "Tarihli Kurları &Oku"
    void transfer(); // "Kurları Programa Aktar"
    // "F2 : Kurları Bugüne Kopyala": the rates of the day in the date field to the business date.
    void copyToBusinessDate();
    QLineEdit* cell(const QString& storedCode, int column) const;
    QString message() const;
    QDateEdit* dateField() const { return m_date; }

signals:
    void pageShown(); // a fetched page was parsed into the grid (or failed to)

private:
    void fetchPage(bool parse);
    void showRates(const QByteArray& page);

    settlement::CentralBankClient* m_client;
    QDateEdit* m_date;
    QLabel* m_message;
    QTextBrowser* m_browser;
    QMap<QString, std::array<QLineEdit*, 4>> m_cells;
    QByteArray m_page;
};

} // namespace settlementui
