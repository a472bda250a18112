/*
 * Turns each stock movement into a journal row and, where the kind asks for it, a change of the
 * goods row, both in one transaction. stockLineOf makes an unsigned line from a basket or exchange
 * row, and BookStock takes signs and column values from the kind. readQuantity and readPrice
 * handle typed text: they return a refusal, empty when the text passed, and leave 0 in the output
 * when they refuse.
 */
#include "goods/stockjournal.h"

#include "data/lookups.h"
#include "settings/typedinput.h"

#include <QRegularExpression>

#include <cmath>

namespace yoga {

// The purchase queries compare the journal with these literal texts, so a changed wording would
// drop rows from them. Opening stock shares the purchase text and is therefore listed and summed
// as a purchase.
QString stockKindText(StockKind kind) {
    switch (kind) {
    case StockKind::Purchase:
    case StockKind::OpeningStock: return QStringLiteral("采购进货");
    case StockKind::PurchaseReturn: return QStringLiteral("采购退货");
    case StockKind::Sale: return QStringLiteral("商品销售");
    case StockKind::SaleReturn: return QStringLiteral("商品退货");
    case StockKind::Exchange: return QStringLiteral("兑换商品");
    case StockKind::ExchangeDeleted: return QStringLiteral("兑换商品删除");
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn about
    // a kind left out.
    return {};
}

namespace {
bool purchaseKind(StockKind k) {
    return k == StockKind::Purchase || k == StockKind::OpeningStock || k == StockKind::PurchaseReturn;
}
bool saleKind(StockKind k) { return k == StockKind::Sale || k == StockKind::SaleReturn; }
bool exchangeKind(StockKind k) { return k == StockKind::Exchange || k == StockKind::ExchangeDeleted; }
// Into stock (+) or out of it (−).
double direction(StockKind k) {
    return k == StockKind::PurchaseReturn || k == StockKind::Sale || k == StockKind::Exchange ? -1.0 : 1.0;
}

// One NaN or infinity written to a goods row would spoil every later sum built on it.
void requireFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) throw DbError(QStringLiteral("商品数量或金额不是有效的数字！"));
}
}  // namespace

StockLine stockLineOf(const Row &r) {
    // Tests for a column before it is read, so that a missing one leaves the StockLine default:
    // price 0, discount 1, amount 0.
    const auto has = [&r](const char16_t *column) { return r.indexOf(QString::fromUtf16(column)) >= 0; };
    StockLine l;
    l.code = r.str(QStringLiteral("商品编号"));
    l.name = r.str(QStringLiteral("商品名称"));
    l.quantity = r.real(QStringLiteral("数量"));
    // an exchange line has none of these: its kinds take the goods row's unit and write 0
    if (has(u"单位")) l.unit = r.str(QStringLiteral("单位"));
    if (has(u"单价")) l.price = r.real(QStringLiteral("单价"));
    if (has(u"折扣率")) l.discount = r.real(QStringLiteral("折扣率"));
    if (has(u"总金额")) l.amount = r.real(QStringLiteral("总金额"));
    return l;
}

// A sale of 3 with 10 in stock and 5 sold journals −3 and leaves stock 7 and sold 8; a sale return
// of the same 3 brings back 10 and 5.
StockMove BookStock(Db &db, StockKind kind, const StockLine &line, const QDate &today, const QString &operatorName) {
    requireFinite({line.price, line.quantity, line.discount, line.amount});
    // Opened before the goods row is read, so the figures written below are computed from a read
    // in the same transaction.
    Transaction t(db);
    const std::optional<Row> goods = goodsRow(db, line.code);
    StockMove m;
    // Filled before the early return, so a caller whose line is not booked still gets the current
    // figures.
    m.goodsFound = goods.has_value();
    m.stock = goods ? goods->real(QStringLiteral("数量")) : 0;
    m.sold = goods ? goods->real(QStringLiteral("销售总数")) : 0;
    // services and other goods kept out of stock never reach the journal
    if (!purchaseKind(kind) && (!goods || !goods->boolean(QStringLiteral("是否计库存")))) return m;

    const double dir = direction(kind);
    // The exchange kinds can use the goods row directly, because the return above has already left
    // when there is none.
    db.exec(sql::kStockJournalInsert,
            {{QStringLiteral("rq"), today},
             {QStringLiteral("ztsm"), stockKindText(kind)},
             {QStringLiteral("spbh"), line.code},
             {QStringLiteral("spmc"), line.name},
             {QStringLiteral("dw"), exchangeKind(kind) ? goods->str(QStringLiteral("单位")) : line.unit},
             {QStringLiteral("dj"), exchangeKind(kind) ? 0.0 : line.price},
             {QStringLiteral("sl"), dir * line.quantity},
             {QStringLiteral("zkl"), saleKind(kind) ? line.discount : 1.0},
             // a sale's amount leaves with its goods; a purchase return's total stays positive
             {QStringLiteral("zje"), exchangeKind(kind) ? 0.0 : (kind == StockKind::Sale ? -line.amount : line.amount)},
             {QStringLiteral("czy"), operatorName}});
    m.booked = true;

    // A new goods' row already holds its opening stock; adding it again would turn 10 into 20.
    if (goods && kind != StockKind::OpeningStock) {
        m.stock += dir * line.quantity;
        if (saleKind(kind)) {
            m.sold -= dir * line.quantity;
            // Finite values can still overflow when added, so the results are tested again before
            // they are stored.
            requireFinite({m.stock, m.sold});
            db.exec(QStringLiteral("update [商品信息] set [数量]=:sl,[销售总数]=:xszs where [商品编号]=:spbh"),
                    {{QStringLiteral("sl"), m.stock}, {QStringLiteral("xszs"), m.sold}, {QStringLiteral("spbh"), line.code}});
        } else {
            requireFinite({m.stock});
            db.exec(QStringLiteral("update [商品信息] set [数量]=:sl where [商品编号]=:spbh"),
                    {{QStringLiteral("sl"), m.stock}, {QStringLiteral("spbh"), line.code}});
        }
    }
    t.commit();
    return m;
}

QString readQuantity(const QString &field, const QString &text, double &out) {
    QString t = text.trimmed();
    out = 0;
    if (t.isEmpty()) return {};
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) t.remove(0, 1);
    // Both digit groups may be empty, so "5." and ".5" match, but so does "." alone; the length
    // test below refuses that one.
    static const QRegularExpression form(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(t);
    QString whole = m.captured(1), decimals = m.captured(2);
    if (!m.hasMatch() || whole.size() + decimals.size() == 0) return field + QStringLiteral("必须是有效的数字！");
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    // The zeros are stripped first, so "-0.00" passes as 0 while "-0.5" is refused. The limits
    // below likewise count only digits that matter: "0001.50000000" has one whole digit and one
    // decimal.
    if (negative && (!whole.isEmpty() || !decimals.isEmpty())) return field + QStringLiteral("不能小于零！");
    if (whole.size() > 9 || decimals.size() > 6) return field + QStringLiteral("最多为9位整数、6位小数！");
    out = t.toDouble();
    return {};
}

QString readPrice(const QString &field, const QString &text, double &out) {
    QString refusal = readMoney(field, text, out);
    if (refusal.isEmpty() && out < 0) refusal = field + QStringLiteral("不能小于零！");
    // readMoney may already have stored a value, such as −5, before the sign was tested.
    if (!refusal.isEmpty()) out = 0;
    return refusal;
}

}  // namespace yoga
