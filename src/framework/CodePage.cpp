/*
 * Converts text between QString and single-byte code pages through iconv, with UTF-8 as the step
 * between; a failed conversion leaves the caller's output untouched.
 */
#include "CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace fw {

namespace {

bool convert(const QByteArray& in, const char* from, const char* to, QByteArray* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return false;
    // Four bytes for each input byte plus 16 cover the growth into UTF-8, where a character of
    // these code pages takes at most three, so one iconv() call is enough.
    std::vector<char> buffer(size_t(in.size()) * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (result == size_t(-1))
        return false;
    *out = QByteArray(buffer.data(), int(buffer.size() - dstLeft));
    return true;
}

} // namespace

QString CodePage::decodeText(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 show up as U+FFFD. If the second reading fails too, the first one
    // stays.
    if (text.contains(QChar::ReplacementCharacter))
        decode(bytes, "CP1254", &text);
    return text;
}

bool CodePage::decode(const QByteArray& bytes, const char* codePage, QString* text) {
    QByteArray utf8;
    if (!convert(bytes, codePage, "UTF-8", &utf8))
        return false;
    *text = QString::fromUtf8(utf8);
    return true;
}

bool CodePage::encode(const QString& text, const char* codePage, QByteArray* bytes) {
    return convert(text.toUtf8(), "UTF-8", codePage, bytes);
}

} // namespace fw
