// The member list and the windows it opens, driven by their controls.
#include "access/passwordhash.h"
#include "access/session.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/gjcx.h"
#include "frontdesk/hydj.h"
#include "members/hyhk.h"
#include "members/hyjf.h"
#include "members/hyxx.h"
#include "members/hyxxlr.h"
#include "members/hyxxreport.h"
#include "members/hyzx.h"
#include "members/srmm.h"
#include "members/tzdqrq.h"
#include "printing/render.h"
#include "support/windows.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class MemberList : public test::WindowTest {
protected:
    // Four members chosen to tell the filters apart: two of each type, one of them disabled
    // (1030), three born in March, and two with "12" in the card number (0120 and 1200).
    void SetUp() override {
        test::WindowTest::SetUp();
        test::addCardType(db(), q("年卡"), 0, 365);
        test::addCardType(db(), q("次卡"), 20, 0);
        const auto add = [this](const char *card, const char *type, const char *birthday, const char *state) {
            test::addMember(db(), q(card),
                            {{q("会员类型"), q(type)}, {q("会员生日"), q(birthday)}, {q("会员状态"), q(state)},
                             {q("加入时间"), QDate(2026, 1, 5)}, {q("开卡日期"), QDate(2026, 1, 5)},
                             {q("到期日期"), QDate(2027, 1, 5)}});
        };
        add("0120", "年卡", "03-05", "可用");
        add("1200", "次卡", "03-20", "可用");
        add("1030", "年卡", "03-31", "禁用");
        add("2001", "次卡", "07-01", "可用");
    }
    ThyxxForm *f() { return hyxxForm; }
    Dataset *list() { return korvtDMForm->ADODS_hyxx; }
    // Card numbers in the order of the list, which is ascending and not the order of entry: 1030
    // was added after 1200 but stands before it.
    QStringList shown() { return test::shownValues(*list(), q("会员卡号")); }
    // Leaves the current row as it was when the card is not in the list, so a disabled member has
    // to be made visible first.
    void select(const QString &card) {
        for (int i = 0; i < list()->rowCount(); ++i)
            if (list()->row(i).str(q("会员卡号")) == card) f()->DBGrid1->selectRecord(i);
    }
    // Opens the list from the main window, runs the steps while it is up, and leaves it.
    void withList(std::function<void()> steps) {
        // If the window never opened, the steps and all their checks would be skipped in silence;
        // this flag turns that into a failure.
        bool shownUp = false;
        test::whenShown(q("hyxxForm"), [&](QWidget *) {
            shownUp = true;
            steps();
            // Leaving the list is what lets the navigation call below return, so the steps must
            // close every window they open.
            f()->SpeedButton8->click();
        });
        mainForm->runNavigation(q("会员管理"));
        EXPECT_TRUE(shownUp);
    }
    // The press goes to the viewport, because that is the widget that receives the mouse in a Qt
    // item view. The node must be visible, under an open root, or it has no rectangle to aim at. A
    // failed ASSERT leaves only this helper, not the test.
    void pressNode(const QString &text) {
        const QList<QTreeWidgetItem *> items = f()->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        QTest::mousePress(f()->TreeView1->viewport(), Qt::RightButton, {},
                          f()->TreeView1->visualItemRect(items.first()).center());
    }
    // Gives a new operator one right and makes him the current one. The rows are inserted and
    // never updated, so use each operator name once in a test.
    void grant(const QString &op, const QString &right) {
        test::insertRow(db(), q("操作人员"), {{q("操作人员"), op}});
        test::insertRow(db(), q("工作人员操作权限"), {{q("操作人员"), op}, {q("系统功能名称"), right}, {q("操作权限"), true}});
        setOperatorName(op);
    }
};

