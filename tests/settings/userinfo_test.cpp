/*
 * Drives the club-details form, the input-method form and the manual opener through their
 * controls, then checks the message boxes, the stored club record and the main window's title.
 * Steps on the club form run in a callback that is registered before open_() is called. The other
 * two tests act on the forms or functions directly.
 */
#include "app/mainwindow.h"
#include "settings/inputmethod.h"
#include "settings/srf.h"
#include "settings/userinfo.h"
#include "data/config.h"
#include "support/windows.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace yoga;

class ClubWindow : public test::WindowTest {};

TEST_F(ClubWindow, BlankNameIsRefusedAndANewNameShowsAtOnce) {
    test::MessageBoxes boxes;
    test::whenShown(QStringLiteral("userinfoForm"), [](QWidget *) {
        userinfoForm->Edit1->setText(QStringLiteral("   "));
        userinfoForm->Edit2->setText(QStringLiteral("123"));
        userinfoForm->BitBtn1->click();
        userinfoForm->Edit1->setText(QStringLiteral(" 新会所 "));
        userinfoForm->BitBtn1->click();
    });
    userinfoForm->open_();
    // Two clicks give one message: the blank name is refused, the second save is silent. The phone
    // typed before the refusal is still in Edit2 and gets saved.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("用户名称不能为空！")});
    const ClubInfo c = readClubInfo(db());
    EXPECT_EQ(c.name, QStringLiteral("新会所"));
    EXPECT_EQ(c.phone, QStringLiteral("123"));
    EXPECT_EQ(userinfoForm->ClubName, QStringLiteral("新会所"));
    EXPECT_EQ(mainForm->windowTitle(), mainCaption(QStringLiteral("新会所")));
}

TEST_F(ClubWindow, InputMethodChoiceIsWrittenTrimmedAndAppliedByName) {
    // Index -1 means nothing is selected in a QComboBox, so the value read back must be empty.
    srfForm->ComboBox1->setCurrentIndex(-1);
    srfForm->BitBtn1->click();
    EXPECT_TRUE(Config::readIni(QStringLiteral("Input"), QStringLiteral("unset")).isEmpty());

    ApplyInputMethod(QStringLiteral("pinyin"));
    EXPECT_EQ(controlInputMethod(userinfoForm->Edit5), QStringLiteral("pinyin"));
    // An empty name takes the input method off again; Edit1 is read here, Edit5 above.
    ApplyInputMethod(QString());
    EXPECT_TRUE(controlInputMethod(userinfoForm->Edit1).isEmpty());
}

TEST_F(ClubWindow, ManualMissingIsSaid) {
    test::MessageBoxes boxes;
    openManual(nullptr);
    EXPECT_EQ(boxes.last(), QStringLiteral("操作手册不存在！"));
}
