/*
 * Drives the member entry form through its opener functions and the front desk buttons, then
 * checks the fields, the message boxes and the rows in the database. A test registers a callback
 * with whenShown first and calls the opener second; the callback fills in and closes the form, and
 * the checks after the opener count on it having finished by then. The form, the front desk panel,
 * the member list dataset and the SMS session are shared objects reached through globals, so the
 * order of steps inside a test matters. Expected dates and staff counts follow from the rows the
 * fixture inserts and from a fixed current date.
 */
#include "access/login.h"
#include "access/passwordhash.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/xzjsr.h"
#include "members/hyxxlr.h"
#include "ui/grid.h"
#include "ui/style.h"
#include "sms/autosms.h"
#include "sms/gateway.h"
#include "support/fakegateway.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace yoga;

namespace {
// Table names, column names and expected texts are all Chinese literals, so they pass through
// fromUtf8 to compare equal with what the form and the database return.
QString q(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// Gives every test the same two card types and two staff members. The expected defaults, combo box
// counts and prices below depend on exactly these rows, so adding one here changes what several
// tests must expect.
class MemberEntryWindow : public test::WindowTest {
protected:
    // The base SetUp runs before the inserts, which already use db().
    void SetUp() override {
        test::WindowTest::SetUp();
        // One type is limited by days and the other by visits, so a test can tell which of the two
        // count fields was filled. The tests expect 月卡 to be preselected and 次卡 to be the entry
        // one Down key further.
        for (auto [name, visits, days, price] : {std::tuple{"月卡", 0, 30, 1000.0}, std::tuple{"次卡", 20, 0, 500.0}})
            test::insertRow(db(), q("会员卡类型"),
                            {{q("类型编号"), q(name)}, {q("类型名称"), q(name)}, {q("有效次数"), visits},
                             {q("有效天数"), days}, {q("售价"), price}});
        // One coach and one consultant, both in service: this is why a new member's coach and
        // consultant lists are expected to hold one entry each.
        for (auto [name, job] : {std::pair{"王教练", "教练"}, std::pair{"赵顾问", "会籍顾问"}})
            test::insertRow(db(), q("员工设置"), {{q("姓名"), q(name)}, {q("职务"), q(job)}, {q("状态"), q("正常")}});
    }
    // Returns the whole result instead of one row, so that a test can prove a card was not saved
    // with empty() and that it was saved once with size().
    Rows member(const QString &card) {
        return db().query(q("select * from [会员信息] where [会员卡号]=:hykh"), {{q("hykh"), card}});
    }
    // Reads the global pointer on each call instead of keeping a copy, so it can be used in
    // callbacks and again after the opener returns. The first test still reads the check box of
    // the hidden form this way.
    ThyxxlrForm *f() { return hyxxlrForm; }
};

// Two save attempts in one showing of the form: the first is refused and must write nothing, the
// second must store the member and his first payment.
TEST_F(MemberEntryWindow, AddFromTheFrontDeskRefusesABadBirthdayThenSaves) {
    test::MessageBoxes boxes;
    // Set by the callback and asserted after the opener. Without it, a form that never appeared
    // would skip every check inside the callback without failing there.
    bool shown = false;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        shown = true;
        EXPECT_EQ(f()->AddMode, ThyxxlrForm::Adding);
        EXPECT_EQ(f()->CallerMode, ThyxxlrForm::FromMainWindow);
        // These defaults come from the first card type: 0 visits, 30 days and a price of 1000
        // shown with two decimals.
        EXPECT_EQ(f()->ComboBox1->currentText(), q("月卡"));
        EXPECT_EQ(f()->Edit5->text(), q("0"));
        EXPECT_EQ(f()->Edit6->text(), q("30"));
        EXPECT_EQ(f()->CurrencyEdit1->text(), q("1000.00"));
        EXPECT_EQ(f()->ComboBox2->currentText(), q("男"));
        // The coach is offered but not chosen: the list has its one entry while the index stays at
        // -1.
        EXPECT_EQ(f()->ComboBox3->currentIndex(), -1);
        EXPECT_EQ(f()->ComboBox3->count(), 1);
        EXPECT_EQ(f()->ComboBox4->itemText(0), q("赵顾问"));
        EXPECT_EQ(f()->ComboBox6->currentText(), q("现金"));
        EXPECT_EQ(f()->ComboBox7->currentText(), q("身份证"));
        EXPECT_EQ(f()->DateEdit1->date(), QDate(2026, 12, 21));
        EXPECT_TRUE(f()->Edit1->isEnabled());
        EXPECT_TRUE(f()->CheckBox1->isVisible());
        EXPECT_TRUE(f()->SpeedButton2->isVisible());

        // The spaces are typed on purpose. The row is later looked up as 0008, so the card number
        // has to be trimmed before it is stored.
        QTest::keyClicks(f()->Edit1, q(" 0008 "));
        QTest::keyClick(f()->Edit1, Qt::Key_Return);  // moves on, does not save
        EXPECT_EQ(f()->focusWidget(), f()->Edit2);
        f()->Edit2->insert(q("张三"));
        // Sent as key events because setText would not go through the keyboard filtering. The
        // field starts with 0, the x and the minus are dropped and the 1 is appended, giving 01,
        // which is stored as 1.
        QTest::keyClicks(f()->Edit5, q("x-1"));  // count fields take digits only
        EXPECT_EQ(f()->Edit5->text(), q("01"));
        // A month without a day. The refusal shows both parts padded to two digits, empties both
        // fields and keeps the form open, so the second attempt has to fill them in again.
        f()->Edit9->setText(q("5"));
        f()->Edit10->setText(q("0"));
        f()->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("会员生日“05-00”不合法！"));
        EXPECT_TRUE(f()->Edit9->text().isEmpty());
        EXPECT_TRUE(f()->Edit10->text().isEmpty());
        EXPECT_TRUE(f()->isVisible());
        EXPECT_TRUE(member(q("0008")).empty());

        // Month 3 and day 5 must come back from the database as 03-05.
        f()->Edit9->setText(q("3"));
        f()->Edit10->setText(q("5"));
        f()->Edit7->setText(q("pw"));
        f()->Edit8->setText(q("pw"));
        f()->CheckBox1->setChecked(true);
        f()->BitBtn1->click();
    });
    AddMemberButton();
    ASSERT_TRUE(shown);
    // The one box is the birthday refusal; the save that succeeds shows no message.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_FALSE(f()->isVisible());
    const Rows m = member(q("0008"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first().str(q("会员生日")), q("03-05"));
    EXPECT_EQ(m.first().integer(q("有效次数")), 1);
    EXPECT_EQ(m.first().str(q("开卡日期")), q("2026-12-21 00:00:00"));
    // The expiry is the opening date plus the 30 days of the type: 10 days reach 2026-12-31 and
    // the other 20 reach 2027-01-20.
    EXPECT_EQ(m.first().str(q("到期日期")), q("2027-01-20 00:00:00"));
    // The stored password is verified through checkPassword and not compared as text, since the
    // column holds a hash.
    EXPECT_TRUE(checkPassword(q("pw"), m.first().str(q("会员密码"))).ok);
    // A price above 0 also writes a payment row, which carries the type name and the full price.
    const Rows p = db().query(q("select * from [会员充值]"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.first().str(q("充值说明")), q("续费等级：月卡"));
    EXPECT_EQ(p.first().real(q("充值金额")), 1000);
    EXPECT_TRUE(f()->CheckBox1->isChecked());  // the tick stays for the next use
}

TEST_F(MemberEntryWindow, ChoosingATypeFillsItsCountsAndPrice) {
    test::MessageBoxes boxes;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        f()->ComboBox1->setFocus();
        // A key press changes the selection the way a user would, and the counts and price must
        // follow it from the 次卡 row: 20 visits, 0 days, 500.00.
        QTest::keyClick(f()->ComboBox1, Qt::Key_Down);
        EXPECT_EQ(f()->ComboBox1->currentText(), q("次卡"));
        EXPECT_EQ(f()->Edit5->text(), q("20"));
        EXPECT_EQ(f()->Edit6->text(), q("0"));
        EXPECT_EQ(f()->CurrencyEdit1->text(), q("500.00"));
        // A card number is entered before leaving, so the empty lookup at the end shows that this
        // button discards a filled form.
        f()->Edit1->setText(q("0009"));
        f()->BitBtn2->click();  // 退出: nothing saved
    });
    AddMemberButton();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(member(q("0009")).empty());
}

