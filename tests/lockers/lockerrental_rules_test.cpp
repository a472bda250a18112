/*
 * Runs the locker actions against a test database and checks that three places agree after each:
 * the locker's own row, the rental rows and the locker number kept with the member. A rental links
 * them, a renewal changes the current rental row or writes a new one, and a return adds a row with
 * the deposit negated and clears the links. A reservation is only noted, and becomes a rental when
 * addMember saves the card it was made for. Refused actions are compared through a snapshot of the
 * tables taken before and after.
 */
#include "lockers/lockerrental.h"
#include "members/memberentry.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
// The moment is handed to each action instead of being read from a clock, so the stored
// registration times can be compared to the second.
const QDateTime kNow(test::kToday, QTime(10, 30));
}  // namespace

class LockerRental : public test::DataTest {
protected:
    void SetUp() override {
        test::DataTest::SetUp();
        // The two members differ in type, so a type copied from the wrong member would show in the
        // rental rows.
        test::addMember(db(), q("M1"), {{q("会员类型"), q("月卡")}});
        test::addMember(db(), q("M2"), {{q("会员类型"), q("次卡")}});
        a1 = test::addLocker(db(), q("A1"), 50);
        a2 = test::addLocker(db(), q("A2"), 50);
    }
    // A valid rental from which the refusal cases change one thing at a time. Thirty days from
    // 2026-12-21 end on 2027-01-20. The blanks around the remark are deliberate: the stored one is
    // expected without them.
    RentalInput longTerm(qint64 locker, const char *card, const char *rent = "120") {
        return {locker, q(card), RentalKind::LongTerm, test::kToday, test::kToday.addDays(30), q(rent), q(" 长租 "), kNow};
    }
    // Reads by id and not by number, because a number may be stored twice. The row must exist, as
    // the first one is taken unchecked.
    Row locker(qint64 id) {
        return db().query(q("select * from [衣柜设置] where [编号]=:bh"), {{q("bh"), id}}).first();
    }
    // Ordered by id, so the first row is the oldest and the last the one just written; the tests
    // rely on this when they pick rows.
    Rows rentals() { return db().query(q("select * from [衣柜出租] order by [编号]")); }
    QString memberLocker(const char *card) { return test::memberValue(db(), q(card), q("衣柜编号")).toString(); }
    // The rows every refusal must leave as they were.
    QString snapshot() {
        // Joins every value of the four tables into one text, reservations included, so a single
        // comparison catches a change in any column.
        QStringList out;
        for (const char *t : {"衣柜设置", "衣柜出租", "会员信息", "临时衣柜出租"})
            for (const Row &r : db().query(q("select * from [") + q(t) + q("]")).rows)
                for (const QVariant &v : r.values()) out << v.toString();
        return out.join('|');
    }
    qint64 a1 = 0, a2 = 0;
};

