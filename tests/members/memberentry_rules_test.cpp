/*
 * Follows a member form from its typed texts to the stored rows. A test takes a valid form, alters
 * a few fields, hands it to the add or modify call and reads the tables back; adding also takes
 * the operator and a fixed time. Adding checks the fields in a set order and stops at the first
 * refusal, then saves the member, the referrer's points and the first payment together, so a
 * failure leaves none of them. Modifying shares the password check but writes fewer fields. The
 * birthday parser, the choice lists and the card type defaults are also tested directly.
 */
#include "access/passwordhash.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "members/memberentry.h"
#include "staff/staff.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
// A fixed time in place of the system clock keeps opening dates, expiries and the limit on days
// the same on each run.
const QDateTime kNow(QDate(2026, 12, 21), QTime(10, 30, 0));

QString q(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

class MemberEntryRules : public test::DataTest {
protected:
    // The two types are opposites: 月卡 has 30 days and no visits, 次卡 has 20 visits and no days, so
    // tests can tell which type's values were used.
    void SetUp() override {
        test::DataTest::SetUp();
        addType(q("月卡"), 0, 30, 1000);
        addType(q("次卡"), 20, 0, 500);
    }
    // Visits come before days here, while the helper of the same name in renewal_rules_test.cpp
    // takes days first. Both are ints, so the compiler does not notice a swap.
    void addType(const QString &name, int visits, int days, double price) {
        test::insertRow(db(), q("会员卡类型"),
                        {{q("类型编号"), name}, {q("类型名称"), name}, {q("有效次数"), visits},
                         {q("有效天数"), days}, {q("售价"), price}});
    }
    // A form that passes every check as it stands: no password, no referrer, not opened at once,
    // and a birthday of 0/0, which means none. A test changes just the fields it is about, so a
    // refusal can be traced to them.
    static MemberEntry entry(const QString &card = q("0008")) {
        MemberEntry e;
        e.card = card;
        e.name = q("张三");
        e.type = q("月卡");
        e.joined = kNow.date();
        e.visits = q("0");
        e.days = q("30");
        e.price = q("1000.00");
        e.birthMonth = q("0");
        e.birthDay = q("0");
        e.payMethod = q("现金");
        e.sex = q("男");
        e.idName = q("身份证");
        return e;
    }
    // The size check reports a missing card as well as a duplicate one. For no row an empty Row is
    // returned, so the test fails on its expectations and does not read from an empty result.
    Row member(const QString &card) {
        const Rows r = db().query(q("select * from [会员信息] where [会员卡号]=:hykh"), {{q("hykh"), card}});
        EXPECT_EQ(r.size(), 1);
        return r.empty() ? Row() : r.first();
    }
    // A table name cannot be a bound parameter in SQL, so it is joined into the text. The names
    // come from the tests alone.
    int count(const QString &table) {
        return int(db().query(q("select count(*) as n from [") + table + q("]")).first().integer(q("n")));
    }
    // There is no where clause, so the value goes into whatever rows the settings table has. It
    // adds none, and the fixture must already have supplied one.
    void setReferralYuan(double perPoint) {
        db().exec(q("update [其它设置] set [介绍积分]=:v"), {{q("v"), perPoint}});
    }
    // The returned test answers true, meaning that the login is missing, and counts how often it
    // is asked. It holds a reference to calls, so the counter has to outlive it.
    static SmsLoginTest loginMissing(int &calls) {
        return [&calls] {
            ++calls;
            return true;
        };
    }
};

TEST_F(MemberEntryRules, BirthdayIsStoredAsMonthDayOrRefused) {
    struct Case {
        const char *month, *day;
        const char *stored;   // empty: refused
        const char *refusal;
        const char *focus;
        bool cleared;
    };
    // The cases fall into three kinds of refusal. A part that is no number or is out of range,
    // such as month 13 or day 32, gets the general message and the focus on that part. One zero
    // beside a real value, such as 5/0, names the date, clears the input and goes back to the
    // month. A day the month lacks goes to the day box; February ends at 28 because no year is
    // known. Leading zeros do not matter: 007 becomes 07.
    const Case cases[] = {
        {"0", "0", "00-00", "", "", false},
        {"", "", "00-00", "", "", false},
        {"12", "31", "12-31", "", "", false},
        {"2", "28", "02-28", "", "", false},
        {"007", "1", "07-01", "", "", false},
        {"4", "30", "04-30", "", "", false},
        {"5", "0", "", "会员生日“05-00”不合法！", "Edit9", true},
        {"", "5", "", "会员生日“00-05”不合法！", "Edit9", true},
        {"2", "29", "", "会员生日“02-29”不合法！", "Edit10", false},
        {"4", "31", "", "会员生日“04-31”不合法！", "Edit10", false},
        {"11", "31", "", "会员生日“11-31”不合法！", "Edit10", false},
        {"13", "1", "", "请输入正确的会员生日！", "Edit9", false},
        {"1", "32", "", "请输入正确的会员生日！", "Edit10", false},
        {"99999999999", "1", "", "请输入正确的会员生日！", "Edit9", false},
        {"1", "x", "", "请输入正确的会员生日！", "Edit10", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.month) + "/" + c.day);
        const Birthday b = parseBirthday(q(c.month), q(c.day));
        EXPECT_EQ(b.text, q(c.stored));
        EXPECT_EQ(b.refusal.text, q(c.refusal));
        // An accepted birthday has no control to focus, and the empty literal compares equal to a
        // control that was never set.
        EXPECT_EQ(b.refusal.control, QString::fromUtf8(c.focus));
        EXPECT_EQ(!b.refusal.clear.isEmpty(), c.cleared);
    }
}

