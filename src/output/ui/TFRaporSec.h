#pragma once

#include "ReportChooser.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QWidget;

namespace fw {
class TDDSet;
}

namespace outputui {

// "Rapor Seç": the banded reports of one grid form (its "RPRTSR/<form>/" folder), shown or printed for the
// rows chosen in its list, one report a row; the design panel (copy, delete, rename, design, new) from
// level 5 up.
class TFRaporSec : public QDialog {
    Q_OBJECT
public:
    struct Data {
        fw::TDDSet* list = nullptr;    // frDB
        fw::TDDSet* detail = nullptr;  // frDB2
        fw::TDDSet* detail2 = nullptr; // frDB3
        fw::TDDSet* balance = nullptr; // frDB4 (the form's QBAKIYE)
    };
    // `rows`: the rows chosen in the form's list (the focused one when at most one is).
    TFRaporSec(const QString& formName, const Data& data, std::function<QList<int>()> rows,
               QWidget* parent = nullptr);

    QListWidget* FileList = nullptr;
    QComboBox* CBPrinter = nullptr;
    QWidget* TasPanel = nullptr;

    QString selected() const;
    void showReports();
    void printReports();
    void fixPrinter();
    void copyReport();
    void deleteReport();
    void renameReport();
    void designReport();
    void newReport();

private:
    void refresh(const QString& select = {});
    void eachRow(const std::function<void(const output::PreparedReport&)>& out);

    output::ReportChooser m_chooser;
    Data m_data;
    std::function<QList<int>()> m_rows;
};

} // namespace outputui
