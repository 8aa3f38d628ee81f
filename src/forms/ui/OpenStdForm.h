#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class QComboBox;
class QWidget;

namespace formsui {

class TFStdAdo;

using FormFactory = std::function<TFStdAdo*(QWidget* parent)>;

// The one way a standard form opens. Start mode 0 lists, 1 edits the record matching `filter` (a new
// one when there is none), -1 adds one; `filter` is a condition with "?" for `values`. Forms open as
// tabs of the main screen ("PCForms") when forms open that way and it is not modal; an open one is
// brought forward. The rights of the signed-in group decide first. Returns the modal result (0 for a
// form left open beside the main screen or refused).
int OpenStdForm(const FormFactory& create, int startMode = 0, bool modal = false, const QString& filter = {},
                const QVariantList& values = {}, QWidget* parent = nullptr);
template <class Form>
int OpenStdForm(int startMode = 0, bool modal = false, const QString& filter = {},
                const QVariantList& values = {}, QWidget* parent = nullptr) {
    return OpenStdForm([](QWidget* p) { return new Form(p); }, startMode, modal, filter, values, parent);
}

// Opens the form a FORMLAR row describes ("FGarson" or "FGarson Garsonlar": the name is the first word);
// a name without a row says so and opens the form list on a new row of that name.
void OpenFormByName(const QString& name, int startMode = 0, QWidget* parent = nullptr);

// A form in select mode: 99 when a record was chosen, its key (first field) in `selectedKey`.
int SelectFromForm(const FormFactory& create, const QString& filter, const QVariantList& values,
                   QString* selectedKey, QWidget* parent = nullptr);

// Fills a combo with the first column of every row of a statement; an error is shown, not thrown.
void FillComboFromSql(const QString& sql, QComboBox* combo, const QVariantList& values = {});

// Whether the signed-in group may open a form of this caption in this start mode; false after saying
// why (the form's own words, or the site's refusal text).
bool MayOpenForm(const QString& caption, int startMode, const QString& refusal);
// The site's words when the signed-in group may not open the form of this caption.
QString StdFormRefusal(const QString& caption);

} // namespace formsui
