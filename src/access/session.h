#pragma once
// The operator logged in: set by the login and the shift change, read by every
// right check and written into every operator column.

#include <QString>

namespace yoga {
QString OperatorName();
void setOperatorName(const QString &name);
}  // namespace yoga
