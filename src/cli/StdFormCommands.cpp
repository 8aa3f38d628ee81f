/*
 * Works the program's standard forms and its change log without a screen. The form command sends
 * the verbs that write or print to edit, which runs them through FormEdit, and handles list itself
 * through FormList; log lists the log as a form of its own or restores a deleted record from it.
 * Arguments are checked before the context is opened, and both listings ask mayList before any
 * rows are fetched. Typed filters travel as a map from field to text, and results come back as
 * columns, rows and a count label.
 */
#include "StdFormCommands.h"

#include "AppContext.h"
#include "AuditLog.h"
#include "FormEdit.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TemplateEngine.h"
#include "TemplateState.h"

#include "Errors.h"
#include "FormList.h"
#include "NamedPasswords.h"
#include "TDDSet.h"
#include <cstdio>

#include <QDate>
#include <QDateTime>

namespace cli {

using namespace fw;

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] form list AD [--filter ALAN=METİN]... [--tab SEKME] [--extra "
    "KOŞUL]\n"
    "                                        [--date GG.AA.YYYY] [--sort ALAN] [--sql]\n"
    "          duvoctl [genel seçenekler] form add AD ALAN=DEĞER...\n"
    "          duvoctl [genel seçenekler] form set AD ANAHTAR ALAN=DEĞER...\n"
    "          duvoctl [genel seçenekler] form copy AD ANAHTAR [ALAN=DEĞER]...\n"
    "          duvoctl [genel seçenekler] form delete AD ANAHTAR...\n"
    "          duvoctl [genel seçenekler] form print AD ANAHTAR [--form BAŞLIK]\n"
    "          duvoctl [genel seçenekler] form report AD\n"
    "  AD: programın formları (FDoviz, FKurGir, FLog, FFormList) ya da FORMLAR'daki bir form. list, formun\n"
    "  listesini formdaki gibi yazar (süzgeç satırı: \">=\", \"<>\" gibi işleçler, metinde baştan arama, "
    "\"%\"\n"
    "  ile tümü), ardından kayıt sayısı etiketini; --sql deyimi ve değerlerini yazar. --extra \"Ek Filitre\n"
    "  Şifresi\" ister. add, set, copy ve delete formun yetkileri, zorunlu alanları ve çoğaltma kuralıyla\n"
    "  yazar (delete: hepsi ya da hiçbiri); print kaydın, report listenin çıktısını yazar. Şifre alanları\n"
    "  yazılmaz.";

// QVariant's own text for dates is ISO, so both date types are formatted here; the rest, null
// included, goes through toString, where null becomes an empty cell.
QString text(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("dd.MM.yyyy");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString("dd.MM.yyyy HH:mm:ss");
    return v.toString();
}

// FIELD=VALUE arguments; false when one has no "=".
bool assignments(const QStringList& args, QMap<QString, QString>* values) {
    for (const QString& a : args) {
        // The first "=" splits, so "ADI=a=b" gives the field ADI and the value "a=b", and "ADI="
        // gives an empty value. "=x" has its sign at 0 and no field, and is refused. A field given
        // twice keeps its last value.
        const int eq = int(a.indexOf('='));
        if (eq <= 0 || a.startsWith("--"))
            return false;
        values->insert(a.left(eq), a.mid(eq + 1));
    }
    return true;
}

// The filled lines of a print, as text.
int printLines(const QString& templateName, fw::TDDSet& set) {
    QStringList lines;
    QString error;
    // The same set serves as both data arguments of the engine. Lines are gathered first, so a
    // template that fails prints its error and no half page.
    output::TemplateEngine engine(templateName, &set, &set);
    if (!engine.run(&lines, &error)) {
        fail(error);
        return 1;
    }
    for (const QString& line : lines) {
        // lineBytes has already chosen the bytes, so they are written raw and by length; passing
        // them through text again could change them, and a zero byte would cut the line short.
        const QByteArray bytes = output::lineBytes(line) + "\n";
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return 0;
}

int edit(Context& c, const QString& verb, const QString& name, QStringList args) {
    QMap<QString, QString> values;
    QString key, caption;
    // The key is taken off first, so what is left is only assignments or, for print, options.
    // delete keeps the whole list, as each argument is a key.
    if (verb == "set" || verb == "copy" || verb == "print")
        key = args.isEmpty() ? QString() : args.takeFirst();
    if (verb == "print") {
        QHash<QString, QStringList> o;
        // Clearing the key is how wrong options are reported: the test below refuses a print
        // without a key. The arguments are emptied afterwards so that the assignment check has
        // nothing left to object to.
        if (!options(args, 0, {"--form"}, {}, &o))
            key.clear();
        caption = o.value("--form").value(0);
        args.clear();
    }
    // set needs a key and at least one assignment, add needs an assignment, copy and print need
    // only a key. "set FDoviz USD" leaves the key USD and no values, so it is refused, while "copy
    // FDoviz USD" passes. The middle test also fills values as it goes.
    const bool ok = (verb == "delete"   ? !args.isEmpty()
                     : verb == "report" ? args.isEmpty()
                                        : assignments(args, &values)) &&
                    ((verb != "set" && verb != "copy" && verb != "print") || !key.isEmpty()) &&
                    ((verb != "add" && verb != "set") || !values.isEmpty());
    if (!ok) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    forms::FormEdit form(forms::FormList::byName(name));
    // add and copy print what FormEdit returns; set and delete are silent when they succeed.
    if (verb == "add") {
        out(form.add(values));
    } else if (verb == "set") {
        form.set(key, values);
    } else if (verb == "copy") {
        out(form.copy(key, values));
    } else if (verb == "delete") {
        // All keys go in one call, because the delete is all or nothing and a loop here would
        // break that.
        form.remove(args);
    } else if (verb == "print") {
        // The set is passed by reference and read only inside printLines, after the prepare call
        // has finished.
        return printLines(form.prepareRecordPrint(key, caption), form.dataSet());
    } else {
        return printLines(form.prepareListPrint(), form.dataSet());
    }
    return 0;
}

int form(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    // A name that starts with "--" is not passed on, so a forgotten form name falls through to the
    // usage text.
    if (QStringList{"add", "set", "copy", "delete", "print", "report"}.contains(verb) && !name.isEmpty() &&
        !name.startsWith("--"))
        return edit(c, verb, name, args);
    // Taken out beforehand because the parser below is not told of this option.
    const bool sqlOnly = args.removeAll("--sql") > 0;
    QHash<QString, QStringList> o;
    if (verb != "list" || name.isEmpty() || name.startsWith("--") ||
        !options(args, 0, {"--tab", "--extra", "--sort", "--date"}, {"--filter"}, &o)) {
        fail(Usage);
        return 2;
    }
    QMap<QString, QString> typed;
    for (const QString& f : o.value("--filter")) {
        // The first "=" ends the field name, so an operator can follow it: "KUR=>=5" gives the
        // field KUR and the filter text ">=5". A second filter on the same field replaces the
        // first.
        const int eq = int(f.indexOf('='));
        if (eq <= 0) {
            fail(Usage);
            return 2;
        }
        typed.insert(f.left(eq), f.mid(eq + 1));
    }
    if (!c.open())
        return 1;
    const forms::FormList::Definition def = forms::FormList::byName(name);
    if (!forms::FormList::mayList(def))
        return 1;
    // Asked before the list is built, so --sql does not get round the password.
    if (o.contains("--extra") && !AskPassword("Ek Filitre Şifresi"))
        return 1;
    // The date is one more filter, under the form's own date field or TARIH when it names none.
    // Being inserted last, it replaces a --filter on that field.
    if (o.contains("--date"))
        typed.insert(def.dateField.isEmpty() ? QStringLiteral("TARIH") : def.dateField,
                     o.value("--date").value(0));
    // The list is built for --sql as well, since the statement is part of the result.
    const auto r = forms::FormList::list(def, typed, o.value("--tab").value(0), o.value("--extra").value(0),
                                         o.value("--sort").value(0));
    if (sqlOnly) {
        out(r.statement.sql);
        for (const QVariant& v : r.statement.values)
            out(text(v));
        return 0;
    }
    // Positions are kept, not just names, so the heading and the rows leave out the same columns:
    // with a secret field at 1 of three, shown is 0 and 2.
    QList<int> shown;
    QStringList header;
    for (int i = 0; i < r.columns.size(); ++i)
        if (!TDDSet::isSecretField(r.columns[i])) {
            shown << i;
            header << r.columns[i];
        }
    out(header.join('\t'));
    for (const QVariantList& row : r.rows) {
        QStringList cells;
        for (int i : shown)
            cells << text(row.value(i));
        out(cells.join('\t'));
    }
    out(r.countLabel);
    return 0;
}

} // namespace

const QString LogUsage =
    "Kullanım: duvoctl [genel seçenekler] log list [--table TABLO] [--key KAYITNO] [--action İŞLEM]\n"
    "          duvoctl [genel seçenekler] log restore LOGNO\n"
    "  list, kayıt tarihçesini yeniden eskiye yazar; restore, silinmiş bir kaydı LOG satırından tabloya\n"
    "  geri ekler (\"Silinen Kayıdı Geri Al\").";

int log(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    QHash<QString, QStringList> o;
    // For list, this test also fills the options read further down; restore takes its one number
    // and no options.
    const bool ok = (verb == "list" && options(args, 0, {"--table", "--key", "--action"}, {}, &o)) ||
                    (verb == "restore" && args.size() == 1);
    if (!ok) {
        fail(LogUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    const forms::FormList::Definition logForm = forms::FormList::byName("FLog");
    // Stands before the restore too: whoever may not list the log may not bring a record back from
    // it.
    if (!forms::FormList::mayList(logForm))
        return 1;
    if (verb == "restore") {
        return forms::FormEdit::restoreFromLog(args.first().toInt()) ? 0 : 1;
    }
    QMap<QString, QString> typed;
    // The added "=" asks for an exact match, as plain text would be searched from the start:
    // "--key 12" becomes "=12", which leaves out a record 123.
    if (o.contains("--table"))
        typed.insert("TABLOADI", "=" + o.value("--table").value(0));
    if (o.contains("--key"))
        typed.insert("KAYITNO", "=" + o.value("--key").value(0));
    if (o.contains("--action"))
        typed.insert("ISLEM", "=" + o.value("--action").value(0));
    const auto r = forms::FormList::list(logForm, typed);
    out(r.columns.join('\t'));
    for (const QVariantList& row : r.rows) {
        QStringList cells;
        // Values can hold several lines, and a raw line break would split one record over several
        // rows of output. "a\r\nb" becomes "a |  b", and a lone "\n" becomes a space.
        for (const QVariant& v : row)
            cells << text(v).replace('\r', " | ").replace('\n', " ");
        out(cells.join('\t'));
    }
    out(r.countLabel);
    return 0;
}

// The usage text given here is the same one each function prints on wrong arguments.
QList<Command> stdFormCommands() {
    return {{"form",
             {"form list|add|set|copy|delete|print|report AD ...",
              "programın ya da FORMLAR'ın formları: liste, kayıt ekle, değiştir, çoğalt, sil, yazdır"},
             Usage,
             form},
            {"log", {"log list|restore ...", "kayıt tarihçesi; silinen kaydı geri al"}, LogUsage, log}};
}

} // namespace cli
