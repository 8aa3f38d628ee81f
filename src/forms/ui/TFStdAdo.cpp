/*
 * Runs a list, record and detail form over one dataset, tDBG, which derived screens describe
 * before start() is called. start() reads the design, builds filters and tabs, queries, builds the
 * editors and applies the rights, in that order, because each step uses what the one before left.
 * From then on requery() is the centre: filters, tabs, sorting and the extra condition only change
 * state and call it, and it saves a pending edit before reading. A record is put into edit or
 * insert state first, then shown on page 1, and leaves it through saveRecordPage() or
 * cancelRecord(). Errors travel as exceptions up to the Guarded call around the user's action.
 */
#include "TFStdAdo.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "DataSetModel.h"
#include "DesktopTools.h"
#include "Errors.h"
#include "FormList.h"
#include "FormPrint.h"
#include "FormRecord.h"
#include "FormTabs.h"
#include "Guarded.h"
#include "InstallFolder.h"
#include "ListQuery.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "ParamCache.h"
#include "RecordDetailGrid.h"
#include "RecordEditors.h"
#include "Rights.h"
#include "SchemaCatalog.h"
#include "TFKolonD.h"
#include "TFLCTuru.h"
#include "TFLog.h"
#include "TFRPFSec.h"
#include "TFRaporSec.h"
#include "TFRehber.h"
#include "TFSDM.h"
#include "TFYetkiT.h"
#include "TMorvaneDB.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace formsui {

using forms::FormCommands;
using forms::FormDesign;
using fw::TDDSet;

namespace {

const QColor kFilter(252, 253, 200);
const QColor kMissing(255, 128, 128);
// This colour and kCalculated also serve as marks: sortBy() recognises lookup and calculated
// columns by their background and leaves them as they are.
const QColor kLookup(255, 255, 128);
const QColor kCalculated(128, 255, 255);
const QColor kSorted(255, 255, 187);
const QColor kTitle(128, 0, 0);

// Auto-default is off because in a dialog Enter would otherwise press a button, while here Enter
// belongs to the filter edits, the search and the choice of a record. The object name is what
// command() later finds the button by.
QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(40);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only the widgets are made here. The derived constructor has not run yet, so the table name,
// columns and detail sets are still unknown; whatever depends on them waits for start().
TFStdAdo::TFStdAdo(const QString& name, const QString& caption, QWidget* parent, Variant variant)
    : QDialog(parent), m_variant(variant), m_caption(caption) {
    setObjectName(name);
    setWindowTitle(caption);
    setProperty("duvoStdForm", true);
    // Closing hides the form but keeps the object, so a caller can still read SelectedKey
    // afterwards. Whoever created the form has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1100, 700);
    tDBG.eNotClrCT = true;
    // Everything is allowed until applyRights() puts the group's own rights here; the positions
    // are those of FormCommands.
    m_rights = QVector<bool>(FormCommands::Count, true);
    buildPages();
}

// Covers a form that is destroyed without passing through done(), which drops the tab in the usual
// case.
TFStdAdo::~TFStdAdo() {
    if (FormTabs* tabs = FormTabs::current())
        tabs->removeForm(this);
}

QString TFStdAdo::shortName() const {
    return FormDesign::shortName(objectName());
}

// Puts a screen's own buttons in front of the standard ones, in the order given. A second call
// starts at the left again, so its buttons come before those of the first. They get no object
// name, so applyRights() does not reach them, and a screen has to check rights itself where it
// needs to.
void TFStdAdo::addCommands(const QList<std::pair<QString, std::function<void()>>>& commands) {
    auto* bar = static_cast<QHBoxLayout*>(findChild<QWidget*>("Panel4")->layout());
    int at = 0;
    for (const auto& [caption, run] : commands) {
        auto* b = commandButton(this, QString(), caption);
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        bar->insertWidget(at++, b);
    }
}

// Deletes the selected rows after one question that names their number. The result is true only
// when deleteRows() has returned; no rows or any answer but yes gives false, and an error passes
// to the caller, which has to refresh its view in both cases.
bool TFStdAdo::deleteSelectedRows(QTableView* view, fw::TDDSet& set) {
    QList<int> rows;
    if (!view->selectionModel())
        return false; // no list shown yet
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
        rows << i.row();
    // The current row can lie outside the selection, after a Ctrl+click for instance. With rows 2
    // and 5 selected and row 3 current, three rows are deleted and the question says 3.
    if (view->currentIndex().isValid() && !rows.contains(view->currentIndex().row()))
        rows << view->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() ||
        !fw::AskYesNoCancel(QString::number(rows.size()) + " " +
                            fw::Translate("Adet Seçili Kayıt Silinecektir. Emin misiniz ? ")))
        return false;
    forms::FormRecord::deleteRows(set, rows); // a refusal leaves the rows as they were
    return true;
}

// These are only the defaults handed to the design in readDesign(), so they have to be set before
// start() to count.
void TFStdAdo::setDesignColumns(const QList<FormDesign::Column>& columns) {
    m_designColumns = columns;
}
void TFStdAdo::setRequiredFields(const QMap<QString, QString>& fields) {
    m_required = fields;
}
// Call this before start(): applyRights() shows the detail button only when a set is present, and
// readDesign() then replaces these plain columns with the designed ones. The form keeps just the
// pointer, so the dataset must outlive its use here.
void TFStdAdo::setDetail(TDDSet* set, const QList<FormDesign::Column>& columns) {
    m_detailSet = set;
    m_detailColumns = columns;
    QList<DataSetModel::Column> shown;
    for (const FormDesign::Column& c : columns)
        shown.append({c.field, c.caption});
    // A second call replaces the model; on the first one the pointer is null and the delete does
    // nothing.
    delete m_detailModel;
    m_detailModel = new DataSetModel(set, shown, this);
    DBD->setModel(m_detailModel);
}

// Ties the rows of the record page to the record: from here on editing() counts their unsaved
// changes and saveRecordPage() saves them together with tDBG. The dataset stays the caller's.
void TFStdAdo::setRecordDetail(TDDSet* set, const QList<FormDesign::Column>& columns) {
    m_recordDetailSet = set;
    m_recordDetailColumns = columns;
    RDBD->setDataSet(set, columns);
    RDBD->show();
}

// The filters are kept under upper-cased names; a field that is not among the list's columns gives
// null.
QLineEdit* TFStdAdo::filterEdit(const QString& field) const {
    return m_filters.value(field.toUpper());
}

// Gives null for a name this form has no button for, as with "RaporSec" outside the Dev variant,
// so optional buttons have to be tested.
QPushButton* TFStdAdo::command(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// ---- layout -------------------------------------------------------------------------------------

void TFStdAdo::buildPages() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* header = new QWidget(this);
    header->setObjectName("Panel1");
    buildHeader(header);
    layout->addWidget(header);
    PC = new QTabWidget(this);
    PC->setObjectName("PC");
    auto* list = new QWidget(PC);
    list->setObjectName("TSG");
    auto* record = new QWidget(PC);
    record->setObjectName("TSR");
    auto* detail = new QWidget(PC);
    detail->setObjectName("TSD");
    // The order fixes the page numbers used throughout the class: 0 is the list, 1 the record and
    // 2 the detail.
    PC->addTab(list, "Liste");
    PC->addTab(record, "Kayit");
    PC->addTab(detail, "Detay");
    buildListPage(list);
    buildRecordPage(record);
    buildDetailPage(detail);
    // Pages change by the commands only: a record is never left half edited by a tab click.
    PC->tabBar()->setEnabled(false);
    layout->addWidget(PC, 1);
}

void TFStdAdo::buildHeader(QWidget* header) {
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 2, 4, 2);
    m_title = new QLabel(m_caption, header);
    m_title->setObjectName("FormunAdi");
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_title->setFont(f);
    row->addWidget(m_title, 1);
    // Makes one flat header button and returns it, so that the caller can connect it.
    auto image = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, header);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFlat(true);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    auto* log = image("LogImage", "Log", "Log Tutma Aktif ; Kayıt Geçmişi İçin Tıklayınız");
    connect(log, &QPushButton::clicked, this, [this] { fw::Guarded([this] { recordHistory(); }); });
    auto* security = image("GuvenlikImage", "Yetki", "Güvenlik Sistemi Devrede, Yetkiler İçin Tıklayınız");
    connect(security, &QPushButton::clicked, this,
            [this] { fw::Guarded([this] { TFYetkiT::open(m_caption, this); }); });
    auto* report = image("RapImg", "Rapor", "Rapor Hazırlamak İçin Tıklayınız");
    report->setEnabled(false); // the report designer comes with the banded reports
    // Both stay hidden until applyRights() knows whether changes are logged and whether the
    // security system is on.
    log->setVisible(false);
    security->setVisible(false);
}

