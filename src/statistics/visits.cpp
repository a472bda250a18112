#include "statistics/visits.h"

#include "members/daterange.h"

namespace yoga {

namespace {
// The keys in the order of their first visit (time, then the row written
// first). The day and the month come from the range of the time index; the
// card type and the sex from the visits grouped by card in the card index's
// order (its range test kept out of the time index), then by their key.
QString flowOverTime(const QString &key) {
    return QStringLiteral("insert into [统计分析] ([统计时间],[客流量]) select %1,count(*) from [会员登记] "
                          "where [登记时间]>=:rq1 and [登记时间]<=:rq2 group by %1 "
                          "order by min([登记时间]),min([编号])")
        .arg(key);
}

const QString kFlowByDay = flowOverTime(QStringLiteral("substr([登记时间],1,10)"));
const QString kFlowByMonth = flowOverTime(QStringLiteral("substr([登记时间],6,2)||'月'"));
const QString kFlowByType = QStringLiteral(
    "insert into [统计分析] ([统计时间],[客流量]) select [会员类型],sum(n) from "
    "(select [会员卡号],[会员类型],count(*) as n,min([登记时间]) as t,min([编号]) as i from [会员登记] "
    "where +[登记时间]>=:rq1 and +[登记时间]<=:rq2 group by [会员卡号],[会员类型]) "
    "group by [会员类型] order by min(t),min(i)");
// The sex is grouped as 统计分析 looks its keys up, regardless of case ("M"
// and "m" one bar); the spelling shown is that of the first visit's member,
// taken with the one min() from the card that came first.
const QString kFlowBySex = QStringLiteral(
    "insert into [统计分析] ([统计时间],[客流量]) select [性别],n from "
    "(select coalesce(m.[性别],'保密') as [性别],sum(v.n) as n,min(v.t||printf('%020d',v.i)) as f from "
    "(select [会员卡号] as k,count(*) as n,min([登记时间]) as t,min([编号]) as i from [会员登记] "
    "where +[登记时间]>=:rq1 and +[登记时间]<=:rq2 group by [会员卡号]) v "
    "left join [会员信息] m on m.[会员卡号]=v.k group by coalesce(m.[性别],'保密') collate nocase) order by f");

// Each member's last visit is the latest of his visits' times, as text.
const QString kAbsentMembers = QStringLiteral(
    "insert into [会员最近来访] ([会员卡号],[会员姓名],[会员类型],[最后一次来访],[固定电话],[移动电话],[加入时间]) "
    "select [会员卡号],[会员姓名],[会员类型],[最后一次来访],[固定电话],[移动电话],[加入时间] from "
    "(select m.[会员卡号],m.[会员姓名],m.[会员类型],"
    "(select max(v.[登记时间]) from [会员登记] v where v.[会员卡号]=m.[会员卡号]) as [最后一次来访],"
    "m.[固定电话],m.[移动电话],m.[加入时间] from [会员信息] m) "
    "where [最后一次来访]<=:zhlf order by [会员卡号]");

const QString kClearAbsent = QStringLiteral("delete from [会员最近来访]");

const QString &flowSql(FlowKind kind) {
    switch (kind) {
    case FlowKind::ByDay: return kFlowByDay;
    case FlowKind::ByMonth: return kFlowByMonth;
    case FlowKind::ByType: return kFlowByType;
    case FlowKind::BySex: break;
    }
    return kFlowBySex;
}
}  // namespace

int buildVisitFlow(Db &db, FlowKind kind, const QDate &from, const QDate &to) {
    Transaction t(db);
    db.exec(QStringLiteral("delete from [统计分析]"));
    const int rows = db.exec(flowSql(kind), dayRangeParams(from, to));
    t.commit();
    return rows;
}

void clearAbsentMembers(Db &db) { db.exec(kClearAbsent); }

int buildAbsentMembers(Db &db, int days, const QDate &today) {
    Transaction t(db);
    db.exec(kClearAbsent);
    // A day before the first of year 1 is before every visit: nobody.
    const QDate last = today.addDays(-qint64(days));
    const int rows = last < QDate(1, 1, 1)
                         ? 0
                         : db.exec(kAbsentMembers, {{QStringLiteral("zhlf"), QDateTime(last, QTime(23, 59, 59))}});
    t.commit();
    return rows;
}

}  // namespace yoga
