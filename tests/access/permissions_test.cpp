/*
 * Checks who may open which function and what he is told when refused. hasPermission is asked
 * directly with an operator and a function name, while CheckPermission and RequireSuperUser work
 * on the current operator set by setOperatorName and show a message box on refusal. The tests
 * therefore set the operator first, then compare the result and the recorded box text.
 */
#include "access/login.h"
#include "access/guard.h"
#include "access/permissions.h"
#include "data/korvtdm.h"
#include "support/windows.h"

using namespace yoga;

class Permissions : public test::DataTest {
protected:
    // Writes a right row straight into the table, so a test can choose between a granting row, a
    // refusing row and none. The operator himself is not added; the check works from the right
    // rows without him.
    void grant(const QString &op, const QString &name, bool on) {
        test::insertRow(db(), QStringLiteral("工作人员操作权限"),
                        {{QStringLiteral("操作人员"), op}, {QStringLiteral("系统功能名称"), name},
                         {QStringLiteral("操作权限"), on}});
    }
};

TEST_F(Permissions, EveryFunctionRefusesWithItsOwnText) {
    struct Case {
        const char *name;
        const char *refusal;
    };
    // The texts follow no single pattern, so they are spelled out: 会员管理 is followed by 操作, 私教管理 by
    // nothing, and 操作权限 by 设置.
    const Case cases[] = {
        {"会员管理", "对不起，您无权进行会员管理操作！"},
        {"会员交费统计", "对不起，您无权进行会员交费统计！"},
        {"事件提醒", "对不起，您无权进行事件提醒操作！"},
        {"会员请假管理", "对不起，您无权进行会员请假管理！"},
        {"私教管理", "对不起，您无权进行私教管理！"},
        {"会员消费统计", "对不起，您无权进行会员消费统计！"},
        {"营业报表", "对不起，您无权进行营业报表操作！"},
        {"衣柜查询管理", "对不起，您无权进行衣柜查询管理！"},
        {"员工业绩管理", "对不起，您无权进行员工业绩管理操作！"},
        {"兑换商品统计", "对不起，您无权进行兑换商品统计！"},
        {"会员来访统计", "对不起，您无权进行会员来访统计！"},
        {"商品基本信息", "对不起，您无权进行商品基本信息操作！"},
        {"商品库存查询", "对不起，您无权进行商品库存查询！"},
        {"商品进货", "对不起，您无权进行商品进货操作！"},
        {"商品退货", "对不起，您无权进行商品退货操作！"},
        {"商品采购查询", "对不起，您无权进行商品采购查询！"},
        {"商品消费查询", "对不起，您无权进行商品消费查询！"},
        {"会员类型设置", "对不起，您无权进行会员类型设置！"},
        {"衣柜设置", "对不起，您无权进行衣柜设置！"},
        {"员工设置", "对不起，您无权进行员工设置！"},
        {"其它设置", "对不起，您无权进行其它设置！"},
        {"操作权限", "对不起，您无权进行操作权限设置！"},
        {"数据备份", "对不起，您无权进行数据备份操作！"},
        {"数据恢复", "对不起，您无权进行数据恢复操作！"},
        {"数据压缩", "对不起，您无权进行数据压缩操作！"},
        {"数据清理", "对不起，您无权进行数据清理操作！"},
        {"日常支出", "对不起，您无权进行日常支出操作！"},
        {"添加会员", "对不起，您无权进行添加会员操作！"},
        {"修改会员", "对不起，您无权进行修改会员操作！"},
        {"学员登记", "对不起，您无权进行学员登记操作！"},
        {"增加消费", "对不起，您无权进行增加消费操作！"},
        {"增加交费", "对不起，您无权进行增加交费操作！"},
        {"增加提醒", "对不起，您无权进行增加提醒操作！"},
        {"删除提醒", "对不起，您无权进行删除提醒操作！"},
        {"增加兑换商品", "对不起，您无权进行增加兑换商品操作！"},
        {"删除兑换商品", "对不起，您无权进行删除兑换商品操作！"},
        {"购买私教", "对不起，您无权进行购买私教操作！"},
        {"删除请假", "对不起，您无权进行删除请假操作！"},
        {"会员请假", "对不起，您无权进行会员请假操作！"},
        {"会员销假", "对不起，您无权进行会员销假操作！"},
        {"会员退货", "对不起，您无权进行会员退货操作！"},
    };
    // The two counts tie this table to the catalogue: a function added there fails here until its
    // refusal text is listed.
    ASSERT_EQ(std::size(cases), 41u);
    ASSERT_EQ(PermissionCatalogue().size(), 41);
    // 张三 has no right rows in this test, so the checks in the loop must refuse.
    setOperatorName(QStringLiteral("张三"));
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(refusalText(name), QString::fromUtf8(c.refusal)) << c.name;
        // Made anew for each function, so last() cannot return the text of the one before.
        test::MessageBoxes boxes;
        EXPECT_FALSE(CheckPermission(name)) << c.name;
        EXPECT_EQ(boxes.last(), QString::fromUtf8(c.refusal));
    }
}

TEST_F(Permissions, OnlyAGrantingRowOpensAndTheSuperUserNameIsExact) {
    grant(QStringLiteral("张三"), QStringLiteral("会员管理"), true);
    grant(QStringLiteral("张三"), QStringLiteral("营业报表"), false);
    struct Case {
        QString op, name;
        bool passes;
    };
    // The super user is known by his exact name: one space or a "1" after it makes an ordinary
    // operator without rows, who is refused.
    const Case cases[] = {
        {QStringLiteral("张三"), QStringLiteral("会员管理"), true},
        {QStringLiteral("张三"), QStringLiteral("营业报表"), false},   // row says false
        {QStringLiteral("张三"), QStringLiteral("学员登记"), false},   // no row
        {QStringLiteral("李四"), QStringLiteral("会员管理"), false},   // another operator's row
        {QStringLiteral("超级用户"), QStringLiteral("学员登记"), true},
        {QStringLiteral("超级用户 "), QStringLiteral("学员登记"), false},
        {QStringLiteral("超级用户1"), QStringLiteral("学员登记"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hasPermission(db(), c.op, c.name), c.passes) << c.op.toStdString() << c.name.toStdString();
}

TEST_F(Permissions, SuperUserOnlyOperationsAndShiftChangeTakeEffectAtTheNextCheck) {
    test::MessageBoxes boxes;
    setOperatorName(QStringLiteral("张三"));
    EXPECT_FALSE(RequireSuperUser(QStringLiteral("只有超级用户可以进行删除登记操作！")));
    EXPECT_EQ(boxes.last(), QStringLiteral("只有超级用户可以进行删除登记操作！"));
    // Only the current name changes; the next check already answers for the new operator, with
    // nothing kept from the refusal above.
    setOperatorName(QStringLiteral("超级用户"));
    EXPECT_TRUE(RequireSuperUser(QStringLiteral("只有超级用户可以进行此操作！"), RefusalIcon::Warning));
    EXPECT_TRUE(CheckPermission(QStringLiteral("学员登记")));
    // Still the single box from the refusal, since a check that passes shows nothing.
    EXPECT_EQ(boxes.texts.size(), 1);
}
