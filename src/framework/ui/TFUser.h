#pragma once

#include "TDDSet.h"

#include <QDialog>

class QTableView;

namespace fwui {

class DataSetModel;

// User definitions ("Kullanici Tanimlari"): opens from level 5 only.
// Passwords are set with their own button and stored as hashes.
class TFUser : public QDialog {
    Q_OBJECT
public:
    explicit TFUser(QWidget* parent = nullptr);
    fw::TDDSet tUser;
    QTableView* grid() const { return m_grid; }
    QString currentCode() const;

    void newUser();
    void deleteUser();
    void setPassword();
    void openGroupRights();
    void print();

private:
    void reload();
    QTableView* m_grid;
    DataSetModel* m_model;
};

} // namespace fwui
