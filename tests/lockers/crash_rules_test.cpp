// Locker rentals, renewals, returns and new members with a reserved locker,
// killed at random moments, leave a sound database: a locker is rented
// exactly when its renter points to it and its current rental row exists,
// and the deposits booked are those of the lockers still rented.
#include "data/config.h"
#include "lockers/lockerrental.h"
#include "members/memberentry.h"
#include "support/fixtures.h"

#include <unistd.h>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

constexpr int kLockers = 6;   // L0.. rented to C0.. in turns
constexpr int kReserved = 3;  // R0.. reserved for new members
constexpr double kDeposit = 50;

qint64 lockerId(Db &db, const QString &number) {
    return test::scalar(db, q("select [编号] from [衣柜设置] where [衣柜编号]=:ygbh"), {{q("ygbh"), number}});
}

// One round of the desk's locker actions; each child starts elsewhere in the
// round, so that every action gets killed.
void lockerRound(Db &db, int step) {
    const int i = step + int(getpid() % 97);
    const QDateTime now = QDateTime(test::kToday, QTime(9, 0)).addSecs(1 + step);
    const int j = i % kLockers;
    const QString card = q("C%1").arg(j);
    const qint64 id = lockerId(db, q("L%1").arg(j));
    if (test::scalar(db, q("select [出租编号] from [衣柜设置] where [编号]=:bh"), {{q("bh"), id}}) == 0)
        rentLocker(db, {id, card, j % 2 ? RentalKind::Temporary : RentalKind::LongTerm, now.date(),
                        now.date().addDays(30), q("120"), {}, now});
    else if (i % 3)
        renewLocker(db, {id, card, now.date().addDays(60), q("10"), q("续"), now});
    else
        returnLocker(db, {id, card, now});
    // a new member with the locker reserved for him, the locker given back afterwards
    const QString reserved = q("R%1").arg(i % kReserved);
    const qint64 rid = lockerId(db, reserved);
    returnLocker(db, {rid, {}, now});
    reserveLocker(db, {rid, {}, RentalKind::LongTerm, now.date(), now.date().addDays(30), q("90"), {}, now});
    MemberEntry e;
    e.card = q("N%1-%2").arg(getpid()).arg(i);
    e.name = q("新会员");
    e.type = q("月卡");
    e.locker = reserved;
    addMember(db, e, q("前台"), now);
}
}  // namespace

class LockerCrashSafety : public test::DataTest {};

TEST_F(LockerCrashSafety, KilledLockerActionsLeaveEveryLockerWholeAndEveryDepositBooked) {
    for (int j = 0; j < kLockers; ++j) {
        test::addMember(db(), q("C%1").arg(j));
        test::addLocker(db(), q("L%1").arg(j), kDeposit);
    }
    for (int j = 0; j < kReserved; ++j) test::addLocker(db(), q("R%1").arg(j), kDeposit);
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    test::killRepeatedly(path, key, 30, 120000, 20261221, lockerRound);

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    int rented = 0;
    for (const Row &l : db().query(q("select * from [衣柜设置]")).rows) {
        const QString number = l.str(q("衣柜编号")), card = l.str(q("会员卡号"));
        const bool isRented = l.str(q("状态")) == q("已租");
        const bool pointed = !card.isEmpty() && test::memberValue(db(), card, q("衣柜编号")).toString() == number;
        const bool current =
            test::scalar(db(), q("select count(*) from [衣柜出租] where [编号]=:bh and [衣柜编号]=:ygbh and [出租状态]='租用'"),
                         {{q("bh"), l.integer(q("出租编号"))}, {q("ygbh"), number}}) == 1;
        EXPECT_EQ(isRented, pointed && current) << number.toStdString();
        if (!isRented) {
            EXPECT_TRUE(card.isEmpty()) << number.toStdString();
            EXPECT_EQ(l.integer(q("出租编号")), 0) << number.toStdString();
        }
        rented += isRented;
    }
    for (const Row &m : db().query(q("select [会员卡号],[衣柜编号] from [会员信息] where [衣柜编号]<>''")).rows)
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [衣柜设置] where [衣柜编号]=:ygbh and [会员卡号]=:hykh and "
                                       "[状态]='已租'"),
                               {{q("ygbh"), m.str(q("衣柜编号"))}, {q("hykh"), m.str(q("会员卡号"))}}),
                  1)
            << m.str(q("会员卡号")).toStdString();
    EXPECT_EQ(test::scalar(db(), q("select sum([押金]) from [衣柜出租]")), qint64(rented * kDeposit));
    EXPECT_GT(test::scalar(db(), q("select count(*) from [衣柜出租] where [出租状态]='退柜'")), 0);
    EXPECT_GT(test::scalar(db(), q("select count(*) from [会员信息] where [会员卡号] like 'N%'")), 0);
}
