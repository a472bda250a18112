/*
 * Drives the main window and its desk panel the way a user does, with typed cards, clicks and
 * triggered actions, then reads back the labels, grids, pictures and message boxes. The tests work
 * on the global forms mainForm and deskPanel and on the fixture's database db(): rows are inserted
 * first, then the panel is loaded from them by a typed card or by LoadMemberPanel. Message boxes
 * are collected by a test::MessageBoxes object, which has to exist before the step that raises
 * them. Windows that open during a step are handled by a callback or watcher set up beforehand.
 * The later tests also compare the database file before and after use and measure the panel's
 * layout in pixels.
 */
#include "access/login.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "settings/qtsz.h"
#include "support/windows.h"
#include "ui/style.h"

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>

using namespace yoga;

namespace {
using test::addMember;
// Puts the text in with setText, which replaces whatever the entry held and keeps leading and
// trailing spaces, so trimming is left to the lookup that Return starts.
void enterCard(const QString &typed) {
    deskPanel->Edit1->setText(typed);
    QTest::keyClick(deskPanel->Edit1, Qt::Key_Return);
}
// Searches the six navigation pages, numbered from 1, and returns the first item with exactly this
// caption. A page that does not exist is skipped. The result is null for an unknown caption, and
// the callers here dereference it unchecked, so pass captions that exist.
QListWidgetItem *navItem(const QString &caption) {
    for (int page = 1; page <= 6; ++page)
        if (QListWidget *l = mainForm->navigationPage(page))
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->text() == caption) return l->item(i);
    return nullptr;
}
// Clicks the item with the mouse instead of calling its opener, so the list's own signal wiring is
// exercised. The item's page has to be made current first, since the lists of the other pages are
// hidden. The click goes to the viewport because visualItemRect is given in viewport coordinates.
void clickNavItem(QListWidgetItem *item) {
    QListWidget *list = item->listWidget();
    mainForm->fcOutlookBar1->setCurrentWidget(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
}  // namespace

class MainWindow : public test::WindowTest {};

// Checks the panel in both modes. The second half needs a new TmainForm, built after the setting
// is stored, and reads it through unattended.desk, not through the global deskPanel.
TEST_F(MainWindow, CreationLeavesAnEmptyPanelOnTheFirstTabWithTheCardHint) {
    EXPECT_FALSE(deskPanel->memberShown());
    EXPECT_EQ(deskPanel->PageControl1->currentIndex(), 0);
    EXPECT_EQ(mainForm->fcOutlookBar1->currentIndex(), 0);
    EXPECT_FALSE(deskPanel->UnattendedMode);
    EXPECT_EQ(deskPanel->Edit1->toolTip(), QStringLiteral("回车键确认会员卡号！"));
    // isHidden reports the widget's own hidden flag, so the result does not depend on whether the
    // main window is on screen; isVisible would be false for both pictures in a window not shown.
    EXPECT_FALSE(deskPanel->Image1->isHidden());
    EXPECT_TRUE(deskPanel->Image2->isHidden());

    db().exec(QStringLiteral("update [其它设置] set [无人值守]=-1"));
    TmainForm unattended;
    EXPECT_TRUE(unattended.desk->UnattendedMode);
    EXPECT_EQ(unattended.desk->Edit1->toolTip(), QStringLiteral("无人值守状态，会员刷卡后自动登记！"));
}

// Follows the focus from the login into the main window: the keys go to whichever widget holds it,
// so the card reaches the lookup only if that widget is the card entry.
TEST_F(MainWindow, ACardTypedRightAfterTheLoginGoesIntoTheCardEntry) {
    addMember(db(), QStringLiteral("0001"));
    LoginForm->show();
    QTest::keyClicks(LoginForm->Edit1, test::kInitialPassword);
    QTest::keyClick(LoginForm->Edit1, Qt::Key_Return);
    ASSERT_TRUE(mainForm->isVisible());
    // Asking for the focused widget is the point of the test. Typing straight into
    // deskPanel->Edit1 would pass even if the focus had landed elsewhere.
    QWidget *at = test::focusIn(mainForm);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->objectName(), QStringLiteral("Edit1"));
    QTest::keyClicks(at, QStringLiteral("0001"));
    QTest::keyClick(at, Qt::Key_Return);
    EXPECT_EQ(deskPanel->Label25->text(), QStringLiteral("0001"));
}