TEST_F(MemberList, OpensOnActiveMembersAndNarrowsByTypeStateAndSearch) {
    withList([&] {
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1200"), q("2001")}));
        QTreeWidgetItem *root = f()->TreeView1->topLevelItem(0);
        EXPECT_EQ(root->text(0), q("所有等级"));
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(root->childCount(), 2);
        // indexOf gives -1 for a missing column, and the ASSERT stops before that reaches the
        // grid. The password is part of the dataset and only hidden in the view.
        const int password = list()->columns().indexOf(q("会员密码"));
        ASSERT_GE(password, 0);
        EXPECT_TRUE(f()->DBGrid1->isColumnHidden(password));

        QTest::mouseClick(f()->CheckBox1, Qt::LeftButton);
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1030"), q("1200"), q("2001")}));
        pressNode(q("年卡"));  // any button; the ticked box keeps the disabled ones
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1030")}));
        // Clearing the box drops the type as well: 1200 and 2001 are 次卡 and come back although 年卡
        // was pressed before.
        QTest::mouseClick(f()->CheckBox1, Qt::LeftButton);
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1200"), q("2001")}));
        pressNode(q("次卡"));
        EXPECT_EQ(shown(), QStringList({q("1200"), q("2001")}));

        // The blanks are cut off and "12" is found anywhere in the number. 0120 is a 年卡, so it
        // could not appear if the type 次卡 were still in force.
        f()->Edit1->setText(q(" 12 "));
        f()->BitBtn1->click();  // the type is dropped
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1200")}));
        // Quote and percent are searched for as characters. As a wildcard the percent sign would
        // list everybody.
        f()->Edit1->setText(q("'%"));
        f()->BitBtn1->click();
        EXPECT_EQ(shown(), QStringList());
        f()->Edit1->clear();
        f()->BitBtn1->click();
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1200"), q("2001")}));
    });
    // Leaving the window closes the dataset and takes off its filter, so the next opening starts
    // afresh.
    EXPECT_FALSE(list()->isOpen());
    EXPECT_FALSE(list()->filtered());
}

TEST_F(MemberList, TheRightIsCheckedAndDeletionIsTheSuperUsersAlone) {
    test::insertRow(db(), q("操作人员"), {{q("操作人员"), q("李四")}});
    setOperatorName(q("李四"));
    test::MessageBoxes boxes;
    // The menu entry asks for the same right as the navigation, and a refusal leaves the dataset
    // closed.
    mainForm->N31->trigger();
    EXPECT_EQ(boxes.texts, QStringList({q("对不起，您无权进行会员管理操作！")}));
    EXPECT_FALSE(list()->isOpen());

    // The right to manage members opens the list but does not include deletion.
    grant(q("张三"), q("会员管理"));
    withList([&] {
        f()->SpeedButton3->click();
        EXPECT_EQ(boxes.last(), q("对不起，只有超级用户可以进行删除会员操作！"));
    });
    EXPECT_EQ(boxes.texts.size(), 2);  // refused before the question
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员信息]")), 4);
}

TEST_F(MemberList, DeletingTheMemberShownClearsTheFrontDesk) {
    // A check-in row that has to disappear together with its member.
    test::insertRow(db(), q("会员登记"), {{q("会员卡号"), q("1200")}, {q("登记时间"), q("2026-12-20 09:00:00")}});
    frontDesk().showMember(q("1200"));
    test::MessageBoxes boxes;
    // The first question is declined. The answer holds for that one box, so the second press is
    // confirmed.
    boxes.answer(false);
    withList([&] {
        select(q("1200"));
        f()->SpeedButton3->click();
        EXPECT_EQ(boxes.captions.value(0), q("删除"));
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1200"), q("2001")}));
        f()->SpeedButton3->click();  // OK this time
        EXPECT_EQ(shown(), QStringList({q("0120"), q("2001")}));
        ASSERT_NE(f()->DBGrid1->currentRecord(), nullptr);
        EXPECT_EQ(f()->DBGrid1->currentRecord()->str(q("会员卡号")), q("2001"));  // the row that took its place
    });
    // Two questions and nothing more: a deletion that succeeds is not announced.
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(test::memberValue(db(), q("1200"), q("会员卡号")).isNull());
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员登记]")), 0);
    EXPECT_FALSE(frontDesk().memberShown());
}

