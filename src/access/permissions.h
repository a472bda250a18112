#pragma once
// The guarded functions of the program and the rule that opens them.

#include <QString>
#include <QVector>

namespace yoga {
class Db;

inline const QString kSuperUser = QStringLiteral("超级用户");

struct PermissionEntry {
    QString category;  // how the rights are grouped on screen
    QString name;      // 系统功能名称
    QString refusal;   // the message shown when the right is missing
};

// The catalogue, in the order it is seeded.
const QVector<PermissionEntry> &PermissionCatalogue();
// The refusal text of a function name (empty for an unknown name).
QString refusalText(const QString &permissionName);

// The rule: the super user passes; anyone else needs a granting row.
bool hasPermission(Db &db, const QString &operatorName, const QString &permissionName);

}  // namespace yoga
