/*
 * Decides whether a member may check in, composes the reminder text, and books or removes visits.
 * Validation and reminders only read; RecordCheckIn and DeleteVisitRecord change the visit rows
 * and the member's counters together, each in one transaction. RecordCheckIn does not repeat the
 * validation, so a caller that wants those rules applied runs ValidateCheckIn first. A card with
 * no opening date is opened by its first recorded visit, which may also set its expiry.
 */
#include "frontdesk/checkin.h"

#include "frontdesk/memberpanel.h"

#include <climits>

namespace yoga {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

Params cardParam(const QString &card) { return {{QStringLiteral("hykh"), card}}; }

bool cardOpened(const Row &member) { return !member.str(QStringLiteral("开卡日期")).trimmed().isEmpty(); }

void writeCounters(Db &db, const QString &card, int visits, int remaining) {
    db.exec(QStringLiteral("update [会员信息] set [刷卡次数]=:skcs,[有效次数]=:yxcs where [会员卡号]=:hykh"),
            {{QStringLiteral("skcs"), visits}, {QStringLiteral("yxcs"), remaining}, {QStringLiteral("hykh"), card}});
}

// Counters are computed in 64 bits and tested here before being narrowed to int: 2147483647 + 1 is
// refused instead of wrapping round.
bool fitsCounter(qint64 n) { return n >= INT_MIN && n <= INT_MAX; }

// The opening's dates, or its refusal; nothing written.
CardOpening openingOn(const QDate &today, qint64 validDays) {
    CardOpening o{today, {}, {}};
    // No valid days means the card is opened without an expiry.
    if (validDays == 0) return o;
    if (!storableDate(today, validDays)) return {{}, {}, kValueTooLarge};
    // With 30 valid days the expiry lies 30 days after the opening. ValidateCheckIn already
    // refuses on the expiry day, so the card admits on 30 days, the opening day included.
    o.expiry = today.addDays(validDays);
    return o;
}

void writeOpening(Db &db, const QString &card, const CardOpening &o) {
    db.exec(QStringLiteral("update [会员信息] set [开卡日期]=:kkrq where [会员卡号]=:hykh"),
            {{QStringLiteral("kkrq"), o.opened}, {QStringLiteral("hykh"), card}});
    // Without a computed expiry the stored one stays as it is; passing an invalid date on would
    // clear it.
    if (o.expiry.isValid()) SetMemberExpiry(db, card, o.expiry);
}
}  // namespace

bool isCountedCard(Db &db, const QString &typeName) {
    const std::optional<Row> type = cardTypeRow(db, typeName);
    // A type name without a row counts as an uncounted card.
    return type && type->integer(QStringLiteral("有效次数")) != 0;
}

bool withinTimeWindow(const TimeWindow &w, const QDateTime &now) {
    if (!w.on) return true;
    if (w.kind == DailyHours) {
        // Zero-padded hours and minutes sort as text in time order. Both ends are inside the
        // window, and seconds are dropped, so an end of 21:00 still admits at 21:00:59.
        const QString t = now.toString(QStringLiteral("HH:mm"));
        return !(t < w.from || t > w.to);
    }
    // The ticks start with Monday at index 0, so Wednesday, day 3, reads index 2.
    if (w.kind == Weekdays) return weekdayTicks(w.days)[now.date().dayOfWeek() - 1];  // Monday 1 .. Sunday 7
    return true;
}

QString ValidateCheckIn(Db &db, const QString &cardNumber, const QDateTime &now) {
    const std::optional<Row> m = memberRow(db, cardNumber);
    return m ? ValidateCheckIn(db, *m, now) : QStringLiteral("会员卡号不存在！");
}

// The first rule broken supplies the message, so the order of the checks decides what the desk
// sees; an empty result means admitted.
QString ValidateCheckIn(Db &db, const Row &member, const QDateTime &now) {
    const QDate today = now.date();
    if (member.str(QStringLiteral("会员状态")) == QStringLiteral("禁用"))
        return QStringLiteral("该会员的状态为不可用，不能登记！");
    const QDate expiry = member.date(QStringLiteral("到期日期"));
    // The expiry day itself is already refused. A member without a valid expiry date skips this
    // check.
    if (expiry.isValid() && today >= expiry) return QStringLiteral("该会员已经到期，请续费！");
    if (leaveOnDay(memberLeaves(db, member.str(QStringLiteral("会员卡号"))), today))
        return QStringLiteral("该会员今天请假，不能登记！");
    const std::optional<Row> type = cardTypeRow(db, member.str(QStringLiteral("会员类型")));
    // The same column name has two roles: on the type a value other than 0 marks a counted card,
    // on the member it holds the visits left.
    if (type && type->integer(QStringLiteral("有效次数")) != 0 && member.integer(QStringLiteral("有效次数")) < 1)
        return QStringLiteral("该会员计次卡已经到期，不能登记！");
    if (type && !withinTimeWindow(timeWindowOf(*type), now)) return QStringLiteral("该会员卡不在有效时段内，不能登记！");
    return {};
}

