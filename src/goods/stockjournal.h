#pragma once
// The stock journal 商品进退单. Every movement of stock is one row of one
// kind, with a signed quantity, and changes the goods row as its kind says.
// Every writer of stock books through BookStock: the goods editor's opening
// stock, purchases and purchase returns, sales and sale returns, exchanges
// and their deletion. Nothing tests the stock: it may go below zero.

#include "data/db.h"

#include <QDate>
#include <QString>

namespace yoga {

enum class StockKind {
    Purchase,         // "采购进货": a purchase line; stock + quantity
    OpeningStock,     // "采购进货": a new goods' opening stock; its row already holds it
    PurchaseReturn,   // "采购退货": stock − quantity
    Sale,             // "商品销售": stock − quantity, sold + quantity
    SaleReturn,       // "商品退货": stock + quantity, sold − quantity
    Exchange,         // "兑换商品": stock − quantity
    ExchangeDeleted,  // "兑换商品删除": stock + quantity
};

// 状态说明 of the kind.
QString stockKindText(StockKind kind);

namespace sql {
inline const QString kStockJournalInsert = QStringLiteral(
    "insert into [商品进退单] ([日期],[状态说明],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],[总金额],[操作员]) "
    "values(:rq,:ztsm,:spbh,:spmc,:dw,:dj,:sl,:zkl,:zje,:czy)");
}  // namespace sql

// One line as its writer holds it, unsigned: the kind gives the signs.
struct StockLine {
    QString code, name;
    QString unit;          // the exchange kinds take the goods row's instead
    double price = 0;      // 单价: purchase or return price, sale price before discount; exchanges write 0
    double quantity = 0;   // the line's quantity
    double discount = 1;   // 折扣率 of a sale or sale return; the other kinds write 1
    double amount = 0;     // the line's total or amount; exchanges write 0
};

// A basket line (选择商品, 临时会员消费, 临时兑换商品) or an exchange row as a
// stock line: its code, name and quantity and, where it has them, its unit,
// price, discount and amount.
StockLine stockLineOf(const Row &basketLine);

struct StockMove {
    bool booked = false;      // a journal row was written
    bool goodsFound = false;  // the goods row exists
    double stock = 0;         // its 数量 after the movement
    double sold = 0;          // its 销售总数 after the movement
};

// Books one line of a kind: the journal row (日期 today, 操作员 the
// operator) and the change of the goods row, read and written inside one
// transaction (the caller's, when it holds one). Purchases and purchase
// returns are booked even when the goods row has vanished (nothing else
// changes then); sales, sale returns and both exchange kinds only for a
// goods row that exists and is counted in stock. Throws DbError, with
// nothing written, on a value that is not a finite number.
StockMove BookStock(Db &db, StockKind kind, const StockLine &line, const QDate &today, const QString &operatorName);

// A quantity as typed (digits and one "."): empty reads 0. The refusal text
// names the field: not a number (also "." alone, "1e5", "1..2"), below zero,
// more than 9 whole digits or 6 decimals. Empty text when it passed.
QString readQuantity(const QString &field, const QString &text, double &out);
// A price in yuan as typed, to the cent: empty reads 0; refused when not an
// amount or below zero ("进货价格不能小于零！").
QString readPrice(const QString &field, const QString &text, double &out);

}  // namespace yoga
