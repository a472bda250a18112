// Points exchange: the lines the two editors write, the save of a basket and
// the deletion of one exchange, on the member's stored points and expiry.
#include "exchange/exchange.h"
#include "goods/basket.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;  // 2026-12-21
const QDate kExpiry(2027, 1, 1);
const QString kCard = QStringLiteral("M1");

// Starts each test with member M1 holding 300 points and an expiry of 2027-01-01, goods W1 with 3
// in counted stock, and S1, which is not counted in stock. The helpers fill the basket and save
// it, then read the results back from the tables, so a test sees what was stored and not just what
// the outcome reports.
class Exchange : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // 100 points buy 30 days; the tests that need another rate set it again.
        test::setMembershipRate(db(), 100, 30);
        test::addMember(db(), kCard, {{q("会员姓名"), q("张三")}, {q("会员积分"), 300},
                                      {q("开卡日期"), QDate(2026, 1, 1)}, {q("到期日期"), kExpiry}});
        test::addGoods(db(), q("W1"), 3, {{q("商品名称"), q("水杯")}, {q("单位"), q("只")}, {q("是否兑换"), true},
                                          {q("兑换积分"), 10}});
        test::addGoods(db(), q("S1"), 0, {{q("是否计库存"), false}, {q("是否兑换"), true}, {q("兑换积分"), 5}});
    }
    // The remark is passed with blanks around it, and the tests expect it stored as "送". An ASSERT
    // in a helper leaves just the helper, so the test itself goes on after a failure here.
    void goods(const char *code, const char *quantity, qint64 unitPoints) {
        ASSERT_FALSE(addExchangeGoodsLine(db(), q(code), q("商品") + q(code), q(quantity), unitPoints, q(" 送 ")).refusal);
    }
    // The 1000 points offered by default are more than the member's 300, so a line can be made
    // that the save must then check against the stored points. The expiry passed is the original
    // one, so a second days line does not count on from the first.
    void days(const char *points, qint64 available = 1000) {
        ASSERT_FALSE(addMembershipLine(db(), q(points), available, membershipRate(db()), kExpiry).refusal);
    }
    ExchangeOutcome save() { return saveExchange(db(), kCard, q("张三"), kToday, q("前台")); }
    // Reads the stored balance, so it also shows that a refused save or deletion changed nothing.
    qint64 points() { return test::memberValue(db(), kCard, q("会员积分")).toLongLong(); }
    QString expiry() { return test::memberValue(db(), kCard, q("到期日期")).toString(); }
    qint64 count(const char *table) { return test::scalar(db(), q("select count(*) from [") + q(table) + q("]")); }
    // Ordered by number, which is the order in which a save wrote its lines.
    Rows exchanges() { return db().query(q("select * from [兑换商品] order by [编号]")); }
    Rows journal() { return db().query(q("select * from [商品进退单] order by rowid")); }
};
}  // namespace

