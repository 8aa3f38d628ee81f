#pragma once

#include <QString>

namespace fw {

// Names of this machine and of the person running the program. A name that
// cannot be read is empty; reading never fails.
class SystemInfo {
public:
    static QString computerName();
    static QString userName();
    // The host name and its first IPv4 address in dotted form; both empty on any failure.
    static void hostNameAndAddress(QString* name, QString* address);
};

} // namespace fw
