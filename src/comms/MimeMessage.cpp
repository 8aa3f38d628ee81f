/*
 * Builds a complete mail as bytes, ready for SMTP. toBytes writes the headers, the 8-bit text part
 * and, when a file name is set, the base64 attachment, then the closing boundary. The display
 * name, subject and file name go through encodedWord, which turns to encoded for anything beyond
 * plain ASCII; the body goes straight to encoded.
 */
#include "MimeMessage.h"

#include "CodePage.h"

#include <QLocale>
#include <QUuid>

namespace comms {

QByteArray MimeMessage::encoded(const QString& text) const {
    const QByteArray cs = charset.toLatin1();
    QByteArray out;
    // The whole text is tried at once; only a failure costs the pass character by character.
    if (fw::CodePage::encode(text, cs.constData(), &out))
        return out;
    out.clear(); // a character the set lacks: that one becomes "?"
    for (const QChar c : text) {
        QByteArray one;
        out += fw::CodePage::encode(QString(c), cs.constData(), &one) ? one : QByteArray("?");
    }
    return out;
}

QByteArray MimeMessage::encodedWord(const QString& text) const {
    bool ascii = true;
    // Control characters count as non-ASCII too, so a line break in a subject ends up inside the
    // base64 and cannot start a header of its own.
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return text.toLatin1();
    return "=?" + charset.toLatin1() + "?B?" + encoded(text).toBase64() + "?=";
}

// The zone offset, in seconds, is written as sign, hours and minutes: 12600 becomes +0330 and
// -5400 becomes -0130.
QByteArray MimeMessage::toBytes() const {
    const QByteArray mark =
        boundary.isEmpty() ? "=_" + QUuid::createUuid().toByteArray(QUuid::Id128) : boundary;
    const QByteArray cs = charset.toLatin1();
    QByteArray m;
    auto line = [&m](const QByteArray& l) { m += l + "\r\n"; };
    line("From: " + (fromName.isEmpty() ? QByteArray() : "\"" + encodedWord(fromName) + "\" ") + "<" +
         fromAddress.toUtf8() + ">");
    line("To: <" + to.toUtf8() + ">");
    line("Subject: " + encodedWord(subject));
    // The Date header in English whatever the machine's language.
    line("Date: " + QLocale::c().toString(date, "ddd, dd MMM yyyy HH:mm:ss ").toLatin1() +
         (date.offsetFromUtc() < 0 ? "-" : "+") +
         QByteArray::number(qAbs(date.offsetFromUtc()) / 3600).rightJustified(2, '0') +
         QByteArray::number(qAbs(date.offsetFromUtc()) % 3600 / 60).rightJustified(2, '0'));
    line("MIME-Version: 1.0");
    line("Content-Type: multipart/mixed; boundary=\"" + mark + "\"");
    line("");
    line("--" + mark);
    line("Content-Type: text/plain; charset=\"" + cs + "\"");
    line("Content-Transfer-Encoding: 8bit");
    line("");
    QByteArray text = encoded(body);
    // Reducing to LF first keeps text that already has CR LF from ending up with CR CR LF.
    text.replace("\r\n", "\n").replace('\n', "\r\n");
    m += text;
    // The boundary must start on a line of its own, so an empty or unfinished body gets a line
    // end.
    if (!text.endsWith("\r\n"))
        line("");
    if (!attachmentName.isEmpty()) {
        const QByteArray name = encodedWord(attachmentName);
        line("--" + mark);
        line("Content-Type: text/plain; charset=\"" + cs + "\"; name=\"" + name + "\"");
        line("Content-Transfer-Encoding: base64");
        line("Content-Disposition: attachment; filename=\"" + name + "\"");
        line("");
        const QByteArray data = attachment.toBase64();
        // MIME allows at most 76 base64 characters a line: 150 bytes give 200 characters, sent as
        // 76, 76 and 48.
        for (qsizetype at = 0; at < data.size(); at += 76)
            line(data.mid(at, 76));
    }
    line("--" + mark + "--");
    return m;
}

} // namespace comms