TEST_F(Exchange, TheEditorsLinesAndTheirRefusals) {
    struct Case {
        const char *what;
        bool goodsLine;  // else a days line, on 2027-01-01 at 100 points for 30 days
        const char *typed;
        qint64 unitPoints;  // goods: of one unit; days: the points available
        // An empty text means the line is accepted, and the three fields after it are then
        // compared.
        const char *refusal;
        qint64 quantity, points;
        const char *remark;
    };
    // Days are points × days ÷ points of the rate, rounded down: 3 × 30 ÷ 100 gives 0, 99 gives 29
    // and 250 gives 75, which from 2027-01-01 ends on 2027-03-17. For the limit on goods,
    // 999999999 × 10 is beyond the 2147483647 of a 32-bit int.
    const Case cases[] = {
        {"two units", true, "2", 15, "", 2, 30, "送"},
        {"empty is none", true, "", 15, "", 0, 0, "送"},
        {"text", true, "两个", 15, "兑换数量必须是有效的数字！", 0, 0, ""},
        {"a minus", true, "-1", 15, "兑换数量不能小于零！", 0, 0, ""},
        {"1e308", true, "1e308", 15, "兑换数量必须是有效的数字！", 0, 0, ""},
        {"decimals", true, "1.5", 15, "兑换数量必须是有效的数字！", 0, 0, ""},
        {"ten digits", true, "1234567890", 1, "兑换数量最多为9位整数！", 0, 0, ""},
        {"more points than an int", true, "999999999", 10, "所需积分太大，不能兑换！", 0, 0, ""},
        {"a goods row giving points", true, "1", -5, "该商品的兑换积分不正确，不能兑换！", 0, 0, ""},
        {"less than a day's worth", false, "3", 1000, "", 1, 3, "会籍增加0天，截止日期到2027-01-01"},
        {"n × D div P: 99 points buy 29 days", false, "99", 1000, "", 1, 99, "会籍增加29天，截止日期到2027-01-30"},
        {"250 points", false, "250", 1000, "", 1, 250, "会籍增加75天，截止日期到2027-03-17"},
        {"all the points", false, "1000", 1000, "", 1, 1000, "会籍增加300天，截止日期到2027-10-28"},
        {"none typed", false, "", 1000, "", 1, 0, "会籍增加0天，截止日期到2027-01-01"},
        {"more than available", false, "1001", 1000, "兑换积分不能大于可用积分！", 0, 0, ""},
        {"past the year 9999", false, "999999999", 999999999, "输入的数值太大！", 0, 0, ""},
        {"a minus", false, "-5", 1000, "兑换积分不能小于零！", 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty basket, so a refused line shows as no line at all.
        clearBasket(db(), Basket::Exchange);
        // The points of a unit come from the caller, not from the goods record: W1 is stored at
        // 10, yet two units at 15 make 30.
        const ExchangeLineOutcome o =
            c.goodsLine ? addExchangeGoodsLine(db(), q("W1"), q("水杯"), q(c.typed), c.unitPoints, q(" 送 "))
                        : addMembershipLine(db(), q(c.typed), c.unitPoints, membershipRate(db()), kExpiry);
        EXPECT_EQ(o.refusal.text, q(c.refusal));
        const Rows lines = basketLines(db(), Basket::Exchange);
        if (*c.refusal) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1);
        const Row &l = lines.first();
        // A days line carries the code and name of the built-in goods row, with a quantity of 1
        // and the typed points as its cost.
        EXPECT_EQ(l.str(q("商品编号")), c.goodsLine ? q("W1") : q("000000"));
        EXPECT_EQ(l.str(q("商品名称")), c.goodsLine ? q("水杯") : q("积分换会籍"));
        EXPECT_EQ(l.integer(q("数量")), c.quantity);
        EXPECT_EQ(l.integer(q("兑换积分")), c.points);
        EXPECT_EQ(l.str(q("备注")).toStdString(), c.remark);
    }
    EXPECT_EQ(exchangeLinePointsText(q("3"), 15), q("45"));
    // Text that is no number shows as 0 points here, while the same text is refused when the line
    // is added.
    EXPECT_EQ(exchangeLinePointsText(q("x"), 15), q("0"));

    // the rate: P = 0 buys no day; the text of a day count parses back
    EXPECT_EQ(membershipDays(1000, {0, 30}), 0);
    // A negative day count in the rate buys nothing, so an exchange cannot shorten a membership.
    EXPECT_EQ(membershipDays(1000, {100, -30}), 0);
    EXPECT_EQ(membershipDaysInRemark(q("会籍增加75天，截止日期到2027-03-17")), 75);
    // The text must be complete, with its date part. -1 means that no day count can be read, which
    // differs from a count of 0: a deletion then falls back on the rate in force.
    EXPECT_EQ(membershipDaysInRemark(q("会籍增加75天")), -1);
    EXPECT_EQ(membershipDaysInRemark(q("送")), -1);

    // "增加" on the built-in row: the card must be opened and have a real expiry
    EXPECT_EQ(membershipExchangeRefusal(q(""), q("2027-01-01")).text, q("该会员卡尚未开卡，请在开卡后兑换！"));
    // An empty expiry marks a card paid by visits, which has no period to extend.
    EXPECT_EQ(membershipExchangeRefusal(q("2026-01-01"), q("")).text, q("该会员卡为计次卡，不用兑换会籍！"));
    // 30 February is not empty but is no date either, so it gets a refusal of its own.
    EXPECT_EQ(membershipExchangeRefusal(q("2026-01-01"), q("2027-02-30")).text, q("该会员卡的到期日期不正确，不能兑换会籍！"));
    EXPECT_FALSE(membershipExchangeRefusal(q("2026-01-01"), q("2027-01-01")));
}

