/*
 * Checks a card's typed password and, on a match with a value stored in the old form, replaces
 * that value with a hash. The caller passes the stored value it has read; the row is read again
 * before it is written.
 */
#include "members/cardpassword.h"

#include "access/passwordhash.h"
#include "data/db.h"
#include "data/lookups.h"

namespace yoga {

bool checkCardPassword(Db &db, const QString &card, const QString &stored, const QString &typed) {
    const PasswordCheck c = checkPassword(typed, stored);
    if (!c.ok) return false;
    if (c.needsUpgrade) {
        Transaction t(db);
        // The column compares without case: the value is matched here, exactly.
        const std::optional<Row> m = memberRow(db, card);
        // The card may have been given another password since the caller read it, and that one
        // must not be overwritten. If the card is gone or differs, nothing is written and the
        // check still succeeds.
        if (m && m->str(QStringLiteral("会员密码")) == stored)
            db.exec(QStringLiteral("update [会员信息] set [会员密码]=:hymm where [会员卡号]=:hykh"),
                    {{QStringLiteral("hymm"), PasswordHash(typed)}, {QStringLiteral("hykh"), card}});
        t.commit();
    }
    return true;
}

}  // namespace yoga
