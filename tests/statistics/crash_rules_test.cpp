// The statistics' work tables rebuilt and killed at random moments: each
// holds a whole result or what it held before, never part of one.
#include "data/config.h"
#include "statistics/visits.h"
#include "support/fixtures.h"

#include <QSet>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Flattens a table into one string so that two states compare whole. Ordering by rowid makes the
// writing order count too, and an empty table gives the same empty string that both sets start
// with.
QString contents(Db &db, const char *table) {
    QStringList rows;
    for (const Row &r : db.query(q("select * from [%1] order by rowid").arg(q(table))).rows) {
        QStringList cells;
        for (const QVariant &v : r.values()) cells << v.toString();
        rows << cells.join(q("|"));
    }
    return rows.join(q("\n"));
}
}  // namespace

class StatisticsCrashSafety : public test::DataTest {};

TEST_F(StatisticsCrashSafety, KilledRebuildsLeaveAWholeResultInEachWorkTable) {
    const QDate from(2026, 1, 1), to = test::kToday;
    {
        Transaction t(db());
        for (int m = 0; m < 300; ++m) {
            const QString card = QStringLiteral("K%1").arg(m, 3, 10, QLatin1Char('0'));
            test::addMember(db(), card, {{q("性别"), m % 3 ? q("男") : q("女")}});
            // The day offset stays below 350, so the latest visit falls on 2026-12-16, inside the
            // range. With m = 10 and v = 9 it is (70 + 279) % 350 = 349.
            for (int v = 0; v < 10; ++v)
                test::insertRow(db(), q("会员登记"),
                                {{q("会员卡号"), card}, {q("会员类型"), m % 2 ? q("年卡") : q("次卡")}, {q("上课次数"), 1},
                                 {q("登记时间"), dateTimeText(QDateTime(from.addDays((m * 7 + v * 31) % 350), QTime(9, v)))}});
        }
        t.commit();
    }
    // Every whole result each table may hold, and the empty tables they start as.
    QSet<QString> flows{QString()}, absents{QString()};
    for (const FlowKind k : {FlowKind::ByDay, FlowKind::ByMonth, FlowKind::ByType, FlowKind::BySex}) {
        buildVisitFlow(db(), k, from, to);
        flows.insert(contents(db(), "统计分析"));
    }
    // These must be the day counts that the killed loop uses, or a whole result would be missing
    // from the set.
    for (const int days : {0, 30}) {
        buildAbsentMembers(db(), days, test::kToday);
        absents.insert(contents(db(), "会员最近来访"));
    }
    db().exec(q("delete from [统计分析]"));
    clearAbsentMembers(db());
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    // The cast needs the four kinds to be numbered 0 to 3. Round 5 gives kind 1 and 0 days.
    test::killRepeatedly(path, key, 30, 20000, 20261222, [&](Db &db, int i) {
        buildVisitFlow(db, FlowKind(i % 4), from, to);
        buildAbsentMembers(db, i % 2 ? 0 : 30, test::kToday);
    });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    // Where the last kill fell is unknown, so belonging to the set is all that can be asked. The
    // tables are checked apart, as one may be a round ahead of the other.
    EXPECT_TRUE(flows.contains(contents(db(), "统计分析")));
    EXPECT_TRUE(absents.contains(contents(db(), "会员最近来访")));
}
