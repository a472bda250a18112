#pragma once
// The operators besides the super user, and their rights one function at a
// time: an operator and his right rows are added and deleted together.

#include "data/refusal.h"

#include <QString>
#include <QVector>

namespace yoga {
class Db;

namespace sql {
// ADODS_gzry: the operators shown for administration, in the order added.
inline const QString kOperatorList =
    QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户' order by rowid");
// ADOQ_czqx: one operator's rights, in the catalogue's order.
inline const QString kOperatorRights = QStringLiteral(
    "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry order by rowid");
}  // namespace sql

// The add dialog's fields as typed.
struct OperatorInput {
    QString name;      // Edit1
    QString password;  // Edit2
    QString confirm;   // Edit3
};
// A right switched in the rights grid.
struct RightChange {
    QString function;  // 系统功能名称
    bool granted = false;
};
// The switches the rights grid holds, not saved yet, of the operator it shows.
struct PendingRights {
    QString operatorName;  // empty: the grid shows nobody
    QVector<RightChange> changes;
};
// "确定" of the add dialog: a name, a password typed twice alike, a name no
// operator has (the super user's included); then, in one transaction, the
// operator with the hash of his password, one right row, refused, per
// catalogue entry, and the switches the grid held of the operator it showed.
// Names and passwords are trimmed. A refusal saves nothing, the switches
// included.
Refusal addOperator(Db &db, const OperatorInput &in, const PendingRights &shown = {});

// The operator and his right rows, in one transaction. The super user is
// not deleted.
void deleteOperator(Db &db, const QString &name);

// The rights grid's changes for one operator, in one transaction. Rows that
// are gone (the operator deleted meanwhile) are not made again.
void saveRights(Db &db, const QString &operatorName, const QVector<RightChange> &changes);

}  // namespace yoga
