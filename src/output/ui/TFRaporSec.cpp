/*
 * Lists the report designs of one form and runs the chosen one over that form's open datasets.
 * Showing and printing share eachRow, which loads the design, puts the list on each chosen row and
 * hands every prepared report to the caller's output function. The design buttons work on the
 * files through m_chooser and then refill the list, so the selection follows the file just copied,
 * renamed or created. The datasets are borrowed from the form and must outlive the dialog.
 */
#include "TFRaporSec.h"

#include "AppContext.h"
#include "BandedOutput.h"
#include "BandedReports.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "RawPrinter.h"
#include "TDDSet.h"
#include "TemplateEngine.h"
#include "TemplateState.h"
#include "TouchButtons.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace outputui {

TFRaporSec::TFRaporSec(const QString& formName, const Data& data, std::function<QList<int>()> rows,
                       QWidget* parent)
    : QDialog(parent), m_chooser(formName), m_data(data), m_rows(std::move(rows)) {
    setObjectName("FRaporSec");
    setWindowTitle("Rapor Seç");
    resize(560, 560);
    // The numbers 1 to 4 are the slots the datasets are bound to, so their order matters. Members
    // of Data default to null, and eachRow copes with a missing list.
    m_chooser.bind(1, data.list);
    m_chooser.bind(2, data.detail);
    m_chooser.bind(3, data.detail2);
    m_chooser.bind(4, data.balance);
    auto* layout = new QVBoxLayout(this);
    FileList = fwui::touchList("FileList", this);
    layout->addWidget(FileList, 1);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel("Yazıcı", this));
    CBPrinter = new QComboBox(this);
    CBPrinter->setObjectName("CBPrinter");
    CBPrinter->setEditable(true);
    CBPrinter->addItems(output::RawPrinter::installedPrinters());
    CBPrinter->setCurrentText(output::ReportChooser::standardPrinter());
    printerRow->addWidget(CBPrinter, 1);
    layout->addLayout(printerRow);
    layout->addLayout(fwui::TouchButtons::row(this, {{"&Ekran", [this] { showReports(); }},
                                                     {"&Yazıcı", [this] { printReports(); }},
                                                     {"Seçilen Yazıcıyı Sabitle", [this] { fixPrinter(); }},
                                                     {"&Kapat", [this] { accept(); }}}));
    TasPanel = new QWidget(this);
    TasPanel->setObjectName("TasPanel");
    auto* design = fwui::TouchButtons::row(TasPanel, {{"K&opyala", [this] { copyReport(); }},
                                                      {"Rapor Sil", [this] { deleteReport(); }},
                                                      {"&Ad Değiştir", [this] { renameReport(); }},
                                                      {"&Tasarla", [this] { designReport(); }},
                                                      {"Yeni Rapor", [this] { newReport(); }}});
    design->setContentsMargins(0, 0, 0, 0);
    TasPanel->setLayout(design);
    layout->addWidget(TasPanel);
    // Below level 5 the panel is hidden and the window gives up the panel's height, so that the
    // list does not stretch into the gap.
    if (fw::App().UserLevel < 5) { // designs are not for everyone
        TasPanel->hide();
        resize(width(), height() - TasPanel->sizeHint().height());
    }
    refresh();
}

QString TFRaporSec::selected() const {
    return FileList->currentItem() ? FileList->currentItem()->text() : QString();
}

// Rebuilds the list and selects the given name. Without a match, as after a delete, where no name
// is passed, the first report is chosen, so selected() is empty only when there are no reports.
void TFRaporSec::refresh(const QString& select) {
    FileList->clear();
    FileList->addItems(m_chooser.files());
    const auto found = FileList->findItems(select, Qt::MatchExactly);
    if (!found.isEmpty())
        FileList->setCurrentItem(found.first());
    else if (FileList->count() > 0)
        FileList->setCurrentRow(0);
}

