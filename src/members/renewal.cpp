#include "members/renewal.h"

#include "data/db.h"
#include "data/lookups.h"
#include "data/money.h"
#include "frontdesk/checkin.h"

#include <climits>
#include <cmath>

namespace yoga {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kNoDayLimit = QStringLiteral("不限天数");
const QString kBadDate = QStringLiteral("日期格式不正确！");

// Text that is no real date in this format, such as 2023-02-30, gives an invalid QDate, which
// shifted turns into a refusal.
QDate textDate(const QString &s) { return QDate::fromString(s.trimmed(), kDateFormat); }

QString opensIn(qint64 days) { return QStringLiteral("开卡") + QString::number(days) + QStringLiteral("天后"); }

// A base date + days, or the refusal when either is unusable.
QString shifted(const QString &base, qint64 days, QString &refusal) {
    const QDate d = textDate(base);
    if (!storableDate(d)) {
        refusal = kBadDate;
        return {};
    }
    if (!storableDate(d, days)) {
        refusal = kNumberTooLarge;
        return {};
    }
    return d.addDays(days).toString(kDateFormat);
}

// Compares texts, not dates: zero-padded year-month-day sorts in calendar order. The expiry day
// itself still counts as valid, so 2024-05-10 is expired from 2024-05-11 on. An empty expiry never
// expires.
bool expired(const QString &expiry, const QDate &today) {
    return !expiry.trimmed().isEmpty() && expiry.trimmed() < today.toString(kDateFormat);
}

// The prompt's dates, when the old expiry has passed.
void askPrompt(PaymentPlan &p, const QString &expiry, int days, const QDate &today) {
    p.prompt = true;
    p.cardDays = days;
    // With an old expiry of 2024-03-01, 30 days and today 2024-04-10, the prompt offers 2024-03-31
    // and 2024-05-10. The second date is worked out only if the first succeeded, so a refusal from
    // the old expiry keeps its own message.
    p.fromOldExpiry = shifted(expiry, days, p.refusal.text);
    if (p.refusal.text.isEmpty()) p.fromToday = shifted(today.toString(kDateFormat), days, p.refusal.text);
}

// Where a renewal by type leaves the expiry; written says whether to store it.
struct ExpiryChoice {
    bool written = false;
    QString value;  // empty: Null
};

// The order of the cases matters: a type without a day limit wins over everything, then the
// prompt's choice, then a running expiry, and last the cards that have none. The plan calls this
// for the refusal and the save calls it again for the value, so both judge the same input by the
// same rules.
ExpiryChoice renewalExpiry(const RenewalByTypeInput &in, const CardTerms &t, const PaymentPlan &plan,
                           const QDate &today, QString &refusal) {
    const QString open = in.common.openDate.trimmed();
    const QString expiry = in.common.expiryDate.trimmed();
    // Clearing is requested only when the card has an opening or an expiry date; otherwise the
    // stored expiry is left untouched.
    if (t.days == 0) return {!open.isEmpty() || !expiry.isEmpty(), {}};  // no day limit: no expiry
    if (plan.prompt) return {true, in.base == ExpiryBase::OldExpiry ? plan.fromOldExpiry : plan.fromToday};
    // A change of level counts the new days from the opening, a plain renewal from the running
    // expiry. For a card opened 2023-01-01 that expires 2023-03-01, a 90-day type gives 2023-04-01
    // on a change of level and 2023-05-30 on a renewal.
    if (!expiry.isEmpty())
        return {true, shifted(in.changeLevel && !open.isEmpty() ? open : expiry, t.days, refusal)};
    if (open.isEmpty()) return {};  // set at opening, from the new day count
    // An opened card without an expiry keeps none on a change of level: counted
    // from its opening, a card opened long ago would be expired once paid for.
    if (in.changeLevel) return {};
    // What remains is an opened card without an expiry on a plain renewal, which starts counting
    // today.
    return {true, shifted(today.toString(kDateFormat), t.days, refusal)};
}

// An empty text is passed on as a null QDate, the form in which no expiry is handed over.
void writeExpiry(Db &db, const QString &card, const QString &expiry) {
    SetMemberExpiry(db, card, expiry.isEmpty() ? QDate() : textDate(expiry));
}

PaymentOutcome refusedWith(const QString &refusal) {
    PaymentOutcome o;
    o.refusal.text = refusal;
    return o;
}

PaymentRow journalRow(const PaymentCommon &c, double amount, double paid, const QString &note) {
    PaymentRow r;
    r.date = c.now;
    r.card = c.card.trimmed();
    r.name = c.name.trimmed();
    r.amount = roundMoney(amount);
    r.paid = roundMoney(paid);
    // Taken from the two rounded figures, so that amount, paid and discount agree within the row.
    // Renewals pass the fee as both amount and paid and so get a discount of 0.
    r.discount = roundMoney(r.amount - r.paid);
    r.note = note;
    r.payMethod = c.payMethod.trimmed();
    r.operatorName = c.operatorName;
    r.remark = c.remark.trimmed();
    return r;
}
}  // namespace

