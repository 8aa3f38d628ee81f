/*
 * Keeps the REHBER contact list on the standard form and adds mail, label, group and account
 * commands to it. The constructor only fills in table, order and columns; the base form reads them
 * when it starts, builds the record editors and then calls editorsBuilt(), which hangs the
 * suggestion lists on them. Buttons and function keys lead to the same methods, and these work on
 * the rows selected in DBG or on tDBG as it is loaded. Commands that change the table from outside
 * must close tDBG before requery(), or the old rows stay.
 */
#include "TFRehber.h"

#include "BandedReports.h"
#include "DesktopTools.h"
#include "Errors.h"
#include "Guarded.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "OpenStdForm.h"
#include "PhoneBook.h"
#include "RecordEditors.h"

#include <QCompleter>
#include <QCursor>
#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QUrl>

namespace formsui {

using forms::PhoneBook;

TFRehber::TFRehber(QWidget* parent) : TFStdAdo("FRehber", "Rehber", parent) {
    tDBG.eTableName = "REHBER";
    tDBG.eOrder = "ADISOYADI";
    readOnlyFields = {"COUNTER"};
    setDesignColumns({{"ADISOYADI", "Adı Soyadı", 150},
                      {"FIRMA", "Firma", 150},
                      {"EMAIL", "EMail", 150},
                      {"ISTEL", "İş Tel", 90},
                      {"CEPTEL", "Cep Tel", 90},
                      {"GOREVI", "Görevi", 90},
                      {"GRUBU", "Grubu", 70}});
    addCommands({{"F2 SMS Gönder", [this] { sendSms(); }},
                 {"F3 Cari Kartları Ekle", [this] { addAccounts(); }},
                 {"F4 EMail At", [this] { mailSelected(); }},
                 {"&1 Adres Yazdır", [this] { printAddresses(); }},
                 {"Grup Listesi", [this] { editGroups(); }}});
    const QList<std::pair<QKeySequence, std::function<void()>>> keys{
        {QKeySequence(Qt::Key_F2), [this] { sendSms(); }},
        {QKeySequence(Qt::Key_F3), [this] { addAccounts(); }},
        {QKeySequence(Qt::Key_F4), [this] { mailSelected(); }}};
    // The key list is local to the constructor, so each connection takes its own copy of the
    // function to run.
    for (const auto& [key, run] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, [run] { fw::Guarded(run); });
}

void TFRehber::open(QWidget* parent) {
    OpenStdForm([](QWidget* p) { return new TFRehber(p); }, 0, true, {}, {}, parent);
}

void TFRehber::editorsBuilt() {
    attachLists();
}

// The group, sex and correspondence fields offer their lists as they are typed into.
void TFRehber::attachLists() {
    // The lists are fetched on every call, so calling this again picks up an edited group list.
    const QList<std::pair<QString, QStringList>> lists{{"GRUBU", PhoneBook::groups()},
                                                       {"CINSIYETI", PhoneBook::sexes()},
                                                       {"YAZISMA", {"EV", "IS", "EMAIL"}}};
    for (const auto& [field, items] : lists)
        if (auto* edit = qobject_cast<QLineEdit*>(editors()->editor(field))) {
            // The edit is the completer's parent, so Qt deletes the old completer when
            // setCompleter() replaces it and repeated calls do not pile them up.
            auto* completer = new QCompleter(items, edit);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            // The popup offers the whole list whatever has been typed; the text does not narrow
            // it.
            completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            edit->setCompleter(completer);
        }
}

QStringList TFRehber::selectedAddresses() const {
    QList<int> rows;
    if (DBG->selectionModel())
        for (const QModelIndex& i : DBG->selectionModel()->selectedRows())
            rows << i.row();
    // With nothing selected the current row stands in, so one contact can be mailed without
    // selecting it first.
    if (rows.isEmpty() && DBG->currentIndex().isValid())
        rows << DBG->currentIndex().row();
    // Highest row first: rows 2, 7 and 4 give the addresses of 7, 4 and 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    QStringList addresses;
    for (int row : rows)
        addresses << tDBG.valueAt(row, "EMAIL").toString();
    return addresses;
}

void TFRehber::sendSms() {
    fw::ShowInfo("SMS gönderimi bu sürümde henüz kullanılamıyor.");
}

void TFRehber::addAccounts() {
    if (!fw::AskYesNo("Rehberde Olmayan Cari Kartlar Eklenecektir; Emin misiniz ?"))
        return;
    requery(); // a contact being written is saved first (or stays, with the reason)
    PhoneBook::addAccounts();
    // requery() skips the read when the statement is unchanged and the dataset is open; closing it
    // forces the new contacts to be loaded.
    tDBG.close(); // the same statement, read again
    requery();
}

void TFRehber::mailSelected() {
    const QUrl url = PhoneBook::mailto(selectedAddresses());
    if (url.isEmpty())
        throw fw::ValidationError("Seçili kayıtlarda e-posta adresi yok.");
    if (!QDesktopServices::openUrl(url))
        fw::ShowInfo("E-posta programı açılamadı: " + url.toString());
}

void TFRehber::printAddresses() {
    QMenu menu(this);
    menu.setObjectName("AdresMenu");
    for (const auto& [caption, design] :
         {std::pair{"Etiket Bas", "Etiket"}, {"Küçük Zarf Bas", "KZarf"}, {"Büyük Zarf Bas", "BZarf"}})
        menu.addAction(QString::fromUtf8(caption), this,
                       [this, design = QString(design)] { fw::Guarded([&] { printLabels(design); }); });
    menu.exec(QCursor::pos());
}

void TFRehber::printLabels(const QString& design) {
    const QString what = design == "Etiket" ? "Etiket" : design == "KZarf" ? "Küçük Zarf" : "Büyük Zarf";
    if (!fw::AskYesNo("Listedeki Kayıtlara " + what + " Basılacaktır ; Onaylar mısınız ?"))
        return;
    // The print works on tDBG itself, not on a copy, so the current row is noted here and set
    // again afterwards.
    const int row = tDBG.recNo();
    output::BandedReports::run(true, design, {&tDBG}, false, {});
    tDBG.moveTo(row);
}

void TFRehber::editGroups() {
    PhoneBook::groups(); // a missing list is written first, so there is a file to edit
    if (!fwui::DesktopTools::openInTextEditor(fw::InstallFolder::path(PhoneBook::GroupsFile)))
        fw::ShowInfo("Metin düzenleyici bulunamadı: " + QString(PhoneBook::GroupsFile));
    // The editors exist only once the form has started; before that there is nothing to attach the
    // lists to.
    if (editors() && editors()->built())
        attachLists(); // read again; what the editor saves later is read the next time
}

} // namespace formsui