TEST_F(MemberEntryWindow, ADuplicateCardIsRefusedWithTheFocusOnTheCard) {
    test::insertRow(db(), q("会员信息"), {{q("会员卡号"), q("0008")}, {q("会员姓名"), q("老会员")}});
    test::MessageBoxes boxes;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        // With its leading space this equals the stored card only after trimming, so the duplicate
        // test must work on the trimmed number.
        f()->Edit1->setText(q(" 0008"));
        f()->Edit2->setText(q("新会员"));
        f()->CurrencyEdit1->setText(q("0"));
        f()->BitBtn1->click();
        EXPECT_EQ(f()->focusWidget(), f()->Edit1);
        // The refusal leaves the form open, so the callback has to close it for the opener to
        // return.
        f()->reject();
    });
    AddMemberButton();
    EXPECT_EQ(boxes.texts, QStringList{q("该会员卡号已存在！")});
    // The existing member keeps his name, and no payment is left behind by the refused save.
    EXPECT_EQ(member(q("0008")).first().str(q("会员姓名")), q("老会员"));
    EXPECT_TRUE(db().query(q("select * from [会员充值]")).empty());
}

TEST_F(MemberEntryWindow, OpenersRefuseWithoutTheRightOrWithoutAMember) {
    test::MessageBoxes boxes;
    bool shown = false;
    // Should a form open against expectation, this closes it so the test does not hang, and leaves
    // a mark that the last check finds.
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        shown = true;
        f()->reject();
    });
    ModifyMemberButton();
    EXPECT_EQ(boxes.last(), q("请首先选择会员！"));
    // A null row is ignored silently: the count stays at the one box from the call before. The
    // three refusals that follow bring it to 4.
    ModifyMemberFromList(nullptr);
    EXPECT_EQ(boxes.texts.size(), 1);

    // From here on the operator is one without the rights, and the opener must refuse for that
    // reason even though no member is selected either.
    setOperatorName(q("张三"));
    AddMemberButton();
    EXPECT_EQ(boxes.last(), q("对不起，您无权进行添加会员操作！"));
    ModifyMemberButton();
    EXPECT_EQ(boxes.last(), q("对不起，您无权进行修改会员操作！"));
    AddMemberFromList();
    EXPECT_EQ(boxes.texts.size(), 4);
    EXPECT_FALSE(shown);
}

