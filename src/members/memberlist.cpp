/*
 * Builds the conditions that narrow the member list and removes a member together with the rows
 * filed under his card number. The filter functions only compose Condition values and never touch
 * the database; the deletion works through one transaction.
 */
#include "members/memberlist.h"

#include "data/db.h"
#include "data/lookups.h"

namespace yoga {

Condition activeMembers() { return Condition::equals(QStringLiteral("会员状态"), QStringLiteral("可用")); }

Condition memberListFilter(bool showDisabled, const Condition &choice) {
    if (showDisabled) return choice;
    return Condition::allOf({activeMembers(), choice});
}

Condition ofCardType(const QString &typeName) { return Condition::equals(QStringLiteral("会员类型"), typeName); }

Condition cardNumberContains(const QString &text) {
    return Condition::contains(QStringLiteral("会员卡号"), text.trimmed());
}

bool MemberDeleteCascade(Db &db, const QString &card) {
    Transaction t(db);
    // An unknown card leaves before the first write.
    if (!memberRow(db, card)) return false;
    const Params hykh{{QStringLiteral("hykh"), card}};
    for (const QString &table : kMemberJournals)
        db.exec(QStringLiteral("delete from ") + sqlName(table) + QStringLiteral(" where [会员卡号]=:hykh"), hykh);
    // Lockers are emptied and marked 可用 instead of deleted, so they remain there to be rented
    // again.
    db.exec(QStringLiteral("update [衣柜设置] set [状态]=:zt,[会员卡号]='',[会员姓名]='',[会员类型]='',[到期日期]=Null,"
                           "[临时出租]=0,[出租编号]=0 where [会员卡号]=:hykh"),
            {{QStringLiteral("zt"), QStringLiteral("可用")}, {QStringLiteral("hykh"), card}});
    deleteRow(db, kMembers, card);
    t.commit();
    return true;
}

}  // namespace yoga
