#pragma once
// Checking and changing an operator's password.

#include <QString>

namespace yoga {
class Db;

namespace sql {
// An operator's row by his name: the login's check and the add dialog's
// name check (ADOQ_findsamery).
inline const QString kOperatorByName = QStringLiteral("select * from [操作人员] where [操作人员]=:czry");
}  // namespace sql

enum class OperatorCheck { Ok, UnknownOperator, WrongPassword };

// Compares the typed text (untrimmed) with the stored password; a plain
// stored password that matches is replaced by its hash.
OperatorCheck checkOperator(Db &db, const QString &operatorName, const QString &typed);

enum class PasswordChange { Ok, EmptyNew, Mismatch, WrongOld };
// The new password is trimmed; the old one is compared as typed.
PasswordChange changeOperatorPassword(Db &db, const QString &operatorName, const QString &oldTyped,
                                      const QString &newTyped, const QString &confirmTyped);

QStringList operatorNames(Db &db);

// True while the super user's stored password is still the installation's
// initial one (nothing is written).
bool superUserHasInitialPassword(Db &db, const QString &initialPassword);

}  // namespace yoga
