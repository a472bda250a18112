// Goods and categories: the tree, the category editor and deletes, the
// goods editor's save and its opening stock.
#include "goods/goods.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// "name(id)[children]" depth first.
QString shape(const CategoryNode &n) {
    QString s = n.name + QStringLiteral("(%1)").arg(n.id);
    if (n.children.isEmpty()) return s;
    QStringList kids;
    // Children are taken in their stored order, so the text proves the order as well as the
    // nesting.
    for (const CategoryNode &c : n.children) kids << shape(c);
    return s + QLatin1Char('[') + kids.join(',') + QLatin1Char(']');
}

qint64 addCategoryRow(Db &db, const char *name, qint64 parent) {
    test::insertRow(db, S("商品类别"), {{S("类别名称"), S(name)}, {S("父结点"), parent}});
    // The id must be read before another insert on this connection replaces it.
    return db.lastInsertId();
}

Rows journal(Db &db) { return db.query(S("select * from [商品进退单] order by rowid")); }

// Input that saves without a refusal, so a test changes just the fields it is about. The blanks
// around the unit and remark are there to be trimmed, and 0.25 × 2.5 is 0.625, which falls on half
// a cent.
GoodsInput typed(const char *code) {
    GoodsInput in;
    in.category = S("饮料");
    in.categoryId = 1;
    in.code = S(code);
    in.name = S("矿泉水");
    in.unit = S(" 瓶 ");
    in.purchasePrice = S("0.25");
    in.salePrice = S("2");
    in.stock = S("2.5");
    in.points = S("10");
    in.remark = S(" 冷藏 ");
    in.counted = true;
    in.exchangeable = true;
    return in;
}
}  // namespace

class GoodsRules : public test::DataTest {};

TEST_F(GoodsRules, TheTreeTakesEachRowUnderItsParentInIdOrder) {
    const qint64 a = addCategoryRow(db(), "饮料", 0);
    const qint64 b = addCategoryRow(db(), "器材", 0);
    addCategoryRow(db(), "果汁", a);
    addCategoryRow(db(), "垫子", b);
    addCategoryRow(db(), "孤儿", 99);      // its parent is in no row
    db().exec(S("insert into [商品类别] ([编号],[类别名称],[父结点]) values(50,'后来的',60)"));  // parent added after it
    db().exec(S("insert into [商品类别] ([编号],[类别名称],[父结点]) values(60,'父亲',0)"));
    // Row 70 names itself as parent and is missing from the expected tree, like 50 and the orphan;
    // if placed, it would be its own child and shape would never end.
    db().exec(S("insert into [商品类别] ([编号],[类别名称],[父结点]) values(70,'自己',70)"));
    // With 70 the highest id so far, this row gets 71 and comes after 果汁, id 3, under the same
    // parent.
    addCategoryRow(db(), "矿泉水", a);
    const Rows rows = db().query(S("select * from [商品类别] order by [编号]"));
    EXPECT_EQ(shape(categoryTree(rows.rows)),
              S("所有类别(0)[饮料(1)[果汁(3),矿泉水(71)],器材(2)[垫子(4)],父亲(60)]"));
    // No rows still give the root, with id 0, which is the parent value of a top category.
    EXPECT_EQ(shape(categoryTree({})), S("所有类别(0)"));
}

TEST_F(GoodsRules, CategoriesAreAddedRenamedAndDeletedOnlyWhenEmpty) {
    EXPECT_EQ(addCategory(db(), S("  "), 0).refusal.text, S("类别名称不能为空！"));
    // No category 1 exists, yet the answer is about the name, so a blank name is refused whatever
    // the id.
    EXPECT_EQ(renameCategory(db(), 1, S("")).refusal.text, S("类别名称不能为空！"));
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品类别]")), 0);

    const CategoryOutcome drinks = addCategory(db(), S(" 饮料 "), 0);
    EXPECT_EQ(drinks.name, S("饮料"));
    // The goods carries both the parent id and a copy of the category name. The rename below
    // leaves that copy alone, and the refused delete shows that goods are found by the id, since
    // the names differ by then.
    test::addGoods(db(), S("W1"), 0, {{S("父结点"), drinks.id}, {S("商品类别"), S("饮料")}});
    // under a category that holds goods, and a name already used
    const CategoryOutcome juice = addCategory(db(), S("饮料"), drinks.id);
    EXPECT_TRUE(juice.refusal.text.isEmpty());
    EXPECT_GT(juice.id, drinks.id);
    EXPECT_EQ(test::scalar(db(), S("select [父结点] from [商品类别] where [编号]=:bh"), {{S("bh"), juice.id}}), drinks.id);

    EXPECT_TRUE(renameCategory(db(), drinks.id, S("酒水")).refusal.text.isEmpty());
    EXPECT_EQ(test::goodsValue(db(), S("W1"), S("商品类别")).toString(), S("饮料"));  // goods keep the old name

    // the sub-category is found before the goods
    EXPECT_EQ(deleteCategory(db(), drinks.id).text, S("该类别下有子类别，不能删除！"));
    // With the sub-category gone, the same delete gets past the first check and meets the goods
    // W1.
    EXPECT_TRUE(deleteCategory(db(), juice.id).text.isEmpty());
    EXPECT_EQ(deleteCategory(db(), drinks.id).text, S("该类别下有货品信息，不能删除！"));
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品类别]")), 1);
}

