/*
 * Runs the pdftotext and pdfinfo command line tools and turns their output into text or a page
 * count that tests can compare. The overloads taking bytes go through a temporary file to the ones
 * taking a path.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace testsupport {

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    // Waits at most 30 seconds. A program that cannot start yields empty output, which becomes
    // empty text or a count of -1.
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The bytes in a file that lives as long as the call.
template <class F> auto withFile(const QByteArray& pdf, F use) {
    QTemporaryFile file;
    file.open();
    file.write(pdf);
    // Without this the bytes could still sit in our buffer when the other process opens the file.
    file.flush();
    return use(file.fileName());
}

} // namespace

QString pdfText(const QString& pdfFile) {
    const QStringList pages =
        QString::fromUtf8(run("pdftotext", {"-layout", "-enc", "UTF-8", pdfFile, "-"})).split('\f');
    QString out;
    for (int k = 0; k < pages.size(); ++k) {
        // A form feed ends each page, so "a\fb\f" splits into three parts and the empty last one
        // is no page. A blank page in the middle keeps its heading.
        if (k == pages.size() - 1 && pages[k].trimmed().isEmpty())
            break;
        out += "=== sayfa " + QString::number(k + 1) + " ===\n";
        for (QString line : pages[k].split('\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                out += line + "\n";
        }
    }
    return out;
}

QString pdfText(const QByteArray& pdf) {
    return withFile(pdf, [](const QString& f) { return pdfText(f); });
}

int pdfPages(const QString& pdfFile) {
    const auto m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(run("pdfinfo", {pdfFile})));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int pdfPages(const QByteArray& pdf) {
    return withFile(pdf, [](const QString& f) { return pdfPages(f); });
}

} // namespace testsupport