TEST_F(MainWindow, ShellHasItsToolbarMenusPagesAndStatusPanels) {
    QStringList tools;
    // Separators are written as "|", so the joined text also fixes where the toolbar's groups
    // divide.
    for (QAction *a : mainForm->ToolBar1->actions()) tools << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(tools.join(','), QStringLiteral("会员管理,日常支出,统计报表,每日提醒,短信群发,其它设置,|,更改密码,用户信息,换班登录,退出系统"));
    EXPECT_EQ(mainForm->ToolBar1->widgetForAction(mainForm->ToolButton1)->size(), QSize(77, 59));

    QStringList pages;
    for (int i = 0; i < mainForm->fcOutlookBar1->count(); ++i) pages << mainForm->fcOutlookBar1->itemText(i);
    EXPECT_EQ(pages.join(','), QStringLiteral("会员管理,统计报表,商品设置,系统设置,系统维护,帮助信息"));
    // Pages count from 1 but the items in a page from 0: page 4 is 系统设置, the fourth name in the
    // list above, and its item 3 is the fourth entry.
    EXPECT_EQ(mainForm->navigationPage(2)->count(), 6);
    EXPECT_EQ(mainForm->navigationPage(4)->item(3)->text(), QStringLiteral("其它设置"));

    // Each entry is an action's object name, one space, then its caption. The loop splits at the
    // first space, so "N31 会员管理" gives the name N31 and the caption 会员管理.
    const QStringList menuItems = {
        "N31 会员管理",   "N32 会员交费统计", "N33 事件提醒",     "N34 会员请假管理", "N35 私教管理",
        "N25 会员消费统计", "N26 营业报表",   "N27 衣柜查询管理", "N28 员工业绩管理", "N29 兑换商品统计",
        "N30 会员来访统计", "N5 商品基本信息", "N19 商品库存查询", "N20 商品进货",     "N21 商品退货",
        "N22 商品采购查询", "N23 商品消费查询", "N10 会员类型设置", "N24 衣柜设置",     "N38 员工设置",
        "N39 其它设置",   "N11 操作权限",     "N12 数据备份",     "N13 数据恢复",     "N14 数据压缩",
        "N15 数据清理",   "N16 版权信息",     "N18 系统介绍",     "N8 设置输入法",    "N1 操作手册",
        "N9 退出系统",    "N40 衣柜续费",     "N41 会员退柜",     "N42 删除登记",     "N43 选择教练",
        "N44 清除教练"};
    for (const QString &m : menuItems) {
        const QString name = m.section(' ', 0, 0), caption = m.section(' ', 1);
        // findChild searches the whole tree below the main window, which is why desk panel actions
        // such as N40 and N43 are found here along with those of the menu bar.
        auto *a = mainForm->findChild<QAction *>(name);
        ASSERT_TRUE(a) << name.toStdString();
        EXPECT_EQ(a->text(), caption) << name.toStdString();
    }
    QStringList bar;
    for (QAction *a : mainForm->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar.join(','), QStringLiteral("会员管理,统计报表,商品设置,系统设置,系统维护,帮助信息,设置输入法,操作手册,退出系统"));

    QStringList tabs;
    for (int i = 0; i < deskPanel->PageControl1->count(); ++i) tabs << deskPanel->PageControl1->tabText(i);
    EXPECT_EQ(tabs.join(','), QStringLiteral("会员消费记录,会员交费管理,私教综合管理,会员提醒记录,兑换商品记录,会员请假管理"));
    EXPECT_EQ(mainForm->statusBar()->findChildren<QLabel *>().size(), 3);
    EXPECT_GE(mainForm->StatusPanel0->minimumWidth(), 400);
}

