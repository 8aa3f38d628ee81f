/*
 * Runs the main sales screen: the open check with its lines, pages for tables, products and
 * waiters beside it, and a strip of buttons. The check lives in the shared data module FDM and not
 * in the widgets; a handler changes it there, directly or through the pos and settlement classes,
 * and refreshCheck then redraws the screen from the datasets. Who works where is kept in the
 * shared context Pos(). Handlers run their work in fw::Guarded, whose false result means it
 * failed. The constructor only builds; FormShow reads the settings, signs in and starts the timer,
 * and FormClose stops it.
 */
#include "TFMain.h"

#include "CheckCustomer.h"
#include "DiscountTable.h"
#include "ReportMail.h"
#include "TFIndSor.h"

#include "TFMasaBir.h"
#include "TFMasaIslem.h"
#include "TFMasaT.h"
#include "TFSalonMasa.h"
#include "TFUrunAktar.h"

#include "BandedCheck.h"
#include "CallerId.h"
#include "CheckPrinting.h"
#include "CheckTemplateFiles.h"
#include "Clock.h"
#include "CustomerCard.h"
#include "DesktopTools.h"
#include "Errors.h"
#include "FastSale.h"
#include "FormTabs.h"
#include "Guarded.h"
#include "HandheldPoller.h"
#include "LineEditing.h"
#include "MainMenu.h"
#include "MenuPage.h"
#include "Messages.h"
#include "Money.h"
#include "NamedPasswords.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PaymentFlow.h"
#include "PosContext.h"
#include "PosDefaults.h"
#include "PosSchemaCheck.h"
#include "PosStatements.h"
#include "ProductEntry.h"
#include "ProductPickDelegate.h"
#include "Queries.h"
#include "RoomSelection.h"
#include "SerialCallerIdSource.h"
#include "ShowModalForm.h"
#include "SummaryMenu.h"
#include "TFAListe.h"
#include "TFDM.h"
#include "TFEKODEME.h"
#include "TFFBilgi.h"
#include "TFGYetki.h"
#include "TFOdaNo.h"
#include "TFOdaSor.h"
#include "TFOdemeFastF.h"
#include "TFOdemeOdaNo.h"
#include "TFOdemeRest.h"
#include "TFPaketSip.h"
#include "TFSDM.h"
#include "TFSIPDAGITIM.h"
#include "TFTSLogin.h"
#include "TFYazici.h"
#include "TablePlan.h"
#include "TablePlanView.h"
#include "TerminalLogin.h"
#include "TouchWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScroller>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace posui {

using namespace fwui; // the touch widgets

using namespace fw;
using pos::FDM;
using pos::Pos;

namespace {

// A value of the check. A long name or amount is cut rather than widening the
// screen past a 1024-pixel terminal; the check's total is made with `whole`.
QLabel* valueLabel(const QString& name, QWidget* parent, int pointSize = 12, bool whole = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    // A label's smallest width otherwise follows its text. An explicit minimum of one pixel lets
    // the layout squeeze it below that.
    if (!whole)
        l->setMinimumWidth(1);
    return l;
}

} // namespace

// Builds the widgets and sets the hooks that other classes call back through. No check is opened
// and no timer runs until FormShow.
TFMain::TFMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FMain");
    setWindowTitle("DUVO");
    // Has to come before buildLayout, since the menu page is constructed with these options.
    // FormShow reads them again.
    m_options = pos::MainScreenOptions::read();
    // The rest of the class reaches the login, the card question and the table form through these
    // three callables and not through the dialogs, so replacing one changes all its uses.
    ShowTerminalLogin = [this] { return TFTSLogin::run(this); };
    AskWaiterCard = [this] { return TFGYetki::run(this); };
    OpenTableForm = [this](const QString& table) { openTableForm(table); };
    buildLayout();
    // A cash sale's print opens its payment at once.
    pos::CheckPrinting::TakePaymentAtOnce = [this](pos::TFDM&) { takePayment(); };
    // The invoice and a delivery check's print ask for the invoice data first.
    pos::CheckPrinting::AskInvoiceData = [this](pos::TFDM& fdm) {
        // Only a return of 1 counts as a yes; any other way out of the form is passed on as a no.
        return settlementui::TFFBilgi::run(fdm, this) == 1;
    };
    settlement::DiscountTable::install();
    fw::Guarded([] { settlement::ReportMail::keepPasswordPrivate(); });
    m_poller = new pos::HandheldPoller(this);
    connect(m_poller, &pos::HandheldPoller::tablesChanged, this, &TFMain::RefreshTablePlan);
    // One caller-ID component per terminal, its modem's port opened once.
    m_callerId = new comms::CallerId(this);
    // Guarded by itself so that trouble with the modem settings does not stop the screen from
    // being built.
    fw::Guarded([this] {
        const auto modem = comms::SerialCallerIdSource::settingsFromParameters();
        // Without a device in the parameters no source is set, and no port is involved.
        if (!modem.device.isEmpty()) {
            auto source = std::make_unique<comms::SerialCallerIdSource>(modem);
            // Connected before the move below, after which `source` no longer points to anything.
            connect(source.get(), &comms::CallerIdSource::trouble, this,
                    [](const QString& text) { fw::ShowError(text); });
            m_callerId->setSource(std::move(source));
        }
    });
    connect(m_callerId, &comms::CallerId::incomingCall, this, &TFMain::takeCall);
    connect(new QShortcut(QKeySequence("Alt+P"), this), &QShortcut::activated, this, &TFMain::deliveryOrder);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this,
            &TFMain::openCheckList);
    // The result of the list is dropped here: the delivery screen only needs the list shown over
    // it.
    settlementui::TFSIPDAGITIM::ChooseOpenCheck = [](QWidget* parent) { TFAListe::run(*FDM, parent); };
    connect(new QShortcut(QKeySequence("Alt+D"), this), &QShortcut::activated, this,
            [this] { fw::Guarded([this] { settlementui::TFSIPDAGITIM::open(this); }); });
    // Created but not started; FormShow starts it as its last step but one, when a check and a
    // department can be relied on.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TFMain::tick);
}

// These hooks are static and outlive the window, and two of them capture `this`: left in place
// they would call into a destroyed object. They are cleared without looking at who set them, so
// only one main window may exist at a time.
TFMain::~TFMain() {
    pos::CheckPrinting::TakePaymentAtOnce = nullptr;
    pos::CheckPrinting::AskInvoiceData = nullptr;
    settlementui::TFSIPDAGITIM::ChooseOpenCheck = nullptr;
    pos::CheckPrinting::ApplyDiscountTable = nullptr;
    pos::CheckCustomer::StayDiscounts = nullptr;
}

// Finds a button by its object name and gives null when there is none. Callers in this class use
// the result without a test, so a name passed here must match one given while the layout was
// built, letter for letter ("Btnfatura", not "BtnFatura").
QPushButton* TFMain::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// "Ayarlar": master data and system screens, the slip templates and the printers.
void TFMain::settingsMenu() {
    // Made anew for each opening, so the forms, reports and templates listed are those of this
    // moment. It lives on the stack, which works because exec blocks until the menu closes.
    QMenu menu(this);
    menu.setObjectName("AyarlarMenu");
    menu.setStyleSheet("QMenu::item { min-height: 48px; padding: 4px 24px; font-size: 13pt; }");
    MainMenu::fill(&menu, this);
    menu.addSeparator();
    for (const pos::CheckTemplateFiles::Item& item : pos::CheckTemplateFiles::items())
        menu.addAction(item.caption, this, [this, caption = item.caption] { editTemplate(caption); });
    menu.addSeparator();
    menu.addAction("Yazıcı Ayarları", this,
                   [this] { fw::Guarded([this] { fwui::ShowModalForm(new outputui::TFYazici(this)); }); });
    menu.exec(QCursor::pos());
}

// A slip template in the desktop's text editor, or its banded design in the designer over the open
// check, behind the system password.
void TFMain::editTemplate(const QString& caption) {
    fw::Guarded([&] {
        // A caption with a banded design goes to the designer. The return after it also applies
        // when the password is refused, so that such a caption never falls through to the text
        // editor.
        if (const QString banded = pos::CheckTemplateFiles::bandedDesign(caption); !banded.isEmpty()) {
            if (fw::AskSystemPassword())
                pos::BandedCheck::design(banded, FDM->tAdisyon, FDM->tAdsSatir);
            return;
        }
        // An empty path ends it silently; the message below is only for a path no editor could be
        // started with.
        const QString path = pos::CheckTemplateFiles::fileToEdit(caption);
        if (!path.isEmpty() && !fwui::DesktopTools::openInTextEditor(path))
            ShowInfo("Metin düzenleyici bulunamadı; şablonu elle düzenleyiniz: " + path);
    });
}

// Creates the widgets first and connects the pages afterwards, so that adding the tabs does not
// yet set off the handlers, which need the plan, the menu and the waiter list to exist.
void TFMain::buildLayout() {
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildTitleStrip());
    auto* body = new QHBoxLayout;
    // The check takes its share of a wider screen; its lines take the column's height.
    m_checkPanel = buildCheckPanel();
    // Stretch 4 here against 5 for the pages: of 900 pixels left beside the fixed button strip the
    // check gets 400 and the pages 500, as far as their minimum widths allow.
    body->addWidget(m_checkPanel, 4);

    m_pages = new QTabWidget(centre);
    m_pages->setObjectName("MR");
    auto* tablePage = new QWidget(m_pages);
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_departments = new QTabBar(tablePage);
    m_departments->setObjectName("DepartTab");
    m_departments->setExpanding(true);
    m_departments->setDrawBase(false);
    tableLayout->addWidget(m_departments);
    m_plan = new TablePlanView(tablePage);
    tableLayout->addWidget(m_plan, 1);
    // The order of the addTab calls fixes the page numbers used as plain figures throughout the
    // class: 0 for the tables, 1 for the products, 2 for the waiters.
    m_pages->addTab(tablePage, "Masa");
    m_menu = new MenuPage(m_options, m_pages);
    m_pages->addTab(m_menu, "Menü");
    m_waiters = new QListWidget(m_pages);
    m_waiters->setObjectName("RGarson");
    m_waiters->setViewMode(QListView::IconMode);
    m_waiters->setGridSize(QSize(180, 64));
    m_waiters->setResizeMode(QListView::Adjust);
    m_waiters->setMovement(QListView::Static);
    // Lets a finger drag the list, which by itself scrolls only with the wheel or its bar.
    QScroller::grabGesture(m_waiters->viewport(), QScroller::TouchGesture);
    m_pages->addTab(m_waiters, "Garson");
    body->addWidget(m_pages, 5);
    body->addWidget(buildActionStrip());
    layout->addLayout(body, 1);
    // Standard forms left open beside the main screen, one tab each.
    layout->addWidget(new formsui::FormTabs(centre));
    setCentralWidget(centre);

    // tabBarClicked comes only from the user's touch. With currentChanged, rebuilding the tabs in
    // code would close the open check as well.
    connect(m_departments, &QTabBar::tabBarClicked, this, [this](int index) {
        // A touch beside the tabs reports -1.
        if (index < 0)
            return;
        // SelectDepartment reads the code from the bar's current tab, so the touched one must be
        // current before it runs.
        m_departments->setCurrentIndex(index);
        fw::Guarded([this] {
            // The check belongs to the department being left, so it is closed while that one is
            // still current.
            FDM->CloseCheckDatasets();
            refreshCheck();
            SelectDepartment();
            setupDepartment();
        });
        RefreshTablePlan();
    });
    // The plan reports rows; -1, passed for a touch beside the tables, means that no table is
    // meant and closes the check.
    connect(m_plan, &TablePlanView::tableClicked, this, [this](int row) { RMasaClick(row); });
    connect(m_plan, &TablePlanView::clickedBeside, this, [this] { RMasaClick(-1); });
    connect(m_plan, &TablePlanView::tableActivated, this, [this](int row) { RMasaDblClick(row); });
    connect(m_plan, &TablePlanView::tableMenuRequested, this, [this](int row) {
        // The menu's entries ask the plan for its current row, so the touched table has to be
        // selected before the menu opens.
        m_plan->setCurrentRow(row);
        tableMenu(true);
    });
    connect(m_plan, &TablePlanView::tableDropped, this, &TFMain::tableDropped);
    // Runs on changes made in code too, so a plain setCurrentIndex(0) also brings the plan up to
    // date. It does not fire when the page is already the current one; ShowWorkPage and
    // changeDepartment allow for that.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            RefreshTablePlan();
        else if (page == 2)
            fillWaiterPage();
    });
    connect(m_waiters, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (!FDM->hasCheck())
            return; // setCheckValue below guards itself
        // The code sits under UserRole and the name under the next role, as fillWaiterPage stored
        // them. Both are set before the check is written, so the current waiter and the check's
        // waiter agree.
        Pos().CurrentWaiter = it->data(Qt::UserRole).toString();
        Pos().CurrentWaiterName = it->data(Qt::UserRole + 1).toString();
        setCheckValue("GARSONKODU", Pos().CurrentWaiter);
        m_pages->setCurrentIndex(1);
    });
    connect(m_menu, &MenuPage::productTapped, this, &TFMain::productTapped);
}