TEST_F(MemberList, AdvancedQueryForMarchBirthdaysAndItsReport) {
    printing::Document doc;
    withList([&] {
        // A type is chosen first to show that the advanced query does not keep it: 0120 and 1030
        // are of the other type.
        pressNode(q("次卡"));
        EXPECT_EQ(shown(), QStringList({q("1200"), q("2001")}));
        test::whenShown(q("gjcxForm"), [&](QWidget *) {
            EXPECT_FALSE(gjcxForm->CheckBox10->isChecked());
            // Month and day from, month and day to: 1 March to 31 March. The values are typed as
            // keys, and typing ticks CheckBox10 without a click. Member 1030, born on 03-31, shows
            // that the last day counts.
            QTest::keyClicks(gjcxForm->Edit5, q("3"));
            QTest::keyClicks(gjcxForm->Edit6, q("1"));
            QTest::keyClicks(gjcxForm->Edit7, q("3"));
            QTest::keyClicks(gjcxForm->Edit8, q("31"));
            EXPECT_TRUE(gjcxForm->CheckBox10->isChecked());
            gjcxForm->BitBtn1->click();
        });
        f()->BitBtn2->click();
        // No state criterion and the type dropped: the disabled member born in March too.
        EXPECT_EQ(shown(), QStringList({q("0120"), q("1030"), q("1200")}));

        test::whenShown(q("PaskPreview"), [&](QWidget *w) {
            doc = hyxxreportForm->QuickRep1->prepare();
            w->close();
        });
        f()->SpeedButton5->click();
    });
    // The head count printed in the report agrees with the three rows listed.
    EXPECT_EQ(hyxxreportForm->QRLabel12->text, q("3"));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].rows(), 3);
    const QStringList texts = doc.pages[0].texts();
    for (const char *t : {"会员情况统计表", "会员级别", "完成课时", "剩余课时", "汇总人数：", "0120", "1030", "2026-01-05"})
        EXPECT_TRUE(texts.contains(q(t))) << t;
    EXPECT_FALSE(texts.contains(q("2001")));
    QTemporaryDir dir;
    EXPECT_EQ(printing::writePdf(doc, dir.filePath(q("hyxx.pdf"))), QString());
}

TEST_F(MemberList, CancellationHidesTheMemberRefusesHisCheckInAndIsTakenBack) {
    // The member is on the desk before the list opens, so the changes made there have to reach the
    // desk by themselves.
    frontDesk().showMember(q("0120"));
    test::MessageBoxes boxes;
    // 健身登记 at the desk, confirmed in its dialog.
    const auto checkIn = [] {
        test::whenShown(q("hydjForm"), [](QWidget *) { hydjForm->BitBtn1->click(); });
        deskPanel->BitBtn5->click();
    };
    withList([&] {
        select(q("0120"));
        test::whenShown(q("hyzxForm"), [&](QWidget *) {
            EXPECT_EQ(hyzxForm->Label7->text(), q("可用"));
            EXPECT_EQ(hyzxForm->Label8->text(), q("2027-01-05"));
            // For an active member the dialog proposes the cancellation, and confirming it as it
            // stands is enough.
            EXPECT_TRUE(hyzxForm->RadioButton1->isChecked());
            hyzxForm->BitBtn1->click();
        });
        f()->N1->trigger();
        EXPECT_EQ(boxes.last(), q("该会员注销成功！"));
        // The list is filled again with active members only, so the cancelled one drops out at
        // once.
        EXPECT_EQ(shown(), QStringList({q("1200"), q("2001")}));
    });
    EXPECT_EQ(frontDesk().shown(PanelField::State), q("禁用"));
    checkIn();
    EXPECT_EQ(boxes.last(), q("该会员的状态为不可用，不能登记！"));
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员登记]")), 0);

    withList([&] {
        // The box is clear again at each opening, and without the tick the cancelled member could
        // not be selected.
        QTest::mouseClick(f()->CheckBox1, Qt::LeftButton);
        select(q("0120"));
        test::whenShown(q("hyzxForm"), [&](QWidget *) {
            hyzxForm->RadioButton2->setChecked(true);
            hyzxForm->BitBtn1->click();
        });
        f()->N1->trigger();
        EXPECT_EQ(boxes.last(), q("该会员撤销注销成功！"));
        EXPECT_EQ(f()->DBGrid1->currentRecord()->str(q("会员状态")), q("可用"));
    });
    EXPECT_EQ(frontDesk().shown(PanelField::State), q("可用"));
    checkIn();
    EXPECT_EQ(boxes.last(), q("登记成功，欢迎光临！"));
    // Exactly one row: the check-in refused earlier left nothing behind.
    EXPECT_EQ(test::rowsOfCard(db(), q("会员登记"), q("0120")), 1);
}

