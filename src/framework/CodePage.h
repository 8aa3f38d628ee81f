#pragma once

#include <QByteArray>
#include <QString>

namespace fw {

// Text in the single-byte code pages of templates (Windows-1254) and of raw
// printers (CP857), converted with iconv.
class CodePage {
public:
    // False when the bytes are not valid in that code page.
    static bool decode(const QByteArray& bytes, const char* codePage, QString* text);
    static bool encode(const QString& text, const char* codePage, QByteArray* bytes);
    // A text file of ours: UTF-8, or Windows-1254 as older machines wrote it.
    static QString decodeText(const QByteArray& bytes);
};

} // namespace fw
