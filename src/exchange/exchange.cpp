/*
 * Exchanges a member's points for goods or membership days in two stages. The two add functions
 * check what was typed and append a line to the Exchange basket; saveExchange later turns all
 * lines into stored rows and updates points and expiry in one transaction. deleteExchange reverses
 * one stored row, taking the days from the remark that membershipText wrote and
 * membershipDaysInRemark reads. Refusals come back inside the outcome, and commit is reached only
 * when there was none.
 */
#include "exchange/exchange.h"

#include "data/db.h"
#include "data/lookups.h"
#include "frontdesk/checkin.h"
#include "goods/basket.h"
#include "goods/goods.h"
#include "goods/stockjournal.h"

#include <QRegularExpression>

#include <limits>

namespace yoga {

namespace {
// Used for printing and for parsing, so an expiry text passed in must have this form.
const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kPointsColumn = QStringLiteral("会员积分");
const QString kExpiryColumn = QStringLiteral("到期日期");

// Points are whole numbers the windows hold as int: a line costs no more.
constexpr qint64 kMostPoints = std::numeric_limits<int>::max();

// the house text for a computed day past the last stored date
const Refusal kExpiryOutOfRange = Refusal::warning(kValueTooLarge);
const Refusal kExpiryOutOfRangeBack = Refusal::warning(QStringLiteral("会员的到期日期超出范围，不能删除！"));
const Refusal kExpiryNoDate = Refusal::warning(QStringLiteral("该会员卡的到期日期不正确，不能兑换会籍！"));

// A count as typed (digits only): empty reads 0. The refusal names the field.
Refusal readWholeNumber(const QString &field, const QString &text, qint64 &out) {
    // Set first, so `out` is 0 for an empty text and after a refusal as well.
    out = 0;
    QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // The minus sign is let through here so that a negative number gets its own message further
    // down.
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+$"));
    if (!form.match(t).hasMatch()) return Refusal::warning(field + QStringLiteral("必须是有效的数字！"), QStringLiteral("Edit1"));
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) t.remove(0, 1);
    while (t.size() > 1 && t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
    // "-0" counts as 0 and passes; "-5" is refused.
    if (negative && t != QStringLiteral("0"))
        return Refusal::warning(field + QStringLiteral("不能小于零！"), QStringLiteral("Edit1"));
    // Leading zeros are gone by now, so "0000000012" passes as 12. The limit of 999999999 also
    // keeps quantity times unit points within 64 bits.
    if (t.size() > 9) return Refusal::warning(field + QStringLiteral("最多为9位整数！"), QStringLiteral("Edit1"));
    out = t.toLongLong();
    return {};
}

// Starts from a fresh outcome, so a refusal carries none of the card, points or expiry already
// worked out.
ExchangeOutcome refused(const Refusal &r) {
    ExchangeOutcome out;
    out.refusal = r;
    return out;
}

ExchangeLineOutcome refusedLine(const Refusal &r) {
    ExchangeLineOutcome out;
    out.refusal = r;
    return out;
}

// Stores an absolute balance, not a difference. The caller must have read the old balance in the
// same transaction, or a change made in between would be overwritten.
void writePoints(Db &db, const QString &card, qint64 points) {
    db.exec(QStringLiteral("update [会员信息] set [会员积分]=:hyjf where [会员卡号]=:hykh"),
            {{QStringLiteral("hyjf"), points}, {QStringLiteral("hykh"), card}});
}

}  // namespace

MembershipRate membershipRate(Db &db) {
    const std::optional<Row> s = otherSettingsRow(db);
    if (!s) return {};
    return {int(s->integer(QStringLiteral("使用积分"))), int(s->integer(QStringLiteral("兑换会籍")))};
}

qint64 membershipDays(qint64 points, const MembershipRate &rate) {
    // Covers a rate that is not set up and prevents a division by zero; the exchange is then worth
    // 0 days.
    if (rate.pointsPerUnit <= 0 || rate.daysPerUnit < 0 || points <= 0) return 0;
    // Multiplying before dividing keeps part units: at 30 days per 100 points, 250 points give
    // 7500 / 100 = 75 days, where dividing first would give 60. The remainder is dropped. The
    // product may exceed 64 bits, hence the wider type.
    const __int128 days = __int128(points) * rate.daysPerUnit / rate.pointsPerUnit;
    return days > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max() : qint64(days);
}

// This text is data as well as display: it is stored as the remark, and membershipDaysInRemark
// reads the days back from it. Its wording up to the date must change in both places together, and
// rows already stored keep the old wording.
QString membershipText(qint64 days, const QDate &expiry) {
    return QStringLiteral("会籍增加") + QString::number(days) + QStringLiteral("天，截止日期到") +
           expiry.addDays(days).toString(kDay);
}

qint64 membershipDaysInRemark(const QString &remark) {
    // Eighteen digits always fit a qint64, so the conversion cannot fail. -1 means the remark
    // names no days, which differs from a remark naming 0.
    static const QRegularExpression form(QStringLiteral("^会籍增加([0-9]{1,18})天，截止日期到"));
    const QRegularExpressionMatch m = form.match(remark);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The order of the checks decides the message: a card not yet opened is reported first, then an
// empty expiry, which marks a counted card, and last a date that cannot be read or stored.
Refusal membershipExchangeRefusal(const QString &openDate, const QString &expiryDate) {
    if (openDate.trimmed().isEmpty()) return Refusal::warning(QStringLiteral("该会员卡尚未开卡，请在开卡后兑换！"));
    if (expiryDate.trimmed().isEmpty()) return Refusal::warning(QStringLiteral("该会员卡为计次卡，不用兑换会籍！"));
    if (!storableDate(QDate::fromString(expiryDate.trimmed(), kDay))) return kExpiryNoDate;
    return {};
}

QString exchangeLinePointsText(const QString &quantity, qint64 unitPoints) {
    qint64 q = 0;
    // Serves as a preview while typing, so input that would be refused shows 0 points instead of a
    // message.
    if (readWholeNumber(QString(), quantity, q) || unitPoints < 0 || unitPoints > kMostPoints) q = 0;
    return QString::number(q * unitPoints);  // below 10^9 × 2^31: no overflow
}

// The member's balance is not looked at here; saveExchange compares it with the whole basket.
ExchangeLineOutcome addExchangeGoodsLine(Db &db, const QString &code, const QString &name, const QString &quantity,
                                         qint64 unitPoints, const QString &remark) {
    ExchangeLineOutcome o;
    if (const Refusal r = readWholeNumber(QStringLiteral("兑换数量"), quantity, o.quantity)) return refusedLine(r);
    // a goods row no window wrote: an exchange must never give points
    if (unitPoints < 0 || unitPoints > kMostPoints)
        return refusedLine(Refusal::warning(QStringLiteral("该商品的兑换积分不正确，不能兑换！")));
    o.points = o.quantity * unitPoints;
    // Each factor may be in range and the product still too large: 3 × 800000000 is 2400000000,
    // above the int limit of 2147483647.
    if (o.points > kMostPoints) return refusedLine(Refusal::warning(QStringLiteral("所需积分太大，不能兑换！"), QStringLiteral("Edit1")));
    o.remark = remark.trimmed();
    appendBasketLine(db, Basket::Exchange, {code, name, o.quantity, o.points, o.remark});
    return o;
}

// The typed number is the cost in points itself, so the line's quantity is fixed at 1. `available`
// limits this line alone; the sum with other lines is checked in saveExchange.
ExchangeLineOutcome addMembershipLine(Db &db, const QString &points, qint64 available, const MembershipRate &rate,
                                      const QDate &expiry) {
    ExchangeLineOutcome o;
    if (const Refusal r = readWholeNumber(QStringLiteral("兑换积分"), points, o.points)) return refusedLine(r);
    if (o.points > available)
        return refusedLine(Refusal::warning(QStringLiteral("兑换积分不能大于可用积分！"), QStringLiteral("Edit1")));
    if (!storableDate(expiry)) return refusedLine(kExpiryNoDate);
    const qint64 days = membershipDays(o.points, rate);
    if (!storableDate(expiry, days)) {
        // Copied because the shared constant names no field; here the operator goes back to Edit1,
        // while saveExchange refuses without one.
        Refusal r = kExpiryOutOfRange;
        r.control = QStringLiteral("Edit1");
        return refusedLine(r);
    }
    o.quantity = 1;
    o.remark = membershipText(days, expiry);
    appendBasketLine(db, Basket::Exchange, {kBuiltInGoodsCode, kBuiltInGoodsName, o.quantity, o.points, o.remark});
    return o;
}

ExchangeOutcome saveExchange(Db &db, const QString &card, const QString &name, const QDate &today,
                             const QString &operatorName) {
    Transaction t(db);
    const std::optional<Row> member = memberRow(db, card);
    if (!member) return refused(Refusal::warning(QStringLiteral("会员卡号不存在！")));
    const Rows lines = basketLines(db, Basket::Exchange);
    qint64 total = 0;
    bool overflow = false;
    // The |= keeps an overflow from an earlier line, after which `total` has no meaning.
    for (const Row &l : lines.rows) overflow |= __builtin_add_overflow(total, l.integer(QStringLiteral("兑换积分")), &total);
    ExchangeOutcome out;
    out.card = member->str(QStringLiteral("会员卡号"));
    out.points = member->integer(kPointsColumn);
    // Checked once for the sum and before any write: with a balance of 500, lines of 300 and 250
    // are refused together although each would fit alone.
    if (overflow || total > out.points)
        return refused(Refusal::warning(QStringLiteral("兑换商品所需积分大于余额积分，不能兑换！")));

    const MembershipRate rate = membershipRate(db);
    QDate expiry = member->date(kExpiryColumn);  // none, or a text that is no date: no days are added
    for (const Row &l : lines.rows) {
        const qint64 points = l.integer(QStringLiteral("兑换积分"));
        QString remark = l.str(QStringLiteral("备注"));
        // Membership lines are recognised by their goods name, both here and in deleteExchange, so
        // addMembershipLine must keep writing kBuiltInGoodsName.
        if (l.str(QStringLiteral("商品名称")) == kBuiltInGoodsName) {
            qint64 added = 0;
            QDate next = expiry;
            if (expiry.isValid() && rate.pointsPerUnit != 0) {
                // each line from the date the one before it left
                added = membershipDays(points, rate);
                if (!storableDate(expiry, added)) return refused(kExpiryOutOfRange);
                next = expiry.addDays(added);
                out.expiryMoved = true;
            }
            // A rate changed through the dialog's link after the line was made
            // adds other days than its text names; the deletion takes back the
            // days the row names, so the row names those added.
            const qint64 named = membershipDaysInRemark(remark);
            // membershipText adds the days itself, so it needs the date from before this line;
            // `expiry` may move on only afterwards.
            if (named >= 0 && named != added) remark = membershipText(added, expiry);
            expiry = next;
        }
        BookStock(db, StockKind::Exchange, stockLineOf(l), today, operatorName);
        // 会员积分 in each row is the balance before that line. Starting from 1000 with lines of 300
        // and 200, the rows store 1000 and 700, and 500 is written to the member at the end.
        db.exec(QStringLiteral("insert into [兑换商品] ([会员卡号],[会员姓名],[会员积分],[商品编号],[商品名称],[兑换日期],"
                               "[数量],[兑换积分],[备注]) values(:hykh,:hyxm,:hyjf,:spbh,:spmc,:dhrq,:sl,:dhjf,:bz)"),
                {{QStringLiteral("hykh"), out.card},
                 {QStringLiteral("hyxm"), name},
                 {QStringLiteral("hyjf"), out.points},
                 {QStringLiteral("spbh"), l.str(QStringLiteral("商品编号"))},
                 {QStringLiteral("spmc"), l.str(QStringLiteral("商品名称"))},
                 {QStringLiteral("dhrq"), today},
                 {QStringLiteral("sl"), l.integer(QStringLiteral("数量"))},
                 {QStringLiteral("dhjf"), points},
                 {QStringLiteral("bz"), remark}});
        ++out.rows;
        out.points -= points;
    }
    // The lines only moved the local date; the member's record is written once, with the final
    // one.
    if (out.expiryMoved) {
        SetMemberExpiry(db, out.card, expiry);
        out.expiry = expiry.toString(kDay);
    }
    writePoints(db, out.card, out.points);
    t.commit();
    return out;
}

ExchangeOutcome deleteExchange(Db &db, qint64 id, const QDate &today, const QString &operatorName) {
    Transaction t(db);
    // The row is read inside the transaction, so an exchange already deleted elsewhere is refused
    // and its points are not returned twice.
    const Rows found = db.query(QStringLiteral("select * from [兑换商品] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    if (found.empty()) return refused(Refusal::warning(QStringLiteral("该兑换记录已经不存在！")));
    const Row &row = found.first();
    const std::optional<Row> member = memberRow(db, row.str(QStringLiteral("会员卡号")));
    if (!member) return refused(Refusal::warning(QStringLiteral("会员卡号不存在！")));
    ExchangeOutcome out;
    out.card = member->str(QStringLiteral("会员卡号"));

    BookStock(db, StockKind::ExchangeDeleted, stockLineOf(row), today, operatorName);
    const qint64 points = row.integer(QStringLiteral("兑换积分"));
    // stored values no window writes must not wrap round
    if (__builtin_add_overflow(member->integer(kPointsColumn), points, &out.points))
        return refused(Refusal::warning(QStringLiteral("会员积分超出范围，不能删除！")));
    const QDate expiry = member->date(kExpiryColumn);
    // A member who has no valid expiry now gets only the points back.
    if (row.str(QStringLiteral("商品名称")) == kBuiltInGoodsName && expiry.isValid()) {
        // the days its save added, as its line tells them; a rate changed since does not matter
        qint64 days = membershipDaysInRemark(row.str(QStringLiteral("备注")));
        // Only a remark without readable days falls back to the current rate, which may differ
        // from the one used at the save.
        if (days < 0) days = membershipDays(points, membershipRate(db));
        if (days != 0) {
            // Going back can also leave the range of storable dates. Refusing here, before commit,
            // keeps points, stock and the row together.
            if (!storableDate(expiry, -days)) return refused(kExpiryOutOfRangeBack);
            const QDate back = expiry.addDays(-days);
            SetMemberExpiry(db, out.card, back);
            out.expiryMoved = true;
            out.expiry = back.toString(kDay);
        }
    }
    writePoints(db, out.card, out.points);
    // deleteRow needs the open transaction, so it has to come before commit.
    deleteRow(db, kExchangeTable, id);
    t.commit();
    return out;
}

}  // namespace yoga
