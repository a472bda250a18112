// Sales and returns: a line's amount and points, the lines typed into the
// basket, the payment splits, and what the two checkouts book or refuse.
#include "goods/basket.h"
#include "sales/consumption.h"
#include "support/fixtures.h"

#include <climits>
#include <cmath>

using namespace yoga;

namespace {
// Every table name, column and message here is a Chinese literal, so it is decoded as UTF-8; a
// Latin-1 conversion would garble the SQL and the expected texts.
QString S(const char *s) { return QString::fromUtf8(s); }

// The name differs on purpose from the names SetUp stores, so a basket line shows whether it was
// filled from the goods table or from this choice. The price keeps its default unless a test sets
// it.
GoodsChoice choice(const QString &code) {
    GoodsChoice g;
    g.code = code;
    g.name = S("列表名称");
    g.unit = S("个");
    return g;
}

// Everything a checkout may write, to show that a refusal wrote none of it.
struct Footprint {
    // The money, consumption and journal counts span their whole tables, while balance, total and
    // points belong to member 0008 and stock to G1 alone. A write to another member or article
    // would show only in the row counts.
    qint64 moneyRows, consumptionRows, journalRows;
    double balance, total, stock;
    qint64 points;
    // The defaulted comparison is exact, also for the doubles. That suits values read twice from
    // untouched rows, where even the smallest change must count as a write.
    bool operator==(const Footprint &) const = default;
};
}  // namespace

// Each test starts from one member and two articles, fills the sale basket through add(), builds a
// request with input() and passes it to Checkout(), then reads the tables back. The basket lives
// in the database, not in the request, so the lines must be added before the checkout.
class Consumption : public test::DataTest {
protected:
    // The base set-up comes first because every line after it writes through db(). The card type
    // is stored before the member that refers to it by name.
    void SetUp() override {
        DataTest::SetUp();
        // The rate of 0.8 reaches a member through the name of the type, so changing that name on
        // either side cuts the link.
        test::addCardType(db(), S("金卡"), 0, 365, {{S("折扣率"), 0.8}});
        test::addMember(db(), S("0008"), {{S("会员姓名"), S("张三")}, {S("会员类型"), S("金卡")},
                                          {S("卡内余额"), 100.0}, {S("消费总额"), 50.0}, {S("会员积分"), 5}});
        // G1 is counted in stock, with 10 in hand and 4 already sold, while G2 is an uncounted
        // service. A basket holding both shows which writes depend on the stock flag.
        test::addGoods(db(), S("G1"), 10, {{S("商品名称"), S("瑜伽垫")}, {S("预售单价"), 10.0}, {S("销售总数"), 4.0}});
        test::addGoods(db(), S("G2"), 0, {{S("商品名称"), S("拉伸课")}, {S("预售单价"), 55.5},
                                          {S("是否计库存"), false}, {S("人工服务"), true}});
        setRate(10);
    }
    // The statement has no where clause, so the rate applies to the whole settings table. It is
    // the number of yuan for one point, and 0 switches points off.
    void setRate(double rate) { db().exec(S("update [其它设置] set [消费积分]=:r"), {{S("r"), rate}}); }
    // The discount is handed in and not looked up from the member, so a caller wanting full price
    // must pass 1.
    void add(const char *code, const char *quantity, double discount = 0.8) {
        const AddedLine a = addSaleLine(db(), choice(S(code)), S(quantity), discount);
        // A failed ASSERT leaves this helper but not the calling test, which would go on with a
        // shorter basket. The macro also requires the function to return void.
        ASSERT_FALSE(a.refusal) << a.refusal.text.toStdString();
    }
    // The clock is fixed so that stored dates can be compared as text, and the blanks around the
    // remark show that it is trimmed when booked. The split stays at its default, so a combined
    // payment has to set it afterwards.
    CheckoutInput input(PayKind kind, SaleDirection d = SaleDirection::Sale) {
        CheckoutInput in;
        in.direction = d;
        in.card = S("0008");
        in.kind = kind;
        in.remark = S("  备注 ");
        in.operatorName = S("收银员");
        in.now = QDateTime(test::kToday, QTime(10, 30));
        return in;
    }
    // The values fill the struct by position, so their order must stay that of its fields; two
    // swapped counts would still compile.
    Footprint footprint() {
        return {test::scalar(db(), S("select count(*) from [金额记录]")),
                test::scalar(db(), S("select count(*) from [会员消费]")),
                test::scalar(db(), S("select count(*) from [商品进退单]")),
                test::memberValue(db(), S("0008"), S("卡内余额")).toDouble(),
                test::memberValue(db(), S("0008"), S("消费总额")).toDouble(),
                test::goodsValue(db(), S("G1"), S("数量")).toDouble(),
                test::memberValue(db(), S("0008"), S("会员积分")).toLongLong()};
    }
    // There is no order by, so the result is certain only while the table holds one row. Tests
    // that check out more than once empty the table first.
    Row moneyRow() { return db().query(S("select * from [金额记录]")).first(); }
};

