#pragma once

#include <QString>

namespace fw {

// Passwords that guard sensitive actions, kept as hashes in CONFIG section
// "Sistem" under their name; the system password is "Sistem Şifresi".
class NamedPasswords {
public:
    // True when no such password is set (no dialog), or the right one was typed.
    static bool AskPassword(const QString& name);
    // Always asks; true when the typed text is the system password.
    static bool AskSystemPassword();
    // Whether `typed` is the stored password; a plain stored value is replaced by its hash.
    static bool matches(const QString& name, const QString& typed);
    static bool set(const QString& name, const QString& password);
    static QString stored(const QString& name);
    // The same for the passwords kept in another section (the X report's in "DUVO").
    static bool matches(const QString& section, const QString& name, const QString& typed);
    static bool set(const QString& section, const QString& name, const QString& password);
    // Whether a CONFIG row holds one of these passwords (section "Sistem", a key naming a password).
    static bool isPasswordRow(const QString& section, const QString& key);
};

inline bool AskPassword(const QString& name) {
    return NamedPasswords::AskPassword(name);
}
inline bool AskSystemPassword() {
    return NamedPasswords::AskSystemPassword();
}

} // namespace fw
