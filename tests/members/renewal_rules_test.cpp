// The payment rules: previews, the new expiry, visits and balance, the journal row.
#include "members/renewal.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
// The time of day is fixed, so the journal's time stamp can be compared as text.
QDateTime at(const char *day) { return QDateTime(QDate::fromString(S(day), S("yyyy-MM-dd")), QTime(9, 15, 0)); }

// Takes days before visits but passes visits first, as the shared helper expects. Both are ints,
// so a wrong order would compile.
void addType(Db &db, const char *name, int days, int visits, double price) {
    test::addCardType(db, S(name), visits, days, {{S("售价"), price}});
}

// A member of type 月卡; a date given as "" is Null.
void addMember(Db &db, const char *card, const char *open, const char *expiry, int visits = 3, int days = 30,
               double balance = 0, double price = 1000) {
    // An empty text becomes an invalid QVariant, which is stored as Null. This lets the case
    // tables write "not opened" and "no expiry" as "".
    auto date = [](const char *d) { return *d ? QVariant(QDate::fromString(S(d), S("yyyy-MM-dd"))) : QVariant(); };
    test::addMember(db, S(card),
                    {{S("会员姓名"), S("张三")},
                     {S("会员类型"), S("月卡")},
                     {S("移动电话"), S("13800000000")},
                     {S("开卡日期"), date(open)},
                     {S("到期日期"), date(expiry)},
                     {S("有效次数"), visits},
                     {S("有效天数"), days},
                     {S("卡内余额"), balance},
                     {S("售价"), price}});
}

// Takes the first row without a check, so the card must exist.
Row member(Db &db, const char *card) {
    return db.query(S("select * from [会员信息] where [会员卡号]=:hykh"), {{S("hykh"), S(card)}}).first();
}
// Null comes back as an empty text and matches the "" of the case tables.
QString expiryOf(Db &db, const char *card) {
    const QDate d = member(db, card).date(S("到期日期"));
    return d.isValid() ? d.toString(S("yyyy-MM-dd")) : QString();
}
Rows journal(Db &db) { return db.query(S("select * from [会员充值]")); }

// The open and expiry texts repeat what addMember stored, so input and row agree. Method and
// remark carry blanks to show that they are trimmed on saving. The login state 未登录 does not stop
// these payments, because smsOnTopUp is left at its default.
PaymentCommon base(const char *card, const char *open, const char *expiry, const char *today) {
    PaymentCommon c;
    c.card = S(card);
    c.name = S("张三");
    c.memberType = S("月卡");
    c.openDate = S(open);
    c.expiryDate = S(expiry);
    c.payMethod = S(" 现金 ");
    c.remark = S(" 续一个月 ");
    c.operatorName = S("超级用户");
    c.now = at(today);
    c.smsLoginState = S("未登录");
    return c;
}
}  // namespace

class RenewalRules : public test::DataTest {
protected:
    // A 0 for days or visits means no limit, and the types cover each mix of the two except both
    // limited. 便宜卡 costs less than the 1000 a member's card usually has here, which produces a
    // negative fee.
    void SetUp() override {
        test::DataTest::SetUp();
        addType(db(), "月卡", 30, 0, 300);
        addType(db(), "年卡", 365, 0, 1800);
        addType(db(), "便宜卡", 365, 0, 600);
        addType(db(), "次卡", 0, 20, 500);
        addType(db(), "不限卡", 0, 0, 2000);
    }
};

