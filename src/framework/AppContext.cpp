#include "AppContext.h"

namespace fw {

AppContext& App() {
    static AppContext context;
    return context;
}

} // namespace fw
