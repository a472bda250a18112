// The member list's rules and the changes of one member: what the list
// shows, deletion with everything the member has, cancellation, the move to
// a new card number, the adjustment, and the card password.
#include "access/passwordhash.h"
#include "data/korvtdm.h"
#include "frontdesk/checkin.h"
#include "members/cardpassword.h"
#include "members/memberchanges.h"
#include "members/memberlist.h"
#include "support/fixtures.h"

#include <climits>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// One row of every table that carries a card number, for that card.
void addHistory(Db &db, const QString &card) {
    // The journal rows carry just the card number, because the tests count rows by card and read
    // no other column of them.
    for (const QString &table : kMemberJournals) test::insertRow(db, table, {{q("会员卡号"), card}});
    // The locker is filled in the columns that deletion has to reset, with a flag of true and a
    // rental number of 7, so a column left alone shows up. Its own number, such as G-0001, still
    // finds it once the card number has been cleared.
    test::insertRow(db, q("衣柜设置"),
                    {{q("衣柜编号"), q("G-") + card}, {q("状态"), q("已租")}, {q("会员卡号"), card},
                     {q("会员姓名"), q("会员") + card}, {q("会员类型"), q("年卡")}, {q("到期日期"), test::kToday},
                     {q("临时出租"), true}, {q("出租编号"), 7}});
}

}  // namespace

// Gives each test four members. 0001 is the only one with an opening date, 0002 names 0001 as
// referrer, 0120 is disabled, and the two with history are 0001 and 0002, so that a change to one
// can be checked against the untouched rows of the other.
class MemberChangeRules : public test::DataTest {
protected:
    void SetUp() override {
        test::DataTest::SetUp();
        test::addMember(db(), q("0001"), {{q("会员类型"), q("年卡")}, {q("开卡日期"), test::kToday}});
        test::addMember(db(), q("0002"), {{q("会员类型"), q("年卡")}, {q("介绍人卡号"), q("0001")}});
        test::addMember(db(), q("0120"), {{q("会员类型"), q("次卡")}, {q("会员状态"), q("禁用")}});
        // The quote would end an SQL literal and the percent sign is a LIKE wildcard, so this card
        // is found correctly only if both are taken as plain characters.
        test::addMember(db(), q("K'1%"), {{q("会员类型"), q("次卡")}});
        addHistory(db(), q("0001"));
        addHistory(db(), q("0002"));
    }
    // Runs the filter through the data module's own member dataset and returns the card numbers in
    // the order shown. The dataset is shared, so each call depends on setFilter replacing the
    // filter of the call before.
    QStringList listed(const Condition &filter) {
        Dataset *list = korvtDMForm->ADODS_hyxx;
        list->setFilter(filter);
        list->open();
        return test::shownValues(*list, q("会员卡号"));
    }
};

TEST_F(MemberChangeRules, TheListShowsActiveMembersUnlessAskedAndNarrowsByTypeOrSearch) {
    EXPECT_EQ(listed(memberListFilter(false)), QStringList({q("0001"), q("0002"), q("K'1%")}));
    EXPECT_EQ(listed(memberListFilter(true)), QStringList({q("0001"), q("0002"), q("0120"), q("K'1%")}));
    EXPECT_EQ(listed(memberListFilter(true, ofCardType(q("次卡")))), QStringList({q("0120"), q("K'1%")}));
    // The type is compared whole: 次 is merely the start of 次卡, so even the active card K'1% is not
    // listed.
    EXPECT_EQ(listed(memberListFilter(false, ofCardType(q("次")))), QStringList());
    // The blanks around the search text are dropped, and 12 is then found inside 0120.
    EXPECT_EQ(listed(memberListFilter(true, cardNumberContains(q(" 12 ")))), QStringList({q("0120")}));
    EXPECT_EQ(listed(memberListFilter(false, cardNumberContains(q("'1%")))), QStringList({q("K'1%")}));
    // As a LIKE wildcard the underscore would match any character and list every active card.
    // Taken literally it occurs in none of them.
    EXPECT_EQ(listed(memberListFilter(false, cardNumberContains(q("_")))), QStringList());
}

