/*
 * Adds and deletes operators together with their right rows and saves switched rights, using
 * transactions to keep the two tables in step. addOperator checks the typed fields first, looks
 * the name up inside its transaction, and hands the grid's pending switches to saveRights before
 * it commits.
 */
#include "access/operators.h"

#include "access/credentials.h"
#include "access/passwordhash.h"
#include "access/permissions.h"
#include "data/db.h"

namespace yoga {

// A refusal carries the message, the field it concerns and the fields to clear; the
// default-constructed Refusal at the end means success.
Refusal addOperator(Db &db, const OperatorInput &in, const PendingRights &shown) {
    // Trimming comes before the checks, so a name or password made of blanks counts as empty.
    const QString name = in.name.trimmed();
    const QString password = in.password.trimmed();
    const QString nameField = QStringLiteral("Edit1"), passwordField = QStringLiteral("Edit2"),
                  confirmField = QStringLiteral("Edit3");
    if (name.isEmpty()) return Refusal::error(QStringLiteral("操作人员不能为空！"), nameField);
    if (password.isEmpty()) return Refusal::error(QStringLiteral("操作密码不能为空！"), passwordField);
    if (password != in.confirm.trimmed()) {
        Refusal r = Refusal::error(QStringLiteral("两次密码不同，请重新输入！"), passwordField);
        r.clear = {passwordField, confirmField};
        return r;
    }
    // Opened before the name lookup, so that the lookup and the inserts belong to one transaction.
    Transaction t(db);
    // ADOQ_findsamery; the super user's name is taken even in a file that lost
    // his row, or whoever adds it would choose the password of every right
    if (name == kSuperUser || !db.query(sql::kOperatorByName, {{QStringLiteral("czry"), name}}).empty()) {
        Refusal r = Refusal::error(QStringLiteral("请输入不同的操作人员！"), nameField);
        r.clear = {nameField, passwordField, confirmField};
        return r;
    }
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"),
            {{QStringLiteral("zyxm"), name}, {QStringLiteral("czmm"), PasswordHash(password)}});
    // ADODS_gzqx, in its order: every function starts refused.
    for (const Row &entry : db.query(QStringLiteral("select * from [操作权限集合表] order by rowid")).rows)
        db.exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                               "values(:czry,:gnlb,:gnmc,:czqx)"),
                {{QStringLiteral("czry"), name},
                 {QStringLiteral("gnlb"), entry.str(QStringLiteral("系统功能类别"))},
                 {QStringLiteral("gnmc"), entry.str(QStringLiteral("系统功能名称"))},
                 {QStringLiteral("czqx"), false}});
    // These switches belong to the operator the grid was showing, not to the new one. saveRights
    // opens its own Transaction while t is still open, and t commits afterwards.
    if (!shown.operatorName.isEmpty()) saveRights(db, shown.operatorName, shown.changes);
    t.commit();
    return {};
}

void deleteOperator(Db &db, const QString &name) {
    // Returns without a message, so a caller cannot tell this case from a deletion.
    if (name == kSuperUser) return;
    const Params who{{QStringLiteral("czry"), name}};
    Transaction t(db);
    db.exec(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"), who);
    db.exec(QStringLiteral("delete from [操作人员] where [操作人员]=:czry"), who);
    t.commit();
}

// Changes are applied in list order, so for a function listed twice, first granted and then
// refused, the refusal stays. The function name alone picks the row among the operator's rights;
// the category is not compared.
void saveRights(Db &db, const QString &operatorName, const QVector<RightChange> &changes) {
    if (changes.isEmpty()) return;
    Transaction t(db);
    for (const RightChange &c : changes)
        db.exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=:czqx where [操作人员]=:czry and "
                               "[系统功能名称]=:gnmc"),
                {{QStringLiteral("czqx"), c.granted},
                 {QStringLiteral("czry"), operatorName},
                 {QStringLiteral("gnmc"), c.function}});
    t.commit();
}

}  // namespace yoga
