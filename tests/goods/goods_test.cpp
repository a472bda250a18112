// The goods windows: the list with its tree, the category and goods
// editors, and a first day of goods through them.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "goods/categorytree.h"
#include "goods/editlb.h"
#include "goods/goods.h"
#include "goods/jhsplr.h"
#include "goods/spjh.h"
#include "goods/spxx.h"
#include "goods/spxxlr.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// Inserts the category directly, without the editor and its checks, and returns its id. A parent
// of 0 puts it right under the root node 所有类别, which has no row of its own in the table.
qint64 addCategoryRow(Db &db, const char *name, qint64 parent) {
    test::insertRow(db, S("商品类别"), {{S("类别名称"), S(name)}, {S("父结点"), parent}});
    return db.lastInsertId();
}

// Searches all levels for the exact text and returns the first hit, so a name that occurs twice is
// ambiguous. Null means that no such node exists, which the deletion test uses to see that a
// category is gone.
QTreeWidgetItem *node(QTreeWidget *tree, const char *text) {
    const QList<QTreeWidgetItem *> found = tree->findItems(S(text), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A press on a node, as the mouse gives it.
void press(QTreeWidget *tree, QTreeWidgetItem *n) {
    // Scrolling comes first because it opens collapsed parents and brings the node into view;
    // without it the rectangle could be empty or lie outside the viewport, and the click would
    // miss. The rectangle is in viewport coordinates, so the viewport receives the click.
    tree->scrollToItem(n);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
}

QStringList shownCodes(ui::DBGrid *grid) {
    QStringList out;
    for (int i = 0; i < grid->dataset()->rowCount(); ++i) out << grid->cellText(i, S("商品编号"));
    return out;
}

// The editor's chooser: the node picked and confirmed.
void chooseCategory(const char *text) {
    // Needs the goods editor to be open already. The confirm button takes a node without children;
    // on a parent node the chooser stays up, so text should name a leaf.
    TspxxlrForm *f = spxxlrForm;
    f->SpeedButton2->click();
    f->TreeView1->setCurrentItem(node(f->TreeView1, text));
    f->BitBtn3->click();
}
}  // namespace

class GoodsWindows : public test::WindowTest {};

// From the main window, as a new operator would: a tree, a counted goods
// with an opening stock and a service, then a purchase of 10 in two lines.
TEST_F(GoodsWindows, AFirstDayOfGoods) {
    test::MessageBoxes boxes;
    test::whenShown(S("spxxForm"), [&](QWidget *) {
        TspxxForm *l = spxxForm;
        for (const char *name : {"饮料", "服务"}) {
            // The new category goes under the selected node, so the root is pressed again on each
            // pass. Otherwise 服务 could end up below 饮料 and the child count would not be 2.
            press(l->TreeView1, l->TreeView1->topLevelItem(0));
            test::whenShown(S("editlbForm"), [name](QWidget *) {
                // insert adds at the cursor instead of replacing the field, so the name comes out
                // right only if the editor opens empty or with its text selected.
                editlbForm->Edit1->insert(S(name));  // typed
                editlbForm->BitBtn1->click();
            });
            l->BitBtn2->click();
        }
        EXPECT_EQ(l->TreeView1->topLevelItem(0)->childCount(), 2);

        test::whenShown(S("spxxlrForm"), [&](QWidget *) {
            TspxxlrForm *f = spxxlrForm;
            chooseCategory("饮料");
            EXPECT_EQ(f->Edit1->text(), S("饮料"));
            QTest::keyClicks(f->Edit2, S("W1"));
            f->Edit3->insert(S("矿泉水"));
            f->ComboBox1->setCurrentText(S("瓶"));
            f->CurrencyEdit1->setText(S("1.50"));
            f->CurrencyEdit2->setText(S("3.00"));
            EXPECT_FALSE(f->Edit4->isEnabled());
            // Ticking the stock box is what opens the quantity field. The field is cleared before
            // typing, so that 5 does not join a preset text.
            f->CheckBox2->click();
            EXPECT_TRUE(f->Edit4->isEnabled());
            f->Edit4->clear();
            QTest::keyClicks(f->Edit4, S("5"));
            f->BitBtn1->click();
        });
        l->SpeedButton1->click();
        test::whenShown(S("spxxlrForm"), [&](QWidget *) {
            TspxxlrForm *f = spxxlrForm;
            chooseCategory("服务");
            QTest::keyClicks(f->Edit2, S("S1"));
            f->Edit3->insert(S("拉伸"));
            f->CheckBox3->click();
            f->BitBtn1->click();
        });
        l->SpeedButton1->click();
        // The list is ordered by code and not by entry: S1 precedes W1 although it was added
        // later. 000000 is the built-in row, present without any input.
        EXPECT_EQ(shownCodes(l->DBGrid1), (QStringList{S("000000"), S("S1"), S("W1")}));
        l->SpeedButton5->click();
    });
    mainForm->runNavigation(S("商品基本信息"));

    QStringList history;
    // Registers the answer to the line editor first and then presses the button that opens it. The
    // purchase window must be open. price and quantity are captured by value, since the callback
    // runs after the registration has returned.
    const auto buy = [](const char *price, const char *quantity) {
        test::whenShown(S("jhsplrForm"), [=](QWidget *) {
            TjhsplrForm *e = jhsplrForm;
            e->CurrencyEdit1->setText(S(price));
            // Selecting the text first lets the typed quantity replace the preset one instead of
            // being added to it.
            e->Edit1->selectAll();
            QTest::keyClicks(e->Edit1, S(quantity));
            e->BitBtn1->click();
        });
        spjhForm->BitBtn1->click();
    };
    test::whenShown(S("spjhForm"), [&](QWidget *) {
        TspjhForm *w = spjhForm;
        EXPECT_EQ(shownCodes(w->DBGrid1), QStringList{S("W1")});  // services are not purchased
        buy("1.20", "4");
        buy("1.30", "6");
        EXPECT_EQ(w->DBGrid3->dataset()->rowCount(), 2);
        w->BitBtn4->click();
    });
    mainForm->runNavigation(S("商品进货"));
    EXPECT_FALSE(spjhForm->isVisible());
    // Opening stock 5 plus the lines of 4 and 6 gives 15.
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("W1"), S("数量")).toDouble(), 15);

    // the next purchase shows the stock and what was paid, newest first
    test::whenShown(S("spjhForm"), [&](QWidget *) {
        test::whenShown(S("jhsplrForm"), [&](QWidget *) {
            TjhsplrForm *e = jhsplrForm;
            // Label15 still shows the 1.5 entered in the goods editor, neither the last price
            // paid, 1.30, nor a mean of the purchases. The opening stock appears in the history as
            // 1.50×5, the oldest entry.
            history << e->Label13->text() << e->Label15->text();
            for (int i = 0; i < e->DBGrid1->dataset()->rowCount(); ++i)
                history << e->DBGrid1->cellText(i, S("上次价格")) + S("×") + e->DBGrid1->cellText(i, S("数量"));
            e->BitBtn2->click();
        });
        spjhForm->BitBtn1->click();
        // Leaves without booking, and the line editor was cancelled as well. The journal therefore
        // keeps three rows: the opening stock and the two purchase lines.
        spjhForm->BitBtn5->click();
    });
    mainForm->runNavigation(S("商品进货"));
    EXPECT_EQ(history, (QStringList{S("15"), S("1.5"), S("1.30×6"), S("1.20×4"), S("1.50×5")}));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(',').toStdString();
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品进退单]")), 3);
}

