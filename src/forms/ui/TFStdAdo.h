#pragma once

#include "FormCommands.h"
#include "FormDesign.h"
#include "TDDSet.h"

#include <QDialog>
#include <QMap>
#include <QVariantList>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;

namespace formsui {

class DataSetModel;

class RecordDetailGrid;
class RecordEditors;

// The standard browse and edit form: a list page with its filter row, tab strip, search box and
// commands, a record page and a detail page, rights per command, a design file per form, list and
// record prints. A screen built on it places its dataset (tDBG, with eTableName and optionally
// eColumns, eOrder, eFilter), its columns and, when it has one, a detail dataset; the rest is here.
// The three variants differ only in captions and where the settings live.
class TFStdAdo : public QDialog {
    Q_OBJECT
public:
    enum class Variant { Ado, Dao, Dev };
    // `name` is the form's name (its files are named by its first 8 characters).
    TFStdAdo(const QString& name, const QString& caption, QWidget* parent = nullptr,
             Variant variant = Variant::Ado);
    ~TFStdAdo() override;

    fw::TDDSet tDBG;
    // What the screen designed: written to the design file when it is missing.
    void setDesignColumns(const QList<forms::FormDesign::Column>& columns);
    void setRequiredFields(const QMap<QString, QString>& fields);
    // The detail page's grid, on a dataset the screen owns.
    void setDetail(fw::TDDSet* set, const QList<forms::FormDesign::Column>& columns);
    // The record page's grid of the record's own rows, on a dataset the screen owns (usually a detail of
    // tDBG): its changes are kept until the record is saved with them, in one transaction.
    void setRecordDetail(fw::TDDSet* set, const QList<forms::FormDesign::Column>& columns);
    // The bound values of the "?" in tDBG.eFilter.
    QVariantList filterValues;
    // Fields shown in the list but never edited there.
    QStringList readOnlyFields;
    // The grid variant's row limit from its FORMLAR row (MAXKAYIT); 0: the standard count.
    int maxRows = 0;
    // The grid variant's settings from its FORMLAR row (a screen's own row is read, or made, at start).
    forms::FormDesign::RowSettings rowSettings;

    Variant variant() const { return m_variant; }
    // Opens the dataset as the start mode asks: 0 the list, 1 the record matching `filter` (a new one
    // when there is none), -1 a new record; a filter is added to the dataset's own. Shows the pages,
    // the design, the tabs and the rights. Called once, by the opening functions.
    void start(int startMode, const QString& filter = {}, const QVariantList& values = {});
    void setSelectMode(bool on) { m_selectMode = on; }
    bool selectMode() const { return m_selectMode; }
    int startMode() const { return m_startMode; }
    QString SelectedKey;

    // Commands, as the buttons run them.
    void addRecord();
    virtual void editRecord();
    virtual void deleteRecords();
    virtual void selectRecord();
    void cloneRecord();
    virtual void printRecord();
    void printList();
    // "Ya&zdır" of the grid variant: the report chooser on the form's own banded reports, for the rows chosen.
    void chooseReport();
    virtual void showDetail();
    void save();
    void saveAndNew();
    void saveAndPrint();
    void cancelRecord();
    void requery();
    void search(const QString& text);
    void setTab(int index);
    void setExtraFilter(const QString& condition);
    void sortBy(const QString& field);
    void chooseColumns();
    void recordHistory();

    // Widgets, by their names.
    QTabWidget* PC = nullptr;
    QTableView* DBG = nullptr;
    QTableView* DBD = nullptr;
    RecordDetailGrid* RDBD = nullptr;
    QTabBar* TabG = nullptr;
    QLineEdit* EAra = nullptr;
    QLabel* LBul = nullptr;
    QLabel* LCount = nullptr;
    QLabel* EkFilitre = nullptr;
    QCheckBox* cbTarihFiltreVar = nullptr;
    QLabel* DBakiye = nullptr;
    QLineEdit* filterEdit(const QString& field) const;
    QPushButton* command(const QString& name) const;
    RecordEditors* editors() const { return m_editors; }
    DataSetModel* listModel() const { return m_model; }
    forms::FormDesign* design() const { return m_design.get(); }
    QString shortName() const;
    // Deletes the rows selected in `view` (the current one at least) after the form's question, all of
    // them or none; false when nothing was deleted.
    static bool deleteSelectedRows(QTableView* view, fw::TDDSet& set);
    QString sortField() const { return m_sortField; }
    QString extraFilter() const { return m_extra; }

protected:
    // After every save of the record page (a screen rereads what depends on the table).
    virtual void afterSave() {}
    // Before the record page's values are posted (a screen that writes some of them its own way).
    virtual void beforeSave() {}
    // The "…" of the record-detail grid's button column, on its current row (a chooser filling it).
    virtual void recordDetailButton(const QString& field) {}
    // A screen's own commands, placed before the standard ones on the command bar.
    void addCommands(const QList<std::pair<QString, std::function<void()>>>& commands);
    // First thing when the form starts (a form that learns its tables then).
    virtual void beforeStart() {}
    // The record page's editors exist (a screen that follows what is typed into them).
    virtual void editorsBuilt() {}
    // A record being added or changed (or the record's own rows changed).
    bool editing() const;
    // A screen's own items at the end of the grid's popup menu.
    virtual void addMenuItems(QMenu*) {}
    // The detail page's balance label (DBakiye), after the detail's rows changed.
    virtual void refreshBalance();
    // The list's current row changed (a detail that follows it).
    virtual void listRowChanged(int) {}
    // The commands enabled by the rights and by what the dataset allows.
    virtual void applyRights();
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildListPage(QWidget* page);
    void buildRecordPage(QWidget* page);
    void buildDetailPage(QWidget* page);
    enum class DetailAction { Add, Edit, Copy };
    void detailRecord(DetailAction action);
    void deleteDetail();
    void refreshDetail();
    void searchDetail(const QString& text);
    void buildHeader(QWidget* header);
    void readDesign();
    void buildFilterRow();
    void placeFilterRow();
    void buildTabs();
    void popupMenu(const QPoint& at);
    void applyMenuRights(QMenu* menu) const;
    void showRecordPage();
    void saveRecordPage();
    void backFromRecord();
    void refreshList();
    void dateFilterToggled(bool on);
    int currentRow() const;
    fw::FieldKind kindOf(const QString& field) const;
    void openTemplate(const QString& file);

    Variant m_variant;
    QString m_caption;
    int m_startMode = 0;
    bool m_selectMode = false;
    bool m_started = false;
    int m_previousPage = 0;
    QList<forms::FormDesign::Column> m_designColumns, m_detailColumns;
    QMap<QString, QString> m_required;
    std::unique_ptr<forms::FormDesign> m_design;
    QList<forms::FormDesign::Column> m_columns; // the list's columns as the design file has them
    QVector<bool> m_rights;
    DataSetModel* m_model = nullptr;
    DataSetModel* m_detailModel = nullptr;
    fw::TDDSet* m_detailSet = nullptr;
    fw::TDDSet* m_recordDetailSet = nullptr;
    QList<forms::FormDesign::Column> m_recordDetailColumns;
    RecordEditors* m_editors = nullptr;
    QWidget* m_filterRow = nullptr;
    QMap<QString, QLineEdit*> m_filters;
    QDateEdit* m_datePicker = nullptr;
    QString m_sortField, m_extra, m_tabText, m_openedSql;
    QVariantList m_openedValues;
    int m_rowLimit = 0;
    QLabel* m_title = nullptr;
};

} // namespace formsui
