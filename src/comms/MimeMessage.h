#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace comms {

// A mail as it goes over SMTP: headers, a text part and at most one attached file, in one character set,
// lines ending in CR LF. The bytes are built here so that they can be checked as they are sent.
class MimeMessage {
public:
    QString fromAddress;
    QString fromName;
    QString to;
    QString subject;
    QString body;
    QString charset = "iso-8859-9";
    QString attachmentName; // the name the receiver sees; empty: no attachment
    QByteArray attachment;  // its bytes as they are
    QDateTime date;         // the Date header
    QByteArray boundary;    // empty: one is made up

    // The message, "multipart/mixed": the text part, then the attachment in base64. Text the character
    // set cannot hold is sent as "?".
    QByteArray toBytes() const;

    // A header value in the character set ("=?iso-8859-9?B?…?=") unless it is plain ASCII.
    QByteArray encodedWord(const QString& text) const;
    QByteArray encoded(const QString& text) const;
};

} // namespace comms