TEST_F(Consumption, LineAmountsToTheCentHalvesToEvenAndPointsTruncate) {
    // Halves go to the even cent: 2.25 × 0.5 is 112.5 cents and becomes 1.12, while 2.75 × 0.5 is
    // 137.5 cents and becomes 1.38. Rounding halves up would give 1.13 for the first.
    const struct {
        double price, quantity, discount, amount;
    } amounts[] = {{12.5, 1, 0.9, 11.25}, {2.25, 0.5, 1, 1.12}, {2.75, 0.5, 1, 1.38},
                   {1.15, 1, 1, 1.15},  // 114.99999999999999 cents in binary
                   {0.1, 3, 1, 0.3},    {10, 2, 0.8, 16},     {0, 5, 1, 0},
                   // a rate of three decimals, and on the decimals typed: a hair below a half cent is no half
                   {1, 1, 0.875, 0.88}, {9.99, 3, 0.875, 26.22}, {0.03, 0.5, 1, 0.02},
                   {1, 1, 0.134999, 0.13}, {1, 0.134999, 1, 0.13}, {1, 1, 0.1350001, 0.14}, {2, 1, 0.0674999, 0.13}};
    for (const auto &c : amounts) EXPECT_DOUBLE_EQ(LineAmount(c.price, c.quantity, c.discount), c.amount) << c.price;

    // 95.5 / 10 is 9.55 and gives 9; the negative amount gives -9 where rounding down would give
    // -10. 0.3 / 0.1 falls just below 3 in binary yet must count as 3. A rate of 0 gives no points
    // instead of dividing, and 1e12 / 1e-300, too large for a double, ends at the upper bound.
    const struct {
        double amount, rate;
        qint64 points;
    } points[] = {{95.5, 10, 9}, {95.5, 0, 0}, {0.3, 0.1, 3}, {-95.5, 10, -9}, {1e12, 1e-300, 9000000000000000}};
    for (const auto &c : points) EXPECT_EQ(ConsumptionPoints(c.amount, c.rate), c.points) << c.amount << " / " << c.rate;
    EXPECT_EQ(pointsPreview(SaleDirection::Sale, 0), S("本次消费共积0分"));
    EXPECT_EQ(pointsPreview(SaleDirection::Return, 9), S("本次退货共退9分"));
}

