/*
 * Computes what the lines of the sale basket cost, edits them and books the basket as a sale or a
 * return. Amounts are worked out on decimal digits and summed in whole cents, so the line, the
 * total and the booked rows agree. The basket lives in the database, not in memory: lines are
 * added, changed and deleted there by position, and a checkout reads them back. plan holds the
 * checks and derives total, split, balance and points; checkoutPlan exposes that result without
 * writing, while Checkout runs it again inside its transaction and then writes.
 */
#include "sales/consumption.h"

#include "data/lookups.h"
#include "data/money.h"
#include "goods/basket.h"
#include "goods/stockjournal.h"
#include "settings/typedinput.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace yoga {

namespace {
const QString kEmptyBasket = QStringLiteral("请选择要消费的商品！");
const QString kPointsOutOfRange = QStringLiteral("会员积分超出范围，不能结帐！");

// Relies on a warning with empty text counting as no refusal, so an accepted discount passes
// through here unchanged; readLineFields builds its list the same way.
Refusal discountRefusal(double discount) {
    return Refusal::warning(discountRateRefusal(discount), QStringLiteral("Edit2"));
}

// A number as the decimal it was typed as: the digits of its shortest form,
// most significant first, and the power of ten of the last one.
struct Decimal {
    // The value is the digits read as one integer times ten to the exponent: 0.85 is {8, 5} with
    // exponent -2.
    std::vector<int> digits;
    int exponent = 0;
    bool negative = false;
};

// Needs a finite value: the text of an infinity or NaN has no exponent part to split at.
// LineAmount filters those out first.
Decimal decimalOf(double v) {
    Decimal d;
    d.negative = v < 0;
    // "d.ddde±x": the shortest text that reads back as the same double
    const QString text = QString::number(std::fabs(v), 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    for (qsizetype i = 0; i < e; ++i)
        if (text[i].isDigit()) d.digits.push_back(text[i].digitValue());
    // The text's exponent belongs to the first digit; stepping back over the others gives that of
    // the last. For 0.85 the text is 8.5e-01, so -1 - 1 = -2.
    d.exponent = text.mid(e + 1).toInt() - int(d.digits.size() - 1);
    return d;
}

// Exact long multiplication: digits multiply as integers and exponents add, so nothing is rounded
// before wholeCents. 0.35 × 0.9 becomes 35 × 9 = 315 with exponent -3.
Decimal times(const Decimal &a, const Decimal &b) {
    Decimal p;
    p.negative = a.negative != b.negative;
    p.exponent = a.exponent + b.exponent;
    std::vector<int> sum(a.digits.size() + b.digits.size(), 0);  // least significant first
    for (size_t i = 0; i < a.digits.size(); ++i)
        for (size_t j = 0; j < b.digits.size(); ++j)
            sum[i + j] += a.digits[a.digits.size() - 1 - i] * b.digits[b.digits.size() - 1 - j];
    // Columns hold raw sums until this pass carries the tens upwards. The top column receives
    // carries only and ends as a single digit, because the product of an m-digit and an n-digit
    // number has at most m + n digits.
    for (size_t k = 0; k + 1 < sum.size(); ++k) {
        sum[k + 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    while (sum.size() > 1 && sum.back() == 0) sum.pop_back();
    p.digits.assign(sum.rbegin(), sum.rend());
    return p;
}

// The whole number of cents nearest to the decimal, a half to the even one.
double wholeCents(Decimal d) {
    // Two more powers of ten turn yuan into cents; a negative exponent afterwards counts the
    // digits behind the cent.
    d.exponent += 2;
    const int n = int(d.digits.size());
    const int dropped = std::max(0, -d.exponent);
    const int kept = n - dropped;  // below 0: the value is under a tenth of a cent
    double cents = 0;
    for (int i = 0; i < kept; ++i) cents = cents * 10 + d.digits[i];
    for (int i = 0; i < d.exponent; ++i) cents *= 10;
    // With kept at 0 the first digit is the tenth of a cent and can still round up: 0.006 gives 1
    // cent. Below 0 the value is too small to round up, and kept would be no valid index.
    if (dropped > 0 && kept >= 0) {
        const int first = d.digits[kept];
        const bool rest = std::any_of(d.digits.begin() + kept + 1, d.digits.end(), [](int x) { return x != 0; });
        const bool odd = kept > 0 && d.digits[kept - 1] % 2 == 1;
        // An exact half goes up only when the last kept digit is odd: 0.125 stays at 12 cents,
        // 0.135 becomes 14. Any non-zero digit after the 5 makes it more than a half, so 0.1251
        // gives 13.
        if (first > 5 || (first == 5 && (rest || odd))) cents += 1;
    }
    return d.negative ? -cents : cents;
}
}  // namespace

// The binary product serves only to detect overflow and zero; the result comes from the decimals.
// For 0.35 × 3 × 0.9 that is 0.945, or 94.5 cents, and the half goes to the even 94, giving 0.94.
double LineAmount(double price, double quantity, double discount) {
    const double product = price * quantity * discount;
    if (!std::isfinite(product)) return product;  // refused by the caller as too large
    if (product == 0) return 0;
    // On the decimals typed, not on their binary neighbours: a rate of many
    // decimals, or a quantity of six, comes within a hair of a half cent
    // without being one.
    return wholeCents(times(times(decimalOf(price), decimalOf(quantity)), decimalOf(discount))) / 100;
}

// Drops the fraction towards zero, so 99 yuan at 10 yuan a point earn 9 points. The snap to a
// whole number must come before the truncation, or 0.3 at 0.1 would earn 2 points instead of 3.
qint64 ConsumptionPoints(double amount, double rate) {
    if (rate == 0) return 0;
    double q = amount / rate;
    // 0.3 / 0.1 is 2.9999999999999996 in binary: a whole number it is meant to be stays whole
    const double whole = std::round(q);
    if (std::fabs(q - whole) < 1e-9 * std::max(1.0, std::fabs(whole))) q = whole;
    q = std::trunc(q);
    // a rate of a hostile settings row must not overflow the count
    constexpr double kLimit = 9e15;
    // Written as a negated comparison so that a NaN is caught here too; converting it to an
    // integer would be undefined. The limit lies far above INT_MAX, so plan refuses a count that
    // reaches it.
    if (!(q < kLimit)) return qint64(kLimit);
    if (!(q > -kLimit)) return -qint64(kLimit);
    return qint64(q);
}

QString pointsPreview(SaleDirection d, qint64 points) {
    return (d == SaleDirection::Sale ? QStringLiteral("本次消费共积") : QStringLiteral("本次退货共退")) +
           QString::number(points) + QStringLiteral("分");
}

// Checkout stores this text in each consumption row, so a new wording would make later rows differ
// from those already booked.
QString payKindText(PayKind kind) {
    switch (kind) {
    case PayKind::Card: return QStringLiteral("储值卡结帐");
    case PayKind::Cash: return QStringLiteral("现金结帐");
    case PayKind::CreditCard: return QStringLiteral("信用卡结帐");
    case PayKind::Combined: return QStringLiteral("联合结帐");
    }
    return {};
}

QString readDiscount(const QString &text, double &out) { return readDiscountRate(kDiscountField, text, 0, out); }

SaleMember readSaleMember(Db &db, const QString &card) {
    SaleMember m;
    const std::optional<Row> row = memberRow(db, card);
    // An unknown card is no error here: the defaults go back with found false, and the caller has
    // to test it.
    if (!row) return m;
    m.found = true;
    m.card = row->str(QStringLiteral("会员卡号"));
    m.name = row->str(QStringLiteral("会员姓名"));
    m.type = row->str(QStringLiteral("会员类型"));
    m.balance = row->real(QStringLiteral("卡内余额"));
    m.total = row->real(QStringLiteral("消费总额"));
    m.points = row->integer(QStringLiteral("会员积分"));
    // the rate shown with two decimals is the rate the lines take
    if (const std::optional<Row> type = cardTypeRow(db, m.type))
        m.discount = roundMoney(type->real(QStringLiteral("折扣率")));
    return m;
}

double pointsRate(Db &db) {
    const std::optional<Row> s = otherSettingsRow(db);
    return s ? s->real(QStringLiteral("消费积分")) : 0;
}

QStringList staffNames(Db &db) {
    QStringList names;
    for (const Row &r : db.query(sql::kStaffNames).rows) names << r.str(QStringLiteral("姓名"));
    return names;
}

// Typed input is checked before the transaction opens, and the line is appended only after the
// last refusal, so a refused call adds nothing.
AddedLine addSaleLine(Db &db, const GoodsChoice &goods, const QString &quantityText, double discount) {
    AddedLine out;
    double quantity = 0;
    const QString bad = readQuantity(kQuantityField, quantityText, quantity);
    if (!bad.isEmpty()) {
        out.refusal = Refusal::warning(bad, QStringLiteral("Edit3"));
        return out;
    }
    out.refusal = discountRefusal(discount);
    if (out.refusal) return out;
    Transaction t(db);
    // Starts from the values the list showed; the stored row overrides them when it still exists,
    // so a price changed since the list was read is the one charged.
    GoodsChoice g = goods;
    if (const std::optional<Row> stored = goodsRow(db, goods.code)) {
        g.name = stored->str(QStringLiteral("商品名称"));
        g.unit = stored->str(QStringLiteral("单位"));
        g.price = stored->real(QStringLiteral("预售单价"));
        g.service = stored->boolean(QStringLiteral("人工服务"));
    }
    if (g.price < 0) {
        out.refusal = Refusal::warning(kPriceField + QStringLiteral("不能小于零！"));
        return out;
    }
    const double amount = LineAmount(g.price, quantity, discount);
    if (!storableMoney(amount)) {
        out.refusal = Refusal::warning(kAmountTooLarge, QStringLiteral("Edit3"));
        return out;
    }
    // The employee starts empty; setServingEmployee fills it in later, using the position returned
    // here.
    const int serial = appendBasketLine(db, Basket::Sale,
                                        {g.code, g.name, g.unit, g.price, quantity, discount, amount, QString(), g.service});
    t.commit();
    // Serials count from 1 and positions from 0.
    out.position = serial - 1;
    out.service = g.service;
    return out;
}

bool setServingEmployee(Db &db, int position, const QString &employee) {
    return changeBasketLine(db, Basket::Sale, position, {{QStringLiteral("服务员工"), employee}});
}

Refusal readLineFields(const LineFields &in, LineValues &out) {
    out = {};
    // All three fields are read before the first refusal is picked, so the order of this list
    // decides which wrong field is reported, and out may be partly filled when the call refuses.
    const Refusal bad = firstRefusal({Refusal::warning(readPrice(kPriceField, in.price, out.price), QStringLiteral("CurrencyEdit1")),
                                      Refusal::warning(readQuantity(kQuantityField, in.quantity, out.quantity),
                                                       QStringLiteral("Edit1")),
                                      Refusal::warning(readDiscount(in.discount, out.discount), QStringLiteral("Edit2"))});
    if (bad) return bad;
    out.amount = LineAmount(out.price, out.quantity, out.discount);
    if (!storableMoney(out.amount)) return Refusal::warning(kAmountTooLarge, QStringLiteral("Edit1"));
    return {};
}

Refusal changeSaleLine(Db &db, int position, const LineFields &in) {
    LineValues v;
    const Refusal bad = readLineFields(in, v);
    if (bad) return bad;
    // The amount is written together with the fields it comes from, since basketTotal and plan add
    // up the stored amounts and do not recompute them. A position that cannot be changed is
    // reported with the empty-basket text.
    if (!changeBasketLine(db, Basket::Sale, position,
                          {{QStringLiteral("单价"), v.price},
                           {QStringLiteral("数量"), v.quantity},
                           {QStringLiteral("折扣率"), v.discount},
                           {QStringLiteral("总金额"), v.amount},
                           {QStringLiteral("服务员工"), in.employee.trimmed()}}))
        return Refusal::warning(kEmptyBasket);
    return {};
}

bool deleteSaleLine(Db &db, int position) { return deleteBasketLine(db, Basket::Sale, position); }

// Adds whole cents, which a double holds exactly, and divides once at the end: 0.1 and 0.2 add as
// 10 + 20 and give 0.3. plan sums the same way, so the window's total matches the one booked.
double basketTotal(Db &db) {
    double cents = 0;
    for (const Row &l : basketLines(db, Basket::Sale).rows) cents += std::round(roundMoney(l.real(QStringLiteral("总金额"))) * 100);
    return cents / 100;
}

namespace {
// The stored basket and member, checked: what a checkout books.
struct Booking {
    CheckoutOutcome out;
    Rows lines;
    SaleMember member;
    PaymentSplit split;  // 金额记录
};

// Reads and checks but writes nothing. On a refusal the outcome keeps what was worked out up to
// that point, so the later fields may still hold their defaults.
Booking plan(Db &db, const CheckoutInput &in, bool withSplit) {
    Booking b;
    CheckoutOutcome &o = b.out;
    // Returns false so that a check can record its refusal and leave in one statement.
    const auto refuse = [&o](const QString &text, const QString &control = {}) {
        o.refusal = Refusal::warning(text, control);
        return false;
    };
    const auto check = [&]() -> bool {
        b.lines = basketLines(db, Basket::Sale);
        if (b.lines.empty()) return refuse(kEmptyBasket, QStringLiteral("Edit1"));
        b.member = readSaleMember(db, in.card);
        if (!b.member.found) return refuse(kNoSuchCard);
        o.cardBalance = roundMoney(b.member.balance);
        double cents = 0;
        for (const Row &l : b.lines.rows) {
            const double quantity = l.real(QStringLiteral("数量")), amount = l.real(QStringLiteral("总金额"));
            if (quantity < 0) return refuse(kQuantityField + QStringLiteral("不能小于零！"));
            // The finite test on the quantity is needed because a NaN passes the comparison with
            // zero above.
            if (!storableMoney(amount) || !std::isfinite(quantity)) return refuse(kAmountTooLarge);
            if (amount < 0) return refuse(QStringLiteral("消费金额不能小于零！"));
            cents += std::round(roundMoney(amount) * 100);
        }
        const double s = o.total = cents / 100;
        const bool sale = in.direction == SaleDirection::Sale;
        const double b0 = o.cardBalance;
        // The split is signed from the member's side of the till: positive parts are paid in,
        // negative ones paid back. Checkout inserts them as they are, without applying its own
        // sign again.
        switch (in.kind) {
        case PayKind::Card:
            // Paying exactly the balance is allowed and leaves 0.
            if (sale && s > b0) return refuse(QStringLiteral("卡内余额不足，请选用其它方式结帐！"));
            b.split.card = sale ? s : -s;
            break;
        case PayKind::Cash: b.split.cash = sale ? s : -s; break;
        case PayKind::CreditCard:
        case PayKind::Combined:
            // the return window offers the card and cash only
            if (!sale) throw DbError(QStringLiteral("退货只能退到储值卡或退现金！"));
            if (in.kind == PayKind::CreditCard) {
                b.split.credit = s;
                break;
            }
            // Before the dialog has given its parts the split stays zero, so the balance in that
            // outcome is still the one before payment; total, points and cardBalance are already
            // usable.
            if (withSplit) {
                o.refusal = splitRefusal(s, b0, in.split.card != 0, in.split);
                if (o.refusal) return false;
                b.split = {roundMoney(in.split.card), roundMoney(in.split.cash), roundMoney(in.split.credit)};
            }
            break;
        }
        // One formula serves both directions: with 100 on the card, a sale of 30 gives 100 - 30 =
        // 70 and a return of 30 gives 100 + 30 = 130. Cash and credit card leave the card part at
        // 0 and the balance as it was.
        o.balance = roundMoney(b0 - b.split.card);
        o.moved = ConsumptionPoints(s, pointsRate(db));
        // moved stays unsigned by direction for the preview text; the sign is applied here. The
        // sum is made in 64 bits, so the range test sees the true value. A return may take the
        // points below zero.
        const qint64 points = b.member.points + (sale ? o.moved : -o.moved);
        if (points > INT_MAX || points < INT_MIN) return refuse(kPointsOutOfRange);
        o.points = points;
        return true;
    };
    // The returned flag is not needed: the refusal in the outcome carries the same answer.
    check();
    return b;
}
}  // namespace

CheckoutOutcome checkoutPlan(Db &db, const CheckoutInput &in, bool withSplit) {
    return plan(db, in, withSplit).out;
}

// The figures come from rows read inside this transaction, not from an earlier checkoutPlan,
// because the basket or the member may have changed while a payment dialog was open.
CheckoutOutcome Checkout(Db &db, const CheckoutInput &in) {
    Transaction t(db);
    const Booking b = plan(db, in, true);
    if (b.out.refusal) return b.out;
    const bool sale = in.direction == SaleDirection::Sale;
    const double sign = sale ? 1 : -1;
    const SaleMember &m = b.member;
    db.exec(QStringLiteral("insert into [金额记录] ([会员卡号],[会员姓名],[储值卡],[现金],[信用卡],[日期],[操作员]) "
                           "values (:hykh,:hyxm,:czk,:xj,:xyk,:rq,:czy)"),
            {{QStringLiteral("hykh"), m.card},
             {QStringLiteral("hyxm"), m.name},
             {QStringLiteral("czk"), b.split.card},
             {QStringLiteral("xj"), b.split.cash},
             {QStringLiteral("xyk"), b.split.credit},
             {QStringLiteral("rq"), in.now},
             {QStringLiteral("czy"), in.operatorName}});
    // Writes finished values rather than increments, so they must come from the member row read in
    // this same transaction. The total follows the direction: 200 less a return of 30 becomes 170.
    db.exec(QStringLiteral("update [会员信息] set [卡内余额]=:knye,[消费总额]=:xfze,[会员积分]=:hyjf where [会员卡号]=:hykh"),
            {{QStringLiteral("knye"), b.out.balance},
             {QStringLiteral("xfze"), roundMoney(m.total + sign * b.out.total)},
             {QStringLiteral("hyjf"), b.out.points},
             {QStringLiteral("hykh"), m.card}});
    const QString payKind = payKindText(in.kind), remark = in.remark.trimmed();
    const QDate today = in.now.date();
    for (const Row &l : b.lines.rows) {
        StockLine s = stockLineOf(l);
        // Rounded as plan rounded it, so the consumption rows add up to the booked total.
        s.amount = roundMoney(s.amount);
        // Stock gets the unsigned quantity with the direction in its kind, whereas the consumption
        // row below carries the direction as the sign of quantity and amount; its unit price keeps
        // its sign.
        BookStock(db, sale ? StockKind::Sale : StockKind::SaleReturn, s, today, in.operatorName);
        db.exec(QStringLiteral("insert into [会员消费] ([消费日期],[会员卡号],[会员姓名],[商品编号],[商品名称],[单位],[单价],"
                               "[数量],[折扣率],[总金额],[服务员工],[操作员],[付款方式],[备注]) values (:xfrq,:hykh,:hyxm,"
                               ":spbh,:spmc,:dw,:dj,:sl,:zkl,:zje,:fwyg,:czy,:fkfs,:bz)"),
                {{QStringLiteral("xfrq"), in.now},
                 {QStringLiteral("hykh"), m.card},
                 {QStringLiteral("hyxm"), m.name},
                 {QStringLiteral("spbh"), s.code},
                 {QStringLiteral("spmc"), s.name},
                 {QStringLiteral("dw"), s.unit},
                 {QStringLiteral("dj"), s.price},
                 {QStringLiteral("sl"), sign * s.quantity},
                 {QStringLiteral("zkl"), s.discount},
                 {QStringLiteral("zje"), sign * s.amount},
                 {QStringLiteral("fwyg"), l.str(QStringLiteral("服务员工"))},
                 {QStringLiteral("czy"), in.operatorName},
                 {QStringLiteral("fkfs"), payKind},
                 {QStringLiteral("bz"), remark}});
    }
    // An exception before this point leaves the booking uncommitted. The basket lines are not
    // deleted here, and PrintBill fills the bill from the basket as it stands.
    t.commit();
    return b.out;
}

}  // namespace yoga