QWidget* TFMain::buildTitleStrip() {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    m_deptName = valueLabel("DBText1", strip, 14);
    m_tableTitle = valueLabel("DBText8", strip, 14);
    m_typeTitle = valueLabel("DBText7", strip);
    m_pocket = valueLabel("PocketPic", strip, 10);
    m_pocket->setText("El Terminali");
    // Hidden until applyOptions finds that the handheld poller is switched on.
    m_pocket->hide();
    m_clock = valueLabel("LSaat", strip, 14);
    m_counter = valueLabel("DBText16", strip);
    m_dept = valueLabel("LDept", strip, 14);
    for (QLabel* l : {m_deptName, m_tableTitle, m_typeTitle, m_pocket, m_clock, m_counter, m_dept})
        row->addWidget(l);
    row->addStretch(1);
    m_roomSearch = touchButton("BBul", "OdaSor", strip);
    auto* discountSearch = touchButton("SpeedButton4", "IndSor", strip);
    m_active = touchCheck("cbuRUN", "Aktif", strip);
    m_summary = touchCheck("CBDetay", "Özet", strip);
    auto* tableMenu = touchButton("MasaIslemleri", "Masa İşlemleri", strip);
    auto* settings = touchButton("Ayarlar", "Ayarlar", strip);
    // The type is spelled out because the list mixes buttons and check boxes, from which no common
    // element type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_roomSearch, discountSearch, m_active, m_summary,
                                                      tableMenu, settings})
        row->addWidget(w);
    connect(settings, &QPushButton::clicked, this, &TFMain::settingsMenu);
    connect(m_roomSearch, &QPushButton::clicked, this, &TFMain::roomSearch);
    connect(discountSearch, &QPushButton::clicked, this,
            [this] { fw::Guarded([this] { settlementui::TFIndSor::run(FDM, this); }); });
    // `this->` is needed: the local button of the same name hides the method.
    connect(tableMenu, &QPushButton::clicked, this, [this] { this->tableMenu(false); });
    // Shared by both boxes, and always passes both states, the summary first. It hangs on toggled,
    // so applySummaryByTime refills the menu merely by setting the box.
    auto refill = [this] {
        fw::Guarded([this] { m_menu->setFilters(m_summary->isChecked(), m_active->isChecked()); });
    };
    connect(m_active, &QCheckBox::toggled, this, refill);
    connect(m_summary, &QCheckBox::toggled, this, refill);
    return strip;
}

QWidget* TFMain::buildCheckPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Two rows: table, waiter, covers, receipt flag; then date, time, type and the guest.
    auto* header = new QGridLayout;
    header->setContentsMargins(0, 0, 0, 0);
    m_table = valueLabel("DBText5", panel, 16);
    m_waiter = valueLabel("DBText4", panel);
    m_date = valueLabel("DBText2", panel, 10);
    m_time = valueLabel("DBText3", panel, 10);
    m_covers = touchCombo("DBComboBox3", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, panel);
    m_receipt = touchCheck("DBC", "F12", panel);
    m_type = valueLabel("DBText9", panel, 10);
    header->addWidget(m_table, 0, 0);
    header->addWidget(m_waiter, 0, 1);
    header->addWidget(new QLabel("Kişi", panel), 0, 2);
    header->addWidget(m_covers, 0, 3);
    header->addWidget(m_receipt, 0, 4);
    auto* when = new QVBoxLayout;
    when->setSpacing(0);
    auto* day = new QHBoxLayout;
    day->addWidget(m_date);
    day->addWidget(m_time);
    when->addLayout(day);
    when->addWidget(m_type);
    header->addLayout(when, 1, 0);
    layout->addLayout(header);

    // Page 0 is the hotel's room and stay, page 1 the restaurant's customer; applyOptions picks
    // one by the integration mode or hides both.
    m_guest = new QStackedWidget(panel);
    m_guest->setObjectName("PCEnt");
    auto* hotel = new QWidget(m_guest);
    auto* hotelRow = new QHBoxLayout(hotel);
    hotelRow->setContentsMargins(0, 0, 0, 0);
    auto* roomButton = touchButton("BtnOdaNo", "Oda", hotel);
    m_room = valueLabel("DBText12", hotel, 10);
    m_stays = touchCombo("DBLMF", {}, hotel);
    m_stayPerson = touchCombo("DBCFKISINO", {"1", "2", "3", "4", "5", "A"}, hotel);
    hotelRow->addWidget(roomButton);
    hotelRow->addWidget(m_room, 1);
    hotelRow->addWidget(m_stays, 1);
    hotelRow->addWidget(m_stayPerson);
    // `activated` fires only when the user picks an entry. refreshCheck sets the same boxes from
    // the check, and with currentIndexChanged each redraw would write its values back and redraw
    // again.
    connect(m_stays, &QComboBox::activated, this,
            [this](int index) { setCheckValue("MKNO", m_stays->itemData(index)); });
    connect(m_stayPerson, &QComboBox::activated, this,
            [this](int index) { setCheckValue("FKISINO", m_stayPerson->itemText(index)); });
    auto* restaurant = new QWidget(m_guest);
    auto* restaurantRow = new QHBoxLayout(restaurant);
    restaurantRow->setContentsMargins(0, 0, 0, 0);
    auto* cardButton = touchButton("BtnKartOku", "Bul", restaurant);
    m_customer = valueLabel("DBText14", restaurant, 10);
    restaurantRow->addWidget(cardButton);
    restaurantRow->addWidget(m_customer, 1);
    m_guest->addWidget(hotel);
    m_guest->addWidget(restaurant);
    header->addWidget(m_guest, 1, 1, 1, 4);
    connect(roomButton, &QPushButton::clicked, this, &TFMain::roomSelection);
    connect(cardButton, &QPushButton::clicked, this, &TFMain::findCustomerCard);

    m_lines = new QTableWidget(panel);
    m_lines->setObjectName("RDBD");
    // Column positions are used as numbers elsewhere: refreshCheck fills the cells in this order,
    // lineEdited takes 1 as product, 2 as quantity and 3 as price, and applyOptions hides 0 and 4.
    m_lines->setColumnCount(6);
    m_lines->setHorizontalHeaderLabels({"H", "Ürün Adı", "Adet", "Birim Fiyat", "Ind%", "Tutar"});
    m_lines->verticalHeader()->hide();
    m_lines->verticalHeader()->setDefaultSectionSize(Finger);
    m_lines->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_lines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lines->setSelectionMode(QAbstractItemView::ExtendedSelection); // lines moved together
    QScroller::grabGesture(m_lines->viewport(), QScroller::TouchGesture);
    m_lines->setStyleSheet("QScrollBar:vertical { width: 32px; }");
    layout->addWidget(m_lines, 1);
    // The delegate gets a callable and not a list, so the products are asked for by the department
    // that is current then, not the one at the time the screen was built.
    m_lines->setItemDelegateForColumn(1, new ProductPickDelegate(
                                             [] {
                                                 QList<std::pair<QString, QString>> list;
                                                 for (const pos::MenuProduct& p :
                                                      pos::ProductEntry::menu(pos::ProductEntry::All, false,
                                                                              false, Pos().CurrentDepartment))
                                                     list.append({p.code, p.name});
                                                 return list;
                                             },
                                             m_lines));
    // itemChanged also fires for cells set in code; refreshCheck blocks the grid's signals while
    // filling so that only real edits arrive.
    connect(m_lines, &QTableWidget::itemChanged, this, &TFMain::lineEdited);
    m_lines->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lines, &QWidget::customContextMenuRequested, this, [this] { linePopup(); });
    // Grid rows and dataset records run in the same order, so the row number is the record number.
    // Moving the dataset makes the touched line the current one.
    connect(m_lines, &QTableWidget::cellClicked, this, [this](int row) {
        if (FDM->hasCheck())
            FDM->tAdsSatir.moveTo(row);
        showLineNote(row);
    });
    // A double tap on a line writes it to the chosen person.
    connect(m_lines, &QTableWidget::cellDoubleClicked, this, [this](int row) { lineToPerson(row); });

    // One row: service and discount rates with their amounts, the line discounts, the total.
    auto* totals = new QHBoxLayout;
    const QStringList rates{"0", "5", "10", "15", "20", "25", "50", "100"};
    m_serviceRate = touchCombo("DBCServis", rates, panel);
    m_discountRate = touchCombo("DBCInd", rates, panel);
    m_serviceAmount = valueLabel("EServisT", panel, 11);
    m_discountAmount = valueLabel("DBEdit6", panel, 11);
    m_lineDiscounts = valueLabel("DBEdit2", panel, 11);
    m_total = valueLabel("DBEdit8", panel, 18, true);
    m_serviceRate->setToolTip("Servis %");
    m_discountRate->setToolTip("İndirim %");
    m_lineDiscounts->setToolTip("Satır indirimleri");
    totals->addWidget(new QLabel("Srv%", panel));
    totals->addWidget(m_serviceRate);
    totals->addWidget(m_serviceAmount);
    totals->addWidget(new QLabel("İnd%", panel));
    totals->addWidget(m_discountRate);
    totals->addWidget(m_discountAmount);
    totals->addWidget(m_lineDiscounts);
    totals->addStretch(1);
    totals->addWidget(m_total);
    layout->addLayout(totals);
    // The total goes to a row of its own when the column is too narrow for the amounts beside it.
    m_totals = totals;
    // An empty row kept hidden until placeTotal moves the total into it.
    m_totalRow = new QWidget(panel);
    auto* totalLayout = new QHBoxLayout(m_totalRow);
    totalLayout->setContentsMargins(0, 0, 0, 0);
    totalLayout->addStretch(1);
    m_totalRow->hide();
    layout->addWidget(m_totalRow);
    // The panel's resize events reach eventFilter, which decides again where the total goes.
    panel->installEventFilter(this);
    connect(m_serviceRate, &QComboBox::activated, this,
            [this] { setCheckValue("SERVISORAN", m_serviceRate->currentText().toDouble()); });
    connect(m_discountRate, &QComboBox::activated, this,
            [this] { setCheckValue("INDORAN", m_discountRate->currentText().toDouble()); });
    connect(m_covers, &QComboBox::activated, this,
            [this] { setCheckValue("KISI", m_covers->currentText().toInt()); });
    // `clicked`, unlike `toggled`, stays quiet when refreshCheck sets the box, so a redraw writes
    // nothing to the check.
    connect(m_receipt, &QCheckBox::clicked, this, [this](bool on) { setCheckValue("FISLI", on ? 1 : 0); });

    layout->addWidget(buildEntryPanels(panel));

    return panel;
}