TEST_F(MemberEntryRules, ChecksRefuseInOrderAndWriteNothing) {
    // At 3,650,000 days a card of this type would expire nearly 10,000 years after 2026, beyond
    // the last date that is accepted.
    addType(q("万年卡"), 0, 3650000, 0);
    // K01 is saved before the counts are taken, so they include its row and its payment, and the
    // duplicate cases have something to collide with.
    addMember(db(), entry(q("K01")), q("超级用户"), kNow);
    const int members = count(q("会员信息"));
    const int payments = count(q("会员充值"));
    struct Case {
        const char *name;
        std::function<void(MemberEntry &)> change;
        const char *refusal;
        bool errorIcon;
        const char *focus;
    };
    // Several cases hold a second mistake that belongs to a later check, and the expected message
    // shows which check ran first. The empty card comes with an empty name, the duplicate card
    // with a bad price, the bad price with month 13, and month 13 with too many visits. Moving a
    // check therefore breaks a case even if each check still works alone.
    const Case cases[] = {
        {"empty card", [](MemberEntry &e) { e.card = q("  "); e.name.clear(); }, "会员卡号不能为空！", true, "Edit1"},
        {"empty name", [](MemberEntry &e) { e.name = q(" "); e.type.clear(); }, "会员姓名不能为空！", true, "Edit2"},
        {"empty type", [](MemberEntry &e) { e.type.clear(); e.confirm = q("x"); }, "会员类型不能为空！", true, "ComboBox1"},
        {"passwords differ", [](MemberEntry &e) { e.password = q("12"); e.confirm = q("13"); e.card = q("K01"); },
         "两次输入的密码不相同，请重新输入！", false, "Edit7"},
        {"card exists, typed with blanks", [](MemberEntry &e) { e.card = q(" K01 "); e.price = q("-"); },
         "该会员卡号已存在！", true, "Edit1"},
        {"card exists in other case", [](MemberEntry &e) { e.card = q("k01"); }, "该会员卡号已存在！", true, "Edit1"},
        {"price no number", [](MemberEntry &e) { e.price = q("-"); e.birthMonth = q("13"); }, "请输入正确的售价！", false,
         "CurrencyEdit1"},
        {"price too large", [](MemberEntry &e) { e.price = q("1e13"); }, "请输入正确的售价！", false, "CurrencyEdit1"},
        {"birthday before counts", [](MemberEntry &e) { e.birthMonth = q("13"); e.visits = q("99999999999"); },
         "请输入正确的会员生日！", false, "Edit9"},
        {"visits no count", [](MemberEntry &e) { e.visits = q("-1"); }, "请输入正确的有效次数！", false, "Edit5"},
        {"visits past an int", [](MemberEntry &e) { e.visits = q("99999999999"); }, "输入的数值太大！", false,
         "Edit5"},
        {"visits past nine digits", [](MemberEntry &e) { e.visits = q("1000000000"); }, "输入的数值太大！", false,
         "Edit5"},
        {"days no count", [](MemberEntry &e) { e.days = q("3x"); }, "请输入正确的有效天数！", false, "Edit6"},
        {"days past an int", [](MemberEntry &e) { e.days = q("3000000000"); }, "输入的数值太大！", false, "Edit6"},
        // a slip of 3650000 for 3650: the card would open with an expiry past 9999-12-31
        {"days past the last date", [](MemberEntry &e) { e.days = q("3650000"); }, "输入的数值太大！", false,
         "Edit6"},
        {"opened at once with a type past the last date",
         [](MemberEntry &e) {
             // The form's own 30 days are fine. Opening at once counts the days of the type, so
             // the type box gets the focus and not the days field.
             e.type = q("万年卡");
             e.openCard = true;
         },
         "输入的数值太大！", false, "ComboBox1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh form with an unused number, so one case's mistakes cannot
        // leak into the next.
        MemberEntry e = entry(q("0002"));
        c.change(e);
        const EntrySaved s = addMember(db(), e, q("超级用户"), kNow);
        EXPECT_EQ(s.refusal.text, q(c.refusal));
        EXPECT_EQ(s.refusal.errorIcon, c.errorIcon);
        EXPECT_EQ(s.refusal.control, QString::fromUtf8(c.focus));
    }
    EXPECT_EQ(count(q("会员信息")), members);
    EXPECT_EQ(count(q("会员充值")), payments);

    // the largest values that are taken
    MemberEntry e = entry(q("0003"));
    e.visits = q("999999999");
    // Counted so that the expiry would fall exactly on 9999-12-31, the last day accepted. Together
    // with the nine-digit visits above it pins the upper edge of both checks.
    e.days = QString::number(kNow.date().daysTo(QDate(9999, 12, 31)));
    e.openCard = true;
    ASSERT_FALSE(addMember(db(), e, q("超级用户"), kNow).refusal);
    EXPECT_EQ(member(q("0003")).integer(q("有效次数")), 999999999);
}

TEST_F(MemberEntryRules, MissingSmsLoginRefusesAFirstPaymentBeforeAnyWrite) {
    int calls = 0;
    // Checked after the card number and before the birthday.
    MemberEntry e = entry();
    // Month 13 would bring the birthday message if that check ran first, so the login message
    // proves the order.
    e.birthMonth = q("13");
    EntrySaved s = addMember(db(), e, q("超级用户"), kNow, loginMissing(calls));
    EXPECT_EQ(s.refusal.text, q("请先登录再发短信！"));
    EXPECT_TRUE(s.refusal.shown);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count(q("会员信息")), 0);
    EXPECT_EQ(count(q("会员充值")), 0);

    // A price of 0 books no payment, so the login is not asked for.
    e = entry();
    e.price = q("0");
    s = addMember(db(), e, q("超级用户"), kNow, loginMissing(calls));
    EXPECT_FALSE(s.refusal) << s.refusal.text.toStdString();
    // The counter still stands at 1 from the first attempt, which shows that the login test was
    // not called again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.price, 0);
    EXPECT_EQ(count(q("会员信息")), 1);
    EXPECT_EQ(count(q("会员充值")), 0);

    // Changing a member sends nothing and does not ask either.
    e.name = q("李四");
    EXPECT_FALSE(modifyMember(db(), e).refusal);
    EXPECT_EQ(member(q("0008")).str(q("会员姓名")), q("李四"));
}

