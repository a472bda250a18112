/*
 * Validates and writes the daily expenses and their items, taking plain values so that no window
 * is needed. Each writer opens a Transaction and commits as its last step, while a refused input
 * returns a Refusal with id 0 and nothing written. An expense stores the item's name as text, not
 * its key, so deleting an item leaves booked expenses as they are.
 */
#include "expenses/expenses.h"

#include "data/db.h"
#include "data/money.h"
#include "members/daterange.h"

namespace yoga {

// The names must match :time1 and :time2 in both kExpenseList and kExpenseTotals, so one range
// serves the list and the pie.
Params expenseRangeParams(const QDate &from, const QDate &to) {
    return dayRangeParams(from, to, QStringLiteral("time1"), QStringLiteral("time2"));
}

QStringList expenseItemNames(Db &db) {
    QStringList out;
    for (const Row &r : db.query(QStringLiteral("select [类型名称] from [费用项目] order by [编号]")).rows)
        out << r.at(0).toString();
    return out;
}

ExpenseOutcome saveExpense(Db &db, const ExpenseInput &in, bool adding, qint64 recordId, const QDate &today,
                           const QString &operatorName) {
    double amount = 0;
    if (!parseMoney(in.amount, amount))
        return {Refusal::error(QStringLiteral("请输入正确的金额！"), QStringLiteral("CurrencyEdit1")), 0};
    // Tested after parsing, so a typed zero is told apart from text that is no amount; -50 passes
    // both tests.
    if (amount == 0) return {Refusal::error(QStringLiteral("金额不能为零！"), QStringLiteral("CurrencyEdit1")), 0};
    Params ps{{QStringLiteral("xmmc"), in.item},
              {QStringLiteral("je"), amount},
              {QStringLiteral("jbr"), in.handler},
              {QStringLiteral("bz"), in.remark.trimmed()}};
    Transaction t(db);
    qint64 id = recordId;
    // The four values above are common to both statements. Only adding binds a day and an
    // operator, so a change keeps those first booked.
    if (adding) {
        ps.append({QStringLiteral("rq"), today});
        ps.append({QStringLiteral("czy"), operatorName});
        db.exec(QStringLiteral("insert into [费用支出] ([日期],[项目名称],[金额],[经办人],[操作员],[备注]) "
                               "values(:rq,:xmmc,:je,:jbr,:czy,:bz)"),
                ps);
        id = db.lastInsertId();
    } else {
        ps.append({QStringLiteral("bh"), recordId});
        db.exec(QStringLiteral("update [费用支出] set [项目名称]=:xmmc,[金额]=:je,[经办人]=:jbr,[备注]=:bz "
                               "where [编号]=:bh"),
                ps);
    }
    t.commit();
    return {{}, id};
}

void deleteExpense(Db &db, qint64 id) {
    Transaction t(db);
    deleteRow(db, kExpenseTable, id);
    t.commit();
}

ExpenseItemOutcome addExpenseItem(Db &db, const QString &name, const QString &remark) {
    const QString item = name.trimmed();
    if (item.isEmpty()) return {Refusal::error(QStringLiteral("类型名称不能为空！"), QStringLiteral("Edit1")), 0};
    Transaction t(db);
    // The trimmed name is looked up in the same transaction that inserts it.
    if (!db.query(QStringLiteral("select * from [费用项目] where [类型名称]=:lxmc"), {{QStringLiteral("lxmc"), item}})
             .empty())
        return {Refusal::error(QStringLiteral("该类型名称已存在！"), QStringLiteral("Edit1")), 0};
    db.exec(QStringLiteral("insert into [费用项目] ([类型名称],[附加说明]) values(:lxmc,:fjsm)"),
            {{QStringLiteral("lxmc"), item}, {QStringLiteral("fjsm"), remark.trimmed()}});
    const qint64 id = db.lastInsertId();
    t.commit();
    return {{}, id};
}

void deleteExpenseItem(Db &db, qint64 id) {
    Transaction t(db);
    deleteRow(db, kExpenseItemTable, id);
    t.commit();
}

}  // namespace yoga