TEST_F(MemberEntryWindow, ModifyFromTheListKeepsThePasswordAndRefreshesTheList) {
    // The form must show an empty password field, and saving with it empty must leave this hash
    // unchanged.
    const QString hash = PasswordHash(q("secret"));
    const QString photo = folder->file(q("photo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(photo);
    test::insertRow(db(), q("会员信息"),
                    {{q("会员卡号"), q("0008")}, {q("会员姓名"), q("张三")}, {q("会员类型"), q("月卡")},
                     {q("会员状态"), q("可用")}, {q("会员密码"), hash}, {q("会员生日"), q("03-05")},
                     {q("健身教练"), q("王教练")}, {q("结帐方式"), q("银行卡")}, {q("证件名称"), q("护照")},
                     {q("加入时间"), q("2026-01-02 00:00:00")}, {q("有效天数"), 30}, {q("售价"), 1000.0},
                     {q("会员积分"), 7}, {q("介绍人"), q("李四")}, {q("介绍人卡号"), q("R1")},
                     {q("会员照片"), photo}});
    // A disabled member beside the active one. The list opened directly holds both, while the
    // refresh after the save keeps active members only, so the count falling from 2 to 1 shows
    // that the list was really queried again.
    test::insertRow(db(), q("会员信息"), {{q("会员卡号"), q("0009")}, {q("会员状态"), q("禁用")}});
    Dataset *list = korvtDMForm->ADODS_hyxx;
    list->open();
    ASSERT_EQ(list->rowCount(), 2);

    test::MessageBoxes boxes;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        EXPECT_EQ(f()->AddMode, ThyxxlrForm::Modifying);
        EXPECT_EQ(f()->CallerMode, ThyxxlrForm::FromMemberList);
        EXPECT_EQ(f()->Edit1->text(), q("0008"));
        EXPECT_FALSE(f()->Edit1->isEnabled());
        EXPECT_FALSE(f()->CurrencyEdit1->isEnabled());
        EXPECT_FALSE(f()->CheckBox1->isVisible());
        EXPECT_FALSE(f()->SpeedButton2->isVisible());
        EXPECT_TRUE(f()->Edit7->text().isEmpty());
        EXPECT_EQ(f()->Edit9->text(), q("03"));
        EXPECT_EQ(f()->Edit10->text(), q("05"));
        EXPECT_EQ(f()->Edit6->text(), q("30"));
        EXPECT_EQ(f()->Edit15->text(), q("7"));
        EXPECT_EQ(f()->Edit13->text(), q("李四"));
        EXPECT_EQ(f()->ReferrerCard, q("R1"));
        EXPECT_EQ(f()->CurrencyEdit1->text(), q("1000.00"));
        EXPECT_EQ(f()->ComboBox3->currentText(), q("王教练"));
        // The coach is found by name among the staff, whereas the row has no consultant, so that
        // list stays at -1.
        EXPECT_EQ(f()->ComboBox4->currentIndex(), -1);
        EXPECT_EQ(f()->ComboBox6->currentText(), q("银行卡"));
        EXPECT_EQ(f()->ComboBox7->currentText(), q("护照"));
        EXPECT_EQ(f()->DateEdit1->date(), QDate(2026, 1, 2));
        EXPECT_EQ(f()->PhotoPath, photo);
        EXPECT_FALSE(f()->Image1->pixmap().isNull());
        // Clears only the picture in the form at this point; the photo column is checked to be
        // empty after the save.
        f()->N3->trigger();  // 清除照片
        EXPECT_TRUE(f()->Image1->pixmap().isNull());
        f()->Edit2->setText(q(" 张三丰 "));
        f()->Memo1->setPlainText(q("第一行\n第二行"));
        f()->BitBtn1->click();
    });
    ModifyMemberFromList(&list->row(0));
    EXPECT_TRUE(boxes.texts.isEmpty());
    const Row m = member(q("0008")).first();
    EXPECT_EQ(m.str(q("会员姓名")), q("张三丰"));
    EXPECT_EQ(m.str(q("备注说明")), q("第一行\n第二行"));
    EXPECT_EQ(m.str(q("会员密码")), hash);
    EXPECT_TRUE(m.str(q("会员照片")).isEmpty());
    EXPECT_EQ(m.str(q("会员生日")), q("03-05"));
    EXPECT_EQ(m.str(q("加入时间")), q("2026-01-02 00:00:00"));
    ASSERT_TRUE(list->isOpen());
    ASSERT_EQ(list->rowCount(), 1);  // active members only
    EXPECT_EQ(list->row(0).str(q("会员姓名")), q("张三丰"));
}

