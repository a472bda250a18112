/*
 * Builds a synthetic club database of a requested size for the benchmarks. makeDatabase writes
 * card types, members and their payments, leave and purchases first, keeping each join date in
 * memory. It then draws the visits from those dates, sorts them by time and hands them to
 * insertVisits. Member i gets the same card number, name and card type in both passes because all
 * three are derived from the index alone. The work happens under a temporary name, and the
 * finished file is renamed at the end.
 */
#include "bench/generate.h"

#include "data/db.h"
#include "maintenance/newdatabase.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <random>
#include <vector>

namespace yoga::bench {

// Pads with zeros to eight digits, so 42 gives "00000042"; a longer number is kept whole.
QString cardNumber(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

namespace {
// The visits are written as a desk writes them: in time order, every member's
// visits among everybody else's, so that one member's rows are spread over
// the file as they are at a club that has run for years.
struct Visit {
    qint64 at;  // seconds since the epoch, local time
    // Index from 0, not a card number; the card, name and type are worked out from it on
    // insertion.
    int member;
};

// Prepares the insert once and reuses it for each visit. It opens no transaction itself, so the
// caller must hold one or every row would be committed separately. `types` needs at least three
// entries, in the order used for the member rows.
void insertVisits(Db &db, const std::vector<Visit> &visits, const QStringList &types) {
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral(
        "insert into [会员登记] ([会员卡号],[会员姓名],[会员类型],[教练姓名],[上课次数],[登记时间],[操作员]) "
        "values (?1,?2,?3,'',1,?4,'超级用户')").toUtf8();
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), sql.size(), &st, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    for (const Visit &v : visits) {
        const QByteArray card = cardNumber(v.member).toUtf8();
        const QByteArray name = QStringLiteral("会员%1").arg(v.member).toUtf8();
        const QByteArray type = types[v.member % 3].toUtf8();
        const QByteArray when =
            QDateTime::fromSecsSinceEpoch(v.at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, 1, card.constData(), card.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, type.constData(), type.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, when.constData(), when.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) {
            sqlite3_finalize(st);
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
        }
        // A stepped statement must be reset before it can be bound again; the next round
        // overwrites all four values.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
}  // namespace

void makeDatabase(const QString &path, int members, int visits) {
    // An existing file is kept whatever its size, so new counts take effect only under another
    // path or after deleting it.
    if (QFileInfo::exists(path)) return;
    const QString building = path + QStringLiteral(".building");
    // Clears what an interrupted run may have left behind.
    QFile::remove(building);
    createDatabase(building, QStringLiteral("pq53zs41mebv"), QStringLiteral("0472"));
    Db db;
    db.open(building, QStringLiteral("pq53zs41mebv"));
    db.execScript(QStringLiteral("PRAGMA cache_size=-1000000;"));  // the whole file in memory while it is made
    // The fixed seed, with plain remainders instead of library distributions, gives the same draws
    // on every run with the same sizes.
    std::mt19937 rng(42);
    Transaction t(db);
    db.exec(QStringLiteral("insert into [会员卡类型] ([类型编号],[类型名称],[有效次数],[有效天数],[售价],[折扣率]) values "
                           "('01','年卡',0,365,3000,0.9),('02','次卡',50,0,1000,1),('03','季卡',0,90,900,0.95)"));
    const QStringList types{QStringLiteral("年卡"), QStringLiteral("次卡"), QStringLiteral("季卡")};
    const QDate base(2024, 1, 1);
    // Whole division drops the remainder: 1000 visits for 300 members gives 3 each, 900 rows in
    // all. `members` must not be zero.
    const int perMember = visits / members;
    std::vector<QDate> joinedOn(members);
    for (int i = 0; i < members; ++i) {
        const QString card = cardNumber(i);
        const QString type = types[i % 3];
        // Offsets run from 0 to 999 days, so the latest join date is 2026-09-26, before the last
        // visit day below.
        const QDate joined = base.addDays(int(rng() % 1000));
        joinedOn[i] = joined;
        // The index modulo 3 picks the card: 0 yearly, 1 by visits, 2 quarterly. Member 4 thus has
        // no end date, 1000000 visits and 0 days, while member 3 ends 365 days after joining. The
        // swipe count equals the visit rows written later.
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
                 {QStringLiteral("c"), perMember},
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

    // Each member's visits on days between joining and the day before the
    // benchmarks' clock, between 07:00 and 21:00; then all of them in time order.
    const QDate lastDay(2026, 12, 20);
    std::vector<Visit> all;
    // Widened before multiplying, so a large product cannot overflow int.
    all.reserve(size_t(members) * size_t(perMember));
    for (int i = 0; i < members; ++i) {
        // The added 1 lets the last day itself be drawn.
        const qint64 span = joinedOn[i].daysTo(lastDay) + 1;
        for (int v = 0; v < perMember; ++v) {
            const QDate day = joinedOn[i].addDays(qint64(rng() % quint64(span)));
            const QTime time = QTime(7, 0).addSecs(int(rng() % (14 * 3600)));
            all.push_back({QDateTime(day, time).toSecsSinceEpoch(), i});
        }
    }
    // Visits in the same second stay in member order, which keeps the row order repeatable.
    std::stable_sort(all.begin(), all.end(), [](const Visit &a, const Visit &b) { return a.at < b.at; });
    insertVisits(db, all, types);
    t.commit();
    db.close();
    // Comes last, after commit and close, so `path` never names a half-built database.
    QFile::rename(building, path);
}

}  // namespace yoga::bench
