#pragma once

#include "TFStdAdo.h"

namespace formsui {

// Rights of one form ("Yetki Tanımlama"), a standard form on the rows of every group and user for the
// form and its menu. Opens after the system password.
class TFYetkiT : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFYetkiT(const QString& formCaption, QWidget* parent = nullptr, Variant variant = Variant::Ado);
    // Asks the system password first; false when it was refused.
    static bool open(const QString& formCaption, QWidget* parent = nullptr);

    fw::TDDSet& tRights = tDBG;
    QTableView* grid() const { return DBG; }
    void addGroups(bool users); // "Grupları Ekle" / "Kullanıcıları Ekle"
    void grantRow(bool granted);

protected:
    void applyRights() override;

private:
    void reload();
    QString m_form;
};

// The same for the grid variant's forms.
class TFYetkiTDev : public TFYetkiT {
    Q_OBJECT
public:
    explicit TFYetkiTDev(const QString& formCaption, QWidget* parent = nullptr)
        : TFYetkiT(formCaption, parent, Variant::Dev) {}
};

} // namespace formsui
