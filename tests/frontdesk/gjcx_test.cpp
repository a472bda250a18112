// The advanced query window: ticking by typing, its reset, OK and Cancel.
#include "data/korvtdm.h"
#include "frontdesk/gjcx.h"
#include "members/memberlist.h"
#include "support/windows.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class MemberQueryWindow : public test::WindowTest {
protected:
    // A1 is active and has a card date, A2 is disabled. With the filter for active members the
    // list starts with one row, which the Cancel test relies on.
    void SetUp() override {
        test::WindowTest::SetUp();
        test::addCardType(db(), q("年卡"), 0, 365);
        test::addMember(db(), q("A1"), {{q("会员类型"), q("年卡")}, {q("开卡日期"), QDate(2026, 5, 1)}});
        test::addMember(db(), q("A2"), {{q("会员状态"), q("禁用")}});
        list()->setFilter(activeMembers());
        list()->open();
    }
    // The query window filters this shared dataset in place, so the tests read their results from
    // it.
    Dataset *list() { return korvtDMForm->ADODS_hyxx; }
    TgjcxForm *f() { return gjcxForm; }
};

TEST_F(MemberQueryWindow, TypingTicksAndTheResetClearsEverything) {
    f()->reset();
    f()->Edit2->insert(q("会员"));
    EXPECT_TRUE(f()->CheckBox2->isChecked());
    // setText emits textChanged but not textEdited, so the tick follows the content however it got
    // there. Blanks count as empty and take the tick away again.
    f()->Edit2->setText(q("  "));
    EXPECT_FALSE(f()->CheckBox2->isChecked());
    f()->ComboBox2->setCurrentIndex(1);
    EXPECT_TRUE(f()->CheckBox4->isChecked());
    ui::setDate(f()->DateEdit4, QDate(2026, 5, 1));  // either date of a pair ticks it
    EXPECT_TRUE(f()->CheckBox8->isChecked());
    QTest::keyClicks(f()->Edit8, q("x1"));  // digits only
    EXPECT_EQ(f()->Edit8->text(), q("1"));
    EXPECT_TRUE(f()->CheckBox10->isChecked());
    f()->ComboBox1->lineEdit()->insert(q("年"));
    EXPECT_TRUE(f()->CheckBox3->isChecked());
    f()->ComboBox1->showPopup();  // refilled from the card types, the text kept
    // SetUp added a single card type. Its name is 年卡, so the typed 年 is no complete entry and
    // would be lost if the refill selected an item.
    EXPECT_EQ(f()->ComboBox1->count(), 1);
    EXPECT_EQ(f()->ComboBox1->currentText(), q("年"));
    f()->ComboBox1->hidePopup();
    // No field changes with this tick, so clearing the fields would not remove it; the reset has
    // to clear the boxes themselves.
    f()->CheckBox16->setChecked(true);  // by hand

    f()->reset();
    for (QCheckBox *c : f()->findChildren<QCheckBox *>()) EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    for (QLineEdit *e : {f()->Edit2, f()->Edit8, f()->ComboBox1->lineEdit()}) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(f()->ComboBox2->currentIndex(), -1);
    EXPECT_FALSE(ui::dateOf(f()->DateEdit4).isValid());
}

TEST_F(MemberQueryWindow, CancelKeepsTheListAndOkReplacesItsFilter) {
    // The steps are registered before the window opens, because OpenMemberQuery returns only once
    // the window is closed.
    test::whenShown(q("gjcxForm"), [&](QWidget *) {
        f()->Edit1->setText(q("A2"));
        f()->BitBtn2->click();
    });
    EXPECT_FALSE(OpenMemberQuery());
    // Still A1 alone: the A2 typed before Cancel never reached the filter.
    EXPECT_EQ(list()->rowCount(), 1);

    test::MessageBoxes boxes;
    test::whenShown(q("gjcxForm"), [&](QWidget *) {
        EXPECT_TRUE(f()->Edit1->text().isEmpty());  // reset by the opener
        // The first OK meets a range that ends before it starts. The window must stay up with the
        // list untouched, so that the date can be corrected and OK pressed again in the same
        // opening.
        ui::setDate(f()->DateEdit3, QDate(2026, 5, 2));
        ui::setDate(f()->DateEdit4, QDate(2026, 5, 1));
        f()->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("开始日期不能大于结束日期！"));
        EXPECT_TRUE(f()->isVisible());
        EXPECT_EQ(list()->rowCount(), 1);
        ui::setDate(f()->DateEdit3, QDate(2026, 5, 1));
        f()->BitBtn1->click();
    });
    EXPECT_TRUE(OpenMemberQuery());
    ASSERT_EQ(list()->rowCount(), 1);
    // Both ends are now 1 May, A1's card date, so a range of one day includes that day.
    EXPECT_EQ(list()->row(0).str(q("会员卡号")), q("A1"));

    // Nothing ticked: the filter is off, the disabled members shown too.
    test::whenShown(q("gjcxForm"), [&](QWidget *) { f()->BitBtn1->click(); });
    EXPECT_TRUE(OpenMemberQuery());
    EXPECT_FALSE(list()->filtered());
    EXPECT_EQ(list()->rowCount(), 2);

    // Birthday bounds are text: 12/1 to 12/99 is December, with no box.
    test::addMember(db(), q("A3"), {{q("会员生日"), q("12-25")}});
    // A3 was written straight to the table, so the list is opened again before the next query.
    list()->open();
    test::whenShown(q("gjcxForm"), [&](QWidget *) {
        // The bounds become 12-01 and 12-99, and 12-25 sorts between them as text. A1 and A2 were
        // given no birthday and drop out.
        QTest::keyClicks(f()->Edit5, q("12"));
        QTest::keyClicks(f()->Edit6, q("1"));
        QTest::keyClicks(f()->Edit7, q("12"));
        QTest::keyClicks(f()->Edit8, q("99"));
        f()->BitBtn1->click();
    });
    EXPECT_TRUE(OpenMemberQuery());
    // The one box is the refused date range from above; day 99 raised none.
    EXPECT_EQ(boxes.texts.size(), 1);
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->row(0).str(q("会员卡号")), q("A3"));
}