TEST_F(GoodsWindows, TheTreeAndTheSearchesFilterTheGoods) {
    const qint64 drinks = addCategoryRow(db(), "饮料", 0);
    const qint64 juice = addCategoryRow(db(), "果汁", drinks);
    const qint64 mats = addCategoryRow(db(), "垫子", 0);
    test::addGoods(db(), S("D1"), 0, {{S("父结点"), drinks}});
    test::addGoods(db(), S("J1"), 0, {{S("父结点"), juice}, {S("商品名称"), S("橙汁100%")}});
    test::addGoods(db(), S("M1"), 0, {{S("父结点"), mats}, {S("商品名称"), S("垫_子")}});
    // ids that a contains-match would confuse
    for (int i = 0; i < 9; ++i) addCategoryRow(db(), "其它", 0);
    // 果汁 has id 2, so the first three categories hold 1 to 3, the fillers 4 to 12 and this one 13.
    // A substring match on 1 would list T1 beside D1 when 饮料 is searched.
    const qint64 twelve = addCategoryRow(db(), "第十二", 0);
    test::addGoods(db(), S("T1"), 0, {{S("父结点"), twelve}});
    QStringList seen;
    test::whenShown(S("spxxForm"), [&](QWidget *) {
        TspxxForm *l = spxxForm;
        QTreeWidget *t = l->TreeView1;
        EXPECT_EQ(l->SelectedNodeIndex, -1);
        press(t, node(t, "果汁"));
        seen << shownCodes(l->DBGrid1).join('|') << QString::number(l->SelectedNodeIndex);
        press(t, node(t, "饮料"));  // a node with children leaves the grid
        // Still J1: the press on 饮料 changed the selection but not the filter. The root, pressed
        // next, lifts it and shows all five goods.
        seen << shownCodes(l->DBGrid1).join('|');
        press(t, t->topLevelItem(0));
        seen << QString::number(shownCodes(l->DBGrid1).size());
        press(t, node(t, "第十二"));
        seen << shownCodes(l->DBGrid1).join('|');
        // the category search: the first match depth first, and only its own goods
        l->Edit1->setText(S("饮"));
        // Unlike a press, the search filters on a node that has children: 饮料 gives D1, without J1
        // from its sub-category. A search without a match leaves the current node where it was.
        QTest::keyClick(l->Edit1, Qt::Key_Return);
        seen << t->currentItem()->text(0) << shownCodes(l->DBGrid1).join('|');
        l->Edit1->setText(S("没有"));
        QTest::keyClick(l->Edit1, Qt::Key_Return);
        seen << t->currentItem()->text(0);
        // the goods search, literally
        for (const char *text : {"%", "_", " j1 ", ""}) {
            // As a wildcard % would match all goods; taken literally it finds just 橙汁100%, and _
            // finds 垫_子. The third text shows that blanks are trimmed and case is ignored. An
            // empty text lists everything, so this search also replaces the category filter still
            // set from above.
            l->Edit2->setText(S(text));
            l->BitBtn1->click();
            seen << shownCodes(l->DBGrid1).join('|');
        }
        l->SpeedButton5->click();
    });
    showGoodsList();
    EXPECT_EQ(seen, (QStringList{S("J1"), S("2"), S("J1"), S("5"), S("T1"), S("饮料"), S("D1"), S("饮料"), S("J1"),
                                 S("M1"), S("J1"), S("000000|D1|J1|M1|T1")}));
    // Closing the window also closes the dataset and drops the filter, so the next opening does
    // not inherit a partial list.
    EXPECT_FALSE(spxxForm->ADODS_spxx->isOpen());
    EXPECT_FALSE(spxxForm->ADODS_spxx->filtered());
}

