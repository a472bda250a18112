/*
 * Writes and reads single rows of the test database for the front-desk tests. The two add
 * functions build a full set of default columns, let the caller's columns replace or extend it
 * through one merge helper, and insert the result. The readers return the first row's value, with
 * a fallback when no row matches.
 */
#include "desk.h"

#include "support/fixtures.h"

namespace yoga::desk {

namespace {
// Matches by column name, and a name not found is appended. An appended entry takes part in later
// rounds, so if extra names a column twice the last value wins.
Params merged(Params values, const Params &extra) {
    for (const Param &e : extra) {
        bool replaced = false;
        for (Param &v : values)
            if (v.name == e.name) {
                v.value = e.value;
                replaced = true;
            }
        if (!replaced) values.append(e);
    }
    return values;
}
}  // namespace

void addMember(Db &db, const QString &card, const Params &extra) {
    test::insertRow(db, QStringLiteral("会员信息"),
                    merged({{QStringLiteral("会员卡号"), card},
                            {QStringLiteral("会员姓名"), QStringLiteral("会员") + card},
                            {QStringLiteral("会员状态"), QStringLiteral("可用")},
                            {QStringLiteral("会员生日"), QStringLiteral("00-00")},
                            {QStringLiteral("移动电话"), QStringLiteral("139") + card}},
                           extra));
}

void addCardType(Db &db, const QString &name, int visits, int days, const Params &extra) {
    test::insertRow(db, QStringLiteral("会员卡类型"),
                    merged({{QStringLiteral("类型编号"), name},
                            {QStringLiteral("类型名称"), name},
                            {QStringLiteral("有效次数"), visits},
                            {QStringLiteral("有效天数"), days},
                            {QStringLiteral("折扣率"), 1.0}},
                           extra));
}

void setReminderDays(Db &db, int birthday, int expiry, int locker) {
    // There is no where clause, so every existing settings row changes and an empty table stays
    // empty.
    db.exec(QStringLiteral("update [其它设置] set [生日提醒]=:b,[会员提醒]=:m,[衣柜提醒]=:l"),
            {{QStringLiteral("b"), birthday}, {QStringLiteral("m"), expiry}, {QStringLiteral("l"), locker}});
}

qint64 scalar(Db &db, const QString &sql, const Params &params) {
    const Rows r = db.query(sql, params);
    return r.empty() ? 0 : r.first().at(0).toLongLong();
}

QVariant memberValue(Db &db, const QString &card, const QString &column) {
    const Rows r = db.query(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                            {{QStringLiteral("hykh"), card}});
    // A missing card gives a null QVariant, which a caller cannot tell from a column that is null.
    return r.empty() ? QVariant() : r.first().value(column);
}

}  // namespace yoga::desk