QString paymentRefusal(const PaymentCommon &c) {
    if (c.card.trimmed().isEmpty()) return QStringLiteral("请选择会员！");
    if (c.smsOnTopUp && c.smsLoginState == QStringLiteral("未登录")) return QStringLiteral("请先登录再发短信！");
    return {};
}

CardTerms lookupCardTerms(Db &db, const QString &typeName) {
    const std::optional<Row> row = cardTypeRow(db, typeName.trimmed());
    if (!row) return {};
    return {int(row->integer(QStringLiteral("有效天数"))), int(row->integer(QStringLiteral("有效次数"))),
            row->real(QStringLiteral("售价"))};
}

MemberCounters readMemberCounters(Db &db, const QString &card) {
    const std::optional<Row> row = memberRow(db, card.trimmed());
    if (!row) return {};
    return {int(row->integer(QStringLiteral("有效天数"))), int(row->integer(QStringLiteral("有效次数"))),
            row->real(QStringLiteral("卡内余额"))};
}

// Rounds to money first and to whole yuan second. Under the default rounding mode 2.5 becomes 2
// and 3.5 becomes 4.
double wholeYuan(double yuan) { return std::nearbyint(roundMoney(yuan)); }

// The reason for a failure is dropped here; callers that need the message go through shifted.
QString addDaysText(const QString &date, int days) {
    QString refusal;
    return shifted(date, days, refusal);
}

// An unopened card or a change of level is charged the difference between the new price and what
// the card cost; a plain renewal pays the full price. With a type at 1200 and a card price of 800
// the fee is 400 in the first two cases and 1200 in the third.
RenewalPreview renewalPreview(const CardTerms &t, const QString &openDate, const QString &expiryDate,
                              bool changeLevel, double cardPrice, const QDate &today) {
    RenewalPreview p;
    p.visits = t.visits == 0 ? QStringLiteral("不限次数") : QString::number(t.visits) + QStringLiteral("次");
    const QString open = openDate.trimmed();
    const QString expiry = expiryDate.trimmed();
    if (open.isEmpty()) {
        p.expiry = t.days == 0 ? kNoDayLimit : opensIn(t.days);
        p.fee = roundMoney(t.price - cardPrice);
    } else if (changeLevel) {
        // without an expiry the card keeps none
        p.expiry = t.days == 0 || expiry.isEmpty() ? kNoDayLimit : addDaysText(open, t.days);
        p.fee = roundMoney(t.price - cardPrice);
    } else {
        // an opened card without an expiry counts on from today
        p.expiry = t.days == 0 ? kNoDayLimit
                               : addDaysText(expiry.isEmpty() ? today.toString(kDateFormat) : expiry, t.days);
        p.fee = roundMoney(t.price);
    }
    return p;
}

// An unopened card shows a day count, since its expiry is not fixed yet: 30 stored days plus 60
// bought show 开卡90天后. The sums are widened to 64 bits before adding, because this runs on typed
// numbers that no plan has checked.
CustomPreview customRenewalPreview(const MemberCounters &stored, int days, int visits, const QString &openDate,
                                   const QString &expiryDate) {
    CustomPreview p;
    if (openDate.trimmed().isEmpty())
        p.expiry = opensIn(qint64(stored.days) + days);
    else if (!expiryDate.trimmed().isEmpty())
        p.expiry = addDaysText(expiryDate, days);
    else
        p.expiry = kNoDayLimit;
    p.visits = QString::number(qint64(stored.visits) + visits) + QStringLiteral("次");
    return p;
}

