/*
 * Builds the byte stream of a direct printing job and hands it to the printer. prepare adds the
 * condensed command, page breaks and repeated header lines, and relies on encodeLine to turn text
 * and embedded printer bytes into one byte string per line. DirectPrint puts that stream into a
 * numbered work file, sends the file and removes it.
 */
#include "DirectPrinter.h"

#include "CodePage.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Parameters.h"
#include "RawPrinter.h"
#include "TemplateState.h"

#include <QDir>
#include <QFile>

namespace output {

// Text is gathered and converted run by run, and a printer byte flushes the pending run first, so
// commands keep their place between the words. Such a byte travels as a character from 0xF700 up:
// U+F70F leaves as byte 15.
QByteArray DirectPrinter::encodeLine(const QString& line) {
    const QByteArray codePage = fw::ReadParam("Printer", "DOS Kod Sayfasi", "CP857").toLatin1();
    QByteArray out;
    QString text;
    auto flush = [&] {
        if (text.isEmpty())
            return;
        QByteArray bytes;
        // Characters the code page lacks are spelled out; nothing becomes a silent "?".
        text.replace(QChar(0x20AC), "EUR").replace(QChar(0x20BA), "TL");
        if (!fw::CodePage::encode(text, (codePage + "//TRANSLIT").constData(), &bytes))
            bytes = text.toLatin1();
        out += bytes;
        text.clear();
    };
    for (QChar c : line) {
        if (isPrinterByte(c)) {
            flush();
            out += char(c.unicode() - 0xF700);
        } else {
            text += c;
        }
    }
    flush();
    return out;
}

QByteArray DirectPrinter::prepare(const QStringList& linesIn, const QString& header1In,
                                  const QString& header2In) {
    QStringList lines = linesIn;
    if (lines.isEmpty())
        return {};
    if (fw::ReadStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "1") == "1")
        lines[0] += printerByte(15);
    int perPage = fw::ReadStationParam("Printer", "DOS Çıktı Satır Sayısı", "55").toInt();
    if (perPage < 3)
        perPage = 0; // 1 or 2 lines a page cannot hold the header pair: no paging
    QString header1 = header1In, header2 = header2In;
    bool headers = !header1.isEmpty();
    // Without given headers, the first dashed line from index 3 on is taken as the second header
    // line and the line above it as the first.
    for (int i = 3; !headers && i < lines.size(); ++i)
        if (lines[i].contains("-- --") || lines[i].contains("--  --")) {
            header1 = lines[i - 1];
            header2 = lines[i];
            headers = true;
        }
    QList<QByteArray> out;
    for (const QString& line : lines)
        out << encodeLine(line);
    const QByteArray h1 = encodeLine(header1), h2 = encodeLine(header2);
    // Inserted header lines count as rows of the next page. With 55 lines a page the breaks fall
    // on rows 54, 108 and so on; the last line gets none, as nothing follows it.
    if (perPage > 0)
        for (int i = 1; i < out.size(); ++i)
            if (i % (perPage - 1) == 0 && i != out.size() - 1) {
                out[i] += char(12);
                if (headers) {
                    out.insert(i + 1, h1);
                    out.insert(i + 2, h2);
                }
            }
    if (fw::ReadStationParam("Printer", "Sayfa Sonu Komutu Gonder", "1") == "1")
        out << QByteArray(1, char(12));
    QByteArray bytes;
    for (const QByteArray& line : out)
        bytes += line + "\r\n";
    return bytes;
}

bool DirectPrinter::DirectPrint(const QStringList& lines, const QString& header1, const QString& header2,
                                const QString& printer) {
    if (lines.isEmpty())
        return true;
    const QString folder = fw::InstallFolder::ensureFolder("Temp");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The work file is this job's alone: it is created new (a name another job
    // holds is skipped) and removed once sent, so that jobs of several
    // processes sharing the installation folder never overwrite each other.
    QFile work;
    for (int n = 0; n < 1000; ++n) {
        work.setFileName(QDir(folder).filePath(QString("Dokum%1.Txt").arg(n)));
        if (work.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
    }
    if (!work.isOpen()) {
        fw::ShowMessage("Error:OpenFile! " + folder);
        return false;
    }
    work.write(prepare(lines, header1, header2));
    work.close();
    fw::WaitCursor wait;
    const bool sent = RawPrint(work.fileName(), printer);
    // Removed after a failure too, since a file left behind would hold one of the 1000 names.
    work.remove();
    return sent;
}

} // namespace output
