/*
 * Reads the machine's name, the user's name and the host's IPv4 address from the system, leaving
 * the text empty where that fails.
 */
#include "SystemInfo.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

namespace fw {

QString SystemInfo::computerName() {
    return QSysInfo::machineHostName();
}

QString SystemInfo::userName() {
    // The account database is asked first, by effective user id; USER stands in when it has no
    // entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

void SystemInfo::hostNameAndAddress(QString* name, QString* address) {
    name->clear();
    address->clear();
    char host[256] = {};
    // One byte is held back and the array is zeroed, so a cut name still ends in a null.
    if (gethostname(host, sizeof host - 1) != 0)
        return;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    if (ok) {
        *name = QString::fromLocal8Bit(host);
        *address = QString::fromLatin1(text);
    }
}

} // namespace fw
