#pragma once

#include "Command.h"

namespace cli {

// form: the standard forms without a screen (a form described in FORMLAR, by its name).
QList<Command> stdFormCommands();

} // namespace cli