TEST_F(LockerRental, ALongTermAndATemporaryRental) {
    // The blanks around the card are dropped before the member is looked up; the rows below hold
    // plain M1.
    const RentalOutcome lt = rentLocker(db(), longTerm(a1, " M1 "));
    ASSERT_FALSE(lt.refusal) << lt.refusal.text.toStdString();
    // The deposit of 50 comes from the locker, the rent of 120 from the input.
    EXPECT_EQ(lt.deposit + lt.rent, 170);
    // A temporary rental ignores what it is given for rent: 999 is typed and 0 is stored. Without
    // dates it starts and ends today.
    RentalInput temp{a2, q("M2"), RentalKind::Temporary, {}, {}, q("999"), q("临时"), kNow};
    const RentalOutcome tr = rentLocker(db(), temp);
    ASSERT_FALSE(tr.refusal);
    EXPECT_EQ(tr.end, test::kToday);

    const Rows r = rentals();
    ASSERT_EQ(r.size(), 2);
    const struct {
        qint64 locker;
        const char *card, *type, *number, *end, *remark;
        double rent;
        bool temporary;
        qint64 rentalId;
    } expected[] = {{a1, "M1", "月卡", "A1", "2027-01-20 00:00:00", "长租", 120, false, lt.rentalId},
                    {a2, "M2", "次卡", "A2", "2026-12-21 00:00:00", "临时", 0, true, tr.rentalId}};
    // For each rental the same facts are checked in the rental row, the locker's row and the
    // member's, with 出租编号 tying the locker to its rental.
    for (int i = 0; i < 2; ++i) {
        const auto &e = expected[i];
        const Row &row = r.rows[i];
        EXPECT_EQ(row.integer(q("编号")), e.rentalId);
        EXPECT_EQ(row.str(q("会员卡号")), q(e.card));
        EXPECT_EQ(row.str(q("会员姓名")), q("会员") + q(e.card));
        EXPECT_EQ(row.str(q("会员类型")), q(e.type));
        EXPECT_EQ(row.str(q("衣柜编号")), q(e.number));
        EXPECT_EQ(row.str(q("登记日期")), q("2026-12-21 10:30:00"));
        EXPECT_EQ(row.str(q("出租状态")), q("租用"));
        EXPECT_EQ(row.str(q("起始日期")), q("2026-12-21 00:00:00"));
        EXPECT_EQ(row.str(q("截止日期")), q(e.end));
        EXPECT_EQ(row.real(q("租金")), e.rent);
        EXPECT_EQ(row.real(q("押金")), 50);
        EXPECT_EQ(row.str(q("备注")), q(e.remark));
        const Row l = locker(e.locker);
        EXPECT_EQ(l.str(q("状态")), q("已租"));
        EXPECT_EQ(l.str(q("会员卡号")), q(e.card));
        EXPECT_EQ(l.str(q("会员姓名")), q("会员") + q(e.card));
        EXPECT_EQ(l.str(q("会员类型")), q(e.type));
        EXPECT_EQ(l.str(q("到期日期")), q(e.end));
        EXPECT_EQ(l.boolean(q("临时出租")), e.temporary);
        EXPECT_EQ(l.integer(q("出租编号")), e.rentalId);
        EXPECT_EQ(memberLocker(e.card), q(e.number));
    }
}

