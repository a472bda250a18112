// The stock journal: each kind's row and its effect on the goods row, who
// is left out, and the quantities and prices typed for it.
#include "goods/stockjournal.h"
#include "support/fixtures.h"

#include <limits>

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// In the order of booking, so the last row is the one just written.
Rows journal(Db &db) { return db.query(S("select * from [商品进退单] order by rowid")); }

// A line whose figures agree with each other: 3 at 2.5 with discount 0.8 makes 6. The discount is
// not 1, so the tests can tell which kinds store it and which write 1 instead.
StockLine line(const QString &code) {
    StockLine l;
    l.code = code;
    l.name = S("瑜伽垫");
    l.unit = S("条");
    l.price = 2.5;
    l.quantity = 3;
    l.discount = 0.8;
    l.amount = 6;
    return l;
}
}  // namespace

class StockJournal : public test::DataTest {};

TEST_F(StockJournal, EachKindWritesItsRowAndMovesTheStock) {
    // One kind of booking with the journal row it must write and the goods row it must leave
    // behind.
    struct Case {
        StockKind kind;
        const char *text;
        QString unit;  // as written
        double price, quantity, discount, amount;
        double stock, sold;  // after, from stock 10 and sold 4
    };
    // Each kind books the same line of 3. A purchase takes the stock from 10 to 13, while opening
    // stock writes the same row and leaves it at 10. Sales and their returns also move the sold
    // total, 4 to 7 and 4 to 1; the other kinds leave it alone. The purchase kinds write discount
    // 1 but keep the amount as given, 6 and not 7.5.
    const Case cases[] = {
        {StockKind::Purchase, "采购进货", S("条"), 2.5, 3, 1, 6, 13, 4},
        {StockKind::OpeningStock, "采购进货", S("条"), 2.5, 3, 1, 6, 10, 4},
        {StockKind::PurchaseReturn, "采购退货", S("条"), 2.5, -3, 1, 6, 7, 4},
        {StockKind::Sale, "商品销售", S("条"), 2.5, -3, 0.8, -6, 7, 7},
        {StockKind::SaleReturn, "商品退货", S("条"), 2.5, 3, 0.8, 6, 13, 1},
        // the exchanges write no price or amount and take the goods row's unit
        {StockKind::Exchange, "兑换商品", S("个"), 0, -3, 1, 0, 7, 4},
        {StockKind::ExchangeDeleted, "兑换商品删除", S("个"), 0, 3, 1, 0, 13, 4},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A new goods for each kind, so that every case starts from stock 10 and sold 4 and none
        // builds on the one before.
        const QString code = QStringLiteral("G%1").arg(++n);
        test::addGoods(db(), code, 10, {{S("销售总数"), 4.0}});
        const StockMove m = BookStock(db(), c.kind, line(code), test::kToday, S("收银员"));
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(m.booked);
        // The stock handed back to the caller must be the one stored in the goods row.
        EXPECT_DOUBLE_EQ(m.stock, c.stock);
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), code, S("数量")).toDouble(), c.stock);
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), code, S("销售总数")).toDouble(), c.sold);
        const Row r = journal(db()).rows.last();
        EXPECT_EQ(r.str(S("日期")), S("2026-12-21 00:00:00"));
        EXPECT_EQ(r.str(S("状态说明")), S(c.text));
        EXPECT_EQ(r.str(S("商品编号")), code);
        EXPECT_EQ(r.str(S("商品名称")), S("瑜伽垫"));
        EXPECT_EQ(r.str(S("单位")), c.unit);
        EXPECT_DOUBLE_EQ(r.real(S("单价")), c.price);
        EXPECT_DOUBLE_EQ(r.real(S("数量")), c.quantity);
        EXPECT_DOUBLE_EQ(r.real(S("折扣率")), c.discount);
        EXPECT_DOUBLE_EQ(r.real(S("总金额")), c.amount);
        EXPECT_EQ(r.str(S("操作员")), S("收银员"));
    }
    // One journal row for each kind, opening stock included.
    EXPECT_EQ(journal(db()).size(), 7);
}

TEST_F(StockJournal, OnlyPurchasesReachTheJournalForGoodsOutOfStockOrGone) {
    // A goods that exists but is marked as not counted in stock; GONE, used below, has no goods
    // row at all. Both are treated alike by these four kinds.
    test::addGoods(db(), S("SVC"), 0, {{S("是否计库存"), false}});
    const StockKind outOfStockKinds[] = {StockKind::Sale, StockKind::SaleReturn, StockKind::Exchange,
                                         StockKind::ExchangeDeleted};
    for (StockKind k : outOfStockKinds) {
        for (const QString &code : {S("SVC"), S("GONE")}) {
            const StockMove m = BookStock(db(), k, line(code), test::kToday, S("收银员"));
            // Being left out is reported through booked, not thrown, so a caller can go on with
            // its other lines.
            EXPECT_FALSE(m.booked) << stockKindText(k).toStdString() << code.toStdString();
        }
    }
    EXPECT_TRUE(journal(db()).empty());
    // The sold total is left alone as well, not just the stock.
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("SVC"), S("销售总数")).toDouble(), 0);

    // a purchase of a vanished goods keeps its row and changes no goods
    const StockMove m = BookStock(db(), StockKind::Purchase, line(S("GONE")), test::kToday, S("收银员"));
    // The two flags answer different questions: booked says that the journal row was written,
    // goodsFound that there was a goods row to update.
    EXPECT_TRUE(m.booked);
    EXPECT_FALSE(m.goodsFound);
    EXPECT_EQ(journal(db()).size(), 1);
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品信息] where [商品编号]='GONE'")), 0);
}

