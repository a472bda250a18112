#include "members/memberentry.h"

#include "access/passwordhash.h"
#include "data/db.h"
#include "data/lookups.h"
#include "data/money.h"
#include "frontdesk/checkin.h"
#include "lockers/lockerrental.h"
#include "members/renewal.h"

#include <algorithm>
#include <cmath>

namespace yoga {

namespace {
// Pads with a zero to two digits, so 3 becomes "03".
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

// A count field (empty is 0); nullopt when not a storable count.
std::optional<int> countOf(const QString &text) {
    int v = 0;
    if (!parseCount(text, v)) return std::nullopt;
    return v;
}

// The most a count field can hold: nine digits, so that what is typed can
// always be stored and added to.
constexpr int kLargestCount = 999999999;

// Tells a number that is too long from text that is no number; only the ASCII digits 0 to 9 count.
bool allDigits(const QString &text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The card's visits or days as typed: the message of a bad or too large one.
QString countRefusal(const QString &text, const QString &bad) {
    // An empty result means the text is fine. "1234567890" is all digits but above the limit, so
    // it gives kNumberTooLarge; "12a" gives the caller's own message.
    const std::optional<int> v = countOf(text);
    if (v && *v <= kLargestCount) return {};
    return allDigits(text) ? kNumberTooLarge : bad;
}

Refusal refuse(const QString &text, bool errorIcon, const QString &control) {
    return errorIcon ? Refusal::error(text, control) : Refusal::warning(text, control);
}

QStringList names(Db &db, const QString &sql) {
    QStringList out;
    for (const Row &r : db.query(sql).rows) out << r.at(0).toString();
    return out;
}
// The values both the new row and a change write; an empty password stays empty.
Params personalParams(const MemberEntry &e, const QString &birthday) {
    // Shared by the insert and the update, so the names here must match the placeholders in both
    // statements. addMember appends the values that only a new row has.
    const QString password = e.password.trimmed();
    return {{QStringLiteral("hykh"), e.card.trimmed()},
            {QStringLiteral("hyxm"), e.name.trimmed()},
            {QStringLiteral("yddh"), e.mobile.trimmed()},
            {QStringLiteral("gddh"), e.phone.trimmed()},
            {QStringLiteral("jrsj"), e.joined},
            {QStringLiteral("hymm"), password.isEmpty() ? QString() : PasswordHash(password)},
            {QStringLiteral("hysr"), birthday},
            {QStringLiteral("xb"), e.sex.trimmed()},
            {QStringLiteral("xxly"), e.source.trimmed()},
            {QStringLiteral("zjmc"), e.idName.trimmed()},
            {QStringLiteral("zjhm"), e.idNumber.trimmed()},
            {QStringLiteral("jsjl"), e.coach.trimmed()},
            {QStringLiteral("hjgw"), e.consultant.trimmed()},
            {QStringLiteral("jsxq"), e.wishes.trimmed()},
            {QStringLiteral("bzsm"), e.remark.trimmed()},
            {QStringLiteral("hyzp"), e.photo.trimmed()}};
}
}  // namespace

// Goes from the single fields to the pair: month range, day range, one part missing, then days the
// month lacks. Text is set only when all of them pass.
Birthday parseBirthday(const QString &month, const QString &day) {
    Birthday b;
    const std::optional<int> m = countOf(month), d = countOf(day);
    // 0 passes here, because an empty month is valid as long as the day is empty too.
    if (!m || *m > 12) {
        b.refusal = refuse(QStringLiteral("请输入正确的会员生日！"), false, QStringLiteral("Edit9"));
        return b;
    }
    if (!d || *d > 31) {
        b.refusal = refuse(QStringLiteral("请输入正确的会员生日！"), false, QStringLiteral("Edit10"));
        return b;
    }
    const QString text = two(*m) + QStringLiteral("-") + two(*d);
    const QString bad = QStringLiteral("会员生日“") + text + QStringLiteral("”不合法！");
    // True when exactly one part is missing: month 5 with an empty day gives "05-00" and is
    // refused. Both empty passes and is stored as "00-00".
    if ((*m == 0) != (*d == 0)) {
        b.refusal = refuse(bad, false, QStringLiteral("Edit9"));
        b.refusal.clear = {QStringLiteral("Edit9"), QStringLiteral("Edit10")};
        return b;
    }
    // Here both parts are zero or both are set. The day field is named because the month alone was
    // valid; 04-31 ends here, for example.
    if ((*m == 2 && *d > 28) || ((*m == 4 || *m == 6 || *m == 9 || *m == 11) && *d == 31)) {
        b.refusal = refuse(bad, false, QStringLiteral("Edit10"));
        return b;
    }
    b.text = text;
    return b;
}

EntryRefusal checkMemberEntry(Db &db, const MemberEntry &e, bool adding, const QDate &today,
                              const SmsLoginTest &smsLoginMissing) {
    if (e.card.trimmed().isEmpty()) return refuse(QStringLiteral("会员卡号不能为空！"), true, QStringLiteral("Edit1"));
    if (e.name.trimmed().isEmpty()) return refuse(QStringLiteral("会员姓名不能为空！"), true, QStringLiteral("Edit2"));
    if (e.type.trimmed().isEmpty()) return refuse(QStringLiteral("会员类型不能为空！"), true, QStringLiteral("ComboBox1"));
    if (e.password.trimmed() != e.confirm.trimmed())
        return refuse(QStringLiteral("两次输入的密码不相同，请重新输入！"), false, QStringLiteral("Edit7"));
    if (adding) {
        if (memberRow(db, e.card.trimmed()))
            return refuse(QStringLiteral("该会员卡号已存在！"), true, QStringLiteral("Edit1"));
        double price = 0;
        if (!parseMoney(e.price, price))
            return refuse(QStringLiteral("请输入正确的售价！"), false, QStringLiteral("CurrencyEdit1"));
        if (price != 0 && smsLoginMissing && smsLoginMissing()) {
            EntryRefusal r = refuse(QStringLiteral("请先登录再发短信！"), false, QString());
            r.shown = true;
            return r;
        }
    }
    const Birthday b = parseBirthday(e.birthMonth, e.birthDay);
    if (b.refusal) return b.refusal;
    if (Refusal r = dateRefusal(e.joined, QStringLiteral("加入时间"), QStringLiteral("DateEdit1"))) return r;
    if (adding) {
        const QString visits = countRefusal(e.visits, QStringLiteral("请输入正确的有效次数！"));
        if (!visits.isEmpty()) return refuse(visits, false, QStringLiteral("Edit5"));
        QString days = countRefusal(e.days, QStringLiteral("请输入正确的有效天数！"));
        // the expiry the card opens with must be a date that can be stored
        if (days.isEmpty() && !storableDate(today, *countOf(e.days))) days = kNumberTooLarge;
        if (!days.isEmpty()) return refuse(days, false, QStringLiteral("Edit6"));
        if (e.openCard) {
            const std::optional<CardTypeDefaults> type = cardTypeDefaults(db, e.type);
            if (type && !storableDate(today, type->days)) return refuse(kNumberTooLarge, false, QStringLiteral("ComboBox1"));
        }
    }
    return {};
}

// Gives nullopt when no card type has this name; callers have to choose their own fallback.
std::optional<CardTypeDefaults> cardTypeDefaults(Db &db, const QString &typeName) {
    const std::optional<Row> t = cardTypeRow(db, typeName.trimmed());
    if (!t) return std::nullopt;
    return CardTypeDefaults{int(t->integer(QStringLiteral("有效次数"))), int(t->integer(QStringLiteral("有效天数"))),
                            roundMoney(t->real(QStringLiteral("售价")))};
}

// The member row must already be in the table, so addMember calls this after its insert and in the
// same transaction.
void openCardAtEntry(Db &db, const QString &card, const QString &typeName, const QDate &today) {
    // The type's day count, not the member's: the entry may have typed other days.
    const std::optional<CardTypeDefaults> type = cardTypeDefaults(db, typeName);
    OpenCardOnFirstVisit(db, card, today, type ? type->days : 0);
}

// Reads the old points and writes back the sum, so it belongs inside the caller's transaction; it
// opens none of its own.
int ReferralPoints(Db &db, const QString &referrerCard, double price) {
    const std::optional<Row> s = otherSettingsRow(db);
    // Both taken as whole numbers, halves to even (the default rounding mode).
    const qint64 perPoint = s ? qint64(std::nearbyint(s->real(QStringLiteral("介绍积分")))) : 0;
    // Also covers missing settings and guards the division below; a setting of 0.5 rounds to 0 and
    // ends here.
    if (perPoint == 0) return 0;
    // Whole-number division drops the rest: a price of 298.5 rounds to 298, and at 10 yuan per
    // point that gives 29 points.
    const qint64 added = qint64(std::nearbyint(price)) / perPoint;
    const Rows m = db.query(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]=:hykh"),
                            {{QStringLiteral("hykh"), referrerCard}});
    const qint64 old = m.empty() ? 0 : m.first().integer(QStringLiteral("会员积分"));
    db.exec(QStringLiteral("update [会员信息] set [会员积分]=:hyjf where [会员卡号]=:hykh"),
            {{QStringLiteral("hyjf"), old + added}, {QStringLiteral("hykh"), referrerCard}});
    return int(added);
}

EntrySaved addMember(Db &db, const MemberEntry &e, const QString &operatorName, const QDateTime &now,
                     const SmsLoginTest &smsLoginMissing) {
    EntrySaved out;
    // The date is taken from now, the same moment used below for the opening and the payment row.
    out.refusal = checkMemberEntry(db, e, true, now.date(), smsLoginMissing);
    if (out.refusal) return out;
    double price = 0;
    // The result needs no test, because the check above has already parsed this text.
    parseMoney(e.price, price);
    out.birthday = parseBirthday(e.birthMonth, e.birthDay).text;
    const QString card = e.card.trimmed();

    Transaction t(db);
    // The opening and expiry dates go in as invalid dates even when the card is to be opened at
    // once; openCardAtEntry fills them in afterwards. Spending, visits made, points and balance
    // start at zero.
    db.exec(QStringLiteral(
                "insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[移动电话],[固定电话],[加入时间],[开卡日期],"
                "[到期日期],[会员状态],[会员密码],[会员生日],[性别],[结帐方式],[信息来源],[证件名称],[证件号码],"
                "[健身教练],[衣柜编号],[会籍顾问],[健身需求],[介绍人],[介绍人卡号],[备注说明],[会员照片],[消费总额],"
                "[刷卡次数],[会员积分],[卡内余额],[有效次数],[有效天数],[售价])"
                " values(:hykh,:hyxm,:hylx,:yddh,:gddh,:jrsj,:kkrq,:dqrq,:hyzt,:hymm,:hysr,:xb,:jzfs,:xxly,:zjmc,:zjhm,"
                ":jsjl,:ygbh,:hjgw,:jsxq,:jsr,:jsrkh,:bzsm,:hyzp,:xfze,:skcs,:hyjf,:knye,:yxcs,:yxts,:sj)"),
            personalParams(e, out.birthday) + Params{{QStringLiteral("hylx"), e.type.trimmed()},
                                                     {QStringLiteral("kkrq"), QDate()},
                                                     {QStringLiteral("dqrq"), QDate()},
                                                     {QStringLiteral("hyzt"), QStringLiteral("可用")},
                                                     {QStringLiteral("jzfs"), e.payMethod.trimmed()},
                                                     {QStringLiteral("ygbh"), e.locker.trimmed()},
                                                     {QStringLiteral("jsr"), e.referrer.trimmed()},
                                                     {QStringLiteral("jsrkh"), e.referrerCard.trimmed()},
                                                     {QStringLiteral("xfze"), 0.0},
                                                     {QStringLiteral("skcs"), 0},
                                                     {QStringLiteral("hyjf"), 0},
                                                     {QStringLiteral("knye"), 0.0},
                                                     {QStringLiteral("yxcs"), *countOf(e.visits)},
                                                     {QStringLiteral("yxts"), *countOf(e.days)},
                                                     {QStringLiteral("sj"), price}});
    if (e.openCard) openCardAtEntry(db, card, e.type, now.date());
    // A price of 0 books no payment, so the journal gets no empty row.
    if (price != 0)
        insertPaymentRow(db, {now, card, e.name.trimmed(), price, 0, price, QStringLiteral("续费等级：") + e.type.trimmed(),
                              e.payMethod, operatorName, QStringLiteral("添加会员时续费")});
    const QString locker = e.locker.trimmed();
    // A locker taken in the meantime does not stop the save: the member is still added and the
    // locker is reported in the outcome for the window to mention.
    if (applyLockerReservation(db, locker, card, e.name.trimmed(), e.type.trimmed()) == Reservation::NotFree)
        out.lockerNotRented = locker;
    // The referrer's name decides whether points are given, the referrer's card who gets them.
    // This runs before the commit, so the points and the new member are stored together.
    if (!e.referrer.trimmed().isEmpty()) ReferralPoints(db, e.referrerCard.trimmed(), price);
    t.commit();
    // Set only after the commit, so a refused save reports a price of 0.
    out.price = price;
    return out;
}

// Finds the row by the trimmed card number, so a new number cannot be given here; that is the work
// of CardChangeCascade. Card type, locker, payment method, referrer, visits and days are left as
// stored, even if the entry holds other values.
EntrySaved modifyMember(Db &db, const MemberEntry &e) {
    EntrySaved out;
    out.refusal = checkMemberEntry(db, e, false, QDate());
    if (out.refusal) return out;
    out.birthday = parseBirthday(e.birthMonth, e.birthDay).text;
    // Empty boxes keep the stored password: it is never shown, so it cannot be retyped.
    const QString setPassword = e.password.trimmed().isEmpty() ? QString() : QStringLiteral("[会员密码]=:hymm,");
    Transaction t(db);
    // Put together from pieces so that the password column can be left out; the trailing comma
    // belongs to that optional piece.
    db.exec(QStringLiteral("update [会员信息] set [会员姓名]=:hyxm,[移动电话]=:yddh,[固定电话]=:gddh,[加入时间]=:jrsj,") +
                setPassword +
                QStringLiteral("[会员生日]=:hysr,[性别]=:xb,[信息来源]=:xxly,[证件名称]=:zjmc,[证件号码]=:zjhm,"
                               "[健身教练]=:jsjl,[会籍顾问]=:hjgw,[健身需求]=:jsxq,[备注说明]=:bzsm,[会员照片]=:hyzp "
                               "where [会员卡号]=:hykh"),
            personalParams(e, out.birthday));
    t.commit();
    return out;
}

// Listed by 编号, not by name.
QStringList cardTypeNames(Db &db) {
    return names(db, QStringLiteral("select [类型名称] from [会员卡类型] order by [编号]"));
}

}  // namespace yoga
