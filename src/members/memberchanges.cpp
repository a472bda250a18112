/*
 * Applies three changes to one member row, found by card number: its state, its card number, or
 * its expiry, points and visits. Each runs in its own transaction that commits only after the last
 * write, and a refusal returns before that commit. Success is an empty Refusal, which tests false.
 */
#include "members/memberchanges.h"

#include "data/db.h"
#include "data/lookups.h"
#include "data/money.h"
#include "members/memberlist.h"

namespace yoga {

namespace {
const Refusal kNoMember = Refusal::warning(QStringLiteral("会员卡号不存在！"));
}

StateChanged setMemberCancelled(Db &db, const QString &card, bool cancelled) {
    Transaction t(db);
    const QString state = cancelled ? QStringLiteral("禁用") : QStringLiteral("可用");
    // No updated row means that no member has this card, so no separate lookup is needed.
    if (updateRow(db, kMembers, card, {{QStringLiteral("会员状态"), state}}) == 0) return {kNoMember, {}};
    t.commit();
    return {{}, cancelled ? QStringLiteral("该会员注销成功！") : QStringLiteral("该会员撤销注销成功！")};
}

Refusal CardChangeCascade(Db &db, const QString &oldCard, const QString &newCardTyped) {
    const QString newCard = newCardTyped.trimmed();
    if (newCard.isEmpty()) return Refusal::warning(QStringLiteral("会员卡号不能为空，请重新输入！"), QStringLiteral("Edit1"));
    Transaction t(db);
    // Also catches a new number equal to the old one, since the lookup then finds the member
    // himself.
    if (memberRow(db, newCard))
        return Refusal::warning(QStringLiteral("该会员卡号已存在，请输入其它卡号！"), QStringLiteral("Edit1"));
    if (!memberRow(db, oldCard)) return kNoMember;
    const Params cards{{QStringLiteral("newhykh"), newCard}, {QStringLiteral("oldhykh"), oldCard}};
    // A copy of the shared journal list, extended by the locker table, which keeps the current
    // renter's card in a column of the same name.
    QStringList tables = kMemberJournals;
    tables << QStringLiteral("衣柜设置");
    // A table name can't be a bound parameter, so it goes into the text through sqlName; both card
    // numbers stay bound.
    for (const QString &table : tables)
        db.exec(QStringLiteral("update ") + sqlName(table) +
                    QStringLiteral(" set [会员卡号]=:newhykh where [会员卡号]=:oldhykh"),
                cards);
    updateRow(db, kMembers, oldCard, {{QStringLiteral("会员卡号"), newCard}});
    t.commit();
    return {};
}

// An empty 开卡日期 marks a card that was never opened.
Refusal checkAdjustable(const Row &member) {
    if (member.isNull(QStringLiteral("开卡日期"))) return Refusal::warning(QStringLiteral("会员开卡后才可以进行调整！"));
    return {};
}

Refusal adjustMember(Db &db, const QString &card, const Adjustment &a) {
    // The typed values are checked before the transaction opens; the tests that need the stored
    // row follow inside it.
    if (Refusal r = dateRefusal(a.expiry, QStringLiteral("到期日期"), QStringLiteral("DateEdit1"))) return r;
    int points = 0, visits = 0;
    // a return can take points below zero: they come back as they are stored
    if (!parseWholeNumber(a.points, points))
        return Refusal::warning(QStringLiteral("请输入正确的会员积分！"), QStringLiteral("Edit1"));
    if (!parseCount(a.visits, visits)) return Refusal::warning(QStringLiteral("请输入正确的有效次数！"), QStringLiteral("Edit2"));
    Transaction t(db);
    const std::optional<Row> m = memberRow(db, card);
    if (!m) return kNoMember;
    if (Refusal r = checkAdjustable(*m)) return r;
    // An invalid expiry is written as null, which clears the stored date. All three columns are
    // overwritten together, so the caller must pass the unchanged values too.
    updateRow(db, kMembers, card,
              {{QStringLiteral("到期日期"), a.expiry.isValid() ? QVariant(a.expiry) : QVariant()},
               {QStringLiteral("会员积分"), points},
               {QStringLiteral("有效次数"), visits}});
    t.commit();
    return {};
}

}  // namespace yoga