// The buttons beside the screen's pages: what to do with the selected line, its
// note, then what to do with the check.
QWidget* TFMain::buildActionStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName("PButonlar");
    strip->setFixedWidth(160);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    // Line buttons; "Satır" opens the lines' popup for fingers.
    auto* lineButtons = new QGridLayout;
    // Object name, caption and action of each button; the names are those applyOptions looks up to
    // hide or disable one.
    const QList<std::tuple<const char*, const char*, std::function<void()>>> lineActions{
        {"BtnSil", "Sil", [this] { lineAction(pos::LineEditing::remove); }},
        {"BtnAzalt", "Azalt", [this] { lineAction(pos::LineEditing::decrease); }},
        {"BtnArtir", "Artır", [this] { lineAction(pos::LineEditing::increase); }},
        {"BtnIkram", "İkram", [this] { lineAction(pos::LineEditing::complimentary); }},
        {"BtnIade", "İade", [this] { notYet(); }},
        {"BtnEk", "Ek İstekler", [this] { notYet(); }},
        {"BtnAktar", "Aktar", [this] { moveLines(); }},
        {"BtnSatir", "Satır", [this] { linePopup(); }}};
    for (int i = 0; i < lineActions.size(); ++i) {
        const auto& [name, caption, action] = lineActions[i];
        QPushButton* b = touchButton(name, caption, strip);
        // Two buttons to a row: the sixth, i = 5, lands in row 2, column 1, counted from 0.
        lineButtons->addWidget(b, i / 2, i % 2);
        // connect keeps a copy of the callable, so the list may go when this method returns.
        connect(b, &QPushButton::clicked, this, action);
    }
    column->addLayout(lineButtons);
    // The note of the selected line, for the kitchen: typed, then Enter.
    m_note = new QLineEdit(strip);
    m_note->setObjectName("DBEdit1");
    m_note->setPlaceholderText("Satır notu (az pişmiş, buzsuz …)");
    m_note->setMinimumHeight(Finger);
    // Typing stops at 30 characters.
    m_note->setMaxLength(30);
    column->addWidget(m_note);
    connect(m_note, &QLineEdit::returnPressed, this, &TFMain::lineNote);

    auto* checkButtons = new QVBoxLayout;
    QPushButton* print = touchButton("BtnAdisyon", "&Adisyon", strip);
    QPushButton* order = touchButton("BtnSiparis", "Sipariş", strip);
    QPushButton* pay = touchButton("BtnOdemeAl", "&Ödeme Al", strip);
    QPushButton* invoice = touchButton("Btnfatura", "&Fatura", strip);
    QPushButton* cancel = touchButton("SBVazgec", "Vazgeç", strip);
    order->setStyleSheet("background-color: #f0a030; font-weight: bold;");
    // The order of this list is the order on the screen, not that of the lines that created the
    // buttons.
    for (QPushButton* b : {order, print, pay, invoice, cancel})
        checkButtons->addWidget(b);
    column->addLayout(checkButtons);
    connect(order, &QPushButton::clicked, this, &TFMain::sendOrder);
    connect(cancel, &QPushButton::clicked, this, &TFMain::cancelFastSale);
    connect(print, &QPushButton::clicked, this, &TFMain::printCheck);
    connect(invoice, &QPushButton::clicked, this, &TFMain::printInvoice);
    connect(pay, &QPushButton::clicked, this, &TFMain::takePayment);
    column->addStretch(1);
    return strip;
}

