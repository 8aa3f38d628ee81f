/*
 * Opens standard forms, either modally or as tabs of the main screen, after checking the rights of
 * the signed-in group. OpenStdForm and OpenFormByName both end in show, which chooses between the
 * two ways and decides who owns the form. SelectFromForm runs its form modally by itself, because
 * it has to read the chosen key before the form is destroyed. In each path the form is created
 * before start is called, and start comes before the form is shown.
 */
#include "OpenStdForm.h"

#include "AppContext.h"
#include "Errors.h"
#include "FormList.h"
#include "FormTabs.h"
#include "Messages.h"
#include "Rights.h"
#include "TFFormList.h"
#include "TFSDM.h"
#include "TFStdAdo.h"
#include "TMorvaneDB.h"

#include <QComboBox>
#include <memory>

namespace formsui {

bool MayOpenForm(const QString& caption, int startMode, const QString& refusal) {
    const fw::AppContext& app = fw::App();
    if (!app.SecurityOn)
        return true;
    // Mode 0 needs the list right. Every other mode passes with either the update or the select
    // right, so a group that may only select can still open with mode 1.
    const bool allowed = startMode == 0
                             ? fw::CanList(app.UserGroup, caption)
                             : fw::CanUpdate(app.UserGroup, caption) || fw::CanSelect(app.UserGroup, caption);
    if (!allowed)
        fw::ShowInfo(app.NoRightsMessage.isEmpty() ? refusal : app.NoRightsMessage);
    return allowed;
}

QString StdFormRefusal(const QString& caption) {
    return fw::App().UserGroup + " Kodlu Grup veya Kullanıcının " + caption + " Formunu Açma Yetkisi Yok";
}

namespace {

int show(std::unique_ptr<TFStdAdo> form, int startMode, bool modal, const QString& filter,
         const QVariantList& values, bool checkRights = true) {
    FormTabs* tabs = FormTabs::current();
    const bool asTab = !modal && fw::App().MdiMode && tabs;
    // Comes before the rights check, so a form that is already open is brought forward without
    // asking again. The new instance was needed only for its object name and is destroyed on
    // return.
    if (asTab && tabs->activate(form->objectName()))
        return 0; // already open: brought forward
    if (checkRights && !MayOpenForm(form->windowTitle(), startMode, StdFormRefusal(form->windowTitle())))
        return 0;
    form->start(startMode, filter, values);
    // In the modal case the unique_ptr still owns the form and deletes it once exec returns.
    if (!asTab)
        return form->exec();
    // From here the window owns itself: it must outlive this call, and closing it deletes it,
    // which in turn removes its tab.
    TFStdAdo* open = form.release();
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setWindowFlag(Qt::Window);
    open->show();
    tabs->addForm(open);
    return 0;
}

} // namespace

int OpenStdForm(const FormFactory& create, int startMode, bool modal, const QString& filter,
                const QVariantList& values, QWidget* parent) {
    return show(std::unique_ptr<TFStdAdo>(create(parent)), startMode, modal, filter, values);
}

int SelectFromForm(const FormFactory& create, const QString& filter, const QVariantList& values,
                   QString* selectedKey, QWidget* parent) {
    std::unique_ptr<TFStdAdo> form(create(parent));
    // Set before start, so the form already knows its mode when it loads.
    form->setSelectMode(true);
    TFStdAdo* raw = form.get();
    if (!MayOpenForm(raw->windowTitle(), 0, StdFormRefusal(raw->windowTitle())))
        return 0;
    raw->start(0, filter, values);
    const int result = raw->exec();
    // The key is copied while the form still exists. With any other result, or when the form is
    // refused, the caller's string is left as it was.
    if (result == 99 && selectedKey)
        *selectedKey = raw->SelectedKey;
    return result;
}

void OpenFormByName(const QString& nameIn, int startMode, QWidget* parent) {
    // "FGarson Garsonlar" gives "FGarson".
    const QString name = nameIn.section(' ', 0, 0);
    if (FormTabs* tabs = FormTabs::current(); tabs && fw::App().MdiMode && tabs->activate(name))
        return;
    forms::FormList::Definition form;
    try {
        form = forms::FormList::byName(name);
    } catch (const fw::ValidationError& e) {
        // Only the message text tells a missing definition from other validation errors, so this
        // prefix must match the wording used by FormList. Other errors are passed on.
        if (!e.message.startsWith("Form Adını"))
            throw;
        fw::ShowMessage(e.message);
        OpenStdForm(
            [name](QWidget* p) {
                auto* list = new TFFormList(p);
                list->newFormName = name; // so the row can be entered
                return list;
            },
            1, true, "FORMADI=?", {name}, parent);
        return;
    }
    // Rights are kept by the form's caption, as for its commands and in the rights screen.
    if (!MayOpenForm(form.caption.isEmpty() ? name : form.caption, startMode,
                     name + " Adlı Formu Açma Yetkiniz Yok"))
        return;
    // Rights were checked above with this function's own refusal text, so show is told not to
    // check them again.
    show(std::unique_ptr<TFStdAdo>(TFFormList::formOf(form, parent)), startMode, false, {}, {}, false);
}

void FillComboFromSql(const QString& sql, QComboBox* combo, const QVariantList& values) {
    try {
        auto q = fw::FSDM->DB.exec(sql, values);
        // Rows are added to whatever the combo already holds. If the statement fails midway, those
        // added so far remain.
        while (q.next())
            combo->addItem(q.value(0).toString());
    } catch (const fw::DatabaseError& e) {
        fw::ShowInfo(e.message);
    }
}

} // namespace formsui
