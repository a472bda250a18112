/*
 * Answers whether the logged-in operator may go on, by a named right or by being the super user. A
 * refusal is shown here before false is returned, so callers need only stop.
 */
#include "access/guard.h"

#include "access/permissions.h"
#include "access/session.h"
#include "data/korvtdm.h"
#include "ui/messages.h"

namespace yoga {

bool CheckPermission(const QString &permissionName, QWidget *parent) {
    if (hasPermission(korvtDMForm->mainADOC, OperatorName(), permissionName)) return true;
    ui::error(refusalText(permissionName), parent);
    return false;
}

bool RequireSuperUser(const QString &refusal, RefusalIcon icon, QWidget *parent) {
    if (OperatorName() == kSuperUser) return true;
    if (icon == RefusalIcon::Error)
        ui::error(refusal, parent);
    else
        ui::warning(refusal, parent);
    return false;
}

}  // namespace yoga