// Builds the list page from top to bottom: tabs, filter row, grid, search line, command bar. The
// connections made here assume that the model's columns and m_columns have the same order, since
// section and column numbers index m_columns directly.
void TFStdAdo::buildListPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    TabG = new QTabBar(page);
    TabG->setObjectName("TabG");
    TabG->setVisible(false);
    TabG->setDrawBase(false);
    // tabBarClicked comes from the mouse only. setTab() sets the current index itself, so a
    // connection to currentChanged would call it a second time. A click beside the tabs gives -1,
    // which setTab() ignores.
    connect(TabG, &QTabBar::tabBarClicked, this, [this](int i) { fw::Guarded([&] { setTab(i); }); });
    layout->addWidget(TabG);

    m_filterRow = new QWidget(page);
    m_filterRow->setObjectName("PFilter");
    m_filterRow->setFixedHeight(30);
    layout->addWidget(m_filterRow);
    auto* clear = new QPushButton("X", m_filterRow);
    clear->setObjectName("SBSil");
    clear->setToolTip("Filitreleri Kaldırıp Tüm Kayıtları Gösterir");
    clear->setGeometry(0, 2, 12, 26);
    clear->setAutoDefault(false);
    // Clearing an edit does not emit returnPressed, so the list is read once, after the last edit
    // is empty. The chosen tab and the extra condition stay in force.
    connect(clear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : std::as_const(m_filters))
            e->clear();
        fw::Guarded([this] { requery(); });
    });

    DBG = new QTableView(page);
    DBG->setObjectName("DBG");
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBG->setContextMenuPolicy(Qt::CustomContextMenu);
    DBG->horizontalHeader()->setSectionsClickable(true);
    DBG->horizontalHeader()->setHighlightSections(false);
    DBG->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The model starts without columns and gets them in readDesign(). It must be set before the
    // selection model is connected below: setModel() on the view creates a new selection model,
    // and connections to the old one would be lost.
    m_model = new DataSetModel(&tDBG, {}, this);
    DBG->setModel(m_model);
    layout->addWidget(DBG, 1);
    connect(DBG, &QTableView::customContextMenuRequested, this, &TFStdAdo::popupMenu);
    // A double click chooses the record in select mode and otherwise edits it, but only where the
    // edit button is enabled, so it cannot go round the rights.
    connect(DBG, &QTableView::doubleClicked, this, [this] {
        fw::Guarded([this] {
            if (m_selectMode)
                selectRecord();
            else if (command("EditRec")->isEnabled())
                editRecord();
        });
    });
    connect(DBG->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < m_columns.size())
            fw::Guarded([&] { sortBy(m_columns[section].field); });
    });
    // The filter edits are in no layout. Each change of a column's width and each sideways scroll
    // has to move them by hand.
    connect(DBG->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFilterRow(); });
    connect(DBG->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFilterRow(); });
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& at) {
                // The dataset follows the list's current row, except during an edit: its current
                // record is then the one being written and must not change under it.
                if (at.isValid() && !editing())
                    tDBG.moveTo(at.row());
                // Screens are told of the new row in either case; -1 means that there is no
                // current row.
                fw::Guarded([&] { listRowChanged(at.isValid() ? at.row() : -1); });
            });
    connect(DBG->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& at) {
                // The label is more than a display: search() takes the field to look in from its
                // text.
                if (at.isValid() && at.column() < m_columns.size())
                    LBul->setText(m_columns[at.column()].field);
            });

    auto* bottom = new QWidget(page);
    bottom->setObjectName("GBALt");
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 2, 2, 2);
    LBul = new QLabel(bottom);
    LBul->setObjectName("LBul");
    row->addWidget(LBul);
    EAra = new QLineEdit(bottom);
    EAra->setObjectName("EAra");
    EAra->installEventFilter(this);
    row->addWidget(EAra, 1);
    connect(EAra, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Searching at each keystroke is limited to short lists, with a limit of its own for
        // select mode. Under the defaults, 150 loaded rows are searched while typing in select
        // mode (up to 2000), but in normal mode (up to 100) they wait for Enter or the button.
        const int automatic =
            m_selectMode ? fw::ReadParam("Genel Tanimlar",
                                         "SECMODU nda otomatik arama yapilacak maximum kayit sayisi", "2000")
                               .toInt()
                         : fw::ReadParam("Genel Tanimlar",
                                         "NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi", "100")
                               .toInt();
        if (tDBG.recordCount() <= automatic)
            fw::Guarded([&] { search(text); });
    });
    connect(EAra, &QLineEdit::returnPressed, this, [this] { fw::Guarded([this] { search(EAra->text()); }); });
    auto* find = commandButton(bottom, "BBul", "&Bul");
    connect(find, &QPushButton::clicked, this, [this] { fw::Guarded([this] { search(EAra->text()); }); });
    row->addWidget(find);
    LCount = new QLabel(bottom);
    LCount->setObjectName("LCount");
    LCount->setToolTip("Tüm Kayıtlar İçin % Yazıp Filitreleyiniz...");
    row->addWidget(LCount);
    cbTarihFiltreVar =
        new QCheckBox(m_variant == Variant::Dao ? "&Tarih Filitresi" : "Tari&h Filtresi Var", bottom);
    cbTarihFiltreVar->setObjectName("cbTarihFiltreVar");
    cbTarihFiltreVar->setVisible(false);
    connect(cbTarihFiltreVar, &QCheckBox::toggled, this,
            [this](bool on) { fw::Guarded([&] { dateFilterToggled(on); }); });
    row->addWidget(cbTarihFiltreVar);
    auto* extra = commandButton(bottom, "SBEkFilitre", "Ek Filitre");
    extra->setToolTip("Ek Filitreler Girmenizi Sağlar");
    connect(extra, &QPushButton::clicked, this, [this] {
        fw::Guarded([this] {
            if (!fw::AskPassword("Ek Filitre Şifresi"))
                return;
            // The input starts with the condition in force, so it can be changed or emptied; an
            // empty one lifts it.
            QString condition = m_extra;
            if (fw::InputQuery("Ek Filitre", "Ek Filitreyi Giriniz", condition))
                setExtraFilter(condition);
        });
    });
    row->addWidget(extra);
    EkFilitre = new QLabel(bottom);
    EkFilitre->setObjectName("EkFilitre");
    row->addWidget(EkFilitre);
    layout->addWidget(bottom);

    auto* commands = new QWidget(page);
    commands->setObjectName("Panel4");
    auto* bar = new QHBoxLayout(commands);
    bar->setContentsMargins(0, 0, 0, 0);
    const bool plain = m_variant == Variant::Dao;
    // The names are what applyRights() and command() look for, so renaming one here means renaming
    // it there. "btnFilitrele" and "BtnPost" are not in the list of applyRights(), so filtering
    // and closing stay open to every group.
    const QList<std::tuple<QString, QString, std::function<void()>>> buttons{
        {"NewRec", "&Ekle", [this] { addRecord(); }},
        {"EditRec", "&Yenile", [this] { editRecord(); }},
        {"DeleteRec", " &Sil", [this] { deleteRecords(); }},
        {"SelectRec", " Se&ç", [this] { selectRecord(); }},
        {"CloneRec", "Ç&oğalt", [this] { cloneRecord(); }},
        {"PrintRec", plain ? "Kayıt Ya&z" : "Ya&z", [this] { printRecord(); }},
        {"Report", plain ? "&Liste Yaz" : "&Listele", [this] { printList(); }},
        {"BtnDetay", "&Detay", [this] { showDetail(); }},
        {"btnFilitrele", "&Filtrele", [this] { requery(); }},
        {"BtnPost", "Kapa&t", [this] { close(); }},
    };
    for (const auto& [name, caption, run] : buttons) {
        auto* b = commandButton(commands, name, caption);
        // The table of buttons is local, so the connection keeps its own copy of the function.
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        bar->addWidget(b);
    }
    // The Dao variant has a log button in the command bar besides the one in the header; both lead
    // to recordHistory().
    if (plain) {
        auto* log = commandButton(commands, "BtnLog", "Lo&g");
        connect(log, &QPushButton::clicked, this, [this] { fw::Guarded([this] { recordHistory(); }); });
        bar->addWidget(log);
    }
    if (m_variant == Variant::Dev) { // the grid variant's banded reports of its own folder
        auto* reports = commandButton(commands, "RaporSec", "Ya&zdır");
        connect(reports, &QPushButton::clicked, this, [this] { fw::Guarded([this] { chooseReport(); }); });
        bar->addWidget(reports);
    }
    layout->addWidget(commands);
}