// Shows that an opener decides whether an entry is enabled. Taking the opener away disables the
// navigation item, the menu action and the toolbar button together, and setting one enables all
// three again.
TEST_F(MainWindow, EveryItemHasItsOpenerAndOneWithoutWouldBeDisabled) {
    for (const NavEntry &e : mainForm->navigationTable()) EXPECT_TRUE(bool(e.opener)) << e.caption.toStdString();
    EXPECT_TRUE(mainForm->N16->isEnabled());
    EXPECT_TRUE(navItem(QStringLiteral("系统介绍"))->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(mainForm->ToolButton2->isEnabled());
    EXPECT_TRUE(mainForm->ToolButton3->isEnabled());
    EXPECT_TRUE(mainForm->ToolButton4->isEnabled());

    // An item and its menu and toolbar twins follow their opener together.
    mainForm->setOpener(QStringLiteral("会员管理"), {});
    EXPECT_FALSE(mainForm->N31->isEnabled());
    EXPECT_FALSE(mainForm->ToolButton1->isEnabled());
    EXPECT_FALSE(navItem(QStringLiteral("会员管理"))->flags() & Qt::ItemIsEnabled);
    int opened = 0;
    // The opener is an empty std::function at this point, and calling that would throw
    // std::bad_function_call, so runNavigation has to return without calling it.
    mainForm->runNavigation(QStringLiteral("会员管理"));  // disabled: nothing
    // The opener holds a reference to the local counter, so it is cleared again below before the
    // counter goes out of scope. setOpener returns true for a caption it knows and false for an
    // unknown one, as the last check shows.
    EXPECT_TRUE(mainForm->setOpener(QStringLiteral("会员管理"), [&] { ++opened; }));
    EXPECT_TRUE(mainForm->N31->isEnabled());
    EXPECT_TRUE(mainForm->ToolButton1->isEnabled());
    EXPECT_TRUE(navItem(QStringLiteral("会员管理"))->flags() & Qt::ItemIsEnabled);
    mainForm->N31->trigger();
    EXPECT_EQ(opened, 1);
    mainForm->setOpener(QStringLiteral("会员管理"), {});
    EXPECT_FALSE(mainForm->N31->isEnabled());
    EXPECT_FALSE(mainForm->setOpener(QStringLiteral("无此功能"), [] {}));
}

// Opens the same function from the navigation list, the menu and the toolbar, first without the
// right and then with it. 张三 starts with a staff row and no row in 工作人员操作权限, which is enough to be
// refused.
TEST_F(MainWindow, NavigationTwinsGiveTheSameRefusal) {
    test::insertRow(db(), QStringLiteral("操作人员"), {{QStringLiteral("操作人员"), QStringLiteral("张三")}});
    setOperatorName(QStringLiteral("张三"));
    test::Unwanted settings(qtszForm);  // its own opener, the one the wiring hands in
    mainForm->show();
    const std::function<void()> twins[] = {
        [] { clickNavItem(navItem(QStringLiteral("其它设置"))); },
        [] { mainForm->N39->trigger(); },
        [] { mainForm->ToolButton5->trigger(); },
    };
    {
        // The inner block ends this collector before the second one is created, so the three
        // refusals are not carried over into the check that the granted run is silent.
        test::MessageBoxes boxes;
        for (const auto &open : twins) open();
        EXPECT_EQ(boxes.texts, QStringList(3, QStringLiteral("对不起，您无权进行其它设置！")));
        EXPECT_EQ(settings.shown, 0);
    }
    // The right is added while 张三 stays the operator, with no new login. The next clicks must
    // already see it, so a right remembered from login time would fail here.
    test::insertRow(db(), QStringLiteral("工作人员操作权限"),
                    {{QStringLiteral("操作人员"), QStringLiteral("张三")},
                     {QStringLiteral("系统功能名称"), QStringLiteral("其它设置")},
                     {QStringLiteral("操作权限"), true}});
    test::MessageBoxes boxes;
    for (const auto &open : twins) open();
    // The counter runs over both rounds: 0 after the refusals, plus one opening for each of the
    // three ways.
    EXPECT_EQ(settings.shown, 3);
    EXPECT_TRUE(boxes.texts.isEmpty());
    mainForm->hide();
}

// Covers two things: the steps that need a member refuse when none is shown, and setHandler
// replaces what a control does.
TEST_F(MainWindow, MemberButtonsRefuseWithoutAMemberAndLaterButtonsWaitForTheirHandler) {
    test::MessageBoxes boxes;
    deskPanel->SpeedButton1->click();
    deskPanel->N43->trigger();
    deskPanel->N44->trigger();
    deskPanel->SpeedButton2->click();
    deskPanel->N40->trigger();
    deskPanel->N41->trigger();
    deskPanel->BitBtn6->click();
    deskPanel->BitBtn19->click();
    deskPanel->BitBtn13->click();
    deskPanel->BitBtn15->click();
    deskPanel->BitBtn9->click();
    deskPanel->BitBtn11->click();
    // The twelve steps above must give one message each, with the same text. Adding or removing a
    // step means changing this count.
    EXPECT_EQ(boxes.texts, QStringList(12, QStringLiteral("请首先选择会员！")));

    // The buttons stay enabled although no member is shown; the refusal comes at the click, not
    // from greying them out.
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8",
                             "BitBtn9", "BitBtn10", "BitBtn11", "BitBtn12", "BitBtn13", "BitBtn15", "BitBtn16",
                             "BitBtn17", "BitBtn18", "BitBtn19", "SpeedButton1", "SpeedButton2"})
        EXPECT_TRUE(mainForm->findChild<QAbstractButton *>(QString::fromLatin1(name))->isEnabled()) << name;

    QStringList ran;
    for (const char *name : {"BitBtn15", "N40", "DBGrid8"}) {
        const QString control = QString::fromLatin1(name);
        // The name is captured by value because the loop's copy is gone when the handler runs,
        // while the list is captured by reference to collect the calls.
        EXPECT_TRUE(deskPanel->setHandler(control, [&ran, control] { ran << control; }));
    }
    EXPECT_FALSE(deskPanel->setHandler(QStringLiteral("BitBtn99"), [] {}));
    EXPECT_TRUE(deskPanel->BitBtn15->isEnabled());
    // There is still no member, and BitBtn15 and N40 refused above, yet both new handlers run. The
    // member check therefore belongs to the handler that was replaced, and a new handler has to
    // make its own.
    deskPanel->BitBtn15->click();
    deskPanel->N40->trigger();
    Q_EMIT deskPanel->DBGrid8->recordDoubleClicked(0);
    EXPECT_EQ(ran, (QStringList{"BitBtn15", "N40", "DBGrid8"}));
}

