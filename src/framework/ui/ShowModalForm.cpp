/*
 * Owns the dialog from the first line, so every return path deletes it, and runs it only after the
 * tab is selected and the rights are checked.
 */
#include "ShowModalForm.h"

#include "AppContext.h"
#include "Errors.h"
#include "Messages.h"
#include "Rights.h"
#include "TFSimple.h"

#include <QTabWidget>
#include <memory>

namespace fwui {

int ShowModalForm(QDialog* raw, int page) {
    std::unique_ptr<QDialog> form(raw);
    const fw::AppContext& app = fw::App();
    // A form without a tab widget named PC ignores the page here, but a page other than 0 still
    // requires the update right below.
    if (auto* pages = form->findChild<QTabWidget*>("PC"))
        pages->setCurrentIndex(page);
    const bool guarded = qobject_cast<TFSimple*>(form.get()) || form->property("duvoStdForm").toBool();
    if (app.SecurityOn && guarded) {
        // The window title is the key for the rights lookup, so changing a form's title changes
        // which right applies.
        const QString caption = form->windowTitle();
        const bool allowed =
            page != 0 ? fw::CanUpdate(app.UserGroup, caption) : fw::CanList(app.UserGroup, caption);
        if (!allowed) {
            fw::ShowInfo(fw::Rights::refusalText(app.UserGroup, caption));
            return 0;
        }
    }
    return form->exec();
}

} // namespace fwui