// Writes nothing. The checks run from cheap to costly, and the first refusal ends the plan, so the
// terms are looked up only once a member and a type are given.
PaymentPlan planRenewalByType(Db &db, const RenewalByTypeInput &in) {
    PaymentPlan p;
    p.refusal.text = paymentRefusal(in.common);
    if (!p.refusal.text.isEmpty()) return p;
    if (in.newType.trimmed().isEmpty()) {
        p.refusal.text = QStringLiteral("请选择会员类型！");
        return p;
    }
    const CardTerms t = lookupCardTerms(db, in.newType);
    const QDate today = in.common.now.date();
    p.cardDays = t.days;
    p.remark = QStringLiteral("由以前的") + in.common.memberType.trimmed() + QStringLiteral("更换成") +
               in.newType.trimmed();
    // Only an expiry that has passed leaves a choice of base. A type without a day limit needs no
    // prompt, as it will have no expiry at all.
    if (t.days != 0 && expired(in.common.expiryDate, today)) {
        askPrompt(p, in.common.expiryDate, t.days, today);
        return p;
    }
    // The resulting date is discarded; the call is made for the refusal it may set, so that a bad
    // date or too many days shows up before the save.
    renewalExpiry(in, t, p, today, p.refusal.text);
    return p;
}

PaymentPlan planCustomRenewal(Db &db, const CustomRenewalInput &in) {
    PaymentPlan p;
    p.refusal.text = paymentRefusal(in.common);
    if (!p.refusal.text.isEmpty()) return p;
    const MemberCounters stored = readMemberCounters(db, in.common.card);
    // Both sums are tested in 64 bits, where they cannot wrap. CustomRenewal later adds the same
    // figures as plain int and relies on this test having passed.
    if (in.days < 0 || in.visits < 0 || qint64(stored.days) + in.days > INT_MAX ||
        qint64(stored.visits) + in.visits > INT_MAX) {
        p.refusal.text = kNumberTooLarge;
        return p;
    }
    const QDate today = in.common.now.date();
    const QString type = in.common.memberType.trimmed();
    p.cardDays = in.days;
    p.remark = QStringLiteral("由以前的") + type + QStringLiteral("更换成") + type;
    const QString expiry = in.common.expiryDate.trimmed();
    // An expired card gets both dates for the prompt. A running expiry is shifted only to see
    // whether the result can be stored. An unopened card has no date to shift, so its stored and
    // added days together are tried from today.
    if (expired(expiry, today))
        askPrompt(p, expiry, in.days, today);
    else if (!expiry.isEmpty())
        shifted(expiry, in.days, p.refusal.text);
    else if (in.common.openDate.trimmed().isEmpty() && !storableDate(today, qint64(stored.days) + in.days))
        p.refusal.text = kNumberTooLarge;  // the expiry it will open with
    return p;
}

// Only the shared refusals apply. The database parameter is not used; it keeps the signature in
// line with the other plans.
PaymentPlan planTopUp(Db &, const TopUpInput &in) {
    PaymentPlan p;
    p.refusal.text = paymentRefusal(in.common);
    return p;
}

// Opens no transaction of its own: the saves call it inside theirs, so the journal row and the
// member's new values are stored together or not at all. Amounts are rounded again here, which
// also covers a row that was not built by journalRow.
void insertPaymentRow(Db &db, const PaymentRow &r) {
    db.exec(QStringLiteral("insert into [会员充值] ([充值日期],[会员卡号],[会员姓名],[充值金额],[优惠金额],[实际存入金额],"
                           "[充值说明],[结帐方式],[操作员],[备注]) values (:czrq,:hykh,:hyxm,:czje,:yhje,:sjcrje,"
                           ":czsm,:jzfs,:czy,:bz)"),
            {{QStringLiteral("czrq"), r.date},
             {QStringLiteral("hykh"), r.card},
             {QStringLiteral("hyxm"), r.name},
             {QStringLiteral("czje"), roundMoney(r.amount)},
             {QStringLiteral("yhje"), roundMoney(r.discount)},
             {QStringLiteral("sjcrje"), roundMoney(r.paid)},
             {QStringLiteral("czsm"), r.note},
             {QStringLiteral("jzfs"), r.payMethod},
             {QStringLiteral("czy"), r.operatorName},
             {QStringLiteral("bz"), r.remark}});
}

