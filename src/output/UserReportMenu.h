#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace output {

// The user report menu of this computer (or of the user, by ("Menu", "Kullanıcı Tanımlı Raporlar Network
// User Name Gore")): "MNU/<name>.MNU", one item a line, "caption=hint".
class UserReportMenu {
public:
    struct Item {
        QString name;    // "KTML" + the line's index from 0
        QString caption; // before the first "="
        QString hint;    // after it: a report definition, or the caption of a generic form
        // A caption with "FORM" opens a generic form; any other item runs a report definition.
        bool opensForm() const;
        // The definition an item runs: the hint's file name part.
        QString definition() const;
    };

    // The menu's file; empty when the name it is made of cannot be a file name.
    static QString path();
    // The items of the file; a file that cannot be read is made empty.
    static QList<Item> items();
    // The whole text, for the menu editor; false when there is no file.
    static bool read(QString* text);
    static bool save(const QString& text);
    // A report added by the filter dialog: a line title + "=" + name (the name when there is no title).
    static bool add(const QString& title, const QString& name);

    // Runs an item: a form (with the form right when security is on, else "<user>: <caption> Kodlu
    // Kullanıcının Formu Açma Yetkisi Yok ") through `openForm` with the hint as its caption, else the
    // report definition.
    static void run(const Item& item, const std::function<void(const QString& caption)>& openForm);
};

} // namespace output