// A coach or consultant who has left is not in the list for new members, yet saving an existing
// member must not lose him. The form therefore adds the stored name to the list for that member.
TEST_F(MemberEntryWindow, ModifyKeepsACoachAndAConsultantWhoHaveLeft) {
    test::addStaff(db(), q("李教练"), q("教练"), q("离职"));
    test::addStaff(db(), q("钱顾问"), q("会籍顾问"), q("离职"));
    test::addMember(db(), q("0008"), {{q("会员类型"), q("月卡")}, {q("健身教练"), q("李教练")}, {q("会籍顾问"), q("钱顾问")}});
    // The front desk opener works on the member shown in the panel, so the panel has to be loaded
    // before the second case runs.
    deskPanel->LoadMemberPanel(q("0008"));
    Dataset *list = korvtDMForm->ADODS_hyxx;
    list->open();
    test::MessageBoxes boxes;
    // The order of the cases matters: the first saves without touching the coach, and the second
    // expects to find 李教练 still stored before it changes him to 王教练.
    struct Case {
        const char *opener;
        std::function<void()> open;
        bool changeCoach;
        const char *coach;
    } cases[] = {
        {"member list", [&] { ModifyMemberFromList(&list->row(0)); }, false, "李教练"},
        {"front desk", [] { ModifyMemberButton(); }, true, "王教练"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opener);
        test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
            EXPECT_EQ(f()->ComboBox3->currentText(), q("李教练"));
            EXPECT_EQ(f()->ComboBox4->currentText(), q("钱顾问"));
            EXPECT_EQ(f()->ComboBox3->count(), 2);  // 王教练 in service, and the one who left
            f()->Edit2->setText(q("张三"));
            if (c.changeCoach) f()->ComboBox3->setCurrentIndex(f()->ComboBox3->findText(q("王教练")));
            f()->BitBtn1->click();
        });
        c.open();
        EXPECT_EQ(test::memberValue(db(), q("0008"), q("健身教练")).toString(), q(c.coach));
        EXPECT_EQ(test::memberValue(db(), q("0008"), q("会籍顾问")).toString(), q("钱顾问"));
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    // a new member is offered the staff in service only
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        EXPECT_EQ(f()->ComboBox3->count(), 1);
        EXPECT_EQ(f()->ComboBox4->count(), 1);
        f()->reject();
    });
    AddMemberButton();
}