TEST_F(RenewalRules, PreviewsOfRenewalByType) {
    const QDate today(2024, 5, 1);
    struct Case {
        const char *type, *open, *expiry;
        bool changeLevel;
        double cardPrice;
        const char *expiryText, *visitsText;
        // A change of level counts from the opening date: 2024-01-01 plus 365 days is 2024-12-31,
        // as 2024 is a leap year. A plain renewal counts from the expiry: 2024-05-10 plus 30 days
        // is 2024-06-09. On a change of level or an unopened card the fee is the difference to the
        // card's price, as in 1800 - 1000 = 800 or 300 - 100 = 200; otherwise it is the full
        // price. An unknown type has no limits and costs 0.
        double fee;
    } cases[] = {
        {"年卡", "2024-01-01", "2024-06-01", true, 1000, "2024-12-31", "不限次数", 800},
        {"便宜卡", "2024-01-01", "2024-06-01", true, 1000, "2024-12-31", "不限次数", -400},
        {"月卡", "2024-01-01", "2024-05-10", false, 1000, "2024-06-09", "不限次数", 300},
        {"月卡", "2024-01-01", "", false, 1000, "2024-05-31", "不限次数", 300},  // no expiry: from today
        {"年卡", "2023-01-01", "", true, 1000, "不限天数", "不限次数", 800},      // ...but keeps none on a change of level
        {"月卡", "", "", false, 100, "开卡30天后", "不限次数", 200},
        {"次卡", "", "", false, 0, "不限天数", "20次", 500},
        {"不限卡", "2024-01-01", "2024-05-10", false, 0, "不限天数", "不限次数", 2000},
        {"无此类型", "2024-01-01", "2024-05-10", false, 0, "不限天数", "不限次数", 0},
    };
    for (const Case &c : cases) {
        const RenewalPreview p = renewalPreview(lookupCardTerms(db(), S(c.type)), S(c.open), S(c.expiry),
                                                c.changeLevel, c.cardPrice, today);
        EXPECT_EQ(p.expiry, S(c.expiryText)) << c.type << c.open;
        EXPECT_EQ(p.visits, S(c.visitsText)) << c.type;
        EXPECT_DOUBLE_EQ(p.fee, c.fee) << c.type;
    }
}

TEST_F(RenewalRules, PreviewsOfCustomRenewalAndWholeYuan) {
    // The member already has 30 days and 4 visits. Custom renewal adds to them, giving 30 + 10 =
    // 40 days for an unopened card and 4 + 5 = 9 visits.
    const MemberCounters stored{30, 4, 0};
    EXPECT_EQ(customRenewalPreview(stored, 10, 5, S(""), S("")).expiry, S("开卡40天后"));
    EXPECT_EQ(customRenewalPreview(stored, 10, 5, S("2024-01-01"), S("2024-05-10")).expiry, S("2024-05-20"));
    // An opened card without an expiry is unlimited and stays so; added days do not give it an
    // end.
    EXPECT_EQ(customRenewalPreview(stored, 10, 5, S("2024-01-01"), S("")).expiry, S("不限天数"));
    EXPECT_EQ(customRenewalPreview(stored, 10, 5, S(""), S("")).visits, S("9次"));
    EXPECT_EQ(customRenewalPreview({}, 0, 0, S(""), S("")).expiry, S("开卡0天后"));
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(wholeYuan(2.5), 2);
    EXPECT_EQ(wholeYuan(3.5), 4);
    EXPECT_EQ(wholeYuan(1000.5), 1000);
    EXPECT_EQ(wholeYuan(299.6), 300);
}