// Many fields are typed with blanks around them, and the row must hold the trimmed text. The
// member's joining date comes from the form, while the payment is dated with the time passed in.
TEST_F(MemberEntryRules, AddWritesTheRowAndTheFirstPayment) {
    MemberEntry e = entry(q(" 0008 "));
    e.name = q(" 张三 ");
    e.mobile = q(" 13800000000 ");
    e.phone = q("010-1");
    e.joined = QDate(2026, 12, 14);
    // Empty visits are no mistake here; they are stored as 0.
    e.visits = q("");
    e.days = q("45");
    e.price = q("999.5");
    e.password = q(" pw1 ");
    // Differs from the password by its blanks alone. The two match because both are trimmed, and
    // the hash is later checked against the trimmed text.
    e.confirm = q("pw1");
    e.birthMonth = q("3");
    e.birthDay = q("5");
    e.payMethod = q(" 银行卡 ");
    e.source = q("朋友");
    e.idNumber = q("110");
    e.sex = q("女");
    e.coach = q("王教练");
    e.consultant = q("赵顾问");
    e.wishes = q("减重");
    // Quotes and wildcards must come back unchanged, which would fail if the text were pasted into
    // the SQL statement.
    e.remark = q("备注'\"%_");
    e.photo = q("/tmp/p.jpg");
    const EntrySaved s = addMember(db(), e, q("前台甲"), kNow);
    ASSERT_FALSE(s.refusal) << s.refusal.text.toStdString();
    EXPECT_EQ(s.price, 999.5);

    const Row m = member(q("0008"));
    EXPECT_EQ(m.str(q("会员姓名")), q("张三"));
    EXPECT_EQ(m.str(q("会员类型")), q("月卡"));
    EXPECT_EQ(m.str(q("移动电话")), q("13800000000"));
    EXPECT_EQ(m.str(q("加入时间")), q("2026-12-14 00:00:00"));
    // The form did not ask to open the card, so both dates stay Null although 45 days are stored.
    EXPECT_TRUE(m.isNull(q("开卡日期")));
    EXPECT_TRUE(m.isNull(q("到期日期")));
    EXPECT_EQ(m.str(q("会员状态")), q("可用"));
    const QString hash = m.str(q("会员密码"));
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(checkPassword(q("pw1"), hash).ok);
    EXPECT_EQ(m.str(q("会员生日")), q("03-05"));
    EXPECT_EQ(m.str(q("结帐方式")), q("银行卡"));
    EXPECT_EQ(m.str(q("健身教练")), q("王教练"));
    EXPECT_EQ(m.str(q("会籍顾问")), q("赵顾问"));
    EXPECT_EQ(m.str(q("备注说明")), q("备注'\"%_"));
    EXPECT_EQ(m.str(q("会员照片")), q("/tmp/p.jpg"));
    EXPECT_EQ(m.integer(q("有效次数")), 0);
    EXPECT_EQ(m.integer(q("有效天数")), 45);
    EXPECT_EQ(m.real(q("售价")), 999.5);
    for (const char *zero : {"消费总额", "刷卡次数", "会员积分", "卡内余额"}) EXPECT_EQ(m.real(q(zero)), 0) << zero;

    const Rows p = db().query(q("select * from [会员充值]"));
    ASSERT_EQ(p.size(), 1);
    const Row &r = p.first();
    EXPECT_EQ(r.str(q("充值日期")), q("2026-12-21 10:30:00"));
    EXPECT_EQ(r.str(q("会员卡号")), q("0008"));
    EXPECT_EQ(r.str(q("会员姓名")), q("张三"));
    EXPECT_EQ(r.real(q("充值金额")), 999.5);
    EXPECT_EQ(r.real(q("优惠金额")), 0);
    EXPECT_EQ(r.real(q("实际存入金额")), 999.5);
    EXPECT_EQ(r.str(q("充值说明")), q("续费等级：月卡"));
    // The payment row holds the method with its blanks as typed, unlike the member's row above,
    // where it is trimmed.
    EXPECT_EQ(r.str(q("结帐方式")), q(" 银行卡 "));
    EXPECT_EQ(r.str(q("操作员")), q("前台甲"));
    EXPECT_EQ(r.str(q("备注")), q("添加会员时续费"));

    // No password typed: the card has none.
    addMember(db(), entry(q("0009")), q("前台甲"), kNow);
    EXPECT_TRUE(member(q("0009")).str(q("会员密码")).isEmpty());
}

