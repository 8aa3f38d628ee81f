/*
 * Runs an action and turns whatever it throws into a shown message, a log entry or silence,
 * returning false.
 */
#include "Guarded.h"

#include "ErrorLog.h"
#include "Errors.h"
#include "Messages.h"

namespace fw {

bool Guarded(const std::function<void()>& action) {
    return Guarded(action, [](const QString& text) { ShowError(text); });
}

bool Guarded(const std::function<void()>& action, const std::function<void(const QString&)>& show) {
    // Abort, ValidationError and DatabaseError all derive from std::exception, so their handlers
    // must stand before the general one; otherwise an Abort would be logged and shown.
    try {
        action();
        return true;
    } catch (const Abort&) {
        // the person said No: nothing to show
    } catch (const ValidationError& e) {
        show(e.message);
    } catch (const DatabaseError& e) {
        WriteErrorLog(e.message);
        show(e.message);
    } catch (const std::exception& e) {
        const QString text = QString::fromLocal8Bit(e.what());
        WriteErrorLog(text);
        show(text);
    } catch (...) {
        show(QStringLiteral("Beklenmeyen bir hata oluştu; işlem yapılmadı."));
    }
    return false;
}

} // namespace fw
