// Reminder queries and saves killed at random moments leave a sound database:
// the query's result is the whole of one query or nothing.
#include "data/config.h"
#include "reminders/eventreminders.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class ReminderCrashSafety : public test::DataTest {};

TEST_F(ReminderCrashSafety, KilledQueriesLeaveNoHalfResult) {
    const int members = 100;
    for (int i = 0; i < members; ++i)
        test::addMember(db(), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                        {{q("会员生日"), q("12-21")}, {q("到期日期"), test::kToday}});
    test::addEventReminder(db(), q("C0000"), 1, q("08:00:00"), q("回访"));
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    test::killRepeatedly(path, key, 30, 8000, 20261221, [&](Db &child, int i) {
        RunReminderQuery(child, {}, {0, 0, 0}, test::kToday);
        EventReminderInput in{q("C0001"), {}, {}, DailyEvent, {{}, q("09:00:00"), {}, {}}, QStringLiteral("第%1次").arg(i)};
        SaveEventReminder(child, 0, in);
    });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    const qint64 rows = test::scalar(db(), q("select count(*) from [临时事件提醒]"));
    const qint64 events = test::scalar(db(), q("select count(*) from [事件提醒]"));
    if (rows > 0) {
        // every member's birthday and expiry, then the reminders of one moment
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [临时事件提醒] where [提醒类型]='生日提醒'")), members);
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [临时事件提醒] where [提醒类型]='会员到期提醒'")), members);
        const qint64 listed = rows - 2 * members;
        EXPECT_GE(listed, 1);
        EXPECT_LE(listed, events);
    }
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [事件提醒] where [提醒内容]='' or [提醒时间]<>'09:00:00' and "
                                   "[编号]>1")),
              0);
}
