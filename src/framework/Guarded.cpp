#include "Guarded.h"

#include "ErrorLog.h"
#include "Errors.h"
#include "Messages.h"

namespace fw {

bool Guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Abort&) {
        // the person said No: nothing to show
    } catch (const ValidationError& e) {
        ShowError(e.message);
    } catch (const DatabaseError& e) {
        WriteErrorLog(e.message);
        ShowError(e.message);
    } catch (const std::exception& e) {
        const QString text = QString::fromLocal8Bit(e.what());
        WriteErrorLog(text);
        ShowError(text);
    } catch (...) {
        ShowError(QStringLiteral("Beklenmeyen bir hata oluştu; işlem yapılmadı."));
    }
    return false;
}

} // namespace fw
