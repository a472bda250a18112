/*
 * Checks the texts of the member panel, the visit list and the coach change against rows written
 * straight into the tables. Each test inserts its members, leaves, visits, lockers or card types
 * first, then calls the function under test and compares its text or the rows it left behind. Rows
 * of a second card, C002, are mixed in where a query could forget to restrict itself to one card.
 */
#include "frontdesk/memberpanel.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
// Handed to the panel functions as the current day, so the expected texts do not depend on the
// system clock.
const QDate kToday(2026, 12, 21);
const QString kCard = QStringLiteral("C001");
}  // namespace

class MemberPanelRules : public test::DataTest {
protected:
    void addMember(const Params &extra = {}) {
        // The name is given here because the panel test compares it literally.
        test::addMember(db(), kCard, Params{{QStringLiteral("会员姓名"), QStringLiteral("王芳")}} + extra);
    }
    // Reads the row afresh on each call, so changes made by an update are seen. The member must
    // have been added before, as the optional is dereferenced unchecked.
    Row member() { return *memberRow(db(), kCard); }
    void addLeave(const QDate &from, const QDate &to, const QString &card = kCard) {
        test::insertRow(db(), QStringLiteral("会员请假"),
                        {{QStringLiteral("会员卡号"), card}, {QStringLiteral("开始日期"), from},
                         {QStringLiteral("结束日期"), to}});
    }
    void addVisit(const QString &card, const QString &when, const QString &op) {
        test::insertRow(db(), QStringLiteral("会员登记"),
                        {{QStringLiteral("会员卡号"), card}, {QStringLiteral("登记时间"), when},
                         {QStringLiteral("操作员"), op}});
    }
};

TEST_F(MemberPanelRules, AlertTextPartsInTheirOrder) {
    const QString notOpened = QStringLiteral("该会员还未开卡，首次登记时间为开卡时间。");
    const QString expired = QStringLiteral("该会员已经到期，请续费。");
    const QString expiring = QStringLiteral("该会员快要到期，请即时续费。");
    const QString lockerExpired = QStringLiteral("该衣柜已经到期，请续租。");
    const QString lockerExpiring = QStringLiteral("该衣柜快要到期，请即时续租。");
    const QString onLeave = QStringLiteral("该会员今天请假，请假日期为2026-12-20 至 2026-12-21。");
    struct Leave {
        int from, to;  // days from today
    };
    struct Case {
        const char *what;
        QVariant opened, expiry;  // Null, or days from today
        QVector<Leave> leaves;
        QString locker;  // Label40
        QString text;
    };
    // Kept apart from 0, which means today: a null opening date is a card not yet opened, a 0 is
    // one opened today.
    const QVariant null;
    // The cases sit on both sides of each limit. An expiry today already counts as expired, 7 days
    // ahead with a lead of 7 still warns, and 8 days ahead says nothing. The last case fixes the
    // order of the parts: opening, expiry, leave, locker.
    const Case cases[] = {
        {"opened, no limit, nothing to say", 0, null, {}, {}, {}},
        {"not opened", null, null, {}, {}, notOpened},
        {"expiry today", -30, 0, {}, {}, expired},
        {"expiry past", -30, -3, {}, {}, expired},
        {"expiry 7 days ahead with 7 days lead", -30, 7, {}, {}, expiring},
        {"expiry 8 days ahead", -30, 8, {}, {}, {}},
        {"leave from yesterday to today", 0, null, {{-1, 0}}, {}, onLeave},
        {"leave ended yesterday, another starts tomorrow", 0, null, {{-5, -1}, {1, 3}}, {}, {}},
        {"the first leave that covers today", 0, null, {{-9, -8}, {-1, 0}, {-2, 5}}, {}, onLeave},
        {"not opened and on leave: opening first", null, null, {{-1, 0}}, {}, notOpened + onLeave},
        {"locker expires today", 0, null, {}, QStringLiteral("2026-12-21"), lockerExpired},
        {"locker 3 days ahead with 3 days lead", 0, null, {}, QStringLiteral("2026-12-24"), lockerExpiring},
        {"locker 4 days ahead", 0, null, {}, QStringLiteral("2026-12-25"), {}},
        {"everything at once", null, 2, {{-1, 0}}, QStringLiteral("2026-12-01"),
         notOpened + expiring + onLeave + lockerExpired},
    };
    // The two leads differ so that a mix-up shows: a locker 4 days ahead would warn under the
    // expiry lead of 7, but must stay silent under its own lead of 3.
    ReminderDays days;
    days.expiry = 7;
    days.locker = 3;
    days.birthday = 3;
    addMember();
    for (const Case &c : cases) {
        auto day = [](const QVariant &v) { return v.isNull() ? QVariant() : QVariant(kToday.addDays(v.toInt())); };
        // One member serves all cases, so both dates are rewritten each time, nulls included, and
        // the leaves of the previous case are deleted below.
        db().exec(QStringLiteral("update [会员信息] set [开卡日期]=:k,[到期日期]=:d"),
                  {{QStringLiteral("k"), day(c.opened)}, {QStringLiteral("d"), day(c.expiry)}});
        db().exec(QStringLiteral("delete from [会员请假]"));
        for (const Leave &l : c.leaves) addLeave(kToday.addDays(l.from), kToday.addDays(l.to));
        // This leave covers today in every case. If the lookup ignored the card, the cases without
        // a leave of their own would show the leave text.
        addLeave(kToday.addDays(-1), kToday, QStringLiteral("C002"));  // another member's leave
        EXPECT_EQ(MemberAlertText(db(), member(), c.locker, days, kToday), c.text) << c.what;
    }
}

