#pragma once
// The lookups that rules and the data module's datasets share: one home for
// each SQL text, so a rule needs no data module to run it.

#include "data/condition.h"
#include "data/db.h"

#include <optional>

namespace yoga {

namespace sql {
inline const QString kMemberByCard = QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh");      // ADOQ_hykhxx
inline const QString kCardTypeByName = QStringLiteral("select * from [会员卡类型] where [类型名称]=:lxmc");  // ADOQ_hyklxxx
inline const QString kOtherSettings = QStringLiteral("select * from [其它设置]");                          // ADODS_qtsz
inline const QString kLockerByNumber = QStringLiteral("select * from [衣柜设置] where [衣柜编号]=:ygbh");    // ADOQ_ygbhxx
inline const QString kEventsByKind = QStringLiteral("select * from [事件提醒] order by [提醒类型]");         // ADODS_listsjtx
inline const QString kGoodsByCode = QStringLiteral("select * from [商品信息] where [商品编号]=:spbh");       // ADOQ_spxx
inline const QString kCategories = QStringLiteral("select * from [商品类别] order by [编号]");              // ADODS_splb
// The basket work tables in the order their lines were added.
inline const QString kPurchaseBasket = QStringLiteral("select * from [选择商品] order by rowid");          // ADODS_xzsp
inline const QString kSaleBasket = QStringLiteral("select * from [临时会员消费] order by rowid");          // ADODS_tmphyxf
inline const QString kExchangeBasket = QStringLiteral("select * from [临时兑换商品] order by rowid");       // ADODS_tmpdhsp
}  // namespace sql

// The member of a card and a card type by name; nullopt when there is none.
std::optional<Row> memberRow(Db &db, const QString &cardNumber);
std::optional<Row> cardTypeRow(Db &db, const QString &typeName);
// A goods row by its code; nullopt when there is none.
std::optional<Row> goodsRow(Db &db, const QString &code);
// The one row of 其它设置; nullopt in a file that lost it.
std::optional<Row> otherSettingsRow(Db &db);

// The lists' search "会员卡号或姓名": the card number or the member's name
// contains the trimmed text; an empty text imposes nothing.
Condition cardOrNameContains(const QString &text);

}  // namespace yoga
