#pragma once
// The advanced member query: up to sixteen criteria, each ticked or not,
// joined with "and" into one filter of the member list.

#include "data/condition.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace yoga {
class Db;

struct MemberQuery {
    // A date criterion: either end may be missing (invalid), then it is open.
    struct Dates {
        QDate from, to;
    };
    // The birthday's four small fields as typed (digits, two at most): an
    // empty one counts as 0.
    struct Birthdays {
        QString fromMonth, fromDay, toMonth, toDay;
    };
    // A criterion is given when ticked; texts are taken trimmed.
    std::optional<QString> card, name;      // contains
    std::optional<QString> type, state;     // equals
    std::optional<QString> mobile, phone;   // contains
    std::optional<Dates> joined, opened, expiry;
    std::optional<Birthdays> birthday;      // "mm-dd" text from … to
    std::optional<QString> sex, coach, locker, consultant;  // equals
    std::optional<QString> wishes, remark;  // contains
};

// The filter of the ticked criteria (empty when none is: every member), or
// the refusal of a date range that holds no day, naming the field to go back
// to (DateEdit1, DateEdit3, DateEdit5). Birthday bounds are text and refuse nothing.
struct MemberQueryFilter {
    Condition condition;
    Refusal refusal;
};
MemberQueryFilter memberQueryFilter(const MemberQuery &q);

// The locker numbers the query's list offers.
QStringList lockerNumbers(Db &db);

}  // namespace yoga