QString CheckInReminderLines(Db &db, const QString &cardNumber, const ReminderDays &days, const QDate &today) {
    const std::optional<Row> m = memberRow(db, cardNumber);
    return m ? CheckInReminderLines(db, *m, days, today) : QString();
}

QString CheckInReminderLines(Db &db, const Row &member, const ReminderDays &days, const QDate &today) {
    const QString cardNumber = member.str(QStringLiteral("会员卡号"));
    QString out;
    const QString birthday = member.str(QStringLiteral("会员生日"));
    // Each reminder ends with its own line break; CheckInMemoText relies on that when it puts text
    // after them.
    if (BirthdayDue(birthday, today, days.birthday))
        out += (dayInYear(birthday, today.year()) == today
                    ? QStringLiteral("该会员今天过生日。")
                    : QStringLiteral("该会员的生日 ") + birthday + QStringLiteral(" 快到了。")) +
               kCrLf;
    const QDate expiry = member.date(QStringLiteral("到期日期"));
    if (expiry.isValid()) {
        const qint64 left = today.daysTo(expiry);
        // With a limit of 7, members with 7 down to 1 days left are reminded. From 0 on the line
        // is left out, as ValidateCheckIn refuses them with its own message.
        if (left <= days.expiry && left > 0)
            out += QStringLiteral("该会员还有%1天到期，请及时续费！").arg(left) + kCrLf;
    }
    const QDate locker = rentedLockerExpiry(db, cardNumber);
    if (locker.isValid()) {
        const qint64 left = today.daysTo(locker);
        // Unlike the membership, an expired locker is still reported: with a limit of 7, 5 days
        // left gives the countdown and 0 or -3 the expired text.
        if (left <= days.locker)
            out += (left <= 0 ? QStringLiteral("该会员的衣柜已经到期，请续费！")
                              : QStringLiteral("该会员的衣柜还有%1天到期，请及时续费！").arg(left)) +
                   kCrLf;
    }
    const Rows events =
        db.query(QStringLiteral("select * from [事件提醒] where [会员卡号]=:hykh order by [编号]"), cardParam(cardNumber));
    for (const Row &e : events.rows) {
        const QString time = e.str(QStringLiteral("提醒时间"));
        if (EventDue(EventKind(e.integer(QStringLiteral("提醒类型"))), time, today))
            out += QStringLiteral("该会员 ") + time + QStringLiteral(" ") + e.str(QStringLiteral("提醒内容")) +
                   QStringLiteral("！") + kCrLf;
    }
    return out;
}

QString CheckInMemoText(const QString &reminderLines, const QString &refusal, bool opened) {
    QString text = reminderLines;
    // A refusal takes precedence over the hint about the first visit, since a refused member opens
    // no card. The extra line break leaves a blank line after the reminders.
    if (!refusal.isEmpty())
        text += kCrLf + refusal;
    else if (!opened)
        text += kCrLf + QStringLiteral("该会员还未开卡，首次登记时间为开卡时间。");
    return text.isEmpty() ? kCrLf.repeated(5) + QStringLiteral("无提醒内容") : kCrLf + text;
}

void SetMemberExpiry(Db &db, const QString &cardNumber, const QDate &expiry) {
    db.exec(QStringLiteral("update [会员信息] set [到期日期]=:dqrq where [会员卡号]=:hykh"),
            {{QStringLiteral("dqrq"), expiry.isValid() ? QVariant(expiry) : QVariant()},
             {QStringLiteral("hykh"), cardNumber}});
}

CardOpening OpenCardOnFirstVisit(Db &db, const QString &cardNumber, const QDate &today, qint64 validDays) {
    const CardOpening o = openingOn(today, validDays);
    // The refusal returns before the transaction starts, so nothing is written.
    if (!o.refusal.isEmpty()) return o;
    Transaction t(db);
    writeOpening(db, cardNumber, o);
    t.commit();
    return o;
}

