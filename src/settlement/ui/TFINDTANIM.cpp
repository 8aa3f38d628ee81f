/*
 * Shows the INDTANIM table on the standard form and edits its code-list columns through a tick
 * list. The constructor gives the base form its table, order, hooks and columns, and the six
 * commands all end in pick() with a column name. There the column's text is turned into ticks and
 * the ticks back into text, with DiscountTable doing both conversions. pick() itself stores
 * nothing: it only changes the text in the record page's editor.
 */
#include "TFINDTANIM.h"

#include "DiscountTable.h"
#include "Errors.h"
#include "OpenStdForm.h"
#include "RecordEditors.h"
#include "TFLCSecim.h"

#include <QLineEdit>

namespace settlementui {

using settlement::DiscountTable;

TFINDTANIM::TFINDTANIM(QWidget* parent) : formsui::TFStdAdo("FINDTANIM", "Indirim Tablosu", parent) {
    tDBG.eTableName = "INDTANIM";
    tDBG.eOrder = "INDID";
    // An empty priority or minimum of stays means something: it is not made 0.
    tDBG.eNotSetNumFZero = true;
    tDBG.AfterOpen = [](fw::TDDSet& rules) {
        rules.setClockTime("SAAT1");
        rules.setClockTime("SAAT2");
        rules.setRange("INDORAN", 0, 100); // a percentage: more would pay the guest to eat
    };
    // The starting values of a new rule come from DiscountTable, so they are changed there and not
    // on this form.
    tDBG.OnNewRecord = [](fw::TDDSet& rule) { DiscountTable::newRule(rule); };
    readOnlyFields = {"INDID"};
    setDesignColumns({{"INDID", "No", 40},
                      {"INDADI", "İndirim Adı", 150},
                      {"ACIKLAMA", "Açıklama", 150},
                      {"BASTARIH", "Başlangıç", 80},
                      {"SONTARIH", "Bitiş", 80},
                      {"SAAT1", "Saat 1", 50},
                      {"SAAT2", "Saat 2", 50},
                      {"INDORAN", "İndirim %", 60},
                      {"ONCELIGI", "Uygulama Önceliği", 60},
                      {"DEPART", "Departmanlar", 100},
                      {"URUNGRUBU", "Gelir Grupları", 100},
                      {"MISGRUBU", "Misafir Grupları", 100},
                      {"REZGRUBU", "Rezervasyon Grupları", 100},
                      {"ACENTA", "Acentalar", 100},
                      {"KAYNAK", "Kaynaklar", 100},
                      {"GELISS", "Misafir Geliş Sayısı", 60},
                      {"MINGELISS", "Min Gelişten Sonra Sabit", 60},
                      {"POSIND", "POS ta Manuel Seçilebilir", 60}});
    addCommands({{"Departmanlar", [this] { pick("DEPART"); }},
                 {"Gelir Grupları", [this] { pick("URUNGRUBU"); }},
                 {"Acentalar", [this] { pick("ACENTA"); }},
                 {"Kaynaklar", [this] { pick("KAYNAK"); }},
                 {"Misafir Grupları", [this] { pick("MISGRUBU"); }},
                 {"Rez. Grupları", [this] { pick("REZGRUBU"); }}});
}

void TFINDTANIM::open(QWidget* parent) {
    formsui::OpenStdForm([](QWidget* p) { return new TFINDTANIM(p); }, 0, true, {}, {}, parent);
}

// Needs an open record whose editor for the column is a QLineEdit; with none it throws, so callers
// must be ready for a ValidationError.
void TFINDTANIM::pick(const QString& column) {
    // On the record page only: the rule is changed as any other edit, with the form's rights and its save.
    auto* editor = editing() && editors() ? qobject_cast<QLineEdit*>(editors()->editor(column)) : nullptr;
    if (!editor)
        throw fw::ValidationError("Listeden seçmek için kaydı açınız (Yeni ya da Düzelt).");
    // The start is the editor's present text, not the stored value, so changes not yet saved are
    // ticked too.
    const QString text = editor->text();
    QStringList shown, ticked;
    const auto choices = DiscountTable::choices(column);
    const QStringList held = DiscountTable::held(column, text);
    for (const auto& c : choices) {
        shown << c.shown;
        if (held.contains(c.code))
            ticked << c.shown;
    }
    // The dialog deals in captions only: codes become captions before it opens and are looked up
    // again after it closes. Leaving it without accepting keeps the editor's text as it was.
    formsui::TFLCSecim dialog(this);
    dialog.setItems(shown, ticked);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Built from the choices, not from the old text: with codes 1, 2, 3 offered and 3 and 1
    // ticked, the result is 1, 3. A held code that is no longer offered has no tick and so drops
    // out here.
    QStringList codes;
    const QStringList chosen = dialog.ticked();
    for (const auto& c : choices) // in the list's order
        if (chosen.contains(c.shown))
            codes << c.code;
    editor->setText(DiscountTable::columnText(column, codes));
}

} // namespace settlementui
