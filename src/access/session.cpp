/*
 * Keeps the current operator's name in one process-wide string, empty until set.
 */
#include "access/session.h"

namespace yoga {
namespace {
QString currentOperator;
}
QString OperatorName() { return currentOperator; }
void setOperatorName(const QString &name) { currentOperator = name; }
}  // namespace yoga
