#pragma once

#include "FormDesign.h"
#include "ListQuery.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace forms {

// A form described by a FORMLAR row (opened by name), and its list as the form shows it: the columns of
// the row (or of the table), the filter row, tab, extra filter and sort, the row limit and count label.
class FormList {
public:
    struct Definition {
        QString name, caption, table, filter, columns, order, dateField, tabField;
        int maxRows = 0;
        bool readOnly = false;            // nothing added, changed or deleted (the log)
        QString todayField;               // a new record's field that takes the program date
        FormDesign::RowSettings settings; // the grid variant's settings from its row
        QMap<QString, QString> required;  // the mandatory fields the form designs (field -> caption)
    };
    struct Result {
        QStringList columns;
        QList<QVariantList> rows;
        QString countLabel;
        ListQuery::Statement statement;
    };
    // The program's own forms that also open by name (FDoviz, FKurGir, FLog, FFormList), before FORMLAR.
    static const QList<Definition>& builtIn();
    // The form of that name: a built-in one, else the FORMLAR row; the name is what comes before the
    // first blank. Throws ValidationError
    // "Form Adını <name> Olarak Tanımlamayı Unutmayınız!" when there is none.
    static Definition byName(const QString& name);
    // Every form that opens by name: (FORMADI, CAPTION) in the order of their names.
    static QList<std::pair<QString, QString>> all();
    // The settings row of a grid-variant screen, inserted with its defaults when it is missing.
    static FormDesign::RowSettings screenRow(const QString& name, const QString& caption,
                                             const QString& table, const QString& className);
    // Whether the signed-in group may list the form (while the security system is on); false after saying
    // why in the form's words.
    static bool mayList(const Definition& form);
    // The list with what was typed (field -> text), the tab caption, the extra filter and the sort column.
    static Result list(const Definition& form, const QMap<QString, QString>& typed, const QString& tab = {},
                       const QString& extraFilter = {}, const QString& sortField = {});
};

} // namespace forms
