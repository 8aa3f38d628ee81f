#pragma once

#include <QString>
#include <QVector>

namespace forms {

// The commands of a standard form and who may use them: the group's USERD row for the form's caption,
// or the signed-in level when the form has no row; everything while the security system is off.
class FormCommands {
public:
    enum Command { Add, Edit, Delete, Select, Copy, PrintRecord, PrintList, Detail, Count };
    static QString column(Command command);   // EKLE, YENILE, …
    static int minimumLevel(Command command); // the level above which it is allowed without a row

    // Indexed by Command.
    static QVector<bool> enabled(const QString& group, const QString& caption);
    // Item `index` (from 0) of the form's main-menu items, from the row of caption + " Menu".
    static bool menuItemEnabled(const QString& group, const QString& caption, int index);
};

} // namespace forms