TEST_F(MainWindow, CardLookupTrimsAndAnUnknownCardKeepsThePreviousMember) {
    addMember(db(), QStringLiteral("C001"), {{QStringLiteral("卡内余额"), 8.5}});
    test::MessageBoxes boxes;
    enterCard(QStringLiteral("  C001 "));
    EXPECT_EQ(deskPanel->Label25->text(), QStringLiteral("C001"));
    EXPECT_EQ(deskPanel->Label30->text(), QStringLiteral("8.50元"));
    EXPECT_TRUE(deskPanel->Edit1->text().isEmpty());
    // Spaces alone trim to an empty card, which is ignored without a message. An unknown card such
    // as C404 does give a message, and the member shown before stays on the panel.
    enterCard(QStringLiteral("   "));
    EXPECT_TRUE(boxes.texts.isEmpty());
    enterCard(QStringLiteral("C404"));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("会员卡号不存在！")});
    EXPECT_TRUE(deskPanel->Edit1->text().isEmpty());
    EXPECT_EQ(deskPanel->Label25->text(), QStringLiteral("C001"));
    EXPECT_EQ(deskPanel->Label26->text(), QStringLiteral("会员C001"));

    deskPanel->BitBtn4->click();
    EXPECT_FALSE(deskPanel->memberShown());
    // Labels 25 to 43 are the panel's value labels. They are looked up by name and dereferenced,
    // so the numbering must stay without gaps.
    for (int n = 25; n <= 43; ++n)
        EXPECT_TRUE(mainForm->findChild<QLabel *>(QStringLiteral("Label%1").arg(n))->text().isEmpty()) << n;
}

