/*
 * Shows checks and their lines on the standard form, reading from whichever tables the chosen view
 * names. setView only points the two datasets at their tables; the rows come with the next
 * reading, and the lines follow their check through FISCOUNTER. The list can be entered through a
 * password on the open and current checks, or through openCheck on a single check. Detail,
 * printing and deleting each put a password or a question in front of the actual work.
 */
#include "TFTAdisyonL.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "NamedPasswords.h"
#include "OpenStdForm.h"
#include "SchemaCatalog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace settlementui {

using pos::CheckArchive;

TFTAdisyonL::TFTAdisyonL(QWidget* parent) : formsui::TFStdAdo("FTAdisyonL", "Adisyon Listesi", parent) {
    tDBG.eOrder = "FISCOUNTER DESC";
    // Browsed, printed and deleted (behind the system password) only: the checks and lines are the
    // point of sale's, and the archive's views cannot be written to.
    tDBG.eAllowedUpdateKinds = fw::ukDelete;
    // TUTAR of a line is its quantity times its price, as the check shows it.
    QStringList lineColumns;
    // The stored TUTAR is left out of the column list so that it does not clash with the
    // calculated field of the same name added below.
    for (const fw::ColumnDef& c : fw::SchemaCatalog::instance().table("ADSSATIR")->columns)
        if (c.name != "TUTAR")
            lineColumns << c.name;
    tLines.eColumns = lineColumns.join(',');
    tLines.eOrder = "H,COUNTER";
    tLines.addCalcField("TUTAR", fw::FieldKind::Float);
    // For example, an ADET of 3 at a BIRIMFIYAT of 12.5 shows 37.5.
    tLines.OnCalcFields = [](fw::TDDSet& l) {
        l.setValue("TUTAR", l.asFloat("ADET") * l.asFloat("BIRIMFIYAT"));
    };
    tLines.setMaster(&tDBG, "FISCOUNTER", "FISCOUNTER");
    tLines.eAllowedUpdateKinds = 0;
    // CBKapsam does not exist yet at this point; setView allows for that by testing the pointer.
    setView(CheckArchive::View::OpenAndToday);
    readOnlyFields = {"FISCOUNTER"};
    setDesignColumns({{"FISCOUNTER", "No", 50},
                      {"DEPKODU", "Departman", 60},
                      {"MASANO", "Masa", 60},
                      {"TARIH", "Tarih", 80},
                      {"ADISYONNO", "Adisyon No", 70},
                      {"FISNO", "Fiş No", 60},
                      {"GARSONKODU", "Garson", 50},
                      {"MUSTERIKODU", "Müşteri", 80},
                      {"MUSTERIADI", "Müşteri Adı", 120},
                      {"TOPLAM", "Toplam", 80}});
    setDetail(&tLines, {{"URUNKODU", "Ürün", 80},
                        {"ADET", "Adet", 50},
                        {"BIRIMFIYAT", "Birim Fiyat", 70},
                        {"TUTAR", "Tutar", 80},
                        {"GARSONKODU", "Garson", 50},
                        {"ACIKLAMA", "Açıklama", 120}});

    CBKapsam = new QComboBox(this);
    CBKapsam->setObjectName("CBKapsam");
    CBKapsam->addItems({"Sadece Açık", "Açık+Günlük", "Günlük+Arşiv"});
    // Set before the signal is connected, so building the form does not trigger a reading.
    CBKapsam->setCurrentIndex(1);
    // The index is cast straight to CheckArchive::View, so the order of the captions must stay the
    // order of that enum.
    connect(CBKapsam, &QComboBox::currentIndexChanged, this, [this](int index) {
        fw::Guarded([&] {
            setView(static_cast<CheckArchive::View>(index));
            tDBG.close(); // another table: read again
            requery();
        });
    });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Adisyonlar", this));
    row->addWidget(CBKapsam);
    row->addStretch(1);
    if (auto* list = qobject_cast<QVBoxLayout*>(PC->widget(0)->layout()))
        list->insertLayout(0, row);
}

