// Every way to a guarded function passes its right: the navigation and its
// twins, the front desk's buttons, the lists and hubs that open the same
// dialogs. Refused, nothing opens and nothing is asked; granted, the same
// step goes on to its window or its question.
#include "access/login.h"
#include "access/permissions.h"
#include "app/mainwindow.h"
#include "coaching/sjgl.h"
#include "data/korvtdm.h"
#include "exchange/jfdhhj.h"
#include "members/hycz.h"
#include "members/hyqj.h"
#include "members/hyxx.h"
#include "reminders/sjtx.h"
#include "statistics/tjbb.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;
const QString kQuestion = QStringLiteral("是否要删除当前记录？");

// The dialogs a step opens, by name, each closed (Cancel) as soon as it is
// up; message boxes are left to test::MessageBoxes.
class Dialogs {
public:
    Dialogs() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || qobject_cast<QMessageBox *>(d)) return;
            opened << d->objectName();
            d->reject();
        });
        timer.start(5);
    }
    QStringList opened;

private:
    QTimer timer;
};

// What a path does once its right passes: opens a window, or asks before it deletes.
enum class Then { Opens, Asks };

struct Path {
    QString way;    // for the failure message
    QString right;  // 系统功能名称
    std::function<void()> step;
    Then then;
};
}  // namespace

class RightPaths : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::addCardType(db(), q("年卡"), 0, 365);
        test::addMember(db(), q("0008"), {{q("会员类型"), q("年卡")}, {q("开卡日期"), kToday.addDays(-10)},
                                          {q("到期日期"), kToday.addDays(200)}, {q("会员积分"), 500}});
        // a leave that has not started (it may be ended and deleted), recorded today
        test::insertRow(db(), q("会员请假"), {{q("会员卡号"), q("0008")}, {q("请假日期"), kToday},
                                               {q("开始日期"), kToday.addDays(1)}, {q("结束日期"), kToday.addDays(10)},
                                               {q("请假天数"), 9}});
        test::addEventReminder(db(), q("0008"), 0, kToday.toString(q("yyyy-MM-dd")) + q(" 09:00:00"), q("回访"));
        test::insertRow(db(), q("兑换商品"), {{q("会员卡号"), q("0008")}, {q("商品编号"), q("000000")},
                                               {q("商品名称"), q("积分换会籍")}, {q("兑换日期"), kToday},
                                               {q("数量"), 1}, {q("兑换积分"), 10}});
        test::insertRow(db(), q("操作人员"), {{q("操作人员"), q("张三")}});
    }
    // The member shown and every list as its opener leaves it, each on its
    // first row, before each step (a window closed empties its list).
    void prepareLists() {
        deskPanel->LoadMemberPanel(q("0008"));
        hyxxForm->prepare();
        hyqjForm->prepare();
        sjtxForm->prepare();
        hyczForm->prepare();
        for (ui::DBGrid *g : {deskPanel->DBGrid5, deskPanel->DBGrid8, hyxxForm->DBGrid1, hyqjForm->DBGrid1,
                              sjtxForm->DBGrid1, sjtxForm->DBGrid2})
            g->selectRecord(0);
        ui::DBGrid *reminders = deskPanel->DBGrid4;  // the event reminder, not the birthday or expiry rows
        for (int i = 0; i < reminders->dataset()->rowCount(); ++i)
            if (reminders->dataset()->row(i).str(q("提醒内容")) == q("回访")) reminders->selectRecord(i);
    }
    void grant(const QString &right, bool on) {
        db().exec(q("delete from [工作人员操作权限] where [操作人员]='张三'"));
        if (on)
            test::insertRow(db(), q("工作人员操作权限"), {{q("操作人员"), q("张三")}, {q("系统功能名称"), right},
                                                           {q("操作权限"), true}});
    }
    qint64 rows(const char *table) { return test::scalar(db(), q("select count(*) from [") + q(table) + q("]")); }
};