TEST_F(MemberChangeRules, DeletionTakesEveryRowOfTheMemberAndFreesHisLocker) {
    ASSERT_TRUE(MemberDeleteCascade(db(), q("0001")));
    EXPECT_TRUE(test::memberValue(db(), q("0001"), q("会员卡号")).isNull());
    for (const QString &table : kMemberJournals) {
        EXPECT_EQ(test::rowsOfCard(db(), table, q("0001")), 0) << table.toStdString();
        // The count for 0002 would catch a delete that is not limited to the one card.
        EXPECT_EQ(test::rowsOfCard(db(), table, q("0002")), 1) << table.toStdString();
    }
    // Deletion keeps the locker row and only empties it, so the row is looked up by locker number;
    // its card number is gone by now.
    const Row locker = db().query(q("select * from [衣柜设置] where [衣柜编号]='G-0001'")).first();
    EXPECT_EQ(locker.str(q("状态")), q("可用"));
    // A null QString equals an empty one, so null and empty text both pass here, while the expiry
    // date below has to be null.
    for (const char *c : {"会员卡号", "会员姓名", "会员类型"}) EXPECT_EQ(locker.str(q(c)), QString()) << c;
    EXPECT_TRUE(locker.isNull(q("到期日期")));
    EXPECT_EQ(locker.integer(q("临时出租")), 0);
    EXPECT_EQ(locker.integer(q("出租编号")), 0);
    EXPECT_EQ(test::rowsOfCard(db(), q("衣柜设置"), q("0002")), 1);
    // Whom the deleted member referred keeps the number as entered.
    EXPECT_EQ(test::memberValue(db(), q("0002"), q("介绍人卡号")).toString(), q("0001"));

    // Nobody has card 0009, and deleting a member who is not there reports false.
    EXPECT_FALSE(MemberDeleteCascade(db(), q("0009")));
}

TEST_F(MemberChangeRules, CancellationIsRefusedAtCheckInAndTakenBack) {
    StateChanged s = setMemberCancelled(db(), q("0001"), true);
    EXPECT_EQ(s.message, q("该会员注销成功！"));
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员状态")).toString(), q("禁用"));
    // ValidateCheckIn answers with the reason for a refusal, and an empty text would let the
    // member in. The wording is left open here.
    EXPECT_FALSE(ValidateCheckIn(db(), q("0001"), QDateTime(test::kToday, QTime(10, 30))).isEmpty());
    // Cancelling again rewrites the same state and says the same.
    EXPECT_EQ(setMemberCancelled(db(), q("0001"), true).message, q("该会员注销成功！"));

    s = setMemberCancelled(db(), q("0001"), false);
    EXPECT_EQ(s.message, q("该会员撤销注销成功！"));
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员状态")).toString(), q("可用"));

    // An unknown card comes back through the refusal, not through the message that the successful
    // calls fill.
    EXPECT_EQ(setMemberCancelled(db(), q("0009"), true).refusal.text, q("会员卡号不存在！"));
}

TEST_F(MemberChangeRules, CardChangeMovesTheWholeHistoryOrNothing) {
    struct Refused {
        const char *typed, *text;
    };
    // The typed number is trimmed before it is judged: three blanks count as empty, and " k'1% "
    // collides with K'1% because case is ignored too.
    for (const Refused &r : {Refused{"   ", "会员卡号不能为空，请重新输入！"}, Refused{"0002", "该会员卡号已存在，请输入其它卡号！"},
                             Refused{" k'1% ", "该会员卡号已存在，请输入其它卡号！"}}) {
        const Refusal refusal = CardChangeCascade(db(), q("0001"), q(r.typed));
        EXPECT_EQ(refusal.text, q(r.text)) << r.typed;
        EXPECT_EQ(refusal.control, q("Edit1"));
        // One journal stands for the rest: a refused change has to leave the history under the old
        // number.
        EXPECT_EQ(test::rowsOfCard(db(), q("会员登记"), q("0001")), 1);
    }

    // A Refusal converts to true when it refuses, so false means that the change went through. The
    // new number is stored trimmed, as 0003.
    ASSERT_FALSE(CardChangeCascade(db(), q("0001"), q(" 0003 ")));
    EXPECT_TRUE(test::memberValue(db(), q("0001"), q("会员卡号")).isNull());
    EXPECT_EQ(test::memberValue(db(), q("0003"), q("开卡日期")).toDate(), test::kToday);
    // The lockers are added to a copy of the journal list, because a card change carries the
    // rental along to the new number, whereas deletion ends it.
    QStringList tables = kMemberJournals;
    tables << q("衣柜设置");
    for (const QString &table : tables) {
        EXPECT_EQ(test::rowsOfCard(db(), table, q("0001")), 0) << table.toStdString();
        EXPECT_EQ(test::rowsOfCard(db(), table, q("0003")), 1) << table.toStdString();
        EXPECT_EQ(test::rowsOfCard(db(), table, q("0002")), 1) << table.toStdString();
    }
    // The referrer's number is not part of the move: 0002 goes on naming 0001, although that card
    // no longer exists.
    EXPECT_EQ(test::memberValue(db(), q("0002"), q("介绍人卡号")).toString(), q("0001"));

    // The member is now 0003, so the old number is refused as unknown even though 0004 is free.
    EXPECT_EQ(CardChangeCascade(db(), q("0001"), q("0004")).text, q("会员卡号不存在！"));
}

