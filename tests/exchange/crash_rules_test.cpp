// Exchanges saved and deleted, and purchase returns booked, while the
// program is killed at random moments: the file stays sound, every goods'
// stock is its journal, and the member's points and expiry move only with
// the exchange rows that account for them.
#include "data/config.h"
#include "exchange/exchange.h"
#include "goods/basket.h"
#include "goods/purchase.h"
#include "support/fixtures.h"

#include <unistd.h>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

const QString kCard = QStringLiteral("K1");
const qint64 kPoints = 1000000;
const QDate kExpiry(2030, 1, 1);
const double kStock = 100;
const int kGoods = 3;
QString code(int i) { return QStringLiteral("G%1").arg(i); }

// One step of the child, by turns: a basket of a counted goods, a service
// and 2 days saved; the oldest exchange deleted; a return of 2 units to the
// supplier. A refusal stops the child, which the fixture reports.
void exchangeStep(Db &db, int i) {
    switch (i % 3) {
    case 0: {
        {
            Transaction filling(db);  // the lines as one write: the kills are meant for the saves
            clearBasket(db, Basket::Exchange);
            addExchangeGoodsLine(db, code(i % kGoods), q("商品"), QString::number(1 + i % 3), 5, {});
            addExchangeGoodsLine(db, q("S1"), q("服务"), q("1"), 7, {});
            addMembershipLine(db, q("20"), kPoints, membershipRate(db), kExpiry);
            filling.commit();
        }
        if (saveExchange(db, kCard, q("会员"), test::kToday, q("前台")).refusal) _exit(4);
        return;
    }
    case 1: {
        const qint64 oldest = test::scalar(db, q("select min([编号]) from [兑换商品]"));
        if (oldest && deleteExchange(db, oldest, test::kToday, q("前台")).refusal) _exit(5);
        return;
    }
    default: {
        {
            Transaction filling(db);
            clearBasket(db, Basket::Purchase);
            const PurchaseLine goods{code(i % kGoods), q("商品"), q("个"), 0, 0, 0};
            savePurchaseLine(db, StockKind::PurchaseReturn, goods, q("4"), q("2"), -1);
            filling.commit();
        }
        confirmPurchaseBasket(db, StockKind::PurchaseReturn, test::kToday, q("采购员"));
    }
    }
}

double sumOf(Db &db, const QString &sql, const QString &goods) {
    const Rows r = db.query(sql, {{q("spbh"), goods}});
    return r.first().real(q("s"));
}
}  // namespace

class ExchangeCrashSafety : public test::DataTest {};

TEST_F(ExchangeCrashSafety, KilledExchangesAndReturnsNeverMovePointsOrStockWithoutTheirRows) {
    test::setMembershipRate(db(), 10, 1);
    test::addMember(db(), kCard, {{q("会员积分"), kPoints}, {q("开卡日期"), test::kToday}, {q("到期日期"), kExpiry}});
    for (int i = 0; i < kGoods; ++i) test::addGoods(db(), code(i), kStock);
    test::addGoods(db(), q("S1"), 0, {{q("是否计库存"), false}});
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    for (int run = 0; run < 40; ++run) {
        // each run starts with another of the three, so that each is reached however slow the disk
        test::killRepeatedly(path, key, 1, 40000, 20261221 + unsigned(run),
                             [run](Db &db, int i) { exchangeStep(db, i + run); });
        ASSERT_FALSE(HasFatalFailure());
        Db check;
        check.open(path, key);
        ASSERT_EQ(check.query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok")) << "run " << run;

        qint64 spent = 0, days = 0;
        for (const Row &r : check.query(q("select * from [兑换商品]")).rows) {
            spent += r.integer(q("兑换积分"));
            if (r.str(q("商品名称")) == q("积分换会籍")) days += membershipDaysInRemark(r.str(q("备注")));
        }
        ASSERT_EQ(test::memberValue(check, kCard, q("会员积分")).toLongLong(), kPoints - spent) << "run " << run;
        ASSERT_EQ(test::memberValue(check, kCard, q("到期日期")).toString(), dateText(kExpiry.addDays(days)))
            << "run " << run;
        for (int i = 0; i < kGoods; ++i) {
            const double journal = sumOf(check, q("select sum([数量]) as s from [商品进退单] where [商品编号]=:spbh"), code(i));
            ASSERT_DOUBLE_EQ(test::goodsValue(check, code(i), q("数量")).toDouble(), kStock + journal) << "run " << run;
            const double exchanged = sumOf(check, q("select sum([数量]) as s from [商品进退单] where [商品编号]=:spbh and "
                                                    "([状态说明]='兑换商品' or [状态说明]='兑换商品删除')"),
                                           code(i));
            const double rows = sumOf(check, q("select sum([数量]) as s from [兑换商品] where [商品编号]=:spbh"), code(i));
            ASSERT_DOUBLE_EQ(exchanged, -rows) << "run " << run;
        }
        ASSERT_EQ(test::scalar(check, q("select count(*) from [商品进退单] where [商品编号]='S1'")), 0);
    }
    db().open(path, key);
    EXPECT_GT(test::scalar(db(), q("select count(*) from [商品进退单] where [状态说明]='兑换商品'")), 0);
    EXPECT_GT(test::scalar(db(), q("select count(*) from [商品进退单] where [状态说明]='兑换商品删除'")), 0);
    EXPECT_GT(test::scalar(db(), q("select count(*) from [商品进退单] where [状态说明]='采购退货'")), 0);
}