// Brings the built widgets in line with the options and the department. setupDepartment calls it
// for each department, since table service and with it the set of buttons can differ from one to
// the next; TableServiceMode must be set by then.
void TFMain::applyOptions() {
    const pos::MainScreenOptions& o = m_options;
    // The configured width counts only above 315: a setting of 0 gives 315, one of 400 gives 400.
    m_checkPanel->setMinimumWidth(std::max(315, o.checkPanelWidth));
    if (o.english) {
        button("BtnAdisyon")->setText("Receipt");
        button("BtnSiparis")->setText("Order");
        button("Btnfatura")->setText("Bill");
        button("BtnOdemeAl")->setText("Payment");
    }
    if (o.language != "TURKISH")
        m_roomSearch->setText("FindRoom");
    button("BtnIkram")->setEnabled(!o.complimentaryDisabled);
    m_serviceRate->setEnabled(!o.serviceRateDisabled);
    m_discountRate->setEnabled(!o.discountRateDisabled);
    m_serviceAmount->setEnabled(!o.serviceAmountDisabled);
    button("BtnSil")->setVisible(o.deleteButton);
    button("BtnOdemeAl")->setVisible(o.paymentButton);
    // With table service, order, check and invoice show as their options say. Without it these
    // three are hidden and "Vazgeç", which cancels the fast sale, takes their place.
    const bool table = Pos().TableServiceMode;
    button("BtnSiparis")->setVisible(table && o.orderButton);
    button("BtnAdisyon")->setVisible(table && o.checkButton);
    button("Btnfatura")->setVisible(table && o.invoiceButton);
    button("SBVazgec")->setVisible(!table);
    m_pocket->setVisible(o.pollerOn);
    m_barcodePanel->setVisible(o.barcodePanel);
    m_codePanel->setVisible(o.codePanel);
    m_personPanel->setVisible(o.personTabs);
    // The person column only makes sense with the person panel, so the same option governs both.
    m_lines->setColumnHidden(0, !o.personTabs);
    // A tap on the selected cell edits it (a double tap writes the line to the person).
    m_lines->setEditTriggers(o.gridEntry || o.priceEditable
                                 ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
    m_lines->setColumnHidden(4, !o.lineDiscount);
    // The page tabs stay for fingers unless the setting hides them.
    m_pages->tabBar()->setVisible(o.showPageTabs);
    m_pages->setStyleSheet(QString("QTabBar::tab { min-height: %1px; min-width: 120px; }").arg(Finger));
    m_departments->setStyleSheet(
        QString("QTabBar::tab { min-height: %1px; min-width: 110px; font-size: 13pt; font-weight: bold; }")
            .arg(std::max(Finger, o.departmentTabHeight)));
    // Mode "0" shows the room and stay page, "1" the customer page, and any other mode hides the
    // guest area. The room search button goes with mode "0" alone.
    const QString mode = Pos().IntegrationMode;
    m_guest->setVisible(mode == "0" || mode == "1");
    m_guest->setCurrentIndex(mode == "0" ? 0 : 1);
    fillStays();
    m_roomSearch->setVisible(mode == "0");
}

void TFMain::showOnScreen() {
    // A kiosk terminal may run without a window manager, which alone would
    // maximize the window: the window takes the screen's size itself as well.
    if (QScreen* s = screen())
        setGeometry(m_options.fullScreen ? s->geometry() : s->availableGeometry());
    // The geometry set above already has the matching size, with or without the space the desktop
    // keeps for itself; these calls then tell a window manager, where one runs.
    if (m_options.fullScreen)
        showFullScreen();
    else
        showMaximized();
}

// Gets the screen ready for work and tells whether it did. `shown` turns true only on the last
// step, so a refused login as well as an error on the way gives false.
bool TFMain::FormShow() {
    bool shown = false;
    fw::Guarded([&] {
        // The settings, then the schema check, then who works here.
        Pos().readOptions();
        // Read again because the settings may have changed since the constructor, and everything
        // below depends on them.
        m_options = pos::MainScreenOptions::read();
        // Lines by product instead of by person and entry.
        FDM->tAdsSatir.eOrder = m_options.linesByProduct ? "URUNKODU,COUNTER" : "H,COUNTER";
        // Needs the integration mode, hence after readOptions, and comes before the waiter and
        // department queries.
        pos::PosSchemaCheck::run(Pos().IntegrationMode);
        pos::PosDefaults::fillEmptyDepartments();
        if (!m_options.askWaiterAtStart) {
            // With no login at the start the first waiter by code is signed in. An empty GARSON
            // table leaves the current waiter as it was.
            auto q = FSDM->DB.exec("SELECT GKODU, GADI FROM GARSON ORDER BY GKODU");
            if (q.next()) {
                Pos().CurrentWaiter = Pos().LoginWaiter = q.value(0).toString();
                Pos().CurrentWaiterName = q.value(1).toString();
            }
        } else {
            // The login needs somebody to choose, so an empty waiter table gets its defaults
            // first.
            if (SqlLookup("SELECT GKODU FROM GARSON").isEmpty())
                pos::PosDefaults::fillEmptyWaiters();
            if (!ShowTerminalLogin()) {
                ShowMessage("Program Kapanacaktır.");
                return;
            }
        }
        // Comes after the login, which can change the current department, so that the right tab is
        // marked.
        buildDepartmentTabs();
        setupDepartment(); // applies the settings of the screen and of the department
        if (!Pos().TableServiceMode)
            openRunningCheck();
        else
            FDM->CloseCheckDatasets();
        refreshCheck();
        ShowWorkPage();
        if (m_options.callerId)
            m_callerId->start();
        if (m_options.pollerOn)
            m_poller->start(m_options.pollerSeconds);
        m_timer->start(1000);
        // One tick at once, or the clock would stay blank for the first second.
        tick();
        shown = true;
    });
    return shown;
}

// Rebuilds the tabs from the station's department statement and marks the current department's.
// Removing and selecting tabs in code does not fire tabBarClicked, so the open check is not
// touched.
void TFMain::buildDepartmentTabs() {
    while (m_departments->count() > 0)
        m_departments->removeTab(0);
    // Stays -1 when the current department is not among those offered; the bar then keeps the tab
    // Qt selected by itself.
    int current = -1;
    fw::Guarded([&] {
        for (const pos::LoginChoice& d : pos::TerminalLogin::departmentsOf(m_options.departmentsStatement)) {
            // SelectDepartment takes this text apart again at the first colon, so code and name
            // must stay joined this way.
            const int index = m_departments->addTab(d.code + ":" + d.name);
            m_departments->setTabData(index, d.code);
            if (d.code == Pos().CurrentDepartment)
                current = index;
        }
    });
    if (current >= 0)
        m_departments->setCurrentIndex(current);
}

// Takes the department from the current tab's text: "02:Bar" gives code "02" and name "Bar". Only
// the first colon divides, so "02:Bar:Teras" keeps "Bar:Teras" as its name. An empty code becomes
// "01".
void TFMain::SelectDepartment() {
    const int index = m_departments->currentIndex();
    if (index < 0)
        return;
    const QString text = m_departments->tabText(index);
    QString code = text.section(':', 0, 0).trimmed();
    Pos().CurrentDepartment = code.isEmpty() ? QStringLiteral("01") : code;
    Pos().CurrentDepartmentName = text.section(':', 1);
}

// Loads what depends on the department: its mode, standard rates, product groups, code list and
// buttons. Without a department the terminal login is asked for one, and refusing it leaves
// everything as it was.
void TFMain::setupDepartment() {
    QString code = Pos().CurrentDepartment;
    code.remove(' ');
    if (code.isEmpty()) {
        if (!ShowTerminalLogin())
            return;
        // Read again because the login has set it in the meantime.
        code = Pos().CurrentDepartment;
    }
    Pos().CurrentDepartment = code.isEmpty() ? QStringLiteral("01") : code;
    m_dept->setText(Pos().CurrentDepartment + ":" + Pos().CurrentDepartmentName);
    // Decided before applyOptions below, which shows or hides the buttons by it.
    Pos().TableServiceMode = pos::MainScreenOptions::tableServiceMode(Pos().CurrentDepartment);
    // The department's code is part of the parameter's name, so each department has its own
    // discount and service rate; without an entry the rate is "0".
    Pos().DepartmentDiscountRate = ReadParam(
        "İndirim Oranları", Pos().CurrentDepartment + " Kodlu Departman Standart İndirim Oranı", "0");
    Pos().DepartmentServiceRate = ReadParam(
        "İndirim Oranları", Pos().CurrentDepartment + " Kodlu Departman Standart Servis Oranı", "0");
    Pos().RateType = pos::PosContext::paymentRateType();
    // The groups come first, then the products of the chosen group.
    m_menu->fillGroups(Pos().CurrentDepartment);
    m_menu->fillMenu();
    fillCodeNames();
    applyOptions();
    // Without table service there is no plan to open a check from, so the running check is opened
    // straight away.
    if (!Pos().TableServiceMode)
        openRunningCheck();
}

void TFMain::openRunningCheck() {
    pos::FastSale::openRunningCheck(*FDM);
    refreshCheck();
}

// Reads the tables and draws them, but only while the plan is in view and the department serves
// tables. Callers can therefore ask for it freely: on another page it costs no query.
void TFMain::RefreshTablePlan() {
    fw::Guarded([&] {
        if (m_pages->currentIndex() != 0 || !Pos().TableServiceMode)
            return;
        const bool large = pos::MainScreenOptions::largeIcons();
        const QList<pos::TableTile> plan =
            pos::TablePlan::read(Pos().CurrentDepartment, m_options.ownWaiterOnly);
        // Tables stand still unless the setting places them by their stored positions.
        if (!pos::MainScreenOptions::placeByPosition())
            m_plan->setMovement(QListView::Static);
        m_plan->apply(plan, large);
        // placeByPosition returns the tables it had to find a place for. Storing those places
        // makes them come up at the same spot next time.
        if (pos::MainScreenOptions::placeByPosition())
            for (const auto& [table, at] : m_plan->placeByPosition(plan))
                pos::PosStatements::setTablePosition(Pos().CurrentDepartment, table, at.x(),
                                                     at.y()); // automatic ones kept
        // The last table is marked again only when nothing is selected, so a refresh does not pull
        // the selection away from the user. The bounds matter because the plan may have become
        // shorter.
        if (Pos().SelectedTableIndex >= 0 && Pos().SelectedTableIndex < m_plan->count() &&
            m_plan->currentRow() < 0)
            m_plan->setCurrentRow(Pos().SelectedTableIndex);
    });
}

void TFMain::applySummaryByTime() {
    if (!m_options.summaryByTime)
        return;
    // An empty answer means the time of day has no say, and the box stays as the person left it.
    // Setting it refills the menu only when its state really changes.
    if (const std::optional<bool> state = pos::SummaryMenu::byTime(Clock::now().time(), m_options))
        m_summary->setChecked(*state);
}

// A touch on the plan: -1 closes the check, a cash table opens its sale, a table with an open
// check continues it, and a free table brings up the table form. Own-waiter mode hands over to
// RMasaDblClick, which asks for the card.
void TFMain::RMasaClick(int row) {
    fw::Guarded([&] {
        if (m_plan->placementMode())
            return; // a touch only selects
        applySummaryByTime();
        if (row < 0) {
            FDM->CloseCheckDatasets(); // a touch beside the tables
            refreshCheck();
            return;
        }
        if (m_options.ownWaiterOnly) {
            RMasaDblClick(row);
            return;
        }
        const QString table = m_plan->tableAt(row);
        Pos().SelectedTable = table;
        Pos().SelectedTableIndex = row;
        // Table and time are noted so that RMasaDblClick can tell the second half of a double
        // click from a touch of its own.
        m_lastClicked = table;
        m_lastClickAt = QDateTime::currentMSecsSinceEpoch();
        // Cash tables come before the general lookup, as FastSale opens them in its own way and
        // the table form is never shown for them.
        if (pos::FastSale::isCashTable(table)) {
            pos::FastSale::openCashTable(*FDM, table);
            refreshCheck();
            m_pages->setCurrentIndex(1);
            return;
        }
        fw::Guarded([&] { // a refusal still shows the plan as it is now
            if (FDM->OpenCheck(table)) {
                // The waiter of the check becomes the current one, so the work continues in the
                // name of whoever the table belongs to.
                Pos().CurrentWaiter = FDM->tAdisyon.asString("GARSONKODU");
                Pos().CurrentWaiterName = FDM->tAdisyon.asString("GADI");
                continueOnCheck();
            } else {
                FDM->CloseCheckDatasets();
                OpenTableForm(table);
            }
        });
        // Does nothing when an opened check has already switched to the menu page. It matters when
        // the plan is still in view, after a refusal or a cancelled form.
        RefreshTablePlan();
        if (row < m_plan->count())
            m_plan->setCurrentRow(row);
    });
}

// Opens a table with the waiter's card where own-waiter mode asks for it. It also serves the
// single touch of that mode and "Yeni Siparişleri  Gir". Outside that mode a call on the table
// just clicked is dropped within the double-click time plus 200 ms: with 400 ms set, anything up
// to 600 ms after the click.
void TFMain::RMasaDblClick(int row) {
    fw::Guarded([&] {
        if (row < 0 || m_plan->placementMode())
            return;
        const QString table = m_plan->tableAt(row);
        // The click of a double click has already acted on this table.
        if (!m_options.ownWaiterOnly && table == m_lastClicked &&
            QDateTime::currentMSecsSinceEpoch() - m_lastClickAt <= QApplication::doubleClickInterval() + 200)
            return;
        Pos().SelectedTable = table;
        Pos().SelectedTableIndex = row;
        if (FDM->OpenCheck(table)) {
            Pos().CurrentWaiter = FDM->tAdisyon.asString("GARSONKODU");
            Pos().CurrentWaiterName = FDM->tAdisyon.asString("GADI");
            // Kept before the datasets close, because the check is opened again by this number and
            // not by its table.
            const int counter = FDM->checkCounter();
            // Nothing stays open while the card is asked for, so a refused card leaves no check
            // behind on the screen.
            FDM->CloseCheckDatasets();
            if (m_options.ownWaiterOnly && !(AskWaiterCard() && FDM->OpenCheck("", counter)))
                return;
            // In own-waiter mode the condition above has already opened the check again; here it
            // is opened for the ordinary mode.
            if (!FDM->hasCheck())
                FDM->OpenCheck("", counter);
            continueOnCheck();
        } else {
            FDM->CloseCheckDatasets();
            if (m_options.ownWaiterOnly) {
                // With no waiter set, the card that is read names the one who opens the table,
                // where otherwise it would have to match the last waiter.
                Pos().CurrentWaiter.clear();
                if (!AskWaiterCard())
                    return;
            }
            OpenTableForm(table);
            RefreshTablePlan();
            if (row < m_plan->count())
                m_plan->setCurrentRow(row);
        }
    });
}

void TFMain::continueOnCheck() {
    refreshCheck();
    m_pages->setCurrentIndex(1);
}

// Lists the waiters of the department, or all of them when the option does not restrict it.
void TFMain::fillWaiterPage() {
    fw::Guarded([&] {
        m_waiters->clear();
        for (const pos::LoginChoice& w :
             pos::TerminalLogin::waitersIn(Pos().CurrentDepartment, m_options.waitersOfDepartment)) {
            // Passing the list as parent adds the item to it. The roles set below carry code and
            // name apart, so a touch need not take the caption to pieces.
            auto* it = new QListWidgetItem(w.code + ":(" + w.name + ")", m_waiters);
            it->setData(Qt::UserRole, w.code);
            it->setData(Qt::UserRole + 1, w.name);
            it->setSizeHint(QSize(170, 56));
        }
    });
}

void TFMain::deliveryOrder() {
    // Redrawing stands outside the guard so that it also happens when the delivery screen ended in
    // an error.
    fw::Guarded([&] { settlementui::TFPaketSip::openFromMenu(*FDM, this); });
    refreshCheck();
    ShowWorkPage();
}

void TFMain::openCheckList() {
    // Starts as true so that with no open check the list simply opens. With one, its order is sent
    // first; an error and a false answer both keep that check on the screen and the list closed.
    bool sent = true; // as "Sipariş": a failed ticket says why and keeps the check here
    if (FDM->hasCheck() &&
        (!fw::Guarded([&] { sent = pos::OrderDispatch::SendOrderButton(*FDM); }) || !sent)) {
        refreshCheck();
        return;
    }
    const bool opened = TFAListe::run(*FDM, this);
    refreshCheck();
    if (opened)
        m_pages->setCurrentIndex(1); // product entry on the chosen check
    else
        ShowWorkPage();
}

void TFMain::takeCall(int line, const QString& number) {
    // Must be asked before takeCall below, which may create the screen.
    const bool opening = !settlementui::TFPaketSip::current();
    settlementui::TFPaketSip* screen = nullptr;
    fw::Guarded(
        [&] { screen = settlementui::TFPaketSip::takeCall(*FDM, this, QString::number(line), number); });
    // Connected only by the call that opened the screen. A further call on the same screen would
    // otherwise add a second connection and redraw twice when it closes.
    if (opening && screen)
        connect(screen, &QDialog::finished, this, [this] {
            refreshCheck();
            ShowWorkPage();
        });
    ShowWorkPage();
}

// Chooses where work goes on: the menu page with an open check or without table service, the plan
// otherwise.
void TFMain::ShowWorkPage() {
    const int page = !Pos().TableServiceMode || FDM->hasCheck() ? 1 : 0;
    // When the plan is already the current page, setCurrentIndex emits no signal and nothing would
    // refresh it. In the other case the page change does it, so the tables are not read twice.
    if (m_pages->currentIndex() == page && page == 0)
        RefreshTablePlan();
    m_pages->setCurrentIndex(page);
    if (page == 0)
        m_plan->setFocus(); // arrows and Enter work on the plan as well
}

void TFMain::sendOrder() {
    fw::Guarded([&] {
        if (!FDM->hasCheck())
            return;
        // Remembered so that the same table can be marked again at the end and the arrow keys go
        // on from there.
        const int selected = m_plan->currentRow();
        // False means a print failed. The check then stays open on this page so that it can be
        // sent again.
        if (!pos::OrderDispatch::SendOrderButton(*FDM)) {
            refreshCheck(); // a ticket or the cash sale's print failed: the check stays here
            return;
        }
        refreshCheck();
        ShowWorkPage();
        if (selected >= 0 && selected < m_plan->count())
            m_plan->setCurrentRow(selected);
    });
}

void TFMain::cancelFastSale() {
    fw::Guarded([&] {
        // The redraw follows the cancelling because the open check may no longer be the one shown.
        pos::FastSale::cancel(*FDM);
        refreshCheck();
        if (Pos().TableServiceMode)
            RefreshTablePlan();
    });
}

void TFMain::notYet() {
    ShowInfo("Bu işlev bu sürümde henüz kullanılamıyor.");
}

// Writes one field of the open check, posts it and recomputes the totals, since a changed rate
// changes the amounts. It guards itself, so the signal handlers call it bare. The redraw at the
// end also sets the box the user touched back to the stored value when the change was refused.
void TFMain::setCheckValue(const char* field, const QVariant& value) {
    if (!FDM->hasCheck())
        return;
    if (!fw::Guarded([&] {
            FDM->tAdisyon.setValue(field, value);
            FDM->tAdisyon.post();
            FDM->RecalcTotals();
        }))
        FDM->tAdisyon.cancel(); // the check stays as it is stored
    refreshCheck();
}

void TFMain::editCheckText(const char* field, const QString& prompt) {
    if (!FDM->hasCheck())
        return;
    // The dialog starts with the present value, and cancelling it leaves the check alone. The
    // prompt serves as the window title as well.
    QString value = FDM->tAdisyon.asString(field);
    if (InputQuery(prompt, prompt, value))
        setCheckValue(field, value);
}

// With `popup` the menu belongs to the table touched on the plan; without it, to the button in the
// title strip, and it then carries the partial prints and the salon entries too. The flag travels
// on to moveCheck and mergeTables, which by it take the touched table's check or the open one.
void TFMain::tableMenu(bool popup) {
    QMenu menu(this);
    menu.setObjectName(popup ? "MasaMenu" : "MasaIslemleriMenu");
    menu.setStyleSheet("QMenu::item { min-height: 48px; padding: 4px 24px; font-size: 13pt; }");
    // An item runs inside the menu's own event loop: it guards itself.
    auto add = [&](const QString& text, const std::function<void()>& action) {
        menu.addAction(text, this, [action] { fw::Guarded(action); });
    };
    add("Adisyon Nosunu Yaz", [this] { editCheckText("ADISYONNO", "Adisyon Nosunu Giriniz"); });
    add("Kaptan Order Noları Yaz", [this] { editCheckText("ODERNO", "Kaptan Order Nolarını Giriniz"); });
    add("Bu Adisyona İsim veya No Ver", [this] {
        // Works on the table selected on the plan and opens its check first, while the two entries
        // above write to the check that is already open.
        const QString table = m_plan->tableAt(m_plan->currentRow());
        if (table.isEmpty() || !FDM->OpenCheck(table)) {
            ShowMessage("Dolu Bir Masayı Seçiniz");
            return;
        }
        editCheckText("ADISYONNO", "Masa Adını Giriniz");
    });
    add("Yeni Siparişleri  Gir", [this] { RMasaDblClick(m_plan->currentRow()); });
    add("Fişli", [this] { setCheckValue("FISLI", FDM->tAdisyon.asBool("FISLI") ? 0 : 1); });
    add("Tüm Masaları Temizle ", [this] {
        // There is no condition on the department: every row of MASALAR is set, also those of
        // tables not on this plan. The checks themselves are not touched.
        RunSQL("UPDATE MASALAR SET STATU=0");
        RefreshTablePlan();
    });
    add("Masaları Kapanınca Kirli Gösterme",
        [] { WriteParam("Masa İşlem", "Masa Kalkınca Masayı Kirli Statüsüne Koy", "0"); });
    add("Fiyatı Değiştir", [this] { lineAction(pos::LineEditing::askPrice); });
    add("Toplam Fiyattan Birim Fiyatı Bul", [this] { lineAction(pos::LineEditing::askPriceFromTotal); });
    add("Satırı Adetlerine Böl", [this] { lineAction(pos::LineEditing::splitLine); });
    add("Tüm Ürünler Aktif", [this] {
        // The grid is read again only when setAllActive answers true.
        if (pos::ProductEntry::setAllActive(true))
            m_menu->fillMenu();
    });
    add("Tüm Ürünler Pasif", [this] {
        if (pos::ProductEntry::setAllActive(false))
            m_menu->fillMenu();
    });
    // The pages, for when their tabs are hidden.
    add("Masa Planı", [this] { m_pages->setCurrentIndex(0); });
    add("Menü", [this] { m_pages->setCurrentIndex(1); });
    add("Garsonlar", [this] { m_pages->setCurrentIndex(2); });
    add("F4  Masa Listesi", [this] { openCheckList(); });
    add("F5 Yeni Masa", [this] { OpenTableForm(QString()); });
    add("Ara Ödeme Al", [this] { interimPayment(); });
    add("İsimden Oda Bul", [this] { roomSearch(); });
    menu.addSeparator();
    add("Başka Masaya Transfer Et", [this, popup] { moveCheck(popup); });
    add("Masa Birleştir", [this, popup] { mergeTables(popup); });
    // Only the entry that leads out of the present mode is offered.
    if (m_plan->placementMode())
        add("Masa Yerleştirme Modundan Çık", [this] { setPlacementMode(false); });
    else
        add("Masa Yerleştirme Moduna Gir", [this] { setPlacementMode(true); });
    if (!popup) {
        using Part = pos::CheckPrinting::Part;
        add("Adisyon Başlığı Yazdır", [] { pos::CheckPrinting::PrintPart(*FDM, Part::Header); });
        add("Adisyon İçeriğini Yazdır", [] { pos::CheckPrinting::PrintPart(*FDM, Part::Content); });
        add("Rulo Printerdan Adisyon Yazdır", [] { pos::CheckPrinting::PrintPart(*FDM, Part::Roll); });
        add("Açık Adisyonları Yaz", [this] {
            pos::CheckPrinting::PrintAllChecks(*FDM, Pos().CurrentDepartment);
            refreshCheck();
            ShowWorkPage();
        });
        // Passes false because this entry moves the check open on the screen, whatever table is
        // marked on the plan.
        add("Başka Salona Transfer", [this] { moveCheck(false); });
        add("Departman Değiştir", [this] { changeDepartment(); });
        add("Salon Masa ve Garson", [this] { editSalons(); });
    }
    menu.addSeparator();
    // Goes through closeEvent, which asks before the program ends.
    add("Kapat", [this] { close(); });
    menu.exec(QCursor::pos());
}

// A product goes on the open check (a tap, the code panel, the grid's new line):
// the check and the stock count shown follow.
pos::ProductEntry::Result TFMain::putOn(const QString& code, double quantity) {
    using R = pos::ProductEntry::Result;
    // Remains the answer when enterProduct throws, so callers see an error as nothing having been
    // entered.
    R result = R::Ignored;
    // The person set on the person panel goes along with every product, also while that panel is
    // hidden.
    fw::Guarded([&] { result = pos::ProductEntry::enterProduct(*FDM, code, quantity, m_person->value()); });
    refreshCheck();
    showCurrentLine();
    // The count shown is lowered only when the line really took the product, whether as a line of
    // its own or added to an existing one.
    if (result == R::Added || result == R::Merged)
        m_menu->stockTaken(code, quantity);
    return result;
}

void TFMain::productTapped(const QString& code) {
    fw::Guarded([&] {
        using R = pos::ProductEntry::Result;
        // putOn has redrawn the check by the time it returns; what follows only deals with the
        // input fields and the page.
        const R result = putOn(code, pos::ProductEntry::quantity(m_menu->quantity()->text()));
        // With no check to take the product, ShowWorkPage leads back to the plan where tables are
        // served.
        if (result == R::NoCheck || result == R::Closed) {
            ShowWorkPage();
            return;
        }
        if (result == R::Added)
            m_menu->quantity()->clear(); // a merge keeps the typed quantity
        // A scanner types where the focus is, so a tap on the grid must give it back to the
        // barcode field.
        if (m_barcode->isVisible())
            m_barcode->setFocus();
    });
}

void TFMain::barcodeEntered() {
    fw::Guarded([&] {
        using R = pos::ProductEntry::Result;
        if (!FDM->hasCheck())
            return;
        const R result = pos::ProductEntry::enterBarcode(*FDM, m_barcode->text(), m_menu->quantity()->text());
        // The unknown code stays but is selected, so the next scan overwrites it where it would
        // otherwise be appended.
        if (result == R::NotFound) {
            m_barcode->selectAll();
            return;
        }
        // Both fields are emptied only after the product went on; any other result keeps what was
        // typed.
        if (result == R::Added || result == R::Merged) {
            m_menu->quantity()->clear();
            m_barcode->clear();
        }
        refreshCheck();
        showCurrentLine();
    });
}

// "&Ekle" of the code panel walks the focus as the panel's fields are filled,
// and puts the line on once it names a product.
void TFMain::codeEntered() {
    // Moves the focus by where it stands and then, if the code field holds something, enters the
    // product. From the quantity field an empty quantity stops it; from the code or name field the
    // product goes on even so, with the quantity that ProductEntry makes of an empty text.
    fw::Guarded([&] {
        if (!FDM->hasCheck()) {
            // This press only opens a table. The product is put on by the next one, and what was
            // typed stays in the fields.
            OpenTableForm(QString()); // a table first, as "F5 Yeni Masa"
            if (!FDM->hasCheck())
                m_code->setFocus();
            return;
        }
        QWidget* from = QApplication::focusWidget();
        // The code field decides: choosing a name writes the code there, so both ways of entry
        // meet in it.
        const bool product = !m_code->text().trimmed().isEmpty();
        const bool noQuantity = m_codeQuantity->text().trimmed().isEmpty();
        QWidget* next = nullptr;
        if (from == m_code) {
            next = m_codeName;
        } else if (from == m_codeName) {
            // A name without a code cannot be entered, hence back to the code field; with one, the
            // quantity comes next.
            next = product ? static_cast<QWidget*>(m_codeQuantity) : m_code;
        } else if (from == m_codeQuantity) {
            if (!product)
                next = m_code;
            else if (noQuantity)
                return; // nowhere to go without a quantity
        } else if (from == m_lines || (from && from->parent() == m_lines)) {
            // From the lines grid or a widget inside it, the focus goes to the first field still
            // missing, and stays where it is when code and quantity are both there.
            next = !product ? static_cast<QWidget*>(m_code) : noQuantity ? m_codeQuantity : nullptr;
        }
        if (next)
            next->setFocus();
        if (!product)
            return;
        const auto result =
            putOn(m_code->text().trimmed(), pos::ProductEntry::quantity(m_codeQuantity->text()));
        // After any other result the typed code and quantity remain for correction.
        if (result == pos::ProductEntry::Result::Added || result == pos::ProductEntry::Result::Merged) {
            m_code->clear();
            m_codeName->setCurrentIndex(-1);
            m_codeQuantity->clear();
        }
    });
}

// Each name carries its code as item data, which ties the list to the code field in both
// directions. Index -1 at the end keeps the first product from looking chosen.
void TFMain::fillCodeNames() {
    m_codeName->clear();
    for (const pos::MenuProduct& p :
         pos::ProductEntry::menu(pos::ProductEntry::All, false, false, Pos().CurrentDepartment))
        m_codeName->addItem(p.name, p.code);
    m_codeName->setCurrentIndex(-1);
}

// Decides whether the total fits beside the other amounts or needs a row of its own. With 126
// pixels for the total and its spacing and 500 for the other widgets with theirs, 626 are needed:
// a panel 600 wide moves it down, one of 700 keeps it beside them.
void TFMain::placeTotal() {
    const bool alone = m_totalRow->isVisible();
    // The total is counted in wherever it stands at the moment, so the answer does not depend on
    // its present place and it cannot jump back and forth.
    int beside = m_total->sizeHint().width() + m_totals->spacing();
    for (int i = 0; i < m_totals->count(); ++i)
        if (QWidget* w = m_totals->itemAt(i)->widget(); w && w != m_total)
            beside += std::max(w->sizeHint().width(), w->minimumWidth()) + m_totals->spacing();
    const bool needAlone = m_checkPanel->width() < beside;
    // Nothing to move. Most resizes end here without disturbing the layout.
    if (needAlone == alone)
        return;
    // Adding the label to one layout takes it out of the other, so it is never held by both.
    if (needAlone)
        m_totalRow->layout()->addWidget(m_total);
    else
        m_totals->addWidget(m_total);
    m_totalRow->setVisible(needAlone);
}

// Watches the check panel for resizes and the name list for the focus. It lets each event pass on,
// so both widgets still handle their own.
bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_checkPanel && event->type() == QEvent::Resize)
        placeTotal();
    // Entering the name field drops the product list open.
    if (watched == m_codeName && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_codeName, [this] {
            // By the time the delayed call runs the focus may have moved on, and a list opening
            // then would cover another field's input.
            if (m_codeName->hasFocus())
                m_codeName->showPopup();
        });
    return QMainWindow::eventFilter(watched, event);
}

