// Every item of the main window and every button of the front desk, with the
// right its opener checks and what it opens. Every entry has its opener (one
// without would be shown disabled).
#include "app/wiring.h"

#include "access/czsz.h"
#include "access/login.h"
#include "app/mainwindow.h"
#include "coaching/gmsj.h"
#include "coaching/sjgl.h"
#include "coaching/sjxf.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/hydj.h"
#include "expenses/rczc.h"
#include "frontdesk/mrtx.h"
#include "exchange/dhsp.h"
#include "goods/jhcx.h"
#include "goods/kccx.h"
#include "goods/spjh.h"
#include "goods/spth.h"
#include "goods/spxx.h"
#include "goods/xfcx.h"
#include "lockers/hytg.h"
#include "lockers/xzyg.h"
#include "lockers/yggl.h"
#include "lockers/ygsz.h"
#include "lockers/ygxf.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "members/hyczjlreport.h"
#include "members/hycz.h"
#include "members/hyjf.h"
#include "members/hyqj.h"
#include "members/hyqjlr.h"
#include "members/hyxj.h"
#include "members/hyxx.h"
#include "members/hyxxlr.h"
#include "reminders/sjtx.h"
#include "reminders/zjtx.h"
#include "sales/hyth.h"
#include "sales/hyxf.h"
#include "settings/hydjsz.h"
#include "settings/qtsz.h"
#include "settings/srf.h"
#include "settings/userinfo.h"
#include "sms/fsdx.h"
#include "staff/hjgwyj.h"
#include "staff/yuangsz.h"
#include "statistics/dhsptj.h"
#include "statistics/hylf.h"
#include "statistics/hyxftj.h"
#include "statistics/tjbb.h"
#include "statistics/yybb.h"

#include <functional>

