/*
 * Drives operator login, shift change and password change, first through checkOperator and
 * changeOperatorPassword on the database, then through the windows that ask for the passwords. The
 * database tests read the password column back to see what was or was not written. The window
 * tests fill the controls, click or press Enter, and compare message boxes, visible windows and
 * the current operator. Order matters inside a test: a refused attempt often leaves the state the
 * next attempt starts from.
 */
#include "access/credentials.h"
#include "access/login.h"
#include "access/passwordhash.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "settings/userinfo.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace yoga;

namespace {
// Reads the column as it stands in the table, so a test can tell plain text from a hash and see
// whether a call wrote anything. The tests ask only for operators that have a row.
QString storedPassword(Db &db, const QString &op) {
    return db.query(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:czry"),
                    {{QStringLiteral("czry"), op}})
        .first()
        .str(QStringLiteral("操作密码"));
}
}  // namespace

class Credentials : public test::DataTest {};

TEST_F(Credentials, APlainPasswordLogsInOnceAndIsThenStoredAsAHash) {
    test::insertRow(db(), QStringLiteral("操作人员"),
                    {{QStringLiteral("操作人员"), QStringLiteral("张三")}, {QStringLiteral("操作密码"), QStringLiteral("abc ")}});
    // The stored password ends in a space and the typed one does not: the login compares without
    // trimming, so "abc" against "abc " is wrong.
    EXPECT_EQ(checkOperator(db(), QStringLiteral("张三"), QStringLiteral("abc")), OperatorCheck::WrongPassword);
    EXPECT_EQ(storedPassword(db(), QStringLiteral("张三")), QStringLiteral("abc "));  // nothing written
    EXPECT_EQ(checkOperator(db(), QStringLiteral("张三"), QStringLiteral("abc ")), OperatorCheck::Ok);
    // Taken after the first good login, which turned the plain text into a hash. The next login
    // has to pass against that hash.
    const QString stored = storedPassword(db(), QStringLiteral("张三"));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_EQ(checkOperator(db(), QStringLiteral("张三"), QStringLiteral("abc ")), OperatorCheck::Ok);
    EXPECT_EQ(storedPassword(db(), QStringLiteral("张三")), stored);  // the hash is not rewritten
    EXPECT_EQ(checkOperator(db(), QStringLiteral("无人"), QStringLiteral("x")), OperatorCheck::UnknownOperator);
}

TEST_F(Credentials, PasswordChangeRules) {
    const QString op = QStringLiteral("超级用户");
    const QString before = storedPassword(db(), op);
    struct Case {
        QString old, fresh, confirm;
        PasswordChange outcome;
    };
    // Two blanks count as empty even though both fields agree, "a" against "b" is a mismatch, and
    // the right old password with one space added is wrong.
    const Case refused[] = {
        {test::kInitialPassword, QStringLiteral("  "), QStringLiteral("  "), PasswordChange::EmptyNew},
        {test::kInitialPassword, QStringLiteral("a"), QStringLiteral("b"), PasswordChange::Mismatch},
        {test::kInitialPassword + QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("a"), PasswordChange::WrongOld},
    };
    for (const Case &c : refused) EXPECT_EQ(changeOperatorPassword(db(), op, c.old, c.fresh, c.confirm), c.outcome);
    EXPECT_EQ(storedPassword(db(), op), before);
    // An unknown operator gets the same outcome as a wrong old password, not one of his own.
    EXPECT_EQ(changeOperatorPassword(db(), QStringLiteral("无人"), QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("a")),
              PasswordChange::WrongOld);

    // The new password is trimmed before it is compared and stored: " new1 " agrees with "new1",
    // and the login afterwards takes "new1" but not " new1 ".
    EXPECT_EQ(changeOperatorPassword(db(), op, test::kInitialPassword, QStringLiteral(" new1 "), QStringLiteral("new1")),
              PasswordChange::Ok);
    EXPECT_EQ(checkOperator(db(), op, QStringLiteral("new1")), OperatorCheck::Ok);
    EXPECT_EQ(checkOperator(db(), op, QStringLiteral(" new1 ")), OperatorCheck::WrongPassword);
}

class LoginWindow : public test::WindowTest {};

