/*
 * Keeps the lines of three work tables numbered without gaps, with one set of functions that
 * builds its SQL from a fixed description of each table. Callers name a line by its zero-based
 * position, which rowidAt turns into a rowid, so a change or delete hits exactly one row.
 * Appending takes the next serial from the line count, which holds as long as deleting renumbers
 * the lines left; both run in a transaction.
 */
#include "goods/basket.h"

#include "data/lookups.h"

namespace yoga {

namespace {
struct BasketShape {
    QString table;
    QStringList columns;
    QString select;  // the lines in basket order, as the data module reads them
};

const BasketShape &shapeOf(Basket b) {
    // The enum value is used as the index, so the entries must stand in the order of Basket: Sale
    // is 1 and picks 临时会员消费.
    static const BasketShape shapes[] = {
        {QStringLiteral("选择商品"),
         {QStringLiteral("序号"), QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
          QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("总金额")},
         sql::kPurchaseBasket},
        {QStringLiteral("临时会员消费"),
         {QStringLiteral("序号"), QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
          QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("折扣率"), QStringLiteral("总金额"),
          QStringLiteral("服务员工"), QStringLiteral("人工服务")},
         sql::kSaleBasket},
        {QStringLiteral("临时兑换商品"),
         {QStringLiteral("序号"), QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("数量"),
          QStringLiteral("兑换积分"), QStringLiteral("备注")},
         sql::kExchangeBasket},
    };
    return shapes[int(b)];
}

// "[table]": the names are the fixed ones above, never text from outside.
QString bracketed(Basket b) { return QLatin1Char('[') + shapeOf(b).table + QLatin1Char(']'); }

// The rowid of the line at a position; 0 when there is none.
qint64 rowidAt(Db &db, Basket b, int position) {
    // SQLite takes a negative offset as zero, so without this test position -1 would reach the
    // first line.
    if (position < 0) return 0;
    const Rows r = db.query(QStringLiteral("select rowid from ") + bracketed(b) +
                                QStringLiteral(" order by rowid limit 1 offset :pos"),
                            {{QStringLiteral("pos"), position}});
    return r.empty() ? 0 : r.first().at(0).toLongLong();
}
}  // namespace

const QString &basketTable(Basket b) { return shapeOf(b).table; }
const QStringList &basketColumns(Basket b) { return shapeOf(b).columns; }

Rows basketLines(Db &db, Basket b) { return db.query(shapeOf(b).select); }

int basketSize(Db &db, Basket b) {
    return db.query(QStringLiteral("select count(*) from ") + bracketed(b)).first().at(0).toInt();
}

void clearBasket(Db &db, Basket b) { db.exec(QStringLiteral("delete from ") + bracketed(b)); }

int appendBasketLine(Db &db, Basket b, const QVariantList &values) {
    const QStringList &cols = shapeOf(b).columns;
    // The caller supplies each column but the serial: a purchase line has 7 columns and needs 6
    // values.
    if (values.size() != cols.size() - 1)
        throw DbError(QStringLiteral("购物篮行的列数不对：") + shapeOf(b).table);
    Transaction t(db);
    // After three lines the count is 3 and the new serial 4; this relies on deleteBasketLine
    // having closed earlier gaps.
    const int serial = basketSize(db, b) + 1;
    QStringList names{QStringLiteral(":p0")};
    Params ps{{QStringLiteral("p0"), serial}};
    for (int i = 0; i < values.size(); ++i) {
        names << QStringLiteral(":p%1").arg(i + 1);
        ps.append({QStringLiteral("p%1").arg(i + 1), values[i]});
    }
    // by position: the work tables' columns stand in the order of their lines
    db.exec(QStringLiteral("insert into ") + bracketed(b) + QStringLiteral(" values(") + names.join(',') +
                QLatin1Char(')'),
            ps);
    t.commit();
    return serial;
}

bool changeBasketLine(Db &db, Basket b, int position, const Params &columns) {
    const QStringList &cols = shapeOf(b).columns;
    QStringList sets;
    Params ps;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &c = columns[i].name;
        // Column names go into the SQL as text, so each must match a known column; the serial is
        // refused because its value belongs to the numbering.
        if (!cols.contains(c) || c == cols.first())
            throw DbError(QStringLiteral("购物篮没有这一列：") + c);
        sets << QLatin1Char('[') + c + QStringLiteral("]=:v%1").arg(i);
        ps.append({QStringLiteral("v%1").arg(i), columns[i].value});
    }
    Transaction t(db);
    const qint64 rowid = rowidAt(db, b, position);
    if (!rowid) return false;
    // With no columns given there is nothing to update, yet true still tells that the line exists.
    if (!sets.isEmpty()) {
        ps.append({QStringLiteral("rid"), rowid});
        db.exec(QStringLiteral("update ") + bracketed(b) + QStringLiteral(" set ") + sets.join(',') +
                    QStringLiteral(" where rowid=:rid"),
                ps);
    }
    t.commit();
    return true;
}

bool deleteBasketLine(Db &db, Basket b, int position) {
    Transaction t(db);
    const qint64 rowid = rowidAt(db, b, position);
    if (!rowid) return false;
    const QString table = bracketed(b);
    db.exec(QStringLiteral("delete from ") + table + QStringLiteral(" where rowid=:rid"), {{QStringLiteral("rid"), rowid}});
    // Each serial becomes the number of rows whose rowid is not above its own. After the second of
    // four lines goes, rowids 1, 3 and 4 get serials 1, 2 and 3; the rowids stay, so the order
    // does too.
    db.exec(QStringLiteral("update ") + table + QStringLiteral(" set [序号]=(select count(*) from ") + table +
            QStringLiteral(" as b where b.rowid<=") + table + QStringLiteral(".rowid)"));
    t.commit();
    return true;
}

}  // namespace yoga