// Each booking starts from the stock the one before it stored: 3 - 5 = -2, then -2 - 0.1 - 0.2 =
// -2.3.
TEST_F(StockJournal, StockGoesBelowZeroAndSameGoodsLinesBuildOnEachOther) {
    test::addGoods(db(), S("A"), 3);
    StockLine l = line(S("A"));
    l.quantity = 5;
    EXPECT_DOUBLE_EQ(BookStock(db(), StockKind::PurchaseReturn, l, test::kToday, S("x")).stock, -2);
    l.quantity = 0.1;
    BookStock(db(), StockKind::Sale, l, test::kToday, S("x"));
    l.quantity = 0.2;
    // Tenths have no exact binary form, so the sum is compared as doubles within a few units in
    // the last place.
    EXPECT_DOUBLE_EQ(BookStock(db(), StockKind::Sale, l, test::kToday, S("x")).stock, -2.3);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("数量")).toDouble(), -2.3);
}

TEST_F(StockJournal, NothingIsWrittenOutsideACommittedAction) {
    test::addGoods(db(), S("A"), 10);
    {
        // BookStock joins the transaction its caller has open and does not commit on its own.
        // Leaving the block without a commit therefore undoes both bookings together.
        Transaction t(db());
        BookStock(db(), StockKind::Purchase, line(S("A")), test::kToday, S("x"));
        BookStock(db(), StockKind::Sale, line(S("A")), test::kToday, S("x"));
    }  // the caller's action left without its commit
    EXPECT_TRUE(journal(db()).empty());
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("数量")).toDouble(), 10);

    const double inf = std::numeric_limits<double>::infinity();
    StockLine bad = line(S("A"));
    // Neither NaN nor infinity may reach the tables; one such value would spoil every later sum
    // over the stock. They end in a DbError, not in booked being false.
    bad.quantity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(BookStock(db(), StockKind::Purchase, bad, test::kToday, S("x")), DbError);
    bad = line(S("A"));
    bad.amount = inf;
    EXPECT_THROW(BookStock(db(), StockKind::Sale, bad, test::kToday, S("x")), DbError);
    // a stock that would overflow
    db().exec(S("update [商品信息] set [数量]=1.7e308 where [商品编号]='A'"));
    bad = line(S("A"));
    // Finite by itself, but 1.7e308 + 1.7e308 is beyond the largest double, about 1.8e308. The new
    // stock has to be checked as well as the line's own figures.
    bad.quantity = 1.7e308;
    EXPECT_THROW(BookStock(db(), StockKind::Purchase, bad, test::kToday, S("x")), DbError);
    // No journal row may remain from a booking whose stock update was refused, or journal and
    // stock would disagree.
    EXPECT_TRUE(journal(db()).empty());
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("数量")).toDouble(), 1.7e308);
}

TEST(StockInput, QuantitiesAndPricesAsTyped) {
    struct Case {
        const char *text;
        const char *refusal;  // after the field's name; "" when it passes
        double value;
    };
    // An empty field passes as 0. Text that is not plain decimal is refused first, then a value
    // below zero, then one with too many digits. Exponents count as malformed however small the
    // number, and "-0" is not below zero.
    const Case quantities[] = {
        {"", "", 0},
        {" 3 ", "", 3},
        {"0.333", "", 0.333},
        {".5", "", 0.5},
        {"5.", "", 5},
        {"-0", "", 0},
        {"123456789.123456", "", 123456789.123456},
        {"000000001.5000000", "", 1.5},  // leading and trailing zeros count for nothing
        {".", "必须是有效的数字！", 0},
        {"1..2", "必须是有效的数字！", 0},
        {"1.2.3", "必须是有效的数字！", 0},
        {"1e5", "必须是有效的数字！", 0},
        {"1e308", "必须是有效的数字！", 0},
        {"abc", "必须是有效的数字！", 0},
        {"1,5", "必须是有效的数字！", 0},
        {"-", "必须是有效的数字！", 0},
        {"+5", "必须是有效的数字！", 0},
        {"inf", "必须是有效的数字！", 0},
        {"-5", "不能小于零！", 0},
        {"-0.001", "不能小于零！", 0},
        {"1234567890", "最多为9位整数、6位小数！", 0},
        {"0.1234567", "最多为9位整数、6位小数！", 0},
        {"99999999999999999999999", "最多为9位整数、6位小数！", 0},
    };
    for (const Case &c : quantities) {
        // Starts at a value no case expects, which shows that readQuantity sets the result to 0 on
        // a refusal too and leaves nothing stale in it.
        double v = -1;
        const QString refusal = readQuantity(S("进货数量"), S(c.text), v);
        // A refusal is the field's name followed by the reason; an empty result means the text was
        // accepted.
        EXPECT_EQ(refusal, *c.refusal ? S("进货数量") + S(c.refusal) : QString()) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    // Prices are rounded where quantities are refused: 0.125 is 12.5 cents and becomes 12, the
    // even neighbour, not 13. The malformed text is also worded differently, as an amount and not
    // as a number.
    const Case prices[] = {
        {"", "", 0},
        {"2.5", "", 2.5},
        {"0.125", "", 0.12},  // to the cent, halves to even
        {"-1", "不能小于零！", 0},
        {"-0.01", "不能小于零！", 0},
        {"12元", "必须是有效的金额！", 0},
        {"1e308", "必须是有效的金额！", 0},
        {"nan", "必须是有效的金额！", 0},
    };
    for (const Case &c : prices) {
        double v = -1;
        const QString refusal = readPrice(S("进货价格"), S(c.text), v);
        EXPECT_EQ(refusal, *c.refusal ? S("进货价格") + S(c.refusal) : QString()) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}
