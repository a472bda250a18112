/*
 * Checks what a newly created database holds before anyone has used it: its preset rows, the
 * column order of its work tables and its unique keys. The fixture supplies the database, and
 * other code depends on several of these presets by name or code.
 */
#include "access/passwordhash.h"
#include "access/permissions.h"
#include "support/fixtures.h"

using namespace yoga;

class NewDatabase : public test::DataTest {};

TEST_F(NewDatabase, HoldsThePresetRows) {
    for (const char *t : {"其它设置", "短信设置", "用户信息"})
        EXPECT_EQ(db().query(QStringLiteral("select * from [%1]").arg(QString::fromUtf8(t))).size(), 1) << t;

    const Rows ops = db().query(QStringLiteral("select * from [操作人员]"));
    ASSERT_EQ(ops.size(), 1);
    EXPECT_EQ(ops.first().str(QStringLiteral("操作人员")), QStringLiteral("超级用户"));
    // The operator's password is kept as a hash, so it is verified with checkPassword and not
    // compared as text.
    const QString stored = ops.first().str(QStringLiteral("操作密码"));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(checkPassword(test::kInitialPassword, stored).ok);

    const Rows cat = db().query(QStringLiteral("select * from [操作权限集合表]"));
    ASSERT_EQ(cat.size(), 41);
    for (const Row &r : cat.rows) {
        EXPECT_FALSE(r.str(QStringLiteral("系统功能类别")).isEmpty());
        // Each preset function name needs a refusal text, so a name added to the catalogue table
        // needs one in the permissions code too.
        EXPECT_FALSE(refusalText(r.str(QStringLiteral("系统功能名称"))).isEmpty());
    }

    const Rows goods = db().query(QStringLiteral("select * from [商品信息] where [商品名称]='积分换会籍'"));
    ASSERT_EQ(goods.size(), 1);
    // The exchange code writes this code and name on its membership lines, so the preset must keep
    // both.
    EXPECT_EQ(goods.first().str(QStringLiteral("商品编号")), QStringLiteral("000000"));
    EXPECT_TRUE(goods.first().boolean(QStringLiteral("是否兑换")));
}

TEST_F(NewDatabase, WorkTablesKeepTheirColumnOrder) {
    struct Case {
        const char *table;
        QStringList columns;
    };
    const Case cases[] = {
        {"临时会员登记", {"序号", "登记时间", "操作员", "编号"}},
        {"会员提醒", {"提醒类型", "提醒时间", "提醒内容"}},
        {"临时会员消费", {"序号", "商品编号", "商品名称", "单位", "单价", "数量", "折扣率", "总金额", "服务员工", "人工服务"}},
        {"临时兑换商品", {"序号", "商品编号", "商品名称", "数量", "兑换积分", "备注"}},
        {"选择商品", {"序号", "商品编号", "商品名称", "单位", "单价", "数量", "总金额"}},
        {"临时事件提醒", {"会员卡号", "会员姓名", "会员类型", "提醒类型", "提醒时间", "提醒内容"}},
    };
    for (const Case &c : cases) {
        const Rows r = db().query(QStringLiteral("select * from [%1]").arg(QString::fromUtf8(c.table)));
        // "select *" gives the columns as declared, so this catches a missing, an added and a
        // moved column, even in an empty table.
        EXPECT_EQ(*r.columns, c.columns) << c.table;
    }
    EXPECT_EQ(db().query(QStringLiteral("select * from [会员信息]")).columns->size(), 31);
}

TEST_F(NewDatabase, KeysAreUnique) {
    test::insertRow(db(), QStringLiteral("会员信息"), {{QStringLiteral("会员卡号"), QStringLiteral("K1")}});
    // "k1" collides with "K1": the card key ignores case.
    EXPECT_THROW(test::insertRow(db(), QStringLiteral("会员信息"), {{QStringLiteral("会员卡号"), QStringLiteral("k1")}}),
                 DbError);
    // The preset operator already has this name.
    EXPECT_THROW(test::insertRow(db(), QStringLiteral("操作人员"), {{QStringLiteral("操作人员"), QStringLiteral("超级用户")}}),
                 DbError);
}