// Checks the order of the steps when a first payment is announced by SMS: login test, other input
// checks, save, then sending. A failure to send must not undo the save.
TEST_F(MemberEntryWindow, TheFirstPaymentNeedsTheSmsLoginAndIsAnnouncedAfterTheSave) {
    smsSession().SmsOnTopUp = true;
    test::MessageBoxes boxes;
    // Adds one member with an invalid month first, then retries with month 0. The optional step
    // runs between the two clicks; if it closes the form, the visibility tests keep the later
    // clicks from happening.
    const auto add = [&](const char *card, const char *price, std::function<void()> after = {}) {
        test::whenShown(q("hyxxlrForm"), [=, this](QWidget *) {
            f()->Edit1->setText(q(card));
            f()->Edit2->setText(q("张三"));
            f()->Edit3->setText(q("13800000000"));
            f()->CurrencyEdit1->setText(q(price));
            f()->Edit9->setText(q("13"));  // refused later than the login test
            f()->BitBtn1->click();
            if (after) after();
            f()->Edit9->setText(q("0"));
            if (f()->isVisible()) f()->BitBtn1->click();
            if (f()->isVisible()) f()->reject();
        });
        AddMemberButton();
    };
    // Not logged in: a price is refused before anything is written...
    add("0008", "1000", [&] {
        // Month 13 is also wrong, but only the login message appears, so the login is tested
        // before the birthday and before anything is written.
        EXPECT_EQ(boxes.texts, QStringList{q("请先登录再发短信！")});
        f()->reject();
    });
    EXPECT_TRUE(member(q("0008")).empty());
    EXPECT_TRUE(db().query(q("select * from [会员充值]")).empty());
    // ...a price of 0 is saved and sends nothing.
    boxes.texts.clear();
    add("0009", "0");
    // The single box is the refusal of month 13. With price 0 there is no login demand, no payment
    // row and no message.
    EXPECT_EQ(boxes.texts, QStringList{q("请输入正确的会员生日！")});
    EXPECT_EQ(member(q("0009")).size(), 1);
    EXPECT_TRUE(db().query(q("select * from [会员充值]")).empty());

    // Logged in: the message goes out once the member and the payment are stored.
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"));
    smsSession().SmsLoginState = q("已登录");
    smsSession().SmsUrl = gateway.url();
    smsSession().SmsRemaining = q("10");
    boxes.texts.clear();
    add("0010", "1000");
    // The first box again belongs to month 13. The second comes from the retry, which stores the
    // member and sends the one request counted below.
    EXPECT_EQ(boxes.texts, (QStringList{q("请输入正确的会员生日！"), q("短信发送成功！")}));
    ASSERT_EQ(gateway.requests.size(), 1);
    // The expected body is built with the same functions that compose the request and the text, so
    // this checks the values handed over: phone, name, card and amount.
    EXPECT_EQ(gateway.body(0), SmsSendRequest({}, {}, q("13800000000"),
                                              AutoSmsText(SmsKind::Payment, q("张三"), q("0010"), 1000))
                                       .toLatin1() +
                                   "\r\n");
    // One message sent takes the remaining count from 10 to 9.
    EXPECT_EQ(smsSession().SmsRemaining, q("9"));

    // A refused message is said and leaves the saved member as it is.
    gateway.answer.body = test::FakeGateway::reply(q("余额不足"));
    boxes.texts.clear();
    add("0011", "500");
    EXPECT_EQ(boxes.texts.last(), q("余额不足！"));
    EXPECT_EQ(member(q("0011")).size(), 1);
    EXPECT_EQ(db().query(q("select * from [会员充值] where [会员卡号]='0011'")).size(), 1);
}

