// What an operator sees on a small screen: every window fits it, and the
// grids show their texts whole.
#include "access/czsz.h"
#include "coaching/gmsj.h"
#include "coaching/sjgl.h"
#include "coaching/sjxf.h"
#include "data/korvtdm.h"
#include "exchange/dhsp.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/mrtx.h"
#include "frontdesk/reminders.h"
#include "goods/spjh.h"
#include "lockers/yggl.h"
#include "reminders/sjtx.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/style.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Room for a window's own area under a title bar on a 1366×768 screen.
const QSize kSmallScreen(1366, 768 - 30);

// The cells whose text the column cuts (a text beyond the widest a column
// grows excepted), as "row column: text".
QStringList cutCells(const ui::DBGrid *grid) {
    QStringList cut;
    const Dataset *ds = grid->dataset();
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < ds->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        for (int r = 0; r < ds->rowCount(); ++r) {
            const QString text = grid->cellText(r, ds->columns().at(c));
            if (fm.horizontalAdvance(text) + 4 > grid->columnWidth(c) && grid->columnWidth(c) < ui::DBGrid::kWidestFit)
                cut << QStringLiteral("%1 %2: %3").arg(r).arg(ds->columns().at(c), text);
        }
    }
    return cut;
}
}  // namespace

class SmallScreen : public test::WindowTest {
protected:
    void SetUp() override {
        test::WindowTest::SetUp();
        ui::applyApplicationStyle();
    }
};

TEST_F(SmallScreen, EveryWindowOpensWithinIt) {
    int checked = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().isEmpty() || w->isVisible()) continue;
        w->show();
        QApplication::processEvents();
        // a maximized window takes the screen it is given: what it needs must fit
        const QSize shown = (w->windowState() & Qt::WindowMaximized) ? w->minimumSizeHint() : w->size();
        w->hide();
        ++checked;
        EXPECT_LE(shown.width(), kSmallScreen.width()) << w->objectName().toStdString();
        EXPECT_LE(shown.height(), kSmallScreen.height()) << w->objectName().toStdString();
    }
    EXPECT_GT(checked, 100);
}

// Whatever the query type, its buttons stay on the screen.
TEST_F(SmallScreen, TheEventReminderQueryAndItsButtonsFit) {
    sjtxForm->prepare();
    sjtxForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sjtxForm));
    for (int type = 0; type < sjtxForm->ComboBox1->count(); ++type) {
        SCOPED_TRACE(type);
        sjtxForm->ComboBox1->setCurrentIndex(type);
        QApplication::processEvents();
        EXPECT_LE(sjtxForm->width(), kSmallScreen.width());
        for (QWidget *b : {sjtxForm->BitBtn5, sjtxForm->BitBtn6, sjtxForm->BitBtn7})
            EXPECT_LE(b->mapTo(sjtxForm, QPoint(b->width(), 0)).x(), kSmallScreen.width()) << b->objectName().toStdString();
    }
    sjtxForm->reject();
}

TEST_F(SmallScreen, TheGridsShowTheirTextsWhole) {
    Db &d = db();
    const QString card = q("100001"), item = q("哈他瑜伽私教");
    test::addMember(d, card, {{q("会员积分"), 5000}});
    test::addStaff(d, q("王教练"), q("教练"));
    test::addLessonPackage(d, card, 10, {{q("项目名称"), item}, {q("有效日期"), q("2027-12-31 00:00:00")}});
    test::insertRow(d, q("私教消费"),
                    {{q("消费日期"), q("2026-12-21 00:00:00")}, {q("会员卡号"), card}, {q("会员姓名"), q("会员100001")},
                     {q("消费数量"), 1}, {q("购买单价"), 356.8}, {q("总金额"), 356.8}, {q("教练"), q("王教练")},
                     {q("项目名称"), item}});
    test::insertRow(d, q("衣柜出租"),
                    {{q("会员卡号"), card}, {q("衣柜编号"), q("A01")}, {q("登记日期"), q("2026-12-21 10:30:45")},
                     {q("出租状态"), q("租用")}, {q("租金"), 8000}, {q("押金"), 100}});
    test::insertRow(d, q("会员登记"), {{q("会员卡号"), card}, {q("登记时间"), q("2026-12-20 08:30:00")}, {q("操作员"), q("超级用户")}});
    test::insertRow(d, q("会员充值"),
                    {{q("充值日期"), q("2026-12-20 09:15:00")}, {q("会员卡号"), card}, {q("充值金额"), 8000},
                     {q("优惠金额"), 500}, {q("实际存入金额"), 7500}, {q("充值说明"), q("会员交费")}});
    test::addEventReminder(d, card, 0, q("2026-12-21 15:00:00"), q("提醒会员续费年卡并领取礼品"));
    test::addGoods(d, q("P001"), 1234.5, {{q("商品名称"), q("瑜伽垫")}, {q("预设进价"), 80}});

    deskPanel->Edit1->setText(card);
    QTest::keyClick(deskPanel->Edit1, Qt::Key_Return);
    RebuildDailyReminders(d, readReminderDays(d), test::kToday);
    mrtxForm->prepare();
    ygglForm->prepare();
    ygglForm->PageControl1->setCurrentIndex(1);
    dhspForm->prepare();
    test::insertRow(d, q("临时兑换商品"),
                    {{q("序号"), 1}, {q("商品编号"), q("000000")}, {q("商品名称"), q("积分换会籍")}, {q("数量"), 1},
                     {q("兑换积分"), 300}, {q("备注"), q("会籍增加30天，截止日期到2027-02-07")}});
    korvtDMForm->ADODS_tmpdhsp->reopen();
    sjglForm->prepare();
    sjxfForm->prepareFromFrontDesk();
    gmsjForm->prepareFromFrontDesk();
    spjhForm->prepare();

    const ui::DBGrid *grids[] = {deskPanel->DBGrid1, deskPanel->DBGrid3, deskPanel->DBGrid4, deskPanel->DBGrid6,
                                 deskPanel->DBGrid7, mrtxForm->DBGrid4, ygglForm->DBGrid2, dhspForm->DBGrid2,
                                 sjglForm->DBGrid1, sjglForm->DBGrid2, sjglForm->DBGrid3, sjglForm->DBGrid4,
                                 sjxfForm->DBGrid1, gmsjForm->DBGrid1, spjhForm->DBGrid1, spjhForm->DBGrid2};
    for (const ui::DBGrid *g : grids) {
        SCOPED_TRACE((g->window()->objectName() + '.' + g->objectName()).toStdString());
        EXPECT_GT(g->dataset()->rowCount(), 0);
        EXPECT_EQ(cutCells(g), QStringList());
    }
    EXPECT_EQ(deskPanel->DBGrid7->cellText(0, q("项目名称")), item);

    // the goods beside the category tree: every column in view, none behind the scroll bar
    spjhForm->PageControl1->setCurrentIndex(1);
    spjhForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spjhForm));
    EXPECT_EQ(spjhForm->DBGrid2->horizontalScrollBar()->maximum(), 0);
    spjhForm->hide();
}
