#pragma once

#include "TFStdAdo.h"

namespace formsui {

// User definitions ("Kullanici Tanimlari"), a standard form on the users: opens from level 5 only.
// Passwords are set with their own button and stored as hashes; nothing here is printed.
class TFUser : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFUser(QWidget* parent = nullptr);
    // The level check, then the form (modal).
    static void open(QWidget* parent = nullptr);
    fw::TDDSet& tUser = tDBG;
    QTableView* grid() const { return DBG; }
    QString currentCode() const;

    void newUser();
    void deleteUser();
    void setPassword();
    void openGroupRights();
    void print();

protected:
    void applyRights() override;

private:
    void reload();
};

} // namespace formsui
