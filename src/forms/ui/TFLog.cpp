/*
 * Shows log rows in a list and one chosen row as plain text on the detail page. The constructor
 * replaces that page's grid with a read-only text box, which editRecord fills before switching to
 * it. Choosing a row takes the same path unless the form was opened to pick a record. applyRights
 * keeps the reading commands enabled and the list locked, while restoreDeleted hands the current
 * row's LOGID to the form-editing code.
 */
#include "TFLog.h"

#include "AuditLog.h"
#include "DataSetModel.h"
#include "FormEdit.h"
#include "Guarded.h"
#include "OpenStdForm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace formsui {

TFLog::TFLog(QWidget* parent) : TFStdAdo("FLog", "Log Listesi", parent) {
    tDBG.eTableName = "LOGLISTESI";
    tDBG.eOrder = "TARIH DESC,SAAT DESC";
    // No kind of update is allowed on this dataset.
    tDBG.eAllowedUpdateKinds = 0;
    // A view: its fields declared, so that the date filter and the tabs know their kinds.
    tDBG.addField("LOGID", fw::FieldKind::Integer);
    tDBG.addField("TARIH", fw::FieldKind::Date);
    tDBG.addField("SAAT", fw::FieldKind::String, 10);
    tDBG.addField("KULLANICI", fw::FieldKind::String, 15);
    tDBG.addField("ISLEM", fw::FieldKind::String, 25);
    tDBG.addField("TABLOADI", fw::FieldKind::String, 15);
    tDBG.addField("ICERIK1", fw::FieldKind::Memo);
    tDBG.addField("KAYITNO", fw::FieldKind::String, 25);
    tDBG.addField("DEGISIKLIK", fw::FieldKind::String, 100);
    setDesignColumns({{"LOGID", "Log No", 60},
                      {"TARIH", "Tarih", 80},
                      {"SAAT", "Saat", 70},
                      {"KULLANICI", "Kullanıcı", 90},
                      {"ISLEM", "İşlem", 70},
                      {"TABLOADI", "Table", 100},
                      {"ICERIK1", "İçerik", 220},
                      {"KAYITNO", "Kayıt No", 90},
                      {"DEGISIKLIK", "Değişiklik", 220}});
    // The detail page shows the chosen row whole.
    QWidget* page = PC->widget(2);
    // The grid is hidden rather than removed, as it belongs to the base form.
    DBD->setVisible(false);
    m_content = new QPlainTextEdit(page);
    m_content->setObjectName("LogIcerik");
    m_content->setReadOnly(true);
    // Position 0 puts the text above the page's other contents, and stretch 1 gives it the spare
    // height.
    static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, m_content, 1);
    for (QPushButton* b : page->findChildren<QPushButton*>())
        b->setVisible(b->objectName() == "BtnDetayKapat"); // the row is read, not edited
    auto* restore = new QPushButton("Silinen Kayıdı Geri Al", this);
    restore->setObjectName("BtnGeriAl");
    restore->setAutoDefault(false);
    connect(restore, &QPushButton::clicked, this, [this] { fw::Guarded([this] { restoreDeleted(); }); });
    auto* toDesigner = new QPushButton("SQL Rapor Tasarıma Gönder", this);
    toDesigner->setObjectName("BtnSqlTasarim");
    toDesigner->setEnabled(false); // the report designer comes with the banded reports
    if (auto* bar = findChild<QWidget*>("Panel4")) {
        // The second button's position counts on the first being in place already: restore goes in
        // at 8, toDesigner follows at 9.
        static_cast<QHBoxLayout*>(bar->layout())->insertWidget(8, restore);
        static_cast<QHBoxLayout*>(bar->layout())->insertWidget(9, toDesigner);
    }
}

void TFLog::openHistory(const QString& table, const QString& key, QWidget* parent) {
    // The values fill the question marks in order, so the key must come before the table name.
    OpenStdForm<TFLog>(0, true, "KAYITNO=? AND TABLOADI=?", {key, table}, parent);
}

void TFLog::editRecord() {
    const QModelIndex at = DBG->currentIndex();
    if (!at.isValid())
        return;
    // The grid's current row and the dataset's position are separate, so the dataset is moved
    // first; the asString calls below read from its current record.
    tDBG.moveTo(at.row());
    // Carriage returns in ICERIK1 become line breaks, so "A\rB" shows as two lines below the
    // heading fields.
    m_content->setPlainText("Tarih : " + tDBG.asString("TARIH") + "\nSaat : " + tDBG.asString("SAAT") +
                            "\nTable : " + tDBG.asString("TABLOADI") + "\nKullanıcı : " +
                            tDBG.asString("KULLANICI") + "\nDeğişiklik : " + tDBG.asString("DEGISIKLIK") +
                            "\n\n" + tDBG.asString("ICERIK1").replace('\r', '\n'));
    PC->setCurrentIndex(2);
}

void TFLog::selectRecord() {
    // When a caller waits for a record, the base form's selection must run, or the caller would
    // get no choice back.
    if (selectMode())
        TFStdAdo::selectRecord();
    else
        editRecord();
}

// Nothing here is edited: "&Yenile" shows the row whole.
void TFLog::applyRights() {
    // The base runs first because it sets the commands by the user's rights; the lines below then
    // override its outcome for this form.
    TFStdAdo::applyRights();
    command("EditRec")->setEnabled(true);
    command("SelectRec")->setEnabled(true);
    listModel()->setReadOnly(true);
}

void TFLog::restoreDeleted() {
    const QModelIndex at = DBG->currentIndex();
    if (!at.isValid())
        return;
    // LOGID is read from the dataset's current record, so the dataset must stand on the
    // highlighted row before the restore.
    tDBG.moveTo(at.row());
    forms::FormEdit::restoreFromLog(tDBG.asInt("LOGID"));
}

} // namespace formsui
