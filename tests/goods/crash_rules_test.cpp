// Purchases of many lines killed at random moments leave a sound database:
// every goods' stock is its opening stock plus its journal.
#include "data/config.h"
#include "goods/basket.h"
#include "goods/purchase.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

const int kGoods = 5;
const double kOpeningStock = 100;
QString code(int i) { return QStringLiteral("G%1").arg(i); }

// One round of the child: a basket of 20 lines over the goods, booked as a
// purchase and now and then as a return.
void purchaseRound(Db &db, int round) {
    {
        Transaction filling(db);  // the lines as one write: the kills are meant for the confirm
        clearBasket(db, Basket::Purchase);
        for (int line = 0; line < 20; ++line) {
            const QString c = code((round + line) % kGoods);
            const PurchaseLine goods{c, S("商品") + c, S("个"), 0, 0, 0};
            savePurchaseLine(db, StockKind::Purchase, goods, S("2.5"), QString::number(1 + line % 3), -1);
        }
        filling.commit();
    }
    const StockKind kind = round % 4 == 3 ? StockKind::PurchaseReturn : StockKind::Purchase;
    confirmPurchaseBasket(db, kind, test::kToday, S("采购员"));
}
}  // namespace

class GoodsCrashSafety : public test::DataTest {};

TEST_F(GoodsCrashSafety, KilledPurchasesLeaveNoHalfBasketBooked) {
    for (int i = 0; i < kGoods; ++i) test::addGoods(db(), code(i), kOpeningStock);
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    test::killRepeatedly(path, key, 30, 60000, 20261221, purchaseRound);

    db().open(path, key);
    EXPECT_EQ(db().query(S("PRAGMA integrity_check")).first().at(0).toString(), S("ok"));
    const qint64 rows = test::scalar(db(), S("select count(*) from [商品进退单]"));
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows % 20, 0) << "a basket booked in part";
    for (int i = 0; i < kGoods; ++i) {
        const Rows j = db().query(S("select sum([数量]) as s from [商品进退单] where [商品编号]=:spbh"),
                                  {{S("spbh"), code(i)}});
        const double journal = j.first().real(S("s"));
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), code(i), S("数量")).toDouble(), kOpeningStock + journal)
            << code(i).toStdString();
    }
}
