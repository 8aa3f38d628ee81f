#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;

namespace outputui {

// "Yazıcı Ayarları": the printers of a department (checks, invoices, the four
// order places). Choosing a department shows what it already has, so saving a
// change of one printer keeps the others.
class TFYazici : public QDialog {
    Q_OBJECT
public:
    explicit TFYazici(QWidget* parent = nullptr);
    QComboBox* department() const { return m_department; }
    // 0 check, 1 invoice, 2..5 order places 1..4
    QComboBox* printer(int at) const { return m_printers[size_t(at)]; }
    void save(); // "&Kaydet"

private:
    void showDepartment();
    void fillPrinterLists();
    QComboBox* m_department;
    std::array<QComboBox*, 6> m_printers{};
    QCheckBox* m_orders;
    QCheckBox* m_direct;
    QCheckBox* m_dos;
};

} // namespace outputui
