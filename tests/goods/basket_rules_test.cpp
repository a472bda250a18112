// The basket work tables: lines by position, serials 1..n through deletes.
#include "goods/basket.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// The serials are read back in the order basketLines gives, so a wrong order shows up as well as a
// wrong number.
QVector<int> serials(Db &db, Basket b) {
    QVector<int> out;
    for (const Row &r : basketLines(db, b).rows) out << int(r.integer(S("序号")));
    return out;
}
QStringList codes(Db &db, Basket b) {
    QStringList out;
    for (const Row &r : basketLines(db, b).rows) out << r.str(S("商品编号"));
    return out;
}
}  // namespace

class Baskets : public test::DataTest {};

TEST_F(Baskets, EachTableFillsByPositionAndRenumbersAfterADelete) {
    struct Case {
        Basket basket;
        QVariantList line;  // after 序号; the code second
    };
    const Case cases[] = {
        {Basket::Purchase, {S("c"), S("垫子"), S("条"), 2.5, 0.333, 0.8325}},
        {Basket::Sale, {S("c"), S("垫子"), S("条"), 12.5, 1.0, 0.9, 11.25, S(""), true}},
        {Basket::Exchange, {S("c"), S("垫子"), 2, 40, S("备注")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(basketTable(c.basket).toStdString());
        for (const char *code : {"A", "B", "C", "D"}) {
            QVariantList l = c.line;
            l[0] = S(code);
            // The returned serial is compared with the new size, so the four appends must give 1,
            // 2, 3 and 4.
            const int serial = appendBasketLine(db(), c.basket, l);
            EXPECT_EQ(serial, basketSize(db(), c.basket));
        }
        const Row first = basketLines(db(), c.basket).first();
        EXPECT_EQ(first.columns(), basketColumns(c.basket));
        EXPECT_EQ(first.str(S("商品编号")), S("A"));
        // Columns 0 and 1 are the serial and the code, checked apart. The list has no serial, so
        // column i meets value i - 1: column 2 meets the name at index 1.
        for (int i = 2; i < first.size(); ++i) {
            const QVariant &v = c.line[i - 1];
            const QVariant stored = v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? -1 : 0) : v;  // Booleans as -1/0
            EXPECT_EQ(first.at(i).toString(), stored.toString()) << i;
        }

        // Positions count from 0 and serials from 1, so position 1 is the line of B. C and D move
        // down to serials 2 and 3.
        EXPECT_TRUE(deleteBasketLine(db(), c.basket, 1));
        EXPECT_EQ(serials(db(), c.basket), (QVector<int>{1, 2, 3}));
        EXPECT_EQ(codes(db(), c.basket), (QStringList{S("A"), S("C"), S("D")}));
        EXPECT_TRUE(deleteBasketLine(db(), c.basket, 2));
        EXPECT_EQ(appendBasketLine(db(), c.basket, c.line), 3);  // the next serial follows the lines left
        EXPECT_EQ(serials(db(), c.basket), (QVector<int>{1, 2, 3}));
        // With three lines the valid positions are 0 to 2, so 3 is just past the end.
        EXPECT_FALSE(deleteBasketLine(db(), c.basket, 3));
        EXPECT_FALSE(deleteBasketLine(db(), c.basket, -1));
        clearBasket(db(), c.basket);
        EXPECT_EQ(basketSize(db(), c.basket), 0);
        EXPECT_FALSE(deleteBasketLine(db(), c.basket, 0));
    }
}

TEST_F(Baskets, ChangesOnlyTheLineAtItsPositionAndOnlyItsOwnColumns) {
    for (const char *code : {"A", "B"})
        appendBasketLine(db(), Basket::Purchase, {S(code), S("垫子"), S("条"), 1.0, 1.0, 1.0});
    // Position 1 is the line of B; the line of A must keep its total of 1.0.
    EXPECT_TRUE(changeBasketLine(db(), Basket::Purchase, 1, {{S("单价"), 2.5}, {S("数量"), 3.0}, {S("总金额"), 7.5}}));
    const Rows r = basketLines(db(), Basket::Purchase);
    EXPECT_DOUBLE_EQ(r.rows[0].real(S("总金额")), 1.0);
    EXPECT_DOUBLE_EQ(r.rows[1].real(S("单价")), 2.5);
    EXPECT_DOUBLE_EQ(r.rows[1].real(S("总金额")), 7.5);
    // A position past the end gives false, while a bad column name throws.
    EXPECT_FALSE(changeBasketLine(db(), Basket::Purchase, 2, {{S("数量"), 1.0}}));

    // names are the basket's columns; a serial changes only by renumbering
    EXPECT_THROW(changeBasketLine(db(), Basket::Purchase, 0, {{S("折扣率"), 1.0}}), DbError);
    EXPECT_THROW(changeBasketLine(db(), Basket::Purchase, 0, {{S("序号"), 9}}), DbError);
    // Set between brackets this name would read as two assignments, so it must be refused as no
    // column of the basket.
    EXPECT_THROW(changeBasketLine(db(), Basket::Purchase, 0, {{S("数量]=0,[单价"), 0}}), DbError);
    // Two values do not fill the six columns after the serial; the throw leaves the size at 2.
    EXPECT_THROW(appendBasketLine(db(), Basket::Purchase, {S("C"), S("垫子")}), DbError);
    EXPECT_EQ(basketSize(db(), Basket::Purchase), 2);
    EXPECT_DOUBLE_EQ(basketLines(db(), Basket::Purchase).rows[0].real(S("单价")), 1.0);
}