// One report a chosen row, the row made the list's current record.
void TFRaporSec::eachRow(const std::function<void(const output::PreparedReport&)>& out) {
    if (selected().isEmpty())
        return;
    // Loaded once ahead of the loop, so every row is prepared from the same state of the design.
    const output::BandedDesign design = m_chooser.load(selected());
    QList<int> rows = m_rows ? m_rows() : QList<int>{};
    // With no chosen rows the list's current record stands in; with no list either, nothing is
    // output.
    if (rows.isEmpty() && m_data.list)
        rows << m_data.list->recNo();
    for (int row : rows) {
        // The move must come before prepare, which works from the bound datasets. Rows {2, 5} give
        // a report at 2, then one at 5, and the list stays on 5 afterwards. A negative row skips
        // the move but is still output.
        if (m_data.list && row >= 0)
            m_data.list->moveTo(row);
        out(m_chooser.prepare(design));
    }
}

void TFRaporSec::showReports() {
    eachRow([this](const output::PreparedReport& r) { output::BandedReports::preview(r, selected()); });
}

void TFRaporSec::printReports() {
    // Resolved before the loop, so one answer serves all rows; an empty name ends the run with
    // nothing printed.
    const QString printer = output::ResolvePrinter(CBPrinter->currentText().trimmed());
    if (printer.isEmpty())
        return;
    eachRow([&printer](const output::PreparedReport& r) {
        QString error;
        // The throw leaves eachRow as well: rows after the failed one are not printed, while those
        // before it have already been sent.
        if (!output::BandedOutput::toPrinter(r, printer, 0, 0, &error))
            throw fw::ValidationError(error);
    });
}

void TFRaporSec::fixPrinter() {
    output::ReportChooser::setStandardPrinter(CBPrinter->currentText().trimmed());
}

void TFRaporSec::copyReport() {
    if (!selected().isEmpty())
        refresh(m_chooser.copy(selected()));
}

void TFRaporSec::deleteReport() {
    if (!selected().isEmpty() && m_chooser.remove(selected()))
        refresh();
}

void TFRaporSec::renameReport() {
    if (selected().isEmpty())
        return;
    QString name = selected();
    if (!fw::InputQuery("Morvane", "Yeni adı", name))
        return;
    m_chooser.rename(selected(), name);
    // The refill looks for the trimmed name, though rename receives the text as typed; if no file
    // carries that name, the first report becomes selected.
    refresh(name.trimmed());
}

void TFRaporSec::designReport() {
    if (selected().isEmpty())
        return;
    // The preparer captures this dialog, so it may be called only while the dialog exists.
    output::BandedReports::openDesigner(m_chooser.path(selected()), [this](const output::BandedDesign& d) {
        return m_chooser.prepare(d);
    });
    refresh(selected());
}

void TFRaporSec::newReport() {
    if (!output::BandedReports::mayDesign())
        throw fw::ValidationError("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı.");
    QString name;
    if (!fw::InputQuery("Yeni Rapor", "Rapor adı", name) || name.trimmed().isEmpty())
        return;
    name = name.trimmed();
    // The name becomes part of a file path, so it is checked before path() is used for the
    // existence test and the save.
    if (!fw::InstallFolder::isSafeName(name))
        throw fw::ValidationError("Geçersiz rapor adı: " + name);
    if (QFileInfo::exists(m_chooser.path(name)))
        throw fw::ValidationError(m_chooser.path(name) + " zaten var.");
    QString error;
    // The built-in design is written first because the designer opens a file and throws when it
    // cannot read one.
    if (!output::BandedDesign::builtIn().save(m_chooser.path(name), &error))
        throw fw::ValidationError(error);
    refresh(name);
    // The hook may be unset; the new report then still exists and is selected, but no designer
    // opens.
    if (output::Templates().OpenDesigner)
        output::Templates().OpenDesigner(m_chooser.path(name), [this](const output::BandedDesign& d) {
            return m_chooser.prepare(d);
        });
}

} // namespace outputui
