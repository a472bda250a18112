// Check-ins killed at random moments leave a sound database: a visit and its
// counters are stored together or not at all.
#include "data/config.h"
#include "frontdesk/checkin.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// K1 starts with this many visits, and the final balance must equal it minus K1's stored visits:
// 250 stored rows leave 99750.
const int kStartVisits = 100000;
}  // namespace

class CrashSafety : public test::DataTest {};

TEST_F(CrashSafety, KilledCheckInsLeaveNoHalfVisit) {
    test::addCardType(db(), q("次卡"), 10, 30);
    test::addCardType(db(), q("年卡"), 0, 365);
    // The three cards differ in what a check-in has to change: K1 has visits to count down, K2 is
    // already opened and must still hold its 5 at the end, K3 has no opening date yet.
    test::addMember(db(), q("K1"), {{q("会员类型"), q("次卡")}, {q("有效次数"), kStartVisits}, {q("有效天数"), 30}});
    test::addMember(db(), q("K2"), {{q("会员类型"), q("年卡")}, {q("有效次数"), 5}, {q("开卡日期"), test::kToday}});
    test::addMember(db(), q("K3"), {{q("会员类型"), q("年卡")}, {q("有效天数"), 365}});
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    const QString cards[] = {q("K1"), q("K2"), q("K3")};
    const QDateTime now(test::kToday, QTime(10, 0));
    // Check-ins, and now and then a visit taken back.
    test::killRepeatedly(path, key, 40, 12000, 20261221, [&](Db &child, int i) {
        const QString &card = cards[i % 3];
        const CheckInRecord r = RecordCheckIn(child, card, now.addSecs(i), q("前台"));
        // Over consecutive values of i each card gets its turn, because 3 and 7 share no factor: 0
        // falls on K1, 7 on K2, 14 on K3.
        if (i % 7 == 0) DeleteVisitRecord(child, card, r.visitId);
    });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    qint64 total = 0;
    for (const QString &card : {q("K1"), q("K2"), q("K3")}) {
        const qint64 visits =
            test::scalar(db(), q("select count(*) from [会员登记] where [会员卡号]=:hykh"), {{q("hykh"), card}});
        total += visits;
        // A kill that split the visit row from its counter would leave these two numbers apart.
        EXPECT_EQ(test::memberValue(db(), card, q("刷卡次数")).toLongLong(), visits) << card.toStdString();
        if (visits > 0) {
            EXPECT_FALSE(test::memberValue(db(), card, q("开卡日期")).isNull()) << card.toStdString();
        }
    }
    // With no stored visit at all the comparisons above would hold trivially as 0 equals 0.
    EXPECT_GT(total, 0);
    const qint64 k1 = test::scalar(db(), q("select count(*) from [会员登记] where [会员卡号]='K1'"));
    EXPECT_EQ(test::memberValue(db(), q("K1"), q("有效次数")).toLongLong(), kStartVisits - k1);
    EXPECT_EQ(test::memberValue(db(), q("K2"), q("有效次数")).toLongLong(), 5);
}
