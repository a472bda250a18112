/*
 * Turns the card-type editor's typed fields into a stored row and reads the time window back.
 * saveCardType checks the input, lets windowOf reduce the window settings to the chosen mode, and
 * writes everything in one transaction. Deletion is refused while a member still carries the
 * type's name. The weekday mask is the stored form of the seven ticks, and weekdayMask and
 * weekdayTicks must agree on its order.
 */
#include "settings/cardtypes.h"

#include "data/db.h"
#include "data/lookups.h"
#include "data/money.h"
#include "settings/typedinput.h"

namespace yoga {

// Ticks on Monday and Wednesday give "1010000".
QString weekdayMask(const WeekdayTicks &ticks) {
    QString mask;
    for (bool t : ticks) mask += t ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

WeekdayTicks weekdayTicks(const QString &mask) {
    WeekdayTicks ticks{};
    // The length test comes first, so a short mask is not read past its end: "101" ticks Monday
    // and Wednesday and leaves the other five days off.
    for (int i = 0; i < 7; ++i) ticks[i] = i < mask.size() && mask[i] != QLatin1Char('0');
    return ticks;
}

// Only the chosen mode's values are taken over. Saving by weekday therefore stores empty times,
// and saving with the window off stores NoWindow with no times or days, replacing what the row
// held before.
TimeWindow windowOf(const CardTypeInput &in) {
    TimeWindow w;
    w.on = in.useWindow;
    if (!in.useWindow) return w;
    if (in.byWeek) {
        w.kind = Weekdays;
        w.days = weekdayMask(in.weekdays);
    } else {
        w.kind = DailyHours;
        w.from = in.from;
        w.to = in.to;
    }
    return w;
}

namespace {
bool exists(Db &db, const QString &sql, const QString &param, const QString &value) {
    return !db.query(sql, {{param, value}}).empty();
}

// A refused save carries an empty CardType and id 0, so callers must test the refusal before they
// use either.
CardTypeOutcome refuse(const QString &text, const QString &control) { return {Refusal::error(text, control), {}}; }
}  // namespace

CardTypeOutcome saveCardType(Db &db, const CardTypeInput &in, bool adding, qint64 recordId) {
    CardType t;
    t.code = in.code.trimmed();
    t.name = in.name.trimmed();
    if (t.code.isEmpty()) return refuse(QStringLiteral("类型编号不能为空！"), QStringLiteral("Edit1"));
    if (t.name.isEmpty()) return refuse(QStringLiteral("类型名称不能为空！"), QStringLiteral("Edit2"));
    // Duplicates are looked for only when adding, since a modified type would find its own row.
    // The editor locks code and name while modifying.
    if (adding) {
        if (exists(db, QStringLiteral("select * from [会员卡类型] where [类型编号]=:lxbh"), QStringLiteral("lxbh"), t.code))
            return refuse(QStringLiteral("该类型编号已存在！"), QStringLiteral("Edit1"));
        if (cardTypeRow(db, t.name))
            return refuse(QStringLiteral("该类型名称已存在！"), QStringLiteral("Edit2"));
    }
    // All four readers run, in this order, before the first refusal is picked, so with several bad
    // fields the user is told of the topmost.
    const FieldCheck bad = firstRefusal({
        Refusal::error(readCount(QStringLiteral("有效次数"), in.visits, t.visits), QStringLiteral("Edit3")),
        Refusal::error(readCount(QStringLiteral("有效天数"), in.days, t.days), QStringLiteral("Edit4")),
        Refusal::error(readMoney(QStringLiteral("售价"), in.price, t.price), QStringLiteral("CurrencyEdit1")),
        Refusal::error(readDiscountRate(QStringLiteral("会员折扣"), in.discount, 1, t.discount), QStringLiteral("Edit5")),
    });
    if (bad) return refuse(bad.text, bad.control);
    t.window = windowOf(in);

    Params ps{{QStringLiteral("lxbh"), t.code},
              {QStringLiteral("lxmc"), t.name},
              {QStringLiteral("yxcs"), t.visits},
              {QStringLiteral("yxts"), t.days},
              {QStringLiteral("sj"), t.price},
              {QStringLiteral("zkl"), t.discount},
              {QStringLiteral("sjd"), t.window.on},
              {QStringLiteral("sjdlx"), int(t.window.kind)},
              {QStringLiteral("sj1"), t.window.from},
              {QStringLiteral("sj2"), t.window.to},
              {QStringLiteral("sj3"), t.window.days}};
    Transaction tr(db);
    if (adding) {
        db.exec(QStringLiteral("insert into [会员卡类型] ([类型编号],[类型名称],[有效次数],[有效天数],[售价],[折扣率],"
                               "[是否有时间段],[时间段类型],[时间1],[时间2],[时间3]) "
                               "values(:lxbh,:lxmc,:yxcs,:yxts,:sj,:zkl,:sjd,:sjdlx,:sj1,:sj2,:sj3)"),
                ps);
    } else {
        // Appended only here, because the insert has no :bh placeholder.
        ps.append({QStringLiteral("bh"), recordId});
        db.exec(QStringLiteral("update [会员卡类型] set [类型编号]=:lxbh,[类型名称]=:lxmc,[有效次数]=:yxcs,"
                               "[有效天数]=:yxts,[售价]=:sj,[折扣率]=:zkl,[是否有时间段]=:sjd,[时间段类型]=:sjdlx,"
                               "[时间1]=:sj1,[时间2]=:sj2,[时间3]=:sj3 where [编号]=:bh"),
                ps);
    }
    const qint64 id = adding ? db.lastInsertId() : recordId;
    tr.commit();
    return {{}, t, id};
}

// Members refer to a type by its name, not by its 编号.
QString cardTypeInUse(Db &db, const QString &typeName) {
    if (exists(db, QStringLiteral("select * from [会员信息] where [会员类型]=:hylx"), QStringLiteral("hylx"), typeName))
        return QStringLiteral("该类型已经有会员在使用，不能删除！");
    return {};
}

// The check goes by name and the delete by id, so both must come from the same row. A refusal
// returns before deleteRow has run.
QString deleteCardType(Db &db, qint64 id, const QString &typeName) {
    Transaction tr(db);
    const QString refusal = cardTypeInUse(db, typeName);
    if (!refusal.isEmpty()) return refusal;
    deleteRow(db, kCardTypeTable, id);
    tr.commit();
    return {};
}

// An unknown code gives a default window, which is switched off.
TimeWindow readTimeWindow(Db &db, const QString &code) {
    const Rows r = db.query(QStringLiteral("select [是否有时间段],[时间段类型],[时间1],[时间2],[时间3] from [会员卡类型] "
                                           "where [类型编号]=:lxbh"),
                            {{QStringLiteral("lxbh"), code}});
    return r.empty() ? TimeWindow{} : timeWindowOf(r.first());
}

// The values follow the member order of TimeWindow: on, kind, from, to, days.
TimeWindow timeWindowOf(const Row &t) {
    return {t.boolean(QStringLiteral("是否有时间段")), WindowKind(t.integer(QStringLiteral("时间段类型"))),
            t.str(QStringLiteral("时间1")), t.str(QStringLiteral("时间2")), t.str(QStringLiteral("时间3"))};
}

QString discountText(double discount) { return plainNumber(discount); }

}  // namespace yoga
