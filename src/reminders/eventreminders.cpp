/*
 * Turns the fields of an event reminder into one fixed-width time text and back, saves and deletes
 * reminders, and fills 临时事件提醒 with the rows of a query. Saving and querying first check their
 * input and return a Refusal naming the control at fault, and open a transaction only after that.
 * The query copies rows by insert-select, with the day rules applied by SQL functions that must be
 * defined on the connection beforehand. Because the time texts are zero-padded with the largest
 * unit first, ranges can be compared as plain text.
 */
#include "reminders/eventreminders.h"

#include "data/lookups.h"

#include <optional>

namespace yoga {

namespace {
const QString kBadTime = QStringLiteral("提醒时间不正确！");
// The rows of 会员提醒 that are no event reminder.
const QStringList kFixedReminderKinds{QStringLiteral("生日提醒"), QStringLiteral("会员到期提醒"),
                                      QStringLiteral("衣柜到期提醒")};

Refusal badTime(const QString &control) { return Refusal::error(kBadTime, control); }

// A list's number ("5", "05") between low and high.
std::optional<int> listNumber(const QString &text, int low, int high) {
    const QString s = text.trimmed();
    // At most two characters, so "5" and "05" pass, "005" does not, and toInt cannot overflow.
    if (s.isEmpty() || s.size() > 2) return std::nullopt;
    // Only the ASCII digits count; a sign, an inner blank or a full-width digit is refused.
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int n = s.toInt();
    if (n < low || n > high) return std::nullopt;
    return n;
}

// 5 becomes "05". The fixed width is what lets splitReminderTime cut by position and the yearly
// query compare text.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The time field of each kind, for the refusal's focus.
QString timeControl(EventKind kind) {
    switch (kind) {
    case DailyEvent: return QStringLiteral("MaskEdit2");
    case MonthlyEvent: return QStringLiteral("MaskEdit3");
    case YearlyEvent: return QStringLiteral("MaskEdit4");
    default: return QStringLiteral("MaskEdit1");
    }
}
}  // namespace

bool isClockTime(const QString &text) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 8 || text[2] != u':' || text[5] != u':') return false;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        // The pairs start at 0, 3 and 6, just past each colon.
        const QString p = text.mid(i * 3, 2);
        if (p[0] < u'0' || p[0] > u'9' || p[1] < u'0' || p[1] > u'9') return false;
        parts[i] = p.toInt();
    }
    return parts[0] <= 23 && parts[1] <= 59 && parts[2] <= 59;
}

ReminderTimeText reminderTimeText(EventKind kind, const ReminderTimeFields &f) {
    // The clock time is checked before the date, month or day, so with several wrong fields the
    // refusal points at the time field.
    if (!isClockTime(f.time)) return {{}, badTime(timeControl(kind))};
    switch (kind) {
    case OneTimeEvent:
        if (!storableDate(f.date)) return {{}, badTime(QStringLiteral("DateEdit1"))};
        return {isoDay(f.date) + QLatin1Char(' ') + f.time, {}};
    case DailyEvent:
        return {f.time, {}};
    case MonthlyEvent: {
        // 29 to 31 are kept: they come due in the months that have the day
        const std::optional<int> day = listNumber(f.day, 1, 31);
        if (!day) return {{}, badTime(QStringLiteral("ComboBox2"))};
        return {twoDigits(*day) + QLatin1Char(' ') + f.time, {}};
    }
    case YearlyEvent: {
        const std::optional<int> month = listNumber(f.month, 1, 12);
        if (!month) return {{}, badTime(QStringLiteral("ComboBox3"))};
        // a leap year has every day a year can have; 02-29 falls on 02-28 in the others
        const std::optional<int> day = listNumber(f.day, 1, 31);
        // 2000 is the leap year used for the test: 02-29 passes, while 02-30 and 04-31 are
        // refused.
        if (!day || !QDate(2000, *month, *day).isValid()) return {{}, badTime(QStringLiteral("ComboBox4"))};
        return {twoDigits(*month) + QLatin1Char('-') + twoDigits(*day) + QLatin1Char(' ') + f.time, {}};
    }
    }
    // Reached only by a kind that is none of the four above.
    return {{}, badTime(QStringLiteral("ComboBox1"))};
}

