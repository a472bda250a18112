/*
 * Checks a typed purchase or return line, writes it to the purchase basket, and later books the
 * basket into stock. savePurchaseLine() tests the quantity, the price and then the size of their
 * product, and returns at the first refusal, before the basket is touched. confirmPurchaseBasket()
 * books the lines in one transaction. Both kinds use the same basket, and the kind is passed in by
 * the caller.
 */
#include "goods/purchase.h"

#include "data/money.h"
#include "goods/basket.h"

#include <cmath>

namespace yoga {

QString purchaseLineTotalText(double price, double quantity) { return plainNumber(price * quantity); }

// Serves the editor during typing, so a text that cannot be read counts as 0 instead of raising an
// error: a price of 12.5 with an unreadable quantity gives 12.5 * 0 = 0.
QString purchaseLineTotalText(const QString &price, const QString &quantity) {
    double p = 0, q = 0;
    if (!parseMoney(price, p)) p = 0;
    if (!readQuantity(QString(), quantity, q).isEmpty()) q = 0;
    return purchaseLineTotalText(p, q);
}

namespace {
// Totals past this have more whole digits than a plain decimal of 15
// significant digits holds.
constexpr double kLargestTotal = 1e15;

QString word(StockKind kind) { return kind == StockKind::PurchaseReturn ? QStringLiteral("退货") : QStringLiteral("进货"); }
}  // namespace

PurchaseLineOutcome savePurchaseLine(Db &db, StockKind kind, const PurchaseLine &goods, const QString &price,
                                     const QString &quantity, int position) {
    PurchaseLineOutcome o;
    o.line = goods;
    const QString quantityField = word(kind) + QStringLiteral("数量");
    const QString edit1 = QStringLiteral("Edit1");
    if (quantity.trimmed().isEmpty()) {
        o.refusal = Refusal::error(quantityField + QStringLiteral("不能为空！"), edit1);
        return o;
    }
    QString bad = readQuantity(quantityField, quantity, o.line.quantity);
    if (bad.isEmpty() && o.line.quantity == 0) bad = quantityField + QStringLiteral("不能为零！");
    if (!bad.isEmpty()) {
        o.refusal = Refusal::error(bad, edit1);
        return o;
    }
    bad = readPrice(word(kind) + QStringLiteral("价格"), price, o.line.price);
    if (!bad.isEmpty()) {
        o.refusal = Refusal::error(bad, QStringLiteral("CurrencyEdit1"));
        return o;
    }
    // The limit itself is refused too: 100000000 * 10000000 is exactly 1e15.
    if (std::fabs(o.line.price * o.line.quantity) >= kLargestTotal) {
        o.refusal = Refusal::error(QStringLiteral("输入的数值太大！"), edit1);
        return o;
    }
    // stored from the text the editor shows, so the basket holds what was seen
    o.line.total = purchaseLineTotalText(o.line.price, o.line.quantity).toDouble();
    // A negative position adds a new line. From 0 up, the line at that position gets a new price,
    // quantity and total, while its code, name and unit stay.
    if (position < 0) {
        appendBasketLine(db, Basket::Purchase,
                         {o.line.code, o.line.name, o.line.unit, o.line.price, o.line.quantity, o.line.total});
    } else {
        changeBasketLine(db, Basket::Purchase, position,
                         {{QStringLiteral("单价"), o.line.price},
                          {QStringLiteral("数量"), o.line.quantity},
                          {QStringLiteral("总金额"), o.line.total}});
    }
    return o;
}

// Returns the number of lines booked; an empty basket books nothing and gives 0. The commit
// follows the last line, so the bookings take effect together.
int confirmPurchaseBasket(Db &db, StockKind kind, const QDate &today, const QString &operatorName) {
    Transaction t(db);
    const Rows lines = basketLines(db, Basket::Purchase);
    for (const Row &r : lines.rows) BookStock(db, kind, stockLineOf(r), today, operatorName);
    t.commit();
    return lines.size();
}

}  // namespace yoga