// A line is built from the goods row as stored at that moment, with the choice from the list as
// the fallback when the row is gone. Refused input must leave the basket as it was.
TEST_F(Consumption, AddedLinesTakeTheStoredGoodsAndRefuseBadQuantities) {
    const SaleMember m = readSaleMember(db(), S("0008"));
    EXPECT_DOUBLE_EQ(m.discount, 0.8);
    // An unknown card still gets a usable rate of 1, so callers must look at found to tell it from
    // a member without a discount.
    EXPECT_DOUBLE_EQ(readSaleMember(db(), S("nobody")).discount, 1);
    EXPECT_FALSE(readSaleMember(db(), S("nobody")).found);
    db().exec(S("update [会员信息] set [会员类型]='已删除的类型'"));
    EXPECT_DOUBLE_EQ(readSaleMember(db(), S("0008")).discount, 1);  // a type gone sells at 1.00

    const AddedLine a = addSaleLine(db(), choice(S("G1")), S("2"), 0.8);
    EXPECT_FALSE(a.refusal);
    EXPECT_EQ(a.position, 0);
    EXPECT_FALSE(a.service);
    // G9 was not stored by SetUp, so the line takes its name and price from the choice. The
    // quantity of 0 makes its amount 0 and keeps it out of the total.
    GoodsChoice gone = choice(S("G9"));
    gone.price = 3;
    EXPECT_EQ(addSaleLine(db(), gone, QString(), 1).position, 1);  // empty quantity: 0
    EXPECT_TRUE(addSaleLine(db(), choice(S("G2")), S("1"), 1).service);
    const Rows lines = basketLines(db(), Basket::Sale);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.rows[0].str(S("商品名称")), S("瑜伽垫"));  // the stored row, not the list's
    EXPECT_DOUBLE_EQ(lines.rows[0].real(S("总金额")), 16);
    EXPECT_EQ(lines.rows[1].str(S("商品名称")), S("列表名称"));  // gone since the list was read
    EXPECT_DOUBLE_EQ(lines.rows[1].real(S("数量")), 0);
    // 2 × 10 × 0.8 is 16, the line without a quantity adds 0, and the service adds 55.5 at full
    // price.
    EXPECT_DOUBLE_EQ(basketTotal(db()), 71.5);

    const struct {
        const char *quantity;
        double discount;
        const char *refusal;
    } refused[] = {{"abc", 1, "消费数量必须是有效的数字！"},
                   {"-", 1, "消费数量必须是有效的数字！"},
                   {"-1", 1, "消费数量不能小于零！"},
                   {"1e308", 1, "消费数量必须是有效的数字！"},
                   {"1234567890", 1, "消费数量最多为9位整数、6位小数！"},
                   {"0.1234567", 1, "消费数量最多为9位整数、6位小数！"},
                   {"1", 1.2, "折扣率不能大于1！"}};
    // Text such as 1e308 is refused as no valid number, though a double could hold it. Ten whole
    // digits or seven decimals break the length rule, and a rate above 1 would raise the price.
    for (const auto &c : refused)
        EXPECT_EQ(addSaleLine(db(), choice(S("G1")), S(c.quantity), c.discount).refusal.text, S(c.refusal)) << c.quantity;
    // Price and quantity are each accepted alone, but their product is near 1e21, so the amount
    // needs a limit of its own.
    db().exec(S("update [商品信息] set [预售单价]=999999999999 where [商品编号]='G1'"));
    EXPECT_EQ(addSaleLine(db(), choice(S("G1")), S("999999999"), 1).refusal.text, kAmountTooLarge);
    // The three lines are those added at the start; none of the eight refused attempts left a row
    // behind.
    EXPECT_EQ(basketSize(db(), Basket::Sale), 3);
}

// The editor hands over its raw texts as price, quantity, rate and employee. An accepted change
// recomputes the amount, and the basket total is then read from the stored lines.
TEST_F(Consumption, TheLineEditorsFieldsChangeTheLineAndTheTotalFollows) {
    add("G1", "1");
    add("G2", "1");
    EXPECT_DOUBLE_EQ(basketTotal(db()), 8 + 44.4);
    // The call returns a refusal, so false means the change was stored. The blanks around the
    // employee's name are dropped.
    EXPECT_FALSE(changeSaleLine(db(), 0, {S("10"), S("2"), S("0.80"), S("  李四 ")}));
    Row l = basketLines(db(), Basket::Sale).first();
    EXPECT_DOUBLE_EQ(l.real(S("总金额")), 16);  // one unit more: twice the amount
    EXPECT_EQ(l.str(S("服务员工")), S("李四"));
    EXPECT_DOUBLE_EQ(basketTotal(db()), 16 + 44.4);
    // a rate of more decimals than two stands as typed
    EXPECT_FALSE(changeSaleLine(db(), 0, {S("10"), S("1"), S("0.875"), {}}));
    l = basketLines(db(), Basket::Sale).first();
    EXPECT_DOUBLE_EQ(l.real(S("折扣率")), 0.875);
    EXPECT_DOUBLE_EQ(l.real(S("总金额")), 8.75);
    // This puts the amount back to 16, the value the check after the refused changes relies on.
    EXPECT_FALSE(changeSaleLine(db(), 0, {S("10"), S("2"), S("0.80"), S("李四")}));

    // A refusal also names the control at fault. In the last case price and quantity are each in
    // range and their product is not, and the quantity field, Edit1, is named.
    const struct {
        LineFields fields;
        const char *refusal, *control;
    } refused[] = {{{S("-1"), S("1"), S("1"), {}}, "销售单价不能小于零！", "CurrencyEdit1"},
                   {{S("1e308"), S("1"), S("1"), {}}, "销售单价必须是有效的金额！", "CurrencyEdit1"},
                   {{S("1"), S("-2"), S("1"), {}}, "消费数量不能小于零！", "Edit1"},
                   {{S("1"), S("1"), S("1.01"), {}}, "折扣率不能大于1！", "Edit2"},
                   {{S("1"), S("1"), S("x"), {}}, "折扣率必须是有效的数字！", "Edit2"},
                   {{S("999999999999"), S("999999999"), S("1"), {}}, "输入的数值太大！", "Edit1"}};
    for (const auto &c : refused) {
        const Refusal r = changeSaleLine(db(), 0, c.fields);
        EXPECT_EQ(r.text, S(c.refusal));
        EXPECT_EQ(r.control, S(c.control));
    }
    EXPECT_DOUBLE_EQ(basketLines(db(), Basket::Sale).first().real(S("总金额")), 16);

    EXPECT_TRUE(deleteSaleLine(db(), 0));
    EXPECT_DOUBLE_EQ(basketTotal(db()), 44.4);
    // Positions passed to the functions count from 0 but the stored number counts from 1. The
    // remaining line was number 2 and moves up to close the gap.
    EXPECT_EQ(basketLines(db(), Basket::Sale).first().integer(S("序号")), 1);
}

