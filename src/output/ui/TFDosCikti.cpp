/*
 * Lets the person pick one of the given printers from a list; choose() runs the dialog and returns
 * the name, or an empty string.
 */
#include "TFDosCikti.h"

#include "TouchButtons.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace outputui {

TFDosCikti::TFDosCikti(const QStringList& printers, const QString& preselected, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Yazici Seçimi");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Lütfen &Yaziciyi Seçiniz :", this);
    m_list = new QComboBox(this);
    m_list->setObjectName("PCB");
    m_list->setMinimumHeight(44);
    m_list->addItems(printers);
    label->setBuddy(m_list);
    // If the wanted printer is not in the list, the first one stays selected.
    if (printers.contains(preselected))
        m_list->setCurrentText(preselected);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addLayout(fwui::TouchButtons::row(
        this, {{"Ya&zdir", [this] { accept(); }}, {"&Vazgeç", [this] { reject(); }}}));
}

QString TFDosCikti::chosen() const {
    return m_list->currentText();
}

// Callers take an empty result as "do not print". An empty printer list gives the same result even
// after "Yazdir".
QString TFDosCikti::choose(const QStringList& installed, const QString& wanted) {
    TFDosCikti dialog(installed, wanted);
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
}

} // namespace outputui