void TFStdAdo::buildRecordPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName("SCB");
    scroll->setWidgetResizable(true);
    // This is only the empty container. start() fills it after the first query, when the fields of
    // the dataset are known.
    m_editors = new RecordEditors(&tDBG, scroll);
    scroll->setWidget(m_editors);
    layout->addWidget(scroll, 1);
    RDBD = new RecordDetailGrid(page);
    RDBD->hide(); // shown when the screen gives it a dataset
    connect(RDBD, &RecordDetailGrid::editButtonClicked, this,
            [this](const QString& field) { fw::Guarded([&] { recordDetailButton(field); }); });
    layout->addWidget(RDBD, 1);
    auto* totals = new QWidget(page);
    totals->setObjectName("PAltToplam");
    layout->addWidget(totals);
    auto* bar = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> buttons{
        {"BtnVazgec", "&Vazgeç", [this] { cancelRecord(); }},
        {"BtnKaydet", "&Kaydet", [this] { save(); }},
        {"BtnKaydetYeni", "Kaydet ve &Yeni", [this] { saveAndNew(); }},
        {"BtnSatirSil", "Satır &Sil  ", [this] { RDBD->deleteCurrentRow(); }},
        {"BtnKaydetYazdir", "Kaydet ve Ya&zdır", [this] { saveAndPrint(); }},
    };
    for (const auto& [name, caption, run] : buttons) {
        auto* b = commandButton(page, name, caption);
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        bar->addWidget(b);
    }
    command("BtnSatirSil")->setEnabled(false); // until the screen gives a record-detail grid
    layout->addLayout(bar);
}

void TFStdAdo::buildDetailPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    DBD = new QTableView(page);
    DBD->setObjectName("DBD");
    DBD->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBD, 1);
    auto* row = new QHBoxLayout;
    auto* search = new QLineEdit(page);
    search->setObjectName("EAraD");
    row->addWidget(search, 1);
    auto* count = new QLabel(page);
    count->setObjectName("LCountD");
    row->addWidget(count);
    DBakiye = new QLabel(page);
    DBakiye->setObjectName("DBakiye");
    row->addWidget(DBakiye);
    layout->addLayout(row);
    connect(search, &QLineEdit::textEdited, this, [this](const QString& text) { searchDetail(text); });
    auto* bar = new QHBoxLayout;
    // The rights for adding, changing, copying and deleting are checked inside the methods, not by
    // greying these buttons. "BtnDetaySec" in select mode hands over the record of the main list,
    // because selectRecord() reads the row of DBG and not the one of DBD.
    const QList<std::tuple<QString, QString, std::function<void()>>> buttons{
        {"BtnDetayKapat", "&Kapat", [this] { PC->setCurrentIndex(0); }},
        {"BtnDetayEkle", "&Ekle", [this] { detailRecord(DetailAction::Add); }},
        {"BtnDetayDuzelt", "&Yenile", [this] { detailRecord(DetailAction::Edit); }},
        {"BtnDetaySil", " &Sil  ", [this] { deleteDetail(); }},
        {"BtnDetaySec", " Se&ç ", [this] { m_selectMode ? selectRecord() : DBD->setFocus(); }},
        {"BtnDetayCogalt", "Ç&oğalt", [this] { detailRecord(DetailAction::Copy); }},
        {"BtnDetayYazdir", "Ya&zdır",
         [this] {
             // The "D" in front keeps the template of the detail list apart from that of the main
             // list; the popup menu opens it under the same name.
             if (m_detailSet)
                 forms::FormPrint::list(*m_detailSet, "D" + shortName(),
                                        m_design ? m_design->detailTitle() : m_caption, m_detailColumns);
         }},
        {"BtnDetayExcel", "&Excel", [] {}},
        {"BtnDetayYenile", "&Yenile", [this] { refreshDetail(); }},
    };
    for (const auto& [name, caption, run] : buttons) {
        auto* b = commandButton(page, name, caption);
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        bar->addWidget(b);
    }
    command("BtnDetayExcel")->setEnabled(false); // the spreadsheet output comes with the report issues
    layout->addLayout(bar);
}

// Reads the detail rows anew and then everything drawn from them: the grid first, then the count
// and the balance. Without a detail set there is nothing to do, and with one setDetail() has also
// made the model used here.
void TFStdAdo::refreshDetail() {
    if (!m_detailSet)
        return;
    m_detailSet->close();
    m_detailSet->open();
    m_detailModel->refresh();
    findChild<QLabel*>("LCountD")->setText(
        forms::ListQuery::countLabel(m_detailSet->recordCount(), 0, fw::App().IsEnglish));
    refreshBalance();
}

// Goes to the first row whose first column begins with the text. The comparison uses the text as
// shown, not the stored value; when no row fits, the selection stays where it is.
void TFStdAdo::searchDetail(const QString& text) {
    if (!m_detailSet || m_detailColumns.isEmpty() || !m_detailSet->hasField(m_detailColumns.first().field))
        return;
    const QString field = m_detailColumns.first().field;
    // Turkish rules turn "i" into "İ", so "izmir" finds "İzmir"; a plain toUpper() would look for
    // "IZMIR" and miss it.
    const QLocale turkish(QLocale::Turkish);
    for (int r = 0; r < m_detailSet->recordCount(); ++r)
        if (turkish
                .toUpper(TDDSet::displayText(m_detailSet->valueAt(r, field), m_detailSet->field(field).kind))
                .startsWith(turkish.toUpper(text))) {
            DBD->selectRow(r);
            return;
        }
}

// A detail row added, changed or copied in a small record window of its own fields.
void TFStdAdo::detailRecord(DetailAction action) {
    if (!m_detailSet || (m_design && m_design->detailReadOnly()))
        return;
    // The detail list has no rights of its own: each action needs the matching right of the main
    // form, and without it the call ends silently.
    const FormCommands::Command right = action == DetailAction::Add    ? FormCommands::Add
                                        : action == DetailAction::Edit ? FormCommands::Edit
                                                                       : FormCommands::Copy;
    if (!m_rights.value(right))
        return;
    const QModelIndex at = DBD->currentIndex();
    if (action != DetailAction::Add) {
        if (!at.isValid())
            return;
        // Editing and copying act on the dataset's current record, so it is first brought to the
        // row chosen in the grid.
        m_detailSet->moveTo(at.row());
    }
    // The dataset refuses by returning false. The exception is thrown before the window opens, so
    // nobody types into a record that cannot be written.
    if (action == DetailAction::Add && !m_detailSet->append())
        throw fw::ValidationError("Bu listeye kayıt eklenemez.");
    if (action == DetailAction::Edit && !m_detailSet->edit())
        throw fw::ValidationError("Bu listedeki kayıtlar değiştirilemez.");
    if (action == DetailAction::Copy)
        forms::FormRecord::cloneCurrent(*m_detailSet);
    // The window lives on the stack and exec() waits for it, which is why the handlers below may
    // refer to local variables.
    QDialog window(this);
    window.setObjectName("DetayKayit");
    window.setWindowTitle(m_design ? m_design->detailTitle() : m_caption);
    auto* layout = new QVBoxLayout(&window);
    auto* editors = new RecordEditors(m_detailSet, &window);
    QMap<QString, QString> captions;
    for (const FormDesign::Column& c : m_detailColumns)
        captions.insert(c.field.toUpper(), c.caption);
    editors->build(captions, {});
    editors->load();
    layout->addWidget(editors, 1);
    auto* buttons = new QHBoxLayout;
    auto* saveButton = commandButton(&window, "BtnKaydet", "&Kaydet");
    auto* cancelButton = commandButton(&window, "BtnVazgec", "&Vazgeç");
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, &window, [&] {
        // The window closes only when storing and saving have both gone through. Otherwise it
        // stays open with the typed values, and the user can correct them or give up.
        if (fw::Guarded([&] {
                editors->store();
                forms::FormRecord::save(*m_detailSet, {});
            }))
            window.accept();
    });
    connect(cancelButton, &QPushButton::clicked, &window, &QDialog::reject);
    // Escape and the window's close button end here as well as the cancel button. A record still
    // in edit or insert state is dropped, or the dataset would stay locked on it.
    if (window.exec() != QDialog::Accepted &&
        (m_detailSet->state() == fw::DataSetState::Edit || m_detailSet->state() == fw::DataSetState::Insert))
        m_detailSet->cancel();
    refreshDetail();
}

