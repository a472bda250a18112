#pragma once
// Daily expenses and their items: booking, changing and deleting an
// expense, adding and deleting an item, and the statements the expense
// windows and their report read.

#include "data/records.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace yoga {
class Db;

namespace sql {
// ADOQ_fyzc: the expense list and its report.
inline const QString kExpenseList =
    QStringLiteral("select * from [费用支出] where [日期]>=:time1 and [日期]<=:time2 order by [日期]");
// ADOQ_fyzctj: the totals per item the pie draws.
inline const QString kExpenseTotals = QStringLiteral(
    "select [项目名称],sum([金额]) as [合计金额] from [费用支出] where [日期]>=:time1 and [日期]<=:time2 "
    "group by [项目名称]");
// ADODS_fyxm: the item list.
inline const QString kExpenseItems = QStringLiteral("select * from [费用项目]");
}  // namespace sql

inline const KeyedTable kExpenseTable{QStringLiteral("费用支出"), QStringLiteral("编号")};
inline const KeyedTable kExpenseItemTable{QStringLiteral("费用项目"), QStringLiteral("编号")};

// :time1 and :time2 of a range of days, the last day whole.
Params expenseRangeParams(const QDate &from, const QDate &to);

// Every 类型名称 in the order the items were added.
QStringList expenseItemNames(Db &db);

// The entry dialog's fields as they stand.
struct ExpenseInput {
    QString item;     // ComboBox1
    QString amount;   // CurrencyEdit1, as typed
    QString handler;  // ComboBox2
    QString remark;   // Edit1
};
struct ExpenseOutcome {
    Refusal refusal;  // empty: saved
    qint64 id = 0;    // the row booked or changed
};
// "确定": an amount that is no amount ("请输入正确的金额！") or 0 to the cent
// ("金额不能为零！", error icon) is refused; a negative one is booked. Adding
// books the expense on `today`; changing keeps its day. One transaction.
ExpenseOutcome saveExpense(Db &db, const ExpenseInput &in, bool adding, qint64 recordId, const QDate &today,
                           const QString &operatorName);
void deleteExpense(Db &db, qint64 id);

struct ExpenseItemOutcome {
    Refusal refusal;  // "类型名称不能为空！", "该类型名称已存在！" (error icon)
    qint64 id = 0;
};
// The trimmed name and remark; a name that differs from an item's only by
// spaces around it or the case of A-Z is that item.
ExpenseItemOutcome addExpenseItem(Db &db, const QString &name, const QString &remark);
// Expenses booked on the item keep its name.
void deleteExpenseItem(Db &db, qint64 id);

}  // namespace yoga
