#include "ChoiceLists.h"

#include "CodePage.h"
#include "InstallFolder.h"

#include <QFile>
#include <QSaveFile>

namespace settlement {

QStringList ChoiceLists::banks(bool withEmptyLine) {
    QStringList builtIn{"GARANTI", "KOC",       "IS",      "YK",  "DISBANK", "FINANSBANK",
                        "AKBANK",  "SEKERBANK", "ANADOLU", "TEB", "HSBC"};
    if (withEmptyLine)
        builtIn << QString();
    return load("KKBanka.Txt", builtIn);
}

QStringList ChoiceLists::currencies() {
    return load("DTipi.Txt", {"TL", "USD", "EURO"});
}

QStringList ChoiceLists::voucherIssuers() {
    return load("TicketTip.Txt", {"MULTINET", "TICKET", "SODEXHO"});
}

QStringList ChoiceLists::load(const QString& fileName, const QStringList& builtIn) {
    const QString path = fw::InstallFolder::path(fileName);
    QFile file(path);
    QString text;
    // Older machines wrote these files in the Windows code page; UTF-8 is read as it is.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        text = QString::fromUtf8(bytes);
        if (text.contains(QChar::ReplacementCharacter))
            fw::CodePage::decode(bytes, "CP1254", &text);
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

} // namespace settlement