TEST_F(RenewalRules, RenewalByTypeMovesTheExpiry) {
    struct Case {
        const char *name, *type, *open, *expiry, *today;
        bool changeLevel;
        ExpiryBase base;
        bool prompt;
        const char *fromOld, *fromToday;  // offered by the prompt
        const char *stored;               // the expiry afterwards, "" = Null
        // Tells an expiry that is not touched from one that is cleared, since both can end as
        // Null.
        bool leftAlone = false;           // the expiry is not written
    } cases[] = {
        {"before the expiry", "月卡", "2024-01-01", "2024-05-10", "2024-05-01", false, ExpiryBase::OldExpiry, false,
         "", "", "2024-06-09"},
        {"on the expiry day", "月卡", "2024-01-01", "2024-05-10", "2024-05-10", false, ExpiryBase::Today, false, "",
         "", "2024-06-09"},
        {"expired, counted on", "月卡", "2024-01-01", "2024-05-10", "2024-05-11", false, ExpiryBase::OldExpiry, true,
         "2024-06-09", "2024-06-10", "2024-06-09"},
        {"expired, from today", "月卡", "2024-01-01", "2024-05-10", "2024-05-11", false, ExpiryBase::Today, true,
         "2024-06-09", "2024-06-10", "2024-06-10"},
        {"change level", "年卡", "2024-01-01", "2024-06-01", "2024-05-01", true, ExpiryBase::OldExpiry, false, "", "",
         "2024-12-31"},
        {"change level, expired", "年卡", "2024-01-01", "2024-04-01", "2024-05-01", true, ExpiryBase::OldExpiry, true,
         "2025-04-01", "2025-05-01", "2025-04-01"},
        {"no day limit clears it", "不限卡", "2024-01-01", "2024-06-01", "2024-05-01", false, ExpiryBase::OldExpiry,
         false, "", "", ""},
        {"no day limit, expired", "次卡", "2024-01-01", "2024-04-01", "2024-05-01", false, ExpiryBase::Today, false, "",
         "", ""},
        {"opened, no expiry", "月卡", "2024-01-01", "", "2024-05-01", false, ExpiryBase::OldExpiry, false, "", "",
         "2024-05-31"},
        {"opened a year ago, no expiry, change level", "年卡", "2023-05-01", "", "2024-05-01", true,
         ExpiryBase::OldExpiry, false, "", "", "", true},
        {"not opened", "年卡", "", "", "2024-05-01", false, ExpiryBase::OldExpiry, false, "", "", ""},
    };
    int n = 0;
    // The expiry day itself is still valid, so the prompt first appears the day after: on
    // 2024-05-11 the choices are 05-10 plus 30 days or 05-11 plus 30 days. An expired card that
    // changes level is no longer counted from its opening date but from one of these two bases,
    // and 2024-04-01 gives 2025-04-01. A type without days never prompts, as either base would end
    // in no expiry.
    for (const Case &c : cases) {
        // The byte array owns the digits and lives for the whole pass, so the pointers taken from
        // it stay valid.
        const QByteArray card = QByteArray::number(++n);
        addMember(db(), card.constData(), c.open, c.expiry);
        RenewalByTypeInput in;
        in.common = base(card.constData(), c.open, c.expiry, c.today);
        in.newType = S(c.type);
        in.changeLevel = c.changeLevel;
        in.fee = 300;
        in.base = c.base;
        // The plan has to be asked for first, because the renewal moves the stored expiry the plan
        // is based on. The same input serves both, with base already holding the answer to the
        // prompt.
        const PaymentPlan plan = planRenewalByType(db(), in);
        EXPECT_TRUE(plan.refusal.text.isEmpty()) << c.name;
        EXPECT_EQ(plan.prompt, c.prompt) << c.name;
        if (c.prompt) {
            EXPECT_EQ(plan.fromOldExpiry, S(c.fromOld)) << c.name;
            EXPECT_EQ(plan.fromToday, S(c.fromToday)) << c.name;
            EXPECT_EQ(plan.remark, S("由以前的月卡更换成") + S(c.type)) << c.name;
        }
        const PaymentOutcome o = RenewByCardType(db(), in);
        ASSERT_TRUE(o.refusal.text.isEmpty()) << c.name;
        EXPECT_EQ(expiryOf(db(), card.constData()), S(c.stored)) << c.name;
        EXPECT_EQ(o.expiry, S(c.stored)) << c.name;
        // Clearing an expiry counts as writing it, so 不限卡 reports true with an empty date. It is
        // false for an unopened card, where both texts are empty, and for the case marked as left
        // alone.
        EXPECT_EQ(o.expiryWritten, (*c.open || *c.expiry) && !c.leftAlone) << c.name;
    }
}

