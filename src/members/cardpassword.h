#pragma once
// A member's card password, asked before a sale, a return or a card change.

#include <QString>

namespace yoga {
class Db;

// The typed text against the stored password, untrimmed and case-sensitive.
// A stored value of an older database is plain text: when it matches, the
// card's password is replaced by its hash in a transaction of its own, as
// long as the card still holds that value.
bool checkCardPassword(Db &db, const QString &card, const QString &stored, const QString &typed);

}  // namespace yoga
