#pragma once
// Membership card types: what a type allows, its time window as check-in
// reads it, and the editor's save and the list's delete.

#include "data/db.h"
#include "data/records.h"
#include "data/refusal.h"

#include <QString>

#include <array>

namespace yoga {
class Db;

// The card types' table and the id the list addresses its rows by.
inline const KeyedTable kCardTypeTable{QStringLiteral("会员卡类型"), QStringLiteral("编号")};

// 时间段类型
enum WindowKind { NoWindow = 0, DailyHours = 1, Weekdays = 2 };

// The time window as stored: 时间1/时间2 "hh:nn" for daily hours, 时间3 one
// "0"/"1" a weekday, Monday first, for days of the week; empty otherwise.
struct TimeWindow {
    bool on = false;  // 是否有时间段
    WindowKind kind = NoWindow;
    QString from, to, days;
};

using WeekdayTicks = std::array<bool, 7>;  // Monday .. Sunday
QString weekdayMask(const WeekdayTicks &ticks);
// A day is ticked where its character is not "0"; missing characters are not.
WeekdayTicks weekdayTicks(const QString &mask);

// The editor's fields as typed.
struct CardTypeInput {
    QString code, name;          // Edit1, Edit2
    QString visits, days;        // Edit3, Edit4
    QString price;               // CurrencyEdit1
    QString discount;            // Edit5
    bool useWindow = false;      // CheckBox1
    bool byWeek = false;         // RadioButton2 (else RadioButton1)
    QString from, to;            // MaskEdit1, MaskEdit2 as shown
    WeekdayTicks weekdays{};     // CheckBox2 .. CheckBox8
};

// A card type's values as they are written.
struct CardType {
    QString code, name;
    int visits = 0, days = 0;
    double price = 0, discount = 1;
    TimeWindow window;
};

// The time window the editor's settings give.
TimeWindow windowOf(const CardTypeInput &in);

struct CardTypeOutcome {
    Refusal refusal;  // empty when saved; the error icon
    CardType saved;
    qint64 id = 0;    // 编号 of the row written
};

// "确定" of the editor: the checks in their order (code, name, and when
// adding the duplicates), then the typed numbers, then the insert (adding)
// or the update of row recordId, in one transaction. Nothing is written
// while anything is refused.
CardTypeOutcome saveCardType(Db &db, const CardTypeInput &in, bool adding, qint64 recordId);

// "该类型已经有会员在使用，不能删除！" while a member names the type, else empty.
QString cardTypeInUse(Db &db, const QString &typeName);
// Deletes row id when no member names the type; the refusal otherwise.
QString deleteCardType(Db &db, qint64 id, const QString &typeName);

// The time window of a type by its code (modifying reads it so).
TimeWindow readTimeWindow(Db &db, const QString &code);
// The window of a 会员卡类型 row.
TimeWindow timeWindowOf(const Row &cardType);

// The discount as the editor shows it: the shortest decimal form.
QString discountText(double discount);

}  // namespace yoga
