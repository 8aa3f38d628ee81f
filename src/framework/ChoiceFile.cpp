#include "ChoiceFile.h"

#include "CodePage.h"
#include "InstallFolder.h"

#include <QFile>
#include <QSaveFile>

namespace fw {

QStringList ChoiceFile::load(const QString& fileName, const QStringList& builtIn) {
    const QString path = InstallFolder::path(fileName);
    QFile file(path);
    QString text;
    // Older machines wrote these files in the Windows code page; UTF-8 is read as it is.
    if (file.open(QIODevice::ReadOnly)) {
        text = CodePage::decodeText(file.readAll());
        text.replace("\r\n", "\n");
        QStringList lines = text.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write((builtIn.join("\r\n") + "\r\n").toUtf8());
        out.commit(); // no message when it cannot be written: the list is there for this time
    }
    return builtIn;
}

} // namespace fw
