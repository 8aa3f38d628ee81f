#pragma once

#include <QList>
#include <QString>

namespace output {

// The list template a standard browse form prints when none exists yet:
// heading lines, the title, then column titles, dashes and the band, built
// from the grid's columns.
class DefaultListTemplate {
public:
    struct Column {
        QString field;
        QString caption;
        int pixelWidth = 0;
        bool numeric = false;
    };
    // Writes Tsr/<name> unless it exists; true when the file is there afterwards.
    static bool write(const QString& name, const QString& title, const QList<Column>& columns);
    static QStringList lines(const QString& title, const QList<Column>& columns);
    // Writes Tsr/<name> with these lines (Windows-1254, CR LF) unless it exists.
    static bool writeNew(const QString& name, const QStringList& lines);
};

} // namespace output
