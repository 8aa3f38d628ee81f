#pragma once

#include "TDDSet.h"

#include "DataSetModel.h"

#include <QDialog>

class QTableView;

namespace fwui {

// Rights groups ("Grup Tanımları") with the rights rows of the current group.
class TFUserGrup : public QDialog {
    Q_OBJECT
public:
    explicit TFUserGrup(const QString& onlyGroup = {}, QWidget* parent = nullptr);
    fw::TDDSet tGroups;
    fw::TDDSet tRights;
    QTableView* groups() const { return m_groups; }
    QTableView* rights() const { return m_rightsView; }

    void newGroup();
    void grantRow(bool granted); // "Seçili Satıdaki Tüm  Yetkileri Ver" / "… Kaldır"
    void addAllModules();        // "Tüm Modülleri Ekle"
    QString currentGroup() const;
    // The rights columns of USERD as grids show them.
    static QList<DataSetModel::Column> rightsColumns();

private:
    void showRights();
    QTableView* m_groups;
    QTableView* m_rightsView;
    DataSetModel* m_groupModel;
    DataSetModel* m_rightsModel;
};

} // namespace fwui