TEST_F(MemberChangeRules, AdjustmentOfAnOpenedCard) {
    // 0002 has no opening date. The check can be asked for alone, and adjustMember repeats it, so
    // a caller that skips it is refused as well.
    EXPECT_EQ(checkAdjustable(*memberRow(db(), q("0002"))).text, q("会员开卡后才可以进行调整！"));
    EXPECT_EQ(adjustMember(db(), q("0002"), {QDate(2027, 1, 1), q("5"), q("5")}).text, q("会员开卡后才可以进行调整！"));
    EXPECT_TRUE(test::memberValue(db(), q("0002"), q("到期日期")).isNull());

    ASSERT_FALSE(adjustMember(db(), q("0001"), {QDate(2027, 2, 28), q("999999999"), q("12")}));
    // The column is read back as text, which carries a midnight time behind the date.
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("到期日期")).toString(), q("2027-02-28 00:00:00"));
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员积分")).toLongLong(), 999999999);
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("有效次数")).toLongLong(), 12);

    // An empty date removes the expiry; empty counts are 0.
    ASSERT_FALSE(adjustMember(db(), q("0001"), {QDate(), q(""), q("")}));
    EXPECT_TRUE(test::memberValue(db(), q("0001"), q("到期日期")).isNull());
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员积分")).toLongLong(), 0);
    EXPECT_EQ(test::memberValue(db(), q("0001"), q("有效次数")).toLongLong(), 0);

    // A count that cannot be stored changes nothing.
    EXPECT_EQ(adjustMember(db(), q("0001"), {QDate(2027, 1, 1), q("1"), q("99999999999")}).control, q("Edit2"));
    // The date sent along with the bad count was valid by itself. That it is still null shows the
    // three values are stored together or not at all.
    EXPECT_TRUE(test::memberValue(db(), q("0001"), q("到期日期")).isNull());
}

TEST_F(MemberChangeRules, AdjustedPointsAreAnyWholeNumberAnIntHoldsBelowZeroToo) {
    struct Case {
        const char *typed;
        bool stored;
        qint64 points;  // when stored
    };
    const Case cases[] = {
        {"-40", true, -40},                  // a return took them below zero
        {" 12 ", true, 12},
        {"-2147483648", true, INT_MIN},
        {"2147483647", true, INT_MAX},
        {"", true, 0},
        {"2147483648", false, 0},            // refused, not wrapped
        {"-2147483649", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"1-2", false, 0},
    };
    for (const Case &c : cases) {
        // Each round starts again from 7 points and no expiry. None of the valid cases stores 7,
        // so a refused one can be told from one that wrote something.
        db().exec(q("update [会员信息] set [会员积分]=7,[到期日期]=Null where [会员卡号]='0001'"));
        const Refusal r = adjustMember(db(), q("0001"), {QDate(2027, 5, 1), q(c.typed), q("3")});
        if (c.stored) {
            EXPECT_FALSE(r) << c.typed;
            EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员积分")).toLongLong(), c.points) << c.typed;
        } else {
            EXPECT_EQ(r.text, q("请输入正确的会员积分！")) << c.typed;
            // The refusal names the field at fault: Edit1 for the points, where the count in the
            // test above gave Edit2.
            EXPECT_EQ(r.control, q("Edit1")) << c.typed;
            EXPECT_EQ(test::memberValue(db(), q("0001"), q("会员积分")).toLongLong(), 7) << c.typed;
            EXPECT_TRUE(test::memberValue(db(), q("0001"), q("到期日期")).isNull()) << c.typed;
        }
    }
}

TEST_F(MemberChangeRules, CardPasswordPlainOnceThenHashed) {
    // Reads the column anew at each call, since the checks below may rewrite it.
    const auto stored = [this] { return test::memberValue(db(), q("0001"), q("会员密码")).toString(); };
    db().exec(q("update [会员信息] set [会员密码]='Ab1' where [会员卡号]='0001'"));
    // Untrimmed and case-sensitive, although the column compares without case.
    for (const char *wrong : {"ab1", "Ab1 ", ""}) {
        // A wrong attempt must not trigger the rewrite: the password stays in plain form until it
        // has been entered correctly.
        EXPECT_FALSE(checkCardPassword(db(), q("0001"), q("Ab1"), q(wrong))) << wrong;
        EXPECT_EQ(stored(), q("Ab1"));
    }
    // The first correct entry succeeds and replaces the plain text by its hash. From then on the
    // caller passes the hash as the stored value.
    EXPECT_TRUE(checkCardPassword(db(), q("0001"), q("Ab1"), q("Ab1")));
    const QString hash = stored();
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(checkCardPassword(db(), q("0001"), hash, q("Ab1")));
    EXPECT_FALSE(checkCardPassword(db(), q("0001"), hash, q("ab1")));
    EXPECT_EQ(stored(), hash);

    // A card whose password changed since the prompt was filled keeps the new one.
    db().exec(q("update [会员信息] set [会员密码]='new' where [会员卡号]='0002'"));
    // The typed text is compared with the value handed in, so the check succeeds, but the hash is
    // written only while the column still holds that value. Otherwise it would undo the change to
    // the new password.
    EXPECT_TRUE(checkCardPassword(db(), q("0002"), q("old"), q("old")));
    EXPECT_EQ(test::memberValue(db(), q("0002"), q("会员密码")).toString(), q("new"));
}
