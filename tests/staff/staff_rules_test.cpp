// Employees and job titles: the editor's checks and writes, the roles that
// follow from title and state.
#include "staff/staff.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class StaffRules : public test::DataTest {
protected:
    // The id must exist: first() is taken without looking whether the query found a row.
    Row employee(qint64 id) {
        return db().query(q("select * from [员工设置] where [编号]=:bh"), {{q("bh"), id}}).first();
    }
};

TEST_F(StaffRules, TheEditorRefusesAMissingNameOrTitleAndWritesNothing) {
    struct Case {
        const char *name, *title, *text, *control;
    };
    // Blanks count as nothing. The name is checked before the title, so the row with both missing
    // reports the name. Each refusal also names the control it is about.
    const Case cases[] = {
        {"  ", "教练", "员工姓名不能为空！", "Edit1"},
        {"", "", "员工姓名不能为空！", "Edit1"},
        {"张三", " ", "所任职务不能为空！", "ComboBox1"},
    };
    for (const Case &c : cases) {
        // The fields are name, title, phone, address, state and remark. The flag after them is
        // true for a new employee, whose id is then passed as 0, and false for a change to the id
        // given.
        const EmployeeOutcome out = saveEmployee(db(), {q(c.name), q(c.title), {}, {}, q("正常"), {}}, true, 0);
        EXPECT_EQ(out.refusal.text, q(c.text));
        EXPECT_EQ(out.refusal.control, q(c.control));
        EXPECT_TRUE(out.refusal.errorIcon);
    }
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [员工设置]")), 0);
}

TEST_F(StaffRules, AddsAndChangesTheTrimmedTextsOfOneEmployee) {
    const EmployeeOutcome added =
        saveEmployee(db(), {q(" 王芳 "), q("会籍顾问"), q(" 138 "), q(" 一路1号 "), q("正常"), q(" 新人 ")}, true, 0);
    ASSERT_FALSE(added.refusal);
    const Row r = employee(added.id);
    EXPECT_EQ(r.str(q("姓名")), q("王芳"));
    EXPECT_EQ(r.str(q("联系电话")), q("138"));
    EXPECT_EQ(r.str(q("联系地址")), q("一路1号"));
    EXPECT_EQ(r.str(q("备注")), q("新人"));
    EXPECT_EQ(consultantNames(db()), QStringList{q("王芳")});

    test::addStaff(db(), q("李四"), q("教练"));
    const EmployeeOutcome changed =
        saveEmployee(db(), {q("王芳"), q("教练"), {}, {}, q("离职"), {}}, false, added.id);
    ASSERT_FALSE(changed.refusal);
    EXPECT_EQ(employee(added.id).str(q("状态")), q("离职"));
    EXPECT_EQ(employee(added.id).str(q("联系电话")), QString());
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [员工设置]")), 2);  // the other row untouched
    // His new title takes him off the consultants and his state keeps him off the coaches, so he
    // is in neither list.
    EXPECT_TRUE(consultantNames(db()).isEmpty());
    EXPECT_EQ(coachNames(db()), QStringList{q("李四")});
}

TEST_F(StaffRules, RolesFollowTitleAndState) {
    test::addStaff(db(), q("在职教练"), q("教练"));
    test::addStaff(db(), q("其它教练"), q("教练"), q("其它"));
    test::addStaff(db(), q("离职教练"), q("教练"), q("离职"));
    test::addStaff(db(), q("顾问"), q("会籍顾问"));
    test::addStaff(db(), q("其它顾问"), q("会籍顾问"), q("其它"));
    test::addStaff(db(), q("前台"), q("前台"));
    // The list of coaches is wider than the title 教练: the person at the front desk is in it, the
    // consultant is not. State 其它 keeps people out of both lists, just as 离职 does.
    EXPECT_EQ(coachNames(db()), (QStringList{q("在职教练"), q("前台")}));
    EXPECT_EQ(consultantNames(db()), QStringList{q("顾问")});
}

TEST_F(StaffRules, ASecondEmployeeOfTheSameNameIsSeenButAllowed) {
    test::addStaff(db(), q("张三"), q("教练"));
    const qint64 first = test::scalar(db(), q("select [编号] from [员工设置]"));
    // The name is trimmed before it is compared, and it has to match as a whole: 张 alone is not
    // taken.
    EXPECT_TRUE(employeeNameTaken(db(), q(" 张三 ")));
    EXPECT_FALSE(employeeNameTaken(db(), q("张三"), first));  // modifying himself
    EXPECT_FALSE(employeeNameTaken(db(), q("张")));
    EXPECT_FALSE(saveEmployee(db(), {q("张三"), q("前台"), {}, {}, q("正常"), {}}, true, 0).refusal);
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [员工设置] where [姓名]='张三'")), 2);
    // Leaving out the first id still finds the second employee of that name, so the exclusion
    // works on the id and not on the name.
    EXPECT_TRUE(employeeNameTaken(db(), q("张三"), first));
}

TEST_F(StaffRules, TitlesAreAddedTrimmedAndDeletedWithoutTouchingEmployees) {
    EXPECT_EQ(addTitle(db(), q("  ")).refusal.text, q("职务名称不能为空！"));
    const TitleOutcome coach = addTitle(db(), q(" 教练 "));
    const TitleOutcome consultant = addTitle(db(), q("会籍顾问"));
    addTitle(db(), q("教练"));  // titles need not be unique
    // Titles come back in the order they were added, the repeated one included.
    EXPECT_EQ(titleNames(db()), (QStringList{q("教练"), q("会籍顾问"), q("教练")}));
    test::addStaff(db(), q("王芳"), q("会籍顾问"));
    deleteTitle(db(), consultant.id);
    deleteTitle(db(), coach.id);
    // Deleting goes by id, so the second 教练 stays although its namesake is gone. Employees hold
    // the title as text, which is why 王芳 remains a consultant below.
    EXPECT_EQ(titleNames(db()), QStringList{q("教练")});
    EXPECT_EQ(consultantNames(db()), QStringList{q("王芳")});
}