TEST_F(RenewalRules, RenewalByTypeSetsTypeVisitsPriceAndWritesOneRow) {
    addMember(db(), "0008", "2024-01-01", "2024-06-01", 3);
    RenewalByTypeInput in;
    in.common = base("0008", "2024-01-01", "2024-06-01", "2024-05-01");
    // The blanks must be gone both in the member's type and in the journal text below.
    in.newType = S(" 次卡 ");
    in.fee = -12.5;  // a negative fee is saved as it stands
    const PaymentOutcome o = RenewByCardType(db(), in);
    ASSERT_TRUE(o.refusal.text.isEmpty());
    const Row m = member(db(), "0008");
    EXPECT_EQ(m.str(S("会员类型")), S("次卡"));
    EXPECT_EQ(m.integer(S("有效次数")), 20);  // set, not added to
    EXPECT_EQ(m.integer(S("有效天数")), 0);
    EXPECT_DOUBLE_EQ(m.real(S("售价")), 500);
    // The amount for the SMS is the fee as charged, sign included.
    EXPECT_DOUBLE_EQ(o.smsAmount, -12.5);
    const Rows j = journal(db());
    ASSERT_EQ(j.size(), 1);
    const Row &r = j.first();
    EXPECT_EQ(r.str(S("充值日期")), S("2024-05-01 09:15:00"));
    EXPECT_EQ(r.str(S("会员卡号")), S("0008"));
    EXPECT_EQ(r.str(S("会员姓名")), S("张三"));
    EXPECT_DOUBLE_EQ(r.real(S("充值金额")), -12.5);
    EXPECT_DOUBLE_EQ(r.real(S("优惠金额")), 0);
    EXPECT_DOUBLE_EQ(r.real(S("实际存入金额")), -12.5);
    EXPECT_EQ(r.str(S("充值说明")), S("交费等级：次卡"));
    EXPECT_EQ(r.str(S("结帐方式")), S("现金"));
    EXPECT_EQ(r.str(S("操作员")), S("超级用户"));
    EXPECT_EQ(r.str(S("备注")), S("续一个月"));
}

// Days and visits are added to the stored counts, whereas renewal by type replaces them. The
// prompt depends on the expiry date and not on the days bought: with 0 days an expired card still
// asks, and choosing today moves 05-10 to 05-11. Cards that are unopened or have no expiry keep
// Null, and the days go into the stored count alone.
TEST_F(RenewalRules, CustomRenewalAddsDaysAndVisits) {
    struct Case {
        const char *name, *open, *expiry, *today;
        int days, visits;
        ExpiryBase base;
        bool prompt;
        const char *stored;
    } cases[] = {
        {"extends the expiry", "2024-01-01", "2024-05-10", "2024-05-01", 10, 10, ExpiryBase::OldExpiry, false,
         "2024-05-20"},
        {"expired, 0 days, counted on", "2024-01-01", "2024-05-10", "2024-05-11", 0, 5, ExpiryBase::OldExpiry, true,
         "2024-05-10"},
        {"expired, 0 days, from today", "2024-01-01", "2024-05-10", "2024-05-11", 0, 5, ExpiryBase::Today, true,
         "2024-05-11"},
        {"not opened", "", "", "2024-05-01", 15, 0, ExpiryBase::OldExpiry, false, ""},
        {"opened without expiry", "2024-01-01", "", "2024-05-01", 15, 2, ExpiryBase::OldExpiry, false, ""},
    };
    int n = 100;
    for (const Case &c : cases) {
        const QByteArray card = QByteArray::number(++n);
        addMember(db(), card.constData(), c.open, c.expiry, 3, 30);
        CustomRenewalInput in;
        in.common = base(card.constData(), c.open, c.expiry, c.today);
        in.days = c.days;
        in.visits = c.visits;
        in.fee = 88;
        in.base = c.base;
        const PaymentPlan plan = planCustomRenewal(db(), in);
        EXPECT_EQ(plan.prompt, c.prompt) << c.name;
        if (c.prompt) {
            EXPECT_EQ(plan.fromOldExpiry, S("2024-05-10")) << c.name;
            EXPECT_EQ(plan.fromToday, S("2024-05-11")) << c.name;
            // Custom renewal does not change the type, so the same name stands on both sides.
            EXPECT_EQ(plan.remark, S("由以前的月卡更换成月卡"));
        }
        const PaymentOutcome o = CustomRenewal(db(), in);
        ASSERT_TRUE(o.refusal.text.isEmpty()) << c.name;
        const Row m = member(db(), card.constData());
        EXPECT_EQ(expiryOf(db(), card.constData()), S(c.stored)) << c.name;
        EXPECT_EQ(m.integer(S("有效天数")), 30 + c.days) << c.name;
        EXPECT_EQ(m.integer(S("有效次数")), 3 + c.visits) << c.name;
        EXPECT_EQ(m.str(S("会员类型")), S("月卡")) << c.name;
    }
    const Rows j = journal(db());
    // One row for each of the five cases; a prompt does not add another.
    ASSERT_EQ(j.size(), 5);
    for (const Row &r : j.rows) {
        EXPECT_EQ(r.str(S("充值说明")), S("自定义续费"));
        EXPECT_DOUBLE_EQ(r.real(S("充值金额")), 88);
        EXPECT_DOUBLE_EQ(r.real(S("优惠金额")), 0);
        EXPECT_DOUBLE_EQ(r.real(S("实际存入金额")), 88);
    }
}

