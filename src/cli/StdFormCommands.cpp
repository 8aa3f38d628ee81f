#include "StdFormCommands.h"

#include "AppContext.h"
#include "Errors.h"
#include "FormList.h"
#include "NamedPasswords.h"
#include "TDDSet.h"

#include <QDate>
#include <QDateTime>

namespace cli {

using namespace fw;

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] form list AD [--filter ALAN=METİN]... [--tab SEKME] [--extra KOŞUL]\n"
    "                                        [--sort ALAN] [--sql]\n"
    "  FORMLAR'da AD ile tanımlı formun listesini formdaki gibi yazar (süzgeç satırı: \">=\", \"<>\" gibi\n"
    "  işleçler, metinde baştan arama, \"%\" ile tümü), ardından kayıt sayısı etiketini; --sql deyimi ve\n"
    "  değerlerini yazar. --extra \"Ek Filitre Şifresi\" ister. Şifre alanları yazılmaz.";

QString text(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("dd.MM.yyyy");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString("dd.MM.yyyy HH:mm:ss");
    return v.toString();
}

int form(Context& c, const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    const bool sqlOnly = args.removeAll("--sql") > 0;
    QHash<QString, QStringList> o;
    if (verb != "list" || name.isEmpty() || name.startsWith("--") ||
        !options(args, 0, {"--tab", "--extra", "--sort"}, {"--filter"}, &o)) {
        fail(Usage);
        return 2;
    }
    QMap<QString, QString> typed;
    for (const QString& f : o.value("--filter")) {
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
    if (o.contains("--extra") && !AskPassword("Ek Filitre Şifresi"))
        return 1;
    const auto r = forms::FormList::list(def, typed, o.value("--tab").value(0), o.value("--extra").value(0),
                                         o.value("--sort").value(0));
    if (sqlOnly) {
        out(r.statement.sql);
        for (const QVariant& v : r.statement.values)
            out(text(v));
        return 0;
    }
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

QList<Command> stdFormCommands() {
    return {{"form", {"form list AD ...", "FORMLAR'daki bir formun listesi, formdaki süzgeçlerle"}, Usage, form}};
}

} // namespace cli
