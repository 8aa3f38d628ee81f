/*
 * Shows a report's lines on the screen and passes them on to a text file, the desktop's printing
 * or a direct printer. The lines are held twice: m_source as the job made them, with printer
 * bytes, and the memo as readable text; save() and both print methods go through lines(), which
 * picks between the two. Fonts and page length come from station parameters, which bigger() and
 * settings() can change. install() puts this dialog and its helpers into the process-wide
 * Templates() hooks, through which the report engine reaches the screens.
 */
#include "TFCikti.h"

#include "BandedPreview.h"
#include "DirectPrinter.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"
#include "RawPrinter.h"
#include "ShowModalForm.h"
#include "TFAdsDilSec.h"
#include "TFDesigner.h"
#include "TFDosCikti.h"
#include "TFLCTuru.h"
#include "TFPrnSetup.h"
#include "TFRSor.h"
#include "TemplateState.h"
#include "TouchButtons.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace outputui {

using fw::ReadStationParam;

TFCikti::TFCikti(const QStringList& lines, QWidget* parent) : QDialog(parent), m_source(lines) {
    setWindowTitle("Rapor Çiktisi");
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    // The captions name the keys that keyPressEvent() handles, so a key moved here has to be moved
    // there too.
    QHBoxLayout* tools = fwui::TouchButtons::row(this, {{"F1 : Kaydet", [this] { save(); }},
                                                        {"F2 : Büyüt", [this] { bigger(); }},
                                                        {"F3 : Aç", [this] { open(); }},
                                                        {"F4 : Grafik", [this] { printGraphic(); }},
                                                        {"F5 : Text", [this] { printText(); }},
                                                        {"F7 EMail...", [this] { mail(); }},
                                                        {"F8 : Ayarlar", [this] { settings(); }},
                                                        {"F9 : Kapat", [this] { accept(); }}});
    auto* windows = new QGroupBox("Windowsta Yazdirirken", this);
    auto* box = new QHBoxLayout(windows);
    // These two fields start from the station's parameters. printGraphic() reads what stands in
    // them at that moment, so a changed number holds for this preview without being stored.
    m_lines = new QLineEdit(ReadStationParam("Printer", "Windows Çıktısında Satır Sayısı", "75"), windows);
    m_font = new QLineEdit(ReadStationParam("Printer", "Windows Çıktısındaki Font Büyüklüğü", "9"), windows);
    m_lines->setObjectName("ESS");
    m_font->setObjectName("EFB");
    box->addWidget(new QLabel("Satir", windows));
    box->addWidget(m_lines);
    box->addWidget(new QLabel("Font", windows));
    box->addWidget(m_font);
    tools->addWidget(windows);
    layout->addLayout(tools);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName("M");
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(ReadStationParam("Printer", "Ekran Çıktı Font Adı", "Courier"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(ReadStationParam("Printer", "Ekran Çıktı Font Büyüklüğü", "9").toInt());
    m_memo->setFont(font);
    QStringList shown;
    for (QString line : lines) {
        line.removeIf(
            [](QChar c) { return output::isPrinterByte(c); }); // control bytes are not for the screen
        shown << line;
    }
    // Setting the text leaves the document unmodified, and lines() relies on that to return
    // m_source with its printer bytes until someone types.
    m_memo->setPlainText(shown.join('\n'));
    m_memo->setReadOnly(fw::ReadParam("Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1") == "1");
    layout->addWidget(m_memo, 1);
}

// An edited text comes from the memo, where the printer bytes were already removed, so control
// codes of the original job do not reach the output after an edit.
QStringList TFCikti::lines() const {
    if (!m_memo->document()->isModified())
        return m_source;
    return m_memo->toPlainText().split('\n');
}

// Has to run before a report needs a screen. The hooks are kept in Templates() and replace what
// was set there before; each dialog is made when its hook is called, so no window exists in
// between.
void TFCikti::install() {
    BandedPreview::install();
    TFDesigner::install();
    output::Templates().AskDesignQuestion = [] { return TFRSor::ask(); };
    output::Templates().Preview = [](const QString& caption, const QStringList& lines) {
        TFCikti preview(lines);
        preview.setWindowTitle(caption);
        preview.exec();
        return true;
    };
    output::Templates().ChoosePrinter = [](const QStringList& installed, const QString& wanted) {
        return TFDosCikti::choose(installed, wanted);
    };
    output::Templates().ChooseTextFile = [](const QString& suggested) {
        return QFileDialog::getSaveFileName(nullptr, QString(), suggested, "Text (*.txt)");
    };
    output::Templates().ChooseCheckLanguage = [] {
        TFAdsDilSec dialog;
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
    };
    // The current kind handed in is not used. After the dialog is accepted the choice is read back
    // from the shared OutputKind, and -1 tells the caller that the person cancelled.
    output::Templates().ChooseListOutputKind = [](int) {
        TFLCTuru dialog;
        return dialog.exec() == QDialog::Accepted ? output::Templates().OutputKind : -1;
    };
}

void TFCikti::keyPressEvent(QKeyEvent* event) {
    // Combinations with Alt stop here, so that Alt+F4 does not start the graphic print that F4
    // stands for.
    if (event->modifiers() & Qt::AltModifier)
        return;
    switch (event->key()) {
    case Qt::Key_F1:
        save();
        return;
    case Qt::Key_F2:
        bigger();
        return;
    case Qt::Key_F3:
        open();
        return;
    case Qt::Key_F4:
        printGraphic();
        return;
    case Qt::Key_F5:
        printText();
        return;
    case Qt::Key_F6:
        fw::ShowInfo("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz");
        return;
    case Qt::Key_F7:
        mail();
        return;
    case Qt::Key_F8:
        settings();
        return;
    case Qt::Key_F9:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The lines as a text output writes them: printer bytes as bytes, the text in UTF-8.
void TFCikti::save() {
    const QString folder = fw::InstallFolder::ensureFolder("Text");
    const auto& choose = output::Templates().ChooseTextFile;
    const QString path = choose ? choose(folder) : QString();
    if (path.isEmpty() || !fw::AskYesNoCancel(path + " " + fw::Translate("Kaydedilsin mi ?")))
        return;
    // The ending is added only when it is missing in either case: "liste" becomes "liste.TXT",
    // while "liste.txt" stays as it is.
    QFile file(path.endsWith(".txt", Qt::CaseInsensitive) ? path : path + ".TXT");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fw::ShowMessage("Error:OpenFile! " + file.fileName());
        return;
    }
    for (const QString& line : lines())
        file.write(output::lineBytes(line) + "\r\n");
}

void TFCikti::bigger() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_memo->font(), this);
    if (!ok)
        return;
    m_memo->setFont(font);
    // Stored for the station, so the next preview opens with the same font; a cancelled font
    // dialog has already returned above.
    fw::WriteStationParam("Printer", "Ekran Çıktı Font Adı", font.family());
    fw::WriteStationParam("Printer", "Ekran Çıktı Font Büyüklüğü", QString::number(font.pointSize()));
}

void TFCikti::open() {
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), fw::InstallFolder::path("Text"), "Text (*.txt)");
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        m_memo->setPlainText(QString::fromUtf8(file.readAll()));
        m_memo->document()->setModified(true); // the file is what prints now
    }
}

