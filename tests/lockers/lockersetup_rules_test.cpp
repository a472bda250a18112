/*
 * Checks the rules for adding, changing and deleting lockers without any window, by passing the
 * text as a dialog would hold it. Each call answers with a Refusal that tests false on success and
 * otherwise carries the message and the control concerned. The tests pair every kind of refusal
 * with a look at the table, because a refused call must leave it as it was.
 */
#include "lockers/lockersetup.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class LockerSetup : public test::DataTest {
protected:
    qint64 count() { return test::scalar(db(), q("select count(*) from [衣柜设置]")); }
    // Sorted by 编号 so that the rows come back in the order they were added.
    Rows lockers() { return db().query(q("select * from [衣柜设置] order by [编号]")); }
};

TEST_F(LockerSetup, ASeriesNumbersItsLockersInPlainDecimal) {
    // From 8 to 10 with the prefix trimmed gives A8, A9 and A10, without padding to equal width.
    ASSERT_FALSE(addLockerSeries(db(), {q("8"), q("10"), q(" A "), q("50"), q(" 走廊 ")}));
    ASSERT_FALSE(addLockerSeries(db(), {q(""), q(""), q(""), q(""), q("")}));  // an untouched dialog: locker 0
    const Rows r = lockers();
    ASSERT_EQ(r.size(), 4);
    const char *numbers[] = {"A8", "A9", "A10", "0"};
    for (int i = 0; i < 4; ++i) {
        const Row &l = r.rows[i];
        EXPECT_EQ(l.str(q("衣柜编号")), q(numbers[i]));
        EXPECT_EQ(l.str(q("衣柜名称")), q(numbers[i]) + q("衣柜"));
        EXPECT_EQ(l.str(q("状态")), q("可用"));
        // A locker that was never rented has no end date, no rental number and no member.
        EXPECT_TRUE(l.isNull(q("到期日期")));
        EXPECT_EQ(l.integer(q("临时出租")), 0);
        EXPECT_EQ(l.integer(q("出租编号")), 0);
        EXPECT_TRUE(l.str(q("会员卡号")).isEmpty());
    }
    EXPECT_EQ(r.rows[0].real(q("押金")), 50);
    EXPECT_EQ(r.rows[0].str(q("备注")), q("走廊"));
    EXPECT_EQ(r.rows[3].real(q("押金")), 0);
}

TEST_F(LockerSetup, ABadSeriesIsRefusedWhole) {
    test::addLocker(db(), q("a2"));  // numbers compare without case, as every lookup does
    // Some inputs break more than one rule, which fixes the order of the checks: 1 to 1001 with
    // the prefix A would also hit the existing a2, yet the limit of 1000 is reported.
    const struct {
        LockerSeriesInput in;
        const char *text;
        const char *control;
    } cases[] = {
        {{q("5"), q("2"), q("A"), q("0"), {}}, "结束编号不能小于起始编号！", "Edit2"},
        {{q("1"), q("99999999999"), q("A"), q("0"), {}}, "结束编号必须是0到2147483647之间的整数！", "Edit2"},
        {{q("2147483647"), q("2147483647"), q("A"), q("x"), {}}, "押金必须是有效的金额！", "CurrencyEdit1"},
        {{q("1"), q("1001"), q("A"), q("0"), {}}, "一次最多只能增加1000个衣柜！", "Edit2"},
        {{q("1"), q("3"), q("B"), q("-1"), {}}, "押金不能小于零！", "CurrencyEdit1"},
        {{q("1"), q("3"), q("A"), q("50"), {}}, "衣柜编号已存在！", "Edit1"},
    };
    for (const auto &c : cases) {
        const Refusal r = addLockerSeries(db(), c.in);
        EXPECT_EQ(r.text, q(c.text));
        EXPECT_EQ(r.control, q(c.control)) << c.text;
        EXPECT_TRUE(r.errorIcon);
    }
    // The last case collides only at A2, but A1 must not have been added before the collision was
    // found.
    EXPECT_EQ(count(), 1);
    // the largest number still makes a locker, and a full series of 1000 goes in
    EXPECT_FALSE(addLockerSeries(db(), {q("2147483647"), q("2147483647"), q("A"), q("0"), {}}));
    EXPECT_FALSE(addLockerSeries(db(), {q("1"), q("1000"), q("C"), q("0"), {}}));
    // One locker from the start, one with the largest number and 1000 of the C series.
    EXPECT_EQ(count(), 1002);
}

TEST_F(LockerSetup, ARentedLockerCanBeNeitherChangedNorDeleted) {
    const qint64 rented = test::addLocker(db(), q("A1"), 50, {{q("状态"), q("已租")}, {q("会员卡号"), q("M1")}});
    const qint64 damaged = test::addLocker(db(), q("A2"), 50, {{q("状态"), q("损坏")}});
    // The state 维修 is in the table but not among the editor's choices, which leads to the empty
    // state tried below.
    const qint64 odd = test::addLocker(db(), q("A3"), 50, {{q("状态"), q("维修")}});

    EXPECT_EQ(changeLocker(db(), {rented, q("A1"), q("新名"), q("60"), q("可用"), {}}).text,
              q("该衣柜处于已租状态，不能修改！"));
    EXPECT_EQ(deleteLocker(db(), rented).text, q("该衣柜处于已租状态，不能删除！"));
    EXPECT_EQ(changeLocker(db(), {damaged, q("A1"), q("x"), q("0"), q("可用"), {}}).text, q("衣柜编号已存在！"));
    EXPECT_EQ(changeLocker(db(), {damaged, q(" "), q("x"), q("0"), q("可用"), {}}).text, q("衣柜编号不能为空！"));
    EXPECT_EQ(changeLocker(db(), {damaged, q("A2"), q("x"), q("-5"), q("可用"), {}}).text, q("押金不能小于零！"));
    // a stored state the editor does not list leaves its choice empty
    EXPECT_EQ(changeLocker(db(), {odd, q("A3"), q("x"), q("0"), QString(), {}}).text, q("请选择衣柜状态！"));
    EXPECT_EQ(lockerState(db(), rented), q("已租"));

    // Number, name and note are trimmed before saving, so B2 is stored without its spaces.
    ASSERT_FALSE(changeLocker(db(), {damaged, q(" B2 "), q(" 二号 "), q("80.5"), q("占用"), q(" 坏锁 ")}));
    const Row l = db().query(q("select * from [衣柜设置] where [编号]=:bh"), {{q("bh"), damaged}}).first();
    EXPECT_EQ(l.str(q("衣柜编号")), q("B2"));
    EXPECT_EQ(l.str(q("衣柜名称")), q("二号"));
    EXPECT_EQ(l.real(q("押金")), 80.5);
    EXPECT_EQ(l.str(q("状态")), q("占用"));
    EXPECT_EQ(l.str(q("备注")), q("坏锁"));
    // Keeping its own number is no duplicate: the check has to leave out the locker being changed.
    ASSERT_FALSE(changeLocker(db(), {damaged, q("B2"), q("二号"), q("80.5"), q("已租"), {}}));  // any state, by hand

    test::insertRow(db(), q("衣柜出租"), {{q("衣柜编号"), q("A3")}, {q("出租状态"), q("退柜")}});
    EXPECT_FALSE(deleteLocker(db(), odd));
    // A1 and B2 remain of the three; only A3 was deleted.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [衣柜出租]")), 1);  // its records stay
}