TEST_F(Exchange, ASaveTakesTheStoredPointsLineByLine) {
    goods("W1", "5", 10);  // 50 points, two units more than the stock
    goods("S1", "2", 5);   // 10 points, not counted in stock
    goods("W1", "", 10);   // nothing, for nothing
    days("100");           // 30 days
    days("240");           // 72 days, from the date the first left
    const ExchangeOutcome out = save();  // 400 points, the member has 300
    EXPECT_EQ(out.refusal.text, q("兑换商品所需积分大于余额积分，不能兑换！"));
    // The refusal comes before anything is written: no exchange row, no journal row, and points
    // and stock as they were. The basket is kept, since the next save uses it without filling it
    // again.
    EXPECT_EQ(count("兑换商品"), 0);
    EXPECT_EQ(count("商品进退单"), 0);
    EXPECT_EQ(points(), 300);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), q("W1"), q("数量")).toDouble(), 3);

    // A cost equal to the balance passes; just a larger one is refused.
    db().exec(q("update [会员信息] set [会员积分]=400"));  // exactly the basket's 400
    const ExchangeOutcome saved = save();
    ASSERT_FALSE(saved.refusal) << saved.refusal.text.toStdString();
    EXPECT_EQ(saved.rows, 5);
    // The outcome gives the balance left after the save, not the points spent.
    EXPECT_EQ(saved.points, 0);
    EXPECT_EQ(points(), 0);
    EXPECT_TRUE(saved.expiryMoved);
    // Each days line counts on from the expiry the one before it left: 2027-01-01 plus 102 days.
    EXPECT_EQ(saved.expiry, q("2027-04-13"));  // + 30 + 72 days
    EXPECT_EQ(expiry(), q("2027-04-13 00:00:00"));

    const Rows ex = exchanges();
    ASSERT_EQ(ex.size(), 5);
    // The lines cost 50, 10, 0, 100 and 240, and each row records the balance it met: 400 − 50 =
    // 350, then 340, still 340 after the free line, and 240, which the last line uses up.
    const qint64 before[] = {400, 350, 340, 340, 240};  // the balance before each line
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ex.rows[i].integer(q("会员积分")), before[i]) << i;
        EXPECT_EQ(ex.rows[i].str(q("会员卡号")), kCard);
        EXPECT_EQ(ex.rows[i].str(q("兑换日期")), q("2026-12-21 00:00:00"));
    }
    EXPECT_EQ(ex.rows[0].str(q("备注")), q("送"));
    EXPECT_EQ(ex.rows[4].str(q("商品编号")), q("000000"));

    // the counted goods left stock below zero; the service and the built-in row wrote nothing
    const Rows j = journal();
    // Both W1 lines have a journal row, even the one with a quantity of 0.
    ASSERT_EQ(j.size(), 2);
    for (const Row &r : j.rows) {
        EXPECT_EQ(r.str(q("状态说明")), q("兑换商品"));
        // The line was made without a unit, so this one comes from the goods record.
        EXPECT_EQ(r.str(q("单位")), q("只"));
        // An exchange moves stock but no money, so price and total are 0.
        EXPECT_DOUBLE_EQ(r.real(q("单价")), 0);
        EXPECT_DOUBLE_EQ(r.real(q("折扣率")), 1);
        EXPECT_DOUBLE_EQ(r.real(q("总金额")), 0);
        EXPECT_EQ(r.str(q("操作员")), q("前台"));
    }
    // Stock leaving is journalled as a negative quantity, which keeps the stock equal to its
    // opening value plus the sum of its journal.
    EXPECT_DOUBLE_EQ(j.rows[0].real(q("数量")), -5);
    EXPECT_DOUBLE_EQ(j.rows[1].real(q("数量")), 0);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), q("W1"), q("数量")).toDouble(), -2);
}

