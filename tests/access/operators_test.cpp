// The operators window and its add dialog driven by their controls: rights
// switched in the grid are kept when another operator is chosen, one is
// added or the window closes; a new operator opens only what he was given.
#include "access/czsz.h"
#include "access/gzrysingle.h"
#include "access/login.h"
#include "access/permissions.h"
#include "access/session.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// The row of a function in the rights grid.
int rightRow(const QString &function) {
    return czszForm->ADOQ_czqx->find(Condition::equals(q("系统功能名称"), function));
}

void switchRight(const QString &function) { test::clickCell(czszForm->DBGrid2, rightRow(function), q("操作权限")); }

bool shownOn(const QString &function) {
    return czszForm->ADOQ_czqx->row(rightRow(function)).boolean(q("操作权限"));
}

// The add dialog, when it shows: the fields typed, then "确定".
void addWhenShown(const char *name, const char *password, const char *confirm) {
    test::whenShown(q("gzrysingleForm"), [=](QWidget *) {
        gzrysingleForm->Edit1->setText(q(name));
        gzrysingleForm->Edit2->setText(q(password));
        gzrysingleForm->Edit3->setText(q(confirm));
        gzrysingleForm->BitBtn1->click();
        if (gzrysingleForm->isVisible()) gzrysingleForm->BitBtn2->click();
    });
}

QStringList operatorsListed() {
    QStringList out;
    for (int i = 0; i < czszForm->ADODS_gzry->rowCount(); ++i) out << czszForm->ADODS_gzry->row(i).str(q("操作人员"));
    return out;
}
}  // namespace

class OperatorsWindow : public test::WindowTest {};

TEST_F(OperatorsWindow, RightsSwitchedAreKeptAndANewOperatorOpensOnlyThose) {
    test::MessageBoxes boxes;
    test::whenShown(q("czszForm"), [&](QWidget *) {
        EXPECT_TRUE(operatorsListed().isEmpty());  // the super user is never listed
        EXPECT_FALSE(czszForm->ADOQ_czqx->isOpen());
        addWhenShown(" 张三 ", "12", "21");
        czszForm->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("两次密码不同，请重新输入！"));
        addWhenShown(" 张三 ", "secret", "secret");
        czszForm->BitBtn1->click();
        EXPECT_EQ(operatorsListed(), QStringList{q("张三")});
        EXPECT_EQ(czszForm->ADOQ_czqx->rowCount(), PermissionCatalogue().size());
        EXPECT_FALSE(shownOn(q("私教管理")));

        switchRight(q("私教管理"));
        switchRight(q("购买私教"));
        switchRight(q("会员管理"));
        switchRight(q("会员管理"));  // on and off again
        test::clickCell(czszForm->DBGrid2, rightRow(q("员工设置")), q("系统功能名称"));  // not the right's column
        EXPECT_TRUE(shownOn(q("私教管理")));
        addWhenShown("李四", "1", "1");  // adding keeps what was switched
        czszForm->BitBtn1->click();
        EXPECT_EQ(operatorsListed(), (QStringList{q("张三"), q("李四")}));
        EXPECT_TRUE(shownOn(q("私教管理")));  // the first operator's rights, saved and read again

        test::clickCell(czszForm->DBGrid1, 1, q("操作人员"));
        switchRight(q("操作权限"));
        test::clickCell(czszForm->DBGrid1, 0, q("操作人员"));
        EXPECT_TRUE(shownOn(q("购买私教")));
        switchRight(q("员工设置"));
        czszForm->close();  // saves the rights shown
    });
    mainForm->runNavigation(q("操作权限"));
    EXPECT_EQ(boxes.texts, QStringList{q("两次密码不同，请重新输入！")});
    EXPECT_TRUE(hasPermission(db(), q("李四"), q("操作权限")));
    EXPECT_TRUE(hasPermission(db(), q("张三"), q("员工设置")));
    EXPECT_FALSE(hasPermission(db(), q("张三"), q("会员管理")));

    // Logged in as him by a shift change, with the password he was given.
    test::whenShown(q("reloginForm"), [](QWidget *) {
        reloginForm->ComboBox1->setCurrentIndex(reloginForm->ComboBox1->findText(q("张三")));
        reloginForm->Edit1->setText(q("secret"));
        reloginForm->BitBtn1->click();
    });
    mainForm->runNavigation(q("换班登录"));
    ASSERT_EQ(OperatorName(), q("张三"));
    bool opened = false;
    test::whenShown(q("sjglForm"), [&](QWidget *w) {
        opened = true;
        w->close();
    });
    mainForm->runNavigation(q("私教管理"));
    EXPECT_TRUE(opened);
    mainForm->runNavigation(q("操作权限"));
    EXPECT_EQ(boxes.last(), q("对不起，您无权进行操作权限设置！"));
    EXPECT_FALSE(czszForm->isVisible());
}

TEST_F(OperatorsWindow, DeletingTheLastOperatorClosesTheWindow) {
    test::MessageBoxes boxes;
    test::whenShown(q("czszForm"), [&](QWidget *) {
        for (const char *name : {"张三", "李四"}) {
            addWhenShown(name, "1", "1");
            czszForm->BitBtn1->click();
        }
        switchRight(q("私教管理"));  // 张三's, shown
        czszForm->DBGrid1->selectRecord(0);
        boxes.answer(false);
        czszForm->BitBtn2->click();  // cancelled
        czszForm->BitBtn2->click();
        EXPECT_EQ(operatorsListed(), QStringList{q("李四")});
        EXPECT_EQ(czszForm->ADOQ_czqx->row(0).str(q("操作人员")), q("李四"));
        czszForm->BitBtn2->click();
    });
    mainForm->runNavigation(q("操作权限"));
    EXPECT_EQ(boxes.texts, QStringList(3, q("是否要删除当前记录？")));
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [工作人员操作权限] where [操作人员]<>'超级用户'")), 0);
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [操作人员]")), 1);
    czszForm->prepare();  // the next opening: empty grids
    EXPECT_EQ(czszForm->DBGrid1->dataset()->rowCount(), 0);
    EXPECT_FALSE(czszForm->ADOQ_czqx->isOpen());
}