// A split must have no negative part, must add up to the amount due, and must keep the card part
// within the balance.
TEST_F(Consumption, CombinedSplitsAreComparedInCents) {
    const struct {
        // The parts stand in the order card, cash, credit. The two negative cases both add up to
        // 100, so a check of the sum alone would let them pass.
        PaymentSplit split;
        double balance;
        bool cardPays;
        const char *refusal;
    } cases[] = {
        {{60, 40, 0}, 60, true, ""},                                   // the card part equal to the balance
        {{0.1, 0.2, 99.7}, 0.1, true, ""},                             // 0.1 + 0.2 + 99.7 is 100
        {{-50, 150, 0}, 100, true, "储值卡结帐金额不能小于零！"},        // would raise the balance
        {{0, 150, -50}, 100, false, "信用卡结帐金额不能小于零！"},
        {{50, 40, 0}, 100, true, "付款金额不等于应付金额，请重新输入！"},
        {{60.01, 39.99, 0}, 60, true, "储值卡内余额不足，请重新输入！"},
        {{0, 100, 0}, -5, true, "储值卡内余额不足，请重新输入！"},      // a ticked card row on a negative balance
        {{0, 100, 0}, -5, false, ""},
    };
    // The amount due is 100 throughout. With a balance of -5 a card part of 0 is already too much
    // when the card takes part, and acceptable when it does not.
    for (const auto &c : cases)
        EXPECT_EQ(splitRefusal(100, c.balance, c.cardPays, c.split).text, S(c.refusal)) << c.split.card << " " << c.split.cash;

    // The text version reads the three fields and fills parts, with an empty field counting as 0:
    // 30.5 and 69.5 make the 100 due.
    PaymentSplit parts;
    EXPECT_EQ(combinedPaymentRefusal(100, 100, true, S("abc"), S("0"), S("0"), parts).text, S("储值卡结帐金额必须是有效的金额！"));
    EXPECT_FALSE(combinedPaymentRefusal(100, 100, true, S("30.5"), S("69.5"), QString(), parts));
    EXPECT_DOUBLE_EQ(parts.card, 30.5);
    EXPECT_FALSE(cashPaymentRefusal(100, S("100.00")));
    // One cent short is refused while the exact amount passes, so the limit itself is allowed.
    EXPECT_EQ(cashPaymentRefusal(100, S("99.99")).text, S("付款金额小于应付金额，请重新输入！"));
    EXPECT_EQ(cashPaymentRefusal(100, S("1e308")).text, S("付款金额必须是有效的金额！"));
    EXPECT_DOUBLE_EQ(changeGiven(95.5, 100), 4.5);
    // What is still open after the two other parts: 100 - 60 - 0.
    EXPECT_DOUBLE_EQ(remainderOf(100, 60, 0), 40);
}

