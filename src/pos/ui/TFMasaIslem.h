#pragma once

#include "TableOpening.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace posui {

// The table-opening form "Masa İşlem": table number, covers, check number and
// series, waiter, a pad, and the buttons that open the table or set its state.
class TFMasaIslem : public QDialog {
    Q_OBJECT
public:
    explicit TFMasaIslem(const QString& table, QWidget* parent = nullptr);

    // What the form did when it closed with Accepted.
    enum class Outcome { None, CheckOpen, ChooseWaiter, TableStateChanged };
    Outcome outcome() const { return m_outcome; }

    QLineEdit* tableField() const { return m_table; }
    QComboBox* coversField() const { return m_covers; }
    QLineEdit* numberField() const { return m_number; }
    QLineEdit* seriesField() const { return m_series; }
    QComboBox* waiterField() const { return m_waiter; }

    void openCheck();         // "&Adisyon Aç"
    void setState(int state); // "Masa &Rezerv ", "Masa &Temizle", "Masa &Kapat   "

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    pos::TableOpening::Options m_options;
    Outcome m_outcome = Outcome::None;
    QLineEdit* m_table;
    QComboBox* m_covers;
    QLineEdit* m_number;
    QLineEdit* m_series;
    QComboBox* m_waiter;
};

} // namespace posui
