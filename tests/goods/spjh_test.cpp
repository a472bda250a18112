// The purchase window and its line editor: the lists, the basket's lines,
// the refusals, and what "确定" and "取消" leave.
#include "data/korvtdm.h"
#include "goods/basket.h"
#include "goods/jhsplr.h"
#include "goods/spjh.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

QStringList shownCodes(ui::DBGrid *grid) {
    QStringList out;
    for (int i = 0; i < grid->dataset()->rowCount(); ++i) out << grid->cellText(i, S("商品编号"));
    return out;
}

// Each line becomes a text such as "1:A1×4=10": serial, code, quantity and total. It is read from
// the database, not the grid, so it shows what was really stored.
QStringList basket(Db &db) {
    QStringList out;
    for (const Row &r : basketLines(db, Basket::Purchase).rows)
        out << r.str(S("序号")) + S(":") + r.str(S("商品编号")) + S("×") + r.str(S("数量")) + S("=") + r.str(S("总金额"));
    return out;
}

// The line editor on the current goods of the visible page: fn runs while it is up.
void editLine(QPushButton *opener, std::function<void(TjhsplrForm *)> fn) {
    // The handler has to be set before the click, because the editor is open while the click runs.
    // The function is held by copy, and jhsplrForm is looked up when the editor appears.
    test::whenShown(S("jhsplrForm"), [fn](QWidget *) { fn(jhsplrForm); });
    opener->click();
}

// Setting the texts also updates the total on display, as a user's typing would.
void type(TjhsplrForm *e, const char *price, const char *quantity) {
    e->CurrencyEdit1->setText(S(price));
    e->Edit1->setText(S(quantity));
}
}  // namespace

// The goods are chosen for the lists: A1 has a name with a quote and a percent sign, B1 has no
// category or purchase price of its own, and S1 is not counted as stock but shares A1's category.
class PurchaseWindows : public test::WindowTest {
protected:
    void SetUp() override {
        test::WindowTest::SetUp();
        test::insertRow(db(), S("商品类别"), {{S("类别名称"), S("饮料")}, {S("父结点"), 0}});
        // The id must be read before the next insert replaces it; the goods below need it as their
        // parent.
        drinks = db().lastInsertId();
        test::addGoods(db(), S("A1"), 10, {{S("父结点"), drinks}, {S("商品名称"), S("橙汁'%")}, {S("预设进价"), 2.5}});
        test::addGoods(db(), S("B1"), 0, {{S("商品名称"), S("毛巾")}});
        test::addGoods(db(), S("S1"), 0, {{S("是否计库存"), false}, {S("父结点"), drinks}});
    }
    qint64 drinks = 0;
};

TEST_F(PurchaseWindows, TheListsOfferCountedGoodsBySearchAndByCategory) {
    QStringList seen;
    test::whenShown(S("spjhForm"), [&](QWidget *) {
        TspjhForm *w = spjhForm;
        // Both lists are recorded before any search or category is chosen, and S1 is absent from
        // each.
        seen << shownCodes(w->DBGrid1).join('|') << shownCodes(w->DBGrid2).join('|');
        for (const char *text : {"'%", "毛", ""}) {
            // The list follows the text at once, with no button. "'%" is taken literally and finds
            // A1 alone, and emptying the text brings back both goods.
            w->Edit1->setText(S(text));
            seen << shownCodes(w->DBGrid1).join('|');
        }
        w->PageControl1->setCurrentIndex(1);
        QTreeWidgetItem *node = w->TreeView1->topLevelItem(0)->child(0);
        // A real click on the node is sent to the viewport, whose coordinates visualItemRect uses,
        // so the tree's own handling of the mouse is tested too. The category leaves A1; S1
        // belongs to it as well but stays out.
        QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(node).center());
        seen << shownCodes(w->DBGrid2).join('|');
        // the visible page is the source of "加入所选商品"
        editLine(w->BitBtn1, [&](TjhsplrForm *e) {
            // The editor opens with the goods' code, its stock, its preset price as stored and as
            // money, a quantity of 1 and the total of 2.5.
            seen << e->Label10->text() << e->Label13->text() << e->Label15->text() << e->CurrencyEdit1->text()
                 << e->Edit1->text() << e->Label16->text();
            e->BitBtn2->click();
        });
        w->BitBtn5->click();
    });
    showPurchases();
    EXPECT_EQ(seen, (QStringList{S("A1|B1"), S("A1|B1"), S("A1"), S("B1"), S("A1|B1"), S("A1"), S("A1"), S("10"),
                                 S("2.5"), S("2.50"), S("1"), S("2.5")}));
    // The lists belong to the shared data module, so closing the window must leave them closed and
    // unfiltered.
    EXPECT_FALSE(korvtDMForm->ADODS_spqd->isOpen());
    EXPECT_FALSE(korvtDMForm->ADODS_spqdlb->filtered());
}