// The same basket is paid in four ways. Only the split in the money record and the balance depend
// on the way; the total, the points and the stock movement do not.
TEST_F(Consumption, ASaleBooksEveryTableInEachPaymentKind) {
    test::addStaff(db(), S("李四"), S("教练"));
    // The basket comes to 16 + 44.4 = 60.4. By card this leaves 39.6 of the 100, cash and credit
    // card leave the balance alone, and the combined payment takes just its card part of 50.
    const struct {
        PayKind kind;
        PaymentSplit split;  // the combined dialog's
        PaymentSplit row;    // 金额记录
        double balance;
    } cases[] = {{PayKind::Card, {}, {60.4, 0, 0}, 39.6},
                 {PayKind::Cash, {}, {0, 60.4, 0}, 100},
                 {PayKind::CreditCard, {}, {0, 0, 60.4}, 100},
                 {PayKind::Combined, {50, 10.4, 0}, {50, 10.4, 0}, 50}};
    // Counts the checkouts, because the goods are not reset between passes as the member is: G1's
    // stock goes 8, 6, 4, 2 and its sold count 6, 8, 10, 12.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(payKindText(c.kind).toStdString());
        db().exec(S("delete from [金额记录]"));
        db().exec(S("update [会员信息] set [卡内余额]=100,[消费总额]=50,[会员积分]=5"));
        // A checkout leaves its lines in the basket, so without this the next pass would sell the
        // earlier lines again.
        clearBasket(db(), Basket::Sale);
        add("G1", "2");  // 16.00, counted in stock
        add("G2", "1");  // 44.40, a service
        setServingEmployee(db(), 1, S("李四"));
        CheckoutInput in = input(c.kind);
        in.split = c.split;
        const CheckoutOutcome o = Checkout(db(), in);
        ASSERT_FALSE(o.refusal) << o.refusal.text.toStdString();
        EXPECT_DOUBLE_EQ(o.total, 60.4);
        EXPECT_DOUBLE_EQ(o.balance, c.balance);
        // 60.4 at 10 yuan a point is 6.04, so 6 points join the 5 already there. The points depend
        // on the whole amount, not on the way it was paid.
        EXPECT_EQ(o.points, 5 + 6);
        const Row money = moneyRow();
        EXPECT_DOUBLE_EQ(money.real(S("储值卡")), c.row.card);
        EXPECT_DOUBLE_EQ(money.real(S("现金")), c.row.cash);
        EXPECT_DOUBLE_EQ(money.real(S("信用卡")), c.row.credit);
        EXPECT_EQ(money.str(S("日期")), S("2026-12-21 10:30:00"));
        EXPECT_EQ(money.str(S("会员姓名")), S("张三"));
        EXPECT_DOUBLE_EQ(test::memberValue(db(), S("0008"), S("卡内余额")).toDouble(), c.balance);
        EXPECT_DOUBLE_EQ(test::memberValue(db(), S("0008"), S("消费总额")).toDouble(), 110.4);
        EXPECT_EQ(test::memberValue(db(), S("0008"), S("会员积分")).toLongLong(), 11);
        ++n;
        // the counted goods alone move stock, whatever the stock left
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("G1"), S("数量")).toDouble(), 10 - 2 * n);
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("G1"), S("销售总数")).toDouble(), 4 + 2 * n);
        EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品进退单] where [商品编号]='G2'")), 0);
    }
    // Rows are booked in basket order, so with the newest first the service comes before the
    // goods. Both stem from the last pass, the combined payment.
    const Rows rows = db().query(S("select * from [会员消费] order by [编号] desc limit 2"));
    const Row &service = rows.rows[0], &goods = rows.rows[1];
    EXPECT_EQ(goods.str(S("商品编号")), S("G1"));
    EXPECT_DOUBLE_EQ(goods.real(S("数量")), 2);
    EXPECT_DOUBLE_EQ(goods.real(S("折扣率")), 0.8);
    EXPECT_DOUBLE_EQ(goods.real(S("总金额")), 16);
    EXPECT_EQ(goods.str(S("付款方式")), S("联合结帐"));
    EXPECT_EQ(goods.str(S("备注")), S("备注"));
    EXPECT_EQ(goods.str(S("操作员")), S("收银员"));
    EXPECT_EQ(service.str(S("服务员工")), S("李四"));
    const Row journal = db().query(S("select * from [商品进退单] order by rowid desc")).first();
    EXPECT_EQ(journal.str(S("状态说明")), S("商品销售"));
    // The journal is written from the stock's side: goods leaving are negative here and positive
    // in the consumption row.
    EXPECT_DOUBLE_EQ(journal.real(S("数量")), -2);
    EXPECT_DOUBLE_EQ(journal.real(S("总金额")), -16);
    // The journal keeps the day at midnight, whereas the money record of the same checkout keeps
    // 10:30.
    EXPECT_EQ(journal.str(S("日期")), S("2026-12-21 00:00:00"));

    // 95.50 at 10 yuan a point: 9 points; at rate 0 none
    clearBasket(db(), Basket::Sale);
    // The price has to change before the line is added, since the line copies it into the basket
    // at that moment.
    db().exec(S("update [商品信息] set [预售单价]=95.5 where [商品编号]='G1'"));
    add("G1", "1", 1);
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).moved, 9);
    setRate(0);
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).moved, 0);
}

