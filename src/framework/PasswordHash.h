#pragma once

#include <QString>

namespace fw {

// Passwords are kept as salted slow hashes (Argon2id through libsodium), never
// as typed. A stored value that is not yet a hash (an older installation) is
// still accepted by verify(); the caller then stores the hash in its place.
class PasswordHash {
public:
    static QString hash(const QString& password);
    static bool isHash(const QString& stored);
    // Constant-time for hashes; `needsRehash` tells that `stored` was plain text.
    static bool verify(const QString& password, const QString& stored, bool* needsRehash = nullptr);
};

} // namespace fw