// Handles a finished edit in the lines grid: a product picked in the new line, or a changed
// quantity or price. The changes are put off until the edit is over, because redrawing replaces
// the very item this signal is about.
void TFMain::lineEdited(QTableWidgetItem* item) {
    if (!FDM->hasCheck())
        return;
    const int row = item->row();
    // Copied now, as the item is gone once the grid has been filled again.
    const QString text = item->text();
    // A row beyond the stored lines can only be the empty one at the bottom.
    if (row >= FDM->tAdsSatir.recordCount()) {
        // The new line: the product picked in the grid goes on.
        const QString code = item->data(Qt::UserRole).toString();
        // The product delegate puts the chosen code into the cell's user data; without one there
        // was no real choice and nothing is entered.
        if (item->column() == 1 && !code.isEmpty())
            QTimer::singleShot(0, this, [this, code] {
                putOn(code, pos::ProductEntry::quantity(m_menu->quantity()->text())); // guards itself
            });
        return;
    }
    // The editing functions work on the dataset's current line, so the edited row is made current
    // before they run.
    FDM->tAdsSatir.moveTo(row);
    const int column = item->column();
    // The grid is filled again after the edit has ended, not inside the editor's own signal.
    QTimer::singleShot(0, this, [this, column, text] {
        fw::Guarded([&] {
            // Quantity and price are the two columns refreshCheck makes editable on stored lines;
            // any other change only leads to a redraw.
            if (column == 2)
                pos::LineEditing::setQuantity(*FDM, text);
            else if (column == 3)
                pos::LineEditing::changePrice(*FDM, text);
        });
        // Outside the guard, so a refused entry is replaced in the grid by the stored value.
        refreshCheck();
        // A changed quantity also changes the stock counts shown beside the products.
        fw::Guarded([this] { m_menu->fillMenu(); });
    });
}

