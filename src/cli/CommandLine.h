#pragma once

#include "Command.h"
#include "Context.h"

#include <QList>
#include <QStringList>

namespace cli {

// duvoctl: administration without a screen. The options that choose the
// context come before the command; each group of commands lives in a file of
// its own (DatabaseCommands, RateCommands, CheckCommands, UserCommands,
// OutputCommands) with a small table of its commands.
class CommandLine {
public:
    CommandLine();
    int run(const QStringList& arguments);

private:
    QString usage() const;
    const Command* find(const QString& name) const;

    QList<Command> m_commands;
    Context m_context;
};

} // namespace cli