TEST_F(GoodsRules, EachRefusalComesInOrderAndWritesNothing) {
    // A01 is the code that the taken and changed cases run into, and its opening stock gives the
    // one journal row counted at the end.
    ASSERT_TRUE(saveGoods(db(), typed("A01"), true, test::kToday, S("x")).refusal.text.isEmpty());
    struct Case {
        const char *what;
        std::function<void(GoodsInput &)> change;
        bool adding;
        const char *refusal;
        const char *control;
    };
    // The changes are made to a valid input. The code case also clears the name, to show that the
    // code is checked first. ' a01 ' meets A01, so blanks and letter case do not make a code new.
    // 1e308 is a number and still no valid amount, and 2147483648 is one above the largest
    // accepted value.
    const Case cases[] = {
        {"category", [](GoodsInput &in) { in.category = S(" "); }, true, "商品类别不能为空！", "Edit1"},
        {"category id", [](GoodsInput &in) { in.categoryId = -1; }, true, "商品类别不能为空！", "Edit1"},
        {"code", [](GoodsInput &in) { in.code = S(" "); in.name.clear(); }, true, "商品编号不能为空！", "Edit2"},
        {"name", [](GoodsInput &in) { in.name = S("  "); }, true, "商品名称不能为空！", "Edit3"},
        {"code taken", [](GoodsInput &in) { in.code = S(" a01 "); }, true, "该商品编号已存在！", "Edit2"},
        {"built-in code", [](GoodsInput &in) { in.code = S("000000"); }, true, "该商品编号已存在！", "Edit2"},
        {"reserved name", [](GoodsInput &in) { in.name = S(" 积分换会籍 "); }, true, "该商品名称为系统默认，不能使用！", "Edit3"},
        {"reserved on change", [](GoodsInput &in) { in.code = S("A01"); in.name = S("积分换会籍"); }, false, "该商品名称为系统默认，不能使用！", "Edit3"},
        {"built-in changed", [](GoodsInput &in) { in.code = S("000000"); in.name = S("x"); }, false, "该商品为系统默认，不能修改！", ""},
        {"price below zero", [](GoodsInput &in) { in.purchasePrice = S("-0.5"); }, true, "进货单价不能小于零！", "CurrencyEdit1"},
        {"price text", [](GoodsInput &in) { in.salePrice = S("2元"); }, true, "销售单价必须是有效的金额！", "CurrencyEdit2"},
        {"price huge", [](GoodsInput &in) { in.salePrice = S("1e308"); }, true, "销售单价必须是有效的金额！", "CurrencyEdit2"},
        {"stock dot", [](GoodsInput &in) { in.stock = S("."); }, true, "库存数量必须是有效的数字！", "Edit4"},
        {"stock two points", [](GoodsInput &in) { in.stock = S("1..5"); }, true, "库存数量必须是有效的数字！", "Edit4"},
        {"stock long", [](GoodsInput &in) { in.stock = S("12345678901"); }, true, "库存数量最多为9位整数、6位小数！", "Edit4"},
        {"points", [](GoodsInput &in) { in.points = S("2147483648"); }, true, "兑换积分必须是0到2147483647之间的整数！", "Edit5"},
    };
    for (const Case &c : cases) {
        GoodsInput in = typed("B02");
        c.change(in);
        const GoodsOutcome o = saveGoods(db(), in, c.adding, test::kToday, S("x"));
        EXPECT_EQ(o.refusal.text, S(c.refusal)) << c.what;
        EXPECT_EQ(o.refusal.control, S(c.control)) << c.what;
    }
    // The two rows are the built-in 000000 and A01, so no refused case added one.
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品信息]")), 2);
    EXPECT_EQ(journal(db()).size(), 1);
    EXPECT_EQ(test::goodsValue(db(), S("000000"), S("商品名称")).toString(), S("积分换会籍"));
}

