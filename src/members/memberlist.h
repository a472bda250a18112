#pragma once
// The member list's rules: what the list shows (active members, a card type,
// a card-number search) and the deletion of a member with everything he has.

#include "data/condition.h"
#include "data/records.h"

#include <QStringList>

namespace yoga {
class Db;

// The tables that carry a member's card number besides 会员信息, in the order
// the deletion and the card change run them. Other members' 介绍人卡号 is not
// among them: a referrer's number stays as it was entered.
inline const QStringList kMemberJournals = {
    QStringLiteral("兑换商品"), QStringLiteral("购买私教"), QStringLiteral("会员充值"), QStringLiteral("会员登记"),
    QStringLiteral("会员请假"), QStringLiteral("会员消费"), QStringLiteral("金额记录"), QStringLiteral("事件提醒"),
    QStringLiteral("私教消费"), QStringLiteral("衣柜出租")};

// The member rows by card number (the list's current row is written by it).
inline const KeyedTable kMembers{QStringLiteral("会员信息"), QStringLiteral("会员卡号")};

// [会员状态]='可用': the list's state filter.
Condition activeMembers();
// What the list shows: the state filter unless the disabled members are
// shown, joined with the choice (a card type, a search; none: all types).
Condition memberListFilter(bool showDisabled, const Condition &choice = {});
// A card type node: the type name as an exact value.
Condition ofCardType(const QString &typeName);
// The search: card numbers that contain the trimmed text, literally.
Condition cardNumberContains(const QString &text);

// Deletes a member: his rows of every journal, his lockers freed, then the
// member row, in one transaction. False when there was no such member
// (nothing is written then).
bool MemberDeleteCascade(Db &db, const QString &card);

}  // namespace yoga
