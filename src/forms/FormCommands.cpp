/*
 * Answers which commands and main-menu items a user group may use on a form. Both checks allow
 * everything while security is off and otherwise look for the group's rights row. A lookup that
 * fails denies, whereas a row that is merely absent falls back to the level of the signed-in user.
 */
#include "FormCommands.h"

#include "AppContext.h"
#include "Rights.h"

#include <QStringList>

namespace forms {

QString FormCommands::column(Command command) {
    // Indexed by Command, so the order here must follow the enum.
    static const char* columns[] = {"EKLE", "YENILE", "SIL", "SEC", "COGALT", "YAZDIR", "RAPOR", "DETAY"};
    return columns[command];
}

int FormCommands::minimumLevel(Command command) {
    switch (command) {
    case Edit:
        return 2;
    case Delete:
        return 3;
    default:
        return 1;
    }
}

QVector<bool> FormCommands::enabled(const QString& group, const QString& caption) {
    const fw::AppContext& app = fw::App();
    QVector<bool> allowed(Count, true);
    if (!app.SecurityOn)
        return allowed;
    bool failed = false;
    const auto row = fw::Rights::row(group, caption, &failed);
    for (int c = 0; c < Count; ++c) {
        const Command command = Command(c);
        // The level must exceed the minimum: without a row, Edit needs at least 3 and Delete at
        // least 4.
        allowed[c] = !failed && (row ? row->value(column(command)) : app.UserLevel > minimumLevel(command));
    }
    return allowed;
}

bool FormCommands::menuItemEnabled(const QString& group, const QString& caption, int index) {
    const fw::AppContext& app = fw::App();
    if (!app.SecurityOn)
        return true;
    // Rights screens write the row as caption + " Menu"; older ones as " MENU".
    bool failed = false;
    auto row = fw::Rights::row(group, caption + " Menu", &failed);
    if (!row && !failed)
        row = fw::Rights::row(group, caption + " MENU", &failed);
    if (failed)
        return false;
    if (!row)
        return app.UserLevel > 1;
    // Item k by the column at position k + 2 of the rights, the items after them by RAPOR.
    static const QStringList columns{"LISTE",  "EKLE",   "YENILE", "SIL",  "SEC",
                                     "COGALT", "YAZDIR", "RAPOR",  "DETAY"};
    // LISTE is stepped over: index 0 reads EKLE, index 7 reads DETAY, and index 8 onwards reads
    // RAPOR.
    const int position = index + 1;
    return row->value(position < columns.size() ? columns[position] : QStringLiteral("RAPOR"));
}

} // namespace forms