TEST_F(LockerRental, ARefusedRentalWritesNothing) {
    test::addMember(db(), q("M3"));
    // This one rental prepares two refusals: a2 is now taken, and M3 already has a locker.
    ASSERT_FALSE(rentLocker(db(), longTerm(a2, "M3")).refusal);
    const qint64 damaged = test::addLocker(db(), q("A3"), 50, {{q("状态"), q("损坏")}});
    RentalInput reversed = longTerm(a1, "M1");
    reversed.end = test::kToday.addDays(-1);
    RentalInput noEnd = longTerm(a1, "M1");
    noEnd.end = QDate();
    // A locker that is rented, damaged or unknown (9999) gives the same text, whereas id 0 means
    // that none was chosen. The rent is typed text, so both a negative number and something
    // unreadable have to be turned down.
    const struct {
        RentalInput in;
        const char *text;
    } cases[] = {
        {longTerm(a2, "M1"), "该衣柜处于非可用状态，请选择其它的衣柜！"},
        {longTerm(damaged, "M1"), "该衣柜处于非可用状态，请选择其它的衣柜！"},
        {longTerm(9999, "M1"), "该衣柜处于非可用状态，请选择其它的衣柜！"},
        {longTerm(0, "M1"), "请首先选择衣柜！"},
        {longTerm(a1, ""), "请首先选择会员！"},
        {longTerm(a1, "NOBODY"), "会员卡号不存在！"},
        {longTerm(a1, "M3"), "该会员已租用衣柜！"},
        {longTerm(a1, "M1", "-1"), "租金不能小于零！"},
        {longTerm(a1, "M1", "12x"), "租金必须是有效的金额！"},
        {reversed, "结束日期不能小于起始日期！"},
        {noEnd, "结束日期不能为空！"},
    };
    // Taken after the preparations, so it holds M3's rental and the damaged locker; only the
    // refused calls lie between the two snapshots.
    const QString before = snapshot();
    for (const auto &c : cases) EXPECT_EQ(rentLocker(db(), c.in).refusal.text, q(c.text));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LockerRental, AReservationBecomesARentalWhenTheNewMemberIsSaved) {
    // the screen shows its own name; the card comes from member entry and is not stored yet
    RentalInput in = longTerm(a1, "N1", "120");
    // Unlike the 2027-01-20 of the first reservation, so the end stored at last tells which of the
    // two was used.
    in.end = QDate(2027, 3, 1);
    ASSERT_FALSE(reserveLocker(db(), longTerm(a2, "N1")).refusal);
    const RentalOutcome r = reserveLocker(db(), in);  // the later reservation replaces the earlier
    ASSERT_FALSE(r.refusal);
    // One reservation for a card: the one for a2 is gone, not merely outranked.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [临时衣柜出租]")), 1);
    EXPECT_TRUE(rentals().empty());
    // Reserving does not hold the locker. It stays available and no rental row exists until the
    // member is saved.
    EXPECT_EQ(locker(a1).str(q("状态")), q("可用"));

    MemberEntry e;
    e.card = q("N1");
    e.name = q("新会员");
    e.type = q("月卡");
    e.locker = q("A1");
    // Saved a minute after the reservation, so that the registration time below, 10:30:00 and not
    // 10:31:00, shows which moment is kept.
    const EntrySaved saved = addMember(db(), e, q("超级用户"), kNow.addSecs(60));
    ASSERT_FALSE(saved.refusal);
    // Empty means that the locker asked for was rented; otherwise it holds the number that could
    // not be.
    EXPECT_TRUE(saved.lockerNotRented.isEmpty());
    const Rows rows = rentals();
    ASSERT_EQ(rows.size(), 1);
    const Row &row = rows.first();
    EXPECT_EQ(row.str(q("会员卡号")), q("N1"));
    EXPECT_EQ(row.str(q("会员姓名")), q("新会员"));
    EXPECT_EQ(row.str(q("会员类型")), q("月卡"));
    EXPECT_EQ(row.str(q("登记日期")), q("2026-12-21 10:30:00"));  // when it was reserved
    EXPECT_EQ(row.str(q("截止日期")), q("2027-03-01 00:00:00"));
    EXPECT_EQ(row.real(q("租金")), 120);
    EXPECT_EQ(row.real(q("押金")), 50);
    const Row l = locker(a1);
    EXPECT_EQ(l.str(q("状态")), q("已租"));
    EXPECT_EQ(l.str(q("会员卡号")), q("N1"));
    EXPECT_EQ(l.str(q("到期日期")), q("2027-03-01 00:00:00"));
    EXPECT_EQ(l.integer(q("出租编号")), row.integer(q("编号")));
    EXPECT_EQ(memberLocker("N1"), q("A1"));
}

TEST_F(LockerRental, AReservedLockerTakenMeanwhileLeavesTheNewMemberWithoutOne) {
    ASSERT_FALSE(reserveLocker(db(), longTerm(a1, "N1")).refusal);
    // Succeeds because a reservation blocks nobody; whoever rents first has the locker.
    ASSERT_FALSE(rentLocker(db(), longTerm(a1, "M1")).refusal);  // another desk was quicker
    MemberEntry e;
    e.card = q("N1");
    e.name = q("新会员");
    e.type = q("月卡");
    e.locker = q("A1");
    // The member is saved all the same. Only the locker is left out, and its number is handed back
    // so that the desk can be told.
    EXPECT_EQ(addMember(db(), e, q("超级用户"), kNow).lockerNotRented, q("A1"));
    EXPECT_TRUE(memberLocker("N1").isEmpty());
    EXPECT_EQ(locker(a1).str(q("会员卡号")), q("M1"));
    // a locker field that names no reservation rents nothing either
    e.card = q("N2");
    e.locker = q("A2");
    // A2 is free, but N2 has no reservation for it, and the number in the entry alone is not
    // enough.
    EXPECT_EQ(addMember(db(), e, q("超级用户"), kNow).lockerNotRented, q("A2"));
    EXPECT_EQ(locker(a2).str(q("状态")), q("可用"));
    EXPECT_EQ(rentals().size(), 1);
}