TEST_F(GoodsWindows, CategoryButtonsAskFirstAndKeepTheTreeInStep) {
    const qint64 drinks = addCategoryRow(db(), "饮料", 0);
    addCategoryRow(db(), "果汁", drinks);
    const qint64 mats = addCategoryRow(db(), "垫子", 0);
    test::addGoods(db(), S("M1"), 0, {{S("父结点"), mats}, {S("商品类别"), S("垫子")}});
    addCategoryRow(db(), "空的", 0);
    test::MessageBoxes boxes;
    boxes.answer(false);  // the first delete is cancelled
    QStringList seen;
    test::whenShown(S("spxxForm"), [&](QWidget *) {
        TspxxForm *l = spxxForm;
        QTreeWidget *t = l->TreeView1;
        l->BitBtn4->click();  // nothing selected: nothing
        press(t, t->topLevelItem(0));
        l->BitBtn3->click();  // the root is not renamed
        l->BitBtn4->click();  // nor deleted
        press(t, node(t, "饮料"));
        l->BitBtn4->click();  // cancelled
        // The question comes before the checks: even a category that cannot go is asked about
        // first, and the refusal follows the yes. That explains the alternation of question and
        // refusal in the expected boxes.
        l->BitBtn4->click();  // sub-categories
        press(t, node(t, "垫子"));
        l->BitBtn4->click();  // goods
        test::whenShown(S("editlbForm"), [&](QWidget *) {
            seen << editlbForm->Edit1->text();
            // A name of blanks counts as empty. The editor reports it and stays open, so the
            // second name is entered in the same window; its outer blanks are cut off, as the
            // exact lookup of 瑜伽垫 shows.
            editlbForm->Edit1->setText(S("  "));
            editlbForm->BitBtn1->click();
            editlbForm->Edit1->setText(S(" 瑜伽垫 "));
            editlbForm->BitBtn1->click();
        });
        l->BitBtn3->click();
        seen << node(t, "瑜伽垫")->parent()->text(0);
        // a category under one that holds goods makes it a node with children
        test::whenShown(S("editlbForm"), [&](QWidget *) {
            seen << editlbForm->Edit1->text();
            editlbForm->Edit1->setText(S("厚垫"));
            editlbForm->BitBtn1->click();
        });
        // No node is pressed in between: the renamed category is still selected and becomes the
        // parent. Its id did not change, so 厚垫 is stored with mats as 父结点.
        l->BitBtn2->click();
        seen << QString::number(node(t, "瑜伽垫")->childCount());
        press(t, node(t, "空的"));
        l->BitBtn4->click();
        // After the deletion nothing is selected, which -1 stands for, so another press on the
        // delete button would have no target.
        seen << QString::number(l->SelectedNodeIndex) << (node(t, "空的") ? S("still") : S("gone"));
        l->SpeedButton5->click();
    });
    showGoodsList();
    const QString ask = S("该类别将会被删除，确认吗？");
    EXPECT_EQ(boxes.texts, (QStringList{ask, ask, S("该类别下有子类别，不能删除！"), ask, S("该类别下有货品信息，不能删除！"),
                                        S("类别名称不能为空！"), ask}));
    EXPECT_EQ(seen, (QStringList{S("垫子"), S("所有类别"), S(""), S("1"), S("-1"), S("gone")}));
    EXPECT_EQ(test::scalar(db(), S("select [父结点] from [商品类别] where [类别名称]='厚垫'")), mats);
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品类别]")), 4);
    EXPECT_EQ(test::goodsValue(db(), S("M1"), S("商品类别")).toString(), S("垫子"));  // a rename leaves the goods
}

