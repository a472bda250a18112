#pragma once
// Private coaching: the items a coach teaches, the lesson packages members
// buy (or are given), and the lessons they take from them.

#include "data/condition.h"
#include "data/db.h"
#include "data/records.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace yoga {

// The items, addressed by their unique code.
inline const KeyedTable kCoachingItemTable{QStringLiteral("私教项目"), QStringLiteral("项目编号")};
// The packages, addressed by their id, which lessons refer to.
inline const KeyedTable kLessonPackageTable{QStringLiteral("购买私教"), QStringLiteral("编号")};

inline const QString kPurchased = QStringLiteral("购买");  // 购买私教.状态
inline const QString kGiven = QStringLiteral("赠送");

// ---- items

// Every 项目名称 in the order the items were entered.
QStringList coachingItemNames(Db &db);
// The price of the item of that name (the first by code when several share
// it); nullopt when there is none.
std::optional<double> coachingItemPrice(Db &db, const QString &name);

// The editor's fields as typed.
struct CoachingItemInput {
    QString code;   // Edit1
    QString name;   // Edit2
    QString price;  // CurrencyEdit1
};
struct CoachingItemOutcome {
    Refusal refusal;  // the error icon; empty when saved
    QString code;     // of the row written
};
// "确定" of the editor: code and name not empty, a price that is an amount
// and neither zero nor below zero, and when adding a code no item has; then
// the row added, or the item of that code changed.
CoachingItemOutcome saveCoachingItem(Db &db, const CoachingItemInput &in, bool adding);
// Purchases keep the item's name as text: nothing else changes.
void deleteCoachingItem(Db &db, const QString &code);

// ---- packages

// The lessons left over every package of a card (the sum of 剩余数量).
qint64 lessonsLeft(Db &db, const QString &card);

// The purchase window's fields.
struct PackageInput {
    QString card;          // Edit1
    QString coach;         // ComboBox1
    QString item;          // ComboBox2, empty when none is chosen
    QString price;         // CurrencyEdit1
    QString number;        // Edit2
    bool gift = false;     // CheckBox1
    QDate purchased;       // DateEdit1
    QDate validUntil;      // DateEdit2; invalid: no validity date
    QString remark;        // Edit3
    QString operatorName;
};
struct PackageOutcome {
    Refusal refusal;
    qint64 id = 0;  // 编号 of the package written
};
// "保存": a member, a coach, a number of lessons above zero, a price that is
// an amount not below zero and a total a money amount can hold; the card
// must still exist (its stored name is written); a gift is written with
// price and total 0 and 状态 "赠送". One row, its 剩余数量 the number bought.
PackageOutcome buyLessonPackage(Db &db, const PackageInput &in);
// The total a purchase shows and stores: number × price, or 0 for a gift.
double packageTotal(int number, double price, bool gift);

// Deleting a package reverses nothing: the lessons taken from it stay.
void deleteLessonPackage(Db &db, qint64 id);

// ---- lessons

struct LessonInput {
    QString card;       // Edit1
    QString number;     // Edit2
    qint64 packageId = 0;  // PurchaseId: the package chosen, 0 when there is none
    QDate taken;        // DateEdit1
    QString remark;     // Edit3
    QString operatorName;
    QDate today;
};
struct LessonOutcome {
    Refusal refusal;
    qint64 id = 0;         // 编号 of the lesson row
    qint64 remaining = 0;  // the package's lessons left afterwards
};
// "确定": the lesson row and the package's new balance, in one transaction.
// The package is read as it is stored, not as it was shown: an expired one
// (validity date before today) is refused, and so is a number above its
// balance; one without validity date never expires.
LessonOutcome takeLessons(Db &db, const LessonInput &in);
// A lesson's total: number × price to the cent, halves to even.
double lessonTotal(int number, double unitPrice);

// ---- the hub's lists

// A "查询" of the hub: the card contains the text, the coach column equals
// the coach and 项目名称 the item; an empty text, coach or item ("所有教练",
// "所有项目") imposes nothing.
Condition coachingFilter(const QString &card, const QString &coachColumn, const QString &coach, const QString &item);

}  // namespace yoga
