#pragma once

#include "Context.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

// One duvoctl command: its name, its lines in the list of `duvoctl --help`
// (pairs of call and explanation), the text of `duvoctl COMMAND --help`, and
// what it does with the arguments after its name. It returns the exit status.
struct Command {
    QString name;
    QStringList summary;
    QString usage;
    std::function<int(Context&, const QStringList& args)> run;
};

} // namespace cli