TEST_F(GoodsWindows, TheEditorsModesAndTheBuiltInRow) {
    const qint64 mats = addCategoryRow(db(), "垫子", 0);
    addCategoryRow(db(), "厚垫", mats);
    test::addGoods(db(), S("M1"), 7.25, {{S("父结点"), mats}, {S("商品类别"), S("垫子")}, {S("是否兑换"), true},
                                        {S("兑换积分"), 30}, {S("预设进价"), 12.5}});
    test::MessageBoxes boxes;
    QStringList seen;
    test::whenShown(S("spxxForm"), [&](QWidget *) {
        TspxxForm *l = spxxForm;
        // Row 0 is the built-in goods. Both buttons answer with a box and open no editor, which is
        // why the editor's callback is registered only after them.
        l->DBGrid1->selectRecord(0);  // 积分换会籍
        l->SpeedButton2->click();
        l->SpeedButton3->click();
        l->DBGrid1->selectRecord(1);
        test::whenShown(S("spxxlrForm"), [&](QWidget *) {
            TspxxlrForm *f = spxxlrForm;
            seen << f->Edit4->text() << f->Edit5->text() << f->CurrencyEdit1->text();
            EXPECT_FALSE(f->Edit2->isEnabled());
            EXPECT_FALSE(f->Edit4->isEnabled());
            EXPECT_TRUE(f->Edit5->isEnabled());
            // M1 counted stock, so this click turns counting off. The saved 是否计库存 becomes 0 while
            // the quantity of 7.25 is left untouched.
            f->CheckBox2->click();  // no stock field in a change
            EXPECT_FALSE(f->Edit4->isEnabled());
            // Turning the exchange off resets the points from 30 to 0 and locks their field; the 0
            // is what gets saved.
            f->CheckBox1->click();
            seen << f->Edit5->text();
            EXPECT_FALSE(f->Edit5->isEnabled());
            // the chooser takes no node with children
            f->SpeedButton2->click();
            f->TreeView1->setCurrentItem(node(f->TreeView1, "垫子"));
            f->BitBtn3->click();
            EXPECT_TRUE(f->Panel1->isVisible());
            f->BitBtn4->click();
            EXPECT_FALSE(f->Panel1->isVisible());
            f->BitBtn1->click();
        });
        l->SpeedButton2->click();
        test::whenShown(S("spxxlrForm"), [&](QWidget *) {
            TspxxlrForm *f = spxxlrForm;
            seen << f->Edit4->text() << f->Edit5->text() << QString::number(f->CategoryId);
            chooseCategory("厚垫");
            // Differs from the existing M1 in case alone and is still refused as taken.
            f->Edit2->setText(S("m1"));
            f->Edit3->setText(S("新垫"));
            f->BitBtn1->click();  // the code is taken
            f->Edit2->setText(S("M2"));
            f->CheckBox2->click();
            // A lone point passes into the field but is no number. Each refusal keeps the editor
            // open with its other values, so every step corrects one field and runs into the next
            // check: code, quantity, price.
            f->Edit4->setText(S("."));
            f->BitBtn1->click();
            f->Edit4->setText(S("3"));
            f->CurrencyEdit1->setText(S("-1"));
            f->BitBtn1->click();
            seen << QString::number(f->isVisible());
            // Cancelled after three refusals, so M2 must not exist and the journal stays empty.
            f->BitBtn2->click();
        });
        l->SpeedButton1->click();
        l->SpeedButton5->click();
    });
    showGoodsList();
    EXPECT_EQ(boxes.texts, (QStringList{S("该商品为系统默认，不能修改！"), S("该商品为系统默认，不能删除！"), S("该商品编号已存在！"),
                                        S("库存数量必须是有效的数字！"), S("进货单价不能小于零！")}));
    EXPECT_EQ(seen, (QStringList{S("7.25"), S("30"), S("12.50"), S("0"), S("0"), S("0"), S("-1"), S("1")}));
    EXPECT_EQ(test::goodsValue(db(), S("M1"), S("兑换积分")).toInt(), 0);
    EXPECT_EQ(test::goodsValue(db(), S("M1"), S("是否计库存")).toInt(), 0);
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), S("M1"), S("数量")).toDouble(), 7.25);
    EXPECT_TRUE(test::goodsValue(db(), S("M2"), S("数量")).isNull());
    EXPECT_EQ(test::scalar(db(), S("select count(*) from [商品进退单]")), 0);
}

