#include "bench/generate.h"

#include "data/db.h"
#include "maintenance/newdatabase.h"

#include <QDate>
#include <QFileInfo>
#include <random>

namespace yoga::bench {

QString cardNumber(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

void makeDatabase(const QString &path, int members, int visits) {
    if (QFileInfo::exists(path)) return;
    createDatabase(path, QStringLiteral("pq53zs41mebv"), QStringLiteral("0472"));
    Db db;
    db.open(path, QStringLiteral("pq53zs41mebv"));
    std::mt19937 rng(42);
    Transaction t(db);
    db.exec(QStringLiteral("insert into [会员卡类型] ([类型编号],[类型名称],[有效次数],[有效天数],[售价],[折扣率]) values "
                           "('01','年卡',0,365,3000,0.9),('02','次卡',50,0,1000,1),('03','季卡',0,90,900,0.95)"));
    const QStringList types{QStringLiteral("年卡"), QStringLiteral("次卡"), QStringLiteral("季卡")};
    const QDate base(2024, 1, 1);
    for (int i = 0; i < members; ++i) {
        const QString card = cardNumber(i);
        const QString type = types[i % 3];
        const QDate joined = base.addDays(int(rng() % 1000));
        db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[移动电话],[加入时间],[开卡日期],"
                               "[到期日期],[会员状态],[会员生日],[刷卡次数],[有效次数],[有效天数],[卡内余额]) values "
                               "(:k,:n,:t,:m,:j,:o,:e,'可用',:b,:c,:v,:d,:y)"),
                {{QStringLiteral("k"), card},
                 {QStringLiteral("n"), QStringLiteral("会员%1").arg(i)},
                 {QStringLiteral("t"), type},
                 {QStringLiteral("m"), QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {QStringLiteral("j"), joined},
                 {QStringLiteral("o"), joined},
                 {QStringLiteral("e"), i % 3 == 1 ? QVariant() : QVariant(joined.addDays(i % 3 == 0 ? 365 : 90))},
                 {QStringLiteral("b"), QStringLiteral("%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("c"), visits / members},
                 {QStringLiteral("v"), i % 3 == 1 ? 1000000 : 0},
                 {QStringLiteral("d"), i % 3 == 0 ? 365 : (i % 3 == 2 ? 90 : 0)},
                 {QStringLiteral("y"), double(i % 500)}});
        db.exec(QStringLiteral("insert into [会员充值] ([充值日期],[会员卡号],[会员姓名],[充值金额],[实际存入金额],[充值说明],[操作员]) "
                               "values (:d,:k,:n,1000,1000,:s,'超级用户')"),
                {{QStringLiteral("d"), QDateTime(joined, QTime(10, 0))},
                 {QStringLiteral("k"), card},
                 {QStringLiteral("n"), QStringLiteral("会员%1").arg(i)},
                 {QStringLiteral("s"), QStringLiteral("续费等级：") + type}});
        if (i % 10 == 0)
            db.exec(QStringLiteral("insert into [会员请假] ([会员卡号],[会员姓名],[请假日期],[开始日期],[结束日期],[请假天数]) "
                                   "values (:k,'x',:a,:a,:b,5)"),
                    {{QStringLiteral("k"), card}, {QStringLiteral("a"), joined.addDays(30)}, {QStringLiteral("b"), joined.addDays(35)}});
        if (i % 5 == 0)
            db.exec(QStringLiteral("insert into [会员消费] ([消费日期],[会员卡号],[会员姓名],[商品编号],[商品名称],[单价],[数量],"
                                   "[折扣率],[总金额],[操作员]) values (:d,:k,'x','000001','瑜伽垫',100,1,1,100,'超级用户')"),
                    {{QStringLiteral("d"), QDateTime(joined.addDays(3), QTime(11, 0))}, {QStringLiteral("k"), card}});
    }
    const int perMember = visits / members;
    for (int i = 0; i < members; ++i) {
        const QString card = cardNumber(i);
        QDateTime at(base.addDays(int(rng() % 30)), QTime(8, 0));
        for (int v = 0; v < perMember; ++v) {
            at = at.addSecs(3600 * 24 + int(rng() % 7200));
            db.exec(QStringLiteral("insert into [会员登记] ([会员卡号],[会员姓名],[会员类型],[教练姓名],[上课次数],[登记时间],[操作员]) "
                                   "values (:k,:n,:t,'',1,:d,'超级用户')"),
                    {{QStringLiteral("k"), card},
                     {QStringLiteral("n"), QStringLiteral("会员%1").arg(i)},
                     {QStringLiteral("t"), types[i % 3]},
                     {QStringLiteral("d"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        }
    }
    t.commit();
}

}  // namespace yoga::bench
