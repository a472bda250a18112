// LeaveExtension: recording, ending and deleting a leave, and the expiry
// each of them moves.
#include "data/lookups.h"
#include "members/leave.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
// Calls RecordLeave, EndLeave and DeleteLeave directly and reads the database back after them, so
// the returned outcome and the stored rows are checked against each other. A leave's length is its
// end minus its start, and the member's expiry shifts by the change in that length. Steps within a
// test build on one another: the expiry expected at one point is the base date plus what the
// earlier calls left behind. Refusals are run from tables of cases, followed by a check that rows
// and expiry stayed as they were.
QString q(const char *s) { return QString::fromUtf8(s); }
QDate d(int y, int m, int day) { return QDate(y, m, day); }
}  // namespace

// Two members cover both branches: 0008 has an expiry of 2024-06-30 that leaves can move, 0009 has
// none. Expected dates in the tests count from that 2024-06-30.
class LeaveRules : public test::DataTest {
protected:
    // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand,
    // before the members are added.
    void SetUp() override {
        DataTest::SetUp();
        test::addMember(db(), q("0008"), {{q("会员姓名"), q("张三")}, {q("开卡日期"), d(2024, 1, 1)},
                                          {q("到期日期"), d(2024, 6, 30)}});
        test::addMember(db(), q("0009"));  // not opened: no expiry
    }
    // Varies only card and dates. Today stays at test::kToday, in 2026, so the 2024 leaves lie
    // wholly in the past; recording does not refuse them for that. The blanks around the remark
    // are deliberate: the stored text is expected without them.
    LeaveOutcome record(const char *card, const QDate &start, const QDate &end) {
        LeaveInput in;
        in.card = q(card);
        in.name = q("张三");
        in.type = q("年卡");
        in.phones = q("13800000000;0571-1");
        in.start = start;
        in.end = end;
        in.remark = q(" 出差 ");
        in.operatorName = q("前台");
        in.today = test::kToday;
        return RecordLeave(db(), in);
    }
    // Compares as a date, whatever time part the stored text carries. A missing expiry is checked
    // through memberValue and isNull instead.
    QDate expiry(const char *card) { return parseDate(test::memberValue(db(), q(card), q("到期日期"))); }
    qint64 leaves() { return test::scalar(db(), q("select count(*) from [会员请假]")); }
    // Takes the first row unchecked, so the id must belong to a leave that still exists.
    Row leave(qint64 id) {
        return db().query(q("select * from [会员请假] where [编号]=:bh"), {{q("bh"), id}}).first();
    }
};

TEST_F(LeaveRules, RecordingStoresTheRowAndPushesTheExpiryBack) {
    // The blanks around the card number must be dropped before the member is looked up and before
    // the row is written.
    const LeaveOutcome out = record(" 0008 ", d(2024, 3, 1), d(2024, 3, 31));
    ASSERT_FALSE(out.refusal) << out.refusal.text.toStdString();
    EXPECT_EQ(out.days, 30);  // the end day is not counted
    EXPECT_TRUE(out.expiryMoved);
    // 2024-06-30 plus 30 days. The outcome carries the bare date, while the dates in the leave row
    // below are stored with a midnight time.
    EXPECT_EQ(out.expiry, q("2024-07-30"));
    EXPECT_EQ(expiry("0008"), d(2024, 7, 30));
    const Row r = leave(out.id);
    EXPECT_EQ(r.str(q("会员卡号")), q("0008"));
    EXPECT_EQ(r.str(q("会员姓名")), q("张三"));
    EXPECT_EQ(r.str(q("会员类型")), q("年卡"));
    EXPECT_EQ(r.str(q("联系电话")), q("13800000000;0571-1"));
    EXPECT_EQ(r.str(q("请假日期")), q("2026-12-21 00:00:00"));
    EXPECT_EQ(r.str(q("开始日期")), q("2024-03-01 00:00:00"));
    EXPECT_EQ(r.str(q("结束日期")), q("2024-03-31 00:00:00"));
    EXPECT_EQ(r.integer(q("请假天数")), 30);
    EXPECT_EQ(r.str(q("操作员")), q("前台"));
    EXPECT_EQ(r.str(q("备注")), q("出差"));

    // A leave of no days; a member without an expiry gets his row and keeps none.
    const LeaveOutcome none = record("0008", d(2024, 4, 1), d(2024, 4, 1));
    // Start and end on the same day pass the order check and give 0 days, so the expiry stays at
    // 2024-07-30 although a row is added.
    EXPECT_EQ(none.days, 0);
    EXPECT_EQ(expiry("0008"), d(2024, 7, 30));
    const LeaveOutcome unopened = record("0009", d(2024, 3, 1), d(2024, 3, 31));
    ASSERT_FALSE(unopened.refusal);
    EXPECT_FALSE(unopened.expiryMoved);
    EXPECT_TRUE(test::memberValue(db(), q("0009"), q("到期日期")).isNull());
    EXPECT_EQ(leaves(), 3);
}