void TFStdAdo::deleteDetail() {
    if (!m_detailSet || !m_rights.value(FormCommands::Delete) || (m_design && m_design->detailReadOnly()))
        return;
    // The grid is read again after a failure too, so that it shows what is really stored; the
    // error then goes on to the caller.
    try {
        deleteSelectedRows(DBD, *m_detailSet);
    } catch (...) {
        refreshDetail();
        throw;
    }
    refreshDetail();
}

// ---- design ------------------------------------------------------------------------------------------

fw::FieldKind TFStdAdo::kindOf(const QString& field) const {
    // Asks the dataset first, then the schema catalog, and falls back to text. The catalog matters
    // at the start: readDesign() runs before the first query, when the dataset may not have its
    // fields yet.
    if (tDBG.hasField(field))
        return tDBG.field(field).kind;
    if (const fw::ColumnDef* c = fw::SchemaCatalog::instance().column(tDBG.eTableName, field))
        return c->kind;
    return fw::FieldKind::String;
}

// Turns the screen's own settings into defaults, lets the design override them and rebuilds all
// that follows from the columns. It runs in start() and again after the columns have been chosen,
// so each step has to replace what an earlier run left.
void TFStdAdo::readDesign() {
    FormDesign::Defaults defaults;
    defaults.caption = m_caption;
    defaults.list = m_designColumns;
    defaults.required = m_required;
    defaults.detail = m_detailColumns;
    defaults.recordDetail = m_recordDetailColumns;
    m_design = std::make_unique<FormDesign>(objectName(), defaults);
    // Only a row that nobody has supplied is looked up. The class name is passed without its
    // namespace: "formsui::TFGeneric" becomes "TFGeneric".
    if (m_variant == Variant::Dev && !rowSettings.set)
        rowSettings = forms::FormList::screenRow(objectName(), m_caption, tDBG.eTableName,
                                                 QString(metaObject()->className()).section("::", -1));
    if (m_variant == Variant::Dev)
        m_design->setRowSettings(rowSettings);
    m_columns = m_design->listColumns();
    if (m_variant != Variant::Dev) // the grid variant keeps them in its FORMLAR row, as it was given them
        m_required = m_design->requiredFields();
    // A limit set by the screen wins when it is above zero; otherwise the Dev variant takes the
    // standard limit and the others the one in the design.
    m_rowLimit = maxRows > 0                 ? maxRows
                 : m_variant == Variant::Dev ? forms::ListQuery::standardRowLimit()
                                             : m_design->rowLimit();
    if (m_design->opensMaximised())
        setWindowState(windowState() | Qt::WindowMaximized);
    m_title->setText(m_design->listTitle());
    QList<DataSetModel::Column> shown;
    for (const FormDesign::Column& c : m_columns) {
        DataSetModel::Column column{c.field, c.caption, readOnlyFields.contains(c.field.toUpper())};
        column.titleBackground = kTitle;
        column.titleColour = Qt::white;
        const fw::FieldKind kind = kindOf(c.field);
        // Yes-no fields count as numeric kinds but are not aligned as numbers.
        column.rightAligned = fw::isNumericKind(kind) && kind != fw::FieldKind::Boolean;
        // A field that is both lookup and calculated is shown as a lookup. Fields the dataset does
        // not know yet keep the plain look.
        if (tDBG.hasField(c.field) && tDBG.field(c.field).lookup) {
            column.background = kLookup;
            column.titleColour = Qt::yellow;
        } else if (tDBG.hasField(c.field) && tDBG.field(c.field).calculated) {
            column.background = kCalculated;
            column.titleColour = Qt::blue;
        }
        shown << column;
    }
    // The columns go into the model before the widths are set below, since a width can only be
    // given to a column that exists.
    m_model->setColumns(shown);
    QFont bold = DBG->horizontalHeader()->font();
    bold.setBold(true);
    DBG->horizontalHeader()->setFont(bold);
    for (int i = 0; i < m_columns.size(); ++i)
        DBG->setColumnWidth(i, m_columns[i].width);
    // The designed columns replace the ones setDetail() was given, also for printing and for the
    // captions of the detail window.
    if (m_detailSet) {
        m_detailColumns = m_design->detailColumns();
        QList<DataSetModel::Column> detail;
        for (const FormDesign::Column& c : m_detailColumns)
            detail.append({c.field, c.caption, {}, {}, QColor(0, 0, 128), Qt::white}); // navy titles
        m_detailModel->setColumns(detail);
        m_detailModel->setReadOnly(m_design->detailReadOnly());
    }
    if (m_recordDetailSet) {
        m_recordDetailColumns = m_design->recordDetailColumns();
        RDBD->setDesign(m_recordDetailColumns, m_design->recordDetailButtonColumn(),
                        m_design->recordDetailAutoColumn());
    }
    // Both need m_design and the new m_columns, so they come last.
    buildFilterRow();
    buildTabs();
}

// Replaces all filter edits with one per column. Text typed into the old ones is lost, so after a
// change of columns the list starts unfiltered, apart from the date filter set below.
void TFStdAdo::buildFilterRow() {
    qDeleteAll(m_filters);
    m_filters.clear();
    delete m_datePicker;
    m_datePicker = nullptr;
    // With the dataset closed and the table missing from the catalog, nobody can say that a field
    // does not exist; then no column is marked as missing.
    const bool known = tDBG.active() || fw::SchemaCatalog::instance().table(tDBG.eTableName);
    for (const FormDesign::Column& c : m_columns) {
        auto* edit = new QLineEdit(m_filterRow);
        edit->setObjectName("flt" + c.field);
        edit->setToolTip("Aramak istediğiniz bilgiyi yazarak Enter a basınız. " + c.field);
        QPalette p = edit->palette();
        const bool exists = tDBG.hasField(c.field) || !known ||
                            fw::SchemaCatalog::instance().column(tDBG.eTableName, c.field) ||
                            c.field == "HESAPKODU";
        // Nor is a secret narrowed down by prefix in the filter row.
        const bool calculated =
            (tDBG.hasField(c.field) && tDBG.field(c.field).calculated) || TDDSet::isSecretField(c.field);
        // A disabled edit is more than a look: requery() takes text from enabled edits only, so
        // missing, calculated and secret fields never get into the condition.
        if (!exists) {
            p.setColor(QPalette::Base, kMissing);
            edit->setEnabled(false);
        } else if (calculated) {
            p.setColor(QPalette::Base, Qt::lightGray);
            edit->setEnabled(false);
        } else {
            p.setColor(QPalette::Base, kFilter);
        }
        edit->setPalette(p);
        connect(edit, &QLineEdit::returnPressed, this, [this] { fw::Guarded([this] { requery(); }); });
        m_filters.insert(c.field.toUpper(), edit);
        // A child added to a parent that is already visible stays hidden until it is shown, which
        // matters when the row is rebuilt on an open form.
        edit->show();
    }
    const QString dateField = m_design->dateField();
    // The date filter works through the edit of the date column. When the design switches it on
    // but the list lacks that column, there is no place to put the date and the filter stays off.
    const bool dateFilter = m_design->dateFilterOn() && m_filters.contains(dateField);
    cbTarihFiltreVar->setVisible(dateFilter);
    if (dateFilter) {
        m_datePicker = new QDateEdit(m_filterRow);
        m_datePicker->setObjectName("dtp" + dateField);
        m_datePicker->setDisplayFormat("dd.MM.yyyy");
        m_datePicker->setCalendarPopup(true);
        // Set before the signal is connected, so the first date does not start a query.
        m_datePicker->setDate(fw::ProgramDate());
        m_datePicker->setVisible(false);
        // The picker only writes its date into the edit beneath it; requery() reads the edit, as
        // with any other column. While the box is not ticked the date has no effect.
        connect(m_datePicker, &QDateEdit::dateChanged, this, [this, dateField](const QDate& d) {
            if (!cbTarihFiltreVar->isChecked())
                return;
            m_filters.value(dateField)->setText(d.toString("dd.MM.yyyy"));
            fw::Guarded([this] { requery(); });
        });
        // A plain list opens on the program date. A form opened for a particular record must not
        // be narrowed like this, because that record may carry another date.
        if (m_startMode == 0) {
            // Without the blocker the tick would call dateFilterToggled() and query in the middle
            // of building. The callers of readDesign() query once themselves when it is finished.
            const QSignalBlocker quiet(cbTarihFiltreVar);
            cbTarihFiltreVar->setChecked(true);
            m_filters.value(dateField)->setText(fw::ProgramDate().toString("dd.MM.yyyy"));
            m_datePicker->setVisible(true);
        }
    }
    placeFilterRow();
}

