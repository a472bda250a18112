/*
 * Turns the criteria given in a member query into one condition for the member list. Each
 * criterion adds its part to a shared list, and the parts are joined at the end. The first range
 * that cannot be used ends the work at once with an empty condition, so a caller has to look at
 * the refusal before using the condition. The locker numbers are a separate, direct read.
 */
#include "frontdesk/memberquery.h"

#include "data/db.h"

namespace yoga {

namespace {
// A birthday bound "mm-dd" from two small fields; nullopt when a part is no
// month or day (a field out of range, or more than two digits).
std::optional<QString> birthdayBound(const QString &month, const QString &day) {
    bool okMonth = true, okDay = true;
    // An empty field becomes 0 and passes the check below, so month 3 with no day gives "03-00",
    // which sorts before "03-01".
    const int m = month.trimmed().isEmpty() ? 0 : month.trimmed().toInt(&okMonth);
    const int d = day.trimmed().isEmpty() ? 0 : day.trimmed().toInt(&okDay);
    if (!okMonth || !okDay || m < 0 || m > 12 || d < 0 || d > 31) return std::nullopt;
    // Two padded digits a part make text order follow the calendar: "03-05" sorts before "11-01",
    // while "3-5" would sort after it.
    return QStringLiteral("%1-%2").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
}
}  // namespace

MemberQueryFilter memberQueryFilter(const MemberQuery &q) {
    QVector<Condition> parts;
    const auto contains = [&parts](const char *column, const std::optional<QString> &text) {
        if (text) parts << Condition::contains(QString::fromUtf8(column), text->trimmed());
    };
    const auto equals = [&parts](const char *column, const std::optional<QString> &value) {
        // Presence alone counts: a ticked criterion with an empty text still adds its part.
        if (value) parts << Condition::equals(QString::fromUtf8(column), value->trimmed());
    };
    // A range whose first day lies after its last holds no day: refused.
    const auto dates = [&parts](const char *column, const std::optional<MemberQuery::Dates> &d,
                                const char *fromField) -> Refusal {
        if (!d) return {};
        if (d->from.isValid() && d->to.isValid() && d->from > d->to)
            return Refusal::warning(QStringLiteral("开始日期不能大于结束日期！"), QString::fromLatin1(fromField));
        // With both ends missing no part is added, so the ticked criterion restricts nothing.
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
    if (q.birthday) {
        const std::optional<QString> from = birthdayBound(q.birthday->fromMonth, q.birthday->fromDay);
        const std::optional<QString> to = birthdayBound(q.birthday->toMonth, q.birthday->toDay);
        // When both bounds are bad the first one is named, since Edit7 is chosen only if the lower
        // bound was readable.
        if (!from || !to)
            return {{}, Refusal::warning(QStringLiteral("请输入正确的会员生日！"), from ? QStringLiteral("Edit7")
                                                                                   : QStringLiteral("Edit5"))};
        parts << Condition::textRange(QStringLiteral("会员生日"), *from, *to);
    }
    equals("性别", q.sex);
    equals("健身教练", q.coach);
    equals("衣柜编号", q.locker);
    equals("会籍顾问", q.consultant);
    contains("健身需求", q.wishes);
    contains("备注说明", q.remark);
    // Without parts a default condition is returned instead of joining an empty list.
    return {parts.isEmpty() ? Condition() : Condition::allOf(parts), {}};
}

QStringList lockerNumbers(Db &db) {
    QStringList out;
    for (const Row &r : db.query(QStringLiteral("select [衣柜编号] from [衣柜设置] order by [编号]")).rows)
        out << r.at(0).toString();
    return out;
}

}  // namespace yoga