// Runs one of the LineEditing functions on the selected line. They take just the data module and
// work on its current record, so the grid's row is carried over first.
void TFMain::lineAction(bool (*action)(pos::TFDM&)) {
    fw::Guarded([&] {
        const int row = m_lines->currentRow();
        if (!FDM->hasCheck() || row < 0)
            return;
        FDM->tAdsSatir.moveTo(row);
        action(*FDM);
        refreshCheck();
        m_menu->fillMenu();
        // The selection is lost from view otherwise, and pressing "Artır" three times should raise
        // one line by three. After a removal the same row number marks the line that moved up.
        if (row < m_lines->rowCount())
            m_lines->selectRow(row);
    });
}

// Writes a line to the person chosen on the person panel.
void TFMain::lineToPerson(int row) {
    // Tested here because the popup and the "Kişi" button pass the grid's current row, which is -1
    // when no line is chosen.
    if (!FDM->hasCheck() || row < 0)
        return;
    fw::Guarded([&] {
        FDM->tAdsSatir.moveTo(row);
        // The number comes from the person panel, the same one new lines are given.
        pos::LineEditing::setPerson(*FDM, m_person->value());
    });
    refreshCheck();
}

// The line just put on or added to is selected and in view.
void TFMain::showCurrentLine() {
    // Taken from the dataset and not the grid: after an entry the current record is the line that
    // was put on or added to. It only matches a grid row once refreshCheck has filled the grid.
    const int row = FDM->hasCheck() ? FDM->tAdsSatir.recNo() : -1;
    if (row < 0 || row >= m_lines->rowCount())
        return;
    m_lines->selectRow(row);
    m_lines->scrollToItem(m_lines->item(row, 1));
    showLineNote(row);
}

void TFMain::showLineNote(int row) {
    // Row -1 and the empty new line have no note, so the field is emptied for them.
    const bool line = FDM->hasCheck() && row >= 0 && row < FDM->tAdsSatir.recordCount();
    m_note->setText(line ? FDM->tAdsSatir.valueAt(row, "ACIKLAMA").toString() : QString());
}

void TFMain::lineNote() {
    const int row = m_lines->currentRow();
    if (!FDM->hasCheck() || row < 0 || row >= FDM->tAdsSatir.recordCount())
        return;
    // The row is made current first, since setNote writes to the dataset's current line.
    fw::Guarded([&] {
        FDM->tAdsSatir.moveTo(row);
        pos::LineEditing::setNote(*FDM, m_note->text());
    });
    refreshCheck();
    if (row < m_lines->rowCount())
        m_lines->selectRow(row);
    // Shows the note as stored, so a refused one does not stay in the field as if it had been
    // saved.
    showLineNote(row);
}

void TFMain::linePopup() {
    QMenu menu(this);
    menu.setObjectName("DBGM");
    menu.setStyleSheet("QMenu::item { min-height: 48px; padding: 4px 24px; font-size: 13pt; }");
    // An item runs inside the menu's own event loop: it guards itself.
    auto add = [&](const QString& text, const std::function<void()>& action) {
        menu.addAction(text, this, [action] { fw::Guarded(action); });
    };
    add("Adedi Artır", [this] { lineAction(pos::LineEditing::increase); });
    add("Adedi Azalt", [this] { lineAction(pos::LineEditing::decrease); });
    // Follows the same option as the "Sil" button, or removing would still be possible from here
    // after the button was hidden.
    if (m_options.deleteButton)
        add("Sil", [this] { lineAction(pos::LineEditing::remove); });
    add("İkram Et (Fiyatı Sıfırla)", [this] { lineAction(pos::LineEditing::complimentary); });
    add("İade Et", [this] { notYet(); });
    add("Başka Masaya Aktar", [this] { moveLines(); });
    add("Ek Özellikleri Gir", [this] { notYet(); });
    add("Kişi Hesabına Yaz", [this] { lineToPerson(m_lines->currentRow()); });
    menu.exec(QCursor::pos());
}