// Lays each edit over its column, using the header's scrolled positions, and the date picker over
// the edit of the date field.
void TFStdAdo::placeFilterRow() {
    const int offset = DBG->verticalHeader()->isVisible() ? DBG->verticalHeader()->width() : 0;
    int x = 13;
    for (int i = 0; i < m_columns.size(); ++i) {
        QLineEdit* edit = m_filters.value(m_columns[i].field.toUpper());
        if (!edit)
            continue;
        const int position = DBG->horizontalHeader()->sectionViewportPosition(i);
        // The left edge is held at 13, clear of the clear button, which takes the first 12 pixels.
        // With a row header of 20 and a frame of 1, a column at 0 starts at 21; scrolled to -50 it
        // would start at -29 and is put at 13.
        x = std::max(13, offset + position + DBG->frameWidth());
        edit->setGeometry(x, 2, std::max(10, DBG->columnWidth(i) - 1), 26);
    }
    if (m_datePicker) {
        if (QLineEdit* under = m_filters.value(m_design->dateField()))
            m_datePicker->setGeometry(under->geometry());
        // The picker covers the edit of the date column, so it has to lie on top to take the
        // clicks.
        m_datePicker->raise();
    }
}

void TFStdAdo::buildTabs() {
    while (TabG->count() > 0)
        TabG->removeTab(0);
    // No tab text means no narrowing: the list shows the rows of all tabs until setTab() is
    // called.
    m_tabText.clear();
    const QString field = m_design->tabField();
    const bool known = tDBG.hasField(field) || fw::SchemaCatalog::instance().column(tDBG.eTableName, field);
    // Without a tab field, or with one the table does not have, the bar stays hidden and empty.
    if (field.isEmpty() || !known) {
        TabG->setVisible(false);
        return;
    }
    QStringList values;
    if (const QString sql = m_design->tabSql(); !sql.isEmpty()) {
        // The site's own statement from the design file: its first column names the tabs.
        auto q = fw::FSDM->DB.exec(sql);
        while (q.next())
            values << q.value(0).toString();
    }
    // The design makes the captions from the values read; the caption itself later goes to the
    // query as m_tabText.
    for (const QString& caption : m_design->tabCaptions(values))
        TabG->addTab(caption);
    if (m_design->tabWidth() > 0)
        TabG->setStyleSheet(QString("QTabBar::tab { width: %1px; }").arg(m_design->tabWidth()));
    TabG->setVisible(true);
}

// Sets the buttons by the group's rights first and then takes away what the dataset does not
// allow; the second step never gives anything back. The methods later ask m_rights or the state of
// a button, so this has to run before a record is opened.
void TFStdAdo::applyRights() {
    const fw::AppContext& app = fw::App();
    m_rights = app.SecurityOn ? FormCommands::enabled(app.UserGroup, m_caption)
                              : QVector<bool>(FormCommands::Count, true);
    // The positions must match those of FormCommands, because the right at index i switches the
    // button at index i.
    const QStringList names{"NewRec",   "EditRec",  "DeleteRec", "SelectRec",
                            "CloneRec", "PrintRec", "Report",    "BtnDetay"};
    for (int i = 0; i < names.size(); ++i)
        command(names[i])->setEnabled(m_rights[i]);
    // A copy is an insert too, so both buttons depend on the same flag.
    if (!(tDBG.eAllowedUpdateKinds & fw::ukInsert)) {
        command("NewRec")->setEnabled(false);
        command("CloneRec")->setEnabled(false);
    }
    if (!(tDBG.eAllowedUpdateKinds & fw::ukDelete))
        command("DeleteRec")->setEnabled(false);
    if (!(tDBG.eAllowedUpdateKinds & fw::ukModify))
        command("EditRec")->setEnabled(false);
    command("BtnDetay")->setVisible(m_detailSet != nullptr);
    if (QPushButton* reports = command("RaporSec"))
        reports->setEnabled(m_rights[FormCommands::PrintRecord]);
    // Typing into the cells of the list follows the edit button, so it cannot be used where
    // editing is denied; the design can forbid it as well.
    m_model->setReadOnly(!command("EditRec")->isEnabled() || m_design->listReadOnly());
    findChild<QPushButton*>("GuvenlikImage")->setVisible(app.SecurityOn);
    // The log button shows when the connection in use has a user code: the dataset's own
    // connection if it has one, otherwise the shared one.
    findChild<QPushButton*>("LogImage")
        ->setVisible(!tDBG.connection() ? !fw::FSDM->DB.eUserCode.isEmpty()
                                        : !tDBG.connection()->eUserCode.isEmpty());
    fw::Rights::RecordFormName(m_caption);
}

// ---- opening -----------------------------------------------------------------------------------------

void TFStdAdo::start(int startMode, const QString& filter, const QVariantList& values) {
    // Opens the form once, after the derived screen has set it up. beforeStart() is the last
    // chance to change table, filter or detail sets, since the design and the query read them
    // right after it.
    m_startMode = startMode;
    m_started = true;
    beforeStart();
    // The caller's condition is added to the screen's own. "A=1 OR A=2" and "B=?" become "(A=1 OR
    // A=2) AND (B=?)"; without the brackets the OR would let other rows through. The values are
    // appended in the same order as the question marks.
    if (!filter.trimmed().isEmpty()) {
        tDBG.eFilter =
            tDBG.eFilter.trimmed().isEmpty() ? filter : "(" + tDBG.eFilter + ") AND (" + filter + ")";
        filterValues += values;
    }
    // A form opened only to add needs no rows: the condition matches none, and the values go with
    // the question marks they belonged to.
    if (startMode == -1) {
        tDBG.eFilter = "1=0";
        filterValues.clear();
    }
    // The design comes first because the query takes its row limit, columns, filters and date
    // field from it.
    readDesign();
    requery();
    // The editors are built after the query, when the fields exist, and only once.
    if (!m_editors->built()) {
        QMap<QString, QString> captions;
        for (const FormDesign::Column& c : m_columns)
            captions.insert(c.field.toUpper(), c.caption);
        m_editors->build(captions, m_required);
        editorsBuilt();
    }
    applyRights();
    // Modes 1 and -1 go to the record page here, before showRecordPage() runs, which therefore
    // does not note a page to return to.
    PC->setCurrentIndex(std::abs(startMode) <= 2 ? std::abs(startMode) : 0);
    if (startMode == -1) {
        addRecord();
    } else if (startMode == 1) {
        // Editing needs a match. Without one the user is told, and the form goes on with a new
        // record.
        if (tDBG.isEmpty()) {
            fw::ShowWarning("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!");
            addRecord();
        } else {
            editRecord();
        }
    } else {
        PC->setCurrentIndex(0);
        DBG->setFocus();
    }
}

// ---- requery -----------------------------------------------------------------------------------------