TEST_F(MemberEntryRules, OpeningAtEntryUsesTodayAndTheTypesDays) {
    struct Case {
        const char *card, *type;
        bool open;
        const char *opened, *expires;  // empty: Null
    };
    // A1 opens on 21 December and gets the 30 days of 月卡: ten days reach the 31st and twenty more
    // lead to 20 January. A2 opens too, but 次卡 has no days and so there is no expiry. A3 is saved
    // unopened.
    const Case cases[] = {
        {"A1", "月卡", true, "2026-12-21 00:00:00", "2027-01-20 00:00:00"},
        {"A2", "次卡", true, "2026-12-21 00:00:00", ""},
        {"A3", "月卡", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.card);
        MemberEntry e = entry(q(c.card));
        e.type = q(c.type);
        e.joined = QDate(2026, 12, 14);  // a week ago: the card still opens today
        e.days = q("7");                 // the type's days count, not this field
        e.openCard = c.open;
        ASSERT_FALSE(addMember(db(), e, q("超级用户"), kNow).refusal);
        const Row m = member(q(c.card));
        EXPECT_EQ(m.value(q("开卡日期")).toString(), q(c.opened));
        EXPECT_EQ(m.value(q("到期日期")).toString(), q(c.expires));
        // The form's 7 days are stored with the member even though the expiry was counted from the
        // type's 30.
        EXPECT_EQ(m.integer(q("有效天数")), 7);
    }
}

