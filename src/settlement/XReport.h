#pragma once

#include <QString>
#include <QStringList>

namespace settlement {

// "X Raporu": the day's running sales of a department or of the house, over the checks still in the working
// tables, as the fixed-width text a receipt printer takes (about 31 characters a line, Turkish number
// separators). No widgets: the screen, the Z report and duvoctl show, save or print these lines.
class XReport {
public:
    struct Options {
        QString department;     // its checks, unless allDepartments
        QString departmentName; // the heading of a department's report
        bool allDepartments = false;
        bool receiptedOnly = false; // only checks with a receipt (FISLI); no staff list
    };
    // Lines without a stray line left over (orphan lines are deleted first). Throws ValidationError
    // "X Raporu Almak İçin Adisyon Yok" when there is no check to report.
    static QStringList build(const Options& options);
    // The answer to "X Raporu Şifresini Giriniz": ("DUVO", "X Raporu Sadece Fişliler") opens the
    // receipted-only report (when set), ("DUVO", "X Raporu") the whole one (empty: just Enter); else
    // "Yetkiniz Yok". Both kept hashed like the named passwords.
    static bool receiptedOnlyFor(const QString& typed);

    // "Dosyaya kaydet" (and the Z report): the lines into ZRAP/ as <department code, or "GX" for the house>
    // <dd.MM.yyyy><HH:mm:ss> without separators + ".ZRP", in Windows-1254 with CR LF like older
    // installations' files. The file's path.
    static QString save(const QStringList& lines, const Options& options);
    // The parts of save(): the file's path now (throws ValidationError for a department code that cannot
    // name a file; the folder is not made here) and its bytes ("?" for a letter Windows-1254 lacks).
    static QString filePath(const Options& options);
    static QByteArray fileBytes(const QStringList& lines);
    // A saved report's lines (Windows-1254, CR LF). Throws ValidationError when it cannot be read.
    static QStringList load(const QString& path);

    // The report's number formats: an amount with thousands separators and `decimals`, right-aligned in
    // `width`; a number without separators; text cut or padded to `width`.
    static QString amount(double value, int width, int decimals = 2);
    static QString number(double value, int width, int decimals);
    static QString text(const QString& value, int width, bool cut = true);
};

} // namespace settlement
