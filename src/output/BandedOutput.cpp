/*
 * Turns a prepared report into PDF bytes, a job for a printer, or a numbered file in a folder. The
 * printer's name decides whether a job goes to RawPrinter or ends as a file. Either way
 * BandedPainter::toPdf draws the pages.
 */
#include "BandedOutput.h"

#include "BandedPainter.h"
#include "RawPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace output {

// The painter writes to a path, so the pages pass through a temporary file that goes away with
// `dir` on return. An empty result means failure, as toPrinter takes it.
QByteArray BandedOutput::pdf(const PreparedReport& report, int first, int last, QString* error) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.pdf");
    if (!dir.isValid() || !BandedPainter::toPdf(report, path, first, last, error))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + ": " + f.errorString();
        return {};
    }
    return f.readAll();
}

bool BandedOutput::toPrinter(const PreparedReport& report, const QString& printer, int first, int last,
                             QString* error) {
    // A folder, or a plain file standing in for a printer, gets each job as a PDF of its own: PDFs joined
    // in one file would not read.
    const QFileInfo file(printer);
    if (printer.startsWith('/') && file.isDir())
        return toFolder(report, printer, "rapor", first, last, error);
    // "/tmp/kasa.txt" gives "/tmp/kasa-001.pdf". A path not there yet counts as a file too, except
    // under /dev/, which goes on to RawPrinter.
    if (printer.startsWith('/') && (file.isFile() || (!file.exists() && !printer.startsWith("/dev/"))))
        return toFolder(report, file.absolutePath(), file.completeBaseName(), first, last, error);
    const QByteArray bytes = pdf(report, first, last, error);
    return !bytes.isEmpty() && RawPrinter::send(bytes, printer, error, true);
}

bool BandedOutput::toFolder(const PreparedReport& report, const QString& folder, const QString& base,
                            int first, int last, QString* error, QString* written) {
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = folder + ": klasör oluşturulamadı.";
        return false;
    }
    QString path;
    for (int n = 1;; ++n) {
        // 7 becomes "rapor-007.pdf" and 1000 "rapor-1000.pdf"; a number freed by deleting its file
        // is used again.
        path = QDir(folder).filePath(QString("%1-%2.pdf").arg(base).arg(n, 3, 10, QChar('0')));
        if (!QFileInfo::exists(path))
            break;
    }
    if (!BandedPainter::toPdf(report, path, first, last, error))
        return false;
    if (written)
        *written = path;
    return true;
}

} // namespace output
