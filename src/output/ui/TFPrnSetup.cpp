/*
 * Edits this station's settings for the preview, for desktop printing and for direct printing,
 * together with the standard output kind. The constructor fills the fields from the station
 * parameters, and save() checks the numbers before it writes anything back. The output kind takes
 * another way: it is read from and written to the shared template state. A preview that opened
 * this dialog has to read the parameters again afterwards to show the changes.
 */
#include "TFPrnSetup.h"

#include "Messages.h"
#include "Parameters.h"
#include "TemplateState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace outputui {

using fw::ReadStationParam;

namespace {
// The box is editable, so a stored value outside the suggestions, such as 72 lines, is still
// shown, and the person can type any text. That is why save() has to check the numbers.
QComboBox* numbers(QWidget* parent, const QStringList& items, const QString& value) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    box->setCurrentText(value);
    box->setMinimumHeight(40);
    return box;
}
} // namespace

TFPrnSetup::TFPrnSetup(QWidget* parent) : fwui::TFSimple(parent) {
    setWindowTitle("Ekran ve Yazici Ayarlari");
    auto* layout = new QVBoxLayout(content());
    auto* screen = new QGroupBox("Ekran Ayarlari", content());
    auto* screenForm = new QFormLayout(screen);
    m_screenFont = new QLineEdit(ReadStationParam("Printer", "Ekran Çıktı Font Adı", "Courier New"), screen);
    m_screenSize = numbers(screen, {"7", "8", "9", "10", "11", "12", "14", "16"},
                           ReadStationParam("Printer", "Ekran Çıktı Font Büyüklüğü", "9"));
    screenForm->addRow("Font", m_screenFont);
    screenForm->addRow("Büyüklük", m_screenSize);
    auto* windows = new QGroupBox("Windows Yazici Çiktisi", content());
    auto* winForm = new QFormLayout(windows);
    m_winLines = numbers(windows, {"45", "50", "55", "60", "65", "70", "75", "80", "85"},
                         ReadStationParam("Printer", "Windows Çıktısında Satır Sayısı", "75"));
    m_winSize = numbers(windows, {"7", "8", "9", "10", "11", "12"},
                        ReadStationParam("Printer", "Windows Çıktısındaki Font Büyüklüğü", "8"));
    m_winFont =
        new QLineEdit(ReadStationParam("Printer", "Windows Çıktısındaki Font Adı", "Courier New"), windows);
    winForm->addRow("Satır", m_winLines);
    winForm->addRow("Font Büyüklüğü", m_winSize);
    winForm->addRow("Font", m_winFont);
    auto* dos = new QGroupBox("Dos Yazici Çiktisi", content());
    auto* dosForm = new QFormLayout(dos);
    m_dosLines = numbers(dos, {"45", "47", "50", "52", "55", "57", "60"},
                         ReadStationParam("Printer", "DOS Çıktı Satır Sayısı", "55"));
    m_condensed = new QLineEdit(ReadStationParam("Printer", "DOS Çıktı Dar Yazı Modu", "027015"), dos);
    m_bold = new QLineEdit(ReadStationParam("Printer", "DOS Çıktı Koyu Yazı Komutu", "027014"), dos);
    dosForm->addRow("Satır", m_dosLines);
    dosForm->addRow("Dar Yazı", m_condensed);
    dosForm->addRow("Koyu Yazı", m_bold);
    auto* kinds = new QGroupBox("Standart Çikti Türü", content());
    auto* kindLayout = new QVBoxLayout(kinds);
    m_kind = new QButtonGroup(this);
    const QStringList captions{"Ekran I", "Ekran II", "Excel", "Dosya"};
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], kinds);
        // The ids equal the OutputKind values 0 to 3, so the captions have to keep this order.
        m_kind->addButton(b, i);
        kindLayout->addWidget(b);
    }
    // Other kinds, such as 4 or 9, have no button here. Nothing is checked then, and save() leaves
    // the kind alone.
    if (QAbstractButton* current = m_kind->button(output::Templates().OutputKind))
        current->setChecked(true);
    for (QWidget* group : {static_cast<QWidget*>(screen), static_cast<QWidget*>(windows),
                           static_cast<QWidget*>(dos), static_cast<QWidget*>(kinds)})
        layout->addWidget(group);
    // Connections from this button to the dialog made by the base class are removed first, so that
    // a click runs only the handler below. The dialog then stays open when save() refuses the
    // values.
    disconnect(BtnPost, nullptr, this, nullptr);
    connect(BtnPost, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
}

bool TFPrnSetup::save() {
    // Pages of one or two lines, or a font of no size, cannot be laid out.
    const int dosLines = m_dosLines->currentText().toInt();
    const int winLines = m_winLines->currentText().toInt();
    // Two direct-print lines are refused and 3 accepted; for desktop printing 3 are refused and 4
    // accepted. Text that is no number reads as 0 and passes the line checks, and printGraphic()
    // uses 75 for such a count. Font sizes have to be at least 1.
    if ((dosLines > 0 && dosLines < 3) || (winLines > 0 && winLines < 4) ||
        m_winSize->currentText().toInt() <= 0 || m_screenSize->currentText().toInt() <= 0) {
        fw::ShowError("Satır sayısı en az 3, yazı büyüklüğü en az 1 olmalıdır.");
        return false;
    }
    auto put = [](const char* key, const QString& value) {
        // A blank field keeps the stored value instead of overwriting it with nothing.
        if (!value.trimmed().isEmpty())
            fw::WriteStationParam("Printer", key, value.trimmed());
    };
    put("Ekran Çıktı Font Adı", m_screenFont->text());
    put("Ekran Çıktı Font Büyüklüğü", m_screenSize->currentText());
    put("Windows Çıktısında Satır Sayısı", m_winLines->currentText());
    put("Windows Çıktısındaki Font Büyüklüğü", m_winSize->currentText());
    put("Windows Çıktısındaki Font Adı", m_winFont->text());
    put("DOS Çıktı Satır Sayısı", m_dosLines->currentText());
    // The two printer commands bypass put(), so an emptied field is stored as empty and the text
    // is not trimmed.
    fw::WriteStationParam("Printer", "DOS Çıktı Dar Yazı Modu", m_condensed->text());
    fw::WriteStationParam("Printer", "DOS Çıktı Koyu Yazı Komutu", m_bold->text());
    // This changes the kind for the running process only; no parameter is written.
    if (m_kind->checkedId() >= 0)
        output::Templates().OutputKind = m_kind->checkedId();
    return true;
}

} // namespace outputui
