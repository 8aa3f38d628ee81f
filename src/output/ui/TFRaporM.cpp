/*
 * Edits the user report menu as one block of text: showing the dialog loads it through
 * UserReportMenu, and "Kaydet" writes the whole text back and closes the dialog only once the
 * write succeeded.
 */
#include "TFRaporM.h"

#include "Errors.h"
#include "Messages.h"
#include "TouchButtons.h"
#include "UserReportMenu.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace outputui {

TFRaporM::TFRaporM(QWidget* parent) : QDialog(parent) {
    setObjectName("FRaporM");
    setWindowTitle("Raporlar Menusu");
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QLabel("Rapor Menüsü", this);
    QFont bold = panel->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    panel->setFont(bold);
    layout->addWidget(panel);
    auto* help = new QLabel("Menüdeki Rapor Adı=Tasarım Dosyasının Adı\n              Maliye Listesi=FGML.QRT", this);
    help->setObjectName("Help");
    layout->addWidget(help);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    layout->addWidget(Memo, 1);
    layout->addLayout(fwui::TouchButtons::row(this, {{"Kaydet", [this] {
                                                          if (save())
                                                              accept();
                                                      }},
                                                     {"Vazgeç", [this] { reject(); }}}));
}

// Loads here and not in the constructor, so a reused dialog picks up the current menu and drops
// edits left unsaved. When the read fails, the message names the path and Memo keeps what it held.
void TFRaporM::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QString text;
    if (!output::UserReportMenu::read(&text)) {
        fw::ShowInfo(fw::Translate("Konfig Dosyası Bulunamıyor") + " : " + output::UserReportMenu::path());
        return;
    }
    Memo->setPlainText(text);
}

// Reports failure by throwing, never by returning false, so accept() is not reached and the typed
// text stays in Memo.
bool TFRaporM::save() {
    if (!output::UserReportMenu::save(Memo->toPlainText()))
        throw fw::ValidationError(output::UserReportMenu::path() + " yazılamadı.");
    return true;
}

} // namespace outputui
