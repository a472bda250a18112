// The advanced query's criteria on a small club: what each finds, how they
// join, and the input it refuses.
#include "data/korvtdm.h"
#include "frontdesk/memberquery.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class MemberQueryRules : public test::DataTest {
protected:
    void SetUp() override {
        test::DataTest::SetUp();
        // The joining date is a QVariant because the members below need three kinds of it: a plain
        // date, a date with a time, and none.
        const auto add = [this](const char *card, const char *name, const char *type, const char *birthday,
                                QVariant joined, const char *state = "可用", QVariant remark = QVariant()) {
            test::addMember(db(), q(card),
                            {{q("会员姓名"), q(name)}, {q("会员类型"), q(type)}, {q("会员生日"), q(birthday)},
                             {q("加入时间"), joined}, {q("会员状态"), q(state)}, {q("备注说明"), remark}});
        };
        // Each member carries the odd value of some case. This one has a quote in the name, which
        // would break a condition that pasted the text in unescaped.
        add("0120", "王'五", "VIP", "03-01", QDate(2026, 3, 5));
        // The name is full of pattern characters, and the joining time is 15:00 on the same day as
        // the member above, to test that a last day counts to its end.
        add("1200", "50%_*[x]", "VIP金卡", "03-31", QDateTime(QDate(2026, 3, 5), QTime(15, 0)));
        add("1030", "李四", "vip", "04-01", QDate(2026, 3, 6), "禁用", q("老会员"));
        // 00-00 stands for no birthday, and without a joining date the member is outside both
        // joining ranges tested below.
        add("2001", "赵六", "月卡", "00-00", QVariant());
        add("2002", "钱七", "月卡", "12-31", QDate(2025, 12, 31));
    }

    // The cards the query's filter leaves in the member list.
    QStringList found(const MemberQuery &query) {
        // Runs the path of the real window: the criteria become a condition, the condition filters
        // the shared member list, and opening the list applies it. Each call replaces the filter
        // of the call before. The cards come back in ascending order, not in the order of SetUp,
        // so the expected lists are written that way.
        const MemberQueryFilter f = memberQueryFilter(query);
        EXPECT_FALSE(f.refusal) << f.refusal.text.toStdString();
        Dataset *list = korvtDMForm->ADODS_hyxx;
        list->setFilter(f.condition);
        list->open();
        return test::shownValues(*list, q("会员卡号"));
    }
    // Month and day of the first bound, then month and day of the last, as the texts a user would
    // type.
    static MemberQuery birthdays(const char *fm, const char *fd, const char *tm, const char *td) {
        MemberQuery m;
        m.birthday = MemberQuery::Birthdays{q(fm), q(fd), q(tm), q(td)};
        return m;
    }
};

TEST_F(MemberQueryRules, EachCriterionFindsItsMembers) {
    struct Case {
        const char *what;
        MemberQuery query;
        QStringList cards;
    };
    // A criterion that is never assigned stays unset and imposes nothing, so each query here tests
    // one field by itself.
    MemberQuery none, card, name, wild, type, state, joinedTo, joinedFrom, remark, trimmed;
    card.card = q("12");
    name.name = q("'");
    wild.name = q("%_*[");
    type.type = q("VIP");  // the column compares without case: "vip" too, never "VIP金卡"
    state.state = q("禁用");
    joinedTo.joined = MemberQuery::Dates{{}, QDate(2026, 3, 5)};
    joinedFrom.joined = MemberQuery::Dates{QDate(2026, 3, 6), {}};
    remark.remark = q("老");
    trimmed.card = q("  ");
    // Birthday bounds are padded to the stored form and compared as text. From 12-20 to 01-10 no
    // text can be both above the first and below the second, so even 12-31 is not found. Empty
    // parts count as 00, which lets in 00-00. A first bound of 04-32 lies after 04-01 and so
    // leaves out card 1030.
    const Case cases[] = {
        {"nothing ticked: everybody, disabled too", none, {q("0120"), q("1030"), q("1200"), q("2001"), q("2002")}},
        {"card contains", card, {q("0120"), q("1200")}},
        {"a quote in a name", name, {q("0120")}},
        {"wildcards are plain characters", wild, {q("1200")}},
        {"type is an exact value", type, {q("0120"), q("1030")}},
        {"state", state, {q("1030")}},
        {"only the last day, itself included whatever the time", joinedTo, {q("0120"), q("1200"), q("2002")}},
        {"only the first day", joinedFrom, {q("1030")}},
        {"remark", remark, {q("1030")}},
        {"a blank text imposes nothing", trimmed, {q("0120"), q("1030"), q("1200"), q("2001"), q("2002")}},
        {"birthdays in March", birthdays("3", "1", "3", "31"), {q("0120"), q("1200")}},
        {"over the new year nobody", birthdays("12", "20", "1", "10"), {}},
        {"from 0/0: those without a birthday too", birthdays("", "", "3", "1"), {q("0120"), q("2001")}},
        // the bounds are text: any two digits stand, none is refused
        {"12/1 to 12/99: December", birthdays("12", "1", "12", "99"), {q("2002")}},
        {"3/31 to 4/1, with leading zeros", birthdays("03", "31", "04", "01"), {q("1030"), q("1200")}},
        {"a month above 12 finds nobody", birthdays("13", "1", "99", "99"), {}},
        {"a day above 31 closes nothing", birthdays("4", "32", "12", "31"), {q("2002")}},
    };
    for (const Case &c : cases) EXPECT_EQ(found(c.query), c.cards) << c.what;
}

TEST_F(MemberQueryRules, CriteriaJoinWithAnd) {
    MemberQuery m;
    // Every card contains a 0, so this criterion drops nobody. The type then leaves 0120 and 1030,
    // whose birthdays 03-01 and 04-01 both lie in the range.
    m.card = q("0");
    m.type = q("vip");
    m.birthday = MemberQuery::Birthdays{q("3"), q("1"), q("4"), q("30")};
    EXPECT_EQ(found(m), QStringList({q("0120"), q("1030")}));
    // Card 1030 is disabled, so a further criterion narrows the result and does not widen it.
    m.state = q("可用");
    EXPECT_EQ(found(m), QStringList({q("0120")}));
}

TEST_F(MemberQueryRules, ImpossibleRangesAreRefused) {
    MemberQuery dates;
    dates.expiry = MemberQuery::Dates{QDate(2026, 5, 2), QDate(2026, 5, 1)};
    MemberQueryFilter f = memberQueryFilter(dates);
    EXPECT_EQ(f.refusal.text, q("开始日期不能大于结束日期！"));
    // The refusal names the control that holds the range's first date, so the window can point the
    // user to it.
    EXPECT_EQ(f.refusal.control, q("DateEdit5"));

    // One day is a range; so is a range with neither end (it imposes nothing).
    dates.expiry = MemberQuery::Dates{QDate(2026, 5, 1), QDate(2026, 5, 1)};
    EXPECT_FALSE(memberQueryFilter(dates).refusal);
    dates.expiry = MemberQuery::Dates{};
    // The criterion is set but has no ends, and the condition comes out as empty as with nothing
    // ticked.
    EXPECT_TRUE(memberQueryFilter(dates).condition.isEmpty());
}