TEST_F(LockerRental, ARenewalAddsItsFeeToTheCurrentRental) {
    // Ninety days counted from the current end, even one long past: 30 to the end of June, 31 for
    // July, 29 into August. Without an end they count from today, and a result beyond the year
    // 9999 is cut to its last day.
    EXPECT_EQ(proposedRenewalEnd(QDate(2024, 5, 31), test::kToday), QDate(2024, 8, 29));
    EXPECT_EQ(proposedRenewalEnd(QDate(), test::kToday), test::kToday.addDays(90));
    EXPECT_EQ(proposedRenewalEnd(QDate(9999, 11, 1), test::kToday), QDate(9999, 12, 31));

    const RentalOutcome rented = rentLocker(db(), longTerm(a1, "M1"));
    const QString before = snapshot();
    // Most cases leave the card empty, which asks for no check of the renter; a card that is given
    // must be the renter's, as the M2 case shows.
    const struct {
        LockerRenewalInput in;
        const char *text;
    } refused[] = {
        {{a1, {}, QDate(), q("100"), {}, kNow}, "截止日期不能为空！"},
        {{a1, {}, QDate(2027, 4, 1), q("-100"), {}, kNow}, "续费金额不能小于零！"},
        {{a1, {}, QDate(2027, 4, 1), q("abc"), {}, kNow}, "续费金额必须是有效的金额！"},
        {{a2, {}, QDate(2027, 4, 1), q("100"), {}, kNow}, "该衣柜处于非租用状态，不能续费！"},
        {{a1, q("M2"), QDate(2027, 4, 1), q("100"), {}, kNow}, "该会员没有租用该衣柜！"},
    };
    for (const auto &c : refused) EXPECT_EQ(renewLocker(db(), c.in).refusal.text, q(c.text));
    EXPECT_EQ(snapshot(), before);

    // an earlier end than the current one is taken, as typed
    const LockerChangeOutcome out = renewLocker(db(), {a1, q("M1"), QDate(2027, 1, 10), q("100"), {}, kNow});
    ASSERT_FALSE(out.refusal);
    EXPECT_FALSE(out.newRentalRow);
    EXPECT_EQ(out.oldEnd, QDate(2027, 1, 20));
    const Rows r = rentals();
    ASSERT_EQ(r.size(), 1);
    // The fee is added to the rent of the same row, 120 + 100, and no second row is written.
    EXPECT_EQ(r.first().real(q("租金")), 220);
    EXPECT_EQ(r.first().str(q("截止日期")), q("2027-01-10 00:00:00"));
    // The remark of the renewal replaces the one from the rental, even when it is empty: 长租 is
    // gone.
    EXPECT_TRUE(r.first().str(q("备注")).isEmpty());
    EXPECT_EQ(r.first().integer(q("编号")), rented.rentalId);
    EXPECT_EQ(locker(a1).str(q("到期日期")), q("2027-01-10 00:00:00"));
}

