#pragma once
// The lookups that rules and the data module's datasets share: one home for
// each SQL text, so a rule needs no data module to run it.

#include "data/db.h"

#include <optional>

namespace yoga {

namespace sql {
inline const QString kMemberByCard = QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh");      // ADOQ_hykhxx
inline const QString kCardTypeByName = QStringLiteral("select * from [会员卡类型] where [类型名称]=:lxmc");  // ADOQ_hyklxxx
inline const QString kOtherSettings = QStringLiteral("select * from [其它设置]");                          // ADODS_qtsz
inline const QString kLockerByNumber = QStringLiteral("select * from [衣柜设置] where [衣柜编号]=:ygbh");    // ADOQ_ygbhxx
inline const QString kEventsByKind = QStringLiteral("select * from [事件提醒] order by [提醒类型]");         // ADODS_listsjtx
}  // namespace sql

// The member of a card and a card type by name; nullopt when there is none.
std::optional<Row> memberRow(Db &db, const QString &cardNumber);
std::optional<Row> cardTypeRow(Db &db, const QString &typeName);
// The one row of 其它设置; nullopt in a file that lost it.
std::optional<Row> otherSettingsRow(Db &db);

}  // namespace yoga
