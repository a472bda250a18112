/*
 * Pins down how amounts of money are rounded, written, typed in and shown. The first two tests
 * call the plain functions on literal values and need no database. The MoneyInGrids tests work on
 * the fixture's database: one reads a row through a Dataset and its DatasetModel as a grid would,
 * the other walks the schema. Both rest on the same rule, that a column's name decides whether its
 * numbers are money.
 */
#include "data/dataset.h"
#include "data/money.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace yoga;

TEST(Money, RoundsToTheCentHalvesToEven) {
    struct Case {
        double in, out;
    };
    // A half is judged on the decimal as written, not on its binary value: 2.675 is stored
    // slightly below itself, yet 267.5 cents goes to the even 268. In the same way 1.005 is 100.5
    // cents and goes down to 100.
    for (const Case c : {Case{0.125, 0.12}, Case{0.135, 0.14}, Case{2.675, 2.68}, Case{1.005, 1.0},
                         Case{-0.125, -0.12}, Case{10.0 * 0.85, 8.5}, Case{0.1 + 0.2, 0.3}})
        EXPECT_DOUBLE_EQ(roundMoney(c.in), c.out) << c.in;
    // The binary sum is 0.30000000000000004, so a plain == would call these two amounts different.
    EXPECT_TRUE(sameMoney(0.1 + 0.2, 0.3));
    EXPECT_EQ(moneyLabel(3), QStringLiteral("3.00元"));
}

TEST(Money, PlainNumbersAndTypedAmounts) {
    EXPECT_EQ(plainNumber(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(plainNumber(3), QStringLiteral("3"));
    EXPECT_EQ(plainNumber(0.1 + 0.2), QStringLiteral("0.3"));
    // The second argument is a minimum of decimals, not a rounding: 0.9 is padded to 0.90, while
    // 0.875 keeps its third digit. The last pair shows that a tiny number is written out and not
    // in exponent form.
    const std::pair<double, const char *> twoAtLeast[] = {{0.9, "0.90"}, {1, "1.00"}, {0.875, "0.875"}, {-2, "-2.00"},
                                                         {0.000001, "0.000001"}};
    for (const auto &[v, text] : twoAtLeast) EXPECT_EQ(plainNumber(v, 2), QString::fromLatin1(text)) << v;
    // Starts at a value that no parse here yields, so the 0 below proves that a blank text is
    // accepted and written as zero.
    double v = -1;
    EXPECT_TRUE(parseMoney(QStringLiteral(""), v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(parseMoney(QStringLiteral(" 12.345 "), v));
    // The blanks around the number are dropped, and 1234.5 cents goes to the even 1234.
    EXPECT_DOUBLE_EQ(v, 12.34);
    // Well-formed as a number, but refused for its size.
    EXPECT_FALSE(parseMoney(QStringLiteral("1e300"), v));
    EXPECT_FALSE(parseMoney(QStringLiteral("abc"), v));
}

class MoneyInGrids : public test::DataTest {};

// An amount reads as on the printed lists, by its column's name in a table or a query.
TEST_F(MoneyInGrids, AmountsShowTwoDecimalsRightAlignedOtherNumbersAsTheyAre) {
    test::insertRow(db(), QStringLiteral("商品进退单"),
                    {{QStringLiteral("日期"), QStringLiteral("2026-12-21 00:00:00")},
                     {QStringLiteral("单价"), 356.8},
                     {QStringLiteral("数量"), 1234.5},
                     {QStringLiteral("折扣率"), 0.9},
                     {QStringLiteral("总金额"), -8000}});
    // The sum folds the journal into one row, which is why the cases read row 0. 上次价格 and 金额合计
    // exist as aliases in this query alone, so they must be recognised by name and not by a
    // table's column.
    Dataset ds(db(), QStringLiteral("journal"),
               QStringLiteral("select [日期],[单价],[单价] as [上次价格],[数量],[折扣率],[总金额],"
                              "sum([总金额]) as [金额合计],[状态说明] from [商品进退单]"));
    ds.open();
    DatasetModel model;
    model.setDataset(&ds);
    struct Case {
        QString column, shown;
        bool right;
    };
    const Case cases[] = {
        {QStringLiteral("单价"), QStringLiteral("356.80"), true},
        {QStringLiteral("上次价格"), QStringLiteral("356.80"), true},
        {QStringLiteral("总金额"), QStringLiteral("-8000.00"), true},
        {QStringLiteral("金额合计"), QStringLiteral("-8000.00"), true},
        {QStringLiteral("数量"), QStringLiteral("1234.5"), false},
        {QStringLiteral("折扣率"), QStringLiteral("0.9"), false},
        {QStringLiteral("日期"), QStringLiteral("2026-12-21"), false},
        {QStringLiteral("状态说明"), QString(), false},
    };
    for (const Case &c : cases) {
        const QModelIndex i = model.index(0, int(ds.columns().indexOf(c.column)));
        EXPECT_EQ(model.data(i).toString(), c.shown) << c.column.toStdString();
        // The mask drops the vertical bits. Left has to be answered explicitly too, since a
        // missing role would give 0 and not AlignLeft.
        EXPECT_EQ(Qt::Alignment(model.data(i, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                  c.right ? Qt::AlignRight : Qt::AlignLeft)
            << c.column.toStdString();
    }
}

// Every amount column of the schema is shown as money; the other real numbers
// are quantities, rates and yuan per point.
TEST_F(MoneyInGrids, EveryAmountOfTheSchemaIsKnownAsMoney) {
    // A REAL column added to the schema has to be known to isMoneyColumn or be listed here,
    // otherwise the test below fails.
    const QStringList notMoney = {QStringLiteral("数量"), QStringLiteral("销售总数"), QStringLiteral("折扣率"),
                                  QStringLiteral("介绍积分"), QStringLiteral("消费积分")};
    int amounts = 0;
    for (const Row &table : db().query(QStringLiteral("select [name] from sqlite_master where [type]='table'")).rows) {
        const QString name = table.str(QStringLiteral("name"));
        // SQLite's own tables, such as sqlite_sequence, are not part of the schema under test.
        if (name.startsWith(QStringLiteral("sqlite_"))) continue;
        for (const Row &col : db().query(QStringLiteral("pragma table_info([%1])").arg(name)).rows) {
            if (col.str(QStringLiteral("type")) != QStringLiteral("REAL")) continue;
            const QString column = col.str(QStringLiteral("name"));
            EXPECT_EQ(isMoneyColumn(column), !notMoney.contains(column)) << (name + '.' + column).toStdString();
            amounts += isMoneyColumn(column);
        }
    }
    // Guards against a loop that passes because it met no columns. A name used in two tables
    // counts twice.
    EXPECT_GT(amounts, 20);
}