// The reverse of reminderTimeText. The offsets skip one separator after each part: in "03-15
// 08:30:00" the month is at 0, the day at 3 and the time at 6. Nothing is checked here; a text
// that is too short gives empty parts, since left and mid stop at its end.
ReminderTimeFields splitReminderTime(EventKind kind, const QString &text) {
    // by position, as the entry writes them
    ReminderTimeFields f;
    switch (kind) {
    case OneTimeEvent:
        f.date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        f.time = text.mid(11, 8);
        break;
    case DailyEvent:
        f.time = text;
        break;
    case MonthlyEvent:
        f.day = text.left(2);
        f.time = text.mid(3, 8);
        break;
    case YearlyEvent:
        f.month = text.left(2);
        f.day = text.mid(3, 2);
        f.time = text.mid(6, 8);
        break;
    }
    return f;
}

// Content and time are checked before the transaction opens, so a refusal writes nothing and
// returns id 0. An insert returns the new row's id, a change the id it was given, which lets the
// caller go back to that row in its list.
EventReminderSaved SaveEventReminder(Db &db, qint64 id, const EventReminderInput &in) {
    const QString content = in.content.trimmed();
    if (content.isEmpty()) return {0, Refusal::error(QStringLiteral("提醒内容不能为空！"), QStringLiteral("Memo1"))};
    const ReminderTimeText time = reminderTimeText(in.kind, in.time);
    if (time.refusal) return {0, time.refusal};
    Transaction t(db);
    // the member as stored now, not as a label showed him
    QString name = in.name, type = in.cardType;
    // Without a member row for the card, the name and card type passed in are stored instead.
    if (const std::optional<Row> m = memberRow(db, in.card)) {
        name = m->str(QStringLiteral("会员姓名"));
        type = m->str(QStringLiteral("会员类型"));
    }
    // Both statements share these six parameters; the update appends :bh as a seventh.
    Params p{{QStringLiteral("hykh"), in.card},          {QStringLiteral("hyxm"), name},
             {QStringLiteral("hylx"), type},             {QStringLiteral("txlx"), int(in.kind)},
             {QStringLiteral("txsj"), time.text},        {QStringLiteral("txnr"), content}};
    if (id == 0) {
        db.exec(QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[会员类型],[提醒类型],[提醒时间],[提醒内容]) "
                               "values(:hykh,:hyxm,:hylx,:txlx,:txsj,:txnr)"),
                p);
        // Read right after the insert and before any other statement, since another insert on the
        // connection would change it.
        id = db.lastInsertId();
    } else {
        p.append({QStringLiteral("bh"), id});
        db.exec(QStringLiteral("update [事件提醒] set [会员卡号]=:hykh,[会员姓名]=:hyxm,[会员类型]=:hylx,[提醒类型]=:txlx,"
                               "[提醒时间]=:txsj,[提醒内容]=:txnr where [编号]=:bh"),
                p);
    }
    t.commit();
    return {id, {}};
}

int DeleteEventReminder(Db &db, qint64 id) {
    Transaction t(db);
    const int deleted = deleteRow(db, kEventReminderTable, id);
    t.commit();
    return deleted;
}

Refusal deskReminderDeletable(const QString &kindText) {
    if (kFixedReminderKinds.contains(kindText)) return Refusal::warning(QStringLiteral("该类型的提醒不能删除！"));
    return {};
}

int DeleteDeskEventReminders(Db &db, const QString &card, const QString &timeText, const QString &content) {
    // The order matters: the second delete takes p[1] and p[2], the time and the content, because
    // its statement has no :hykh.
    const Params p{{QStringLiteral("hykh"), card}, {QStringLiteral("txsj"), timeText}, {QStringLiteral("txnr"), content}};
    Transaction t(db);
    // The rows are found by value, not by id, so reminders alike in card, time and content go
    // together and the count can exceed 1.
    const int deleted = db.exec(
        QStringLiteral("delete from [事件提醒] where [会员卡号]=:hykh and [提醒时间]=:txsj and [提醒内容]=:txnr"), p);
    // Each reminder that went leaves the list; the content compared as the
    // reminders' own column compares it (with case).
    db.exec(QStringLiteral("delete from [会员提醒] where [提醒时间]=:txsj and [提醒内容]=:txnr collate binary and "
                           "[提醒类型] not in ('生日提醒','会员到期提醒','衣柜到期提醒')"),
            {p[1], p[2]});
    t.commit();
    return deleted;
}

