#pragma once

#include <QString>

namespace testsupport {

// What pdftotext reads from a PDF (a file, or the bytes a printer received), as laid out, page by page after
// "=== sayfa N ===" lines, each line with its spaces collapsed; and pdfinfo's page count (-1 when
// unreadable).
QString pdfText(const QString& pdfFile);
QString pdfText(const QByteArray& pdf);
int pdfPages(const QString& pdfFile);
int pdfPages(const QByteArray& pdf);

} // namespace testsupport
