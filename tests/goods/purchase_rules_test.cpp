// Purchases and purchase returns: the line editor's checks and totals, the
// basket it writes, and the confirm.
#include "goods/basket.h"
#include "goods/purchase.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// The number fields stay zero, because savePurchaseLine takes price and quantity as the text typed
// in the editor.
PurchaseLine goods(const char *code) { return {S(code), S("商品") + S(code), S("个"), 0, 0, 0}; }

// The rowid order is the order of writing, which lets the tests check that lines are booked in
// basket order.
Rows journal(Db &db) { return db.query(S("select * from [商品进退单] order by rowid")); }

// The -1 asks for a new line instead of a change to an existing one, and an empty refusal text
// means the line was taken. A failed ASSERT leaves just this helper, not the test that called it.
void addLine(Db &db, const char *code, const char *price, const char *quantity, StockKind k = StockKind::Purchase) {
    ASSERT_TRUE(savePurchaseLine(db, k, goods(code), S(price), S(quantity), -1).refusal.text.isEmpty());
}
}  // namespace

class PurchaseRules : public test::DataTest {};

TEST_F(PurchaseRules, TheLineEditorRefusesBeforeAnyLineIsWritten) {
    struct Case {
        StockKind kind;
        const char *price, *quantity;
        const char *refusal, *control;
    };
    // Each case expects the first message shown and the control at fault. Zero is judged by value,
    // so "0.000" is refused like "0", and an exponent as in "1e308" does not count as a number. In
    // the case of twelve and nine nines each figure passes alone, but the product is too large,
    // and the quantity is the control named.
    const Case cases[] = {
        {StockKind::Purchase, "1", "  ", "进货数量不能为空！", "Edit1"},
        {StockKind::Purchase, "1", "0", "进货数量不能为零！", "Edit1"},
        {StockKind::Purchase, "1", "0.000", "进货数量不能为零！", "Edit1"},
        {StockKind::Purchase, "1", ".", "进货数量必须是有效的数字！", "Edit1"},
        {StockKind::Purchase, "1", "1..2", "进货数量必须是有效的数字！", "Edit1"},
        {StockKind::Purchase, "1", "1e308", "进货数量必须是有效的数字！", "Edit1"},
        {StockKind::Purchase, "1", "-2", "进货数量不能小于零！", "Edit1"},
        {StockKind::Purchase, "1", "9999999999", "进货数量最多为9位整数、6位小数！", "Edit1"},
        {StockKind::Purchase, "-1", "2", "进货价格不能小于零！", "CurrencyEdit1"},
        {StockKind::Purchase, "abc", "2", "进货价格必须是有效的金额！", "CurrencyEdit1"},
        {StockKind::Purchase, "999999999999", "999999999", "输入的数值太大！", "Edit1"},
        {StockKind::PurchaseReturn, "1", "", "退货数量不能为空！", "Edit1"},
        {StockKind::PurchaseReturn, "1", "0", "退货数量不能为零！", "Edit1"},
        {StockKind::PurchaseReturn, "-1", "1", "退货价格不能小于零！", "CurrencyEdit1"},
    };
    for (const Case &c : cases) {
        const PurchaseLineOutcome o = savePurchaseLine(db(), c.kind, goods("A"), S(c.price), S(c.quantity), -1);
        EXPECT_EQ(o.refusal.text, S(c.refusal)) << c.price << " " << c.quantity;
        EXPECT_EQ(o.refusal.control, S(c.control)) << c.refusal;
        EXPECT_TRUE(o.refusal.errorIcon);
    }
    // One check after all the cases is enough: a line written by any of them would still be in the
    // basket.
    EXPECT_EQ(basketSize(db(), Basket::Purchase), 0);
}