void TFCikti::printGraphic() {
    QPrinter printer;
    printer.setDocName(windowTitle()); // the job's name in the print queue
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList text = lines();
    // The width is judged by the first 16 lines at most, counted in characters. With the limit at
    // 105, a line of 120 characters brings up the landscape question and one of 105 does not.
    int widest = 0;
    for (int i = 0; i < std::min<int>(16, int(text.size())); ++i)
        widest = std::max(widest, int(text[i].size()));
    bool ok = false;
    int limit =
        ReadStationParam("Printer", "Windows Çıktısında Yatay Baskıya Geçiş Sınırı", "105").toInt(&ok);
    if (!ok)
        limit = 105;
    if (widest > limit &&
        fw::AskYesNoCancel(QString::number(widest) + " : " +
                           fw::Translate("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?")))
        printer.setPageOrientation(QPageLayout::Landscape);
    int perPage = m_lines->text().toInt(&ok);
    if (!ok || perPage < 4)
        perPage = 75;
    // The orientation is read back from the printer, so landscape picked in the print dialog
    // counts as well as the answer above. Multiplying before dividing keeps the whole-number
    // result close: 75 lines become 75 * 210 / 297 = 53.
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        perPage = perPage * 210 / 297;
    int size = m_font->text().toInt(&ok);
    if (!ok || size <= 0)
        size = 9;
    QFont font(ReadStationParam("Printer", "Windows Çıktısındaki Font Adı", "Courier New"), size);
    font.setFixedPitch(true);
    // The painter starts the first page, so the orientation has to be settled before this line.
    QPainter painter(&printer);
    painter.setFont(font);
    const int height = painter.fontMetrics().lineSpacing();
    int row = 0, page = 1;
    for (const QString& line : text) {
        // The last two rows of a page belong to the rule and the page number. With 75 rows, lines
        // fill rows 0 to 72, and at row 73 the footer is drawn and a new page begins.
        if (row == perPage - 2) {
            painter.drawText(0, (row + 1) * height, " ___________");
            painter.drawText(0, (row + 2) * height, " Sayfa : " + QString::number(page++));
            printer.newPage();
            row = 0;
        }
        // drawText() takes the baseline, not the top, of the text; without the + 1 the first line
        // would lie above the page.
        painter.drawText(0, (row + 1) * height, line);
        ++row;
    }
    // The last page gets its footer right below its last line, because the loop draws one only
    // when another line follows a full page.
    painter.drawText(0, (row + 1) * height, " ___________");
    painter.drawText(0, (row + 2) * height, " Sayfa : " + QString::number(page));
}

void TFCikti::printText() {
    QString preferred;
    const QStringList installed = output::RawPrinter::installedPrinters(&preferred);
    const QString printer = TFDosCikti::choose(installed, preferred);
    if (printer.isEmpty())
        return;
    // value() gives an empty string for a missing entry, so a report with fewer than two header
    // lines prints without an index check.
    const QStringList& header = output::Templates().PageHeaderLines;
    output::DirectPrinter::DirectPrint(lines(), header.value(0), header.value(1), printer);
}

void TFCikti::settings() {
    fwui::ShowModalForm(new TFPrnSetup(this));
    // The form may have changed the parameters, so the font and both fields are read again;
    // numbers typed into the fields but not stored are replaced here.
    QFont font = m_memo->font();
    font.setFamily(ReadStationParam("Printer", "Ekran Çıktı Font Adı", "Courier"));
    font.setPointSize(ReadStationParam("Printer", "Ekran Çıktı Font Büyüklüğü", "9").toInt());
    m_memo->setFont(font);
    m_lines->setText(ReadStationParam("Printer", "Windows Çıktısında Satır Sayısı", "75"));
    m_font->setText(ReadStationParam("Printer", "Windows Çıktısındaki Font Büyüklüğü", "9"));
}

void TFCikti::mail() {
    QDesktopServices::openUrl(QUrl("mailto:"));
}

} // namespace outputui
