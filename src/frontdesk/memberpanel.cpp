#include "frontdesk/memberpanel.h"

#include "data/lookups.h"
#include "data/money.h"
#include "settings/cardtypes.h"

namespace yoga {

namespace {
QString dayText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
}  // namespace

QString TimeWindowText(const Row &type) {
    const TimeWindow w = timeWindowOf(type);
    if (!w.on) return {};
    switch (w.kind) {
    case DailyHours:
        return w.from + QStringLiteral(" 至 ") + w.to;
    case Weekdays: {
        static const QString days = QStringLiteral("一二三四五六七");
        const QString &week = w.days;
        QString out;
        for (int i = 0; i < days.size() && i < week.size(); ++i)
            if (week[i] == QLatin1Char('1')) out += days[i];
        return out;
    }
    default:
        return {};
    }
}

QString CardTypeTimeWindow(Db &db, const QString &typeName) {
    const std::optional<Row> type = cardTypeRow(db, typeName);
    return type ? TimeWindowText(*type) : QString();
}

QString MemberAlertText(Db &db, const Row &member, const QString &lockerExpiry, const ReminderDays &days,
                        const QDate &today) {
    QString out;
    if (!member.date(QStringLiteral("开卡日期")).isValid())
        out += QStringLiteral("该会员还未开卡，首次登记时间为开卡时间。");

    const QDate expiry = member.date(QStringLiteral("到期日期"));
    if (expiry.isValid()) {
        if (today >= expiry)
            out += QStringLiteral("该会员已经到期，请续费。");
        else if (today.daysTo(expiry) <= days.expiry)
            out += QStringLiteral("该会员快要到期，请即时续费。");
    }

    const Rows leaves = db.query(
        QStringLiteral("select [开始日期],[结束日期] from [会员请假] where [会员卡号]=:hykh order by [编号]"),
        {{QStringLiteral("hykh"), member.str(QStringLiteral("会员卡号"))}});
    for (const Row &l : leaves.rows) {
        const QDate from = l.date(QStringLiteral("开始日期")), to = l.date(QStringLiteral("结束日期"));
        if (from.isValid() && to.isValid() && from <= today && today <= to) {
            out += QStringLiteral("该会员今天请假，请假日期为") + dayText(from) + QStringLiteral(" 至 ") + dayText(to) +
                   QStringLiteral("。");
            break;
        }
    }

    const QDate locker = QDate::fromString(lockerExpiry, QStringLiteral("yyyy-MM-dd"));
    if (locker.isValid()) {
        if (today >= locker)
            out += QStringLiteral("该衣柜已经到期，请续租。");
        else if (today.daysTo(locker) <= days.locker)
            out += QStringLiteral("该衣柜快要到期，请即时续租。");
    }
    return out;
}

MemberPanelTexts ReadMemberPanel(Db &db, const Row &m, const ReminderDays &days, const QDate &today) {
    MemberPanelTexts t;
    const QString card = m.str(QStringLiteral("会员卡号"));
    t.photoPath = m.str(QStringLiteral("会员照片"));
    t.label(25) = card;
    t.label(26) = m.str(QStringLiteral("会员姓名"));
    t.label(27) = m.str(QStringLiteral("会员类型"));
    t.label(28) = m.str(QStringLiteral("会员状态"));
    t.label(29) = QString::number(m.integer(QStringLiteral("刷卡次数"))) + QStringLiteral("次");
    t.label(30) = moneyLabel(m.real(QStringLiteral("卡内余额")));
    t.label(31) = QString::number(m.integer(QStringLiteral("会员积分"))) + QStringLiteral("分");
    t.label(32) = QString::number(m.integer(QStringLiteral("有效次数"))) + QStringLiteral("次");
    t.label(33) = dayText(m.date(QStringLiteral("开卡日期")));
    t.label(34) = dayText(m.date(QStringLiteral("到期日期")));
    t.label(35) = CardTypeTimeWindow(db, t.label(27));
    const Rows last = db.query(
        QStringLiteral("select [登记时间] from [会员登记] where [会员卡号]=:hykh order by [登记时间] DESC"),
        {{QStringLiteral("hykh"), card}});
    if (!last.empty()) t.label(36) = last.first().str(QStringLiteral("登记时间"));
    t.label(37) = m.str(QStringLiteral("健身教练"));
    t.label(38) = m.str(QStringLiteral("会籍顾问"));
    t.label(39) = m.str(QStringLiteral("衣柜编号"));
    if (!t.label(39).isEmpty()) {
        // ADOQ_ygbhxx
        const Rows locker = db.query(sql::kLockerByNumber,
                                     {{QStringLiteral("ygbh"), t.label(39)}});
        if (!locker.empty()) t.label(40) = dayText(locker.first().date(QStringLiteral("到期日期")));
    }
    t.label(41) = m.str(QStringLiteral("移动电话"));
    t.label(42) = m.str(QStringLiteral("固定电话"));
    t.label(43) = MemberAlertText(db, m, t.label(40), days, today);
    return t;
}

namespace {
void clearVisitList(Db &db) { db.exec(QStringLiteral("delete from [临时会员登记]")); }
}  // namespace

void ClearMemberLists(Db &db) {
    Transaction t(db);
    ClearMemberReminders(db);
    clearVisitList(db);
    t.commit();
}

void RebuildVisitList(Db &db, const QString &cardNumber) {
    clearVisitList(db);
    // ADOQ_hydjxx, oldest first; visits of the same second keep their order of entry.
    const Rows visits = db.query(
        QStringLiteral("select * from [会员登记] where [会员卡号]=:hykh order by [登记时间],[编号]"),
        {{QStringLiteral("hykh"), cardNumber}});
    int number = 0;
    for (const Row &v : visits.rows)
        db.exec(QStringLiteral("insert into [临时会员登记] ([序号],[登记时间],[操作员],[编号]) "
                               "values(:xh,:djsj,:czy,:bh)"),
                {{QStringLiteral("xh"), ++number},
                 {QStringLiteral("djsj"), v.str(QStringLiteral("登记时间"))},
                 {QStringLiteral("czy"), v.str(QStringLiteral("操作员"))},
                 {QStringLiteral("bh"), v.integer(QStringLiteral("编号"))}});
}

void SetMemberCoach(Db &db, const QString &cardNumber, const QString &coachName) {
    Transaction t(db);
    db.exec(QStringLiteral("update [会员信息] set [健身教练]=:jsjl where [会员卡号]=:hykh"),
            {{QStringLiteral("jsjl"), coachName}, {QStringLiteral("hykh"), cardNumber}});
    t.commit();
}

}  // namespace yoga