TEST_F(PurchaseRules, LineTotalsAreNotRoundedToTheCent) {
    EXPECT_EQ(purchaseLineTotalText(S("2.50"), S("3")), S("7.5"));
    // 1.50 × 0.333 stays 0.4995; rounding to the cent would make it 0.50.
    EXPECT_EQ(purchaseLineTotalText(S("1.50"), S("0.333")), S("0.4995"));
    EXPECT_EQ(purchaseLineTotalText(S("0.10"), S("3")), S("0.3"));  // 15 significant digits, no float noise
    EXPECT_EQ(purchaseLineTotalText(S("2"), S("")), S("0"));        // an empty quantity counts 0
    EXPECT_EQ(purchaseLineTotalText(S("2"), S("1..")), S("0"));

    addLine(db(), "A", "2.50", "3");
    addLine(db(), "B", "1.50", "0.333");
    addLine(db(), "C", "0.10", "3");
    const Rows r = basketLines(db(), Basket::Purchase);
    EXPECT_DOUBLE_EQ(r.rows[0].real(S("总金额")), 7.5);
    EXPECT_DOUBLE_EQ(r.rows[1].real(S("总金额")), 0.4995);
    // The comparison is exact on purpose: 0.10 × 3 in plain floating point is 0.30000000000000004,
    // so this fails if the raw product is stored.
    EXPECT_EQ(r.rows[2].real(S("总金额")), 0.3);
    EXPECT_EQ(r.rows[1].integer(S("序号")), 2);

    // a change keeps the line's goods and serial
    const PurchaseLineOutcome o = savePurchaseLine(db(), StockKind::Purchase, goods("Z"), S("4"), S("2"), 1);
    // The last argument was 1, a row index counted from zero, so the second line, B with serial 2,
    // is the one changed. The goods "Z" passed along is ignored; only price, quantity and total
    // are replaced.
    ASSERT_TRUE(o.refusal.text.isEmpty());
    const Row changed = basketLines(db(), Basket::Purchase).rows[1];
    EXPECT_EQ(changed.str(S("商品编号")), S("B"));
    EXPECT_EQ(changed.integer(S("序号")), 2);
    EXPECT_DOUBLE_EQ(changed.real(S("单价")), 4);
    EXPECT_DOUBLE_EQ(changed.real(S("数量")), 2);
    EXPECT_DOUBLE_EQ(changed.real(S("总金额")), 8);
}

TEST_F(PurchaseRules, TheConfirmBooksEveryLineInOrder) {
    // An empty basket is no error: the confirm returns 0 and writes no journal row.
    EXPECT_EQ(confirmPurchaseBasket(db(), StockKind::Purchase, test::kToday, S("x")), 0);
    EXPECT_TRUE(journal(db()).empty());

    test::addGoods(db(), S("A"), 10, {{S("预设进价"), 1.0}});
    test::addGoods(db(), S("B"), 3);
    addLine(db(), "A", "2.5", "2");
    addLine(db(), "A", "3", "3");
    // GONE has no row among the goods, as when it was deleted after being put in the basket.
    addLine(db(), "GONE", "1", "4");
    // The result is the number of lines booked. The two lines of A are not merged; together they
    // raise its stock from 10 to 15.
    EXPECT_EQ(confirmPurchaseBasket(db(), StockKind::Purchase, test::kToday, S("采购员")), 3);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("数量")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("预设进价")).toDouble(), 1);  // the price paid changes no reference price
    const Rows j = journal(db());
    ASSERT_EQ(j.size(), 3);
    EXPECT_DOUBLE_EQ(j.rows[0].real(S("总金额")), 5);
    EXPECT_DOUBLE_EQ(j.rows[1].real(S("单价")), 3);
    // The line is journalled even though there is no stock to change for it.
    EXPECT_EQ(j.rows[2].str(S("商品编号")), S("GONE"));
    EXPECT_EQ(j.rows[2].str(S("操作员")), S("采购员"));

    // a return of more than the stock
    clearBasket(db(), Basket::Purchase);
    // The stock of B is 3, and returning 5 is neither refused nor cut short: it ends at -2.
    addLine(db(), "B", "4", "5", StockKind::PurchaseReturn);
    confirmPurchaseBasket(db(), StockKind::PurchaseReturn, test::kToday, S("x"));
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("B"), S("数量")).toDouble(), -2);
    const Row r = journal(db()).rows.last();
    EXPECT_EQ(r.str(S("状态说明")), S("采购退货"));
    // In the journal a return's quantity turns negative while its amount of 4 × 5 = 20 stays
    // positive, so whoever sums amounts must look at the quantity's sign.
    EXPECT_DOUBLE_EQ(r.real(S("数量")), -5);
    EXPECT_DOUBLE_EQ(r.real(S("总金额")), 20);
}

TEST_F(PurchaseRules, AFailingLineBooksNoneOfTheBasket) {
    test::addGoods(db(), S("A"), 10);
    // The good line comes first, so its booking is already made when the second line fails and has
    // to be undone.
    addLine(db(), "A", "1", "2");
    addLine(db(), "BAD", "1", "2");
    // a statement that fails part-way through the confirm
    db().execScript(S("CREATE TEMP TRIGGER refuse_bad BEFORE INSERT ON [商品进退单] WHEN NEW.[商品编号]='BAD' "
                      "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger refuses the journal row of BAD, and the error must reach the caller instead of
    // being swallowed.
    EXPECT_THROW(confirmPurchaseBasket(db(), StockKind::Purchase, test::kToday, S("x")), DbError);
    EXPECT_TRUE(journal(db()).empty());
    // The stock is back at 10; without the rollback it would stay at 12.
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("数量")).toDouble(), 10);
    EXPECT_EQ(basketSize(db(), Basket::Purchase), 2);  // the basket stays for another try
}
