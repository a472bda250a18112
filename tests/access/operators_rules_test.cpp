// Operators and their rights: the add dialog's refusals, an operator and
// his right rows added and deleted together, rights saved as switched.
#include "access/credentials.h"
#include "access/operators.h"
#include "access/passwordhash.h"
#include "access/permissions.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Counts by name in the rights table alone, so rows left behind by a deleted operator would be
// found too.
qint64 rightRows(Db &db, const QString &name) {
    return test::scalar(db, q("select count(*) from [工作人员操作权限] where [操作人员]=:czry"), {{q("czry"), name}});
}
// The super user is counted as well: with one operator added the result is 2.
qint64 operators(Db &db) { return test::scalar(db, q("select count(*) from [操作人员]")); }
}  // namespace

class Operators : public test::DataTest {};

TEST_F(Operators, RefusalsSayWhatToTypeAgainAndWriteNothing) {
    // A Refusal tests as true when the add was refused, so ASSERT_FALSE means the operator went
    // in. The duplicate case below needs 张三 to be there.
    ASSERT_FALSE(addOperator(db(), {q("张三"), q("1234"), q("1234")}));
    struct Case {
        OperatorInput in;
        QString refusal, control;
        QStringList cleared;
    };
    // A blank field clears nothing, 12 against 21 clears both passwords but keeps the name, and a
    // taken name clears the three fields. " 张三 " is trimmed before the lookup and so counts as
    // taken.
    const Case cases[] = {
        {{q("  "), q("1"), q("1")}, q("操作人员不能为空！"), q("Edit1"), {}},
        {{q("李四"), q("  "), q("  ")}, q("操作密码不能为空！"), q("Edit2"), {}},
        {{q("李四"), q("12"), q("21")}, q("两次密码不同，请重新输入！"), q("Edit2"), {q("Edit2"), q("Edit3")}},
        {{q(" 张三 "), q("1"), q("1")}, q("请输入不同的操作人员！"), q("Edit1"), {q("Edit1"), q("Edit2"), q("Edit3")}},
        {{q("超级用户"), q("1"), q("1")}, q("请输入不同的操作人员！"), q("Edit1"), {q("Edit1"), q("Edit2"), q("Edit3")}},
    };
    // Counted after 张三 was added, so the refused adds must leave exactly this number.
    const qint64 rows = test::scalar(db(), q("select count(*) from [工作人员操作权限]"));
    for (const Case &c : cases) {
        const Refusal r = addOperator(db(), c.in);
        EXPECT_EQ(r.text, c.refusal);
        EXPECT_EQ(r.control, c.control) << c.refusal.toStdString();
        EXPECT_EQ(r.clear, c.cleared) << c.refusal.toStdString();
        EXPECT_TRUE(r.errorIcon);
    }
    EXPECT_EQ(operators(db()), 2);
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [工作人员操作权限]")), rows);

    // A file that lost the super user's row still never takes a second one.
    db().exec(q("delete from [操作人员] where [操作人员]='超级用户'"));
    EXPECT_EQ(addOperator(db(), {q("超级用户"), q("1"), q("1")}).text, q("请输入不同的操作人员！"));
    EXPECT_EQ(operators(db()), 1);
}

TEST_F(Operators, ANewOperatorHasEveryRightRowRefusedAndAHashedPassword) {
    // Name and password are both trimmed: " secret " agrees with "secret", and only "secret" logs
    // in afterwards, because checkOperator does not trim what is typed.
    ASSERT_FALSE(addOperator(db(), {q(" 张三 "), q(" secret "), q("secret")}));
    const QString stored = db().query(q("select [操作密码] from [操作人员] where [操作人员]='张三'")).first().at(0).toString();
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_EQ(checkOperator(db(), q("张三"), q("secret")), OperatorCheck::Ok);
    EXPECT_EQ(checkOperator(db(), q("张三"), q(" secret ")), OperatorCheck::WrongPassword);

    // One row per catalogue entry, and the next count finds none that grants. A new operator's
    // missing rights are stored as refusing rows, not left out.
    EXPECT_EQ(rightRows(db(), q("张三")), PermissionCatalogue().size());
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [工作人员操作权限] where [操作人员]='张三' and [操作权限]<>0")), 0);
    const Rows rows = db().query(sql::kOperatorRights, {{q("czry"), q("张三")}});
    for (int i = 0; i < rows.size(); ++i) {  // in the catalogue's order, with its categories
        EXPECT_EQ(rows.rows[i].str(q("系统功能名称")), PermissionCatalogue()[i].name);
        EXPECT_EQ(rows.rows[i].str(q("系统功能类别")), PermissionCatalogue()[i].category);
    }
    for (const PermissionEntry &e : PermissionCatalogue()) EXPECT_FALSE(hasPermission(db(), q("张三"), e.name));
}

