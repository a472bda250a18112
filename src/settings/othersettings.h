#pragma once
// The club's rates and switches: the one row of 其它设置.

#include "data/refusal.h"

#include <QString>

namespace yoga {
class Db;
class Row;

struct OtherSettings {
    double referralRate = 0;     // 介绍积分: yuan of a first payment per referral point
    double consumptionRate = 0;  // 消费积分: yuan of consumption per point
    int pointsPerUnit = 0;       // 使用积分
    int daysPerUnit = 0;         // 兑换会籍
    int lockerDays = 0;          // 衣柜提醒
    int memberDays = 0;          // 会员提醒
    int birthdayDays = 0;        // 生日提醒
    bool dailyReminders = false; // 每日提醒
    bool unattended = false;     // 无人值守
};
OtherSettings otherSettingsFromRow(const Row &row);

// The window's fields as typed.
struct OtherSettingsInput {
    QString referralRate, consumptionRate;                                  // CurrencyEdit1, CurrencyEdit2
    QString pointsPerUnit, daysPerUnit, lockerDays, memberDays, birthdayDays;  // Edit1 .. Edit5
    bool dailyReminders = false, unattended = false;                       // CheckBox1, CheckBox2
};

struct OtherSettingsOutcome {
    Refusal refusal;  // empty when saved; the error icon
    OtherSettings saved;
};

// "保存": empty counts are 0; a number that cannot be stored is refused and
// nothing is written; a save that finds no row to update is a failure.
OtherSettingsOutcome saveOtherSettings(Db &db, const OtherSettingsInput &in);

// The points dialog's rate line: "使用" + P + "积分可换" + D + "天会籍".
QString pointsRateText(int pointsPerUnit, int daysPerUnit);

}  // namespace yoga
