#pragma once
// The checks that open a guarded function from a window: they show the
// refusal in a message box and say whether the operator may go on.

#include <QString>

class QWidget;

namespace yoga {

// The right of the operator logged in, by the permission rule.
bool CheckPermission(const QString &permissionName, QWidget *parent = nullptr);

enum class RefusalIcon { Error, Warning };
// Operations only the super user may run.
bool RequireSuperUser(const QString &refusal, RefusalIcon icon = RefusalIcon::Error, QWidget *parent = nullptr);

}  // namespace yoga