// The card receives 300 for 250 paid, and the difference of 50 is booked as the discount. The
// balance grows by what is received: 20.5 + 300 = 320.5.
TEST_F(RenewalRules, TopUpCreditsWhatTheCardReceives) {
    addMember(db(), "0008", "2024-01-01", "2024-06-01", 3, 30, 20.5);
    TopUpInput in;
    in.common = base("0008", "2024-01-01", "2024-06-01", "2024-05-01");
    in.credit = 300;
    in.paid = 250;
    const PaymentOutcome o = StoredValueTopUp(db(), in);
    ASSERT_TRUE(o.refusal.text.isEmpty());
    EXPECT_DOUBLE_EQ(member(db(), "0008").real(S("卡内余额")), 320.5);
    EXPECT_DOUBLE_EQ(o.balance, 320.5);
    EXPECT_DOUBLE_EQ(o.smsAmount, 300);  // the SMS tells what the card received
    const Row r = journal(db()).first();
    EXPECT_DOUBLE_EQ(r.real(S("充值金额")), 300);
    EXPECT_DOUBLE_EQ(r.real(S("优惠金额")), 50);
    EXPECT_DOUBLE_EQ(r.real(S("实际存入金额")), 250);
    EXPECT_EQ(r.str(S("充值说明")), S("会员交费"));

    in.credit = 0.1;
    // Nothing is paid from here on, so the whole credit is a discount. The small credits check
    // that adding fractions does not drift: 320.5 + 0.1 + 0.2 = 320.8.
    in.paid = 0;
    StoredValueTopUp(db(), in);
    in.credit = 0.2;
    StoredValueTopUp(db(), in);
    EXPECT_DOUBLE_EQ(member(db(), "0008").real(S("卡内余额")), 320.8);
    in.credit = 0;
    EXPECT_TRUE(StoredValueTopUp(db(), in).refusal.text.isEmpty());  // a payment of 0 is still a row
    // The first top-up, the two small ones and the one of 0 make four rows.
    EXPECT_EQ(journal(db()).size(), 4);
}