// --- The query.

namespace {
// Each select appended to this must deliver six columns in exactly this order, as SQL matches them
// by position.
const QString kTempInsert =
    QStringLiteral("insert into [临时事件提醒] ([会员卡号],[会员姓名],[会员类型],[提醒类型],[提醒时间],[提醒内容]) ");

// The day goes in as a Julian day number, a plain integer, and desk_birthday_due decides per
// member. The stored birthday itself fills the time column.
void birthdays(Db &db, int days, const QDate &today) {
    db.exec(kTempInsert + QStringLiteral("select [会员卡号],[会员姓名],[会员类型],'生日提醒',[会员生日],'会员生日提醒' "
                                         "from [会员信息] where desk_birthday_due([会员生日],:today,:n) "
                                         "order by [会员卡号]"),
            {{QStringLiteral("today"), today.toJulianDay()}, {QStringLiteral("n"), days}});
}

// Only cards whose state is 可用 are listed, with the expiry passed through desk_day as the time.
void cardExpiries(Db &db, int days, const QDate &today) {
    db.exec(kTempInsert + QStringLiteral("select [会员卡号],[会员姓名],[会员类型],'会员到期提醒',desk_day([到期日期]),"
                                         "'会员到期提醒' from [会员信息] where [会员状态]='可用' and "
                                         "desk_expiry_due([到期日期],:today,:n) order by [会员卡号]"),
            {{QStringLiteral("today"), today.toJulianDay()}, {QStringLiteral("n"), days}});
}

// Reads 衣柜设置 rather than the members: lockers that are 已租 and not let temporarily, in the order of
// 编号.
void lockerExpiries(Db &db, int days, const QDate &today) {
    db.exec(kTempInsert + QStringLiteral("select [会员卡号],[会员姓名],[会员类型],'衣柜到期提醒',desk_day([到期日期]),"
                                         "'衣柜到期提醒' from [衣柜设置] where [状态]='已租' and [临时出租]=0 and "
                                         "desk_expiry_due([到期日期],:today,:n) order by [编号]"),
            {{QStringLiteral("today"), today.toJulianDay()}, {QStringLiteral("n"), days}});
}

// The event reminders that pass a condition on their columns, by kind.
void events(Db &db, const QString &condition, const Params &params) {
    // The condition is pasted into the statement, so it must be fixed text from this code; values
    // from the window go through the parameters.
    db.exec(kTempInsert + QStringLiteral("select [会员卡号],[会员姓名],[会员类型],desk_event_kind([提醒类型]),[提醒时间],"
                                         "ifnull([提醒内容],'') from [事件提醒] where ") +
                condition + QStringLiteral(" order by [提醒类型],[编号]"),
            params);
}

Params range(const QString &low, const QString &high) {
    return {{QStringLiteral("t1"), low}, {QStringLiteral("t2"), high}};
}
}  // namespace

void ClearReminderQuery(Db &db) {
    Transaction t(db);
    db.exec(QStringLiteral("delete from [临时事件提醒]"));
    t.commit();
}

