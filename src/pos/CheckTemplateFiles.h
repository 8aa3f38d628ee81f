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
        QString bandedDesign; // that design under FR3/
    };
    static const QList<Item>& items();

    // The banded design the item edits when its banded output is on; empty for a text template.
    static QString bandedDesign(const QString& caption);
    // The file the item edits, after the system password; a missing one is created as a small
    // starter slip so that the editor has something to open. Empty when the password was refused.
    static QString fileToEdit(const QString& caption);
};

} // namespace pos
