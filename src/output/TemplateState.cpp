/*
 * Holds the one report state shared by print code and screens, and turns text lines with embedded
 * printer characters into device bytes.
 */
#include "TemplateState.h"

#include "AppContext.h"

namespace output {

TemplateState& Templates() {
    static TemplateState state;
    return state;
}

void initialiseTemplates() {
    // This also clears the installed callbacks, so the screens have to be installed after it.
    Templates() = TemplateState{};
    Templates().OutputKind = fw::App().DefaultListOutputKind;
}

QByteArray lineBytes(const QString& line) {
    QByteArray bytes;
    QString text;
    // Text is converted in whole runs, because the halves of a surrogate pair cannot be encoded
    // one by one.
    auto flush = [&] {
        bytes += text.toUtf8();
        text.clear();
    };
    for (QChar c : line) {
        if (isPrinterByte(c)) {
            flush();
            // U+F71B, made by printerByte(27), comes out as the single byte 27.
            bytes += char(c.unicode() - 0xF700);
        } else {
            text += c;
        }
    }
    flush();
    return bytes;
}

} // namespace output
