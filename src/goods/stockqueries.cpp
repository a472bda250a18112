/*
 * Trims both search texts before joining them, so one made of blanks narrows nothing.
 */
#include "goods/stockqueries.h"

namespace yoga {

Condition stockSearch(const QString &category, const QString &name) {
    return Condition::allOf({Condition::contains(QStringLiteral("商品类别"), category.trimmed()),
                             Condition::contains(QStringLiteral("商品名称"), name.trimmed())});
}

}  // namespace yoga
