#pragma once

#include "TDDSet.h"

#include <QDialog>

class QTableView;

namespace fwui {

class DataSetModel;

// Rights of one form ("Yetki Tanımlama"): the rows of every group and user for
// the form and its menu. Opens after the system password.
class TFYetkiT : public QDialog {
    Q_OBJECT
public:
    explicit TFYetkiT(const QString& formCaption, QWidget* parent = nullptr);
    // Asks the system password first; false when it was refused.
    static bool open(const QString& formCaption, QWidget* parent = nullptr);

    fw::TDDSet tRights;
    QTableView* grid() const { return m_grid; }
    void addGroups(bool users); // "Grupları Ekle" / "Kullanıcıları Ekle"
    void grantRow(bool granted);

private:
    void reload();
    QString m_form;
    QTableView* m_grid;
    DataSetModel* m_model;
};

// The same for the newer grid forms.
class TFYetkiTDev : public TFYetkiT {
    Q_OBJECT
public:
    using TFYetkiT::TFYetkiT;
};

} // namespace fwui
