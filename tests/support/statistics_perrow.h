#pragma once
// The statistics by the per-row algorithm, one row at a time:
// the payments read row by row and classed in the program; the visitor flow
// with a lookup and a write per visit (and a member lookup per visit for
// the sex); the absent members with a lookup per member and an insert per
// member listed. The program computes the same figures with grouped
// statements: the tests check that both agree, the benchmarks time both.
// (Header only: the tests and the benchmarks include it.)

#include "data/db.h"
#include "data/lookups.h"
#include "members/daterange.h"
#include "statistics/business.h"
#include "statistics/visits.h"

namespace yoga::perrow {

// Algorithm A.2 of the business report, with the program's classes (a
// custom renewal counts as a renewal) and cash income.
inline BusinessTotals businessTotals(Db &db, const DayRange &range) {
    const Params rq = dayRangeParams(range.from, range.to);
    BusinessTotals t;
    for (const Row &r : db.query(QStringLiteral("select * from [会员充值] where [充值日期]>=:rq1 and [充值日期]<=:rq2"), rq).rows)
        t.addPayment(r.str(QStringLiteral("充值说明")), r.real(QStringLiteral("充值金额")),
                     r.real(QStringLiteral("实际存入金额")), r.real(QStringLiteral("优惠金额")));
    const auto sums = [&](const char *sql) { return db.query(QString::fromUtf8(sql), rq).first(); };
    const Row lockers = sums("select sum([租金]),sum([押金]) from [衣柜出租] where [登记日期]>=:rq1 and [登记日期]<=:rq2");
    t.rents = lockers.at(0).toDouble();
    t.deposits = lockers.at(1).toDouble();
    const Row sales = sums("select sum([储值卡]),sum([现金]),sum([信用卡]) from [金额记录] where [日期]>=:rq1 and [日期]<=:rq2");
    t.cardSales = sales.at(0).toDouble();
    t.cashSales = sales.at(1).toDouble();
    t.creditSales = sales.at(2).toDouble();
    const Row bought = sums("select sum([数量]),sum([总金额]) from [购买私教] where [购买日期]>=:rq1 and [购买日期]<=:rq2 and [状态]='购买'");
    t.lessonsBought = bought.at(0).toLongLong();
    t.lessonAmount = bought.at(1).toDouble();
    t.lessonsGiven = sums("select sum([数量]) from [购买私教] where [购买日期]>=:rq1 and [购买日期]<=:rq2 and [状态]='赠送'")
                         .at(0)
                         .toLongLong();
    return t;
}

// The visitor flow's steps 1 to 3, one visit at a time (in one transaction:
// without it every write would wait for the disk).
inline void visitFlow(Db &db, FlowKind kind, const QDate &from, const QDate &to) {
    Transaction t(db);
    db.exec(QStringLiteral("delete from [统计分析]"));
    // Read as the dataset walks them, a few at a time: a year of visits is millions.
    Cursor visits(db, QStringLiteral("select * from [会员登记] where [登记时间]>=:rq1 and [登记时间]<=:rq2 order by [登记时间]"),
                  dayRangeParams(from, to));
    const auto keyOf = [&](const Row &v) -> QString {
        const QString time = v.str(QStringLiteral("登记时间"));
        switch (kind) {
        case FlowKind::ByDay: return time.mid(0, 10);
        case FlowKind::ByMonth: return time.mid(5, 2) + QStringLiteral("月");
        case FlowKind::ByType: return v.str(QStringLiteral("会员类型"));
        case FlowKind::BySex: break;
        }
        const std::optional<Row> m = memberRow(db, v.str(QStringLiteral("会员卡号")));
        return m ? m->str(QStringLiteral("性别")) : QStringLiteral("保密");
    };
    for (QVector<Row> chunk = visits.next(1000); !chunk.isEmpty(); chunk = visits.next(1000)) {
        for (const Row &v : chunk) {
            const QString key = keyOf(v);
            const Rows found = db.query(QStringLiteral("select [客流量] from [统计分析] where [统计时间]=:tjsj"),
                                        {{QStringLiteral("tjsj"), key}});
            const qint64 count = found.empty() ? 0 : found.first().at(0).toLongLong();
            if (count != 0)
                db.exec(QStringLiteral("update [统计分析] set [客流量]=:kll where [统计时间]=:tjsj"),
                        {{QStringLiteral("kll"), count + 1}, {QStringLiteral("tjsj"), key}});
            else
                db.exec(QStringLiteral("insert into [统计分析] ([统计时间],[客流量]) values(:tjsj,:kll)"),
                        {{QStringLiteral("tjsj"), key}, {QStringLiteral("kll"), 1}});
        }
    }
    t.commit();
}

// The absent members' steps 2 and 3, one member at a time.
inline void absentMembers(Db &db, int days, const QDate &today) {
    Transaction t(db);
    db.exec(QStringLiteral("delete from [会员最近来访]"));
    const QString threshold = today.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    const auto listIfAway = [&](const Row &m) {
        const Rows last = db.query(
            QStringLiteral("select [登记时间] from [会员登记] where [会员卡号]=:hykh order by [登记时间] DESC"),
            {{QStringLiteral("hykh"), m.str(QStringLiteral("会员卡号"))}});
        if (last.empty() || last.first().str(QStringLiteral("登记时间")) > threshold) return;
        db.exec(QStringLiteral("insert into [会员最近来访] ([会员卡号],[会员姓名],[会员类型],[最后一次来访],[固定电话],"
                               "[移动电话],[加入时间]) values(:hykh,:hyxm,:hylx,:zhlf,:gddh,:yddh,:jrsj)"),
                {{QStringLiteral("hykh"), m.value(QStringLiteral("会员卡号"))},
                 {QStringLiteral("hyxm"), m.value(QStringLiteral("会员姓名"))},
                 {QStringLiteral("hylx"), m.value(QStringLiteral("会员类型"))},
                 {QStringLiteral("zhlf"), last.first().value(QStringLiteral("登记时间"))},
                 {QStringLiteral("gddh"), m.value(QStringLiteral("固定电话"))},
                 {QStringLiteral("yddh"), m.value(QStringLiteral("移动电话"))},
                 {QStringLiteral("jrsj"), m.value(QStringLiteral("加入时间"))}});
    };
    Cursor members(db, QStringLiteral("select * from [会员信息] order by [会员卡号]"));
    for (QVector<Row> chunk = members.next(1000); !chunk.isEmpty(); chunk = members.next(1000))
        for (const Row &m : chunk) listIfAway(m);
    t.commit();
}

}  // namespace yoga::perrow