TEST_F(MemberList, APasswordGivenInTheEntryIsAskedAtTheCardChangeAndTheDeskShowsTheNewNumber) {
    // One row in each of two journals, to see that they move to the new number with the card.
    test::insertRow(db(), q("会员登记"), {{q("会员卡号"), q("0120")}, {q("登记时间"), q("2026-12-20 09:00:00")}});
    test::insertRow(db(), q("会员充值"), {{q("会员卡号"), q("0120")}, {q("充值日期"), QDate(2026, 1, 5)}});
    frontDesk().showMember(q("0120"));
    test::MessageBoxes boxes;
    withList([&] {
        // 修改会员: the card gets a password.
        select(q("0120"));
        test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
            // The password is typed twice, and both fields must agree.
            QTest::keyClicks(hyxxlrForm->Edit7, q("pw"));
            QTest::keyClicks(hyxxlrForm->Edit8, q("pw"));
            hyxxlrForm->BitBtn1->click();
        });
        f()->SpeedButton2->click();
        // The stored value is tested with checkPassword rather than compared with the typed text.
        EXPECT_TRUE(checkPassword(q("pw"), test::memberValue(db(), q("0120"), q("会员密码")).toString()).ok);

        select(q("0120"));
        // Cancelled at the prompt: nothing opens.
        test::whenShown(q("srmmForm"), [&](QWidget *) { srmmForm->BitBtn2->click(); });
        {
            // Counts the showings of the card change window within this block only, because
            // further down the same window is expected to open.
            const test::Unwanted change(hyhkForm);
            f()->N2->trigger();
            EXPECT_EQ(change.shown, 0);
        }

        // The menu action opens two windows in turn, the password prompt and then the card change,
        // so both steps are registered before it is triggered.
        test::whenShown(q("srmmForm"), [&](QWidget *) {
            EXPECT_EQ(srmmForm->Label6->text(), q("0120"));
            EXPECT_EQ(srmmForm->Label9->text(), q("2027-01-05"));
            // Capitals make a different password. The wrong entry is told, the field is emptied
            // and the prompt stays open for the next try.
            QTest::keyClicks(srmmForm->Edit1, q("PW"));
            QTest::keyClick(srmmForm->Edit1, Qt::Key_Return);
            EXPECT_EQ(boxes.last(), q("会员密码不正确，请重新输入！"));
            EXPECT_TRUE(srmmForm->Edit1->text().isEmpty());
            EXPECT_TRUE(srmmForm->isVisible());
            QTest::keyClicks(srmmForm->Edit1, q("pw"));
            QTest::keyClick(srmmForm->Edit1, Qt::Key_Return);
        });
        test::whenShown(q("hyhkForm"), [&](QWidget *) {
            EXPECT_EQ(hyhkForm->Label11->text(), q("0120"));
            // A number in use is refused and the window stays open. The second number is taken
            // without its blanks, and Return confirms it like the button.
            hyhkForm->Edit1->setText(q("1200"));
            hyhkForm->BitBtn1->click();
            EXPECT_EQ(boxes.last(), q("该会员卡号已存在，请输入其它卡号！"));
            hyhkForm->Edit1->setText(q(" 0999 "));
            QTest::keyClick(hyhkForm->Edit1, Qt::Key_Return);
        });
        f()->N2->trigger();
        // The current row is still the same member, found under the new number.
        EXPECT_EQ(f()->DBGrid1->currentRecord()->str(q("会员卡号")), q("0999"));
    });
    EXPECT_EQ(frontDesk().shownCard(), q("0999"));
    for (const char *table : {"会员登记", "会员充值"})
        EXPECT_EQ(test::rowsOfCard(db(), q(table), q("0999")), 1) << table;
    // The payments grid on the desk has been read again with the new card; with the old one it
    // would be empty.
    EXPECT_EQ(mainForm->desk->grid(MemberGrid::Payments)->dataset()->rowCount(), 1);
}