TEST_F(GoodsWindows, WithNoCategoryTheEditorTakesTheRootAndTheDeleteAsks) {
    test::addGoods(db(), S("A"), 1);
    test::MessageBoxes boxes;
    boxes.answer(false);
    test::whenShown(S("spxxForm"), [&](QWidget *) {
        TspxxForm *l = spxxForm;
        test::whenShown(S("spxxlrForm"), [&](QWidget *) {
            // The root is accepted here because the tree holds no category and the root thus has
            // no children. B is stored with 父结点 0 and the root's caption as its category.
            chooseCategory("所有类别");
            EXPECT_EQ(spxxlrForm->CategoryId, 0);
            spxxlrForm->Edit2->setText(S("B"));
            spxxlrForm->Edit3->setText(S("毛巾"));
            spxxlrForm->BitBtn1->click();
        });
        l->SpeedButton1->click();
        // Row 0 is the built-in goods, so A is row 1 and the new B comes after it. The cancelled
        // deletion keeps the selection, and the second click asks about the same row.
        l->DBGrid1->selectRecord(1);
        l->SpeedButton3->click();  // cancelled
        l->SpeedButton3->click();
        l->SpeedButton5->click();
    });
    showGoodsList();
    EXPECT_EQ(boxes.texts, (QStringList{S("是否要删除当前记录？"), S("是否要删除当前记录？")}));
    EXPECT_EQ(boxes.captions, (QStringList{S("删除"), S("删除")}));
    EXPECT_TRUE(test::goodsValue(db(), S("A"), S("数量")).isNull());
    EXPECT_EQ(test::goodsValue(db(), S("B"), S("商品类别")).toString(), S("所有类别"));
    EXPECT_EQ(test::goodsValue(db(), S("B"), S("父结点")).toLongLong(), 0);
}
