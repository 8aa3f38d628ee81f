#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace posui {

// "Toplu Ürün Aktar": lines of the open check moved to another table's check,
// all of each or a number of each.
class TFUrunAktar : public QDialog {
    Q_OBJECT
public:
    // `lines`: COUNTERs of the open check's lines, `current` among them.
    TFUrunAktar(const QList<qint64>& lines, qint64 current, QWidget* parent = nullptr);

    QComboBox* quantityField() const { return m_quantity; }
    QCheckBox* allBox() const { return m_all; }
    QComboBox* departmentField() const { return m_department; }
    QComboBox* tableField() const { return m_table; }
    QListWidget* list() const { return m_list; }
    int target() const { return m_target; } // the check the lines went to
    void transfer();                        // "Aktar"

private:
    void fillList();
    void fillTables();
    QList<qint64> m_lines;
    qint64 m_current;
    int m_target = 0;
    QComboBox* m_quantity;
    QCheckBox* m_all;
    QComboBox* m_department;
    QComboBox* m_table;
    QListWidget* m_list;
};

} // namespace posui
