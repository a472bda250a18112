/*
 * Checks the single row of [其它设置], first through saveOtherSettings with typed texts and then
 * through qtszForm as opened by openOtherSettings. The tests insert no such row themselves, so
 * they rely on the database starting with one. The window tests also follow a save to its
 * receivers: the front desk's mode and tooltip, and the pointsRateSaved signal.
 */
#include "access/login.h"
#include "app/mainwindow.h"
#include "settings/othersettings.h"
#include "settings/qtsz.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace yoga;

namespace {
// Takes the first row without checking, so it may be used only while the row exists; the test that
// deletes it queries the table directly.
OtherSettings stored(Db &db) { return otherSettingsFromRow(db.query(QStringLiteral("select * from [其它设置]")).first()); }

// Raw column values, so that a before-and-after comparison covers the whole row and not just the
// fields of OtherSettings.
QVector<QVariant> storedRow(Db &db) { return db.query(QStringLiteral("select * from [其它设置]")).first().values(); }

// The initialiser goes by position and seven of the members are texts, so two swapped values would
// still compile. Keep the order in step with OtherSettingsInput.
OtherSettingsInput typed() {
    return {QStringLiteral("50"), QStringLiteral("2.5"), QStringLiteral("100"), QStringLiteral("30"),
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), true, true};
}
}  // namespace

class OtherSettingsRules : public test::DataTest {};

// Empty day counts must be stored as 0 and not be refused. The rate 0.125 becomes 0.12, since ties
// round to the even digit at two decimals.
TEST_F(OtherSettingsRules, SavesTheRowWithEmptyCountsAsZero) {
    OtherSettingsInput in = typed();
    in.lockerDays = in.memberDays = in.birthdayDays = QString();
    in.consumptionRate = QStringLiteral("0.125");
    const OtherSettingsOutcome out = saveOtherSettings(db(), in);
    ASSERT_TRUE(out.refusal.text.isEmpty()) << out.refusal.text.toStdString();
    const OtherSettings s = stored(db());
    EXPECT_DOUBLE_EQ(s.referralRate, 50);
    EXPECT_DOUBLE_EQ(s.consumptionRate, 0.12);
    EXPECT_EQ(s.pointsPerUnit, 100);
    EXPECT_EQ(s.daysPerUnit, 30);
    EXPECT_EQ(s.lockerDays, 0);
    EXPECT_EQ(s.memberDays, 0);
    EXPECT_EQ(s.birthdayDays, 0);
    EXPECT_TRUE(s.dailyReminders);
    EXPECT_TRUE(s.unattended);
    // Reads the raw column because true is stored as -1, which the converted OtherSettings does
    // not reveal.
    EXPECT_EQ(db().query(QStringLiteral("select [无人值守] from [其它设置]")).first().integer(QStringLiteral("无人值守")), -1);
}

// Starts each case from valid input and spoils one field, so the refusal can come from that field
// alone. The row is compared once after all the cases, which catches a write by any of them.
TEST_F(OtherSettingsRules, ANumberThatCannotBeStoredIsRefusedAndNothingIsWritten) {
    const QVector<QVariant> before = storedRow(db());
    const QString big = QStringLiteral("必须是0到2147483647之间的整数！");
    struct Case {
        // A pointer to member lets the table name the field to spoil, and in.*c.field in the loop
        // assigns to it.
        QString OtherSettingsInput::*field;
        QString text, refusal, control;
    };
    // 1e20 is a well-formed number yet is refused as an amount, so the range counts as well as the
    // syntax.
    const Case cases[] = {
        {&OtherSettingsInput::referralRate, QStringLiteral("1.2.3"), QStringLiteral("介绍积分必须是有效的金额！"), QStringLiteral("CurrencyEdit1")},
        {&OtherSettingsInput::consumptionRate, QStringLiteral("1e20"), QStringLiteral("消费积分必须是有效的金额！"), QStringLiteral("CurrencyEdit2")},
        {&OtherSettingsInput::pointsPerUnit, QStringLiteral("2147483648"), QStringLiteral("使用积分") + big, QStringLiteral("Edit1")},
        {&OtherSettingsInput::daysPerUnit, QStringLiteral("9999999999"), QStringLiteral("兑换会籍") + big, QStringLiteral("Edit2")},
        {&OtherSettingsInput::lockerDays, QStringLiteral("3天"), QStringLiteral("衣柜提醒") + big, QStringLiteral("Edit3")},
        {&OtherSettingsInput::memberDays, QStringLiteral("-7"), QStringLiteral("会员提醒") + big, QStringLiteral("Edit4")},
        {&OtherSettingsInput::birthdayDays, QStringLiteral("99999999999"), QStringLiteral("生日提醒") + big, QStringLiteral("Edit5")},
    };
    for (const Case &c : cases) {
        OtherSettingsInput in = typed();
        in.*c.field = c.text;
        const OtherSettingsOutcome out = saveOtherSettings(db(), in);
        EXPECT_EQ(out.refusal.text, c.refusal);
        EXPECT_EQ(out.refusal.control, c.control);
    }
    EXPECT_EQ(storedRow(db()), before);
}

// Saving must report the missing row instead of seeming to succeed, and must not create one.
TEST_F(OtherSettingsRules, ASaveThatFindsNoRowIsAFailure) {
    db().exec(QStringLiteral("delete from [其它设置]"));
    const OtherSettingsOutcome out = saveOtherSettings(db(), typed());
    EXPECT_EQ(out.refusal.text, QStringLiteral("设置保存失败：数据库中没有其它设置记录！"));
    EXPECT_TRUE(db().query(QStringLiteral("select * from [其它设置]")).empty());
}

