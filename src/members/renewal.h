#pragma once
// Renewals and top-ups: the previews of the payment window, the new expiry,
// visits and balance of a save, and the payment journal row. Every save is
// one transaction; every refusal comes before the first write.

#include "data/dates.h"
#include "data/refusal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace yoga {
class Db;

// The texts the payment journal's 充值说明 tells the kinds by.
inline const QString kRenewalByTypeNote = QStringLiteral("交费等级：");
inline const QString kCustomRenewalNote = QStringLiteral("自定义续费");
inline const QString kTopUpNote = QStringLiteral("会员交费");

// A typed day or count that would take a date past the last stored one
// (storableDate) or a counter past what it can hold.
inline const QString kNumberTooLarge = QStringLiteral("输入的数值太大！");

// A card type's terms; a name not found gives 0, 0, 0.
struct CardTerms {
    int days = 0;     // 0: no day limit
    int visits = 0;   // 0: no visit limit
    double price = 0;
};
CardTerms lookupCardTerms(Db &db, const QString &typeName);

// The member's stored counters; 0 when the member is not found.
struct MemberCounters {
    int days = 0;    // 有效天数
    int visits = 0;  // 有效次数
    double balance = 0;
};
MemberCounters readMemberCounters(Db &db, const QString &card);

// A price taken to whole yuan, halves to even (the openers' preset fee).
double wholeYuan(double yuan);
// "yyyy-mm-dd" + days as "yyyy-mm-dd"; empty when the text is no date.
QString addDaysText(const QString &date, int days);

// "会籍续费" previews: Label22, Label23 and the fee.
struct RenewalPreview {
    QString expiry;  // a date, "开卡N天后" or "不限天数"
    QString visits;  // "N次" or "不限次数"
    double fee = 0;
};
RenewalPreview renewalPreview(const CardTerms &type, const QString &openDate, const QString &expiryDate,
                              bool changeLevel, double cardPrice, const QDate &today);

// "自定义续费" previews: Label36, Label37.
struct CustomPreview {
    QString expiry;
    QString visits;
};
CustomPreview customRenewalPreview(const MemberCounters &stored, int days, int visits, const QString &openDate,
                                   const QString &expiryDate);

// What every save takes from the window.
struct PaymentCommon {
    QString card;        // Edit1
    QString name;        // Label17
    QString memberType;  // Label18
    QString openDate;    // OpenDate, "yyyy-mm-dd" or empty
    QString expiryDate;  // ExpiryDate, "yyyy-mm-dd" or empty
    QString payMethod;
    QString remark;
    QString operatorName;
    QDateTime now;
    bool smsOnTopUp = false;
    QString smsLoginState;
};

// The refusals every save makes first: no member chosen; the top-up SMS
// switched on without a gateway login.
QString paymentRefusal(const PaymentCommon &c);

// The renewal prompt's two choices.
enum class ExpiryBase { OldExpiry, Today };

struct RenewalByTypeInput {
    PaymentCommon common;
    QString newType;  // ComboBox1
    bool changeLevel = false;
    double fee = 0;
    ExpiryBase base = ExpiryBase::OldExpiry;  // used when the old expiry has passed
};

struct CustomRenewalInput {
    PaymentCommon common;
    int days = 0;
    int visits = 0;
    double fee = 0;
    ExpiryBase base = ExpiryBase::OldExpiry;
};

struct TopUpInput {
    PaymentCommon common;
    double credit = 0;  // 卡内存入金额: what the card receives
    double paid = 0;    // 实际需要交费: what the member pays
};

// What a save asks before writing: a refusal, or whether the renewal prompt
// has to choose the base of the new expiry, with the dates it offers.
struct PaymentPlan {
    Refusal refusal;
    bool prompt = false;
    int cardDays = 0;
    QString fromOldExpiry;  // old expiry + days
    QString fromToday;      // today + days
    QString remark;         // "由以前的…更换成…"
};
PaymentPlan planRenewalByType(Db &db, const RenewalByTypeInput &in);
PaymentPlan planCustomRenewal(Db &db, const CustomRenewalInput &in);
PaymentPlan planTopUp(Db &db, const TopUpInput &in);

// One row of 会员充值.
struct PaymentRow {
    QDateTime date;
    QString card, name;
    double amount = 0;    // 充值金额
    double discount = 0;  // 优惠金额
    double paid = 0;      // 实际存入金额
    QString note;         // 充值说明
    QString payMethod, operatorName, remark;
};
void insertPaymentRow(Db &db, const PaymentRow &row);

// The member after a save, for the write-back and the receipt.
struct PaymentOutcome {
    Refusal refusal;  // empty: saved
    bool expiryWritten = false;
    QString expiry;  // "yyyy-mm-dd", empty for Null
    bool typeWritten = false;  // type, days and price
    QString type;
    int days = 0;
    bool visitsWritten = false;
    int visits = 0;
    double price = 0;
    bool balanceWritten = false;
    double balance = 0;
    double smsAmount = 0;
    PaymentRow row;
};

// The saves; each is one transaction. A database error throws DbError with
// nothing written.
PaymentOutcome RenewByCardType(Db &db, const RenewalByTypeInput &in);
PaymentOutcome CustomRenewal(Db &db, const CustomRenewalInput &in);
PaymentOutcome StoredValueTopUp(Db &db, const TopUpInput &in);

}  // namespace yoga