TEST_F(Exchange, SavesThatAddNoDaysAndSavesThatWriteNothing) {
    // no rate: the days line costs its points, the expiry stays
    test::setMembershipRate(db(), 0, 30);
    // With 0 points in the rate there is nothing to divide by; the line counts as 0 days but still
    // costs its 50 points.
    days("50");
    ExchangeOutcome out = save();
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.expiryMoved);
    EXPECT_EQ(points(), 250);
    EXPECT_EQ(expiry(), q("2027-01-01 00:00:00"));

    // an empty basket writes the points unchanged and no row
    clearBasket(db(), Basket::Exchange);
    out = save();
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.rows, 0);
    EXPECT_EQ(points(), 250);

    // days past 9999: nothing of the basket is written
    test::setMembershipRate(db(), 1, 1);
    db().exec(q("update [会员信息] set [到期日期]='9999-12-01 00:00:00'"));
    // The basket costs 210 of the 250 points, so the points suffice and the refusal has to come
    // from the date: at one point a day, 200 days from 9999-12-01 pass the last year allowed.
    goods("W1", "1", 10);
    days("200");
    out = save();
    EXPECT_EQ(out.refusal.text, q("输入的数值太大！"));
    // This one row is from the first save above.
    EXPECT_EQ(count("兑换商品"), 1);
    // The goods line comes before the failing days line, yet it left no journal row: the basket is
    // saved whole or not at all.
    EXPECT_EQ(count("商品进退单"), 0);
    EXPECT_EQ(points(), 250);

    // a member without an expiry (or with a stored text that is no date) pays, and keeps none
    db().exec(q("update [会员信息] set [会员积分]=1000"));
    for (const QVariant &stored : {QVariant(), QVariant(q("不详"))}) {
        db().exec(q("update [会员信息] set [到期日期]=:d"), {{q("d"), stored}});
        // A save does not empty the basket, so both rounds pay for the same 210 points.
        out = save();
        EXPECT_FALSE(out.refusal);
        EXPECT_FALSE(out.expiryMoved);
        // The stored value comes back unchanged, Null as Null and the unreadable text as it was.
        EXPECT_EQ(test::memberValue(db(), kCard, q("到期日期")), stored);
    }
    EXPECT_EQ(points(), 1000 - 2 * 210);  // the basket twice
    EXPECT_EQ(saveExchange(db(), q("NOBODY"), q(""), kToday, q("前台")).refusal.text, q("会员卡号不存在！"));
}

TEST_F(Exchange, ADeletionGivesBackTheStockPointsAndDaysItsSaveTook) {
    goods("W1", "2", 10);
    goods("S1", "1", 5);
    days("100");  // 30 days at 100 for 30
    ASSERT_FALSE(save().refusal);
    // 300 − 20 − 5 − 100.
    ASSERT_EQ(points(), 175);
    ASSERT_EQ(expiry(), q("2027-01-31 00:00:00"));
    // Read before the deletions, so that the numbers stay known and a deleted one can be asked for
    // again at the end.
    const Rows ex = exchanges();

    // the days its line names, though the rate has changed since
    test::setMembershipRate(db(), 50, 30);
    // At the new rate 100 points would stand for 60 days, but the row's remark names 30, and those
    // 30 are taken off: 2027-01-31 goes back to 2027-01-01.
    ExchangeOutcome out = deleteExchange(db(), ex.rows[2].integer(q("编号")), kToday, q("店长"));
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.card, kCard);
    EXPECT_EQ(out.points, 275);
    EXPECT_TRUE(out.expiryMoved);
    EXPECT_EQ(out.expiry, q("2027-01-01"));
    EXPECT_EQ(expiry(), q("2027-01-01 00:00:00"));

    out = deleteExchange(db(), ex.rows[0].integer(q("编号")), kToday, q("店长"));
    EXPECT_FALSE(out.expiryMoved);
    // 275 plus the 20 points of the two W1 units; their stock goes from 1 back to 3.
    EXPECT_EQ(points(), 295);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), q("W1"), q("数量")).toDouble(), 3);
    const Rows j = journal();
    // The deletion adds an opposite row of +2 and leaves the −2 of the save in place, so the
    // journal still sums to the stock.
    ASSERT_EQ(j.size(), 2);
    EXPECT_EQ(j.rows[1].str(q("状态说明")), q("兑换商品删除"));
    EXPECT_DOUBLE_EQ(j.rows[1].real(q("数量")), 2);
    EXPECT_EQ(j.rows[1].str(q("操作员")), q("店长"));

    // not counted in stock: no journal row either way
    deleteExchange(db(), ex.rows[1].integer(q("编号")), kToday, q("店长"));
    EXPECT_EQ(count("商品进退单"), 2);
    EXPECT_EQ(points(), 300);
    EXPECT_EQ(count("兑换商品"), 0);
    // A second deletion of the same number finds no row and is refused, so the points are not
    // given back twice.
    EXPECT_EQ(deleteExchange(db(), ex.rows[1].integer(q("编号")), kToday, q("店长")).refusal.text,
              q("该兑换记录已经不存在！"));
}