void TFStdAdo::requery() {
    // Pending edits are posted first; a record that cannot be saved stays, and so does the list.
    if (editing()) {
        try {
            // On the record page the typed values are still in the editors, so the full save with
            // its checks and hooks is needed. Elsewhere the edit was made in a cell of the list
            // and is already in the dataset.
            if (PC->currentIndex() == 1) {
                saveRecordPage();
                PC->setCurrentIndex(m_previousPage == 1 ? 0 : m_previousPage);
            } else {
                forms::FormRecord::save(tDBG, m_required);
            }
        } catch (const fw::ValidationError& e) {
            // The prefix is put in front only when the message does not have it already. The
            // exception ends requery() before anything is read, so the list and the edit stay as
            // they were.
            throw fw::ValidationError(
                e.message.startsWith("Kayıt yapılamadı") ? e.message : "Kayıt yapılamadı : " + e.message);
        }
    }
    // Gathers the whole state of the form into one description, from which the statement is built.
    // A new way of narrowing the list belongs here, otherwise the comparison below cannot notice
    // it.
    forms::ListQuery::Settings s;
    s.table = tDBG.eTableName;
    s.columns = tDBG.eColumns;
    s.distinct = tDBG.eDistinct;
    s.filter = tDBG.eFilter;
    s.filterValues = filterValues;
    s.order = tDBG.eOrder;
    s.rowLimit = m_rowLimit;
    for (const FormDesign::Column& c : m_columns) {
        forms::ListQuery::Column column;
        column.field = c.field.toUpper();
        column.kind = kindOf(column.field);
        if (tDBG.hasField(column.field)) {
            const fw::DataField& f = tDBG.field(column.field);
            column.calculated = f.calculated;
            // For a field fetched from another dataset the list has to know where its text comes
            // from: the key on this side, the other table, its key and the field shown.
            if (f.lookup && f.lookupDataSet) {
                column.lookup.keyField = f.keyField;
                column.lookup.table = f.lookupDataSet->eTableName;
                column.lookup.lookupKey = f.lookupKeyField;
                column.lookup.resultField = f.lookupResultField;
                column.lookup.resultKind = f.lookupDataSet->hasField(f.lookupResultField)
                                               ? f.lookupDataSet->field(f.lookupResultField).kind
                                               : fw::FieldKind::String;
            }
        }
        s.grid << column;
        // Only enabled, filled edits count; an empty one sets no condition.
        if (QLineEdit* edit = m_filters.value(column.field);
            edit && edit->isEnabled() && !edit->text().isEmpty())
            s.typed.insert(column.field, edit->text());
    }
    // The names come from the open dataset and from the catalog, so fields are known before the
    // first open as well. Those found in both appear twice.
    for (const fw::DataField& f : tDBG.fields())
        s.fields << f.name.toUpper();
    if (const fw::TableDef* table = fw::SchemaCatalog::instance().table(tDBG.eTableName))
        for (const fw::ColumnDef& c : table->columns)
            s.fields << c.name;
    if (m_design) {
        s.dateField = m_design->dateField();
        s.dateHasTime = m_design->dateHasTime();
        s.tabField = m_design->tabField();
    }
    s.bothNames = fw::ReadParam("Onburo", "Listede Isim Ararken 1. ve 2. Kisi de Birlikte Ara", "1") == "1";
    s.tabText = m_tabText;
    s.extraFilter = m_extra;
    s.sortField = m_sortField;
    s.today = fw::ProgramDate();
    const forms::ListQuery::Statement st =
        forms::ListQuery::build(s, tDBG.connection() ? tDBG.connection()->dialect() : fw::FSDM->DB.dialect());
    // The read is skipped when statement and values are the same and the dataset is open, so
    // pressing the filter button twice reads once. Code that has changed the table by other means
    // must call tDBG.close() first to get fresh rows.
    if (!tDBG.active() || st.sql != m_openedSql || st.values != m_openedValues) {
        tDBG.close();
        tDBG.CommandText = st.sql;
        tDBG.Params = st.values;
        tDBG.open();
        m_openedSql = st.sql;
        m_openedValues = st.values;
    }
    // Done even without a new read, because a save just before may have changed the rows in
    // memory.
    refreshList();
    LCount->setText(forms::ListQuery::countLabel(tDBG.recordCount(), st.limit, fw::App().IsEnglish));
}

// Shows the rows as the dataset has them and keeps the current row. The row number is taken before
// the model is refreshed, since the refresh can move the selection; a number that no longer exists
// falls back to the first row.
void TFStdAdo::refreshList() {
    const int row = tDBG.recNo();
    m_model->refresh();
    if (row >= 0 && row < tDBG.recordCount())
        DBG->selectRow(row);
    else if (!tDBG.isEmpty())
        DBG->selectRow(0);
    // Until a column has been chosen, the search looks in the first one.
    if (LBul->text().isEmpty() && !m_columns.isEmpty())
        LBul->setText(m_columns.first().field);
}

void TFStdAdo::setTab(int index) {
    if (index < 0 || index >= TabG->count())
        return;
    TabG->setCurrentIndex(index);
    m_tabText = TabG->tabText(index);
    requery();
}

void TFStdAdo::setExtraFilter(const QString& condition) {
    // Spaces at the ends do not count as a change, so an unchanged condition starts no query.
    if (condition.trimmed() == m_extra)
        return;
    m_extra = condition.trimmed();
    EkFilitre->setText(m_extra);
    requery();
}

// Sorts by a column, and a second click on the same one returns to the screen's own order. Apart
// from HESAPKODU only stored, non-secret fields of the dataset are accepted: sorting by a secret
// would give away its order.
void TFStdAdo::sortBy(const QString& fieldIn) {
    const QString field = fieldIn.toUpper();
    if (field != "HESAPKODU" &&
        (!tDBG.hasField(field) || !tDBG.field(field).isData() || TDDSet::isSecretField(field)))
        return;
    m_sortField = m_sortField == field ? QString() : field;
    for (int i = 0; i < m_columns.size(); ++i) {
        const DataSetModel::Column& c = m_model->columns()[i];
        // The colours of lookup and calculated columns say what they are, so the sort colour does
        // not replace them; the sorting itself still takes place.
        if (c.background == kLookup || c.background == kCalculated)
            continue;
        m_model->setColumnLook(i, m_columns[i].field.toUpper() == m_sortField ? kSorted : QColor(),
                               c.titleBackground, c.titleColour);
    }
    requery();
}

// The tick only fills or empties the edit of the date column. A date already typed there is kept
// when the filter is switched on; switching it off clears the edit, so all dates come back.
void TFStdAdo::dateFilterToggled(bool on) {
    const QString field = m_design->dateField();
    QLineEdit* edit = m_filters.value(field);
    if (!edit)
        return;
    if (m_datePicker)
        m_datePicker->setVisible(on);
    if (on) {
        if (edit->text().isEmpty())
            edit->setText(m_datePicker ? m_datePicker->date().toString("dd.MM.yyyy")
                                       : fw::ProgramDate().toString("dd.MM.yyyy"));
    } else {
        edit->clear();
    }
    requery();
}

// ---- search ------------------------------------------------------------------------------------------

void TFStdAdo::search(const QString& text) {
    // Looks through the loaded rows only, without asking the database, and stops at the first
    // whose shown text begins with the one typed. When nothing fits, the current row stays.
    if (tDBG.isEmpty())
        return;
    if (text.isEmpty()) {
        DBG->selectRow(0);
        return;
    }
    const QString field = LBul->text().isEmpty() ? m_columns.value(0).field : LBul->text();
    if (!tDBG.hasField(field) || TDDSet::isSecretField(field)) // a secret is never found by its prefix
        return;
    const fw::FieldKind kind = tDBG.field(field).kind;
    if (fw::isDateKind(kind) && kind != fw::FieldKind::Time) {
        // A date counts as whole with day and month or with the year too. "05.03" is checked in
        // the program date's year, so "29.02" is refused outside a leap year. The year is used for
        // this check only: the search still takes "05.03" as a prefix and finds it in any year.
        const bool whole =
            (text.size() == 5 &&
             QDate::fromString(text + "." + QString::number(fw::ProgramDate().year()), "dd.MM.yyyy")
                 .isValid()) ||
            (text.size() == 10 && QDate::fromString(text, "dd.MM.yyyy").isValid());
        if (!whole)
            throw fw::ValidationError("Tarihi Lütfen Tam Giriniz !");
    }
    const QLocale turkish(QLocale::Turkish);
    const QString wanted = turkish.toUpper(text);
    for (int r = 0; r < tDBG.recordCount(); ++r) {
        const QString shown = TDDSet::displayText(tDBG.valueAt(r, field), kind);
        if (turkish.toUpper(shown).startsWith(wanted)) {
            DBG->selectRow(r);
            // Selecting a row that is already current sends no signal, so the dataset is moved
            // here explicitly.
            tDBG.moveTo(r);
            return;
        }
    }
}

// Lets the arrow keys, Home and End move through the list while the cursor stays in the search
// edit. These keys are used up here; the rest go on to the edit as usual.
bool TFStdAdo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EAra && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int rows = tDBG.recordCount();
        int row = currentRow();
        switch (key) {
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = rows - 1;
            break;
        case Qt::Key_Up:
            row = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(rows - 1, row + 1);
            break;
        default:
            return QDialog::eventFilter(watched, event);
        }
        // On an empty list End and Down come to -1, and nothing is selected.
        if (row >= 0)
            DBG->selectRow(row);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- records -----------------------------------------------------------------------------------------

bool TFStdAdo::editing() const {
    // Changed rows of the record count as editing too, even when tDBG itself is at rest, because
    // they are kept until the record is saved. Without this, closing or filtering would lose them
    // unnoticed.
    return tDBG.state() == fw::DataSetState::Edit || tDBG.state() == fw::DataSetState::Insert ||
           (m_recordDetailSet && m_recordDetailSet->hasPendingUpdates());
}

int TFStdAdo::currentRow() const {
    // The list's row goes first, since the dataset does not follow it during an edit; without a
    // current row in the list the dataset's position counts.
    const QModelIndex at = DBG->currentIndex();
    return at.isValid() ? at.row() : tDBG.recNo();
}

