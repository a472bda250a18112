/*
 * Turns a member's stored row into the texts of the front desk panel and maintains the temporary
 * visit list. ReadMemberPanel() builds later labels on earlier ones: the type gives the time
 * window, the locker number gives its expiry, and that expiry feeds MemberAlertText(). Leaves and
 * last visit can be handed in already read, or the shorter overloads fetch them first. The current
 * day is a parameter throughout, so the caller decides which day the texts are for.
 */
#include "frontdesk/memberpanel.h"

#include "data/lookups.h"
#include "data/money.h"
#include "settings/cardtypes.h"

namespace yoga {

namespace {
QString dayText(const QDate &d) { return isoDay(d); }
}  // namespace

QString TimeWindowText(const Row &type) {
    const TimeWindow w = timeWindowOf(type);
    if (!w.on) return {};
    switch (w.kind) {
    case DailyHours:
        return w.from + QStringLiteral(" 至 ") + w.to;
    case Weekdays: {
        // Read as check-in and the card-type editor read them.
        static const QString days = QStringLiteral("一二三四五六七");
        // Index 0 stands for 一, so ticks at 0, 2 and 4 give "一三五"; without a tick the text is
        // empty.
        const WeekdayTicks ticks = weekdayTicks(w.days);
        QString out;
        for (int i = 0; i < 7; ++i)
            if (ticks[i]) out += days[i];
        return out;
    }
    default:
        return {};
    }
}

// An unknown type name gives the same empty text as a type without a time window.
QString CardTypeTimeWindow(Db &db, const QString &typeName) {
    const std::optional<Row> type = cardTypeRow(db, typeName);
    return type ? TimeWindowText(*type) : QString();
}

QVector<Row> memberLeaves(Db &db, const QString &cardNumber) {
    return db.query(QStringLiteral("select [编号],[开始日期],[结束日期] from [会员请假] where [会员卡号]=:hykh"),
                    {{QStringLiteral("hykh"), cardNumber}})
        .rows;
}

// Both end days count: a leave from the 1st to the 3rd covers the 3rd but not the 4th.
// memberLeaves() asks for no order, so overlapping leaves are settled here by the lowest 编号: of 7
// and 4, 4 wins. The result points into leaves and is valid only as long as that vector lives
// unchanged.
const Row *leaveOnDay(const QVector<Row> &leaves, const QDate &day) {
    const Row *found = nullptr;
    for (const Row &l : leaves) {
        const QDate from = l.date(QStringLiteral("开始日期")), to = l.date(QStringLiteral("结束日期"));
        if (!from.isValid() || !to.isValid() || from > day || day > to) continue;
        if (!found || l.integer(QStringLiteral("编号")) < found->integer(QStringLiteral("编号"))) found = &l;
    }
    return found;
}

QString MemberAlertText(const Row &member, const QVector<Row> &leaves, const QString &lockerExpiry,
                        const ReminderDays &days, const QDate &today) {
    QString out;
    if (!member.date(QStringLiteral("开卡日期")).isValid())
        out += QStringLiteral("该会员还未开卡，首次登记时间为开卡时间。");

    const QDate expiry = member.date(QStringLiteral("到期日期"));
    if (expiry.isValid()) {
        // The expiry day itself already counts as expired. With days.expiry at 7, an expiry 7 days
        // ahead gives the early reminder and one 8 days ahead gives none.
        if (today >= expiry)
            out += QStringLiteral("该会员已经到期，请续费。");
        else if (today.daysTo(expiry) <= days.expiry)
            out += QStringLiteral("该会员快要到期，请即时续费。");
    }

    if (const Row *l = leaveOnDay(leaves, today))
        out += QStringLiteral("该会员今天请假，请假日期为") + dayText(l->date(QStringLiteral("开始日期"))) +
               QStringLiteral(" 至 ") + dayText(l->date(QStringLiteral("结束日期"))) + QStringLiteral("。");

    // The locker's expiry arrives as label text. Anything but yyyy-MM-dd, the empty text included,
    // gives an invalid date and so no sentence about the locker.
    const QDate locker = QDate::fromString(lockerExpiry, QStringLiteral("yyyy-MM-dd"));
    if (locker.isValid()) {
        if (today >= locker)
            out += QStringLiteral("该衣柜已经到期，请续租。");
        else if (today.daysTo(locker) <= days.locker)
            out += QStringLiteral("该衣柜快要到期，请即时续租。");
    }
    return out;
}

QString MemberAlertText(Db &db, const Row &member, const QString &lockerExpiry, const ReminderDays &days,
                        const QDate &today) {
    return MemberAlertText(member, memberLeaves(db, member.str(QStringLiteral("会员卡号"))), lockerExpiry, days, today);
}

// The label numbers are the values of PanelField, 25 to 43. The assignments cannot be reordered
// freely: 35 reads 27, 40 reads 39, and 43 reads 40.
MemberPanelTexts ReadMemberPanel(Db &db, const Row &m, const PanelRows &rows, const ReminderDays &days,
                                 const QDate &today) {
    MemberPanelTexts t;
    t.photoPath = m.str(QStringLiteral("会员照片"));
    t.label(25) = m.str(QStringLiteral("会员卡号"));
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
    t.label(36) = rows.lastVisit;
    t.label(37) = m.str(QStringLiteral("健身教练"));
    t.label(38) = m.str(QStringLiteral("会籍顾问"));
    t.label(39) = m.str(QStringLiteral("衣柜编号"));
    if (!t.label(39).isEmpty()) {
        // ADOQ_ygbhxx
        const Rows locker = db.query(sql::kLockerByNumber, {{QStringLiteral("ygbh"), t.label(39)}});
        // A locker number without a row of its own leaves label 40 as it was created.
        if (!locker.empty()) t.label(40) = dayText(locker.first().date(QStringLiteral("到期日期")));
    }
    t.label(41) = m.str(QStringLiteral("移动电话"));
    t.label(42) = m.str(QStringLiteral("固定电话"));
    t.label(43) = MemberAlertText(m, rows.leaves, t.label(40), days, today);
    return t;
}

// max() without grouping returns one row even for a card that has no visits, with a null in it, so
// an empty result is not the sign of a first visit.
QString lastVisitOf(Db &db, const QString &cardNumber) {
    const Rows last = db.query(
        QStringLiteral("select max([登记时间]) as [登记时间] from [会员登记] where [会员卡号]=:hykh"),
        {{QStringLiteral("hykh"), cardNumber}});
    return last.empty() ? QString() : last.first().str(QStringLiteral("登记时间"));
}

MemberPanelTexts ReadMemberPanel(Db &db, const Row &m, const ReminderDays &days, const QDate &today) {
    const QString card = m.str(QStringLiteral("会员卡号"));
    return ReadMemberPanel(db, m, PanelRows{memberLeaves(db, card), lastVisitOf(db, card)}, days, today);
}

namespace {
void clearVisitList(Db &db) { db.exec(QStringLiteral("delete from [临时会员登记]")); }
}  // namespace

// One transaction covers both lists, so they are emptied together.
void ClearMemberLists(Db &db) {
    Transaction t(db);
    ClearMemberReminders(db);
    clearVisitList(db);
    t.commit();
}

// Opens no transaction of its own. The delete must come first, or the rows of the member shown
// before would stay in the list and shift the numbering.
void RebuildVisitList(Db &db, const QString &cardNumber) {
    clearVisitList(db);
    // ADOQ_hydjxx, oldest first; visits of the same second keep their order of
    // entry. The emptied list numbers its rows from 1 in the order they come.
    db.exec(QStringLiteral("insert into [临时会员登记] ([登记时间],[操作员],[编号]) "
                           "select [登记时间],[操作员],[编号] from [会员登记] where [会员卡号]=:hykh "
                           "order by [登记时间],[编号]"),
            {{QStringLiteral("hykh"), cardNumber}});
    // For three visits 序号 becomes 1, 2, 3 for display, while 编号 keeps the number from [会员登记] that
    // DeleteVisit() needs to find the record.
    db.exec(QStringLiteral("update [临时会员登记] set [序号]=rowid"));
}

// A card number that matches no member updates no row and is not reported.
void SetMemberCoach(Db &db, const QString &cardNumber, const QString &coachName) {
    Transaction t(db);
    db.exec(QStringLiteral("update [会员信息] set [健身教练]=:jsjl where [会员卡号]=:hykh"),
            {{QStringLiteral("jsjl"), coachName}, {QStringLiteral("hykh"), cardNumber}});
    t.commit();
}

}  // namespace yoga
