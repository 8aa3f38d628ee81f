#pragma once

#include "TDDSet.h"

#include <QDialog>

class QTableView;

namespace formsui {
class DataSetModel;
}

namespace posui {

// "Salon Masa Garson": the departments (salons), the tables of the chosen
// salon and the waiters, edited in place. Waiters' card codes are never shown.
class TFSalonMasa : public QDialog {
    Q_OBJECT
public:
    explicit TFSalonMasa(QWidget* parent = nullptr);
    // Asks the password "Salon Masa Garson" first; false when it was refused.
    static bool open(QWidget* parent = nullptr);

    fw::TDDSet tDepart;
    fw::TDDSet tMasalar;
    fw::TDDSet tGarson;
    QTableView* departmentGrid() const { return m_departmentGrid; }
    QTableView* tableGrid() const { return m_tableGrid; }
    QTableView* waiterGrid() const { return m_waiterGrid; }

    void newDepartment();
    void newTable();
    void newWaiter();
    void remove(fw::TDDSet& data, QTableView* grid);

private:
    void followDepartment();
    void addRow(fw::TDDSet& data, formsui::DataSetModel* model,
                const QList<std::pair<QString, QVariant>>& values);
    bool hasOpenCheck(fw::TDDSet& data) const;
    QString currentDepartment() const;
    QTableView* m_departmentGrid;
    QTableView* m_tableGrid;
    QTableView* m_waiterGrid;
    formsui::DataSetModel* m_departments;
    formsui::DataSetModel* m_tables;
    formsui::DataSetModel* m_waiters;
};

} // namespace posui
