/*
 * Offers the captions of a form's prints and returns the template name behind the chosen one. The
 * map given at construction supplies both: its keys fill the list and chosen looks up the value.
 * The label follows the current row with the template's file name, and editChosen opens the file
 * that label names.
 */
#include "TFRPFSec.h"

#include "DesktopTools.h"
#include "Guarded.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "TouchButtons.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace formsui {

TFRPFSec::TFRPFSec(const QMap<QString, QString>& prints, QWidget* parent)
    : QDialog(parent), m_prints(prints) {
    setWindowTitle("Formu Seçiniz");
    auto* layout = new QVBoxLayout(this);
    LB = new QListWidget(this);
    LB->setObjectName("LB");
    // A QMap hands out its keys sorted, so the captions appear in that order and not as the caller
    // inserted them.
    LB->addItems(prints.keys());
    LB->setCurrentRow(0);
    layout->addWidget(LB, 1);
    m_file = new QLabel(this);
    m_file->setObjectName("LDosya");
    layout->addWidget(m_file);
    connect(LB, &QListWidget::currentRowChanged, this, [this] { m_file->setText(chosen() + ".Rpf"); });
    // The first row was made current before the signal was connected, so the label's first text is
    // set by hand.
    m_file->setText(chosen() + ".Rpf");
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    layout->addLayout(fwui::TouchButtons::row(this, {{"Seçili Olanı &Hazırla", [this] { accept(); }},
                                                     {"+", [this] { fw::Guarded([this] { editChosen(); }); }},
                                                     {"&Vazgeç", [this] { reject(); }}}));
}

QString TFRPFSec::chosen() const {
    const QListWidgetItem* item = LB->currentItem();
    // With an empty list there is no current item and the result is an empty string.
    return item ? m_prints.value(item->text()) : QString();
}

void TFRPFSec::editChosen() {
    if (!fw::AskSystemPassword())
        return;
    const QString path = fw::InstallFolder::path("Tsr/" + m_file->text());
    // The name is checked first, and the editor is not started when it fails; either failure ends
    // in the message with the path.
    if (!fw::InstallFolder::isSafeName(m_file->text()) || !fwui::DesktopTools::openInTextEditor(path))
        fw::ShowInfo("Metin düzenleyici bulunamadı; dosyayı elle düzenleyiniz: " + path);
}

} // namespace formsui