TEST_F(LockerRental, RenewingALockerWithoutACurrentRentalRecordsTheFee) {
    // a temporary rental, and a locker set rented by hand with nobody and no end
    ASSERT_FALSE(rentLocker(db(), {a1, q("M1"), RentalKind::Temporary, {}, {}, {}, {}, kNow}).refusal);
    // Changes the state only, so the locker counts as rented while it has no renter, no end and no
    // rental row to point to.
    db().exec(q("update [衣柜设置] set [状态]='已租' where [编号]=:bh"), {{q("bh"), a2}});
    const LockerChangeOutcome temp = renewLocker(db(), {a1, {}, QDate(2027, 2, 1), q("80"), q("转长租"), kNow});
    ASSERT_FALSE(temp.refusal);
    // A renewal turns a temporary rental into a long-term one. Its rent was 0, so the row then
    // holds just the fee of 80.
    EXPECT_EQ(locker(a1).integer(q("临时出租")), 0);  // long-term now
    EXPECT_EQ(rentals().first().real(q("租金")), 80);

    const LockerChangeOutcome byHand = renewLocker(db(), {a2, {}, QDate(2027, 3, 1), q("60"), {}, kNow});
    ASSERT_FALSE(byHand.refusal);
    // With no current rental to add to, the fee gets a row of its own. It starts today and has a
    // deposit of 0, since renewing takes none.
    EXPECT_TRUE(byHand.newRentalRow);
    const Row row = rentals().rows.last();
    EXPECT_EQ(row.integer(q("编号")), byHand.rentalId);
    EXPECT_EQ(row.str(q("出租状态")), q("租用"));
    EXPECT_EQ(row.str(q("衣柜编号")), q("A2"));
    EXPECT_EQ(row.str(q("起始日期")), q("2026-12-21 00:00:00"));
    EXPECT_EQ(row.str(q("截止日期")), q("2027-03-01 00:00:00"));
    EXPECT_EQ(row.real(q("租金")), 60);
    EXPECT_EQ(row.real(q("押金")), 0);
    // The locker is tied to the new row, which makes it the current rental from here on.
    EXPECT_EQ(locker(a2).integer(q("出租编号")), byHand.rentalId);
}

TEST_F(LockerRental, AReturnBooksTheDepositBack) {
    ASSERT_FALSE(rentLocker(db(), longTerm(a1, "M1")).refusal);
    // Changed between rental and return, so that the return row shows which type it takes: the
    // member's present one, not the one he rented under.
    db().exec(q("update [会员信息] set [会员类型]='年卡' where [会员卡号]='M1'"));
    const QString before = snapshot();
    EXPECT_EQ(returnLocker(db(), {a2, {}, kNow}).refusal.text, q("该衣柜处于非租用状态，不能退柜！"));
    EXPECT_EQ(returnLocker(db(), {a1, q("M2"), kNow}).refusal.text, q("该会员没有租用该衣柜！"));
    EXPECT_EQ(snapshot(), before);

    const LockerChangeOutcome out = returnLocker(db(), {a1, q("M1"), kNow.addSecs(3600)});
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.locker.card, q("M1"));
    const Rows r = rentals();
    // A return does not rewrite the rental. The old row keeps its state 租用 and its rent, and a
    // second row records the return.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.first().str(q("出租状态")), q("租用"));
    EXPECT_EQ(r.first().real(q("租金")), 120);
    const Row &back = r.rows[1];
    EXPECT_EQ(back.str(q("出租状态")), q("退柜"));
    EXPECT_EQ(back.str(q("会员卡号")), q("M1"));
    EXPECT_EQ(back.str(q("会员类型")), q("年卡"));
    EXPECT_EQ(back.str(q("登记日期")), q("2026-12-21 11:30:00"));
    EXPECT_TRUE(back.isNull(q("起始日期")));
    EXPECT_TRUE(back.isNull(q("截止日期")));
    EXPECT_EQ(back.real(q("租金")), 0);
    // The deposit is booked back as a negative amount, so the column's sum is the deposits still
    // held: 50 − 50 = 0.
    EXPECT_EQ(back.real(q("押金")), -50);
    EXPECT_EQ(test::scalar(db(), q("select sum([押金]) from [衣柜出租]")), 0);
    const Row l = locker(a1);
    EXPECT_EQ(l.str(q("状态")), q("可用"));
    EXPECT_TRUE(l.str(q("会员卡号")).isEmpty());
    EXPECT_TRUE(l.isNull(q("到期日期")));
    EXPECT_EQ(l.integer(q("出租编号")), 0);
    EXPECT_TRUE(memberLocker("M1").isEmpty());

    // a locker set rented by hand pays nobody back
    db().exec(q("update [衣柜设置] set [状态]='已租' where [编号]=:bh"), {{q("bh"), a2}});
    EXPECT_FALSE(returnLocker(db(), {a2, {}, kNow}).depositRefunded);
    // The return is still recorded. Were no row written, the last one would be the −50 from above.
    EXPECT_EQ(rentals().rows.last().real(q("押金")), 0);
    EXPECT_EQ(locker(a2).str(q("状态")), q("可用"));
}

