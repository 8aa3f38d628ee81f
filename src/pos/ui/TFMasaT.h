#pragma once

#include <QDialog>

class QListWidget;

namespace posui {

// "Masa Değiştir": moves the open check to a table of any department. The form
// stays open when the chosen table is taken.
class TFMasaT : public QDialog {
    Q_OBJECT
public:
    TFMasaT(int counter, const QString& department, const QString& table, QWidget* parent = nullptr);

    QListWidget* departments() const { return m_departments; }
    QListWidget* tables() const { return m_tables; }
    void transfer(); // "Transfer"

private:
    void fillTables();
    int m_counter;
    QListWidget* m_departments;
    QListWidget* m_tables;
};

} // namespace posui
