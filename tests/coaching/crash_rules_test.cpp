// Lessons killed at random moments leave a sound database: a lesson row and
// its package's balance are stored together or not at all.
#include "coaching/coaching.h"
#include "data/config.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class CoachingCrashSafety : public test::DataTest {};

TEST_F(CoachingCrashSafety, KilledLessonsLeaveEveryBalanceBoughtMinusTaken) {
    // Each package its own coach, so its lessons are told apart by member and coach.
    QVector<qint64> packages;
    for (int m = 0; m < 3; ++m) {
        const QString card = QStringLiteral("K%1").arg(m);
        test::addMember(db(), card);
        for (int p = 0; p < 2; ++p)
            packages << test::addLessonPackage(db(), card, 1000000, {{q("教练姓名"), QStringLiteral("教练%1").arg(p)}});
    }
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    test::killRepeatedly(path, key, 40, 12000, 20261221, [&](Db &db, int i) {
        const qint64 id = packages[i % packages.size()];
        LessonInput in;
        in.card = QStringLiteral("K%1").arg(i % packages.size() / 2);
        in.number = QString::number(1 + i % 3);
        in.packageId = id;
        in.taken = in.today = test::kToday;
        if (takeLessons(db, in).refusal) _exit(4);
    });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    qint64 taken = 0;
    for (const qint64 id : packages) {
        const qint64 lessons = test::scalar(
            db(), q("select sum([消费数量]) from [私教消费] where [会员卡号]=:hykh and [教练]=:jl"),
            {{q("hykh"), test::packageValue(db(), id, q("会员卡号"))}, {q("jl"), test::packageValue(db(), id, q("教练姓名"))}});
        taken += lessons;
        EXPECT_EQ(test::packageValue(db(), id, q("剩余数量")).toLongLong(), 1000000 - lessons) << id;
    }
    EXPECT_GT(taken, 0);
}