void TFStdAdo::showRecordPage() {
    // Callers put the dataset into edit or insert state first, because the editors load its
    // current record. The page to return to is noted only when coming from another page; otherwise
    // the form would later return to the record page itself.
    if (PC->currentIndex() != 1)
        m_previousPage = PC->currentIndex();
    m_editors->load();
    RDBD->reload(); // the record's own rows
    PC->setCurrentIndex(1);
    for (const QString& name : {"BtnKaydet", "BtnKaydetYeni", "BtnKaydetYazdir"})
        command(name)->setEnabled(true);
    command("BtnSatirSil")->setEnabled(m_recordDetailSet != nullptr);
    if (QWidget* first = m_editors->findChild<QWidget*>())
        first->setFocus();
}

void TFStdAdo::backFromRecord() {
    refreshList();
    // Never goes back to page 1; the list takes its place.
    PC->setCurrentIndex(m_previousPage == 1 ? 0 : m_previousPage);
}

void TFStdAdo::addRecord() {
    // The button's state guards only the form opened as a list. A form opened for a single record
    // may add one although its button is off, since it was opened for that purpose.
    if (!command("NewRec")->isEnabled() && m_started && m_startMode != -1 && m_startMode != 1)
        return;
    // Adding needs an open dataset but no rows, so no list is read for it.
    if (!tDBG.active())
        tDBG.openEmpty();
    if (!tDBG.append())
        throw fw::ValidationError("Bu listeye kayıt eklenemez.");
    showRecordPage();
}

void TFStdAdo::editRecord() {
    if (tDBG.isEmpty() || (!m_rights.value(FormCommands::Edit) && m_startMode == 0))
        return;
    const int row = currentRow();
    // The edit acts on the dataset's current record, which is first set to the row the user sees
    // as current.
    if (row >= 0)
        tDBG.moveTo(row);
    if (!tDBG.edit())
        throw fw::ValidationError("Bu listedeki kayıtlar değiştirilemez.");
    showRecordPage();
}

void TFStdAdo::cloneRecord() {
    if (!command("CloneRec")->isEnabled())
        return;
    const int row = currentRow();
    // The copy is made from the dataset's current record, so it has to stand on the chosen row
    // first.
    if (row >= 0)
        tDBG.moveTo(row);
    forms::FormRecord::cloneCurrent(tDBG);
    showRecordPage();
}

// The record page's values into the record, then its checks and the post.
void TFStdAdo::saveRecordPage() {
    // The order matters: the editors give back their texts, the required fields are checked, the
    // screen's beforeSave() runs, then the record is written. An exception at any step ends the
    // save, the record stays open and afterSave() does not run.
    m_editors->store();
    if (editing())
        forms::FormRecord::checkRequired(tDBG, m_required); // before a screen's own save too
    beforeSave();
    if (m_recordDetailSet) {
        // A row that was added but never filled in is removed first, or it would be saved as an
        // empty line of the record.
        RDBD->dropUntouchedRow();
        forms::FormRecord::save(tDBG, m_required, *m_recordDetailSet);
        RDBD->refresh();
    } else {
        forms::FormRecord::save(tDBG, m_required);
    }
    afterSave();
}

// Once saved, a form opened for one record ends with accept() and leaves the value of the first
// field in SelectedKey for its caller; a form opened as a list returns to its page.
void TFStdAdo::save() {
    saveRecordPage();
    if (m_startMode == 1 || m_startMode == -1) {
        SelectedKey = tDBG.fields().isEmpty() ? QString() : tDBG.asString(tDBG.fields().first().name);
        accept();
        return;
    }
    backFromRecord();
}

// Saves, then stays on the record page with an empty record, so a series can be entered without
// going through the list.
void TFStdAdo::saveAndNew() {
    saveRecordPage();
    refreshList();
    if (!m_rights.value(FormCommands::Add)) {
        backFromRecord(); // saved; a new one is for those who may add
        return;
    }
    if (!tDBG.append())
        throw fw::ValidationError("Bu listeye kayıt eklenemez.");
    // The editors and the rows still show the saved record and have to be loaded again from the
    // new one.
    m_editors->load();
    RDBD->reload();
}

// The record is saved before it is printed, so a failed save prints nothing. A form opened for one
// record stays on its page afterwards.
void TFStdAdo::saveAndPrint() {
    saveRecordPage();
    refreshList();
    printRecord();
    if (m_startMode != 1 && m_startMode != -1)
        backFromRecord();
}

void TFStdAdo::cancelRecord() {
    // The record is cancelled before its rows are read again, so that they are read for the record
    // that is then current.
    tDBG.cancel();
    RDBD->reload(); // the rows as stored: nothing typed in them is kept
    if (m_startMode == 1 || m_startMode == -1) {
        reject();
        return;
    }
    backFromRecord();
}

void TFStdAdo::deleteRecords() {
    // Only from the list page: on the others the selected rows are out of sight.
    if (PC->currentIndex() != 0 || tDBG.isEmpty() || !command("DeleteRec")->isEnabled())
        return;
    // The list is refreshed after a failure as well, and the error goes on to the user.
    try {
        deleteSelectedRows(DBG, tDBG);
    } catch (...) {
        refreshList();
        throw;
    }
    refreshList();
    LCount->setText(forms::ListQuery::countLabel(tDBG.recordCount(), 0, fw::App().IsEnglish));
}

// Ends the form with the chosen record in select mode; otherwise it only puts the cursor into the
// list.
void TFStdAdo::selectRecord() {
    if (!m_rights.value(FormCommands::Select))
        return;
    if (!m_selectMode) {
        DBG->setFocus();
        return;
    }
    // Enter reaches this method from every edit on the list page. In a filter edit with text it
    // means "filter", so the list is read and the form stays open; in the search edit it takes the
    // row that was found.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget());
        edit && !edit->text().isEmpty() && edit != EAra) {
        requery();
        return;
    }
    const int row = currentRow();
    if (row < 0 || tDBG.fields().isEmpty())
        return;
    // The key is the first field of the dataset, as shown text. The result 99 differs from both
    // accept() and reject(), so a caller can tell a choice from other endings.
    SelectedKey =
        TDDSet::displayText(tDBG.valueAt(row, tDBG.fields().first().name), tDBG.fields().first().kind);
    done(99);
}

void TFStdAdo::showDetail() {
    if (!m_detailSet)
        return;
    refreshDetail();
    PC->setTabText(2, m_design ? m_design->detailTitle() : m_caption);
    PC->setCurrentIndex(2);
    refreshBalance();
}

// Adds up BORC minus ALACAK over the loaded detail rows and clears the label when either field is
// missing. Rows of 100 and 0, then 0 and 30.5, give "Bakiye : 69,50"; an empty value counts as
// zero.
void TFStdAdo::refreshBalance() {
    if (!m_detailSet || !m_detailSet->hasField("BORC") || !m_detailSet->hasField("ALACAK")) {
        DBakiye->clear();
        return;
    }
    double balance = 0;
    for (int r = 0; r < m_detailSet->recordCount(); ++r)
        balance += m_detailSet->valueAt(r, "BORC").toDouble() - m_detailSet->valueAt(r, "ALACAK").toDouble();
    DBakiye->setText("Bakiye : " + QLocale(QLocale::Turkish).toString(balance, 'f', 2));
}

// ---- prints ------------------------------------------------------------------------------------------

void TFStdAdo::printRecord() {
    // A record being entered can be printed although the list has no rows yet.
    if (tDBG.isEmpty() && !editing())
        throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
    const QMap<QString, QString> prints = m_design->recordPrints();
    // Without a listed print the form's short name is the template, a single one is taken as it
    // is, and from two on the user chooses.
    QString base = prints.isEmpty() ? shortName() : prints.first();
    if (prints.size() >= 2) {
        TFRPFSec chooser(prints, this);
        if (chooser.exec() != QDialog::Accepted)
            return;
        base = chooser.chosen();
    }
    const bool banded = m_design->bandedRecordPrint();
    // During an edit the dataset already stands on the right record and must not be moved.
    if (!editing() && currentRow() >= 0)
        tDBG.moveTo(currentRow());
    // The text form takes the detail page's rows, else the record's own rows; the banded one the record's
    // own rows first.
    forms::FormPrint::record(tDBG,
                             banded ? (m_recordDetailSet ? m_recordDetailSet : m_detailSet)
                                    : (m_detailSet ? m_detailSet : m_recordDetailSet),
                             shortName(), base, banded);
}

