#pragma once

#include "Command.h"

namespace cli {

// table: the tables of a department, their states and places.
QList<Command> tableCommands();

// The check verbs that move a check or its lines between tables (move, join,
// transfer): their usage lines, and running one.
bool isTableVerb(const QString& verb);
QString tableVerbsUsage();
int checkTableVerb(Context& c, const QString& verb, const QStringList& args);

} // namespace cli