// All three entry panels are built on every terminal; applyOptions shows the ones switched on. The
// other methods can therefore use their fields without asking whether they exist.
QWidget* TFMain::buildEntryPanels(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Barcode.
    m_barcodePanel = new QWidget(box);
    m_barcodePanel->setObjectName("PBarkod");
    auto* barcodeRow = new QHBoxLayout(m_barcodePanel);
    barcodeRow->setContentsMargins(0, 0, 0, 0);
    m_barcode = new QLineEdit(m_barcodePanel);
    m_barcode->setObjectName("EBarkod");
    m_barcode->setMinimumHeight(Finger);
    m_barcode->setPlaceholderText("Barkod");
    QPushButton* addBarcode = touchButton("UEkle", "Ekle", m_barcodePanel);
    barcodeRow->addWidget(m_barcode, 1);
    barcodeRow->addWidget(addBarcode);
    connect(addBarcode, &QPushButton::clicked, this, &TFMain::barcodeEntered);
    // Enter does the same as the button, which is also how a scanner that ends its code with Enter
    // puts a product on.
    connect(m_barcode, &QLineEdit::returnPressed, this, &TFMain::barcodeEntered);
    layout->addWidget(m_barcodePanel);
    // Product code.
    m_codePanel = new QWidget(box);
    m_codePanel->setObjectName("PUrunKodu");
    auto* codeRow = new QHBoxLayout(m_codePanel);
    codeRow->setContentsMargins(0, 0, 0, 0);
    m_code = new QLineEdit(m_codePanel);
    m_code->setObjectName("UKODU");
    m_code->setPlaceholderText("Ürün Kodu");
    m_codeName = new QComboBox(m_codePanel);
    m_codeName->setObjectName("UADI");
    m_codeName->setMinimumHeight(Finger);
    m_codeName->setMinimumWidth(120);
    m_codeName->setStyleSheet("QComboBox QAbstractItemView::item { min-height: 48px; }");
    // Lets eventFilter see the focus arrive and drop the list open.
    m_codeName->installEventFilter(this);
    connect(m_codeName, &QComboBox::activated, this,
            [this](int i) { m_code->setText(m_codeName->itemData(i).toString()); });
    // textEdited fires for typing only, so the code written by a choice in the name list does not
    // come back here. An unknown code finds -1 and clears the name.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& code) {
        m_codeName->setCurrentIndex(m_codeName->findData(code.trimmed()));
    });
    // Takes digits with at most one comma or point: "2,5", "2.5" and "3" pass, a minus sign cannot
    // be typed.
    m_codeQuantity = new QLineEdit(m_codePanel);
    m_codeQuantity->setObjectName("UADET");
    m_codeQuantity->setPlaceholderText("Adet");
    m_codeQuantity->setMaximumWidth(70);
    // The minus key is ignored in the quantity.
    m_codeQuantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*[,.]?[0-9]*"), m_codeQuantity));
    QPushButton* addCode = touchButton("SBEkle", "&Ekle", m_codePanel);
    for (QLineEdit* e : {m_code, m_codeQuantity}) {
        e->setMinimumHeight(Finger);
        connect(e, &QLineEdit::returnPressed, this, &TFMain::codeEntered);
    }
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_codeName, 1);
    codeRow->addWidget(m_codeQuantity);
    codeRow->addWidget(addCode);
    connect(addCode, &QPushButton::clicked, this, &TFMain::codeEntered);
    layout->addWidget(m_codePanel);
    // Person number for new lines.
    m_personPanel = new QWidget(box);
    m_personPanel->setObjectName("PKisi");
    auto* personRow = new QHBoxLayout(m_personPanel);
    personRow->setContentsMargins(0, 0, 0, 0);
    // Quick buttons for persons 0 to 2. They only set the number field, which reaches up to 40 and
    // is the one place the person is read from.
    for (const char* tab : {"0", "1", "2"}) {
        QPushButton* b = touchButton(QString("HTab_") + tab, tab, m_personPanel);
        b->setMinimumWidth(Finger); // a digit needs no more
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, tab] { m_person->setValue(QString(tab).toInt()); });
        personRow->addWidget(b);
    }
    m_person = new QSpinBox(m_personPanel);
    m_person->setObjectName("CHBol");
    m_person->setRange(0, 40);
    m_person->setMinimumHeight(Finger);
    m_person->setStyleSheet("QSpinBox::up-button, QSpinBox::down-button { width: 32px; }");
    personRow->addWidget(m_person);
    QPushButton* toPerson = touchButton("BtnKisi", "Kişi", m_personPanel);
    // Writes the selected line to the person, where the digit buttons merely choose the person for
    // what comes next.
    connect(toPerson, &QPushButton::clicked, this, [this] { lineToPerson(m_lines->currentRow()); });
    personRow->addWidget(toPerson);
    layout->addWidget(m_personPanel);
    return box;
}