TEST_F(MemberEntryRules, ReferralPointsFollowThePriceAndTheSetting) {
    // Put in directly so that R1 starts with 5 points and has caused no payment or referral of its
    // own.
    test::insertRow(db(), q("会员信息"), {{q("会员卡号"), q("R1")}, {q("会员姓名"), q("介绍人")}, {q("会员积分"), 5}});
    struct Case {
        double perPoint;
        const char *price;
        int points;  // of R1 afterwards
    };
    // The points add up from case to case, so the order of the rows matters. Starting from 5, the
    // first case adds 3 and gives 8, the next two add nothing, then two cases add 2 each and give
    // 10 and 12. Price and setting are both rounded to whole yuan before the division; a setting
    // that rounds to 0 has to be caught before it becomes the divisor.
    const Case cases[] = {
        {300, "1000", 8},   // 1000 div 300 = 3
        {0, "1000", 8},     // no setting: nothing
        {0.4, "1000", 8},   // rounds to 0: nothing
        {2.5, "5", 10},     // 2.5 rounds to 2 (halves to even), 5 div 2 = 2
        {3.5, "8.5", 12},   // 3.5 rounds to 4, 8.5 rounds to 8
        {100, "0", 12},     // no price, no points
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perPoint);
        setReferralYuan(c.perPoint);
        // A new number for each case, since a repeated one would be refused as existing and no
        // points would be booked.
        MemberEntry e = entry(q("N%1").arg(++n));
        e.price = q(c.price);
        e.referrer = q("介绍人");
        e.referrerCard = q("R1");
        ASSERT_FALSE(addMember(db(), e, q("超级用户"), kNow).refusal);
        EXPECT_EQ(member(q("R1")).integer(q("会员积分")), c.points);
        EXPECT_EQ(member(e.card).str(q("介绍人卡号")), q("R1"));
    }
    // A referrer who no longer exists gets nothing; the new member is saved.
    setReferralYuan(100);
    MemberEntry e = entry(q("N9"));
    e.referrer = q("旧会员");
    e.referrerCard = q("GONE");
    ASSERT_FALSE(addMember(db(), e, q("超级用户"), kNow).refusal);
    // The points are an update of an existing row and must not create a member for the unknown
    // number.
    EXPECT_TRUE(db().query(q("select * from [会员信息] where [会员卡号]='GONE'")).empty());
    EXPECT_EQ(member(q("R1")).integer(q("会员积分")), 12);
}

TEST_F(MemberEntryRules, AFailingStatementLeavesNoHalfSave) {
    // Without its table the first payment cannot be written, though the form itself is valid. The
    // count of 0 shows that the member is not kept without the payment.
    db().execScript(q("drop table [会员充值]"));
    EXPECT_THROW(addMember(db(), entry(), q("超级用户"), kNow), DbError);
    EXPECT_EQ(count(q("会员信息")), 0);
}