// The front desk labels must follow a save without the test loading the panel again, so the form
// has to hand its values back itself.
TEST_F(MemberEntryWindow, ModifyFromTheFrontDeskWritesThePanelBack) {
    test::insertRow(db(), q("会员信息"),
                    {{q("会员卡号"), q("0008")}, {q("会员姓名"), q("张三")}, {q("会员类型"), q("月卡")},
                     {q("会员状态"), q("可用")}, {q("会员生日"), q("00-00")}, {q("移动电话"), q("138")},
                     {q("加入时间"), q("2026-01-02 00:00:00")}});
    deskPanel->LoadMemberPanel(q("0008"));
    ASSERT_EQ(deskPanel->Label25->text(), q("0008"));
    ASSERT_TRUE(deskPanel->BitBtn3->isEnabled());
    test::MessageBoxes boxes;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        EXPECT_EQ(f()->CallerMode, ThyxxlrForm::FromMainWindow);
        EXPECT_EQ(f()->Edit2->text(), q("张三"));
        EXPECT_EQ(f()->Edit3->text(), q("138"));
        EXPECT_EQ(f()->ComboBox1->currentText(), q("月卡"));
        f()->Edit2->setText(q("张三丰"));
        f()->Edit3->setText(q("139"));
        f()->Edit4->setText(q("010"));
        f()->ComboBox3->setCurrentIndex(0);
        f()->ComboBox4->setCurrentIndex(0);
        f()->BitBtn1->click();
    });
    // Clicks the real button instead of calling the opener, which also covers the connection
    // between the two.
    deskPanel->BitBtn3->click();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(deskPanel->Label26->text(), q("张三丰"));
    EXPECT_EQ(deskPanel->Label41->text(), q("139"));
    EXPECT_EQ(deskPanel->Label42->text(), q("010"));
    EXPECT_EQ(deskPanel->Label27->text(), q("月卡"));
    EXPECT_EQ(deskPanel->Label37->text(), q("王教练"));
    EXPECT_EQ(deskPanel->Label38->text(), q("赵顾问"));
    const Row m = member(q("0008")).first();
    EXPECT_EQ(m.str(q("会员姓名")), q("张三丰"));
    EXPECT_EQ(m.str(q("健身教练")), q("王教练"));

    // Adding from the front desk shows the new member there.
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        f()->Edit1->setText(q(" 0010 "));
        f()->Edit2->setText(q("新会员"));
        f()->BitBtn1->click();
    });
    // After an addition the panel switches from 0008 to the new card, shown in its trimmed form.
    deskPanel->BitBtn2->click();
    EXPECT_EQ(member(q("0010")).size(), 1);
    EXPECT_EQ(deskPanel->Label25->text(), q("0010"));
    EXPECT_EQ(deskPanel->Label26->text(), q("新会员"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The counterpart of adding from the front desk: the member is saved, but the panel keeps showing
// 0008 because the form was opened from the list.
TEST_F(MemberEntryWindow, AddingFromTheMemberListLeavesTheFrontDeskAsItIs) {
    test::addMember(db(), q("0008"));
    deskPanel->LoadMemberPanel(q("0008"));
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        f()->Edit1->setText(q("0010"));
        f()->Edit2->setText(q("新会员"));
        f()->BitBtn1->click();
    });
    AddMemberFromList();
    EXPECT_EQ(member(q("0010")).size(), 1);
    EXPECT_EQ(deskPanel->Label25->text(), q("0008"));
}