TEST_F(MemberList, AMemberWithoutPasswordGoesStraightToTheCardChange) {
    // Watches the password prompt during the whole test, since a member without a password must
    // never see it.
    const test::Unwanted prompt(srmmForm);
    withList([&] {
        select(q("2001"));
        test::whenShown(q("hyhkForm"), [&](QWidget *) {
            // Blanks alone are no card number. The window stays open after the message, so it has
            // to be cancelled to let the menu action return.
            hyhkForm->Edit1->setText(q("   "));
            test::MessageBoxes boxes;
            hyhkForm->BitBtn1->click();
            EXPECT_EQ(boxes.last(), q("会员卡号不能为空，请重新输入！"));
            hyhkForm->BitBtn2->click();
        });
        f()->N2->trigger();
    });
    EXPECT_EQ(prompt.shown, 0);
    EXPECT_FALSE(test::memberValue(db(), q("2001"), q("会员卡号")).isNull());
}

TEST_F(MemberList, TheSuperUserAdjustsAnOpenedCard) {
    // Without an opening date the card counts as not opened, and the adjustment is refused before
    // its window appears.
    db().exec(q("update [会员信息] set [开卡日期]=Null where [会员卡号]='1200'"));
    frontDesk().showMember(q("0120"));
    test::MessageBoxes boxes;
    withList([&] {
        select(q("1200"));
        f()->N3->trigger();
        EXPECT_EQ(boxes.last(), q("会员开卡后才可以进行调整！"));

        select(q("0120"));
        test::whenShown(q("tzdqrqForm"), [&](QWidget *) {
            EXPECT_EQ(tzdqrqForm->DateEdit1->date(), QDate(2027, 1, 5));
            tzdqrqForm->DateEdit1->setFocus();
            QTest::keyClick(tzdqrqForm->DateEdit1, Qt::Key_Delete);  // the card then never expires
            // An emptied points field is stored as 0, as the check further down shows.
            tzdqrqForm->Edit1->clear();
            tzdqrqForm->Edit2->clear();
            // Ten keys are typed and the tenth is not taken.
            QTest::keyClicks(tzdqrqForm->Edit2, q("1234567890"));  // nine digits: always a count that can be stored
            EXPECT_EQ(tzdqrqForm->Edit2->text(), q("123456789"));
            tzdqrqForm->Edit2->setText(q("8"));
            tzdqrqForm->BitBtn1->click();
        });
        f()->N3->trigger();
    });
    // The only message is the refusal for card 1200; a successful adjustment says nothing.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(test::memberValue(db(), q("0120"), q("到期日期")).isNull());
    EXPECT_EQ(test::memberValue(db(), q("0120"), q("会员积分")).toLongLong(), 0);
    EXPECT_EQ(test::memberValue(db(), q("0120"), q("有效次数")).toLongLong(), 8);
    // The desk shows the member adjusted in the list, with no expiry and the new count, although
    // nobody loads him again.
    EXPECT_EQ(frontDesk().shown(PanelField::Expiry), QString());
    EXPECT_EQ(frontDesk().shown(PanelField::Remaining), q("8次"));

    // The right to manage members is not enough here either.
    grant(q("张三"), q("会员管理"));
    withList([&] {
        f()->N3->trigger();
        EXPECT_EQ(boxes.last(), q("只有超级用户可以进行此操作！"));
    });
}