TEST_F(LoginWindow, LogsTheSuperUserInAndFillsTheMainWindow) {
    ASSERT_EQ(LoginForm->ComboBox1->count(), 1);
    EXPECT_EQ(LoginForm->ComboBox1->currentText(), QStringLiteral("超级用户"));
    EXPECT_FALSE(LoginForm->Panel2->text().contains(test::kInitialPassword));

    test::MessageBoxes boxes;
    LoginForm->show();
    QTest::keyClicks(LoginForm->Edit1, QStringLiteral("wrong"));
    LoginForm->BitBtn1->click();
    EXPECT_EQ(boxes.last(), QStringLiteral("您输入的密码不对，不能登录！"));
    // The refusal empties the field. Otherwise the typing below would be added to "wrong" and the
    // right password would fail.
    EXPECT_TRUE(LoginForm->Edit1->text().isEmpty());
    EXPECT_FALSE(mainForm->isVisible());

    QTest::keyClicks(LoginForm->Edit1, test::kInitialPassword);
    QTest::keyClick(LoginForm->Edit1, Qt::Key_Return);
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_FALSE(LoginForm->isVisible());
    EXPECT_EQ(mainForm->windowTitle(), QStringLiteral("Velmora瑜伽会所管理系统5.4版     用户名称：Velmora瑜伽会所"));
    EXPECT_EQ(mainForm->StatusPanel1->text(), QStringLiteral(" 操作人员：超级用户"));
    EXPECT_EQ(mainForm->StatusPanel2->text(), QStringLiteral(" 本软件使用单位：Velmora瑜伽会所"));
    EXPECT_EQ(userinfoForm->ClubName, QStringLiteral("Velmora瑜伽会所"));
    // The one box is the refusal; the good login shows none.
    EXPECT_EQ(boxes.texts.size(), 1);
}

TEST_F(LoginWindow, TheNoticeShowsOnlyWhileTheInitialPasswordIsInUse) {
    LoginForm->show();
    EXPECT_TRUE(LoginForm->Panel2->isVisible());
    EXPECT_TRUE(LoginForm->Panel2->text().contains(QStringLiteral("README")));
    EXPECT_FALSE(LoginForm->Panel2->text().contains(test::kInitialPassword));  // never the secret itself
    LoginForm->hide();
    ASSERT_EQ(changeOperatorPassword(db(), QStringLiteral("超级用户"), test::kInitialPassword, QStringLiteral("new1"),
                                     QStringLiteral("new1")),
              PasswordChange::Ok);
    LoginForm->show();
    EXPECT_FALSE(LoginForm->Panel2->isVisible());
    EXPECT_TRUE(LoginForm->Panel2->text().isEmpty());
}

TEST_F(LoginWindow, EnterOnCloseClosesTheProgramWithoutLoggingIn) {
    LoginForm->show();
    // The right password is filled in on purpose: if Enter logged in instead of pressing the
    // focused button, the main window would show.
    LoginForm->Edit1->setText(test::kInitialPassword);
    LoginForm->BitBtn2->setFocus();
    QTest::keyClick(LoginForm->BitBtn2, Qt::Key_Return);
    EXPECT_FALSE(LoginForm->isVisible());
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_FALSE(db().isOpen());
}

TEST_F(LoginWindow, ShiftChangeSwitchesTheOperatorAndTheStatusBar) {
    test::insertRow(db(), QStringLiteral("操作人员"),
                    {{QStringLiteral("操作人员"), QStringLiteral("张三")}, {QStringLiteral("操作密码"), QStringLiteral("123")}});
    test::MessageBoxes boxes;
    // Called after the insert, so the list holds both operators, with 张三 at index 1.
    reloginForm->prepare();
    ASSERT_EQ(reloginForm->ComboBox1->count(), 2);
    reloginForm->ComboBox1->setCurrentIndex(1);
    reloginForm->Edit1->setText(QStringLiteral("12"));
    reloginForm->BitBtn1->click();
    EXPECT_EQ(boxes.last(), QStringLiteral("您输入的密码不正确，不能换班登录！"));
    // A refused shift change leaves the former operator in place. The chosen name stays selected,
    // so only the password is set again.
    EXPECT_EQ(OperatorName(), QStringLiteral("超级用户"));
    reloginForm->Edit1->setText(QStringLiteral("123"));
    reloginForm->BitBtn1->click();
    EXPECT_EQ(OperatorName(), QStringLiteral("张三"));
    EXPECT_EQ(mainForm->StatusPanel1->text(), QStringLiteral(" 操作人员：张三"));
}

TEST_F(LoginWindow, PasswordChangeWindowShowsEachRefusal) {
    test::MessageBoxes boxes;
    changemmForm->prepare(QStringLiteral("超级用户"));
    changemmForm->Edit2->setText(QStringLiteral("a"));
    changemmForm->Edit3->setText(QStringLiteral("b"));
    // The old password has not been filled in yet, and still the mismatch is what gets reported.
    changemmForm->BitBtn1->click();
    EXPECT_EQ(boxes.last(), QStringLiteral("新密码和确认密码不同，请重新输入！"));
    EXPECT_TRUE(changemmForm->Edit2->text().isEmpty());
    // The mismatch emptied Edit2, so the same click now meets the rule against an empty password.
    changemmForm->BitBtn1->click();
    EXPECT_EQ(boxes.last(), QStringLiteral("操作密码不能为空！"));
    changemmForm->Edit1->setText(QStringLiteral("bad"));
    changemmForm->Edit2->setText(QStringLiteral("n"));
    changemmForm->Edit3->setText(QStringLiteral("n"));
    changemmForm->BitBtn1->click();
    EXPECT_EQ(boxes.last(), QStringLiteral("您输入的原密码不正确，无法更改！"));
    EXPECT_TRUE(changemmForm->Edit1->text().isEmpty());
}