TEST_F(LeaveRules, RecordingRefusesAndWritesNothing) {
    // Sets up the latest end, 2024-03-31, that the two overlap cases below run into, and an expiry
    // of 2024-07-30.
    record("0008", d(2024, 3, 1), d(2024, 3, 31));
    // Only 30 days remain up to 9999-12-31, so the 60 days from 2024-01-01 to 2024-03-01 would
    // push this expiry out of range.
    test::addMember(db(), q("0010"), {{q("到期日期"), d(9999, 12, 1)}});
    struct Case {
        const char *what, *card;
        QDate start, end;
        QString text, control;
    };
    // The control names the field to go back to and is empty where no date field is at fault. The
    // 2023 case overlaps nothing, yet is refused: a start is compared with the member's latest
    // end, not with each leave's span.
    const Case cases[] = {
        {"no member", " ", d(2024, 5, 1), d(2024, 5, 2), q("请选择会员！"), {}},
        {"end before start", "0008", d(2024, 5, 2), d(2024, 5, 1), q("开始时间不能大于结束时间！"), q("DateEdit1")},
        {"no start", "0008", QDate(), d(2024, 5, 1), q("开始日期不正确！"), q("DateEdit1")},
        {"unknown card", "0077", d(2024, 5, 1), d(2024, 5, 2), q("会员卡号不存在！"), {}},
        {"a day before the latest end", "0008", d(2024, 3, 30), d(2024, 4, 30),
         q("该会员的假期还没完，在假期内不能重复请假。\n该会员的请假到期时间为：2024-03-31！"), q("DateEdit1")},
        {"before every earlier leave", "0008", d(2023, 1, 1), d(2023, 1, 2),
         q("该会员的假期还没完，在假期内不能重复请假。\n该会员的请假到期时间为：2024-03-31！"), q("DateEdit1")},
        {"an expiry past 9999", "0010", d(2024, 1, 1), d(2024, 3, 1), q("会员的到期日期超出范围，不能修改！"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LeaveOutcome out = record(c.card, c.start, c.end);
        EXPECT_EQ(out.refusal.text, c.text);
        EXPECT_EQ(out.refusal.control, c.control);
        EXPECT_FALSE(out.refusal.errorIcon);
    }
    // Only the leave recorded before the loop is there, so no refused call left a row behind or
    // moved an expiry.
    EXPECT_EQ(leaves(), 1);
    EXPECT_EQ(expiry("0008"), d(2024, 7, 30));
    EXPECT_EQ(expiry("0010"), d(9999, 12, 1));

    // Starting on the day the latest leave ends is no overlap.
    EXPECT_FALSE(record("0008", d(2024, 3, 31), d(2024, 4, 10)).refusal);
    // 10 more days on top of 2024-07-30.
    EXPECT_EQ(expiry("0008"), d(2024, 8, 9));
}

TEST_F(LeaveRules, EndingMovesTheExpiryByTheDaysGivenBackOrAdded) {
    const qint64 id = record("0008", d(2024, 3, 1), d(2024, 3, 31)).id;  // expiry 2024-07-30
    // Has to lie before the leave's current end. With test::kToday the leave would count as over
    // and EndLeave would refuse.
    const QDate today = d(2024, 3, 5);
    LeaveOutcome out = EndLeave(db(), id, d(2024, 3, 10), today);
    ASSERT_FALSE(out.refusal) << out.refusal.text.toStdString();
    EXPECT_EQ(out.days, 9);
    EXPECT_EQ(out.card, q("0008"));
    // The leave shrinks from 30 days to 9, so the expiry goes from 2024-07-30 back to 2024-07-09.
    EXPECT_EQ(out.expiry, q("2024-07-09"));  // 21 days back
    EXPECT_EQ(leave(id).str(q("结束日期")), q("2024-03-10 00:00:00"));
    EXPECT_EQ(leave(id).integer(q("请假天数")), 9);

    out = EndLeave(db(), id, d(2024, 3, 20), today);  // later than the end: forward
    // The shift is taken from the length stored by the previous call: 9 days become 19, so 10 are
    // added to 2024-07-09.
    EXPECT_EQ(out.expiry, q("2024-07-19"));
    // This has to be the last change to this leave: its end is then 2024-03-01, before today, and
    // a further EndLeave would be refused. The remaining 19 days go back, which restores the
    // original expiry.
    out = EndLeave(db(), id, d(2024, 3, 1), today);  // on its first day
    EXPECT_EQ(out.days, 0);
    EXPECT_EQ(expiry("0008"), d(2024, 6, 30));

    struct Case {
        const char *what;
        qint64 id;
        QDate end, today;
        QString text;
    };
    const qint64 other = record("0008", d(2024, 4, 1), d(2024, 4, 30)).id;  // expiry 2024-07-29
    // Today is compared with the leave's stored end, and the end day itself already counts as
    // reached. The new end is compared with the start, as the first case shows.
    const Case cases[] = {
        {"before its start", other, d(2024, 3, 31), d(2024, 4, 2), q("销假时间不能小于开始时间！")},
        {"its end is today", other, d(2024, 4, 20), d(2024, 4, 30), q("假期结束时间已到，不能销假！")},
        {"its end has passed", other, d(2024, 4, 20), d(2024, 5, 1), q("假期结束时间已到，不能销假！")},
        {"no date", other, QDate(), d(2024, 4, 2), q("销假时间不正确！")},
        {"gone", other + 100, d(2024, 4, 20), d(2024, 4, 2), q("该请假记录已经不存在！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EndLeave(db(), c.id, c.end, c.today).refusal.text, c.text);
    }
    // The five refusals left both the row and the 29 days it added to the expiry untouched.
    EXPECT_EQ(leave(other).str(q("结束日期")), q("2024-04-30 00:00:00"));
    EXPECT_EQ(expiry("0008"), d(2024, 7, 29));

    // A member without an expiry: the leave ends, nothing else moves.
    const qint64 unopened = record("0009", d(2024, 3, 1), d(2024, 3, 31)).id;
    out = EndLeave(db(), unopened, d(2024, 3, 10), today);
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.expiryMoved);
    EXPECT_TRUE(test::memberValue(db(), q("0009"), q("到期日期")).isNull());
}

TEST_F(LeaveRules, DeletingALeaveNotStartedGivesItsDaysBack) {
    const qint64 tomorrow = record("0008", test::kToday.addDays(1), test::kToday.addDays(31)).id;
    // Starts on the day the first leave ends, which is allowed. The two add 30 and 10 days, hence
    // the 40 below.
    const qint64 second = record("0008", test::kToday.addDays(31), test::kToday.addDays(41)).id;
    EXPECT_EQ(expiry("0008"), d(2024, 6, 30).addDays(40));
    // ended early before it began: only what is left is taken back
    ASSERT_FALSE(EndLeave(db(), second, test::kToday.addDays(35), test::kToday).refusal);

    LeaveOutcome out = DeleteLeave(db(), second, test::kToday);
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.card, q("0008"));
    // Ending cut the second leave from 10 days to 4 and the expiry to 34 days past its base.
    // Deleting takes back those 4, not the original 10, and leaves the first leave's 30.
    EXPECT_EQ(expiry("0008"), d(2024, 6, 30).addDays(30));
    out = DeleteLeave(db(), tomorrow, test::kToday);
    EXPECT_EQ(out.expiry, q("2024-06-30"));
    EXPECT_EQ(leaves(), 0);

    // A leave starting today already counts as started, so it can be ended but not deleted.
    const qint64 started = record("0008", test::kToday, test::kToday.addDays(5)).id;
    const qint64 past = record("0008", test::kToday.addDays(5), test::kToday.addDays(6)).id;
    EXPECT_EQ(DeleteLeave(db(), started, test::kToday).refusal.text, q("假期已经开始执行不能删除，请使用销假功能！"));
    EXPECT_EQ(DeleteLeave(db(), past, test::kToday.addDays(7)).refusal.text,
              q("假期已经开始执行不能删除，请使用销假功能！"));
    EXPECT_EQ(DeleteLeave(db(), past + 100, test::kToday).refusal.text, q("该请假记录已经不存在！"));
    EXPECT_EQ(leaves(), 2);
    // Both leaves still count, 5 days and 1 day, since none of the refused deletions gave anything
    // back.
    EXPECT_EQ(expiry("0008"), d(2024, 6, 30).addDays(6));

    // Without an expiry the row goes and nothing else moves.
    const qint64 unopened = record("0009", test::kToday.addDays(1), test::kToday.addDays(3)).id;
    out = DeleteLeave(db(), unopened, test::kToday);
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.expiryMoved);
    // Counted for this card alone, because the two leaves of 0008 are still in the table.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员请假] where [会员卡号]='0009'")), 0);
}

TEST_F(LeaveRules, OddStoredDatesAreNeitherMovedNorCountedAndNeverCrash) {
    db().exec(q("update [会员信息] set [到期日期]='不详' where [会员卡号]='0008'"));
    // Written straight to the table, as RecordLeave takes real dates. Compared as plain text,
    // "9999" would sort after any 2024 date and block the new leave as an overlap.
    test::insertRow(db(), q("会员请假"), {{q("会员卡号"), q("0008")}, {q("开始日期"), q("x")}, {q("结束日期"), q("9999")}});
    // Must be read before the next record call, which inserts a row of its own.
    const qint64 odd = db().lastInsertId();
    const LeaveOutcome out = record("0008", d(2024, 3, 1), d(2024, 3, 31));
    ASSERT_FALSE(out.refusal);  // the unreadable end does not count as the latest
    EXPECT_FALSE(out.expiryMoved);
    EXPECT_EQ(test::memberValue(db(), q("0008"), q("到期日期")).toString(), q("不详"));
    // An end that cannot be read is treated as already reached, so the leave is refused rather
    // than used in date arithmetic. Deletion below likewise treats the odd row as started.
    EXPECT_EQ(EndLeave(db(), odd, test::kToday.addDays(1), test::kToday).refusal.text,
              q("假期结束时间已到，不能销假！"));
    EXPECT_EQ(DeleteLeave(db(), odd, test::kToday).refusal.text, q("假期已经开始执行不能删除，请使用销假功能！"));
}
