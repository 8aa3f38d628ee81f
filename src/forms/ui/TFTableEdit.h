#pragma once

#include "TDDSet.h"

#include <QDialog>

class QComboBox;
class QTabBar;
class QTableView;

namespace formsui {

class DataSetModel;

// "Table Edit": any table of the program's database in a grid, edited directly (each change posted
// through the dataset, so it is checked and audited). Opens behind the system password.
class TFTableEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFTableEdit(QWidget* parent = nullptr);
    static void open(QWidget* parent = nullptr);
    fw::TDDSet table;
    QComboBox* tableCB = nullptr;
    QTabBar* tableTab = nullptr;
    QTableView* grid = nullptr;
    void showTable(const QString& name);
    void addRow();     // "&Ekle"
    void deleteRows(); // "&Sil"

private:
    DataSetModel* m_model = nullptr;
};

} // namespace formsui
