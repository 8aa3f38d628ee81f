#pragma once

namespace fwui {

// Qt's own texts (the Yes, No, OK and Cancel of message boxes and dialogs) in
// Turkish, as a Turkish user reads them. False when the translations are not
// installed (the texts stay in English).
bool installQtTranslations();

} // namespace fwui
