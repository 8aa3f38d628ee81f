/*
 * Lists the form definitions with the designed fields of the current one, and turns such a
 * definition into a working form. The constructor ties the two datasets together by FORMADI, so
 * the field rows follow the form row, and deleteDesignedFields works from that same name. formOf
 * needs no open list: it takes a definition, fills a new TFStdAdo from it and returns that form
 * unopened.
 */
#include "TFFormList.h"

#include "FormTables.h"
#include "Guarded.h"
#include "Messages.h"
#include "SchemaCatalog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace formsui {

TFFormList::TFFormList(QWidget* parent) : TFStdAdo("FFormList", "Form Listesi", parent, Variant::Dev) {
    tDBG.eTableName = "FORMLAR";
    tDBG.eOrder = "FORMADI";
    tDBG.OnNewRecord = [this](fw::TDDSet& d) {
        // With no name waiting, FORMADI is left for the user to type; the other two values are set
        // on each new row.
        if (!newFormName.isEmpty())
            d.setComputed("FORMADI", newFormName);
        d.setComputed("CLASSNAME", "TFStdDev");
        d.setComputed("TASARIMAKTIF", 1);
    };
    setDesignColumns({{"FORMADI", "Form Adı", 140},
                      {"CAPTION", "Başlık", 200},
                      {"ETABLENAME", "Tablo", 140},
                      {"EFILTER", "Filtre", 160},
                      {"EORDER", "Sıralama", 120},
                      {"MAXKAYIT", "Max Kayıt", 80}});
    setRequiredFields({{"FORMADI", "Form Adı"}, {"ETABLENAME", "Tablo"}});
    tFields.eTableName = "FORMDETAY";
    tFields.eOrder = "SIRALAMA";
    tFields.setMaster(&tDBG, "FORMADI", "FORMADI");
    setDetail(&tFields, {{"ALANADI", "Alan", 120},
                         {"ALANETIKETI", "Etiket", 160},
                         {"ALANTIPI", "Tipi", 80},
                         {"SIRALAMA", "Sıra", 60},
                         {"GORUNUR", "Görünür", 60}});
    auto* clear = new QPushButton("Tasarlanan Alanları Sil", this);
    clear->setObjectName("BtnAlanlariSil");
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, [this] { fw::Guarded([this] { deleteDesignedFields(); }); });
    if (auto* bar = findChild<QWidget*>("Panel4"))
        static_cast<QHBoxLayout*>(bar->layout())->insertWidget(8, clear);
}

void TFFormList::deleteDesignedFields() {
    // The question is asked only when there is a current row, since the form name passed on is
    // read from it.
    if (tDBG.isEmpty() || !fw::AskYesNo("Tüm Tasarlanan Alanlar Silinecektir ; Emin misiniz ?"))
        return;
    forms::deleteDesignedFields(tDBG.asString("FORMADI"));
    // The rows are deleted by name rather than through tFields, so an open detail is read again to
    // drop them from view.
    if (tFields.active())
        tFields.reopen();
}

TFStdAdo* TFFormList::formOf(const forms::FormList::Definition& def, QWidget* parent) {
    auto* form = new TFStdAdo(def.name, def.caption, parent, Variant::Dev);
    form->tDBG.eTableName = def.table;
    form->tDBG.eFilter = def.filter;
    form->tDBG.eColumns = def.columns;
    form->tDBG.eOrder = def.order;
    form->maxRows = def.maxRows;
    form->rowSettings = def.settings;
    QList<forms::FormDesign::Column> columns;
    if (const fw::TableDef* table = fw::SchemaCatalog::instance().table(def.table)) {
        // A list such as "formadi, [Caption]" becomes FORMADI and CAPTION, the spelling compared
        // with the catalogue's names. An empty list lets every column through.
        QStringList chosen;
        for (const QString& c : def.columns.toUpper().split(',', Qt::SkipEmptyParts))
            chosen << c.trimmed().remove('[').remove(']');
        for (const fw::ColumnDef& c : table->columns) {
            if (!chosen.isEmpty() && !chosen.contains(c.name) && !chosen.contains("[" + c.name + "]"))
                continue;
            // Auto-number columns are left out even when the definition names them.
            if (c.kind == fw::FieldKind::AutoInc)
                continue;
            // Text columns get 7 per character, kept within 60 to 240: size 5 gives 60, size 20
            // gives 140, size 50 gives 240. Other kinds get 80.
            columns.append(
                {c.name, c.name, c.kind == fw::FieldKind::String ? std::clamp(c.size * 7, 60, 240) : 80});
        }
    }
    form->setDesignColumns(columns);
    form->setRequiredFields(def.required);
    return form;
}

} // namespace formsui
