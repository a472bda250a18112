// The purchase-return window: the purchase window's twin opened from
// "商品退货", its line editor with the return history, and the basket
// booked out of stock.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "goods/basket.h"
#include "goods/spth.h"
#include "goods/thsplr.h"
#include "goods/stockjournal.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Books one line of goods A1 at discount 1, with the amount worked out here: 6 at 3.5 gives 21.
// The caller picks the kind, and BookStock gives the quantity its sign.
void bookRow(Db &db, StockKind kind, const QDate &day, double quantity, double price) {
    BookStock(db, kind, {q("A1"), q("瑜伽垫"), q("张"), price, quantity, 1, price * quantity}, day, q("采购员"));
}
}  // namespace

class PurchaseReturnWindows : public test::WindowTest {};

TEST_F(PurchaseReturnWindows, AReturnLeavesStockBelowZeroAndTheEditorShowsPastReturns) {
    test::addGoods(db(), q("A1"), 0, {{q("商品名称"), q("瑜伽垫")}, {q("单位"), q("张")}, {q("预设进价"), 4.0}});
    bookRow(db(), StockKind::Purchase, QDate(2026, 11, 1), 6, 3.5);
    bookRow(db(), StockKind::PurchaseReturn, QDate(2026, 11, 5), 1, 3.5);
    bookRow(db(), StockKind::PurchaseReturn, QDate(2026, 12, 1), 2, 3.8);
    // The purchase adds 6 and the two returns take 1 and 2, which leaves 3 for the window to start
    // from.
    ASSERT_DOUBLE_EQ(test::goodsValue(db(), q("A1"), q("数量")).toDouble(), 3);

    test::MessageBoxes boxes;
    QStringList history;
    bool shown = false;
    // Each handler has to be registered before the call that opens its window: this one before
    // runNavigation, the inner one before the click on BitBtn1.
    test::whenShown(q("spthForm"), [&](QWidget *w) {
        // If the window never opened, none of the checks in here would run and the test would pass
        // unnoticed; the ASSERT on this flag rules that out.
        shown = true;
        EXPECT_EQ(w->windowTitle(), q("采购退货"));
        EXPECT_EQ(spthForm->Kind, StockKind::PurchaseReturn);
        test::whenShown(q("thsplrForm"), [&](QWidget *) {
            TthsplrForm *e = thsplrForm;
            EXPECT_EQ(e->windowTitle(), q("采购退货商品录入"));
            QStringList groups;
            for (QGroupBox *g : e->findChildren<QGroupBox *>()) groups << g->title();
            EXPECT_TRUE(groups.contains(q("采购退货历史")));
            EXPECT_EQ(e->CurrencyEdit1->text(), q("4.00"));  // the reference price, which may be changed
            for (int i = 0; i < e->DBGrid1->dataset()->rowCount(); ++i)
                history << e->DBGrid1->cellText(i, q("退货日期")) + q(" ") + e->DBGrid1->cellText(i, q("数量"));
            // An empty quantity and then "0" are refused with a message each, and the editor stays
            // open with its fields usable. Only the third click, with 5 at the reference price
            // 4.00, is accepted and puts a line of 20 in the basket.
            e->Edit1->clear();
            e->BitBtn1->click();
            e->Edit1->setText(q("0"));
            e->BitBtn1->click();
            e->Edit1->setText(q("5"));
            EXPECT_EQ(e->Label16->text(), q("20"));
            e->BitBtn1->click();
        });
        spthForm->BitBtn1->click();
        EXPECT_EQ(test::shownValues(*korvtDMForm->ADODS_xzsp, q("总金额")), QStringList{q("20")});
        // Books the basket and closes the window; until this click the line is only in the basket.
        spthForm->BitBtn4->click();
    });
    mainForm->runNavigation(q("商品退货"));
    ASSERT_TRUE(shown);
    // Past returns come newest first and show the quantity as the journal stores it, negative for
    // goods that left.
    EXPECT_EQ(history, (QStringList{q("2026-12-01 -2"), q("2026-11-05 -1")}));
    EXPECT_EQ(boxes.texts, (QStringList{q("退货数量不能为空！"), q("退货数量不能为零！")}));
    EXPECT_FALSE(spthForm->isVisible());
    EXPECT_FALSE(korvtDMForm->dataset(q("ADOQ_thls"))->isOpen());

    // 3 in stock less the 5 returned: a return is not held back by what is there.
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), q("A1"), q("数量")).toDouble(), -2);
    // The highest rowid is the row just booked, whatever date it carries.
    const Rows last = db().query(q("select * from [商品进退单] order by rowid DESC limit 1"));
    EXPECT_EQ(last.first().str(q("状态说明")), q("采购退货"));
    EXPECT_DOUBLE_EQ(last.first().real(q("数量")), -5);
    EXPECT_DOUBLE_EQ(last.first().real(q("单价")), 4);
    // Only the quantity is negative in a purchase return; the amount stays positive, 5 at 4.
    EXPECT_DOUBLE_EQ(last.first().real(q("总金额")), 20);
    EXPECT_EQ(last.first().str(q("日期")), q("2026-12-21 00:00:00"));

    // an empty basket: closed, nothing written
    test::whenShown(q("spthForm"), [](QWidget *) { spthForm->BitBtn4->click(); });
    showPurchaseReturns();
    // Three rows from bookRow and one from the window; the second visit added none.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [商品进退单]")), 4);
    EXPECT_EQ(basketSize(db(), Basket::Purchase), 0);
}
