#pragma once
// The stored form of operator and member card passwords: libsodium Argon2id.
// A stored value not of that form is a plain password of an older database.

#include <QString>

namespace yoga {

QString PasswordHash(const QString &password);
bool isPasswordHash(const QString &stored);

struct PasswordCheck {
    bool ok = false;
    bool needsUpgrade = false;  // a plain password matched: store its hash now
};
PasswordCheck checkPassword(const QString &typed, const QString &stored);

}  // namespace yoga
