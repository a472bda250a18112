#include "frontdesk/memberquery.h"

#include "data/db.h"

namespace yoga {

namespace {
// A birthday bound "mm-dd" from two small fields (digits only): an empty one
// is 0, each number written with two digits at least, so month 3, day 5
// gives 03-05 and day 99 gives 99. The bounds are compared as text: 12/1 to
// 12/99 is December, and a month above 12 is no error, it finds nobody.
QString birthdayPart(const QString &typed) {
    QString digits = typed.trimmed();
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    return digits.rightJustified(2, QLatin1Char('0'));
}
QString birthdayBound(const QString &month, const QString &day) {
    return birthdayPart(month) + QLatin1Char('-') + birthdayPart(day);
}
}  // namespace

MemberQueryFilter memberQueryFilter(const MemberQuery &q) {
    QVector<Condition> parts;
    const auto contains = [&parts](const char *column, const std::optional<QString> &text) {
        if (text) parts << Condition::contains(QString::fromUtf8(column), text->trimmed());
    };
    const auto equals = [&parts](const char *column, const std::optional<QString> &value) {
        if (value) parts << Condition::equals(QString::fromUtf8(column), value->trimmed());
    };
    // A range whose first day lies after its last holds no day: refused.
    const auto dates = [&parts](const char *column, const std::optional<MemberQuery::Dates> &d,
                                const char *fromField) -> Refusal {
        if (!d) return {};
        if (d->from.isValid() && d->to.isValid() && d->from > d->to)
            return Refusal::warning(QStringLiteral("开始日期不能大于结束日期！"), QString::fromLatin1(fromField));
        if (d->from.isValid() || d->to.isValid()) parts << Condition::dateRange(QString::fromUtf8(column), d->from, d->to);
        return {};
    };

    contains("会员卡号", q.card);
    contains("会员姓名", q.name);
    equals("会员类型", q.type);
    equals("会员状态", q.state);
    contains("移动电话", q.mobile);
    contains("固定电话", q.phone);
    if (Refusal r = dates("加入时间", q.joined, "DateEdit1")) return {{}, r};
    if (Refusal r = dates("开卡日期", q.opened, "DateEdit3")) return {{}, r};
    if (Refusal r = dates("到期日期", q.expiry, "DateEdit5")) return {{}, r};
    if (q.birthday)
        parts << Condition::textRange(QStringLiteral("会员生日"), birthdayBound(q.birthday->fromMonth, q.birthday->fromDay),
                                      birthdayBound(q.birthday->toMonth, q.birthday->toDay));
    equals("性别", q.sex);
    equals("健身教练", q.coach);
    equals("衣柜编号", q.locker);
    equals("会籍顾问", q.consultant);
    contains("健身需求", q.wishes);
    contains("备注说明", q.remark);
    return {parts.isEmpty() ? Condition() : Condition::allOf(parts), {}};
}

QStringList lockerNumbers(Db &db) {
    QStringList out;
    for (const Row &r : db.query(QStringLiteral("select [衣柜编号] from [衣柜设置] order by [编号]")).rows)
        out << r.at(0).toString();
    return out;
}

}  // namespace yoga
