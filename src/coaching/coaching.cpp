/*
 * Turns the input of the coaching windows into rows of the item, package and lesson tables, and
 * answers with a Refusal instead of writing when the input doesn't hold. Each save checks the
 * typed fields first, then opens a transaction for the checks that need stored rows, so none of
 * its refusals comes after a write. Packages tie the functions together: buyLessonPackage starts a
 * balance in 剩余数量, takeLessons draws it down, and lessonsLeft sums it per card. Rows carry names
 * and prices as copies, so later changes to an item don't reach purchases already made.
 */
#include "coaching/coaching.h"

#include "data/lookups.h"
#include "data/money.h"
#include "frontdesk/checkin.h"
#include "goods/stockjournal.h"

namespace yoga {

namespace {
// Control names returned with a refusal. Edit2 is the name field in the item editor but the number
// field in the purchase and lesson windows, so the constant serves both.
const QString kEdit1 = QStringLiteral("Edit1");
const QString kEdit2 = QStringLiteral("Edit2");
const QString kPriceField = QStringLiteral("CurrencyEdit1");
}  // namespace

QStringList coachingItemNames(Db &db) {
    QStringList out;
    for (const Row &r : db.query(QStringLiteral("select [项目名称] from [私教项目] order by rowid")).rows)
        out << r.at(0).toString();
    return out;
}

// Names can repeat because saveCoachingItem checks only the code for duplicates; the ordering
// makes the choice among them repeatable.
std::optional<double> coachingItemPrice(Db &db, const QString &name) {
    const Rows r = db.query(QStringLiteral("select [项目单价] from [私教项目] where [项目名称]=:xmmc order by [项目编号]"),
                            {{QStringLiteral("xmmc"), name}});
    // No item and an item priced 0 stay distinguishable, so a caller can leave a typed price alone
    // when the name is unknown.
    if (r.empty()) return std::nullopt;
    return r.first().at(0).toDouble();
}

CoachingItemOutcome saveCoachingItem(Db &db, const CoachingItemInput &in, bool adding) {
    const QString code = in.code.trimmed();
    const QString name = in.name.trimmed();
    const auto refuse = [](const QString &text, const QString &control) {
        return CoachingItemOutcome{Refusal::error(text, control), {}};
    };
    if (code.isEmpty()) return refuse(QStringLiteral("项目编号不能为空！"), kEdit1);
    if (name.isEmpty()) return refuse(QStringLiteral("项目名称不能为空！"), kEdit2);
    double price = 0;
    const QString bad = readPrice(QStringLiteral("项目单价"), in.price, price);
    if (!bad.isEmpty()) return refuse(bad, kPriceField);
    // A zero price is refused only here; buyLessonPackage accepts a price of 0.
    if (price == 0) return refuse(QStringLiteral("项目单价不能为零！"), kPriceField);

    Transaction t(db);
    if (adding) {
        // The lookup and the insert share one transaction, and the code compared is the trimmed
        // one that gets stored.
        if (!db.query(QStringLiteral("select * from [私教项目] where [项目编号]=:xmbh"), {{QStringLiteral("xmbh"), code}})
                 .empty())
            return refuse(QStringLiteral("重复的项目编号！"), kEdit1);
        db.exec(QStringLiteral("insert into [私教项目] ([项目编号],[项目名称],[项目单价]) values(:xmbh,:xmmc,:xmdj)"),
                {{QStringLiteral("xmbh"), code}, {QStringLiteral("xmmc"), name}, {QStringLiteral("xmdj"), price}});
    } else if (updateRow(db, kCoachingItemTable, code,
                         {{QStringLiteral("项目名称"), name}, {QStringLiteral("项目单价"), price}}) == 0) {
        // No row changed means the item was deleted since the editor opened. The code is the key
        // and is not among the columns set, so an edit can't give an item a new code.
        return refuse(QStringLiteral("该项目已经不存在！"), {});
    }
    t.commit();
    return {{}, code};
}

// The code is matched as passed, without the trimming saveCoachingItem does, so callers should
// hand over the stored code.
void deleteCoachingItem(Db &db, const QString &code) {
    Transaction t(db);
    deleteRow(db, kCoachingItemTable, code);
    t.commit();
}

// Expired packages count too, so this sum can be higher than what takeLessons would still let the
// member use.
qint64 lessonsLeft(Db &db, const QString &card) {
    const Rows r = db.query(QStringLiteral("select sum([剩余数量]) from [购买私教] where [会员卡号]=:hykh"),
                            {{QStringLiteral("hykh"), card}});
    // A sum over no packages still yields one row, holding Null, which reads as 0.
    return r.empty() ? 0 : r.first().at(0).toLongLong();
}

double packageTotal(int number, double price, bool gift) { return gift ? 0 : roundMoney(double(number) * price); }

PackageOutcome buyLessonPackage(Db &db, const PackageInput &in) {
    const auto refuse = [](Refusal r) { return PackageOutcome{std::move(r), 0}; };
    const QString card = in.card.trimmed();
    const QString coach = in.coach.trimmed();
    if (card.isEmpty()) return refuse(Refusal::warning(QStringLiteral("请选择会员！")));
    if (coach.isEmpty()) return refuse(Refusal::warning(QStringLiteral("请选择教练！"), QStringLiteral("ComboBox1")));
    int number = 0;
    if (!parseCount(in.number, number) || number == 0)
        return refuse(Refusal::error(QStringLiteral("购买数量不能为空或零！"), kEdit2));
    double price = 0;
    // The price must be readable even for a gift, although a gift then stores 0.
    const QString bad = readPrice(QStringLiteral("单价"), in.price, price);
    if (!bad.isEmpty()) return refuse(Refusal::error(bad, kPriceField));
    // a total whose cents no sum could keep (a gift stores none)
    if (!in.gift && !storableMoney(double(number) * price)) return refuse(Refusal::error(kValueTooLarge, kEdit2));
    if (Refusal r = dateRefusal(in.purchased, QStringLiteral("购买日期"), QStringLiteral("DateEdit1"))) return refuse(r);
    if (Refusal r = dateRefusal(in.validUntil, QStringLiteral("有效日期"), QStringLiteral("DateEdit2"))) return refuse(r);

    Transaction t(db);
    // The card number and name written below come from this stored row, not from the window.
    const std::optional<Row> member = memberRow(db, card);
    if (!member) return refuse(Refusal::warning(QStringLiteral("会员卡号不存在！")));
    // 数量 and 剩余数量 start equal: 10 lessons at 150 give 10, 10 and a total of 1500. A gift stores a
    // unit price of 0, which takeLessons later reads, so lessons taken from a gift total 0 as
    // well.
    db.exec(QStringLiteral("insert into [购买私教] ([购买日期],[会员卡号],[会员姓名],[教练姓名],[项目名称],[单价],[数量],"
                           "[剩余数量],[总金额],[有效日期],[状态],[备注],[操作员]) "
                           "values(:gmrq,:hykh,:hyxm,:jlxm,:xmmc,:dj,:sl,:sysl,:zje,:yxrq,:zt,:bz,:czy)"),
            {{QStringLiteral("gmrq"), in.purchased},
             {QStringLiteral("hykh"), member->str(QStringLiteral("会员卡号"))},
             {QStringLiteral("hyxm"), member->str(QStringLiteral("会员姓名"))},
             {QStringLiteral("jlxm"), coach},
             {QStringLiteral("xmmc"), in.item.trimmed()},
             {QStringLiteral("dj"), in.gift ? 0.0 : price},
             {QStringLiteral("sl"), number},
             {QStringLiteral("sysl"), number},
             {QStringLiteral("zje"), packageTotal(number, price, in.gift)},
             {QStringLiteral("yxrq"), in.validUntil},  // an invalid date binds Null
             {QStringLiteral("zt"), in.gift ? kGiven : kPurchased},
             {QStringLiteral("bz"), in.remark.trimmed()},
             {QStringLiteral("czy"), in.operatorName}});
    const qint64 id = db.lastInsertId();
    t.commit();
    return {{}, id};
}

// Whatever balance the package still had disappears from lessonsLeft with its row.
void deleteLessonPackage(Db &db, qint64 id) {
    Transaction t(db);
    deleteRow(db, kLessonPackageTable, id);
    t.commit();
}

double lessonTotal(int number, double unitPrice) { return roundMoney(double(number) * unitPrice); }

LessonOutcome takeLessons(Db &db, const LessonInput &in) {
    const auto refuse = [](Refusal r) { return LessonOutcome{std::move(r), 0, 0}; };
    const QString card = in.card.trimmed();
    if (card.isEmpty()) return refuse(Refusal::warning(QStringLiteral("请选择会员！")));
    int number = 0;
    if (!parseCount(in.number, number) || number == 0)
        return refuse(Refusal::error(QStringLiteral("消费数量不能为空或零！"), kEdit2));
    if (Refusal r = dateRefusal(in.taken, QStringLiteral("消费日期"), QStringLiteral("DateEdit1"))) return refuse(r);

    Transaction t(db);
    // The package as stored: the balance shown may be stale.
    const Rows found = db.query(QStringLiteral("select * from [购买私教] where [编号]=:bh and [会员卡号]=:hykh"),
                                {{QStringLiteral("bh"), in.packageId}, {QStringLiteral("hykh"), card}});
    // The query matches id and card together, so a package belonging to another card is refused
    // just like one that no longer exists.
    if (in.packageId == 0 || found.empty())
        return refuse(Refusal::warning(QStringLiteral("该会员没有购买过私教不能消费！")));
    const Row &package = found.first();
    const QDate validUntil = package.date(QStringLiteral("有效日期"));
    // The last day still counts: a package valid until the 10th can be used on the 10th and is
    // refused on the 11th. The comparison uses today, not the lesson date entered, so backdating a
    // lesson doesn't revive an expired package.
    if (!package.isNull(QStringLiteral("有效日期")) && validUntil.isValid() && validUntil < in.today)
        return refuse(Refusal::warning(QStringLiteral("该项目已到期！")));
    const qint64 balance = package.integer(QStringLiteral("剩余数量"));
    // Using up the whole balance is allowed: with 5 left, 5 passes and leaves 0, while 6 is
    // refused.
    if (number > balance) return refuse(Refusal::warning(QStringLiteral("消费数量不能大于余额数量！"), kEdit2));

    // Unlike a purchase, a lesson doesn't need the member row: without it, the name kept in the
    // package is written.
    const std::optional<Row> member = memberRow(db, card);
    // The price paid at purchase, not the item's current price, values the lesson.
    const double unitPrice = package.real(QStringLiteral("单价"));
    db.exec(QStringLiteral("insert into [私教消费] ([消费日期],[会员卡号],[会员姓名],[消费数量],[购买单价],[总金额],[教练],"
                           "[项目名称],[备注],[操作员]) values(:xfrq,:hykh,:hyxm,:xfsl,:gmdj,:zje,:jl,:xmmc,:bz,:czy)"),
            {{QStringLiteral("xfrq"), in.taken},
             {QStringLiteral("hykh"), package.str(QStringLiteral("会员卡号"))},
             {QStringLiteral("hyxm"), member ? member->str(QStringLiteral("会员姓名")) : package.str(QStringLiteral("会员姓名"))},
             {QStringLiteral("xfsl"), number},
             {QStringLiteral("gmdj"), unitPrice},
             {QStringLiteral("zje"), lessonTotal(number, unitPrice)},
             {QStringLiteral("jl"), package.str(QStringLiteral("教练姓名"))},
             {QStringLiteral("xmmc"), package.str(QStringLiteral("项目名称"))},
             {QStringLiteral("bz"), in.remark.trimmed()},
             {QStringLiteral("czy"), in.operatorName}});
    // Read right after the insert, while the lesson row is still the last one inserted.
    const qint64 id = db.lastInsertId();
    // Can't fall below zero, since number was checked against this same balance: 10 minus 3 leaves
    // 7. The new balance is written as an absolute value, which relies on the read and the update
    // sharing the transaction.
    const qint64 remaining = balance - number;
    db.exec(QStringLiteral("update [购买私教] set [剩余数量]=:sysl where [编号]=:bh"),
            {{QStringLiteral("sysl"), remaining}, {QStringLiteral("bh"), in.packageId}});
    t.commit();
    return {{}, id, remaining};
}

// The coach column is a parameter because the tables name it differently: 教练姓名 in the packages, 教练
// in the lessons. Coach and item are compared untrimmed, so they must be passed exactly as stored.
Condition coachingFilter(const QString &card, const QString &coachColumn, const QString &coach, const QString &item) {
    QVector<Condition> parts{Condition::contains(QStringLiteral("会员卡号"), card.trimmed())};
    if (!coach.isEmpty()) parts.append(Condition::equals(coachColumn, coach));
    if (!item.isEmpty()) parts.append(Condition::equals(QStringLiteral("项目名称"), item));
    return Condition::allOf(parts);
}

}  // namespace yoga
