// A day of goods through the windows: 10 units bought in, 3 sold and 1
// brought back at the desk, points spent on 2 units and on 30 days and the
// days exchange taken back at the desk, 2 units returned to the supplier;
// then the stock detail lists a row of every kind and the sales summary nets
// the return.
#include "app/mainwindow.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "exchange/dhsp.h"
#include "exchange/jfdhhj.h"
#include "exchange/zjdhsp.h"
#include "frontdesk/deskpanel.h"
#include "goods/basket.h"
#include "goods/jhsplr.h"
#include "goods/kccx.h"
#include "goods/kcxxqk.h"
#include "goods/spjh.h"
#include "goods/spth.h"
#include "goods/thsplr.h"
#include "goods/xfcx.h"
#include "sales/consumption.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

void selectRow(ui::DBGrid *grid, const char *column, const char *text) {
    for (int i = 0; i < grid->dataset()->rowCount(); ++i)
        if (grid->dataset()->row(i).str(q(column)) == q(text)) return grid->selectRecord(i);
    ADD_FAILURE() << "no row " << text;
}

// A purchase-like basket of one line of A1 through the window of the navigation item.
void bookThroughWindow(const char *item, const char *window, TspjhForm *w, const char *editor,
                       TjhsplrForm *e, const char *quantity) {
    bool shown = false;
    test::whenShown(q(window), [&](QWidget *) {
        shown = true;
        w->Edit1->setText(q("A1"));
        test::whenShown(q(editor), [&](QWidget *) {
            e->Edit1->setText(q(quantity));
            e->BitBtn1->click();
        });
        w->BitBtn1->click();
        w->BitBtn4->click();
    });
    mainForm->runNavigation(q(item));
    EXPECT_TRUE(shown) << item;
}

// A sale (or a return) of A1 paid in cash, as the desk's checkout books it.
void sellAtDesk(Db &db, SaleDirection direction, const char *quantity) {
    clearBasket(db, Basket::Sale);
    ASSERT_FALSE(addSaleLine(db, {q("A1"), q("瑜伽垫"), q("张"), 30, false}, q(quantity), 1).refusal);
    CheckoutInput in;
    in.direction = direction;
    in.card = q("M1");
    in.operatorName = q("超级用户");
    in.now = Clock::now();
    ASSERT_FALSE(Checkout(db, in).refusal);
}
}  // namespace

class GoodsDay : public test::WindowTest {};

TEST_F(GoodsDay, EveryMovementOfTheDayIsInTheStockDetailAndTheSalesSummaryNetsTheReturn) {
    test::setMembershipRate(db(), 100, 30);
    test::addMember(db(), q("M1"), {{q("会员姓名"), q("张三")}, {q("会员积分"), 500}, {q("开卡日期"), QDate(2026, 1, 1)},
                                    {q("到期日期"), QDate(2027, 1, 1)}});
    test::addGoods(db(), q("A1"), 0, {{q("商品名称"), q("瑜伽垫")}, {q("单位"), q("张")}, {q("预设进价"), 4.0},
                                      {q("预售单价"), 30.0}, {q("是否兑换"), true}, {q("兑换积分"), 10}});
    test::MessageBoxes boxes;

    bookThroughWindow("商品进货", "spjhForm", spjhForm, "jhsplrForm", jhsplrForm, "10");
    sellAtDesk(db(), SaleDirection::Sale, "3");
    sellAtDesk(db(), SaleDirection::Return, "1");

    // 2 units and 30 days for 120 points
    deskPanel->LoadMemberPanel(q("M1"));  // 500 points, 9 earned by the sale, 3 taken back by the return
    test::whenShown(q("dhspForm"), [&](QWidget *) {
        selectRow(dhspForm->DBGrid1, "商品名称", "瑜伽垫");
        test::whenShown(q("zjdhspForm"), [](QWidget *) {
            zjdhspForm->Edit1->setText(q("2"));
            zjdhspForm->BitBtn1->click();
        });
        dhspForm->BitBtn1->click();
        selectRow(dhspForm->DBGrid1, "商品名称", "积分换会籍");
        test::whenShown(q("jfdhhjForm"), [](QWidget *) {
            jfdhhjForm->Edit1->setText(q("100"));
            jfdhhjForm->BitBtn1->click();
        });
        dhspForm->BitBtn1->click();
        dhspForm->BitBtn3->click();
    });
    deskPanel->BitBtn11->click();
    EXPECT_EQ(deskPanel->Label31->text(), q("386分"));
    EXPECT_EQ(deskPanel->Label34->text(), q("2027-01-31"));
    // both taken back: the points, the days and the 2 units
    for (const char *name : {"积分换会籍", "瑜伽垫"}) {
        selectRow(deskPanel->DBGrid5, "商品名称", name);
        deskPanel->BitBtn12->click();
    }
    EXPECT_EQ(deskPanel->Label31->text(), q("506分"));
    EXPECT_EQ(deskPanel->Label34->text(), q("2027-01-01"));

    bookThroughWindow("商品退货", "spthForm", spthForm, "thsplrForm", thsplrForm, "2");
    EXPECT_EQ(boxes.texts, (QStringList{q("是否要删除当前记录？"), q("是否要删除当前记录？")}));

    QStringList kinds;
    QString stock;
    test::whenShown(q("kccxForm"), [&](QWidget *) {
        selectRow(kccxForm->DBGrid1, "商品编号", "A1");
        test::whenShown(q("kcxxqkForm"), [&](QWidget *) {
            stock = kcxxqkForm->Label10->text();
            for (int i = 0; i < kcxxqkForm->ADOQ_kcmx->rowCount(); ++i)
                kinds << kcxxqkForm->DBGrid1->cellText(i, q("状态说明")) + q(" ") +
                             kcxxqkForm->DBGrid1->cellText(i, q("数量"));
            kcxxqkForm->reject();
        });
        kccxForm->SpeedButton1->click();
        kccxForm->reject();
    });
    mainForm->runNavigation(q("商品库存查询"));
    EXPECT_EQ(stock, q("6"));  // 10 − 3 + 1 − 2 + 2 − 2
    EXPECT_EQ(kinds, (QStringList{q("采购进货 10"), q("商品销售 -3"), q("商品退货 1"), q("兑换商品 -2"),
                                  q("兑换商品删除 2"), q("采购退货 -2")}));

    QStringList summary;
    test::whenShown(q("xfcxForm"), [&](QWidget *) {
        xfcxForm->PageControl1->setCurrentIndex(1);
        summary << xfcxForm->DBGrid2->cellText(0, q("销售数量")) << xfcxForm->DBGrid2->cellText(0, q("总金额"));
        xfcxForm->reject();
    });
    mainForm->runNavigation(q("商品消费查询"));
    EXPECT_EQ(summary, (QStringList{q("2"), q("60.00")}));
}
