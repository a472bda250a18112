// A long list whose filter goes in the statement: the same rows as a filter
// on the rows read, in the same order, but only those rows are held.
#include "data/condition.h"
#include "data/dataset.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class FilterPlace : public test::DataTest {
protected:
    void SetUp() override {
        test::DataTest::SetUp();
        Transaction t(db());
        // Inserted against card order; every seventh one disabled.
        for (int i = 1500; i > 0; --i)
            test::addMember(db(), QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')),
                            {{q("会员状态"), i % 7 == 0 ? q("禁用") : q("可用")}, {q("会员姓名"), i == 1499 ? q("O'Neil%") : q("x")}});
        t.commit();
    }
};

TEST_F(FilterPlace, TheStatementGivesTheRowsOfTheRowTestAndHoldsOnlyThose) {
    const QString sql = q("select * from [会员信息] order by [会员卡号]");
    Dataset rows(db(), q("rows"), sql), statement(db(), q("statement"), sql);
    statement.setFilterPlace(Dataset::InStatement);
    const Condition conditions[] = {
        Condition::equals(q("会员状态"), q("禁用")),
        Condition::allOf({Condition::equals(q("会员状态"), q("可用")), Condition::contains(q("会员姓名"), q("'neil%"))}),
        Condition::contains(q("会员卡号"), q("9")),
    };
    DatasetModel model;
    model.setDataset(&statement);
    for (const Condition &c : conditions) {
        rows.open(Dataset::OnDemand);
        statement.open(Dataset::OnDemand);
        rows.setFilter(c);
        statement.setFilter(c);  // read again: the first rows that pass
        EXPECT_LE(statement.rowCount(), Dataset::kFirstRows);
        EXPECT_EQ(model.rowCount(), statement.rowCount());
        rows.fetchAll();
        statement.fetchAll();
        EXPECT_EQ(test::shownValues(statement, q("会员卡号")), test::shownValues(rows, q("会员卡号")));
    }
    // Each filter reads again: a change since the rows were read is seen.
    rows.clearFilter();
    statement.clearFilter();
    rows.reopen();
    statement.reopen();
    db().exec(q("update [会员信息] set [会员状态]='禁用' where [会员卡号]='M0001'"));
    rows.setFilter(Condition::equals(q("会员状态"), q("禁用")));
    statement.setFilter(Condition::equals(q("会员状态"), q("禁用")));
    ASSERT_GT(statement.rowCount(), 0);
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_EQ(statement.row(0).str(q("会员卡号")), q("M0001"));
    EXPECT_EQ(rows.row(0).str(q("会员卡号")), q("M0007"));  // the rows held, as they were read

    // The filter stays through reopening, and a row is found by reading on.
    statement.reopen();
    EXPECT_EQ(statement.rowCount(), Dataset::kFirstRows);
    EXPECT_EQ(statement.row(statement.find(Condition::equals(q("会员卡号"), q("M1498")))).str(q("会员卡号")), q("M1498"));
    // Off again: every member.
    statement.clearFilter();
    statement.fetchAll();
    EXPECT_EQ(statement.rowCount(), 1500);
    // A filter set while closed is read at the next open.
    statement.close();
    statement.setFilter(Condition::equals(q("会员卡号"), q("m0007")));
    statement.open(Dataset::OnDemand);
    EXPECT_EQ(test::shownValues(statement, q("会员卡号")), QStringList{q("M0007")});
}