// The accepted half of unattended mode: the entry is emptied for the next card. A refused card
// stays in the entry instead, as AnUnattendedRefusalKeepsTheCardSelectedSoTheNextSwipeReplacesIt
// checks.
TEST_F(MainWindow, UnattendedLookupClearsTheCardAfterACheckIn) {
    addMember(db(), QStringLiteral("C001"));
    deskPanel->setUnattendedMode(true);
    enterCard(QStringLiteral("C001"));
    EXPECT_EQ(deskPanel->Label25->text(), QStringLiteral("C001"));
    EXPECT_TRUE(deskPanel->Edit1->text().isEmpty());
}

TEST_F(MainWindow, MissingOrBrokenPhotoShowsTheDefaultPicture) {
    const QString good = folder->file(QStringLiteral("good.png"));
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(good));
    const QString broken = folder->file(QStringLiteral("broken.jpg"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes begin like a JPEG but hold no picture, so the file exists and fails only on
        // decoding. The block closes it, and so writes it out, before the panel reads it.
        f.write("\xff\xd8 truncated");
    }
    struct Case {
        QString card, photo;
        bool ownPicture;
    };
    const Case cases[] = {
        {QStringLiteral("P1"), good, true},
        {QStringLiteral("P2"), folder->file(QStringLiteral("gone.jpg")), false},
        {QStringLiteral("P3"), broken, false},
        {QStringLiteral("P4"), QString(), false},
    };
    for (const Case &c : cases) addMember(db(), c.card, {{QStringLiteral("会员照片"), c.photo}});
    // The order matters: P1 shows its own photo first, so P2 proves that a missing file brings the
    // default picture back instead of leaving the previous member's photo.
    for (const Case &c : cases) {
        deskPanel->LoadMemberPanel(c.card);
        // The path is kept as stored even when the file is missing or broken; only the choice
        // between Image1 and Image2 depends on whether the picture loads.
        EXPECT_EQ(deskPanel->CurrentPhotoPath, c.photo);
        EXPECT_EQ(deskPanel->Image2->isHidden(), !c.ownPicture) << c.card.toStdString();
        EXPECT_EQ(deskPanel->Image1->isHidden(), c.ownPicture) << c.card.toStdString();
    }
    // The last case, P4, left the default picture up, so P1 is loaded again to have Image2 showing
    // for the double click.
    deskPanel->LoadMemberPanel(QStringLiteral("P1"));
    QSize viewer;
    // Set up before the double click so that the viewer is measured and closed as it appears. If
    // it never appears, the size stays invalid and the comparison with the picture's 60 by 80
    // fails.
    test::whenShown(QStringLiteral("photoForm"), [&](QWidget *w) {
        viewer = w->size();
        w->close();
    });
    QTest::mouseDClick(deskPanel->Image2, Qt::LeftButton);
    EXPECT_EQ(viewer, QSize(60, 80));
    deskPanel->ClearMemberPanel();
    EXPECT_TRUE(deskPanel->CurrentPhotoPath.isEmpty());
    EXPECT_FALSE(deskPanel->Image1->isHidden());
    EXPECT_TRUE(deskPanel->Image2->isHidden());
}

