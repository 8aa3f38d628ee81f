#pragma once

#include <QString>

class QDialog;

namespace fwui {

// Opens a form modally after the rights check and frees it afterwards. A
// simple dialog (or a standard form, marked "duvoStdForm") opens only when the
// signed-in group may list it (update it, for a page other than 0); otherwise
// the refusal is shown and the result is 0.
int ShowModalForm(QDialog* form, int page = 0);

} // namespace fwui
