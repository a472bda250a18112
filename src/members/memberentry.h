#pragma once
// Member entry: the checks of a new or changed member, the save of a new
// member (row, opening, first payment, referral points) and of a change.

#include "data/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace yoga {
class Db;

// The values of the entry window as typed (texts are trimmed by the rules).
struct MemberEntry {
    QString card, name, type, mobile, phone;
    QDate joined;  // invalid: no join date
    QString visits, days, price;      // count and money fields as typed
    QString password, confirm;
    QString birthMonth, birthDay;     // as typed; empty counts as 0
    QString payMethod;                // taken untrimmed for the payment row
    QString source, idName, idNumber, sex, coach, locker, consultant, wishes;
    QString referrer, referrerCard, remark, photo;
    bool openCard = false;            // "保存后按加入时间开卡"
};

// A refusal names the field to go back to by its objectName (Edit1, Edit2,
// ComboBox1, Edit5, Edit6, CurrencyEdit1, Edit7, Edit9, Edit10); a birthday
// with one part missing empties both fields (Edit9, Edit10).
using EntryRefusal = Refusal;

// The birthday as stored ("mm-dd", "00-00" for none) or its refusal.
struct Birthday {
    QString text;
    EntryRefusal refusal;
};
Birthday parseBirthday(const QString &month, const QString &day);

// The SMS login test of a first payment: true when the top-up SMS is on and
// the gateway is not logged in (it has then said so); the save stops.
using SmsLoginTest = std::function<bool()>;

// All checks of a save, in the window's order; nothing is written. A new
// card's days must leave the expiry it opens with from today a storable
// date, and its visits and days fit nine digits ("输入的数值太大！").
EntryRefusal checkMemberEntry(Db &db, const MemberEntry &e, bool adding, const QDate &today,
                              const SmsLoginTest &smsLoginMissing = {});

struct EntrySaved {
    EntryRefusal refusal;   // set: nothing was written
    double price = 0;       // the first payment booked (0: none)
    QString birthday;       // as stored
    QString lockerNotRented;  // the reserved locker, taken meanwhile: the member has none
};

// Adds a member: the row, the opening when asked, the first payment, the
// reserved locker's rental and the referrer's points, in one transaction.
EntrySaved addMember(Db &db, const MemberEntry &e, const QString &operatorName, const QDateTime &now,
                     const SmsLoginTest &smsLoginMissing = {});
// Changes a member's personal data; the stored password stays unless a new
// one was typed.
EntrySaved modifyMember(Db &db, const MemberEntry &e);

// Opens a new card on the day it is entered: the opening date today and,
// when the card type has a day limit, the expiry that many days on.
void openCardAtEntry(Db &db, const QString &card, const QString &typeName, const QDate &today);

// The referrer's points for a new member's price (介绍积分 yuan per point);
// writes nothing when the setting rounds to 0. Returns the points added.
int ReferralPoints(Db &db, const QString &referrerCard, double price);

// A card type's visits, days and price, by its trimmed name.
struct CardTypeDefaults {
    int visits = 0, days = 0;
    double price = 0;
};
std::optional<CardTypeDefaults> cardTypeDefaults(Db &db, const QString &typeName);

// The lists of the entry window.
QStringList cardTypeNames(Db &db);

}  // namespace yoga