// Visits are numbered from the oldest but listed newest first, so three visits read 3, 2, 1 from
// the top. The column layout is checked before a member is loaded, with one shown and after
// clearing, since filling a grid anew could reset hidden columns and widths.
TEST_F(MainWindow, VisitListIsNumberedAndEveryGridKeepsItsLayout) {
    addMember(db(), QStringLiteral("C001"));
    for (const char *when : {"2026-12-01 08:00:00", "2026-12-10 08:00:00", "2026-12-21 09:00:00"})
        test::insertRow(db(), QStringLiteral("会员登记"),
                        {{QStringLiteral("会员卡号"), QStringLiteral("C001")},
                         {QStringLiteral("登记时间"), QString::fromLatin1(when)}});
    test::insertRow(db(), QStringLiteral("会员请假"), {{QStringLiteral("会员卡号"), QStringLiteral("C001")}});

    auto checkLayouts = [] {
        ui::DBGrid *g1 = deskPanel->DBGrid1;
        EXPECT_TRUE(g1->isColumnHidden(3));  // 编号
        EXPECT_EQ(g1->columnWidth(0), 46);
        EXPECT_EQ(g1->columnWidth(1), 138);
        ui::DBGrid *g8 = deskPanel->DBGrid8;
        // Confirms which column has index 4 before testing that it is hidden. A failed ASSERT
        // leaves only this lambda; the test itself goes on.
        ASSERT_EQ(g8->dataset()->columns().value(4), QStringLiteral("请假天数"));
        EXPECT_TRUE(g8->isColumnHidden(0));
        EXPECT_TRUE(g8->isColumnHidden(4));
        EXPECT_EQ(g8->columnWidth(5), 323);
        EXPECT_TRUE(deskPanel->DBGrid5->isColumnHidden(0));
        EXPECT_EQ(deskPanel->DBGrid4->columnWidth(2), 405);
        EXPECT_EQ(deskPanel->DBGrid3->columnWidth(5), 262);
    };
    checkLayouts();  // bound to the dummy card at creation
    deskPanel->LoadMemberPanel(QStringLiteral("C001"));
    EXPECT_EQ(deskPanel->Label36->text(), QStringLiteral("2026-12-21 09:00:00"));
    ASSERT_EQ(deskPanel->DBGrid1->dataset()->rowCount(), 3);
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, QStringLiteral("序号")), QStringLiteral("3"));
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, QStringLiteral("登记时间")), QStringLiteral("2026-12-21 09:00:00"));
    EXPECT_EQ(deskPanel->DBGrid1->cellText(2, QStringLiteral("序号")), QStringLiteral("1"));
    EXPECT_EQ(deskPanel->DBGrid8->dataset()->rowCount(), 1);
    checkLayouts();

    // A new visit recorded elsewhere: the list is renumbered.
    test::insertRow(db(), QStringLiteral("会员登记"),
                    {{QStringLiteral("会员卡号"), QStringLiteral("C001")},
                     {QStringLiteral("登记时间"), QStringLiteral("2026-12-21 10:30:00")}});
    // The panel does not notice the inserted row by itself. The refresh rebuilds the list, and the
    // 10:30 visit becomes number 4 at the top.
    deskPanel->refreshVisitList();
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, QStringLiteral("序号")), QStringLiteral("4"));

    deskPanel->ClearMemberPanel();
    EXPECT_EQ(deskPanel->DBGrid1->dataset()->rowCount(), 0);
    EXPECT_EQ(deskPanel->DBGrid8->dataset()->rowCount(), 0);
    // Clearing must also empty the table behind the visit list, not just the grid. Without a
    // schema prefix the name means the connection's own table; the stored one is main.[临时会员登记].
    EXPECT_TRUE(db().query(QStringLiteral("select * from [临时会员登记]")).empty());
    checkLayouts();
}

