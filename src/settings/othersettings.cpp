/*
 * Converts the row of 其它设置 to and from OtherSettings and words the points rate line.
 * saveOtherSettings parses the typed fields, stops at a refusal before touching the database, and
 * otherwise updates the row in one transaction. On success it hands back the parsed values, so the
 * caller gets numbers where it passed texts.
 */
#include "settings/othersettings.h"

#include "data/db.h"
#include "settings/typedinput.h"

namespace yoga {

OtherSettings otherSettingsFromRow(const Row &r) {
    OtherSettings s;
    s.referralRate = r.real(QStringLiteral("介绍积分"));
    s.consumptionRate = r.real(QStringLiteral("消费积分"));
    s.pointsPerUnit = int(r.integer(QStringLiteral("使用积分")));
    s.daysPerUnit = int(r.integer(QStringLiteral("兑换会籍")));
    s.lockerDays = int(r.integer(QStringLiteral("衣柜提醒")));
    s.memberDays = int(r.integer(QStringLiteral("会员提醒")));
    s.birthdayDays = int(r.integer(QStringLiteral("生日提醒")));
    s.dailyReminders = r.boolean(QStringLiteral("每日提醒"));
    s.unattended = r.boolean(QStringLiteral("无人值守"));
    return s;
}

OtherSettingsOutcome saveOtherSettings(Db &db, const OtherSettingsInput &in) {
    OtherSettings s;
    s.dailyReminders = in.dailyReminders;
    s.unattended = in.unattended;
    // Each reader returns its refusal text and puts the number into s, so s is complete only when
    // none refuses. The order of the entries decides which field is reported: with both 消费积分 and
    // 衣柜提醒 unreadable, the refusal names CurrencyEdit2.
    const FieldCheck bad = firstRefusal({
        Refusal::error(readMoney(QStringLiteral("介绍积分"), in.referralRate, s.referralRate), QStringLiteral("CurrencyEdit1")),
        Refusal::error(readMoney(QStringLiteral("消费积分"), in.consumptionRate, s.consumptionRate), QStringLiteral("CurrencyEdit2")),
        Refusal::error(readCount(QStringLiteral("使用积分"), in.pointsPerUnit, s.pointsPerUnit), QStringLiteral("Edit1")),
        Refusal::error(readCount(QStringLiteral("兑换会籍"), in.daysPerUnit, s.daysPerUnit), QStringLiteral("Edit2")),
        Refusal::error(readCount(QStringLiteral("衣柜提醒"), in.lockerDays, s.lockerDays), QStringLiteral("Edit3")),
        Refusal::error(readCount(QStringLiteral("会员提醒"), in.memberDays, s.memberDays), QStringLiteral("Edit4")),
        Refusal::error(readCount(QStringLiteral("生日提醒"), in.birthdayDays, s.birthdayDays), QStringLiteral("Edit5")),
    });
    if (bad) return {Refusal::error(bad.text, bad.control), {}};

    // Opened only after the checks, so a refused field never starts a transaction.
    Transaction tr(db);
    // There is no where clause, because the settings are a single row; the count of changed rows
    // shows whether that row exists.
    const int changed = db.exec(
        QStringLiteral("update [其它设置] set [介绍积分]=:jsjf,[消费积分]=:xfjf,[使用积分]=:syjf,[兑换会籍]=:dhhj,"
                       "[衣柜提醒]=:ygtx,[会员提醒]=:hytx,[生日提醒]=:srtx,[每日提醒]=:mrtx,[无人值守]=:wrzs"),
        {{QStringLiteral("jsjf"), s.referralRate},
         {QStringLiteral("xfjf"), s.consumptionRate},
         {QStringLiteral("syjf"), s.pointsPerUnit},
         {QStringLiteral("dhhj"), s.daysPerUnit},
         {QStringLiteral("ygtx"), s.lockerDays},
         {QStringLiteral("hytx"), s.memberDays},
         {QStringLiteral("srtx"), s.birthdayDays},
         {QStringLiteral("mrtx"), s.dailyReminders},
         {QStringLiteral("wrzs"), s.unattended}});
    // Leaves without a commit. Without this test an empty table would look like a successful save.
    if (changed == 0) return {Refusal::error(QStringLiteral("设置保存失败：数据库中没有其它设置记录！")), {}};
    tr.commit();
    return {{}, s};
}

// For example, 100 and 7 give "使用100积分可换7天会籍".
QString pointsRateText(int pointsPerUnit, int daysPerUnit) {
    return QStringLiteral("使用") + QString::number(pointsPerUnit) + QStringLiteral("积分可换") +
           QString::number(daysPerUnit) + QStringLiteral("天会籍");
}

}  // namespace yoga
