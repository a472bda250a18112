#pragma once
// The basket work tables: the purchase basket 选择商品 (purchases and
// purchase returns), the sale basket 临时会员消费 (sales and returns) and the
// exchange basket 临时兑换商品. A line is filled by column position after
// its serial 序号; the serials read 1..n in the order the lines were added
// (rowid order, as the data module's basket datasets read them), so a line's
// position in its dataset is its serial − 1.

#include "data/db.h"

#include <QVariantList>

namespace yoga {

enum class Basket {
    Purchase,  // 选择商品: 序号, 商品编号, 商品名称, 单位, 单价, 数量, 总金额
    Sale,      // 临时会员消费: 序号, 商品编号, 商品名称, 单位, 单价, 数量, 折扣率, 总金额, 服务员工, 人工服务
    Exchange,  // 临时兑换商品: 序号, 商品编号, 商品名称, 数量, 兑换积分, 备注
};

// The table's name and its columns in their order.
const QString &basketTable(Basket b);
const QStringList &basketColumns(Basket b);

// Every line, in the basket's order.
Rows basketLines(Db &db, Basket b);
int basketSize(Db &db, Basket b);
void clearBasket(Db &db, Basket b);

// Appends a line: 序号 = the lines already there + 1, then `values` for the
// columns after it, in their order. Returns the new line's 序号. Throws
// DbError when the values do not fill the line.
int appendBasketLine(Db &db, Basket b, const QVariantList &values);
// Changes the named columns of the line at a position (0 = the first);
// false when there is no line there. Throws DbError on a name that is no
// column of the basket, or on 序号.
bool changeBasketLine(Db &db, Basket b, int position, const Params &columns);
// Deletes the line at a position and renumbers the rest 1..n, in one
// transaction; false when there is no line there.
bool deleteBasketLine(Db &db, Basket b, int position);

}  // namespace yoga
