#include "data/money.h"

#include <gtest/gtest.h>

using namespace yoga;

TEST(Money, RoundsToTheCentHalvesToEven) {
    struct Case {
        double in, out;
    };
    for (const Case c : {Case{0.125, 0.12}, Case{0.135, 0.14}, Case{2.675, 2.68}, Case{1.005, 1.0},
                         Case{-0.125, -0.12}, Case{10.0 * 0.85, 8.5}, Case{0.1 + 0.2, 0.3}})
        EXPECT_DOUBLE_EQ(roundMoney(c.in), c.out) << c.in;
    EXPECT_TRUE(sameMoney(0.1 + 0.2, 0.3));
    EXPECT_EQ(moneyLabel(3), QStringLiteral("3.00元"));
}

TEST(Money, PlainNumbersAndTypedAmounts) {
    EXPECT_EQ(plainNumber(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(plainNumber(3), QStringLiteral("3"));
    EXPECT_EQ(plainNumber(0.1 + 0.2), QStringLiteral("0.3"));
    const std::pair<double, const char *> twoAtLeast[] = {{0.9, "0.90"}, {1, "1.00"}, {0.875, "0.875"}, {-2, "-2.00"},
                                                         {0.000001, "0.000001"}};
    for (const auto &[v, text] : twoAtLeast) EXPECT_EQ(plainNumber(v, 2), QString::fromLatin1(text)) << v;
    double v = -1;
    EXPECT_TRUE(parseMoney(QStringLiteral(""), v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(parseMoney(QStringLiteral(" 12.345 "), v));
    EXPECT_DOUBLE_EQ(v, 12.34);
    EXPECT_FALSE(parseMoney(QStringLiteral("1e300"), v));
    EXPECT_FALSE(parseMoney(QStringLiteral("abc"), v));
}