TEST_F(Operators, SavedRightsOpenTheirFunctionsOnly) {
    addOperator(db(), {q("张三"), q("1"), q("1")});
    saveRights(db(), q("张三"), {{q("私教管理"), true}, {q("购买私教"), true}, {q("操作权限"), false}});
    EXPECT_TRUE(hasPermission(db(), q("张三"), q("私教管理")));
    EXPECT_TRUE(hasPermission(db(), q("张三"), q("购买私教")));
    EXPECT_FALSE(hasPermission(db(), q("张三"), q("操作权限")));
    // A later save can take a right back: 购买私教 goes from true to false.
    saveRights(db(), q("张三"), {{q("购买私教"), false}});
    EXPECT_FALSE(hasPermission(db(), q("张三"), q("购买私教")));
    saveRights(db(), q("已删除"), {{q("私教管理"), true}});  // an operator gone: no row made for him
    EXPECT_EQ(rightRows(db(), q("已删除")), 0);
}

TEST_F(Operators, AnAddSavesTheGridsSwitchesWithTheNewOperatorAndARefusalNeither) {
    addOperator(db(), {q("张三"), q("1"), q("1")});
    // What the rights grid holds at the moment of an add: the operator shown and his unsaved
    // switches. They belong to 张三, not to the operator being added.
    const PendingRights shown{q("张三"), {{q("私教管理"), true}, {q("购买私教"), true}}};
    EXPECT_TRUE(addOperator(db(), {q("张三"), q("1"), q("1")}, shown));  // a name taken
    EXPECT_TRUE(addOperator(db(), {q("李四"), q("1"), q("2")}, shown));
    // Both refused adds, a taken name and 1 against 2, leave the switches unsaved. Saving them
    // before the input is checked would show up here.
    EXPECT_FALSE(hasPermission(db(), q("张三"), q("私教管理")));
    EXPECT_EQ(operators(db()), 2);

    // The same switches with good input: adding 李四 now saves them for 张三, while 李四 gets his own
    // full set of rows.
    ASSERT_FALSE(addOperator(db(), {q("李四"), q("1"), q("1")}, shown));
    EXPECT_TRUE(hasPermission(db(), q("张三"), q("私教管理")));
    EXPECT_TRUE(hasPermission(db(), q("张三"), q("购买私教")));
    EXPECT_EQ(rightRows(db(), q("李四")), PermissionCatalogue().size());
    EXPECT_FALSE(addOperator(db(), {q("王五"), q("1"), q("1")}, {}));  // the grid showed nobody
}

TEST_F(Operators, DeletingTakesTheRightRowsAlongAndNeverTheSuperUser) {
    addOperator(db(), {q("张三"), q("1"), q("1")});
    // The second operator is there to show that the delete is limited to one name.
    addOperator(db(), {q("李四"), q("1"), q("1")});
    deleteOperator(db(), q("张三"));
    EXPECT_EQ(rightRows(db(), q("张三")), 0);
    EXPECT_EQ(rightRows(db(), q("李四")), PermissionCatalogue().size());
    // The call has no effect: the super user still comes first in operatorNames.
    deleteOperator(db(), kSuperUser);
    EXPECT_EQ(operatorNames(db()), (QStringList{kSuperUser, q("李四")}));
    EXPECT_EQ(db().query(sql::kOperatorList).size(), 1);  // the super user is never listed
}
