// Daily expenses and their items: what is refused, what is booked on which
// day, and the totals per item the pie is drawn from.
#include "expenses/expenses.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
// Literals here are UTF-8, column names and expected messages alike.
QString q(const char *s) { return QString::fromUtf8(s); }

// The amount is passed as text, just as it would be typed, so parsing and rounding are left to
// saveExpense. The handler is fixed, since few tests care about it.
ExpenseInput expense(const char *item, const char *amount, const char *remark = "") {
    return {q(item), q(amount), q("超级用户"), q(remark)};
}
}  // namespace

// Works on the database functions directly, with no windows. The tests pass the day and the
// operator in, so results do not depend on the clock or on who is logged in.
class ExpenseRules : public test::DataTest {
protected:
    qint64 count() { return test::scalar(db(), q("select count(*) from [费用支出]")); }
    // Takes the first row of the result, so call it only with the id of an expense known to exist.
    Row stored(qint64 id) {
        return db().query(q("select * from [费用支出] where [编号]=:bh"), {{q("bh"), id}}).first();
    }
};

// Two refusals are told apart: text that comes to zero and text that is no amount.
TEST_F(ExpenseRules, AnAmountThatIsNoAmountOrZeroToTheCentIsRefusedAndNothingWritten) {
    struct Case {
        const char *amount, *text;
    };
    // An empty field counts as zero, not as malformed. 0.004 is a number but rounds to 0.00, so it
    // is refused as zero. The text with SQL in it is refused like any other non-number, and the
    // count after the loop still needs the table to be there.
    const Case cases[] = {
        {"", "金额不能为零！"},     {"0", "金额不能为零！"},          {"-0.00", "金额不能为零！"},
        {"0.004", "金额不能为零！"}, {"abc", "请输入正确的金额！"},    {"-", "请输入正确的金额！"},
        {".", "请输入正确的金额！"}, {"1e13", "请输入正确的金额！"},   {"12.3.4", "请输入正确的金额！"},
        {"'; drop table [费用支出]; --", "请输入正确的金额！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const ExpenseOutcome out = saveExpense(db(), expense("房租", c.amount), true, 0, test::kToday, q("超级用户"));
        EXPECT_EQ(out.refusal.text, q(c.text));
        // A refusal names the control it concerns, here the amount field.
        EXPECT_EQ(out.refusal.control, q("CurrencyEdit1"));
        EXPECT_TRUE(out.refusal.errorIcon);
    }
    EXPECT_EQ(count(), 0);
}

// Follows one expense through booking, change and deletion to show which fields a change may
// touch.
TEST_F(ExpenseRules, AnExpenseIsBookedTodayAndAChangeNeverMovesItsDay) {
    const ExpenseOutcome added =
        saveExpense(db(), expense("房租", "-12.5", "  退押金  "), true, 0, test::kToday, q("前台甲"));
    ASSERT_FALSE(added.refusal);
    Row r = stored(added.id);
    EXPECT_EQ(r.date(q("日期")), test::kToday);
    EXPECT_EQ(r.str(q("项目名称")), q("房租"));
    EXPECT_DOUBLE_EQ(r.real(q("金额")), -12.5);  // a refund books with its sign
    EXPECT_EQ(r.str(q("经办人")), q("超级用户"));
    EXPECT_EQ(r.str(q("操作员")), q("前台甲"));
    EXPECT_EQ(r.str(q("备注")), q("退押金"));

    // Day and operator are deliberately different from those of the booking, so the checks below
    // would notice if a change overwrote either one. Item, amount, handler and remark are
    // replaced.
    const ExpenseOutcome changed = saveExpense(db(), {q("水电"), q("300.126"), q("前台乙"), q("改")}, false,
                                               added.id, test::kToday.addDays(5), q("别人"));
    ASSERT_FALSE(changed.refusal);
    EXPECT_EQ(changed.id, added.id);
    r = stored(added.id);
    EXPECT_EQ(r.date(q("日期")), test::kToday);  // the day it was booked
    EXPECT_EQ(r.str(q("项目名称")), q("水电"));
    EXPECT_DOUBLE_EQ(r.real(q("金额")), 300.13);  // to the cent
    EXPECT_EQ(r.str(q("经办人")), q("前台乙"));
    EXPECT_EQ(r.str(q("操作员")), q("前台甲"));  // who booked it
    // Still one row: the change updated the expense instead of adding a second.
    EXPECT_EQ(count(), 1);

    deleteExpense(db(), added.id);
    EXPECT_EQ(count(), 0);
}

// Rows are inserted directly because saveExpense is not needed to test the queries, and because
// times within a day have to be set exactly.
TEST_F(ExpenseRules, TheTotalsPerItemCountNegativeAmountsAndEveryDayOfTheRangeWhole) {
    const auto book = [&](const char *item, double amount, const QDateTime &at) {
        test::insertRow(db(), q("费用支出"), {{q("日期"), at}, {q("项目名称"), q(item)}, {q("金额"), amount}});
    };
    const QDate day(2026, 12, 10);
    book("房租", 500, QDateTime(day, QTime(0, 0)));
    book("房租", -100, QDateTime(day, QTime(0, 0)));
    book("水电", 80, QDateTime(day.addDays(1), QTime(0, 0)));
    book("水电", 20, QDateTime(day.addDays(1), QTime(23, 59, 59)));  // a day with a time, still that day
    book("杂费", 40, QDateTime(day.addDays(-1), QTime(23, 59, 59)));  // before the range
    book("退款", -30, QDateTime(day, QTime(0, 0)));

    // Collected in a map by item name, so the comparison does not depend on the order in which the
    // query returns its rows.
    const auto totals = [&](const QDate &from, const QDate &to) {
        QMap<QString, double> out;
        for (const Row &r : db().query(sql::kExpenseTotals, expenseRangeParams(from, to)).rows)
            out[r.str(q("项目名称"))] = r.real(q("合计金额"));
        return out;
    };
    // 房租 is 500 - 100 = 400 and 水电 is 80 + 20 = 100. The 23:59:59 row on the last day counts,
    // while 杂费, one second before the first day, does not. A negative total is kept.
    EXPECT_EQ(totals(day, day.addDays(1)), (QMap<QString, double>{{q("房租"), 400}, {q("水电"), 100}, {q("退款"), -30}}));
    EXPECT_EQ(totals(day, day), (QMap<QString, double>{{q("房租"), 400}, {q("退款"), -30}}));  // one day
    // The list uses the same range parameters as the totals, so it also finds both 水电 rows of that
    // day.
    EXPECT_EQ(db().query(sql::kExpenseList, expenseRangeParams(day.addDays(1), day.addDays(1))).rows.size(), 2);
}

// Names are compared after trimming and regardless of case, yet stored with the case they were
// typed in.
TEST_F(ExpenseRules, AnItemNeedsANameNoOtherItemHasTrimmedAndWithoutCase) {
    const ExpenseItemOutcome rent = addExpenseItem(db(), q("  房租 "), q(" 每月 "));
    ASSERT_FALSE(rent.refusal);
    const ExpenseItemOutcome abc = addExpenseItem(db(), q("Abc"), {});
    ASSERT_FALSE(abc.refusal);
    struct Case {
        const char *name, *text;
    };
    // Blanks alone count as empty. The last three clash with the two items just added, once
    // through outer blanks and once through case alone.
    const Case cases[] = {{"", "类型名称不能为空！"},
                          {"   ", "类型名称不能为空！"},
                          {"房租", "该类型名称已存在！"},
                          {" 房租  ", "该类型名称已存在！"},
                          {"aBC", "该类型名称已存在！"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ExpenseItemOutcome out = addExpenseItem(db(), q(c.name), q("x"));
        EXPECT_EQ(out.refusal.text, q(c.text));
        EXPECT_EQ(out.refusal.control, q("Edit1"));
        EXPECT_TRUE(out.refusal.errorIcon);
    }
    // The five refusals added nothing, and 房租 was stored without its blanks.
    EXPECT_EQ(expenseItemNames(db()), (QStringList{q("房租"), q("Abc")}));
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [费用项目] where [附加说明]='每月'")), 1);

    // Expenses keep the name of an item deleted; the name can be added again.
    ASSERT_FALSE(saveExpense(db(), expense("房租", "500"), true, 0, test::kToday, q("超级用户")).refusal);
    // An expense holds the item's name itself, so deleting the item leaves the booked row as it
    // was and frees the name.
    deleteExpenseItem(db(), rent.id);
    EXPECT_EQ(expenseItemNames(db()), QStringList{q("Abc")});
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [费用支出] where [项目名称]='房租'")), 1);
    EXPECT_FALSE(addExpenseItem(db(), q("房租"), {}).refusal);
}