// Each block sets up one reason to refuse and removes it before the next, so the expected message
// cannot come from an earlier obstacle.
TEST_F(Consumption, ARefusedCheckoutWritesNothing) {
    const Footprint before = footprint();
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).refusal.text, S("请选择要消费的商品！"));

    // 125 × 0.8 makes exactly 100, so a balance of 99.99 is short by a single cent.
    db().exec(S("update [商品信息] set [预售单价]=125 where [商品编号]='G1'"));
    add("G1", "1");  // 100.00: the whole balance
    db().exec(S("update [会员信息] set [卡内余额]=99.99"));
    const Footprint short1 = footprint();
    // The plan gives the answer a window can show beforehand; the checkout has to reach the same
    // answer by itself, because the data may change in between.
    EXPECT_EQ(checkoutPlan(db(), input(PayKind::Card)).refusal.text, S("卡内余额不足，请选用其它方式结帐！"));
    EXPECT_EQ(Checkout(db(), input(PayKind::Card)).refusal.text, S("卡内余额不足，请选用其它方式结帐！"));
    EXPECT_EQ(footprint(), short1);

    CheckoutInput combined = input(PayKind::Combined);
    combined.split = {-50, 150, 0};
    EXPECT_EQ(Checkout(db(), combined).refusal.text, S("储值卡结帐金额不能小于零！"));
    combined.split = {100, 0, 0};
    EXPECT_EQ(Checkout(db(), combined).refusal.text, S("储值卡内余额不足，请重新输入！"));  // the stored balance
    // The split still asks for 100 from a balance of 99.99, so passing here shows that false
    // leaves the split unread.
    EXPECT_FALSE(checkoutPlan(db(), combined, false).refusal);  // before the dialog: no split yet

    // The sale would earn 10 points, which no longer fit above INT_MAX. The refusal comes before
    // the booking, so no wrapped number is stored.
    db().exec(S("update [会员信息] set [会员积分]=:p"), {{S("p"), INT_MAX}});
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).refusal.text, S("会员积分超出范围，不能结帐！"));
    db().exec(S("update [会员信息] set [会员积分]=5"));

    // basket rows the windows cannot make: a negative quantity, a negative amount
    db().exec(S("update [临时会员消费] set [数量]=-1"));
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).refusal.text, S("消费数量不能小于零！"));
    db().exec(S("update [临时会员消费] set [数量]=1,[总金额]=-100"));
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).refusal.text, S("消费金额不能小于零！"));
    db().exec(S("update [临时会员消费] set [总金额]=100"));

    db().exec(S("delete from [会员信息]"));
    EXPECT_EQ(Checkout(db(), input(PayKind::Cash)).refusal.text, S("会员卡号不存在！"));
    // With the member deleted there is no balance left to compare, so the three row counts have to
    // show that no refused attempt booked anything.
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [金额记录]")), before.moneyRows);
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [会员消费]")), before.consumptionRows);
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品进退单]")), before.journalRows);
}

