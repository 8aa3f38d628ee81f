#pragma once

#include "Command.h"

namespace cli {

// words, template, print, printers: amounts in words, templates and printers.
QList<Command> outputCommands();

} // namespace cli
