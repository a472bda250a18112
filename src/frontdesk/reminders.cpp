// (interface placeholder: replaced by the reminder rules)
#include "frontdesk/reminders.h"

namespace yoga {
ReminderDays readReminderDays(Db &) { return {}; }
void BuildMemberReminders(Db &, const QString &, const ReminderDays &, const QDate &) {}
void RebuildDailyReminders(Db &, const ReminderDays &, const QDate &) {}
void showDailyRemindersAfterLogin() {}
void openDailyReminders() {}
}  // namespace yoga
