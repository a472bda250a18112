// Checkouts and returns killed at random moments leave a sound database: a
// balance is its top-ups less its card payments plus its card refunds, a
// stock is its journal, and points move only with their consumption rows.
#include "data/config.h"
#include "data/money.h"
#include "goods/basket.h"
#include "members/renewal.h"
#include "sales/consumption.h"
#include "support/fixtures.h"

#include <cmath>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

const QString kCards[] = {q("K1"), q("K2")};

// Top-ups, sales by card, combined sales and returns to the card in turn,
// each at a second of its own (every run starts a day later).
void sellStep(Db &db, int run, int i) {
    const QString &card = kCards[(i / 4) % 2];
    const QDateTime now = QDateTime(test::kToday.addDays(run), QTime(0, 0)).addSecs(i);
    if (i % 4 == 0) {
        TopUpInput t;
        t.common.card = card;
        t.common.name = q("会员");
        t.common.operatorName = q("前台");
        t.common.now = now;
        t.credit = t.paid = 40;
        StoredValueTopUp(db, t);
        return;
    }
    CheckoutInput in;
    in.card = card;
    in.operatorName = q("前台");
    in.now = now;
    in.kind = i % 4 == 2 ? PayKind::Combined : PayKind::Card;
    in.direction = i % 4 == 3 ? SaleDirection::Return : SaleDirection::Sale;
    if (in.kind == PayKind::Combined) {
        const CheckoutOutcome plan = checkoutPlan(db, in, false);
        in.split.card = std::min(std::max(plan.cardBalance, 0.0), plan.total);
        in.split.cash = roundMoney(plan.total - in.split.card);
    }
    Checkout(db, in);  // a card sale above the balance is refused and writes nothing
}
}  // namespace

class SalesCrashSafety : public test::DataTest {};

TEST_F(SalesCrashSafety, KilledCheckoutsLeaveNoHalfSale) {
    db().exec(q("update [其它设置] set [消费积分]=10"));
    for (const QString &card : kCards) test::addMember(db(), card);
    test::addGoods(db(), q("G1"), 0, {{q("预售单价"), 12.5}});
    test::addGoods(db(), q("G2"), 0, {{q("预售单价"), 7.0}});
    test::addGoods(db(), q("S1"), 0, {{q("预售单价"), 30.0}, {q("是否计库存"), false}, {q("人工服务"), true}});
    for (auto [code, quantity, discount] : {std::tuple{"G1", "2", 0.9}, std::tuple{"G2", "1", 0.9}, std::tuple{"S1", "1", 1.0}}) {
        GoodsChoice g;
        g.code = q(code);
        ASSERT_FALSE(addSaleLine(db(), g, q(quantity), discount).refusal);
    }
    const QString path = db().path();
    const QString key = Config::databasePassword();
    db().close();  // no connection crosses the fork

    for (int run = 0; run < 25; ++run)
        test::killRepeatedly(path, key, 1, 60000, 20261221 + unsigned(run),
                             [run](Db &child, int i) { sellStep(child, run, i); });

    db().open(path, key);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    const auto sum = [this](const char *sql, const QString &card) {
        return db().query(QString::fromUtf8(sql), {{q("hykh"), card}}).first().at(0).toDouble();
    };
    qint64 checkouts = 0;
    for (const QString &card : kCards) {
        SCOPED_TRACE(card.toStdString());
        const double topUps = sum("select total([充值金额]) from [会员充值] where [会员卡号]=:hykh", card);
        const double card_ = sum("select total([储值卡]) from [金额记录] where [会员卡号]=:hykh", card);
        EXPECT_TRUE(sameMoney(test::memberValue(db(), card, q("卡内余额")).toDouble(), topUps - card_));
        EXPECT_TRUE(sameMoney(test::memberValue(db(), card, q("消费总额")).toDouble(),
                              sum("select total([总金额]) from [会员消费] where [会员卡号]=:hykh", card)));
        // one money record per checkout, and the points of each checkout's rows
        const Rows groups = db().query(q("select [消费日期],total([总金额]) from [会员消费] where [会员卡号]=:hykh "
                                         "group by [消费日期]"),
                                       {{q("hykh"), card}});
        qint64 points = 0;
        for (const Row &g : groups.rows) {
            const double amount = g.at(1).toDouble();
            points += (amount < 0 ? -1 : 1) * ConsumptionPoints(std::fabs(amount), 10);
        }
        EXPECT_EQ(test::memberValue(db(), card, q("会员积分")).toLongLong(), points);
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [金额记录] where [会员卡号]=:hykh"), {{q("hykh"), card}}),
                  groups.size());
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员消费] where [会员卡号]=:hykh"), {{q("hykh"), card}}),
                  3 * groups.size());
        checkouts += groups.size();
    }
    EXPECT_GT(checkouts, 0);
    for (const char *code : {"G1", "G2"}) {
        const Rows j = db().query(q("select total([数量]) from [商品进退单] where [商品编号]=:spbh"), {{q("spbh"), q(code)}});
        const double journal = j.first().at(0).toDouble();
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), q(code), q("数量")).toDouble(), journal) << code;
        EXPECT_DOUBLE_EQ(test::goodsValue(db(), q(code), q("销售总数")).toDouble(), -journal) << code;
    }
}