void TFStdAdo::chooseReport() {
    // A pending edit is saved first, so the reports work on stored values.
    if (editing())
        save();
    if (!editing() && currentRow() >= 0)
        tDBG.moveTo(currentRow());
    // The chooser works on tDBG itself, so the row is noted and set again once it is closed.
    const int row = tDBG.recNo();
    outputui::TFRaporSec::Data data;
    data.list = &tDBG;
    // The record's own rows are the first detail when there are some, and the detail page's rows
    // then come second; without them the detail page's rows move up to first place.
    data.detail = m_recordDetailSet ? m_recordDetailSet : m_detailSet;
    data.detail2 = m_recordDetailSet ? m_detailSet : nullptr;
    outputui::TFRaporSec chooser(objectName(), data, [this] {
        QList<int> rows;
        for (const QModelIndex& at : DBG->selectionModel()->selectedRows())
            rows << at.row();
        std::sort(rows.begin(), rows.end());
        // A selection counts from two rows on. With one row or none selected, the report gets the
        // current row.
        return rows.size() > 1 ? rows : QList<int>{currentRow()};
    }, this);
    chooser.exec();
    tDBG.moveTo(row);
}

void TFStdAdo::printList() {
    outputui::TFLCTuru kind(this);
    if (kind.exec() != QDialog::Accepted)
        return;
    if (tDBG.isEmpty())
        throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
    const QString title = m_design->listTitle();
    if (!fw::AskYesNoCancel(title + " " + fw::Translate("Yazdırılacaktır. Emin misiniz ? ")))
        return;
    forms::FormPrint::list(tDBG, shortName(), title, m_columns);
}

// ---- menu, designer ----------------------------------------------------------------------------------

void TFStdAdo::openTemplate(const QString& file) {
    // Templates and design files shape the form for everyone, so the system password is asked
    // before the file is opened.
    if (!fw::AskSystemPassword())
        return;
    const QString path = fw::InstallFolder::path(file);
    if (!fwui::DesktopTools::openInTextEditor(path))
        fw::ShowInfo("Metin düzenleyici bulunamadı; dosyayı elle düzenleyiniz: " + path);
}

// Builds the menu anew at each opening, so it follows the present design, sort order and detail
// set. The order of the items matters: applyMenuRights() knows them by position only, so a new
// item among the first ones shifts the rights of those after it.
void TFStdAdo::popupMenu(const QPoint& at) {
    QMenu menu(this);
    menu.setObjectName("PopupMenu");
    auto add = [&](const QString& caption, std::function<void()> run, bool enabled = true) {
        QAction* a = menu.addAction(caption, this, [run] { fw::Guarded(run); });
        a->setEnabled(enabled);
    };
    add("Kayıt Tarihçesi (Log)", [this] { recordHistory(); });
    add("Liste Çıktısı Dizaynını Göster", [this] { openTemplate("Tsr/" + shortName() + ".Lst"); });
    add("Liste Çıktısını Otomaik Dizayn Et", [this] {
        if (!fw::AskYesNo("Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak"))
            return;
        forms::FormPrint::redesignList(shortName(), m_design->listTitle(), m_columns, tDBG);
        fw::ShowInfo("Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı");
    });
    add("Kayıt Yaz Formu Dizaynı", [this] { openTemplate("Tsr/" + shortName() + ".Rpf"); });
    add(
        "Detay Listesi Rapor Dizaynı", [this] { openTemplate("Tsr/D" + shortName() + ".Lst"); }, m_detailSet);
    add(
        "Detay Listesi Kayıt Yaz Formu ", [this] { openTemplate("Tsr/D" + shortName() + ".Rpf"); },
        m_detailSet);
    add("Formda Gözükecek Alanları Seç", [this] { chooseColumns(); });
    add("Form Tasarım Dosyasını Aç", [this] { openTemplate("Tnm/" + shortName() + ".tnm"); });
    add("Form Tasarımını Kaydet", [this] {
        // A copy of the columns takes the widths as the user has dragged them and goes to the
        // design; m_columns keeps its old widths.
        QList<FormDesign::Column> columns = m_columns;
        for (int i = 0; i < columns.size(); ++i)
            columns[i].width = DBG->columnWidth(i);
        m_design->setListColumns(columns);
    });
    add(
        "Language Design", [] {}, false);
    add("Tüm Kayıtları Seçili Yap", [this] { DBG->selectAll(); });
    add("Aktif Parametreler", [this] {
        fw::ShowInfo("Kayıt sayısı sınırı : " + QString::number(m_rowLimit) + "\nTarih filtresi : " +
                     (m_design->dateFilterOn() ? m_design->dateField() : QString("Yok")) +
                     "\nSıralama : " + (m_sortField.isEmpty() ? tDBG.eOrder : m_sortField));
    });
    add("Telefon Rehberi", [this] { TFRehber::open(this); });
    add("Hesap Makinesi", [] {
        if (!fwui::DesktopTools::openCalculator())
            fw::ShowInfo("Hesap makinesi bulunamadı.");
    });
    add("Yetki Tanımları", [this] { TFYetkiT::open(m_caption, this); });
    add(
        "Rapor Tasarımı", [] {}, false); // the report designer comes with the banded reports
    // Called at this point on purpose: what is added below is not subject to the group's menu
    // rights.
    applyMenuRights(&menu);
    add("Adres ve Tel Rehberi", [this] { TFRehber::open(this); });
    addMenuItems(&menu); // a screen's own, after the ones the rights count
    menu.exec(DBG->viewport()->mapToGlobal(at));
}

// The form's menu items follow the group's row of caption + " Menu" while the security system is on.
void TFStdAdo::applyMenuRights(QMenu* menu) const {
    const fw::AppContext& app = fw::App();
    if (!app.SecurityOn)
        return;
    // The item's position is its key: the history item is 0, the list template 1 and so on. Items
    // are only switched off, so one that was disabled for another reason stays disabled.
    const QList<QAction*> items = menu->actions();
    for (int k = 0; k < items.size(); ++k)
        if (!FormCommands::menuItemEnabled(app.UserGroup, m_caption, k))
            items[k]->setEnabled(false);
}

void TFStdAdo::chooseColumns() {
    if (!fw::AskSystemPassword())
        return;
    QStringList fields;
    for (const fw::DataField& f : tDBG.fields())
        fields << f.name;
    TFKolonD chooser(fields, m_columns, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    QList<FormDesign::Column> chosen = chooser.chosen();
    // All chosen columns get the same width, worked out from the width of the list and their
    // number; earlier widths are not kept.
    const int width = FormDesign::chosenColumnWidth(DBG->width(), int(chosen.size()));
    for (FormDesign::Column& c : chosen)
        c.width = width;
    // The choice goes to the design first, because readDesign() makes a new design object and
    // takes the columns from there. requery() then builds the statement for the new columns.
    m_design->setListColumns(chosen);
    readDesign();
    requery();
}

// Opens the log of the current row. The record is identified by the shown text of its first field,
// as in selectRecord(), so that field has to be the key of the table.
void TFStdAdo::recordHistory() {
    if (tDBG.isEmpty() || tDBG.fields().isEmpty())
        return;
    const int row = currentRow();
    const QString key =
        TDDSet::displayText(tDBG.valueAt(row, tDBG.fields().first().name), tDBG.fields().first().kind);
    TFLog::openHistory(tDBG.TableNameFind(), key, this);
}

// ---- closing -----------------------------------------------------------------------------------------

void TFStdAdo::keyPressEvent(QKeyEvent* event) {
    // Enter chooses a record only in select mode and on the list page; everywhere else it keeps
    // its usual meaning.
    if (m_selectMode && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        PC->currentIndex() == 0) {
        fw::Guarded([this] { selectRecord(); });
        return;
    }
    if (event->key() == Qt::Key_F11 && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        fw::Guarded([this] { TFRehber::open(this); });
        return;
    }
    // QDialog would close the whole form on Escape. On the record page it gives up only the
    // record, just as the cancel button does.
    if (event->key() == Qt::Key_Escape && PC->currentIndex() == 1) {
        fw::Guarded([this] { cancelRecord(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFStdAdo::closeEvent(QCloseEvent* event) {
    if (editing()) {
        // A record being written is saved, or the form stays open on it: nothing typed is lost.
        const bool saved = fw::Guarded([this] { saveRecordPage(); });
        // The user is taken to the record page, where the value that stopped the save can be
        // corrected, and the close is called off.
        if (!saved) {
            PC->setCurrentIndex(1);
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

// accept(), reject() and select mode's 99 all end here, so the tab disappears as soon as the form
// is finished, even while the object lives on.
void TFStdAdo::done(int result) {
    if (FormTabs* tabs = FormTabs::current())
        tabs->removeForm(this);
    QDialog::done(result);
}

} // namespace formsui
