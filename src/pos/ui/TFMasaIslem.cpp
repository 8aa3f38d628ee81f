/*
 * Asks for a table and the details of its check, then opens the check or changes the table's state
 * through TableOpening. The options are read once, on construction, and serve both to set up the
 * fields and to open the check. An action that succeeds records an outcome before accepting the
 * dialog, so the caller can tell what to do next. When an entry is missing or unknown, the dialog
 * stays open with the focus on the field concerned.
 */
#include "TFMasaIslem.h"

#include "Guarded.h"
#include "Messages.h"
#include "NumericPad.h"
#include "PosStatements.h"
#include "SchemaCatalog.h"
#include "TFDM.h"
#include "TouchWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace posui {

using namespace fwui; // the touch widgets

using pos::TableOpening;

namespace {

// The width of a column as the catalogue declares it.
int widthOf(const char* table, const char* column) {
    // A column the catalogue doesn't know gives width 0.
    const fw::ColumnDef* c = fw::SchemaCatalog::instance().column(table, column);
    return c ? c->size : 0;
}

} // namespace

TFMasaIslem::TFMasaIslem(const QString& table, QWidget* parent)
    : QDialog(parent), m_options(TableOpening::Options::read()) {
    setObjectName("FMasaIslem");
    setWindowTitle(fw::Translate("Masa İşlem"));
    auto* layout = new QGridLayout(this);
    auto* fields = new QFormLayout;
    m_table = touchEdit("EMasaNo", widthOf("MASALAR", "MASANO"), this);
    m_table->setText(table);
    QStringList covers;
    for (int i = 1; i <= 20; ++i)
        covers << QString::number(i);
    m_covers = touchCombo("EKisiS", covers, this);
    m_covers->setEditable(true);
    // The list offers 1 to 20, but the field is editable and takes two characters, so 45 can be
    // typed.
    m_covers->lineEdit()->setMaxLength(2);
    if (m_options.coversRequired)
        m_covers->setEditText({}); // the waiter must say how many
    m_number = touchEdit("EYetkili", widthOf("ADISYON", "ADISYONNO"), this);
    m_series = touchEdit("EAdisyonSeriNo", widthOf("ADISYON", "ODERSERINO"), this);
    m_waiter = touchCombo("CBGarson", {}, this);
    fw::Guarded([&] {
        m_waiter->addItem(QString()); // none: the waiter page picks one
        m_waiter->addItems(TableOpening::waiterChoices(m_options));
        const QString preset = TableOpening::presetWaiter(m_options);
        // A combo that isn't editable ignores setCurrentText() for a text it doesn't hold, so a
        // preset waiter outside the choices is added first. An empty preset matches the blank
        // entry above and adds nothing.
        if (m_waiter->findText(preset) < 0)
            m_waiter->addItem(preset);
        m_waiter->setCurrentText(preset);
    });
    // With ownWaiterOnly the preset can't be changed by hand, yet openCheck() still reads it from
    // the disabled combo.
    m_waiter->setEnabled(!m_options.ownWaiterOnly);
    for (QWidget* w : {static_cast<QWidget*>(m_covers), static_cast<QWidget*>(m_covers->lineEdit()),
                       static_cast<QWidget*>(m_waiter)}) {
        QFont f = w->font();
        f.setPointSize(14);
        w->setFont(f);
    }
    fields->addRow(fw::Translate("Masa No"), m_table);
    fields->addRow(fw::Translate("Kişi Sayısı"), m_covers);
    fields->addRow(fw::Translate("Adisyon No"), m_number);
    fields->addRow(fw::Translate("Seri No"), m_series);
    fields->addRow(fw::Translate("Garson"), m_waiter);
    layout->addLayout(fields, 0, 0);

    auto* pad = new NumericPad({"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "/", "Sil"}, 3, this);
    pad->setFallback(m_table);
    connect(pad, &NumericPad::pressed, pad, &NumericPad::typeInto);
    layout->addWidget(pad, 0, 1);

    auto* buttons = new QHBoxLayout;
    // Name, caption and action of each button. The actions run later through Guarded, so an
    // exception from TableOpening is dealt with there.
    const std::initializer_list<std::tuple<const char*, const char*, std::function<void()>>> actions{
        {"BtnAdisyonAc", "&Adisyon Aç", [this] { openCheck(); }},
        {"BtnRezerv", "Masa &Rezerv ", [this] { setState(pos::TableState::Reserved); }},
        {"BtnTemizle", "Masa &Temizle", [this] { setState(pos::TableState::Free); }},
        {"BtnKapat", "Masa &Kapat   ", [this] { setState(pos::TableState::Closed); }},
        {"BtnVazgec", "Vazgeç", [this] { reject(); }}};
    for (const auto& [name, caption, action] : actions) {
        QPushButton* b = touchButton(name, fw::Translate(caption), this);
        // The action is captured by copy because the list it comes from ends with the constructor,
        // while the button goes on using it.
        connect(b, &QPushButton::clicked, this, [action] { fw::Guarded(action); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons, 1, 0, 1, 2);
    (table.isEmpty() ? static_cast<QWidget*>(m_table) : m_covers)->setFocus();
}

void TFMasaIslem::openCheck() {
    TableOpening::Request r;
    r.table = m_table->text();
    r.covers = m_covers->currentText();
    r.number = m_number->text();
    r.series = m_series->text();
    r.waiter = m_waiter->currentText();
    using R = TableOpening::Result;
    // The first three results return with the dialog still open; the others leave the switch and
    // reach accept().
    switch (TableOpening::open(*pos::FDM, r, m_options)) {
    case R::NoTable:
        m_table->setFocus();
        return;
    case R::NoCovers:
        m_covers->setFocus();
        return;
    case R::Undefined:
        m_table->setFocus();
        // The text is selected so that the next typing replaces the unknown table.
        m_table->selectAll();
        return;
    case R::ChooseWaiter:
        // The dialog closes here too, leaving the choice of waiter to the caller, who learns of it
        // from the outcome.
        m_outcome = Outcome::ChooseWaiter;
        break;
    // A check that was already there and one just opened look the same to the caller.
    case R::Existing:
    case R::Opened:
        m_outcome = Outcome::CheckOpen;
        break;
    }
    accept();
}

void TFMasaIslem::setState(int state) {
    // Trimmed first, so a table number of blanks alone counts as empty and only moves the focus.
    const QString table = m_table->text().trimmed();
    if (table.isEmpty()) {
        m_table->setFocus();
        return;
    }
    if (state == pos::TableState::Reserved)
        TableOpening::reserve(*pos::FDM, table);
    else if (state == pos::TableState::Free)
        TableOpening::clean(*pos::FDM, table);
    else
        TableOpening::close(*pos::FDM, table);
    // Reached only when the call above didn't throw; otherwise the outcome is unchanged and the
    // dialog stays open.
    m_outcome = Outcome::TableStateChanged;
    accept();
}

// Enter goes on to the next field rather than pressing a button.
void TFMasaIslem::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go to QDialog,
    // where Escape still rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace posui