TEST_F(OtherSettingsRules, TextsForTheCallers) {
    EXPECT_EQ(pointsRateText(100, 30), QStringLiteral("使用100积分可换30天会籍"));
    EXPECT_EQ(cardEntryHint(true), QStringLiteral("无人值守状态，会员刷卡后自动登记！"));
    EXPECT_EQ(cardEntryHint(false), QStringLiteral("回车键确认会员卡号！"));
}

// Adds a front desk card field where there is none, because the tests read and set its tooltip.
class OtherSettingsWindow : public test::WindowTest {
protected:
    // The base set-up runs first, as deskPanel and mainForm are used right after it. A field made
    // here is parented to mainForm, which then owns and deletes it.
    void SetUp() override {
        test::WindowTest::SetUp();
        // the front desk's card field, when the main window does not make it yet
        if (!deskPanel->Edit1) deskPanel->Edit1 = new QLineEdit(mainForm);
    }
};

// Loads the stored settings into the window, changes three of them and saves. Success must close
// the window, switch deskPanel to unattended mode and show the matching hint on its card field.
TEST_F(OtherSettingsWindow, SavingSwitchesUnattendedModeOnTheFrontDesk) {
    test::MessageBoxes boxes;
    QStringList loaded;
    test::whenShown(QStringLiteral("qtszForm"), [&](QWidget *) {
        TqtszForm *f = qtszForm;
        loaded << f->CurrencyEdit1->text() << f->CurrencyEdit2->text() << f->Edit1->text() << f->Edit2->text()
               << f->Edit3->text() << f->Edit4->text() << f->Edit5->text();
        EXPECT_FALSE(f->CheckBox2->isChecked());
        // An emptied field is saved as 0.
        f->Edit3->clear();
        // The keys go to the end of the loaded "7": the letter is dropped and the 4 appended,
        // giving the 74 expected below.
        QTest::keyClicks(f->Edit4, QStringLiteral("a4"));  // digits only
        f->CheckBox2->click();
        f->BitBtn1->click();
    });
    openOtherSettings(TqtszForm::FromMainWindow);
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("100.00"), QStringLiteral("10.00"), QStringLiteral("100"), QStringLiteral("10"),
                                   QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("3")}));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("设置保存成功！")});
    EXPECT_EQ(qtszForm->CallerMode, 1);
    EXPECT_FALSE(qtszForm->isVisible());
    EXPECT_TRUE(deskPanel->UnattendedMode);
    EXPECT_EQ(deskPanel->Edit1->toolTip(), QStringLiteral("无人值守状态，会员刷卡后自动登记！"));
    const OtherSettings s = stored(db());
    EXPECT_TRUE(s.unattended);
    EXPECT_EQ(s.lockerDays, 0);
    EXPECT_EQ(s.memberDays, 74);
}

// Opened for the points dialog, a save must hand the new rate back through pointsRateSaved. The
// signal is connected before opening because it is emitted while the window is being worked.
TEST_F(OtherSettingsWindow, FromThePointsDialogTheRateGoesBackToIt) {
    test::MessageBoxes boxes;
    QString rateLine;
    QObject::connect(qtszForm, &TqtszForm::pointsRateSaved,
                     [&](int p, int d) { rateLine = pointsRateText(p, d); });
    test::whenShown(QStringLiteral("qtszForm"), [&](QWidget *) {
        qtszForm->Edit1->setText(QStringLiteral("100"));
        qtszForm->Edit2->setText(QStringLiteral("30"));
        qtszForm->BitBtn1->click();
    });
    openOtherSettings(TqtszForm::FromPointsDialog);
    EXPECT_EQ(rateLine, QStringLiteral("使用100积分可换30天会籍"));
    // The hint is set on this path as well; unattended mode was not ticked, so it asks for the
    // Enter key.
    EXPECT_EQ(deskPanel->Edit1->toolTip(), QStringLiteral("回车键确认会员卡号！"));
}

// Tries a refused save and then cancels, and expects the row, the front desk mode and the tooltip
// to be as before.
TEST_F(OtherSettingsWindow, RefusedOrCancelledChangesNothing) {
    const QVector<QVariant> before = storedRow(db());
    // Neither of the two real hints, so any refresh of the tooltip would be noticed.
    deskPanel->Edit1->setToolTip(QStringLiteral("unchanged"));
    test::MessageBoxes boxes;
    test::whenShown(QStringLiteral("qtszForm"), [&](QWidget *) {
        // Ticked along with the bad number, so that a partly applied save would show up in
        // UnattendedMode.
        qtszForm->CheckBox2->click();
        qtszForm->Edit5->setText(QStringLiteral("99999999999"));
        qtszForm->BitBtn1->click();
        EXPECT_TRUE(qtszForm->isVisible());
        // The refusal names Edit5, and the window must move the focus there for correction.
        EXPECT_EQ(qtszForm->focusWidget(), qtszForm->Edit5);
        qtszForm->BitBtn2->click();
    });
    openOtherSettings(TqtszForm::FromMainWindow);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("生日提醒必须是0到2147483647之间的整数！")});
    EXPECT_EQ(storedRow(db()), before);
    EXPECT_FALSE(deskPanel->UnattendedMode);
    EXPECT_EQ(deskPanel->Edit1->toolTip(), QStringLiteral("unchanged"));
}

// An operator entered with a name and no rights gets the message and no window, so no handler is
// registered to close one.
TEST_F(OtherSettingsWindow, OpenerNeedsTheRight) {
    test::insertRow(db(), QStringLiteral("操作人员"), {{QStringLiteral("操作人员"), QStringLiteral("张三")}});
    setOperatorName(QStringLiteral("张三"));
    test::MessageBoxes boxes;
    openOtherSettings(TqtszForm::FromPointsDialog);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("对不起，您无权进行其它设置！")});
    EXPECT_EQ(qtszForm->CallerMode, 0);
}
