#pragma once
// Purchases (and their twin, purchase returns) through the purchase basket
// 选择商品: the line editor's total and checks, the basket line it writes,
// and the confirm that books every line into the stock journal.

#include "data/db.h"
#include "data/refusal.h"
#include "goods/stockjournal.h"

#include <QDate>
#include <QString>

namespace yoga {

// The line total as the editor shows and stores it: price × quantity, not
// rounded to the cent, as decimal text of at most 15 significant digits.
QString purchaseLineTotalText(double price, double quantity);
// The editor's live total: the quantity counts 0 while it is empty or not a
// number yet, the price 0 while it is no amount.
QString purchaseLineTotalText(const QString &price, const QString &quantity);

// A basket line as the editor writes it.
struct PurchaseLine {
    QString code, name, unit;  // Label10 .. Label12
    double price = 0;          // 单价
    double quantity = 0;       // 数量
    double total = 0;          // 总金额, from its decimal text
};

struct PurchaseLineOutcome {
    Refusal refusal;  // empty: written
    PurchaseLine line;
};

// "确定" of the line editor for a purchase (StockKind::Purchase: "进货数量…")
// or a purchase return (StockKind::PurchaseReturn: "退货数量…"): the
// quantity's checks (empty, not a number, below zero or too long, zero),
// then the price's, then the basket line: appended when `position` is
// negative, else the line at that position changed (its code stays).
PurchaseLineOutcome savePurchaseLine(Db &db, StockKind kind, const PurchaseLine &goods, const QString &price,
                                     const QString &quantity, int position);

// "确定" of the window: every basket line in the basket's order becomes a
// journal row of the kind and moves its goods' stock, in one transaction.
// An empty basket writes nothing. Returns the lines booked.
int confirmPurchaseBasket(Db &db, StockKind kind, const QDate &today, const QString &operatorName);

}  // namespace yoga