TEST_F(MemberPanelRules, TimeWindowOfTheCardType) {
    struct Case {
        bool window;
        int kind;
        QString from, to, week, text;
    };
    // Kind 1 shows the two times, kind 2 turns each 1 into the weekday at its position, so 1010100
    // gives days 1, 3 and 5. Kind 3 shows nothing even with all fields filled, and neither does a
    // type whose window flag is off.
    const Case cases[] = {
        {true, 1, QStringLiteral("08:00"), QStringLiteral("12:00"), {}, QStringLiteral("08:00 至 12:00")},
        {true, 2, {}, {}, QStringLiteral("1010100"), QStringLiteral("一三五")},
        {true, 2, {}, {}, QStringLiteral("0000001"), QStringLiteral("七")},
        {true, 2, {}, {}, QStringLiteral("11"), QStringLiteral("一二")},  // short text: what is there
        {true, 3, QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("1111111"), {}},
        {false, 1, QStringLiteral("08:00"), QStringLiteral("12:00"), {}, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Rows of earlier cases stay in the table, so each case needs a type name of its own for
        // the lookup.
        const QString name = QStringLiteral("类型%1").arg(++n);
        test::insertRow(db(), QStringLiteral("会员卡类型"),
                        {{QStringLiteral("类型编号"), name}, {QStringLiteral("类型名称"), name},
                         {QStringLiteral("是否有时间段"), c.window}, {QStringLiteral("时间段类型"), c.kind},
                         {QStringLiteral("时间1"), c.from}, {QStringLiteral("时间2"), c.to},
                         {QStringLiteral("时间3"), c.week}});
        EXPECT_EQ(CardTypeTimeWindow(db(), name), c.text) << n;
    }
    // An unknown type yields an empty text, the same as a type without a window.
    EXPECT_EQ(CardTypeTimeWindow(db(), QStringLiteral("不存在的类型")), QString());
}

TEST_F(MemberPanelRules, PanelTextsInTheirFormats) {
    // The number 01 differs from the name on purpose of the lookup: the member row stores the name
    // 月卡, and the time window must be found by it.
    test::insertRow(db(), QStringLiteral("会员卡类型"),
                    {{QStringLiteral("类型编号"), QStringLiteral("01")}, {QStringLiteral("类型名称"), QStringLiteral("月卡")},
                     {QStringLiteral("是否有时间段"), true}, {QStringLiteral("时间段类型"), 1},
                     {QStringLiteral("时间1"), QStringLiteral("08:00")}, {QStringLiteral("时间2"), QStringLiteral("12:00")}});
    // The member row holds only the locker number; the expiry shown for the locker comes from this
    // row.
    test::insertRow(db(), QStringLiteral("衣柜设置"),
                    {{QStringLiteral("衣柜编号"), QStringLiteral("G07")}, {QStringLiteral("状态"), QStringLiteral("已租")},
                     {QStringLiteral("到期日期"), QDate(2027, 1, 5)}});
    addMember({{QStringLiteral("会员类型"), QStringLiteral("月卡")},
               {QStringLiteral("会员状态"), QStringLiteral("可用")},
               {QStringLiteral("刷卡次数"), 3},
               {QStringLiteral("卡内余额"), 12.5},
               {QStringLiteral("会员积分"), 20},
               {QStringLiteral("有效次数"), 0},
               {QStringLiteral("开卡日期"), QDate(2026, 12, 1)},
               {QStringLiteral("到期日期"), QDate(2026, 12, 31)},
               {QStringLiteral("健身教练"), QStringLiteral("张教练")},
               {QStringLiteral("会籍顾问"), QStringLiteral("李顾问")},
               {QStringLiteral("衣柜编号"), QStringLiteral("G07")},
               {QStringLiteral("移动电话"), QStringLiteral("13800000000")},
               {QStringLiteral("固定电话"), QStringLiteral("010-1234")},
               {QStringLiteral("会员照片"), QStringLiteral("/photos/c001.jpg")}});
    // The newer visit is entered first and C002 has a still later one, so the last visit shown
    // must be picked by time and by card, not by order of entry.
    addVisit(kCard, QStringLiteral("2026-12-21 09:15:00"), QStringLiteral("超级用户"));
    addVisit(kCard, QStringLiteral("2026-12-20 18:00:00"), QStringLiteral("超级用户"));
    addVisit(QStringLiteral("C002"), QStringLiteral("2026-12-21 10:00:00"), QStringLiteral("超级用户"));

    ReminderDays days;
    // The card expires 10 days after kToday, outside this lead of 7, which keeps the expiry
    // warning out of the last label.
    days.expiry = 7;
    const MemberPanelTexts t = ReadMemberPanel(db(), member(), days, kToday);
    const QStringList expected = {
        kCard, QStringLiteral("王芳"), QStringLiteral("月卡"), QStringLiteral("可用"), QStringLiteral("3次"),
        QStringLiteral("12.50元"), QStringLiteral("20分"), QStringLiteral("0次"), QStringLiteral("2026-12-01"),
        QStringLiteral("2026-12-31"), QStringLiteral("08:00 至 12:00"), QStringLiteral("2026-12-21 09:15:00"),
        QStringLiteral("张教练"), QStringLiteral("李顾问"), QStringLiteral("G07"), QStringLiteral("2027-01-05"),
        QStringLiteral("13800000000"), QStringLiteral("010-1234"), QString()};
    // The labels are numbered from 25, so label n is entry n - 25: label 40 is entry 15, the
    // locker's expiry, and label 43 is entry 18, the alert text, empty here.
    for (int n = 25; n <= 43; ++n) EXPECT_EQ(t.label(n), expected[n - 25]) << "Label" << n;
    EXPECT_EQ(t.photoPath, QStringLiteral("/photos/c001.jpg"));
}

TEST_F(MemberPanelRules, AMemberWithoutDatesOrLockerShowsEmptyValues) {
    addMember({{QStringLiteral("衣柜编号"), QStringLiteral("G99")}});  // a locker no longer set up
    const MemberPanelTexts t = ReadMemberPanel(db(), member(), {}, kToday);
    // In order: opening date, expiry date, time window, last visit and locker expiry. The last is
    // empty because G99 has no row in the locker table.
    for (int n : {33, 34, 35, 36, 40}) EXPECT_TRUE(t.label(n).isEmpty()) << "Label" << n;
    // A balance that was never set is shown as zero, not as an empty text.
    EXPECT_EQ(t.label(30), QStringLiteral("0.00元"));
    EXPECT_EQ(t.label(43), QStringLiteral("该会员还未开卡，首次登记时间为开卡时间。"));
}

TEST_F(MemberPanelRules, VisitListIsNumberedOldestFirstAndShownNewestFirst) {
    // Entered out of time order; two in the same second keep their order of entry.
    addVisit(kCard, QStringLiteral("2026-12-20 18:00:00"), QStringLiteral("乙"));
    // Entered second but the oldest, so it gets number 1 in the list while keeping its own id 2.
    addVisit(kCard, QStringLiteral("2026-11-02 08:00:00"), QStringLiteral("甲"));
    // Takes id 3, which must be absent from the list and must not leave a gap in its numbering.
    addVisit(QStringLiteral("C002"), QStringLiteral("2026-12-01 08:00:00"), QStringLiteral("他人"));
    addVisit(kCard, QStringLiteral("2026-12-21 09:15:00"), QStringLiteral("丙"));
    addVisit(kCard, QStringLiteral("2026-12-21 09:15:00"), QStringLiteral("丁"));
    for (int pass = 0; pass < 2; ++pass) {  // a second rebuild replaces the first
        RebuildVisitList(db(), kCard);
        const Rows r = db().query(QStringLiteral("select * from [临时会员登记] order by [序号] DESC"));
        // The loop below indexes four rows, so a wrong count has to stop the test. A rebuild that
        // only added rows would give 8 on the second pass.
        ASSERT_EQ(r.size(), 4);
        const QStringList ops = {QStringLiteral("丁"), QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")};
        // Ids follow the order of entry: 乙 1, 甲 2, the other card 3, 丙 4, 丁 5. 丙 and 丁 share a
        // time, so the later id gets the higher number and comes first here.
        const QList<qint64> ids = {5, 4, 1, 2};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.rows[i].integer(QStringLiteral("序号")), 4 - i);
            EXPECT_EQ(r.rows[i].str(QStringLiteral("操作员")), ops[i]);
            EXPECT_EQ(r.rows[i].integer(QStringLiteral("编号")), ids[i]);
        }
        EXPECT_EQ(r.rows[0].str(QStringLiteral("登记时间")), QStringLiteral("2026-12-21 09:15:00"));
    }
    // A card without visits still clears the four rows left by the previous rebuild.
    RebuildVisitList(db(), QStringLiteral("无此卡"));
    EXPECT_TRUE(db().query(QStringLiteral("select * from [临时会员登记]")).empty());
}

TEST_F(MemberPanelRules, CoachIsSetAndClearedForThatCardOnly) {
    addMember({{QStringLiteral("健身教练"), QStringLiteral("旧教练")}});
    // C002 starts with the same coach, so an update that missed its card condition would change
    // this row too.
    test::insertRow(db(), QStringLiteral("会员信息"),
                    {{QStringLiteral("会员卡号"), QStringLiteral("C002")}, {QStringLiteral("健身教练"), QStringLiteral("旧教练")}});
    auto coach = [this](const QString &card) { return memberRow(db(), card)->str(QStringLiteral("健身教练")); };
    SetMemberCoach(db(), kCard, QStringLiteral("张教练"));
    EXPECT_EQ(coach(kCard), QStringLiteral("张教练"));
    SetMemberCoach(db(), kCard, QString());
    // In Qt a null string equals an empty one, so this comparison does not tell which of the two
    // was stored.
    EXPECT_EQ(coach(kCard), QString());
    EXPECT_EQ(coach(QStringLiteral("C002")), QStringLiteral("旧教练"));
    // A card that does not exist gives an empty optional, so the coach helper above may be used
    // only for cards already inserted.
    EXPECT_FALSE(memberRow(db(), QStringLiteral("C003")).has_value());
}
