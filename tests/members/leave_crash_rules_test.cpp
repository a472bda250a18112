// Leaves recorded, ended and deleted while the program is killed at random
// moments: a member's expiry always moves together with his leave rows.
#include "data/config.h"
#include "members/leave.h"
#include "support/fixtures.h"

#include <unistd.h>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

const QDate kBaseExpiry(2030, 1, 1);

QDate latestEnd(Db &db, const QString &card) {
    const Rows r = db.query(q("select max([结束日期]) from [会员请假] where [会员卡号]=:hykh"), {{q("hykh"), card}});
    return r.empty() ? QDate() : parseDate(r.first().at(0));
}

qint64 latestLeave(Db &db, const QString &card) {
    return test::scalar(db, q("select [编号] from [会员请假] where [会员卡号]=:hykh order by [结束日期] DESC"),
                        {{q("hykh"), card}});
}

// One leave after the member's latest, now and then ended early or deleted;
// a refusal stops the child, which the fixture reports.
void leaveStep(Db &db, int i) {
    const QString card = i % 4 == 3 ? q("L2") : q("L1");
    const QDate latest = latestEnd(db, card);
    const QDate start = latest.isValid() ? latest : test::kToday.addDays(1);
    LeaveInput in;
    in.card = card;
    in.name = q("会员");
    in.start = start;
    in.end = start.addDays(3 + i % 5);
    in.operatorName = q("前台");
    in.today = test::kToday;
    if (RecordLeave(db, in).refusal) _exit(4);
    if (i % 3 == 1 && EndLeave(db, latestLeave(db, card), start.addDays(1), test::kToday).refusal) _exit(5);
    if (i % 5 == 2 && DeleteLeave(db, latestLeave(db, card), test::kToday).refusal) _exit(6);
}
}  // namespace

class LeaveCrashSafety : public test::DataTest {};

TEST_F(LeaveCrashSafety, KilledLeavesNeverMoveAnExpiryWithoutTheirRow) {
    test::addMember(db(), q("L1"), {{q("开卡日期"), test::kToday}, {q("到期日期"), kBaseExpiry}});
    test::addMember(db(), q("L2"));  // no expiry: it stays without one
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    for (int run = 0; run < 40; ++run) {
        test::killRepeatedly(path, key, 1, 15000, 20261221 + unsigned(run), leaveStep);
        ASSERT_FALSE(HasFatalFailure());
        Db check;
        check.open(path, key);
        ASSERT_EQ(check.query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok")) << "run " << run;
        qint64 days = 0;
        for (const Row &r : check.query(q("select * from [会员请假] where [会员卡号]='L1'")).rows) {
            const int span = leaveDays(r.date(q("开始日期")), r.date(q("结束日期")));
            ASSERT_EQ(r.integer(q("请假天数")), span) << "run " << run;
            days += span;
        }
        ASSERT_EQ(test::memberValue(check, q("L1"), q("到期日期")).toString(), dateText(kBaseExpiry.addDays(days)))
            << "run " << run;
        ASSERT_TRUE(test::memberValue(check, q("L2"), q("到期日期")).isNull());
    }
    db().open(path, key);
    EXPECT_GT(test::scalar(db(), q("select count(*) from [会员请假]")), 0);
}