TEST_F(RenewalRules, RefusalsComeBeforeAnyWrite) {
    addMember(db(), "0008", "2024-01-01", "2024-05-10", 3, 30, 10);
    const Row before = member(db(), "0008");
    // Compares all columns of the member with the copy taken before the first attempt and expects
    // an empty journal. It is called after each attempt that must not write, so a stray write is
    // noticed near its cause.
    auto unchanged = [&] {
        EXPECT_EQ(member(db(), "0008").values(), before.values());
        EXPECT_TRUE(journal(db()).empty());
    };
    PaymentCommon smsMissing = base("0008", "2024-01-01", "2024-05-10", "2024-05-11");
    // With SMS wanted, the 未登录 that base sets becomes a reason to refuse.
    smsMissing.smsOnTopUp = true;
    // A single blank counts as no card, since the number is trimmed.
    PaymentCommon noCard = base(" ", "2024-01-01", "2024-05-10", "2024-05-11");
    PaymentCommon smsOk = smsMissing;
    smsOk.smsLoginState = S("已登录");

    struct Case {
        PaymentCommon common;
        QString newType;
        int days;
        QString refusal;
    } cases[] = {
        {noCard, S("月卡"), 0, S("请选择会员！")},
        {smsMissing, S("月卡"), 0, S("请先登录再发短信！")},
        {smsOk, S(""), 0, S("请选择会员类型！")},
        {smsOk, S("月卡"), 2147483647, S("输入的数值太大！")},
    };
    // Each payment kind is tried with the cases it can fail on. Renewal by type takes no day count
    // and skips the overflow case, custom renewal takes no type and skips the empty one, and a
    // top-up takes neither and skips both.
    for (const Case &c : cases) {
        RenewalByTypeInput r{c.common, c.newType, false, 300, ExpiryBase::Today};
        CustomRenewalInput cu{c.common, c.days, 1, 300, ExpiryBase::Today};
        TopUpInput t{c.common, 300, 250};
        if (c.days == 0) {
            EXPECT_EQ(RenewByCardType(db(), r).refusal.text, c.refusal);
        }
        if (!c.newType.isEmpty()) {
            EXPECT_EQ(CustomRenewal(db(), cu).refusal.text, c.refusal);
        }
        if (c.days == 0 && !c.newType.isEmpty()) {
            EXPECT_EQ(StoredValueTopUp(db(), t).refusal.text, c.refusal);
        }
        unchanged();
    }
    // a day count that would take the expiry past the last storable date
    CustomRenewalInput far{smsOk, 3000000, 0, 0, ExpiryBase::OldExpiry};
    EXPECT_EQ(CustomRenewal(db(), far).refusal.text, S("输入的数值太大！"));
    unchanged();
    // ...and the expiry an unopened card would open with
    addMember(db(), "0009", "", "", 3, 30);
    // An unopened card has no expiry to exceed, so the stored 30 days plus the new ones are
    // measured against the date it would have if opened. The later 1000 days give 1030 and pass.
    CustomRenewalInput unopened{base("0009", "", "", "2024-05-11"), 3000000, 0, 0, ExpiryBase::OldExpiry};
    EXPECT_EQ(CustomRenewal(db(), unopened).refusal.text, S("输入的数值太大！"));
    EXPECT_EQ(member(db(), "0009").integer(S("有效天数")), 30);
    unopened.days = 1000;
    EXPECT_TRUE(CustomRenewal(db(), unopened).refusal.text.isEmpty());
}

TEST_F(RenewalRules, AFailedWriteLeavesNoHalfSave) {
    addMember(db(), "0008", "2024-01-01", "2024-06-01", 3, 30, 10);
    const Row before = member(db(), "0008");
    // The trigger makes the journal insert fail while the member's row can still be updated. In
    // SQLite, abort undoes the failing statement but leaves the transaction open with its earlier
    // changes, so the payment code has to roll back itself.
    db().execScript(S("create trigger [no_rows] before insert on [会员充值] begin select raise(abort, 'disk full'); end;"));
    RenewalByTypeInput r;
    r.common = base("0008", "2024-01-01", "2024-06-01", "2024-05-01");
    r.newType = S("年卡");
    EXPECT_THROW(RenewByCardType(db(), r), DbError);
    CustomRenewalInput c{r.common, 10, 10, 0, ExpiryBase::OldExpiry};
    EXPECT_THROW(CustomRenewal(db(), c), DbError);
    TopUpInput t{r.common, 300, 250};
    EXPECT_THROW(StoredValueTopUp(db(), t), DbError);
    // All three kinds have failed by now, so this one comparison covers type, visits, expiry and
    // balance together.
    EXPECT_EQ(member(db(), "0008").values(), before.values());
    // A transaction left open would swallow the next payment's writes or block its own start.
    EXPECT_FALSE(db().inTransaction());
}