TEST_F(MemberEntryRules, ModifyKeepsThePasswordUnlessANewOneIsTyped) {
    MemberEntry e = entry();
    e.password = e.confirm = q("old");
    e.birthMonth = q("1");
    e.birthDay = q("2");
    ASSERT_FALSE(addMember(db(), e, q("超级用户"), kNow).refusal);
    // Kept as text to compare with later, so that even hashing the same password again would show
    // up if it yields a different text.
    const QString oldHash = member(q("0008")).str(q("会员密码"));

    MemberEntry m = entry();
    m.name = q("李四");
    m.mobile = q("139");
    m.joined = QDate(2026, 1, 2);
    m.birthMonth = q("12");
    m.birthDay = q("31");
    // Not written by a change:
    m.type = q("次卡");
    m.visits = q("99");
    m.days = q("99");
    m.price = q("1");
    m.payMethod = q("银行卡");
    m.locker = q("L9");
    m.referrer = q("某人");
    m.referrerCard = q("X");
    ASSERT_FALSE(modifyMember(db(), m).refusal);
    Row r = member(q("0008"));
    EXPECT_EQ(r.str(q("会员姓名")), q("李四"));
    EXPECT_EQ(r.str(q("移动电话")), q("139"));
    EXPECT_EQ(r.str(q("加入时间")), q("2026-01-02 00:00:00"));
    EXPECT_EQ(r.str(q("会员生日")), q("12-31"));
    // Both password fields were left empty, which means no change and not an empty password.
    EXPECT_EQ(r.str(q("会员密码")), oldHash);
    EXPECT_EQ(r.str(q("会员类型")), q("月卡"));
    EXPECT_EQ(r.integer(q("有效次数")), 0);
    EXPECT_EQ(r.integer(q("有效天数")), 30);
    EXPECT_EQ(r.real(q("售价")), 1000);
    EXPECT_EQ(r.str(q("结帐方式")), q("现金"));
    EXPECT_TRUE(r.str(q("衣柜编号")).isEmpty());
    EXPECT_TRUE(r.str(q("介绍人卡号")).isEmpty());

    m.password = q("new");
    m.confirm = q("new2");
    EXPECT_EQ(modifyMember(db(), m).refusal.text, q("两次输入的密码不相同，请重新输入！"));
    // A refused change leaves the old hash in place, although the other fields of the form were
    // valid.
    EXPECT_EQ(member(q("0008")).str(q("会员密码")), oldHash);
    m.confirm = q(" new ");
    ASSERT_FALSE(modifyMember(db(), m).refusal);
    r = member(q("0008"));
    EXPECT_TRUE(checkPassword(q("new"), r.str(q("会员密码"))).ok);
    EXPECT_FALSE(checkPassword(q("old"), r.str(q("会员密码"))).ok);
}

TEST_F(MemberEntryRules, ListsHoldTypesCoachesAndConsultants) {
    const auto staff = [this](const char *name, const char *job, const char *state) {
        test::insertRow(db(), q("员工设置"), {{q("姓名"), q(name)}, {q("职务"), q(job)}, {q("状态"), q(state)}});
    };
    staff("王", "教练", "正常");
    staff("赵", "会籍顾问", "正常");
    staff("钱", "教练", "离职");
    staff("孙", "前台", "正常");
    staff("李", "会籍顾问", "离职");
    EXPECT_EQ(cardTypeNames(db()), (QStringList{q("月卡"), q("次卡")}));
    // 孙 works at the front desk and is listed all the same, so this list is not limited to the job
    // 教练. Consultants are missing from it, and so is 钱, who has left.
    EXPECT_EQ(coachNames(db()), (QStringList{q("王"), q("孙")}));
    EXPECT_EQ(consultantNames(db()), QStringList{q("赵")});
    // The name is trimmed before the lookup. The result is optional, and an unknown type gives
    // none, not a set of zeros.
    const auto t = cardTypeDefaults(db(), q(" 次卡 "));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->visits, 20);
    EXPECT_EQ(t->days, 0);
    EXPECT_EQ(t->price, 500);
    EXPECT_FALSE(cardTypeDefaults(db(), q("无此类型")));
}
