#pragma once

#include <QList>
#include <QString>

namespace pos {

// The slip templates the "Ayarlar" menu opens for editing.
class CheckTemplateFiles {
public:
    struct Item {
        QString caption;      // the menu item
        QString file;         // under Tsr/
        QString bandedSwitch; // ("Yazdir", …) that makes the item a banded design; empty: none
    };
    static const QList<Item>& items();

    // The file the item edits, after the system password; a missing one is created as a small
    // starter slip so that the editor has something to open. Empty when the password was refused. Throws
    // ValidationError when the item's banded design is switched on: the designer comes later.
    static QString fileToEdit(const QString& caption);
};

} // namespace pos
