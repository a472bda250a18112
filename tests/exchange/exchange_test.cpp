// The exchange through the windows: from the front desk's "增加商品" to the
// saved exchange shown on the desk, the days dialog with its link to the
// rate, and "删除商品".
#include "access/session.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "exchange/dhsp.h"
#include "exchange/jfdhhj.h"
#include "exchange/zjdhsp.h"
#include "frontdesk/deskpanel.h"
#include "goods/basket.h"
#include "settings/qtsz.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace yoga;

namespace {
// Source literals are UTF-8, so Chinese column names and texts pass through here before they are
// compared with a QString or used as a key.
QString q(const char *s) { return QString::fromUtf8(s); }

// Selects the row of a grid whose column holds the text.
void select(ui::DBGrid *grid, const char *column, const char *text) {
    // Rows are scanned from the top and the first match wins, so where two rows hold the same text
    // the upper one is selected.
    for (int i = 0; i < grid->dataset()->rowCount(); ++i)
        if (grid->dataset()->row(i).str(q(column)) == q(text)) return grid->selectRecord(i);
    // Reports the failure without ending the test, so the steps after it run on whatever row was
    // selected before.
    ADD_FAILURE() << "no row " << text;
}
}  // namespace

// Two members set against each other: M1 has an opened card and points to spare, M2 has an
// unopened card and exactly enough points for five cups. Expected balances and dates in the tests
// are worked out from these rows.
class ExchangeWindows : public test::WindowTest {
protected:
    // The base fixture is set up before any row is written through db().
    void SetUp() override {
        WindowTest::SetUp();
        // 500 points and an expiry of 2027-01-01 are where the sums of the first test start.
        test::addMember(db(), q("M1"), {{q("会员姓名"), q("张三")}, {q("会员积分"), 500}, {q("会员类型"), q("年卡")},
                                        {q("开卡日期"), QDate(2026, 1, 1)}, {q("到期日期"), QDate(2027, 1, 1)}});
        test::addMember(db(), q("M2"), {{q("会员积分"), 50}});  // not opened yet
        // Three in stock at 10 points each. X1 below is given no 是否兑换, and the first test expects
        // it to be missing from the list of goods.
        test::addGoods(db(), q("W1"), 3, {{q("商品名称"), q("水杯")}, {q("是否兑换"), true}, {q("兑换积分"), 10}});
        test::addGoods(db(), q("X1"), 3, {{q("商品名称"), q("不兑换")}});
    }
    // Adds the selected goods of the exchange window; fn fills the editor shown.
    void add(const char *goods, const char *editor, std::function<void()> fn) {
        // The editor's handler must be armed before the click that opens it. By the time the click
        // returns the dialog has come and gone, which is why shown can be checked right after it
        // and why the handler may hold locals by reference.
        select(dhspForm->DBGrid1, "商品名称", goods);
        bool shown = false;
        test::whenShown(q(editor), [&](QWidget *w) {
            shown = true;
            fn();
            // An editor that refused its input stays open, so it is rejected here to let the click
            // return. The cast needs every editor named by a caller to be a QDialog.
            if (w->isVisible()) static_cast<QDialog *>(w)->reject();  // refused
        });
        dhspForm->BitBtn1->click();
        EXPECT_TRUE(shown) << editor;
    }
    QString shown(QLabel *l) { return l->text(); }
};