TEST_F(MemberEntryWindow, DisabledFieldsLookDisabledAndNoHintPointsAtNothing) {
    // Applied before a form is shown, so that the pictures taken below are drawn with this style.
    ui::applyApplicationStyle();
    // red text, as the card's visits are drawn
    const auto red = [](QWidget *w) {
        const QImage shot = w->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
            }
        return false;
    };
    const QString hint = q("请点击后面按钮进行查询选择");
    test::addMember(db(), q("0008"), {{q("会员类型"), q("月卡")}, {q("有效天数"), 30}});
    Dataset *list = korvtDMForm->ADODS_hyxx;
    list->open();
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        // The enabled field must be found red first. Otherwise the checks for no red in the modify
        // form would also pass if the helper never recognised the colour.
        EXPECT_TRUE(red(f()->Edit6));
        EXPECT_EQ(f()->Edit13->toolTip(), hint);  // their buttons are there
        EXPECT_EQ(f()->Edit11->toolTip(), hint);
        f()->reject();
    });
    AddMemberFromList();
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        for (QWidget *w : std::initializer_list<QWidget *>{f()->Edit5, f()->Edit6, f()->CurrencyEdit1}) {
            EXPECT_FALSE(w->isEnabled());
            EXPECT_FALSE(red(w)) << w->objectName().toStdString();
        }
        EXPECT_TRUE(f()->Edit13->toolTip().isEmpty());  // their buttons are hidden
        EXPECT_TRUE(f()->Edit11->toolTip().isEmpty());
        f()->reject();
    });
    ModifyMemberFromList(&list->row(0));
}