TEST_F(MainWindow, AnUnattendedRefusalKeepsTheCardSelectedSoTheNextSwipeReplacesIt) {
    // An expiry date equal to today already counts as expired.
    addMember(db(), QStringLiteral("C001"), {{QStringLiteral("到期日期"), test::kToday}});  // refused: expired
    addMember(db(), QStringLiteral("C002"), {{QStringLiteral("开卡日期"), test::kToday}});
    deskPanel->setUnattendedMode(true);
    mainForm->show();
    test::MessageBoxes boxes;
    enterCard(QStringLiteral("C001"));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("该会员已经到期，请续费！")});
    EXPECT_EQ(deskPanel->Edit1->text(), QStringLiteral("C001"));
    // The whole card has to be selected, because the next swipe arrives as key strokes: they
    // replace a selection, but would otherwise be added to the old text, as in C001C002. That is
    // why the second card is typed with keyClicks and not entered through enterCard, whose setText
    // would hide the difference.
    EXPECT_EQ(deskPanel->Edit1->selectedText(), QStringLiteral("C001"));
    QTest::keyClicks(deskPanel->Edit1, QStringLiteral("C002"));  // the next swipe
    QTest::keyClick(deskPanel->Edit1, Qt::Key_Return);
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(deskPanel->Label25->text(), QStringLiteral("C002"));
    EXPECT_EQ(test::scalar(db(), QStringLiteral("select count(*) from [会员登记] where [会员卡号]='C002'")), 1);
}

// The lookup, the grids and clearing the panel read the file and write
// nothing to it: the shown member's lists are the connection's own.
TEST_F(MainWindow, ShowingAndClearingAMemberLeavesTheFileAsItWas) {
    // The birthday is stored as month and day and falls on the test's today, which gives the
    // reminders grid its one row without any stored reminder.
    addMember(db(), QStringLiteral("C001"), {{QStringLiteral("会员生日"), QStringLiteral("12-21")}});
    for (const char *when : {"2026-12-01 08:00:00", "2026-12-10 08:00:00"})
        test::insertRow(db(), QStringLiteral("会员登记"),
                        {{QStringLiteral("会员卡号"), QStringLiteral("C001")}, {QStringLiteral("登记时间"), QString::fromLatin1(when)}});
    // Taken after the last insert, so any later difference comes from showing, refreshing or
    // clearing the member.
    const QByteArray before = test::digest(db().path());
    enterCard(QStringLiteral("C001"));
    deskPanel->refreshGrid(MemberGrid::Reminders);
    deskPanel->refreshVisitList();
    EXPECT_EQ(deskPanel->DBGrid1->dataset()->rowCount(), 2);
    EXPECT_EQ(deskPanel->DBGrid4->dataset()->rowCount(), 1);
    // The prefix main. selects the tables stored in the file. They must stay at 0 rows while the
    // grids show 2 visits and 1 reminder from the connection's tables of the same names.
    const QString stored = QStringLiteral("select count(*) from main.[%1]");
    EXPECT_EQ(test::scalar(db(), stored.arg(QStringLiteral("临时会员登记"))), 0);
    EXPECT_EQ(test::scalar(db(), stored.arg(QStringLiteral("会员提醒"))), 0);
    deskPanel->ClearMemberPanel();
    EXPECT_EQ(test::digest(db().path()), before);

    // Reconnected (a restore does so), the lists are the connection's again.
    ASSERT_TRUE(openDatabase().isEmpty());
    // Temporary tables end with their connection, so this load works only if opening the database
    // sets them up again. Two visits give number 2 in the top row.
    deskPanel->LoadMemberPanel(QStringLiteral("C001"));
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, QStringLiteral("序号")), QStringLiteral("2"));
    EXPECT_EQ(test::digest(db().path()), before);
}

