// Expenses booked, changed and deleted while the program is killed at random
// moments: after every kill the file is sound and every expense whole.
#include "data/config.h"
#include "expenses/expenses.h"
#include "support/fixtures.h"

#include <unistd.h>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class ExpenseCrashSafety : public test::DataTest {};

TEST_F(ExpenseCrashSafety, KilledBookingsAndDeletionsLeaveASoundFileAfterEveryKill) {
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    const char *items[] = {"房租", "水电"};
    for (int kill = 0; kill < 12; ++kill) {
        // Two items in turn; every third step deletes the oldest expense and
        // every fifth changes the newest.
        test::killRepeatedly(path, key, 1, 30000, 20261221 + kill, [&](Db &child, int i) {
            const ExpenseInput in{q(items[i % 2]), QString::number(i % 4 == 3 ? -(i + 1) : i + 1), q("超级用户"),
                                  QStringLiteral("第%1笔").arg(i)};
            const ExpenseOutcome out = saveExpense(child, in, true, 0, test::kToday, q("前台"));
            if (out.refusal) _exit(3);
            if (i % 3 == 2) {
                const Rows oldest = child.query(q("select [编号] from [费用支出] order by [编号] limit 1"));
                if (!oldest.empty()) deleteExpense(child, oldest.rows.first().integer(q("编号")));
            }
            if (i % 5 == 4) saveExpense(child, {q("水电"), q("9.99"), q("超级用户"), q("改")}, false, out.id,
                                        test::kToday, q("前台"));
        });
        db().open(path, key);
        EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok")) << "kill " << kill;
        // No expense half written: every one has its day, item, amount and people.
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [费用支出] where [日期] is null or [项目名称]='' "
                                       "or [金额]=0 or [经办人]='' or [操作员]=''")),
                  0);
        db().close();
    }
    db().open(path, key);
    EXPECT_GT(test::scalar(db(), q("select count(*) from [费用支出]")), 0);
}