TEST_F(RightPaths, EveryWayToAGuardedFunctionChecksItsRightWithItsRefusal) {
    QVector<Path> paths;
    // The main window's items, menu and toolbar twins run the same opener.
    for (const QString &caption : mainForm->navigationCaptions())
        if (!refusalText(caption).isEmpty())
            paths.append({q("导航 ") + caption, caption, [caption] { mainForm->runNavigation(caption); }, Then::Opens});
    const auto click = [](QPushButton *b) { return [b] { b->click(); }; };
    const QVector<Path> others = {
        {q("前台 添加会员"), q("添加会员"), click(deskPanel->BitBtn2), Then::Opens},
        {q("前台 修改会员"), q("修改会员"), click(deskPanel->BitBtn3), Then::Opens},
        {q("前台 健身登记"), q("学员登记"), click(deskPanel->BitBtn5), Then::Opens},
        {q("前台 增加消费"), q("增加消费"), click(deskPanel->BitBtn6), Then::Opens},
        {q("前台 会员退货"), q("会员退货"), click(deskPanel->BitBtn19), Then::Opens},
        {q("前台 增加交费"), q("增加交费"), click(deskPanel->BitBtn7), Then::Opens},
        {q("前台 购买私教"), q("购买私教"), click(deskPanel->BitBtn13), Then::Opens},
        {q("前台 增加提醒"), q("增加提醒"), click(deskPanel->BitBtn9), Then::Opens},
        {q("前台 删除提醒"), q("删除提醒"), click(deskPanel->BitBtn10), Then::Asks},
        {q("前台 兑换商品"), q("增加兑换商品"), click(deskPanel->BitBtn11), Then::Opens},
        {q("前台 删除兑换"), q("删除兑换商品"), click(deskPanel->BitBtn12), Then::Asks},
        {q("前台 会员请假"), q("会员请假"), click(deskPanel->BitBtn16), Then::Opens},
        {q("前台 删除请假"), q("删除请假"), click(deskPanel->BitBtn17), Then::Asks},
        {q("前台 会员销假"), q("会员销假"), click(deskPanel->BitBtn18), Then::Opens},
        {q("前台 双击请假"), q("会员销假"), [] { Q_EMIT deskPanel->DBGrid8->recordDoubleClicked(0); }, Then::Opens},
        {q("会员列表 添加会员"), q("添加会员"), click(hyxxForm->SpeedButton1), Then::Opens},
        {q("会员列表 修改会员"), q("修改会员"), click(hyxxForm->SpeedButton2), Then::Opens},
        {q("会员列表 双击"), q("修改会员"),
         [] { Q_EMIT hyxxForm->DBGrid1->doubleClicked(hyxxForm->DBGrid1->currentIndex()); }, Then::Opens},
        {q("会员列表 会员交费"), q("增加交费"), click(hyxxForm->SpeedButton4), Then::Opens},
        {q("交费统计 会员交费"), q("增加交费"), click(hyczForm->SpeedButton2), Then::Opens},
        {q("请假列表 增加"), q("会员请假"), click(hyqjForm->SpeedButton1), Then::Opens},
        {q("请假列表 销假"), q("会员销假"), click(hyqjForm->SpeedButton2), Then::Opens},
        {q("请假列表 双击"), q("会员销假"), [] { Q_EMIT hyqjForm->DBGrid1->recordDoubleClicked(0); }, Then::Opens},
        {q("请假列表 删除"), q("删除请假"), click(hyqjForm->SpeedButton3), Then::Asks},
        {q("事件提醒 添加提醒"), q("增加提醒"), click(sjtxForm->BitBtn2), Then::Opens},
        {q("事件提醒 删除提醒"), q("删除提醒"), click(sjtxForm->BitBtn4), Then::Asks},
        {q("私教管理 购买私教"), q("购买私教"), click(sjglForm->SpeedButton1), Then::Opens},
        {q("统计报表 会员消费统计"), q("会员消费统计"), click(tjbbForm->fcShapeBtn1), Then::Opens},
        {q("统计报表 营业报表"), q("营业报表"), click(tjbbForm->fcShapeBtn2), Then::Opens},
        {q("统计报表 衣柜查询管理"), q("衣柜查询管理"), click(tjbbForm->fcShapeBtn3), Then::Opens},
        {q("统计报表 员工业绩管理"), q("员工业绩管理"), click(tjbbForm->fcShapeBtn4), Then::Opens},
        {q("统计报表 兑换商品统计"), q("兑换商品统计"), click(tjbbForm->fcShapeBtn5), Then::Opens},
        {q("统计报表 会员来访统计"), q("会员来访统计"), click(tjbbForm->fcShapeBtn6), Then::Opens},
        {q("积分换会籍 设置"), q("其它设置"), [] { jfdhhjForm->Label6Click(); }, Then::Opens},
    };
    paths += others;
    ASSERT_EQ(paths.size() - others.size(), 27);

    setOperatorName(q("张三"));
    const qint64 leaves = rows("会员请假"), reminders = rows("事件提醒"), exchanges = rows("兑换商品");
    for (const Path &p : paths) {
        const std::string way = p.way.toStdString();
        for (const bool granted : {false, true}) {
            grant(p.right, granted);
            prepareLists();
            test::MessageBoxes boxes;
            boxes.answer(false);  // a deletion's question is cancelled
            Dialogs dialogs;
            p.step();
            const std::string asked = boxes.texts.join(QLatin1Char('|')).toStdString();
            if (!granted) {
                EXPECT_EQ(asked, refusalText(p.right).toStdString()) << way;
                EXPECT_EQ(dialogs.opened.size(), 0) << way;
            } else if (p.then == Then::Opens) {
                EXPECT_EQ(asked, "") << way;
                EXPECT_EQ(dialogs.opened.size(), 1) << way;
            } else {
                EXPECT_EQ(asked, kQuestion.toStdString()) << way;
            }
        }
    }
    EXPECT_EQ(rows("会员请假"), leaves);
    EXPECT_EQ(rows("事件提醒"), reminders);
    EXPECT_EQ(rows("兑换商品"), exchanges);
}