// One exchange carried from the desk to the database and partly back: 500 points less 20 for two
// cups and 100 for days leaves 380, and deleting the days line returns 100 for 480.
TEST_F(ExchangeWindows, AtTheDeskPointsBuyGoodsAndDaysAndADeletionGivesThemBack) {
    deskPanel->LoadMemberPanel(q("M1"));
    test::MessageBoxes boxes;
    bool opened = false;
    // Runs while the click on BitBtn11 further down is still in progress, so everything inside
    // happens before that click returns. Its flag proves afterwards that the window came up at
    // all.
    test::whenShown(q("dhspForm"), [&](QWidget *) {
        opened = true;
        EXPECT_EQ(dhspForm->Label6->text(), q("M1"));
        EXPECT_EQ(dhspForm->Label7->text(), q("张三"));
        EXPECT_EQ(dhspForm->Label8->text(), q("500分"));
        EXPECT_EQ(dhspForm->Label9->text(), q("年卡"));
        // 000000 is the line that trades points for days. It stands in the same list as the goods,
        // while X1 is left out.
        EXPECT_EQ(test::shownValues(*dhspForm->ADODS_kdhsp, q("商品编号")), (QStringList{q("000000"), q("W1")}));
        // Part of the name is enough to match 水杯, and the filter drops the days line too. It is
        // cleared again because the second add has to find that line.
        dhspForm->Edit1->setText(q("杯"));
        EXPECT_EQ(test::shownValues(*dhspForm->ADODS_kdhsp, q("商品编号")), QStringList{q("W1")});
        dhspForm->Edit1->clear();

        add("水杯", "zjdhspForm", [] {
            TzjdhspForm *e = zjdhspForm;
            EXPECT_EQ(e->Label6->text(), q("W1"));
            EXPECT_EQ(e->Edit1->text(), q("1"));
            EXPECT_EQ(e->Edit2->text(), q("10"));
            EXPECT_FALSE(e->Edit2->isEnabled());
            // The points follow the quantity at once, 2 × 10 = 20, and their field is disabled, so
            // quantity is the only way to change them.
            e->Edit1->setText(q("2"));
            EXPECT_EQ(e->Edit2->text(), q("20"));
            e->Edit3->setText(q("生日礼"));
            e->BitBtn1->click();
        });
        add("积分换会籍", "jfdhhjForm", [&] {
            TjfdhhjForm *d = jfdhhjForm;
            // Still 500 although a line of 20 points is already in the basket: lines not yet saved
            // are not taken off the figure shown here.
            EXPECT_EQ(d->Label7->text(), q("500分"));
            EXPECT_EQ(d->Label8->text(), q("使用100积分可换10天会籍"));  // the new database's rate
            EXPECT_EQ(d->Label9->text(), q("会籍增加0天，截止日期到2027-01-01"));
            // the rate changed on the spot: the line at once, the result at the next edit
            test::whenShown(q("qtszForm"), [](QWidget *) {
                EXPECT_EQ(qtszForm->CallerMode, TqtszForm::FromPointsDialog);
                qtszForm->Edit2->setText(q("30"));
                qtszForm->BitBtn1->click();
            });
            // Opens the settings window, whose handler has to be armed first. The rate saved there
            // goes from 10 to 30 days per 100 points.
            d->Label6Click();
            EXPECT_EQ(d->Label8->text(), q("使用100积分可换30天会籍"));
            EXPECT_EQ(d->Label9->text(), q("会籍增加0天，截止日期到2027-01-01"));
            // 600 is above the 500 held, so the dialog refuses it and stays up for a second try.
            d->Edit1->setText(q("600"));
            d->BitBtn1->click();  // refused: more than the member has
            EXPECT_TRUE(d->isVisible());
            // 100 points at the new rate give 30 days, and 2027-01-01 plus 30 days is 2027-01-31.
            d->Edit1->setText(q("100"));
            EXPECT_EQ(d->Label9->text(), q("会籍增加30天，截止日期到2027-01-31"));
            d->BitBtn1->click();
        });
        // Basket lines keep the order in which they were added, the cups first.
        EXPECT_EQ(test::shownValues(*korvtDMForm->ADODS_tmpdhsp, q("兑换积分")), (QStringList{q("20"), q("100")}));
        dhspForm->BitBtn3->click();
    });
    deskPanel->BitBtn11->click();
    ASSERT_TRUE(opened);
    // Two boxes in all: the rate being saved, then the refusal of 600. Saving the exchange itself
    // raises none.
    EXPECT_EQ(boxes.texts, (QStringList{q("设置保存成功！"), q("兑换积分不能大于可用积分！")}));
    EXPECT_FALSE(dhspForm->isVisible());
    // 500 - 20 - 100 = 380. The desk shows the new balance and expiry without the member being
    // loaded again.
    EXPECT_EQ(shown(deskPanel->Label31), q("380分"));
    EXPECT_EQ(shown(deskPanel->Label34), q("2027-01-31"));
    // The days line carries the dialog's result text as its remark, while the cups carry the
    // remark typed in the editor.
    EXPECT_EQ(test::shownValues(*deskPanel->DBGrid5->dataset(), q("备注")),
              (QStringList{q("会籍增加30天，截止日期到2027-01-31"), q("生日礼")}));  // newest first
    // Three in stock less the two exchanged.
    EXPECT_DOUBLE_EQ(test::goodsValue(db(), q("W1"), q("数量")).toDouble(), 1);

    // "删除商品" on the days: asked first; Cancel keeps it
    select(deskPanel->DBGrid5, "商品名称", "积分换会籍");
    // Queues a Cancel for the next box only. The second deletion below queues nothing and is
    // carried out, so an unanswered box counts as confirmed.
    boxes.answer(false);
    deskPanel->BitBtn12->click();
    EXPECT_EQ(boxes.last(), q("是否要删除当前记录？"));
    EXPECT_EQ(boxes.captions.last(), q("删除"));
    EXPECT_EQ(deskPanel->DBGrid5->dataset()->rowCount(), 2);
    // Chosen again by its text, so the deletion does not depend on the selection surviving the
    // cancelled attempt.
    select(deskPanel->DBGrid5, "商品名称", "积分换会籍");
    deskPanel->BitBtn12->click();
    // 380 + 100 = 480, and the 30 days come off the expiry again. The cups and their 20 points are
    // untouched.
    EXPECT_EQ(shown(deskPanel->Label31), q("480分"));
    EXPECT_EQ(shown(deskPanel->Label34), q("2027-01-01"));
    EXPECT_EQ(test::memberValue(db(), q("M1"), q("到期日期")).toString(), q("2027-01-01 00:00:00"));
    EXPECT_EQ(test::shownValues(*deskPanel->DBGrid5->dataset(), q("商品编号")), QStringList{q("W1")});
}

