#pragma once
// Points exchange: a member's points spent on exchangeable goods or on
// membership days, collected in the basket 临时兑换商品 and saved as rows of
// 兑换商品; the deletion of one saved exchange undoes its stock, points and
// days. The save and the deletion are one transaction each, and both work
// on the member's stored points and expiry, never on what a label shows.

#include "data/records.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>

namespace yoga {
class Db;

inline const KeyedTable kExchangeTable{QStringLiteral("兑换商品"), QStringLiteral("编号")};

namespace sql {
// ADODS_kdhsp: the goods that can be exchanged, with their points per unit.
inline const QString kExchangeableGoods = QStringLiteral(
    "select [商品编号],[商品名称],[兑换积分],[数量] as [库存量] from [商品信息] where [是否兑换]<>0 order by [商品编号]");
}  // namespace sql

// The club's rate of points for membership days (其它设置): P points buy D days.
struct MembershipRate {
    int pointsPerUnit = 0;  // 使用积分, P
    int daysPerUnit = 0;    // 兑换会籍, D
};
MembershipRate membershipRate(Db &db);

// PointsForMembership: n points buy n × D div P days (integer division);
// none while P is 0. A rate below zero (a row no window writes) buys none.
qint64 membershipDays(qint64 points, const MembershipRate &rate);

// "会籍增加" + days + "天，截止日期到" + the expiry moved by them: the
// dialog's preview and the 备注 of its basket line.
QString membershipText(qint64 days, const QDate &expiry);
// The days a 备注 of that form names; -1 for any other text.
qint64 membershipDaysInRemark(const QString &remark);

// "增加" on the row "积分换会籍", with the exchange window's OpenDate and
// ExpiryDate: a card not opened, a counted card (no expiry) and an expiry
// that is no date are refused.
Refusal membershipExchangeRefusal(const QString &openDate, const QString &expiryDate);

// A basket line as an editor wrote it.
struct ExchangeLineOutcome {
    Refusal refusal;  // empty: appended
    qint64 quantity = 0;
    qint64 points = 0;  // 兑换积分 of the whole line
    QString remark;
};

// The goods line editor: the points a typed quantity costs (Edit2), 0 while
// it is no count.
QString exchangeLinePointsText(const QString &quantity, qint64 unitPoints);
// Its "确定": the quantity read (empty is 0), the line's points at most the
// largest stored points, the line appended.
ExchangeLineOutcome addExchangeGoodsLine(Db &db, const QString &code, const QString &name, const QString &quantity,
                                         qint64 unitPoints, const QString &remark);

// The points-for-days dialog's "确定": the points read (empty is 0), not
// above the points available, the days added to the expiry still a date;
// then the line of the built-in goods (code "000000", quantity 1) with the
// days text as its 备注.
ExchangeLineOutcome addMembershipLine(Db &db, const QString &points, qint64 available, const MembershipRate &rate,
                                      const QDate &expiry);

// What a save or a deletion wrote, for the front desk.
struct ExchangeOutcome {
    Refusal refusal;  // empty: written
    QString card;     // the member
    qint64 points = 0;        // his 会员积分 as stored now
    bool expiryMoved = false;
    QString expiry;           // the new expiry "yyyy-mm-dd" when moved
    int rows = 0;             // exchange rows written (save)
};

// "保存" of the exchange window for the member of the card: the basket's
// points not above his stored points; each line in the basket's order a row
// of 兑换商品 holding his points before it, its goods out of stock when
// counted, its days added to his expiry for the built-in goods; his points
// lowered by the total. An empty basket rewrites the points unchanged.
ExchangeOutcome saveExchange(Db &db, const QString &card, const QString &name, const QDate &today,
                             const QString &operatorName);

// "删除商品" at the front desk once confirmed: the row's goods back into
// stock when counted, its points back to the member, for the built-in goods
// the days its save added taken off his expiry (those its 备注 names, else
// by the rate in force now), and the row deleted.
ExchangeOutcome deleteExchange(Db &db, qint64 id, const QDate &today, const QString &operatorName);

}  // namespace yoga