CheckInRecord RecordCheckIn(Db &db, const QString &cardNumber, const QDateTime &now, const QString &operatorName) {
    Transaction t(db);
    const std::optional<Row> m = memberRow(db, cardNumber);
    // An unknown card is an exception here, whereas DeleteVisitRecord answers it with an empty
    // result.
    if (!m) throw DbError(QStringLiteral("会员卡号不存在！"));
    // From here on the number stored with the member is used, so the visit row and the updates
    // agree with the member row.
    const QString card = m->str(QStringLiteral("会员卡号"));
    CheckInRecord r;
    r.counted = isCountedCard(db, m->str(QStringLiteral("会员类型")));
    const qint64 visits = m->integer(QStringLiteral("刷卡次数")) + 1;
    // On a counted card with 5 visits left, this leaves 4; other cards keep their number.
    const qint64 remaining = m->integer(QStringLiteral("有效次数")) - (r.counted ? 1 : 0);
    if (!fitsCounter(visits) || !fitsCounter(remaining)) {
        r.refusal = kValueTooLarge;
        return r;
    }
    if (!cardOpened(*m)) {
        r.opening = openingOn(now.date(), m->integer(QStringLiteral("有效天数")));
        // Like the counter check above, this returns before the first write, so a refusal leaves
        // the card unopened and no visit booked.
        if (!r.opening.refusal.isEmpty()) {
            r.refusal = r.opening.refusal;
            return r;
        }
        writeOpening(db, card, r.opening);
        r.opened = true;
    }
    db.exec(QStringLiteral("insert into [会员登记] ([会员卡号],[会员姓名],[会员类型],[教练姓名],[上课次数],[登记时间],[操作员]) "
                           "values(:hykh,:hyxm,:hylx,:jlxm,:skcs,:djsj,:czy)"),
            {{QStringLiteral("hykh"), card},
             {QStringLiteral("hyxm"), m->str(QStringLiteral("会员姓名"))},
             {QStringLiteral("hylx"), m->str(QStringLiteral("会员类型"))},
             {QStringLiteral("jlxm"), m->str(QStringLiteral("健身教练"))},
             {QStringLiteral("skcs"), 1},
             {QStringLiteral("djsj"), now},
             {QStringLiteral("czy"), operatorName}});
    // Read directly after the insert, before another statement runs, so that it names the new
    // visit.
    r.visitId = db.lastInsertId();
    r.visits = int(visits);
    r.remaining = int(remaining);
    writeCounters(db, card, r.visits, r.remaining);
    t.commit();
    return r;
}

VisitDeletion DeleteVisitRecord(Db &db, const QString &cardNumber, qint64 visitId) {
    Transaction t(db);
    const std::optional<Row> m = memberRow(db, cardNumber);
    if (!m) return {};
    const QString card = m->str(QStringLiteral("会员卡号"));
    // The visit must belong to this card; an id of another member's visit finds no row and nothing
    // changes.
    const Rows visit = db.query(QStringLiteral("select [编号] from [会员登记] where [编号]=:bh and [会员卡号]=:hykh"),
                                {{QStringLiteral("bh"), visitId}, {QStringLiteral("hykh"), card}});
    if (visit.empty()) return {};
    VisitDeletion d;
    // Whether a visit is given back follows the member's present card type, not the type kept in
    // the visit row.
    d.counted = isCountedCard(db, m->str(QStringLiteral("会员类型")));
    const qint64 visits = m->integer(QStringLiteral("刷卡次数")) - 1;
    const qint64 remaining = m->integer(QStringLiteral("有效次数")) + (d.counted ? 1 : 0);
    if (!fitsCounter(visits) || !fitsCounter(remaining)) {
        d.refusal = kValueTooLarge;
        return d;
    }
    d.deleted = true;
    d.visits = int(visits);
    d.remaining = int(remaining);
    // Mirrors RecordCheckIn: 13 visits with 4 left become 12 with 5 left on a counted card. The
    // opening date and expiry set by a first visit stay.
    writeCounters(db, card, d.visits, d.remaining);
    db.exec(QStringLiteral("delete from [会员登记] where [编号]=:bh"), {{QStringLiteral("bh"), visitId}});
    t.commit();
    return d;
}

}  // namespace yoga