TEST_F(Exchange, ADaysRowWithoutItsTextOrWithoutAnExpiry) {
    // Inserts the row directly, without a save, so that the remark can hold a text that
    // addMembershipLine would not write. Returns the new row's number for deleteExchange.
    auto daysRow = [this](const char *remark) {
        test::insertRow(db(), q("兑换商品"), {{q("会员卡号"), kCard}, {q("商品编号"), q("000000")},
                                              {q("商品名称"), q("积分换会籍")}, {q("兑换日期"), kToday},
                                              {q("数量"), 1}, {q("兑换积分"), 100}, {q("备注"), q(remark)}});
        return db().lastInsertId();
    };
    struct Case {
        const char *what;
        const char *remark;
        int pointsPerUnit;
        QVariant expiryBefore;
        QVariant expiryAfter;
    };
    // In the first case the remark names no days, so the rate decides: 100 points are 30 days, and
    // 2027-01-01 goes back to 2026-12-02. A remark that names 0 days is taken at its word,
    // although the rate would give 30.
    const Case cases[] = {
        {"edited text: the rate in force", "会员要求", 100, QDate(2027, 1, 1), q("2026-12-02 00:00:00")},
        {"no rate and no text: no days", "", 0, QDate(2027, 1, 1), q("2027-01-01 00:00:00")},
        {"the text says none", "会籍增加0天，截止日期到2027-01-01", 100, QDate(2027, 1, 1), q("2027-01-01 00:00:00")},
        {"no expiry stays none", "会籍增加30天，截止日期到2027-01-31", 100, QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::setMembershipRate(db(), c.pointsPerUnit, 30);
        // Points start at 0 in each case, so the 100 found afterwards are the refund alone, given
        // whether or not days are taken off.
        db().exec(q("update [会员信息] set [到期日期]=:d,[会员积分]=0"), {{q("d"), c.expiryBefore}});
        const ExchangeOutcome out = deleteExchange(db(), daysRow(c.remark), kToday, q("店长"));
        EXPECT_FALSE(out.refusal);
        EXPECT_EQ(points(), 100);
        EXPECT_EQ(test::memberValue(db(), kCard, q("到期日期")), c.expiryAfter);
    }
}

TEST_F(Exchange, ARateChangedAfterTheLineWasMadeNamesTheDaysTheSaveAddedAndTheDeletionTakesThoseBack) {
    days("100");                              // made at 100 for 30: "会籍增加30天…"
    test::setMembershipRate(db(), 100, 10);   // then changed through the dialog's link
    days("100");                              // made at the new rate: 10 days
    ASSERT_FALSE(save().refusal);
    EXPECT_EQ(expiry(), q("2027-01-21 00:00:00"));  // 10 + 10 days, at the rate of the save
    const Rows ex = exchanges();
    ASSERT_EQ(ex.size(), 2);
    // The line was made with 30 days in its text. The save writes the days it really added into
    // the row, because the deletion reads them from there.
    EXPECT_EQ(ex.rows[0].str(q("备注")), q("会籍增加10天，截止日期到2027-01-11"));
    EXPECT_EQ(ex.rows[1].str(q("备注")), q("会籍增加10天，截止日期到2027-01-11"));  // as its dialog wrote it
    // Each deletion takes off the 10 days its row names, so together they undo the 20 days and
    // return the 200 points.
    for (const Row &r : ex.rows) ASSERT_FALSE(deleteExchange(db(), r.integer(q("编号")), kToday, q("店长")).refusal);
    EXPECT_EQ(expiry(), q("2027-01-01 00:00:00"));
    EXPECT_EQ(points(), 300);

    // stored points at the end of their type: refused, not wrapped round
    clearBasket(db(), Basket::Exchange);
    days("100");
    ASSERT_FALSE(save().refusal);
    // This is the largest value a signed 64-bit integer holds, so giving back 100 more would
    // overflow.
    db().exec(q("update [会员信息] set [会员积分]=9223372036854775807"));
    const qint64 id = exchanges().first().integer(q("编号"));
    EXPECT_EQ(deleteExchange(db(), id, kToday, q("店长")).refusal.text, q("会员积分超出范围，不能删除！"));
    // The refused deletion leaves its exchange row in place.
    EXPECT_EQ(count("兑换商品"), 1);
}
