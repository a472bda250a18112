/*
 * Decides which birthdays, card expiries, locker rentals and events are due on a given day, and
 * writes them into two tables. The rules are plain functions over dates and texts. The list of one
 * member calls them directly, while the list of all members reaches the same functions through
 * SQL, so a changed rule reaches both. Each rebuild empties its table and fills it again within
 * one transaction. The caller passes in the day, and the rules never read the clock.
 */
#include "frontdesk/reminders.h"

#include "data/lookups.h"

namespace yoga {

namespace {
QString shownDate(const QDate &d) { return isoDay(d); }

}  // namespace

ReminderDays readReminderDays(Db &db) {
    const std::optional<Row> s = otherSettingsRow(db);
    // Without a settings row every count is 0: birthdays then show on the day itself, expiries
    // from the day itself onwards.
    if (!s) return {};
    // The values are given by position and must follow the field order of ReminderDays: birthday,
    // expiry, locker.
    return {int(s->integer(QStringLiteral("生日提醒"))), int(s->integer(QStringLiteral("会员提醒"))),
            int(s->integer(QStringLiteral("衣柜提醒")))};
}

bool readDailyReminderSwitch(Db &db) {
    const std::optional<Row> s = otherSettingsRow(db);
    // A missing settings row counts as switched off.
    return s && s->boolean(QStringLiteral("每日提醒"));
}

void saveDailyReminderSwitch(Db &db, bool on) {
    Transaction t(db);
    // There is no where clause, so every row of the table is set, and an empty table stays empty.
    db.exec(QStringLiteral("update [其它设置] set [每日提醒]=:mrtx"), {{QStringLiteral("mrtx"), on}});
    t.commit();
}

QDate dayInYear(const QString &monthDay, int year) {
    const QString s = monthDay.trimmed();
    // Exactly five characters are needed: "3-05" is refused, "03-05" is read.
    if (s.size() != 5 || s[2] != QLatin1Char('-')) return {};
    bool okMonth = false, okDay = false;
    const int month = s.left(2).toInt(&okMonth);
    const int day = s.mid(3, 2).toInt(&okDay);
    if (!okMonth || !okDay) return {};
    // This must come before the general case, where 29 February of a common year would be an
    // invalid date and the birthday would be lost that year.
    if (month == 2 && day == 29 && !QDate::isLeapYear(year)) return QDate(year, 2, 28);
    return QDate(year, month, day);  // invalid for 00-00 or 13-40
}

bool BirthdayDue(const QString &birthday, const QDate &today, int days) {
    const QDate b = dayInYear(birthday, today.year());
    if (!b.isValid()) return false;
    // With 5 days, "03-05" on 1 March is 4 ahead and due. "01-02" on 30 December 2024 is taken in
    // 2024, gives -363 and is not due.
    const qint64 ahead = today.daysTo(b);
    return ahead >= 0 && ahead <= days;
}

bool ExpiryDue(const QDate &expiry, const QDate &today, int days) {
    // The validity test is needed because daysTo returns 0 for an invalid date, which would pass
    // as due today. A card that expired 9 days ago gives -9 and passes.
    return expiry.isValid() && today.daysTo(expiry) <= days;
}

bool EventDue(EventKind kind, const QString &timeText, const QDate &today) {
    switch (kind) {
    case OneTimeEvent: {
        const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
        // Comparing as text works because the fixed-width form sorts in time order. A text with
        // the date alone sorts before " 00:00:00" of its day and is not due.
        return timeText >= day + QStringLiteral(" 00:00:00") && timeText <= day + QStringLiteral(" 23:59:59");
    }
    case DailyEvent:
        return true;
    case MonthlyEvent:
        // An unreadable day comes back as 0 and matches no date. Day 31 is due only in months that
        // have one.
        return monthlyEventDay(timeText) == today.day();
    case YearlyEvent:
        // The time text has to begin with "mm-dd"; whatever follows is ignored. An invalid date
        // never equals today.
        return dayInYear(timeText.left(5), today.year()) == today;
    default:
        return false;
    }
}

QString eventKindText(EventKind kind) {
    switch (kind) {
    case OneTimeEvent: return QStringLiteral("一次性提醒");
    case DailyEvent: return QStringLiteral("每天提醒");
    case MonthlyEvent: return QStringLiteral("每月提醒");
    case YearlyEvent: return QStringLiteral("每年提醒");
    default: return {};
    }
}

int monthlyEventDay(const QString &timeText) {
    bool ok = false;
    // "15 08:00" gives 15 and "5 08:00" gives 5, as the blank is trimmed. There is no upper limit:
    // 45 is returned and simply matches no day.
    const int day = timeText.left(2).trimmed().toInt(&ok);
    return ok && day > 0 ? day : 0;
}

// Only the locker with the lowest 编号 counts, even if another of the card's lockers expires sooner.
// The daily list, in contrast, takes each rented locker by itself.
QDate rentedLockerExpiry(Db &db, const QString &cardNumber) {
    const Rows lockers = db.query(QStringLiteral("select [到期日期] from [衣柜设置] where [会员卡号]=:hykh and "
                                                 "[状态]='已租' and [临时出租]=0 order by [编号]"),
                                  {{QStringLiteral("hykh"), cardNumber}});
    return lockers.empty() ? QDate() : lockers.first().date(QStringLiteral("到期日期"));
}

// The table holds the reminders of one member at a time, so it is emptied whole, without regard to
// the card.
void ClearMemberReminders(Db &db) { db.exec(QStringLiteral("delete from [会员提醒]")); }

void BuildMemberReminders(Db &db, const QString &cardNumber, const ReminderDays &days, const QDate &today) {
    BuildMemberReminders(db, memberRow(db, cardNumber), cardNumber, days, today);
}

void BuildMemberReminders(Db &db, const std::optional<Row> &member, const QString &cardNumber,
                          const ReminderDays &days, const QDate &today) {
    const Params card{{QStringLiteral("hykh"), cardNumber}};
    auto append = [&db](const QString &kind, const QString &time, const QString &content) {
        db.exec(QStringLiteral("insert into [会员提醒] ([提醒类型],[提醒时间],[提醒内容]) values(:txlx,:txsj,:txnr)"),
                {{QStringLiteral("txlx"), kind}, {QStringLiteral("txsj"), time}, {QStringLiteral("txnr"), content}});
    };
    Transaction t(db);
    // Emptied inside the transaction, so that the old rows go and the new ones come with the same
    // commit.
    ClearMemberReminders(db);
    // Without a member row only the birthday and the card expiry are left out; lockers and events
    // are still looked up by card number.
    if (member) {
        const Row &m = *member;
        const QString birthday = m.str(QStringLiteral("会员生日"));
        if (BirthdayDue(birthday, today, days.birthday))
            append(QStringLiteral("生日提醒"), birthday, QStringLiteral("会员生日提醒"));
        const QDate expiry = m.date(QStringLiteral("到期日期"));
        // Only a card in state 可用 is reminded of its expiry, while the birthday above is reminded
        // in any state.
        if (m.str(QStringLiteral("会员状态")) == QStringLiteral("可用") && ExpiryDue(expiry, today, days.expiry))
            append(QStringLiteral("会员到期提醒"), shownDate(expiry), QStringLiteral("会员到期提醒"));
    }
    const QDate locker = rentedLockerExpiry(db, cardNumber);
    if (ExpiryDue(locker, today, days.locker))
        append(QStringLiteral("衣柜到期提醒"), shownDate(locker), QStringLiteral("衣柜到期提醒"));
    const Rows events = db.query(
        QStringLiteral("select * from [事件提醒] where [会员卡号]=:hykh order by [提醒类型],[编号]"), card);
    for (const Row &e : events.rows) {
        const EventKind kind = EventKind(e.integer(QStringLiteral("提醒类型")));
        const QString time = e.str(QStringLiteral("提醒时间"));
        // The kind's own text is stored here, whereas the daily list files all events under 事件提醒.
        if (EventDue(kind, time, today)) append(eventKindText(kind), time, e.str(QStringLiteral("提醒内容")));
    }
    t.commit();
}

// The reminder rules as SQL sees them, so that a list is filled by a
// statement over a table instead of a statement a row.
void defineReminderFunctions(Db &db) {
    // One name stands for the whole set, as the functions are always defined together on a
    // connection.
    if (db.hasFunction(QStringLiteral("desk_birthday_due"))) return;
    db.defineFunction(QStringLiteral("desk_birthday_due"), 3, [](const SqlArgs &a) {
        return QVariant(BirthdayDue(a.text(0), QDate::fromJulianDay(a.integer(1)), int(a.integer(2))));
    });
    db.defineFunction(QStringLiteral("desk_expiry_due"), 3, [](const SqlArgs &a) {
        // A null date is answered before any parsing; an unreadable one is turned down by
        // ExpiryDue.
        return QVariant(!a.isNull(0) && ExpiryDue(parseDate(a.text(0)), QDate::fromJulianDay(a.integer(1)), int(a.integer(2))));
    });
    db.defineFunction(QStringLiteral("desk_event_due"), 3, [](const SqlArgs &a) {
        return QVariant(EventDue(EventKind(a.integer(0)), a.text(1), QDate::fromJulianDay(a.integer(2))));
    });
    db.defineFunction(QStringLiteral("desk_day"), 1, [](const SqlArgs &a) { return QVariant(shownDate(parseDate(a.text(0)))); });
    db.defineFunction(QStringLiteral("desk_event_kind"), 1,
                      [](const SqlArgs &a) { return QVariant(eventKindText(EventKind(a.integer(0)))); });
    db.defineFunction(QStringLiteral("desk_month_day"), 1,
                      [](const SqlArgs &a) { return QVariant(monthlyEventDay(a.text(0))); });
}

namespace {
// The selects below must deliver their six columns in exactly this order.
const QString kDailyInsert =
    QStringLiteral("insert into [每日提醒] ([会员卡号],[会员姓名],[提醒类型],[提醒时间],[移动电话],[提醒内容]) ");
}  // namespace

void RebuildDailyReminders(Db &db, const ReminderDays &days, const QDate &today) {
    // The statements below name these functions, so they have to be defined on the connection
    // first.
    defineReminderFunctions(db);
    // Shared by the four inserts; each uses the day and at most one of the counts. The day travels
    // as its Julian number, which the SQL functions turn back into a date.
    const Params p{{QStringLiteral("today"), today.toJulianDay()},
                   {QStringLiteral("b"), days.birthday},
                   {QStringLiteral("m"), days.expiry},
                   {QStringLiteral("l"), days.locker}};
    // Birthdays, card expiries, lockers, events, each in the order of its
    // table; a locker or event of a card no longer there has no mobile.
    Transaction t(db);
    db.exec(QStringLiteral("delete from [每日提醒]"));
    // The literal in the third column is what the reminder window filters its pages by, here and
    // in the three inserts below.
    db.exec(kDailyInsert +
                QStringLiteral("select [会员卡号],[会员姓名],'会员生日提醒',[会员生日],[移动电话],'会员生日提醒' "
                               "from [会员信息] where desk_birthday_due([会员生日],:today,:b) order by rowid"),
            p);
    // An expired card stays on the list day after day for as long as its state is 可用.
    db.exec(kDailyInsert +
                QStringLiteral("select [会员卡号],[会员姓名],'会员到期提醒',desk_day([到期日期]),[移动电话],'会员到期提醒' "
                               "from [会员信息] where [会员状态]='可用' and desk_expiry_due([到期日期],:today,:m) "
                               "order by rowid"),
            p);
    // The left join keeps a locker whose card has no member row, and ifnull stores an empty mobile
    // for it, which the window skips when it collects numbers.
    db.exec(kDailyInsert +
                QStringLiteral("select l.[会员卡号],l.[会员姓名],'衣柜到期提醒',desk_day(l.[到期日期]),"
                               "ifnull(m.[移动电话],''),'衣柜到期提醒' "
                               "from [衣柜设置] l left join [会员信息] m on m.[会员卡号]=l.[会员卡号] "
                               "where l.[状态]='已租' and l.[临时出租]=0 and desk_expiry_due(l.[到期日期],:today,:l) "
                               "order by l.[编号]"),
            p);
    // The time text is copied as stored, so its form differs with the kind of event.
    db.exec(kDailyInsert +
                QStringLiteral("select e.[会员卡号],e.[会员姓名],'事件提醒',e.[提醒时间],ifnull(m.[移动电话],''),"
                               "ifnull(e.[提醒内容],'') "
                               "from [事件提醒] e left join [会员信息] m on m.[会员卡号]=e.[会员卡号] "
                               "where desk_event_due(e.[提醒类型],e.[提醒时间],:today) order by e.[提醒类型],e.[编号]"),
            p);
    t.commit();
}

}  // namespace yoga