namespace yoga {

namespace {
// One row of the navigation wiring, handed to TmainForm::setOpener() field by field. The rows live
// only while wireWindows() runs.
struct Opener {
    QString caption;  // of the navigation item and its menu and toolbar twins
    QString right;    // checked before the opener runs; empty: none
    std::function<void()> open;
};

// One row of the desk panel's wiring. There is no right in it, unlike in Opener, so a handler that
// needs one has to ask for it itself. The control need not be a button, and two controls may share
// one function, as BitBtn18 and DBGrid8 do.
struct Handler {
    QString control;  // a front-desk control by its name
    std::function<void()> run;  // makes its own checks
};

// The rows for the navigation table, each caption once. A caption must be one the table holds:
// setOpener() answers false for an unknown one, and wireWindows() does not look at the answer. The
// lambdas read the window pointers when they run, not when the row is built.
QVector<Opener> openers() {
    // The caption doubles as the name of the right: the row for 数据备份 asks for the right 数据备份.
    // Changing such a caption therefore changes the right that is asked for as well.
    const auto own = [](const QString &caption, std::function<void()> open = {}) {
        return Opener{caption, caption, std::move(open)};
    };
    // An empty right means that no permission is checked: the row for 版权信息 becomes {版权信息, empty,
    // opener} and opens for whoever is logged in.
    const auto free = [](const QString &caption, std::function<void()> open = {}) {
        return Opener{caption, QString(), std::move(open)};
    };
    return {
        // 会员管理
        own(QStringLiteral("会员管理"), [] { showMemberList(); }),
        own(QStringLiteral("会员交费统计"), [] { showPaymentStatistics(); }),
        own(QStringLiteral("事件提醒"), [] { showEventReminders(); }),
        own(QStringLiteral("会员请假管理"), [] { showLeaveList(); }),
        own(QStringLiteral("私教管理"), [] { showCoachingHub(); }),
        // 统计报表
        own(QStringLiteral("会员消费统计"), [] { showConsumptionStatistics(); }),
        own(QStringLiteral("营业报表"), [] { showBusinessReport(); }),
        own(QStringLiteral("衣柜查询管理"), [] { showLockerManagement(); }),
        own(QStringLiteral("员工业绩管理"), [] { showPerformance(); }),
        own(QStringLiteral("兑换商品统计"), [] { showExchangeStatistics(); }),
        own(QStringLiteral("会员来访统计"), [] { showVisitStatistics(); }),
        // 商品设置
        own(QStringLiteral("商品基本信息"), [] { showGoodsList(); }),
        own(QStringLiteral("商品库存查询"), [] { showStockQuery(); }),
        own(QStringLiteral("商品进货"), [] { showPurchases(); }),
        own(QStringLiteral("商品退货"), [] { showPurchaseReturns(); }),
        own(QStringLiteral("商品采购查询"), [] { showPurchaseQuery(); }),
        own(QStringLiteral("商品消费查询"), [] { showSalesQuery(); }),
        // 系统设置
        own(QStringLiteral("会员类型设置"), [] { showCardTypes(); }),
        own(QStringLiteral("衣柜设置"), [] { showLockerSettings(); }),
        own(QStringLiteral("员工设置"), [] { showEmployees(); }),
        own(QStringLiteral("其它设置"), [] { showOtherSettings(TqtszForm::FromMainWindow); }),
        // 系统维护
        own(QStringLiteral("操作权限"), [] { showOperators(); }),
        own(QStringLiteral("数据备份"), [] { showBackup(); }),
        own(QStringLiteral("数据恢复"), [] { showRestore(); }),
        own(QStringLiteral("数据压缩"), [] { showCompaction(); }),
        own(QStringLiteral("数据清理"), [] { showCleanup(); }),
        // 帮助信息 and the menu's own items
        free(QStringLiteral("版权信息"), [] { bqxxForm->exec(); }),
        free(QStringLiteral("系统介绍"), [] { xtjsForm->exec(); }),
        free(QStringLiteral("设置输入法"), [] { srfForm->exec(); }),
        free(QStringLiteral("操作手册"), [] { openManual(mainForm); }),
        free(QStringLiteral("退出系统"), [] { mainForm->confirmExit(); }),
        // the toolbar's own items
        own(QStringLiteral("日常支出"), [] { showExpenses(); }),
        free(QStringLiteral("统计报表"), [] { showStatisticsHub(); }),
        free(QStringLiteral("每日提醒"), [] { openDailyReminders(); }),
        free(QStringLiteral("短信群发"), [] { showSmsWindow(); }),
        free(QStringLiteral("更改密码"),
             [] {
                 // The operator's name is fetched at each click. At wiring time the login may
                 // still be waiting for the password, and the operator can change later through
                 // 换班登录.
                 changemmForm->prepare(OperatorName());
                 changemmForm->exec();
             }),
        free(QStringLiteral("用户信息"), [] { userinfoForm->open_(); }),
        free(QStringLiteral("换班登录"),
             [] {
                 // The same window object serves every shift change, so it is prepared anew each
                 // time, and before exec(), which returns only when the window is closed.
                 reloginForm->prepare();
                 reloginForm->exec();
             }),
    };
}

// The rows for the desk panel, keyed by the control's name. Functions that need no argument are
// named directly; members of the panel are reached through a lambda.
QVector<Handler> handlers() {
    // The lambdas keep this pointer value, not the global. The panel must exist before the call,
    // and a panel made anew needs the wiring run again, which makeNextWindow() does in each new
    // round of windows.
    TDeskPanel *d = deskPanel;
    return {
        {QStringLiteral("BitBtn1"), [d] { d->BitBtn1Click(); }},
        {QStringLiteral("BitBtn2"), AddMemberButton},
        {QStringLiteral("BitBtn3"), ModifyMemberButton},
        {QStringLiteral("BitBtn4"), [d] { d->ClearMemberPanel(); }},
        {QStringLiteral("SpeedButton1"), [d] { d->SpeedButton1Click(); }},
        {QStringLiteral("SpeedButton2"), [d] { LockerButton(d->PopupMenu1); }},
        {QStringLiteral("N40"), RenewLockerFromDesk},
        {QStringLiteral("N41"), ReturnLockerFromDesk},
        {QStringLiteral("N43"), [d] { d->N43Click(); }},
        {QStringLiteral("N44"), [d] { d->N44Click(); }},
        {QStringLiteral("BitBtn5"), [] { CheckInButton(); }},
        {QStringLiteral("N42"), [] { DeleteVisit(); }},
        {QStringLiteral("BitBtn6"), OpenSaleFromFrontDesk},
        {QStringLiteral("BitBtn19"), OpenReturnFromFrontDesk},
        {QStringLiteral("BitBtn7"), OpenPaymentFromFrontDesk},
        {QStringLiteral("BitBtn8"), PrintPaymentHistory},
        {QStringLiteral("BitBtn13"), OpenPurchaseFromFrontDesk},
        {QStringLiteral("BitBtn15"), OpenLessonsFromFrontDesk},
        {QStringLiteral("BitBtn9"), AddReminderFromFrontDesk},
        {QStringLiteral("BitBtn10"), DeleteReminderFromFrontDesk},
        {QStringLiteral("BitBtn11"), ExchangeFromFrontDesk},
        {QStringLiteral("BitBtn12"), DeleteExchangeFromFrontDesk},
        {QStringLiteral("BitBtn16"), LeaveFromFrontDesk},
        {QStringLiteral("BitBtn17"), DeleteLeaveFromFrontDesk},
        {QStringLiteral("BitBtn18"), EndLeaveFromFrontDesk},
        {QStringLiteral("DBGrid8"), EndLeaveFromFrontDesk},
    };
}
}  // namespace

// Connects windows that otherwise do not know each other; makeNextWindow() calls it once per
// round, after the last window is made. The main window, the desk panel and the login window must
// all exist by then.
void wireWindows() {
    for (const Opener &o : openers()) mainForm->setOpener(o.caption, o.right, o.open);
    for (const Handler &h : handlers()) deskPanel->setHandler(h.control, h.run);
    // Only registers the function, nothing opens here. It is neither a navigation caption nor a
    // desk control, so it has no row in the two tables.
    setSmsWindowOpener(showSmsWindowWithNumbers);
    // Before this line has run, the login has no way on to the main window. A password accepted
    // early is covered by finishWindows(), which startToLogin() gives to the login window as
    // beforeMainWindow and which makes the missing windows and so reaches this wiring.
    LoginForm->afterLogin = [] { mainForm->afterLogin(); };
}

}  // namespace yoga