// The basket costs 60.4 and the balance is 100, so the checkout is accepted and gets as far as
// writing before it breaks off.
TEST_F(Consumption, AFailureHalfWayLeavesNoHalfCheckout) {
    add("G1", "2");
    add("G2", "1");
    // the second consumption row fails, after the money, the member and the stock were written
    db().execScript(S("CREATE TRIGGER [fail] BEFORE INSERT ON [会员消费] WHEN NEW.[商品编号]='G2' "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // RAISE(ABORT) undoes just the failing insert and leaves the transaction open in SQLite. The
    // rows written before it disappear only if the checkout rolls back as a whole.
    const Footprint before = footprint();
    EXPECT_THROW(Checkout(db(), input(PayKind::Card)), DbError);
    EXPECT_EQ(footprint(), before);
    // A transaction left open would make the next begin on this connection fail.
    EXPECT_FALSE(db().inTransaction());
}

// Lines are typed with positive quantities as for a sale, and the direction alone turns the signs.
TEST_F(Consumption, AReturnRunsTheSaleBackwards) {
    db().exec(S("update [会员信息] set [卡内余额]=0"));
    add("G1", "2");  // 2 × 10.00 at 0.80: 16.00
    const CheckoutOutcome o = Checkout(db(), input(PayKind::Card, SaleDirection::Return));
    ASSERT_FALSE(o.refusal) << o.refusal.text.toStdString();
    EXPECT_DOUBLE_EQ(o.balance, 16);  // a balance of 0 takes the refund
    EXPECT_DOUBLE_EQ(test::memberValue(db(), S("0008"), S("卡内余额")).toDouble(), 16);
    // The refund of 16 lowers the total spent from 50 to 34 and takes 1 point, since 1.6 is
    // truncated as it is for a sale.
    EXPECT_DOUBLE_EQ(test::memberValue(db(), S("0008"), S("消费总额")).toDouble(), 34);
    EXPECT_EQ(test::memberValue(db(), S("0008"), S("会员积分")).toLongLong(), 5 - 1);
    EXPECT_DOUBLE_EQ(moneyRow().real(S("储值卡")), -16);
    const Row line = db().query(S("select * from [会员消费]")).first();
    EXPECT_DOUBLE_EQ(line.real(S("数量")), -2);
    EXPECT_DOUBLE_EQ(line.real(S("总金额")), -16);
    EXPECT_EQ(line.str(S("付款方式")), S("储值卡结帐"));
    const Row journal = db().query(S("select * from [商品进退单]")).first();
    EXPECT_EQ(journal.str(S("状态说明")), S("商品退货"));
    // The signs mirror the sale: goods coming back are positive in the journal and negative in the
    // consumption row. Stock rises from 10 to 12 and the sold count falls from 4 to 2.
    EXPECT_DOUBLE_EQ(journal.real(S("数量")), 2);
    EXPECT_DOUBLE_EQ(journal.real(S("总金额")), 16);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("G1"), S("数量")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("G1"), S("销售总数")).toDouble(), 2);

    // a cash refund leaves the balance; points go below zero
    clearBasket(db(), Basket::Sale);
    db().exec(S("update [商品信息] set [预售单价]=95.5 where [商品编号]='G1'"));
    add("G1", "1", 1);
    // The card refund left a money record, and moneyRow() would otherwise read that one.
    db().exec(S("delete from [金额记录]"));
    const CheckoutOutcome cash = Checkout(db(), input(PayKind::Cash, SaleDirection::Return));
    // moved is the size of the change, positive for a return too, while the member's points fall
    // from 4 to -5.
    EXPECT_EQ(cash.moved, 9);
    EXPECT_EQ(test::memberValue(db(), S("0008"), S("会员积分")).toLongLong(), 4 - 9);
    EXPECT_DOUBLE_EQ(test::memberValue(db(), S("0008"), S("卡内余额")).toDouble(), 16);
    EXPECT_DOUBLE_EQ(moneyRow().real(S("现金")), -95.5);
    EXPECT_DOUBLE_EQ(moneyRow().real(S("储值卡")), 0);
    // A combined refund is not one of the choices offered, so it raises an error where bad input
    // would get a refusal with a message.
    EXPECT_THROW(Checkout(db(), input(PayKind::Combined, SaleDirection::Return)), DbError);
}
