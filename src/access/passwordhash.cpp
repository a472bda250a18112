/*
 * Hashes passwords with libsodium and checks typed ones against a hash or a plain stored value,
 * reporting when a plain match should be replaced by its hash.
 */
#include "access/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace yoga {
namespace {
void ensureSodium() {
    // sodium_init returns 1 when the library was already started, so any result from 0 up counts
    // as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium failed to start");
}
}  // namespace

// The salt is random: the same password gives a different string each time, so compare through
// checkPassword and not by equality.
QString PasswordHash(const QString &password) {
    ensureSodium();
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored) { return stored.startsWith(QStringLiteral("$argon2id$")); }

PasswordCheck checkPassword(const QString &typed, const QString &stored) {
    if (!isPasswordHash(stored)) {
        const bool ok = typed == stored;
        return {ok, ok};
    }
    ensureSodium();
    const QByteArray s = stored.toLatin1();
    const QByteArray p = typed.toUtf8();
    return {crypto_pwhash_str_verify(s.constData(), p.constData(), p.size()) == 0, false};
}

}  // namespace yoga
