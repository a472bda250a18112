/*
 * Looks up an operator's row by name and lets checkPassword compare typed text with the password
 * stored there. Login, password change and the super user check all share that comparison, and the
 * two that write store a PasswordHash through the same update statement. Outcomes go back as enum
 * values or a bool, so callers do the reporting.
 */
#include "access/credentials.h"

#include "access/passwordhash.h"
#include "access/permissions.h"
#include "data/db.h"

#include <QStringList>

namespace yoga {

OperatorCheck checkOperator(Db &db, const QString &operatorName, const QString &typed) {
    const Rows r = db.query(sql::kOperatorByName, {{QStringLiteral("czry"), operatorName}});
    if (r.empty()) return OperatorCheck::UnknownOperator;
    const PasswordCheck c = checkPassword(typed, r.first().str(QStringLiteral("操作密码")));
    if (!c.ok) return OperatorCheck::WrongPassword;
    // Runs only after a match, when the typed text is known to be the password and can be hashed;
    // the result is Ok either way.
    if (c.needsUpgrade)
        db.exec(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
                {{QStringLiteral("czmm"), PasswordHash(typed)}, {QStringLiteral("czry"), operatorName}});
    return OperatorCheck::Ok;
}

PasswordChange changeOperatorPassword(Db &db, const QString &operatorName, const QString &oldTyped,
                                      const QString &newTyped, const QString &confirmTyped) {
    // Both new entries are trimmed before comparing, so " ab " and "ab" agree and "ab" is stored,
    // while blanks alone give EmptyNew.
    const QString fresh = newTyped.trimmed();
    if (fresh.isEmpty()) return PasswordChange::EmptyNew;
    if (fresh != confirmTyped.trimmed()) return PasswordChange::Mismatch;
    const Rows r = db.query(sql::kOperatorByName, {{QStringLiteral("czry"), operatorName}});
    // An unknown operator is reported as WrongOld too; testing for an empty result first keeps
    // first() off an empty set.
    if (r.empty() || !checkPassword(oldTyped, r.first().str(QStringLiteral("操作密码"))).ok)
        return PasswordChange::WrongOld;
    db.exec(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
            {{QStringLiteral("czmm"), PasswordHash(fresh)}, {QStringLiteral("czry"), operatorName}});
    return PasswordChange::Ok;
}

QStringList operatorNames(Db &db) {
    QStringList out;
    for (const Row &row : db.query(QStringLiteral("select [操作人员] from [操作人员] order by rowid")).rows)
        out.append(row.str(QStringLiteral("操作人员")));
    return out;
}

bool superUserHasInitialPassword(Db &db, const QString &initialPassword) {
    const Rows r = db.query(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:czry"),
                            {{QStringLiteral("czry"), kSuperUser}});
    // needsUpgrade is ignored here, and a missing super user row gives false.
    return !r.empty() && checkPassword(initialPassword, r.first().str(QStringLiteral("操作密码"))).ok;
}

}  // namespace yoga