// At the main window's own size, with the program's look, every caption and
// value of the member panel shows whole and none runs into the next.
TEST_F(MainWindow, TheMemberPanelShowsEveryValueWholeAt960By600) {
    // Comes before any measuring, because the style can change fonts and with them the text
    // widths.
    ui::applyApplicationStyle();
    test::insertRow(db(), QStringLiteral("会员卡类型"),
                    {{QStringLiteral("类型编号"), QStringLiteral("01")}, {QStringLiteral("类型名称"), QStringLiteral("早课月次卡")},
                     {QStringLiteral("是否有时间段"), true}, {QStringLiteral("时间段类型"), 1},
                     {QStringLiteral("时间1"), QStringLiteral("08:00")}, {QStringLiteral("时间2"), QStringLiteral("12:00")}});
    test::insertRow(db(), QStringLiteral("衣柜设置"),
                    {{QStringLiteral("衣柜编号"), QStringLiteral("A-0123")}, {QStringLiteral("到期日期"), QDate(2027, 1, 5)}});
    // The values are deliberately long, such as an eleven-digit card and a balance of 12345.67,
    // and fill the optional fields too, so that the labels are tested near their widest.
    addMember(db(), QStringLiteral("20261221001"),
              {{QStringLiteral("会员姓名"), QStringLiteral("欧阳娜娜")}, {QStringLiteral("会员类型"), QStringLiteral("早课月次卡")},
               {QStringLiteral("卡内余额"), 12345.67}, {QStringLiteral("会员积分"), 12345}, {QStringLiteral("刷卡次数"), 1234},
               {QStringLiteral("有效次数"), 999}, {QStringLiteral("开卡日期"), QDate(2026, 1, 1)},
               {QStringLiteral("到期日期"), QDate(2026, 12, 25)}, {QStringLiteral("健身教练"), QStringLiteral("王教练")},
               {QStringLiteral("会籍顾问"), QStringLiteral("李顾问")}, {QStringLiteral("衣柜编号"), QStringLiteral("A-0123")},
               {QStringLiteral("移动电话"), QStringLiteral("13912345678")},
               {QStringLiteral("固定电话"), QStringLiteral("0755-87654321-8021")}});
    test::insertRow(db(), QStringLiteral("会员登记"), {{QStringLiteral("会员卡号"), QStringLiteral("20261221001")},
                                                     {QStringLiteral("登记时间"), QStringLiteral("2026-12-20 18:30:00")}});
    // A maximized window would not keep the size given by resize, so the state is reset first.
    mainForm->setWindowState(Qt::WindowNoState);
    mainForm->show();
    for (const QSize size : {QSize(960, 600), QSize(1280, 800)}) {
        mainForm->resize(size);
        deskPanel->LoadMemberPanel(QStringLiteral("20261221001"));
        // Lets pending resize and layout events run, otherwise the labels would be measured at
        // their old places. The size is then asserted, since a larger minimum size would make the
        // window refuse 960 by 600.
        QCoreApplication::processEvents();
        ASSERT_EQ(mainForm->size(), size);
        QList<QLabel *> shown;
        // Label43 is left out: it carries a whole sentence of advice, not a short value. Empty
        // labels have no text that could be cut off.
        for (QLabel *l : deskPanel->Panel2->findChildren<QLabel *>())
            if (!l->text().isEmpty() && l != deskPanel->Label43) shown << l;
        // Guards against an easy pass: if values failed to load, their labels would be empty and
        // drop out of the checks below.
        ASSERT_GE(shown.size(), 37);
        // Labels can have different parents, so positions are mapped to the main window before
        // they are compared.
        const auto place = [](QLabel *l) { return QRect(l->mapTo(mainForm, QPoint(0, 0)), l->size()); };
        for (QLabel *l : shown) {
            const QString what = l->objectName() + QStringLiteral(" ") + l->text();
            // contentsRect leaves out frame and margins, so this is the room the text really has
            // on one line.
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << what.toStdString();
            EXPECT_TRUE(mainForm->rect().contains(place(l))) << what.toStdString();
            for (QLabel *other : shown) {
                if (other != l) {
                    // Rectangles that merely touch share no pixel and do not intersect, so
                    // neighbouring labels may stand edge to edge.
                    EXPECT_FALSE(place(l).intersects(place(other))) << what.toStdString();
                }
            }
        }
        const auto *photo = deskPanel->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
        // The title is measured in bold, which usually needs more width than the normal font, and
        // some room is added for the frame around it.
        QFont bold = photo->font();
        bold.setBold(true);
        EXPECT_GE(photo->width(), QFontMetrics(bold).horizontalAdvance(photo->title()) + 16);
        EXPECT_TRUE(mainForm->rect().contains(QRect(photo->mapTo(mainForm, QPoint(0, 0)), photo->size())));
    }
}