TEST_F(PurchaseWindows, TheBasketTakesChangesAndDeletesItsLines) {
    test::MessageBoxes boxes;
    // Answers are used in the order of the boxes: the four refusals come first, then the first
    // question about deleting. The second question has no answer queued, and its delete goes
    // through.
    for (int i = 0; i < 4; ++i) boxes.answer(true);  // the editor's refusals
    boxes.answer(false);                             // the first delete is cancelled
    QStringList seen;
    test::whenShown(S("spjhForm"), [&](QWidget *) {
        TspjhForm *w = spjhForm;
        editLine(w->BitBtn1, [&](TjhsplrForm *e) {
            type(e, "1.50", "0.333");
            // The total follows the typing without rounding, and falls to 0 once the quantity is
            // cleared.
            seen << e->Label16->text();
            e->Edit1->clear();
            seen << e->Label16->text();
            e->BitBtn1->click();  // empty
            e->Edit1->setText(S("0"));
            e->BitBtn1->click();
            e->Edit1->setText(S("."));
            e->BitBtn1->click();
            type(e, "-1", "2");
            e->BitBtn1->click();
            // After four refusals the editor must still be open, so the input can be corrected in
            // place.
            seen << QString::number(e->isVisible());
            type(e, "2.50", "3");
            e->BitBtn1->click();
        });
        w->DBGrid1->selectRecord(1);
        // The same goods is added twice and makes two lines, B1×1 and B1×2, not one line of 3.
        for (const char *q : {"1", "2"})
            editLine(w->BitBtn1, [q](TjhsplrForm *e) {
                e->Edit1->setText(S(q));
                e->BitBtn1->click();
            });
        w->DBGrid3->selectRecord(0);
        editLine(w->BitBtn2, [&](TjhsplrForm *e) {
            // Opened on an existing line, the editor shows that line's quantity, price and total
            // instead of the defaults of a new one.
            seen << e->Edit1->text() << e->CurrencyEdit1->text() << e->Label16->text() << e->Label13->text();
            e->Edit1->setText(S("4"));
            e->BitBtn1->click();
        });
        w->DBGrid3->selectRecord(1);
        w->BitBtn3->click();  // cancelled
        // This time B1×1 goes, and the line after it moves up: B1×2 takes serial 2 and becomes the
        // current row at index 1.
        w->BitBtn3->click();
        seen << QString::number(w->DBGrid3->currentRecordIndex());
        w->BitBtn5->click();
    });
    showPurchases();
    EXPECT_EQ(seen, (QStringList{S("0.4995"), S("0"), S("1"), S("3"), S("2.50"), S("7.5"), S("10"), S("1")}));
    EXPECT_EQ(boxes.texts, (QStringList{S("进货数量不能为空！"), S("进货数量不能为零！"), S("进货数量必须是有效的数字！"),
                                        S("进货价格不能小于零！"), S("是否要删除当前记录？"), S("是否要删除当前记录？")}));
    EXPECT_EQ(boxes.captions.last(), S("删除"));
    // cancelled: nothing booked, the lines stay until the next opening
    EXPECT_EQ(basket(db()), (QStringList{S("1:A1×4=10"), S("2:B1×2=0")}));
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品进退单]")), 0);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("A1"), S("数量")).toDouble(), 10);

    test::whenShown(S("spjhForm"), [&](QWidget *) {
        // Opening the window again empties the basket, so the lines left by the cancelled run
        // cannot be booked later by mistake.
        seen << QString::number(spjhForm->DBGrid3->dataset()->rowCount());
        // Confirming with no lines closes the window and books nothing.
        spjhForm->BitBtn4->click();  // an empty basket
    });
    showPurchases();
    EXPECT_EQ(seen.last(), S("0"));
    EXPECT_FALSE(spjhForm->isVisible());
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品进退单]")), 0);
}
