/*
 * Builds a starting list template as text and stores it in the Tsr folder. lines() lays out the
 * heading, then the column titles, dashes and data band at matching widths; write() passes them to
 * writeNew(), which encodes and saves them unless the file exists.
 */
#include "DefaultListTemplate.h"

#include "AppContext.h"
#include "CodePage.h"
#include "InstallFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace output {

QStringList DefaultListTemplate::lines(const QString& title, const QList<Column>& columns) {
    const bool turkish = fw::App().ProgramLanguage == "TURKISH";
    const QString date = turkish ? "Tarih : " : "Date  : ";
    const QString time = turkish ? "Saat  : " : "Time  : ";
    const QString user = turkish ? "Yetki.: " : "User  : ";
    // The bracketed name takes 86 characters and a space follows, so the time and user labels
    // start at column 87, level with the date above.
    auto company = [](const QString& name) { return " [" + name.leftJustified(83, ' ') + "]"; };
    QStringList out;
    out << QString();
    out << QString(" Morvane Bilisim").leftJustified(87, ' ') + date + "[BUGUN   ]";
    out << company("UNVAN1") + " " + time + "[>BUSAAT ]";
    out << company("UNVAN2") + " " + user + "[PYETKILI]";
    out << " " + title;
    out << QString();
    QStringList titles, dashes, band;
    for (const Column& c : columns) {
        const QString prefix = c.numeric ? (fw::App().IsEnglish ? "|" : ">") : "";
        // Counts 8 pixels to a character but leaves room for the field and its brackets: numeric
        // TUTAR at 40 pixels would get 5, and gets 5 + 1 + 2 = 8 for "[>TUTAR]".
        int width = std::max(c.pixelWidth / 8, int(c.field.size() + prefix.size()) + 2);
        if (c.field == "TARİH" || c.field == "TARIH")
            width = std::max(width, 10);
        titles << c.caption.left(width).leftJustified(width, ' ');
        dashes << QString(width, '-');
        band << "[" + (prefix + c.field).leftJustified(width - 2, ' ') + "]";
    }
    out << " " + titles.join(' ');
    out << " " + dashes.join(' ');
    out << "{" + band.join(' ') + "}";
    return out;
}

bool DefaultListTemplate::write(const QString& name, const QString& title, const QList<Column>& columns) {
    return writeNew(name, lines(title, columns));
}

bool DefaultListTemplate::writeNew(const QString& name, const QStringList& lines) {
    if (!fw::InstallFolder::isSafeName(name))
        return false;
    fw::InstallFolder::ensureFolder("Tsr");
    const QString path = fw::InstallFolder::path("Tsr/" + name);
    // An existing template counts as success and is left untouched.
    if (QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    if (!fw::CodePage::encode(lines.join("\r\n") + "\r\n", "CP1254", &bytes))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // QSaveFile puts the file in place only here, and commit() also fails if the write did, so no
    // partial template is left.
    return file.commit();
}

} // namespace output