TEST_F(MemberEntryWindow, ThePhotoDialogIsChineseAndStartsWhereThePhotoIs) {
    // A subfolder keeps the photo's folder apart from the program folder, so the two starting
    // places of the dialog can be told apart.
    QDir(folder->path()).mkpath(q("photos"));
    const QString old = folder->file(q("photos/old.png")), fresh = folder->file(q("photos/new.png"));
    QImage(8, 8, QImage::Format_RGB32).save(old);
    QImage(8, 8, QImage::Format_RGB32).save(fresh);
    test::addMember(db(), q("0008"), {{q("会员类型"), q("月卡")}, {q("会员照片"), old}});
    Dataset *list = korvtDMForm->ADODS_hyxx;
    list->open();
    // Copies of what the dialog showed, taken while it was open and compared after both forms have
    // closed.
    struct Seen {
        QString title, folder, typed, accept, lookIn;
        QStringList filters;
    };
    // Arranges the answer to the next picture dialog: a file name is accepted, an empty one
    // cancels. It must be called before the menu action, since the dialog opens inside that
    // action.
    const auto chooseIn = [&](Seen &seen, const QString &file) {
        test::whenShown(q("PictureDialog"), [&seen, file](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            ASSERT_TRUE(d);
            seen = {d->windowTitle(), QDir(d->directory()).absolutePath(),
                    d->findChild<QLineEdit *>(q("fileNameEdit"))->text(), d->labelText(QFileDialog::Accept),
                    d->labelText(QFileDialog::LookIn), d->nameFilters()};
            if (file.isEmpty()) {
                d->reject();
                return;
            }
            // typed as the file name: a chosen row is dropped while the name field has the focus
            d->findChild<QLineEdit *>(q("fileNameEdit"))->setText(file);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own handling of the typed name still runs.
            static_cast<QDialog *>(d)->accept();  // as its 打开 button does
        });
    };
    Seen modifying, adding;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        chooseIn(modifying, fresh);
        f()->N1->trigger();  // 选择照片
        EXPECT_EQ(f()->PhotoPath, fresh);
        EXPECT_FALSE(f()->Image1->pixmap().isNull());
        f()->reject();
    });
    ModifyMemberFromList(&list->row(0));
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        chooseIn(adding, QString());
        f()->N1->trigger();
        EXPECT_TRUE(f()->PhotoPath.isEmpty());  // nothing chosen, nothing changes
        f()->reject();
    });
    AddMemberFromList();
    EXPECT_EQ(modifying.title, q("选择照片"));
    EXPECT_EQ(modifying.folder, QDir(folder->file(q("photos"))).absolutePath());
    // The dialog opens in the old photo's folder but does not fill in its name.
    EXPECT_TRUE(modifying.typed.isEmpty());
    EXPECT_EQ(modifying.accept, q("打开"));
    EXPECT_EQ(modifying.lookIn, q("查找范围："));
    EXPECT_EQ(modifying.filters, QStringList{q("图片文件 (*.jpg *.jpeg *.bmp *.png)")});
    EXPECT_EQ(adding.folder, QDir(folder->path()).absolutePath());  // no photo yet: the program folder
}

TEST_F(MemberEntryWindow, TheReferrerComesFromThePickerAndGetsPoints) {
    test::insertRow(db(), q("会员信息"), {{q("会员卡号"), q("R1")}, {q("会员姓名"), q("介绍人")}, {q("会员积分"), 1}});
    db().exec(q("update [其它设置] set [介绍积分]=300"));
    test::MessageBoxes boxes;
    test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
        f()->N2->trigger();  // no photo to enlarge
        // Registered while the entry form is already open and before the button is clicked,
        // because the picker opens on top of it within that click.
        test::whenShown(q("xzjsrForm"), [](QWidget *) {
            xzjsrForm->DBGrid1->selectRecord(0);
            xzjsrForm->BitBtn1->click();
        });
        f()->SpeedButton2->click();
        EXPECT_EQ(f()->Edit13->text(), q("介绍人"));
        EXPECT_EQ(f()->ReferrerCard, q("R1"));
        f()->Edit1->setText(q("0008"));
        f()->Edit2->setText(q("新会员"));
        f()->BitBtn1->click();
    });
    AddMemberButton();
    EXPECT_EQ(boxes.texts, QStringList{q("该会员照片不存在！")});
    // The member pays 1000 and a point is given for each full 300, so 3 points are added to the 1
    // the referrer already had.
    EXPECT_EQ(member(q("R1")).first().integer(q("会员积分")), 4);  // 1000 div 300
    EXPECT_EQ(member(q("0008")).first().str(q("介绍人卡号")), q("R1"));
}
