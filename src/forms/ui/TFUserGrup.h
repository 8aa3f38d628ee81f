#pragma once

#include "DataSetModel.h"
#include "TFStdAdo.h"

namespace formsui {

// Rights groups ("Grup Tanımları"), a standard form on the groups; the detail page holds the rights
// rows of the current group.
class TFUserGrup : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFUserGrup(const QString& onlyGroup = {}, QWidget* parent = nullptr);
    static void open(const QString& onlyGroup, QWidget* parent = nullptr);
    fw::TDDSet& tGroups = tDBG;
    fw::TDDSet tRights;
    QTableView* groups() const { return DBG; }
    QTableView* rights() const { return DBD; }

    void newGroup();
    void grantRow(bool granted); // "Seçili Satıdaki Tüm  Yetkileri Ver" / "… Kaldır"
    void addAllModules();        // "Tüm Modülleri Ekle"
    QString currentGroup() const;
    // The rights columns of USERD as grids show them.
    static QList<DataSetModel::Column> rightsColumns();

protected:
    void listRowChanged(int row) override;
    void applyRights() override;

private:
    void showRights();
};

} // namespace formsui