// Plans anew from the input instead of taking an earlier plan from the caller. The card takes over
// the new type's days, visits and price as they are; what was left of the old counters is
// replaced, not added to.
PaymentOutcome RenewByCardType(Db &db, const RenewalByTypeInput &in) {
    const PaymentPlan plan = planRenewalByType(db, in);
    if (!plan.refusal.text.isEmpty()) return refusedWith(plan.refusal.text);
    PaymentOutcome o;
    const CardTerms t = lookupCardTerms(db, in.newType);
    // Still ahead of the transaction, so a refusal at this point returns with nothing written.
    const ExpiryChoice e = renewalExpiry(in, t, plan, in.common.now.date(), o.refusal.text);
    if (!o.refusal.text.isEmpty()) return o;
    const QString card = in.common.card.trimmed();
    o.expiryWritten = e.written;
    o.expiry = e.value;
    o.typeWritten = true;
    o.type = in.newType.trimmed();
    o.days = t.days;
    o.visitsWritten = true;
    o.visits = t.visits;
    o.price = t.price;
    o.smsAmount = roundMoney(in.fee);
    o.row = journalRow(in.common, in.fee, in.fee, kRenewalByTypeNote + o.type);

    Transaction tx(db);
    if (e.written) writeExpiry(db, card, e.value);
    db.exec(QStringLiteral("update [会员信息] set [会员类型]=:hylx,[有效天数]=:yxts,[有效次数]=:yxcs,[售价]=:sj "
                           "where [会员卡号]=:hykh"),
            {{QStringLiteral("hylx"), o.type},
             {QStringLiteral("yxts"), t.days},
             {QStringLiteral("yxcs"), t.visits},
             {QStringLiteral("sj"), roundMoney(t.price)},
             {QStringLiteral("hykh"), card}});
    insertPaymentRow(db, o.row);
    tx.commit();
    return o;
}

// Adds to the stored counters and leaves the card type and its price alone: 10 stored visits and 5
// bought give 15. A card without an expiry keeps none, because expiryWritten then stays false.
PaymentOutcome CustomRenewal(Db &db, const CustomRenewalInput &in) {
    const PaymentPlan plan = planCustomRenewal(db, in);
    if (!plan.refusal.text.isEmpty()) return refusedWith(plan.refusal.text);
    PaymentOutcome o;
    const QString card = in.common.card.trimmed();
    const QString expiry = in.common.expiryDate.trimmed();
    if (plan.prompt) {
        o.expiryWritten = true;
        o.expiry = in.base == ExpiryBase::OldExpiry ? plan.fromOldExpiry : plan.fromToday;
    } else if (!expiry.isEmpty()) {
        o.expiryWritten = true;
        // The plan has already tried this same sum and would have refused it, so the empty text
        // that addDaysText gives on failure is not expected here.
        o.expiry = addDaysText(expiry, in.days);
    }
    const MemberCounters stored = readMemberCounters(db, card);
    o.days = stored.days + in.days;
    o.visitsWritten = true;
    o.visits = stored.visits + in.visits;
    o.smsAmount = roundMoney(in.fee);
    o.row = journalRow(in.common, in.fee, in.fee, kCustomRenewalNote);

    Transaction tx(db);
    if (o.expiryWritten) writeExpiry(db, card, o.expiry);
    db.exec(QStringLiteral("update [会员信息] set [有效天数]=:yxts,[有效次数]=:yxcs where [会员卡号]=:hykh"),
            {{QStringLiteral("yxts"), o.days}, {QStringLiteral("yxcs"), o.visits}, {QStringLiteral("hykh"), card}});
    insertPaymentRow(db, o.row);
    tx.commit();
    return o;
}

// The credit raises the balance, while the paid sum goes only into the journal. With a balance of
// 50, a credit of 500 and 450 paid, the balance becomes 550 and the row holds 500, 450 and a
// discount of 50.
PaymentOutcome StoredValueTopUp(Db &db, const TopUpInput &in) {
    const PaymentPlan plan = planTopUp(db, in);
    if (!plan.refusal.text.isEmpty()) return refusedWith(plan.refusal.text);
    PaymentOutcome o;
    const QString card = in.common.card.trimmed();
    o.balanceWritten = true;
    // Rounded once more after adding, so that binary fractions do not build up in the balance over
    // many top-ups.
    o.balance = roundMoney(readMemberCounters(db, card).balance + roundMoney(in.credit));
    o.smsAmount = roundMoney(in.credit);
    o.row = journalRow(in.common, in.credit, in.paid, kTopUpNote);

    Transaction tx(db);
    db.exec(QStringLiteral("update [会员信息] set [卡内余额]=:knye where [会员卡号]=:hykh"),
            {{QStringLiteral("knye"), o.balance}, {QStringLiteral("hykh"), card}});
    insertPaymentRow(db, o.row);
    tx.commit();
    return o;
}

}  // namespace yoga
