#pragma once

#include "MainScreenOptions.h"
#include "ProductEntry.h"

#include <QMainWindow>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QListWidget;
class QTimer;

namespace pos {
class HandheldPoller;
class TFDM;
} // namespace pos

namespace comms {
class CallerId;
} // namespace comms

namespace posui {

class MenuPage;
class TablePlanView;

// The touch screen on which waiters work ("FMain"): the check on the left,
// and on the right the table plan per department, the product menu and the
// waiters. It drives the check model of FDM and keeps the POS context.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    // Opening the screen; false when the program is to end (no waiter signed in).
    bool FormShow();
    // Opens on the whole screen: maximized, or full screen when this terminal's setting says so.
    void showOnScreen();

    void RefreshTablePlan();
    void ShowWorkPage();
    void SelectDepartment();
    void RMasaClick(int row);
    void RMasaDblClick(int row);
    // "Paket Siparişi Al" (Alt+P): the delivery order screen, modal.
    void deliveryOrder();
    // A call of the caller-ID component: the delivery order screen, opened without waiting when it is not
    // open, takes it.
    void takeCall(int line, const QString& number);
    // "F4  Masa Listesi": the orders sent first, then a check chosen from the list.
    void openCheckList();

    // What the screen calls for forms that live elsewhere; tests replace them.
    std::function<bool()> ShowTerminalLogin;
    std::function<bool()> AskWaiterCard;
    std::function<void(const QString& table)> OpenTableForm;

    // For the tests: the parts a finger touches.
    TablePlanView* tablePlan() const { return m_plan; }
    QTabBar* departmentTabs() const { return m_departments; }
    QTabWidget* pages() const { return m_pages; }
    MenuPage* menuPage() const { return m_menu; }
    QTableWidget* lines() const { return m_lines; }
    QListWidget* waiterPage() const { return m_waiters; }
    QCheckBox* summaryBox() const { return m_summary; }
    QLabel* departmentLabel() const { return m_dept; }
    QPushButton* button(const QString& name) const;
    comms::CallerId* callerId() const { return m_callerId; }

    // The check on the left as it is now.
    void refreshCheck();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildCheckPanel();
    QWidget* buildActionStrip();
    QWidget* buildTitleStrip();
    void applyOptions();
    void buildDepartmentTabs();
    void setupDepartment();
    void fillWaiterPage();
    void openRunningCheck();
    void continueOnCheck();
    void sendOrder();
    void printCheck();
    void printInvoice();
    void takePayment();
    void interimPayment();
    void findCustomerCard();
    void roomSelection();
    void roomSearch();
    void fillStays();
    void settingsMenu();
    void editTemplate(const QString& caption);
    void cancelFastSale();
    void notYet();
    void tableMenu(bool popup);
    void openTableForm(const QString& table);
    void moveCheck(bool touchedTable);
    void mergeTables(bool touchedTable);
    bool openCheckFor(bool touchedTable, const QString& refusal);
    void moveLines();
    void setPlacementMode(bool on);
    void tableDropped(int row, const QPoint& at);
    void changeDepartment();
    void editSalons();
    void editCheckText(const char* field, const QString& prompt);
    void setCheckValue(const char* field, const QVariant& value);
    pos::ProductEntry::Result putOn(const QString& code, double quantity);
    void productTapped(const QString& code);
    void barcodeEntered();
    void codeEntered();
    void fillCodeNames();
    void lineAction(bool (*action)(pos::TFDM&));
    void lineEdited(QTableWidgetItem* item);
    void linePopup();
    void lineToPerson(int row);
    void lineNote();
    void showLineNote(int row);
    void showCurrentLine();
    QWidget* buildEntryPanels(QWidget* parent);
    void tick();
    void applySummaryByTime();
    void FormClose();

    pos::MainScreenOptions m_options;
    bool m_closing = false;
    QString m_lastClicked;
    qint64 m_lastClickAt = 0;

    QWidget* m_checkPanel = nullptr;
    QLabel* m_table = nullptr;
    QLabel* m_waiter = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_time = nullptr;
    QComboBox* m_covers = nullptr;
    QCheckBox* m_receipt = nullptr;
    QLabel* m_type = nullptr;
    QStackedWidget* m_guest = nullptr;
    QLabel* m_room = nullptr;
    QComboBox* m_stays = nullptr;      // the in-house rooms, choosing MKNO
    QComboBox* m_stayPerson = nullptr; // FKISINO
    QLabel* m_customer = nullptr;
    QTableWidget* m_lines = nullptr;
    QWidget* m_barcodePanel = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_note = nullptr; // DBEdit1: the current line's note
    QWidget* m_codePanel = nullptr;
    QLineEdit* m_code = nullptr;
    QComboBox* m_codeName = nullptr;
    QLineEdit* m_codeQuantity = nullptr;
    QWidget* m_personPanel = nullptr;
    QSpinBox* m_person = nullptr;
    QComboBox* m_serviceRate = nullptr;
    QComboBox* m_discountRate = nullptr;
    QLabel* m_serviceAmount = nullptr;
    QLabel* m_discountAmount = nullptr;
    QLabel* m_lineDiscounts = nullptr;
    QLabel* m_total = nullptr;
    QHBoxLayout* m_totals = nullptr; // rates, their amounts and (when they fit) the total
    QWidget* m_totalRow = nullptr;   // the total alone, under a narrow column
    void placeTotal();

    QLabel* m_deptName = nullptr;
    QLabel* m_tableTitle = nullptr;
    QLabel* m_typeTitle = nullptr;
    QLabel* m_pocket = nullptr;
    QLabel* m_clock = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_dept = nullptr;
    QCheckBox* m_active = nullptr;
    QCheckBox* m_summary = nullptr;
    QPushButton* m_roomSearch = nullptr;

    QTabWidget* m_pages = nullptr;
    QTabBar* m_departments = nullptr;
    TablePlanView* m_plan = nullptr;
    MenuPage* m_menu = nullptr;
    QListWidget* m_waiters = nullptr;

    QTimer* m_timer = nullptr;
    int m_ticks = 0;
    pos::HandheldPoller* m_poller = nullptr;
    comms::CallerId* m_callerId = nullptr;
};

} // namespace posui
