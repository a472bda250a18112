// The summaries by goods, summed by the database, hold the same figures as
// the lines of the same range added one by one: for sales (returns as
// negative lines) and for purchases (returns as negative quantities, the
// summary holding no amount).
#include "data/money.h"
#include "goods/stockjournal.h"
#include "goods/stockqueries.h"
#include "members/daterange.h"
#include "support/fixtures.h"

#include <map>
#include <random>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Both figures begin at zero, so the first line of a goods can be added straight onto the entry
// that lineByLine's operator[] creates.
struct Sums {
    double quantity = 0, amount = 0;
};
using ByGoods = std::map<QString, Sums>;  // code|name|unit

// Lines and summary rows are matched by code, name and unit together, so a renamed goods has two
// keys, such as "G5|商品5|个" and "G5|新名|个". Both kinds of query must therefore return these three
// columns under the same names.
QString key(const Row &r) { return r.str(q("商品编号")) + q("|") + r.str(q("商品名称")) + q("|") + r.str(q("单位")); }

ByGoods lineByLine(const Rows &lines) {
    ByGoods out;
    for (const Row &r : lines.rows) {
        Sums &s = out[key(r)];
        s.quantity += r.real(q("数量"));
        s.amount += r.real(q("总金额"));
    }
    return out;
}
}  // namespace

class GoodsSummaries : public test::DataTest {};

TEST_F(GoodsSummaries, TheDatabasesSumsAreTheLinesAddedOneByOne) {
    // The fixed seed gives a failing run the same rows when it is repeated. Adding or dropping a
    // draw shifts the values drawn after it.
    std::mt19937 rng(4105);
    const QDate first(2026, 11, 1);
    Transaction filling(db());
    for (int i = 0; i < 400; ++i) {
        const int g = int(rng() % 6);
        // Days run from 1 November to 20 December, 49 days later, so the first range below cuts
        // off rows at both ends.
        const QDate day = first.addDays(int(rng() % 50));
        // goods 5 was renamed half way: a row of its own for each name
        const QString name = g == 5 && day > QDate(2026, 12, 1) ? q("新名") : q("商品%1").arg(g);
        const double quantity = (rng() % 7 == 0 ? -1.0 : 1.0) * double(1 + rng() % 4);
        // A negative quantity makes the amount negative too: -3 at 12.50 gives -37.50.
        const double amount = roundMoney(quantity * (0.01 * double(rng() % 10000)));
        test::insertRow(db(), q("会员消费"), {{q("消费日期"), QDateTime(day, QTime(int(rng() % 24), int(rng() % 60), 59))},
                                              {q("商品编号"), q("G%1").arg(g)}, {q("商品名称"), name},
                                              {q("单位"), q("个")}, {q("数量"), quantity}, {q("总金额"), amount}});
        // Sales are booked as well, so the journal the purchase queries read also holds rows of
        // another kind.
        const StockKind kind = quantity < 0 ? StockKind::PurchaseReturn : rng() % 3 ? StockKind::Purchase : StockKind::Sale;
        // BookStock gets the quantity and the amount without their sign; the kind alone tells a
        // return from a purchase.
        BookStock(db(), kind, {q("G%1").arg(g), name, q("个"), 1.5, std::fabs(quantity), 1, std::fabs(amount)}, day, q("x"));
    }
    filling.commit();

    struct Range {
        QDate from, to;
    };
    // The second range ends on 31 December and so takes in every row written.
    for (const Range &r : {Range{QDate(2026, 11, 10), QDate(2026, 12, 10)}, Range{first, first.addDays(60)}}) {
        const Params range = dayRangeParams(r.from, r.to);
        const struct {
            QString lines, summary, quantity;
            bool amounts;
        } queries[] = {{sql::kSalesLines, sql::kSalesSummary, q("销售数量"), true},
                       {sql::kPurchaseLines, sql::kPurchaseSummary, q("进货数量"), false}};
        for (const auto &query : queries) {
            const ByGoods expected = lineByLine(db().query(query.lines, range));
            const Rows summary = db().query(query.summary, range);
            // The loop below walks the summary's rows, so a goods missing from the summary would
            // go unnoticed without this count.
            ASSERT_EQ(summary.size(), int(expected.size()));
            for (const Row &row : summary.rows) {
                const auto it = expected.find(key(row));
                ASSERT_NE(it, expected.end()) << key(row).toStdString();
                EXPECT_DOUBLE_EQ(row.real(query.quantity), it->second.quantity) << key(row).toStdString();
                if (query.amounts) {
                    // Sums of cents in floating point depend on the order of adding, so amounts
                    // are compared as money, while the quantities are whole numbers and add
                    // exactly.
                    EXPECT_TRUE(sameMoney(row.real(q("总金额")), it->second.amount));
                }
            }
        }
    }
}

TEST_F(GoodsSummaries, APurchaseLineShowsItsAmountWithTheSignOfItsKind) {
    // the journal keeps a return's amount positive; the query shows it below zero
    const struct {
        StockKind kind;
        double quantity, amount;            // the line as its writer holds it
        double shownQuantity, shownAmount;  // the query's row
    } cases[] = {{StockKind::Purchase, 10, 25, 10, 25},
                 {StockKind::PurchaseReturn, 4, 10, -4, -10},
                 {StockKind::OpeningStock, 3, 15, 3, 15},
                 {StockKind::OpeningStock, -2, -10, -2, -10}};  // an opening stock below zero keeps its sign
    for (const auto &c : cases)
        BookStock(db(), c.kind, {q("A1"), q("垫子"), q("个"), 2.5, c.quantity, 1, c.amount}, test::kToday, q("x"));
    BookStock(db(), StockKind::Sale, {q("A1"), q("垫子"), q("个"), 30, 1, 1, 30}, test::kToday, q("x"));  // not listed
    const Rows lines = db().query(sql::kPurchaseLines, dayRangeParams(test::kToday, test::kToday));
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto &c = cases[3 - i];  // newest first
        EXPECT_DOUBLE_EQ(lines.rows[i].real(q("数量")), c.shownQuantity) << i;
        EXPECT_DOUBLE_EQ(lines.rows[i].real(q("总金额")), c.shownAmount) << i;
    }
}