// Message texts pile up over the whole test, so the later checks look at the tail of the list or
// skip the first entry.
TEST_F(ExchangeWindows, RefusalsLeaveTheMemberAsHeWas) {
    test::MessageBoxes boxes;
    // No member is loaded yet, so the click ends in a message instead of the exchange window.
    deskPanel->BitBtn11->click();
    EXPECT_EQ(boxes.texts, QStringList{q("请首先选择会员！")});
    deskPanel->BitBtn12->click();  // no exchange listed: nothing
    EXPECT_EQ(boxes.texts.size(), 1);

    deskPanel->LoadMemberPanel(q("M2"));
    bool opened = false;
    test::whenShown(q("dhspForm"), [&](QWidget *) {
        opened = true;
        select(dhspForm->DBGrid1, "商品名称", "积分换会籍");
        // Clicked directly rather than through add, because add fails when no editor appears and
        // here none may.
        dhspForm->BitBtn1->click();  // not opened: refused before the dialog
        // Three separate lines of the same goods, 30 + 10 + 20 = 60 points, which is more than the
        // 50 held until one line is removed.
        for (const char *quantity : {"3", "1", "2"})
            add("水杯", "zjdhspForm", [quantity] {
                zjdhspForm->Edit1->setText(q(quantity));
                zjdhspForm->BitBtn1->click();
            });
        // Records count from 0, so this is the second line, the one with quantity 1.
        dhspForm->DBGrid2->selectRecord(1);
        dhspForm->BitBtn2->click();  // the line of 1 goes, the rest renumbered
        EXPECT_EQ(test::shownValues(*korvtDMForm->ADODS_tmpdhsp, q("序号")), (QStringList{q("1"), q("2")}));
        // Quantities 3 and 2 remain, worth 30 + 20 = 50 points.
        EXPECT_EQ(test::shownValues(*korvtDMForm->ADODS_tmpdhsp, q("数量")), (QStringList{q("3"), q("2")}));
        dhspForm->BitBtn3->click();  // 50 points buy exactly 50
        EXPECT_FALSE(dhspForm->isVisible());
    });
    deskPanel->BitBtn11->click();
    ASSERT_TRUE(opened);
    // The first entry is the message about choosing a member, checked above. The question comes
    // from removing the basket line.
    EXPECT_EQ(boxes.texts.mid(1), (QStringList{q("该会员卡尚未开卡，请在开卡后兑换！"), q("是否要删除当前记录？")}));
    EXPECT_EQ(shown(deskPanel->Label31), q("0分"));

    // one point more than the member holds: nothing written, the window stays
    opened = false;
    // The balance is 0 by now and a single cup costs 10, so saving is refused and the window has
    // to be left through BitBtn4.
    test::whenShown(q("dhspForm"), [&](QWidget *) {
        opened = true;
        add("水杯", "zjdhspForm", [] { zjdhspForm->BitBtn1->click(); });
        dhspForm->BitBtn3->click();
        EXPECT_TRUE(dhspForm->isVisible());
        dhspForm->BitBtn4->click();
    });
    deskPanel->BitBtn11->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(boxes.last(), q("兑换商品所需积分大于余额积分，不能兑换！"));
    // The two lines of the first exchange and nothing from the refused one.
    EXPECT_EQ(test::rowsOfCard(db(), q("兑换商品"), q("M2")), 2);

    // an operator without the rights
    setOperatorName(q("张三"));
    // Both rights are checked on the click itself: neither the exchange window nor the delete
    // question appears, just one refusal each.
    deskPanel->BitBtn11->click();
    select(deskPanel->DBGrid5, "商品编号", "W1");
    deskPanel->BitBtn12->click();
    EXPECT_EQ(boxes.texts.mid(boxes.texts.size() - 2),
              (QStringList{q("对不起，您无权进行增加兑换商品操作！"), q("对不起，您无权进行删除兑换商品操作！")}));
    EXPECT_EQ(test::rowsOfCard(db(), q("兑换商品"), q("M2")), 2);
}
