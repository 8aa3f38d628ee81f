/*
 * Hashes passwords with libsodium and checks typed text against either a hash or an older plain
 * value, told apart by the prefix of the stored text.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace fw {

namespace {
void initialise() {
    // sodium_init() runs once, on first use, and returns 1 rather than an error if the library was
    // already set up, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString PasswordHash::hash(const QString& password) {
    initialise();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The resulting text carries its own salt and cost limits, so verify() needs nothing else and
    // older hashes stay readable if the limits here change.
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool PasswordHash::isHash(const QString& stored) {
    return stored.startsWith("$argon2");
}

bool PasswordHash::verify(const QString& password, const QString& stored, bool* needsRehash) {
    initialise();
    if (needsRehash)
        *needsRehash = false;
    const QByteArray plain = password.toUtf8();
    if (isHash(stored)) {
        const QByteArray h = stored.toLatin1();
        return crypto_pwhash_str_verify(h.constData(), plain.constData(), quint64(plain.size())) == 0;
    }
    const QByteArray old = stored.toUtf8();
    // sodium_memcmp() reads the same number of bytes from both buffers, so the lengths must be
    // equal before it is called.
    const bool same = old.size() == plain.size() &&
                      sodium_memcmp(old.constData(), plain.constData(), size_t(plain.size())) == 0;
    if (same && needsRehash)
        *needsRehash = true;
    return same;
}

} // namespace fw
