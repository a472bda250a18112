#pragma once
// The reminder rules and the two reminder lists built from them.

#include <QDate>
#include <QString>

namespace yoga {
class Db;

// Days ahead, from 其它设置.
struct ReminderDays {
    int birthday = 0;  // 生日提醒
    int expiry = 0;    // 会员提醒
    int locker = 0;    // 衣柜提醒
};
ReminderDays readReminderDays(Db &db);

// The shown member's reminders into 会员提醒.
void BuildMemberReminders(Db &db, const QString &cardNumber, const ReminderDays &days, const QDate &today);
// Every member's reminders into 每日提醒.
void RebuildDailyReminders(Db &db, const ReminderDays &days, const QDate &today);

// The login's last step: with 每日提醒 on, rebuild the list and show the window.
void showDailyRemindersAfterLogin();
// The toolbar's "每日提醒".
void openDailyReminders();

}  // namespace yoga