TEST_F(LockerRental, RowsWrittenAfterARenameCarryTheNameTheMemberHasNow) {
    ASSERT_FALSE(rentLocker(db(), longTerm(a1, "M1")).refusal);
    ASSERT_FALSE(rentLocker(db(), longTerm(a2, "M2")).refusal);
    db().exec(q("update [会员信息] set [会员姓名]='新名'||[会员卡号]"));
    // The name comes from the member's record as it is now; the copy in the locker's row still
    // reads 会员M1.
    EXPECT_EQ(renterName(db(), lockerOf(locker(a1))), q("新名M1"));
    // a2's rental row is gone (a cleanup): its renewal writes one anew
    db().exec(q("delete from [衣柜出租] where [衣柜编号]='A2'"));

    ASSERT_FALSE(returnLocker(db(), {a1, {}, kNow}).refusal);
    // The locker still points to the deleted row, so there is nothing to add the fee to and a new
    // row is written.
    ASSERT_TRUE(renewLocker(db(), {a2, {}, QDate(2027, 3, 1), q("60"), {}, kNow}).newRentalRow);
    QStringList rows;
    for (const Row &r : rentals().rows) rows << r.str(q("衣柜编号")) + r.str(q("出租状态")) + r.str(q("会员姓名"));
    // The row written before the renaming keeps the old name; only rows written since carry the
    // new one.
    EXPECT_EQ(rows, (QStringList{q("A1租用会员M1"), q("A1退柜新名M1"), q("A2租用新名M2")}));

    // a renter deleted since keeps the name he rented under
    db().exec(q("delete from [会员信息] where [会员卡号]='M2'"));
    // With the member gone, the name falls back to the copy in the locker's row, which the renewal
    // left unchanged.
    EXPECT_EQ(renterName(db(), lockerOf(locker(a2))), q("会员M2"));
}

TEST_F(LockerRental, ANumberStoredTwiceKeepsEachLockerApart) {
    const qint64 twin = test::addLocker(db(), q("A1"), 30);
    ASSERT_FALSE(rentLocker(db(), longTerm(twin, "M2")).refusal);
    EXPECT_EQ(locker(a1).str(q("状态")), q("可用"));
    // The number alone is ambiguous; with a card it finds the locker which that card rents,
    // without one the first locker of that number.
    EXPECT_EQ(lockerByNumber(db(), q("A1"), q("M2"))->id, twin);
    EXPECT_EQ(lockerByNumber(db(), q("A1"))->id, a1);
    // A locker A1 is rented, but by M2, so nothing is found for M1.
    EXPECT_FALSE(rentedLocker(db(), q("A1"), q("M1")));
    ASSERT_FALSE(rentLocker(db(), longTerm(a1, "M1")).refusal);
    // Both lockers called A1 are rented now. Going by the number alone, this return could clear
    // the wrong locker or the link of M1, whose record holds the same number.
    ASSERT_FALSE(returnLocker(db(), {twin, q("M2"), kNow}).refusal);
    EXPECT_EQ(locker(a1).str(q("会员卡号")), q("M1"));
    EXPECT_EQ(memberLocker("M1"), q("A1"));  // the other renter of the number keeps his
    // The twin's own deposit of 30 is paid back, not the 50 of the other A1.
    EXPECT_EQ(rentals().rows.last().real(q("押金")), -30);
}