// The caller has to close tDBG and query again if the form is already showing rows. Old filter
// values are dropped because they belong to the previous condition.
void TFTAdisyonL::setView(CheckArchive::View view) {
    const CheckArchive::Source s = CheckArchive::source(view);
    tDBG.eTableName = s.checks;
    tDBG.eFilter = s.condition;
    filterValues.clear();
    tLines.close();
    tLines.eTableName = s.lines;
    if (CBKapsam && CBKapsam->currentIndex() != int(view)) {
        // Without the blocker, moving the combo box would run its handler, which calls setView
        // again and starts a query.
        const QSignalBlocker quiet(CBKapsam);
        CBKapsam->setCurrentIndex(int(view));
    }
}

void TFTAdisyonL::open(QWidget* parent) {
    if (!fw::AskPassword("Adisyon Arşivi"))
        return;
    formsui::OpenStdForm<TFTAdisyonL>(0, false, {}, {}, parent);
}

void TFTAdisyonL::openCheck(int counter, QWidget* parent) {
    if (counter <= 0 || !CheckArchive::exists(counter)) {
        fw::ShowInfo("Adisyon Bulunamadı");
        return;
    }
    // The form is made by a function so that the wider view is set before the check is looked up;
    // the default view does not cover the archive.
    formsui::OpenStdForm(
        [](QWidget* p) {
            auto* form = new TFTAdisyonL(p);
            form->setView(CheckArchive::View::TodayAndArchive);
            return form;
        },
        0, true, "FISCOUNTER=?", {counter}, parent);
}

void TFTAdisyonL::showDetail() {
    if (!fw::AskPassword("Adisyon Arşiv Detay"))
        return;
    TFStdAdo::showDetail();
}

// Adds up the lines of the current check by row number, which leaves the current line where it is.
// No lines give a total of 0.
void TFTAdisyonL::refreshBalance() {
    double total = 0;
    for (int r = 0; r < tLines.recordCount(); ++r)
        total += tLines.valueAt(r, "TUTAR").toDouble();
    DBakiye->setText(fw::Money::format(total));
}

void TFTAdisyonL::printRecord() {
    if (tDBG.isEmpty())
        throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
    if (!fw::AskYesNo("Kayıt Yazdırılacaktır. Emin misiniz ? "))
        return;
    TFStdAdo::printRecord();
}

// The selected checks, wherever they are: their lines and themselves from the working tables and the
// archive, after the standard question and the system password.
void TFTAdisyonL::deleteRecords() {
    if (PC->currentIndex() != 0 || !command("DeleteRec")->isEnabled())
        return;
    QList<int> rows;
    // The current row counts even when it is not selected: rows 1 and 3 selected with the cursor
    // on row 5 make three checks to delete.
    if (DBG->selectionModel())
        for (const QModelIndex& i : DBG->selectionModel()->selectedRows())
            rows << i.row();
    if (DBG->currentIndex().isValid() && !rows.contains(DBG->currentIndex().row()))
        rows << DBG->currentIndex().row();
    if (rows.isEmpty() || tDBG.isEmpty() ||
        !fw::AskYesNoCancel(QString::number(rows.size()) + " " +
                            fw::Translate("Adet Seçili Kayıt Silinecektir. Emin misiniz ? ")))
        return;
    // A refused password leaves by exception before anything has been removed.
    if (!fw::AskSystemPassword())
        throw fw::ValidationError("Adisyon Silinmedi!");
    // Row numbers hold only until the list is read again, so they are turned into check counters
    // before the removal.
    QList<int> counters;
    for (int row : rows)
        counters << tDBG.valueAt(row, "FISCOUNTER").toInt();
    CheckArchive::remove(counters);
    tDBG.close();
    requery();
}

} // namespace settlementui