// Receives the keys no focused widget has kept for itself. F6 takes an interim payment; Enter adds
// in the name field of the code panel, moves through the lines grid, and anywhere else acts like
// Tab.
void TFMain::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Period)
        return; // swallowed
    if (event->key() == Qt::Key_F6) {
        interimPayment();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = QApplication::focusWidget();
        // A combo box has no returnPressed signal to connect, unlike the two text fields of that
        // panel.
        if (focus == m_codeName) {
            codeEntered();
        } else if (focus == m_lines) {
            // Enter walks the grid's visible columns; past the last one comes the new line when the grid
            // takes products.
            int column = m_lines->currentColumn() + 1;
            // Hidden columns are passed over: with column 4 hidden, Enter in column 3 goes to 5.
            while (column < m_lines->columnCount() && m_lines->isColumnHidden(column))
                ++column;
            // With no current cell the row is -1; the walk then starts in the first row.
            int row = std::max(0, m_lines->currentRow());
            // Past the last column it returns to column 0 of the same row, or, when products are
            // picked in the grid, to the product cell of the empty bottom line.
            if (column >= m_lines->columnCount()) {
                column = 0;
                if (m_options.gridEntry && FDM->hasCheck()) {
                    row = m_lines->rowCount() - 1;
                    column = 1;
                }
            }
            m_lines->setCurrentCell(row, column);
        } else {
            focusNextChild();
        }
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The table-opening form; then the menu, the waiter page or the plan, as it ended.
void TFMain::openTableForm(const QString& table) {
    // Shows the form for `table`, which is empty when the user is to type one, and goes on by its
    // outcome. A form that was not accepted counts as None.
    TFMasaIslem form(table, this);
    const bool done = form.exec() == QDialog::Accepted;
    const TFMasaIslem::Outcome outcome = done ? form.outcome() : TFMasaIslem::Outcome::None;
    if (outcome == TFMasaIslem::Outcome::CheckOpen || outcome == TFMasaIslem::Outcome::ChooseWaiter)
        m_person->setValue(0); // a check starts on the first person
    // As a double touch on the table: another waiter's check needs the waiter's card.
    if (outcome == TFMasaIslem::Outcome::CheckOpen && m_options.ownWaiterOnly &&
        FDM->tAdisyon.asString("GARSONKODU") != Pos().CurrentWaiter) {
        // As in RMasaDblClick, the check is closed while the card is asked for and opened again by
        // its counter, so a refused card leads back to the plan with nothing open.
        const int counter = FDM->checkCounter();
        FDM->CloseCheckDatasets();
        if (!(AskWaiterCard() && FDM->OpenCheck("", counter))) {
            refreshCheck();
            ShowWorkPage();
            return;
        }
    }
    switch (outcome) {
    case TFMasaIslem::Outcome::CheckOpen:
        continueOnCheck();
        break;
    case TFMasaIslem::Outcome::ChooseWaiter:
        // The new check is drawn before the page changes, as the waiter touched next is written to
        // it.
        refreshCheck();
        m_pages->setCurrentIndex(2); // the next waiter touched becomes the check's
        break;
    default:
        refreshCheck();
        ShowWorkPage(); // the plan again, with the focus for the arrows and Enter
        break;
    }
}

// "Başka Masaya Transfer Et" on the touched table's check, "Başka Salona Transfer" on the open one.
void TFMain::moveCheck(bool touchedTable) {
    // openCheckFor has already told the user why when it answers false.
    if (!openCheckFor(touchedTable, "Başlamak İçin Dolu Bir Masayı Seçiniz"))
        return;
    TFMasaT form(FDM->checkCounter(), Pos().CurrentDepartment, FDM->tAdisyon.asString("MASANO"), this);
    // After a move the open datasets still describe the old table, so they are closed. A cancelled
    // form leaves the check open, and ShowWorkPage then returns to it.
    if (form.exec() == QDialog::Accepted)
        FDM->CloseCheckDatasets();
    refreshCheck();
    ShowWorkPage();
}

void TFMain::mergeTables(bool touchedTable) {
    if (!openCheckFor(touchedTable, "Dolu Bir Masayı Seçiniz"))
        return;
    TFMasaBir form(FDM->checkCounter(), this);
    form.exec();
    // Closed whatever the form returned, unlike in moveCheck, so the lines are not shown as they
    // were before the form.
    FDM->CloseCheckDatasets();
    refreshCheck();
    ShowWorkPage();
}

// The check a table operation works on: the touched table's (`refusal` when it has
// none), or the one open on the screen.
bool TFMain::openCheckFor(bool touchedTable, const QString& refusal) {
    // For a touched table its own check replaces the one on the screen, even if another was open.
    // When the table has none, nothing is left open.
    if (touchedTable) {
        const QString table = m_plan->tableAt(m_plan->currentRow());
        if (table.isEmpty() || !FDM->OpenCheck(table)) {
            FDM->CloseCheckDatasets();
            ShowMessage(refusal);
            return false;
        }
        Pos().SelectedTable = table;
    }
    // Reached in both cases, but it only turns away a call without a touched table.
    if (!FDM->hasCheck()) {
        ShowMessage("Lütfen Önce Masayı Seçiniz");
        return false;
    }
    return true;
}

// "Aktar": the selected lines and the current one go to another table.
void TFMain::moveLines() {
    fw::Guarded([&] {
        const int current = m_lines->currentRow();
        TDDSet& l = FDM->tAdsSatir;
        if (!FDM->hasCheck() || current < 0 || current >= l.recordCount())
            return;
        // The current line goes first, then the selected ones that are not yet in and are stored
        // lines. With six lines, current row 4 and rows 2, 4 and 6 selected, this gives 4 and 2,
        // sorted to 2, 4; row 6 is the empty new line.
        QList<int> rows{current};
        for (const QModelIndex& i : m_lines->selectionModel()->selectedRows())
            if (!rows.contains(i.row()) && i.row() < l.recordCount())
                rows << i.row();
        std::sort(rows.begin(), rows.end());
        // The form gets the lines' counters and not their rows, because a row number holds only
        // until the lines are read again.
        QList<qint64> lines;
        for (int row : rows)
            lines << l.valueAt(row, "COUNTER").toLongLong();
        TFUrunAktar form(lines, l.valueAt(current, "COUNTER").toLongLong(), this);
        form.exec();
    });
    // The lines moved away have to disappear from the grid, also after an error halfway.
    refreshCheck();
}

void TFMain::setPlacementMode(bool on) {
    // The drag-and-drop setting is read only when the mode is switched on; switching off passes
    // false for both.
    m_plan->setPlacementMode(on, on && ReadParam("Masa", "Masayı Sürükle Bırak Ile Transfer Et", "0") == "1");
}

void TFMain::tableDropped(int row, const QPoint& at) {
    fw::Guarded([&] {
        const QString table = m_plan->tableAt(row);
        // A drop that hit no table, or a no to the question, stores nothing.
        if (table.isEmpty() || !AskYesNo(table + " Nolu Masa Buraya Taşınacak ; Emin misiniz ?"))
            return;
        // The plan is read again only after the place was stored for this department.
        if (pos::PosStatements::setTablePosition(Pos().CurrentDepartment, table, at.x(), at.y()))
            RefreshTablePlan();
    });
}

// The terminal login again: department and waiter chosen anew, the screen set up for them.
void TFMain::changeDepartment() {
    // Refusing the login changes nothing: the check stays open and the department stays.
    if (!ShowTerminalLogin())
        return;
    FDM->CloseCheckDatasets();
    // The tabs come before setupDepartment so that they already mark the department just chosen.
    buildDepartmentTabs();
    setupDepartment();
    refreshCheck();
    m_pages->setCurrentIndex(0);
    // Needed when the plan was the current page before, since setCurrentIndex then emits nothing.
    RefreshTablePlan();
}

void TFMain::editSalons() {
    // True means something was changed there, and only then are tabs and tables read again.
    if (TFSalonMasa::open(this)) {
        buildDepartmentTabs();
        RefreshTablePlan();
    }
}

// "&Adisyon": the check printed on the department's check printer, the table marked printed.
void TFMain::printCheck() {
    fw::Guarded([&] {
        // Not printed: the check stays on the screen with the printer's error.
        if (pos::CheckPrinting::PrintCheckButton(*FDM) != pos::CheckPrinting::Result::NotPrinted)
            ShowWorkPage();
    });
    refreshCheck();
}

// "&Ödeme Al": the payment screen of the mode; then the plan, or the fast-food waiter's next check.
void TFMain::takePayment() {
    // Set by the hotel screen through the pointer given to it below.
    bool loginAfter = false;
    fw::Guarded([&] {
        // The payment flow picks one of these three screens itself. They capture a local by
        // reference, which holds because the flow runs to its end inside this method.
        settlement::PaymentFlow::Screens screens;
        screens.restaurant = [this](pos::TFDM& fdm) { return settlementui::TFOdemeRest::run(fdm, this); };
        screens.fastFood = [this](pos::TFDM& fdm) { return settlementui::TFOdemeFastF::run(fdm, this); };
        screens.hotel = [this, &loginAfter](pos::TFDM& fdm) {
            return settlementui::TFOdemeOdaNo::run(fdm, this, &loginAfter);
        };
        settlement::PaymentFlow::BtnOdemeAlClick(*FDM, screens);
    });
    // changeDepartment closes the check and redraws on its own, so nothing of the old waiter's is
    // refreshed afterwards.
    if (loginAfter) {
        changeDepartment(); // "&Yazdır && Çık": the next waiter signs in
        return;
    }
    refreshCheck();
    if (Pos().TableServiceMode)
        RefreshTablePlan();
    ShowWorkPage();
}

// "Ara Ödeme Al" (F6): part of the amount taken now; the table shows it.
void TFMain::interimPayment() {
    if (!FDM->hasCheck())
        return;
    fw::Guarded([&] {
        // The plan is read again only when the form answers true; the check is redrawn in any
        // case.
        if (settlementui::TFEKODEME::run(*FDM, this))
            RefreshTablePlan();
    });
    refreshCheck();
}

// "Oda": a stay or staff account put on the open check; the in-house list read again after it.
void TFMain::roomSelection() {
    fw::Guarded([&] { settlementui::TFOdaNo::run(*FDM, this); });
    // The list comes before the check: refreshCheck looks the check's stay up in it, and a stay
    // missing from an old list would show as none.
    fillStays();
    refreshCheck();
}

// "OdaSor" and "İsimden Oda Bul": a guest found by name.
void TFMain::roomSearch() {
    fw::Guarded([&] { settlementui::TFOdaSor::run(*FDM, this); });
    refreshCheck();
}

// The in-house rooms of the lookup on the check (`DBLMF`): sold and complimentary stays.
void TFMain::fillStays() {
    // Emptied before the mode is tested, so no rooms are left over after a change to a mode
    // without stays.
    m_stays->clear();
    if (Pos().IntegrationMode != "0")
        return;
    fw::Guarded([&] {
        // The stay's number is stored as a 64-bit integer, the type refreshCheck searches with.
        for (const auto& [text, stay] : settlement::RoomSelection::inHouse())
            m_stays->addItem(text, qlonglong(stay));
    });
}

// "Bul": the customer of a card read or a code typed goes on the open check.
void TFMain::findCustomerCard() {
    // The redraw below follows in any case, so the customer's name shown is the one on the check
    // and not the one typed.
    fw::Guarded([&] { settlement::CustomerCard::askAndAttach(*FDM); });
    refreshCheck();
}

// "&Fatura": the invoice of the open check on the department's invoice printer.
void TFMain::printInvoice() {
    fw::Guarded([&] { pos::CheckPrinting::PrintInvoice(*FDM); });
    refreshCheck();
    ShowWorkPage();
}

// Redraws the check panel, title strip and lines from the datasets, and empties them when no check
// is open. It stores nothing, and the signals it would set off are either blocked or not
// connected, so it can be called after any action, failed ones included.
void TFMain::refreshCheck() {
    const bool open = FDM && FDM->hasCheck();
    TDDSet& h = FDM->tAdisyon;
    // Gives an empty text without an open check, so the plain fields need no test of their own.
    auto text = [&](const char* field) { return open ? h.asString(field) : QString(); };
    m_table->setText(open ? "Masa " + text("MASANO") : QString());
    m_waiter->setText(text("GADI"));
    m_date->setText(open ? h.value("TARIH").toDate().toString("dd.MM.yyyy") : QString());
    m_time->setText(open ? h.asDateTime("ASAATI").toString("hh:mm") : QString());
    m_type->setText(text("TUR"));
    // The list offers 1 to 9: 12 covers show as 9 and 0 as 1. Only the display is limited; the
    // stored number stays.
    m_covers->setCurrentIndex(open ? std::clamp(h.asInt("KISI"), 1, 9) - 1 : -1);
    m_receipt->setChecked(open && h.asBool("FISLI"));
    m_room->setText(open ? text("MODAADI") + " " + text("MKNO") : QString());
    // A stay that is not in the list, or none at all, leaves the box without a selection.
    m_stays->setCurrentIndex(open ? m_stays->findData(qint64(h.asFloat("MKNO"))) : -1);
    // An empty person number is shown as "1" without being written to the check.
    m_stayPerson->setCurrentIndex(
        open ? m_stayPerson->findText(text("FKISINO").isEmpty() ? "1" : text("FKISINO")) : -1);
    m_customer->setText(text("MUSTERIADI"));
    m_deptName->setText(open ? text("DEPADI") : Pos().CurrentDepartmentName);
    m_tableTitle->setText(text("MASANO"));
    m_typeTitle->setText(text("TUR"));
    m_counter->setText(text("FISCOUNTER"));
    m_serviceRate->setCurrentText(open ? QString::number(h.asFloat("SERVISORAN")) : "0");
    m_discountRate->setCurrentText(open ? QString::number(h.asFloat("INDORAN")) : "0");
    m_serviceAmount->setText(open ? Money::format(h.asFloat("SERVISTUTAR")) : QString());
    m_discountAmount->setText(open ? Money::format(h.asFloat("INDTOPLAM")) : QString());
    m_lineDiscounts->setText(open ? Money::format(h.asFloat("INDTUTAR")) : QString());
    m_total->setText(open ? Money::format(h.asFloat("TOPLAM")) : QString());
    button("BtnKartOku")->setEnabled(open);

    TDDSet& l = FDM->tAdsSatir;
    const int rows = open && l.active() ? l.recordCount() : 0;
    const QSignalBlocker quiet(m_lines); // filling is not editing
    // With products picked in the grid, an empty new line waits at the bottom.
    const bool newLine = open && m_options.gridEntry;
    // Three lines make four rows with the new line; its index is then 3, equal to the number of
    // records, by which lineEdited and showLineNote recognise it.
    m_lines->setRowCount(rows + (newLine ? 1 : 0));
    for (int r = 0; r < rows; ++r) {
        // In the order of the grid's headings. A line's INDORAN is a fraction and is shown as a
        // percentage, 0.1 as 10, while the check's own INDORAN above is shown as it is stored.
        const QStringList cells{l.valueAt(r, "H").toString(),
                                l.valueAt(r, "URUNADI").toString() +
                                    (l.valueAt(r, "ACIKLAMA").toString().isEmpty()
                                         ? QString()
                                         : " " + l.valueAt(r, "ACIKLAMA").toString()),
                                pos::ProductEntry::quantityText(l.valueAt(r, "ADET").toDouble()),
                                Money::format(l.valueAt(r, "BIRIMFIYAT").toDouble()),
                                QString::number(l.valueAt(r, "INDORAN").toDouble() * 100),
                                Money::format(l.valueAt(r, "TUTAR").toDouble())};
        const bool sent = l.valueAt(r, "SIP").toInt() != 0;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Figures from the quantity on are aligned to the right; person and product stay on
            // the left.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (sent)
                item->setForeground(QColor(90, 90, 90)); // sent lines are greyed: they can no longer change
            // Quantity depends on the grid entry option, price on its own. Every other cell is
            // made read-only, since Qt's items are editable unless told otherwise.
            const bool editable =
                !sent && ((c == 2 && m_options.gridEntry) || (c == 3 && m_options.priceEditable));
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                                    : item->flags() & ~Qt::ItemIsEditable);
            // The table takes the item over and deletes the one that was there, so no handler may
            // keep an item across a redraw.
            m_lines->setItem(r, c, item);
        }
    }
    if (newLine)
        for (int c = 0; c < m_lines->columnCount(); ++c) {
            // Only the product cell can be edited; quantity and person come from the fields
            // outside the grid.
            auto* item = new QTableWidgetItem;
            item->setFlags(c == 1 ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            m_lines->setItem(rows, c, item);
        }
    // The note field shows the selected line of this check, never one of the check before.
    showLineNote(m_lines->currentRow());
    placeTotal(); // the amounts' widths follow their texts
}

// Runs once a second while the screen works: the clock, the plan and the hold on the open check.
void TFMain::tick() {
    fw::Guarded([&] {
        m_clock->setText(Clock::now().toString("HH:mm:ss"));
        // The count spaces out the slower jobs: with a refresh every 5 seconds the plan is read at
        // ticks 5, 10, 15. The number of seconds has to be above zero, as it is a divisor.
        ++m_ticks;
        // The plan follows the other terminals every few seconds while it is in view.
        if (m_ticks % m_options.planRefreshSeconds == 0 && m_pages->currentIndex() == 0 && isVisible())
            RefreshTablePlan();
        // Once a minute the hold on the open check is renewed, so that it keeps counting as in use
        // by this terminal however long it stays on the screen.
        if (m_ticks % 60 == 0 && FDM->hasCheck())
            FDM->keepHold();
    });
}

void TFMain::FormClose() {
    fw::Guarded([&] {
        // Timer, poller and caller ID stop first, so none of them touches the check or opens a
        // form while the screen is closing.
        m_timer->stop();
        m_poller->stop();
        m_callerId->stop();
        if (!Pos().TableServiceMode && m_options.deleteEmptyOnClose) {
            // The fast sale's check is let go before deleteOwnEmptyCheck looks for an empty one to
            // remove.
            FDM->CloseCheckDatasets();
            pos::FastSale::deleteOwnEmptyCheck(Pos().CurrentDepartment, Pos().CurrentWaiter);
        }
    });
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The question is asked once: after a yes, a further close request passes without it. A no
    // ignores the event, which keeps the window open and the timer running.
    if (!m_closing && !AskYesNo("Programı Kapatmak İstediğinize Emin misiniz ?")) {
        event->ignore();
        return;
    }
    m_closing = true;
    FormClose();
    event->accept();
}

} // namespace posui
