// Every item of the main window and every button of the front desk, and
// what it opens. Every entry has its opener (one without would be shown
// disabled); a guarded one checks its own right.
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
// One row of the table that fills the navigation. The caption is the key and has to match the
// navigation table exactly: setOpener() returns false for a caption it does not know, and an entry
// that receives no opener stays disabled.
struct Opener {
    QString caption;  // of the navigation item and its menu and toolbar twins
    std::function<void()> open;  // checks the right of its window itself
};

// The same idea for the desk panel, keyed by the name of the control and not by a visible caption,
// so changing a button's text does not touch this table.
struct Handler {
    QString control;  // a front-desk control by its name
    std::function<void()> run;  // makes its own checks
};

// A guarded window opens through its own opener, which checks the window's
// right: the navigation, its menu and toolbar twins and the statistics hub
// pass the same check with the same refusal.
QVector<Opener> openers() {
    // Functions that need no arguments stand here by name; lambdas wrap calls on a window or with
    // an argument. These lambdas read the window's global pointer when the user opens the entry,
    // not when the table is built, so building the table touches no window.
    return {
        // 会员管理
        {QStringLiteral("会员管理"), openMemberList},
        {QStringLiteral("会员交费统计"), openPaymentStatistics},
        {QStringLiteral("事件提醒"), openEventReminders},
        {QStringLiteral("会员请假管理"), openLeaveList},
        {QStringLiteral("私教管理"), openCoachingHub},
        // 统计报表
        {QStringLiteral("会员消费统计"), openConsumptionStatistics},
        {QStringLiteral("营业报表"), openBusinessReport},
        {QStringLiteral("衣柜查询管理"), openLockerManagement},
        {QStringLiteral("员工业绩管理"), openPerformance},
        {QStringLiteral("兑换商品统计"), openExchangeStatistics},
        {QStringLiteral("会员来访统计"), openVisitStatistics},
        // 商品设置
        {QStringLiteral("商品基本信息"), openGoodsList},
        {QStringLiteral("商品库存查询"), openStockQuery},
        {QStringLiteral("商品进货"), openPurchases},
        {QStringLiteral("商品退货"), openPurchaseReturns},
        {QStringLiteral("商品采购查询"), openPurchaseQuery},
        {QStringLiteral("商品消费查询"), openSalesQuery},
        // 系统设置
        {QStringLiteral("会员类型设置"), openCardTypes},
        {QStringLiteral("衣柜设置"), openLockerSettings},
        {QStringLiteral("员工设置"), openEmployees},
        {QStringLiteral("其它设置"), [] { openOtherSettings(TqtszForm::FromMainWindow); }},
        // 系统维护
        {QStringLiteral("操作权限"), openOperators},
        {QStringLiteral("数据备份"), openBackup},
        {QStringLiteral("数据恢复"), openRestore},
        {QStringLiteral("数据压缩"), openCompaction},
        {QStringLiteral("数据清理"), openCleanup},
        // 帮助信息 and the menu's own items: no right
        {QStringLiteral("版权信息"), [] { bqxxForm->exec(); }},
        {QStringLiteral("系统介绍"), [] { xtjsForm->exec(); }},
        {QStringLiteral("设置输入法"), [] { srfForm->exec(); }},
        {QStringLiteral("操作手册"), [] { openManual(mainForm); }},
        {QStringLiteral("退出系统"), [] { mainForm->confirmExit(); }},
        // the toolbar's own items
        {QStringLiteral("日常支出"), openExpenses},
        {QStringLiteral("统计报表"), showStatisticsHub},  // its buttons check
        {QStringLiteral("每日提醒"), openDailyReminders},
        {QStringLiteral("短信群发"), showSmsWindow},
        {QStringLiteral("更改密码"),
         [] {
             // The operator's name is fetched at each opening. The wiring can run while the login
             // window is still waiting for a password, so a name taken then could not be relied
             // on.
             changemmForm->prepare(OperatorName());
             changemmForm->exec();
         }},
        {QStringLiteral("用户信息"), [] { userinfoForm->open_(); }},
        {QStringLiteral("换班登录"),
         [] {
             // Comes before exec(), which does not return until the dialog is closed. The same
             // window object serves each opening.
             reloginForm->prepare();
             reloginForm->exec();
         }},
    };
}

// Unlike the openers, these lambdas keep a copy of the desk panel's pointer, so deskPanel has to
// be set before this runs, and the handlers are good for that panel only. When the windows are
// destroyed and made again, wireWindows() has to run again to replace them. BitBtn18 and DBGrid8
// share one function, so both ways of ending a leave pass the same checks.
QVector<Handler> handlers() {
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

// Called by makeNextWindow() once the last window is made. It uses mainForm, deskPanel and
// LoginForm without testing them, so it must not run earlier.
void wireWindows() {
    // Setting an opener by caption serves the navigation item and its menu and toolbar twins
    // together, since they all run through runNavigation(). The order of the rows has no effect on
    // the order shown.
    for (const Opener &o : openers()) mainForm->setOpener(o.caption, o.open);
    for (const Handler &h : handlers()) deskPanel->setHandler(h.control, h.run);
    // Registers the variant that takes numbers, for code that opens the message window with
    // recipients; the toolbar's entry uses the plain showSmsWindow.
    setSmsWindowOpener(showSmsWindowWithNumbers);
    // The login window gets this last step only when the windows behind it exist. If the password
    // is accepted early, finishWindows(), which startToLogin() stored in beforeMainWindow, makes
    // the remaining windows and so reaches this line first. mainForm is read when the login ends,
    // not here.
    LoginForm->afterLogin = [] { mainForm->afterLogin(); };
}

}  // namespace yoga