TEST_F(MemberList, AnAdjustmentMovesTheExpiryOfAMemberWhoseReturnTookHisPointsBelowZero) {
    // A negative number of points is a legal state. It has to pass through the dialog unchanged
    // when only the date is moved.
    db().exec(q("update [会员信息] set [会员积分]=-40 where [会员卡号]='0120'"));
    test::MessageBoxes boxes;
    withList([&] {
        select(q("0120"));
        test::whenShown(q("tzdqrqForm"), [&](QWidget *) {
            EXPECT_EQ(tzdqrqForm->Edit1->text(), q("-40"));
            ui::setDate(tzdqrqForm->DateEdit1, QDate(2027, 3, 1));
            tzdqrqForm->BitBtn1->click();
        });
        f()->N3->trigger();
        // A minus only in front, and the digits of any int.
        test::whenShown(q("tzdqrqForm"), [&](QWidget *) {
            tzdqrqForm->Edit1->clear();
            // The minus signs after the first digit are ignored, leaving 12147483648999, of which
            // the first ten digits stay: 1214748364.
            QTest::keyClicks(tzdqrqForm->Edit1, q("1-2-147483648999"));
            EXPECT_EQ(tzdqrqForm->Edit1->text(), q("1214748364"));
            tzdqrqForm->Edit1->clear();
            // The smallest 32-bit int is -2147483648, so this is one below it. Ten digits and a
            // leading minus can be typed, and the refusal comes only with the button.
            QTest::keyClicks(tzdqrqForm->Edit1, q("-2147483649"));
            tzdqrqForm->BitBtn1->click();  // past the smallest int: refused, not wrapped
            EXPECT_TRUE(tzdqrqForm->isVisible());
            tzdqrqForm->BitBtn2->click();
        });
        f()->N3->trigger();
    });
    // One message in all: the first adjustment went through in silence, and the refused one left
    // the points at -40.
    EXPECT_EQ(boxes.texts, QStringList{q("请输入正确的会员积分！")});
    EXPECT_EQ(test::memberValue(db(), q("0120"), q("会员积分")).toLongLong(), -40);
    EXPECT_EQ(test::memberValue(db(), q("0120"), q("到期日期")).toString(), q("2027-03-01 00:00:00"));
}

TEST_F(MemberList, TheButtonsOpenEntryAndPaymentOnTheCurrentRow) {
    withList([&] {
        select(q("1200"));
        test::whenShown(q("hyjfForm"), [&](QWidget *) {
            // The payment window is told where it was opened from and starts with the card of the
            // selected row.
            EXPECT_EQ(hyjfForm->CallerMode, kCallerMemberList);
            EXPECT_EQ(hyjfForm->Edit1->text(), q("1200"));
            hyjfForm->BitBtn2->click();
        });
        f()->SpeedButton4->click();
        test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
            EXPECT_EQ(hyxxlrForm->CallerMode, ThyxxlrForm::FromMemberList);
            EXPECT_EQ(hyxxlrForm->Edit1->text(), q("1200"));
            hyxxlrForm->BitBtn2->click();
        });
        // A double click on a row opens the entry window on that member. The signal is sent
        // directly, with the current cell as its index.
        Q_EMIT f()->DBGrid1->doubleClicked(f()->DBGrid1->currentIndex());
        test::whenShown(q("hyxxlrForm"), [&](QWidget *) {
            // The same window serves for adding and changing, and AddMode tells which. Each window
            // is cancelled so that the next step can open its own.
            EXPECT_EQ(hyxxlrForm->AddMode, ThyxxlrForm::Adding);
            EXPECT_EQ(hyxxlrForm->CallerMode, ThyxxlrForm::FromMemberList);
            hyxxlrForm->BitBtn2->click();
        });
        f()->SpeedButton1->click();
    });
}