TEST_F(GoodsRules, ANewGoodsBooksItsOpeningStockToTheCent) {
    struct Case {
        const char *code;
        const char *stock;
        bool counted;
        double stored;
        int rows;
        double total;
    };
    // A books 0.25 × 2.5 = 0.625, and the tie goes to the even cent, 0.62; rounding halves up
    // would give 0.63. B and C have no stock, so they get no journal row, and D is not counted, so
    // its typed 5 is dropped.
    const Case cases[] = {
        {"A", "2.5", true, 2.5, 1, 0.62},  // 62.5 cents: the even cent
        {"B", "", true, 0, 0, 0},
        {"C", "0", true, 0, 0, 0},
        {"D", "5", false, 0, 0, 0},        // out of stock: the field is 0 whatever it held
    };
    for (const Case &c : cases) {
        GoodsInput in = typed(c.code);
        in.stock = S(c.stock);
        in.counted = c.counted;
        const GoodsOutcome o = saveGoods(db(), in, true, test::kToday, S("店长"));
        ASSERT_TRUE(o.refusal.text.isEmpty()) << c.code;
        EXPECT_EQ(o.journalRow, c.rows == 1) << c.code;
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), S(c.code), S("数量")).toDouble(), c.stored) << c.code;
        const Rows j = db().query(S("select * from [商品进退单] where [商品编号]=:spbh"), {{S("spbh"), S(c.code)}});
        ASSERT_EQ(j.size(), c.rows) << c.code;
        if (c.rows) {
            const Row &r = j.first();
            EXPECT_EQ(r.str(S("状态说明")), S("采购进货"));
            EXPECT_EQ(r.str(S("日期")), S("2026-12-21 00:00:00"));
            EXPECT_EQ(r.str(S("单位")), S("瓶"));
            EXPECT_DOUBLE_EQ(r.real(S("单价")), 0.25);
            EXPECT_DOUBLE_EQ(r.real(S("数量")), 2.5);
            EXPECT_DOUBLE_EQ(r.real(S("折扣率")), 1);
            EXPECT_DOUBLE_EQ(r.real(S("总金额")), c.total);
            EXPECT_EQ(r.str(S("操作员")), S("店长"));
        }
    }
    const Row a = db().query(S("select * from [商品信息] where [商品编号]='A'")).first();
    EXPECT_EQ(a.str(S("单位")), S("瓶"));
    EXPECT_EQ(a.str(S("备注")), S("冷藏"));
    EXPECT_EQ(a.integer(S("兑换积分")), 10);
    // True is stored as -1, so the flag is not compared with 1.
    EXPECT_EQ(a.integer(S("是否兑换")), -1);
    EXPECT_EQ(a.integer(S("人工服务")), 0);
    EXPECT_DOUBLE_EQ(a.real(S("销售总数")), 0);
    EXPECT_EQ(a.integer(S("父结点")), 1);
}

TEST_F(GoodsRules, AChangeKeepsTheStoredStockAndTheDeleteSparesOnlyTheBuiltInRow) {
    ASSERT_TRUE(saveGoods(db(), typed("A"), true, test::kToday, S("x")).refusal.text.isEmpty());
    db().exec(S("update [商品信息] set [数量]=7,[销售总数]=3 where [商品编号]='A'"));  // a sale while the editor was open
    GoodsInput in = typed("A");
    // The editor still sends 2.5 while the table holds 7; the save must not write the old figure
    // back, or the sale would be lost.
    in.stock = S("2.5");  // as shown when it opened
    in.name = S("苏打水");
    in.categoryId = 4;
    in.category = S("酒水");
    // Counting is switched off and the stock of 7 stays, where a new uncounted goods would start
    // at 0.
    in.counted = false;
    const GoodsOutcome o = saveGoods(db(), in, false, test::kToday, S("x"));
    ASSERT_TRUE(o.refusal.text.isEmpty());
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("数量")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A"), S("销售总数")).toDouble(), 3);
    EXPECT_EQ(test::goodsValue(db(), S("A"), S("商品名称")).toString(), S("苏打水"));
    EXPECT_EQ(test::goodsValue(db(), S("A"), S("父结点")).toLongLong(), 4);
    EXPECT_EQ(test::goodsValue(db(), S("A"), S("是否计库存")).toLongLong(), 0);
    EXPECT_EQ(journal(db()).size(), 1);  // a change books nothing

    EXPECT_EQ(deleteGoods(db(), S("000000")).text, S("该商品为系统默认，不能删除！"));
    // Its code is X, so the refusal here can come from the name alone.
    test::addGoods(db(), S("X"), 0, {{S("商品名称"), S("积分换会籍")}});  // a legacy row of that name
    EXPECT_EQ(deleteGoods(db(), S("X")).text, S("该商品为系统默认，不能删除！"));
    EXPECT_TRUE(deleteGoods(db(), S("A")).text.isEmpty());
    // goodsValue gives null when the goods has no row, so null here means deleted, and the last
    // check means the built-in row is still there.
    EXPECT_TRUE(test::goodsValue(db(), S("A"), S("数量")).isNull());
    EXPECT_EQ(journal(db()).size(), 1);  // its journal stays
    EXPECT_FALSE(test::goodsValue(db(), S("000000"), S("数量")).isNull());
}
