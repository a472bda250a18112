// The card password prompt as the sales windows ask it for the member shown.
#include "access/passwordhash.h"
#include "frontdesk/frontdesk.h"
#include "members/srmm.h"
#include "support/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace yoga;

namespace {
// Checks ShownMemberPasswordGiven for the member on the front desk: it passes without a prompt
// when the card has no password, and otherwise depends on what is entered in srmmForm.
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class CardPasswordPrompt : public test::WindowTest {};

TEST_F(CardPasswordPrompt, TheShownMemberIsAskedOnlyWhenHisCardHasAPassword) {
    test::addMember(db(), q("P1"), {{q("到期日期"), QDate(2027, 3, 1)}});
    frontDesk().showMember(q("P1"));
    {
        // Watches for the prompt during this block, so the count shows that it stayed closed.
        const test::Unwanted prompt(srmmForm);
        EXPECT_TRUE(ShownMemberPasswordGiven());
        EXPECT_EQ(prompt.shown, 0);
    }

    // Stored as plain text; the check after the prompt expects the correct entry to have replaced
    // it with a hash.
    db().exec(q("update [会员信息] set [会员密码]='1234' where [会员卡号]='P1'"));
    test::whenShown(q("srmmForm"), [&](QWidget *) {
        EXPECT_EQ(srmmForm->Label7->text(), q("会员P1"));
        EXPECT_EQ(srmmForm->Label8->text(), q("可用"));
        EXPECT_EQ(srmmForm->Label9->text(), q("2027-03-01"));
        EXPECT_EQ(srmmForm->Edit1->echoMode(), QLineEdit::Password);
        QTest::keyClicks(srmmForm->Edit1, q("1234"));
        srmmForm->BitBtn1->click();
    });
    EXPECT_TRUE(ShownMemberPasswordGiven());
    EXPECT_TRUE(isPasswordHash(test::memberValue(db(), q("P1"), q("会员密码")).toString()));

    test::whenShown(q("srmmForm"), [&](QWidget *) {
        // The earlier entry must be gone when the same form opens again.
        EXPECT_TRUE(srmmForm->Edit1->text().isEmpty());
        QTest::keyClick(srmmForm->Edit1, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShownMemberPasswordGiven());
}