// The first switch checks and builds the bounds, the second runs the selects. Both ends of a range
// are included. A low end later than the high end is not refused; it simply matches no row, so a
// daily range does not run past midnight.
Refusal RunReminderQuery(Db &db, const ReminderQueryInput &in, const ReminderDays &settings, const QDate &today) {
    // Every bound is read before anything is written.
    QString low, high;
    int dayLow = 0, dayHigh = 0;
    switch (in.type) {
    case ReminderQuery::OneTime:
        if (!in.from.isValid()) return badTime(QStringLiteral("DateEdit3"));
        if (!in.to.isValid()) return badTime(QStringLiteral("DateEdit4"));
        // Whole days are covered: 2024-03-01 to 2024-03-05 becomes "2024-03-01 00:00:00" to
        // "2024-03-05 23:59:59".
        low = isoDay(in.from) + QStringLiteral(" 00:00:00");
        high = isoDay(in.to) + QStringLiteral(" 23:59:59");
        break;
    case ReminderQuery::Daily:
        if (!isClockTime(in.timeFrom)) return badTime(QStringLiteral("MaskEdit1"));
        if (!isClockTime(in.timeTo)) return badTime(QStringLiteral("MaskEdit2"));
        low = in.timeFrom;
        high = in.timeTo;
        break;
    case ReminderQuery::Monthly: {
        const std::optional<int> from = listNumber(in.dayFrom, 1, 31), to = listNumber(in.dayTo, 1, 31);
        if (!from) return badTime(QStringLiteral("ComboBox2"));
        if (!to) return badTime(QStringLiteral("ComboBox3"));
        // Days of the month are kept as numbers, because the monthly condition compares them with
        // what desk_month_day returns.
        dayLow = *from;
        dayHigh = *to;
        break;
    }
    case ReminderQuery::Yearly: {
        const std::optional<int> m1 = listNumber(in.monthFrom, 1, 12), d1 = listNumber(in.dayFrom, 1, 31),
                                 m2 = listNumber(in.monthTo, 1, 12), d2 = listNumber(in.dayTo, 1, 31);
        if (!m1) return badTime(QStringLiteral("ComboBox4"));
        if (!d1) return badTime(QStringLiteral("ComboBox5"));
        if (!m2) return badTime(QStringLiteral("ComboBox6"));
        if (!d2) return badTime(QStringLiteral("ComboBox7"));
        // Each day is checked against 1 to 31 only, not against its month. These are just text
        // bounds, so 02-31 as the high end takes in all of February.
        low = twoDigits(*m1) + QLatin1Char('-') + twoDigits(*d1);
        high = twoDigits(*m2) + QLatin1Char('-') + twoDigits(*d2);
        break;
    }
    default:
        break;
    }

    // The selects below call desk_birthday_due, desk_expiry_due, desk_day, desk_event_kind and
    // desk_month_day, so this has to come first.
    defineReminderFunctions(db);
    Transaction t(db);
    // Emptying and refilling share one transaction, so they are committed together as one result.
    db.exec(QStringLiteral("delete from [临时事件提醒]"));
    switch (in.type) {
    case ReminderQuery::All:
        // The order of these four calls is the order of the list, because kTempEventReminders
        // reads the table by rowid.
        birthdays(db, settings.birthday, today);
        cardExpiries(db, settings.expiry, today);
        lockerExpiries(db, settings.locker, today);
        // "1" is true for every row, so no event reminder is left out, due or not.
        events(db, QStringLiteral("1"), {});
        break;
    case ReminderQuery::Birthdays: birthdays(db, in.days, today); break;
    case ReminderQuery::CardExpiry: cardExpiries(db, in.days, today); break;
    case ReminderQuery::LockerExpiry: lockerExpiries(db, in.days, today); break;
    case ReminderQuery::OneTime:
        // Comparing as text works here because a later moment in "yyyy-mm-dd hh:nn:ss" is also the
        // greater string.
        events(db, QStringLiteral("[提醒类型]=0 and [提醒时间]>=:t1 and [提醒时间]<=:t2"), range(low, high));
        break;
    case ReminderQuery::Daily:
        events(db, QStringLiteral("[提醒类型]=1 and [提醒时间]>=:t1 and [提醒时间]<=:t2"), range(low, high));
        break;
    case ReminderQuery::Monthly:
        events(db, QStringLiteral("[提醒类型]=2 and desk_month_day([提醒时间])>=:d1 and desk_month_day([提醒时间])<=:d2"),
               {{QStringLiteral("d1"), dayLow}, {QStringLiteral("d2"), dayHigh}});
        break;
    case ReminderQuery::Yearly:
        // substr counts from 1, so this takes the "mm-dd" in front: "03-15 08:30:00" gives
        // "03-15", which lies between "03-01" and "04-10".
        events(db, QStringLiteral("[提醒类型]=3 and substr([提醒时间],1,5)>=:t1 and substr([提醒时间],1,5)<=:t2"),
               range(low, high));
        break;
    }
    t.commit();
    return {};
}

}  // namespace yoga
