/*
 * Applies the rules for categories and goods: it nests category rows into a tree, and checks,
 * stores and deletes both kinds of record. The functions that write report a failed check as a
 * refusal before their first write, and commit just before they return success. saveGoods serves
 * both adding and changing; adding also books a non-zero opening stock through BookStock before
 * the commit. The built-in goods row is guarded in saveGoods and deleteGoods.
 */
#include "goods/goods.h"

#include "data/lookups.h"
#include "data/money.h"
#include "goods/stockjournal.h"
#include "settings/typedinput.h"

#include <QHash>

namespace yoga {

Condition goodsSearch(const QString &text) {
    return Condition::anyOf({Condition::contains(QStringLiteral("商品编号"), text),
                             Condition::contains(QStringLiteral("商品名称"), text)});
}

// Either match is enough, so a row with another name but the code 000000 still counts as built-in.
bool isBuiltInGoods(const QString &code, const QString &name) {
    return code.trimmed() == kBuiltInGoodsCode || name.trimmed() == kBuiltInGoodsName;
}

CategoryNode categoryTree(const QVector<Row> &rows) {
    CategoryNode root{0, kAllCategories, {}};
    // Where each id sits, as the path of child indexes from the root; the
    // first node of an id wins, as a depth-first walk would find it.
    QHash<qint64, QVector<int>> paths{{0, {}}};
    auto nodeAt = [&root](const QVector<int> &path) {
        // Nodes are reached by path, not by stored pointer, because append can move a QVector's
        // elements and leave pointers dangling.
        CategoryNode *n = &root;
        for (int i : path) n = &n->children[i];
        return n;
    };
    for (const Row &r : rows) {
        const auto parent = paths.constFind(r.integer(QStringLiteral("父结点")));
        // A skipped row gets no path either, so unless another row has its id, its own
        // sub-categories are skipped too.
        if (parent == paths.constEnd()) continue;
        QVector<int> path = *parent;
        CategoryNode *p = nodeAt(path);
        const qint64 id = r.integer(QStringLiteral("编号"));
        p->children.append({id, r.str(QStringLiteral("类别名称")), {}});
        // The new node is its parent's last child: a third child of the root has path {2}, and
        // that node's first child {2, 0}.
        path.append(p->children.size() - 1);
        if (!paths.contains(id)) paths.insert(id, path);
    }
    return root;
}

Refusal categoryNameRefusal(const QString &name) {
    if (name.trimmed().isEmpty()) return Refusal::error(QStringLiteral("类别名称不能为空！"), QStringLiteral("Edit1"));
    return {};
}

namespace {
bool exists(Db &db, const QString &sql, const QString &param, const QVariant &value) {
    return !db.query(sql, {{param, value}}).empty();
}
}  // namespace

CategoryOutcome addCategory(Db &db, const QString &name, qint64 parentId) {
    CategoryOutcome o;
    o.name = name.trimmed();
    if ((o.refusal = categoryNameRefusal(o.name))) return o;
    Transaction t(db);
    db.exec(QStringLiteral("insert into [商品类别] ([类别名称],[父结点]) values(:lbmc,:fjd)"),
            {{QStringLiteral("lbmc"), o.name}, {QStringLiteral("fjd"), parentId}});
    // Read straight after the insert, before another one could replace it.
    o.id = db.lastInsertId();
    t.commit();
    return o;
}

CategoryOutcome renameCategory(Db &db, qint64 id, const QString &name) {
    CategoryOutcome o;
    o.id = id;
    o.name = name.trimmed();
    if ((o.refusal = categoryNameRefusal(o.name))) return o;
    Transaction t(db);
    db.exec(QStringLiteral("update [商品类别] set [类别名称]=:lbmc where [编号]=:bh"),
            {{QStringLiteral("lbmc"), o.name}, {QStringLiteral("bh"), id}});
    t.commit();
    return o;
}

Refusal deleteCategory(Db &db, qint64 id) {
    Transaction t(db);
    // Sub-categories and goods point to their category through 父结点, so deleting one in use would
    // leave them without a parent.
    if (exists(db, QStringLiteral("select [编号] from [商品类别] where [父结点]=:fjd"), QStringLiteral("fjd"), id))
        return Refusal::error(QStringLiteral("该类别下有子类别，不能删除！"));
    if (exists(db, QStringLiteral("select [商品名称] from [商品信息] where [父结点]=:fjd"), QStringLiteral("fjd"), id))
        return Refusal::error(QStringLiteral("该类别下有货品信息，不能删除！"));
    db.exec(QStringLiteral("delete from [商品类别] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    t.commit();
    return {};
}

Refusal builtInModifyRefusal() { return Refusal::warning(QStringLiteral("该商品为系统默认，不能修改！")); }
Refusal builtInDeleteRefusal() { return Refusal::warning(QStringLiteral("该商品为系统默认，不能删除！")); }

Refusal deleteGoods(Db &db, const QString &code) {
    Transaction t(db);
    const std::optional<Row> g = goodsRow(db, code);
    // When no row has the code, the name is empty and the code alone decides.
    if (isBuiltInGoods(code, g ? g->str(QStringLiteral("商品名称")) : QString())) return builtInDeleteRefusal();
    deleteRow(db, kGoodsTable, code);
    t.commit();
    return {};
}

namespace {
GoodsOutcome refused(const Refusal &r) {
    GoodsOutcome o;
    o.refusal = r;
    return o;
}
}  // namespace

GoodsOutcome saveGoods(Db &db, const GoodsInput &in, bool adding, const QDate &today, const QString &operatorName) {
    const QString category = in.category.trimmed();
    // Trimmed before any use, so a code typed with spaces around 001 is looked up and stored as
    // 001.
    const QString code = in.code.trimmed();
    const QString name = in.name.trimmed();
    // The id 0 passes, so goods can be filed under the root; the input's default of -1 is refused.
    if (category.isEmpty() || in.categoryId < 0)
        return refused(Refusal::error(QStringLiteral("商品类别不能为空！"), QStringLiteral("Edit1")));
    if (code.isEmpty()) return refused(Refusal::error(QStringLiteral("商品编号不能为空！"), QStringLiteral("Edit2")));
    if (name.isEmpty()) return refused(Refusal::error(QStringLiteral("商品名称不能为空！"), QStringLiteral("Edit3")));

    Transaction t(db);
    const std::optional<Row> stored = goodsRow(db, code);
    if (adding && stored) return refused(Refusal::error(QStringLiteral("该商品编号已存在！"), QStringLiteral("Edit2")));
    // The test uses the stored name, since the typed one may already be different.
    if (!adding && stored && isBuiltInGoods(code, stored->str(QStringLiteral("商品名称"))))
        return refused(builtInModifyRefusal());
    // the exchange of membership days finds the built-in row by this name
    if (name == kBuiltInGoodsName)
        return refused(Refusal::error(QStringLiteral("该商品名称为系统默认，不能使用！"), QStringLiteral("Edit3")));

    double purchasePrice = 0, salePrice = 0, stock = 0;
    int points = 0;
    // The list is built in full before firstRefusal picks from it, so each number is read even
    // when an earlier one failed. On a change the stock text is not read, and bad text there
    // cannot block the save.
    const FieldCheck bad = firstRefusal({
        Refusal::error(readPrice(QStringLiteral("进货单价"), in.purchasePrice, purchasePrice), QStringLiteral("CurrencyEdit1")),
        Refusal::error(readPrice(QStringLiteral("销售单价"), in.salePrice, salePrice), QStringLiteral("CurrencyEdit2")),
        Refusal::error(adding ? readQuantity(QStringLiteral("库存数量"), in.stock, stock) : QString(), QStringLiteral("Edit4")),
        Refusal::error(readCount(QStringLiteral("兑换积分"), in.points, points), QStringLiteral("Edit5")),
    });
    if (bad) return refused(bad);
    // goods kept out of stock never reach the journal
    if (!in.counted) stock = 0;
    // On a change the stock comes from the stored row: with 12 stored, the update writes 12 again
    // whatever was typed. This has to follow the line above, or unticking 是否计库存 would set the
    // stored stock to 0.
    if (!adding) stock = stored ? stored->real(QStringLiteral("数量")) : 0;

    Params ps{{QStringLiteral("spbh"), code},
              {QStringLiteral("spmc"), name},
              {QStringLiteral("splb"), category},
              {QStringLiteral("dw"), in.unit.trimmed()},
              {QStringLiteral("sfjkc"), in.counted},
              {QStringLiteral("ysjj"), purchasePrice},
              {QStringLiteral("ysdj"), salePrice},
              {QStringLiteral("sl"), stock},
              {QStringLiteral("sfdh"), in.exchangeable},
              {QStringLiteral("dhjf"), points},
              {QStringLiteral("rgfw"), in.service},
              {QStringLiteral("bz"), in.remark.trimmed()},
              {QStringLiteral("fjd"), in.categoryId}};
    GoodsOutcome o;
    o.stock = stock;
    if (adding) {
        // Bound for the insert alone; the update has no :xszs and so leaves 销售总数 as it is.
        ps.append({QStringLiteral("xszs"), 0.0});
        db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[商品类别],[单位],[是否计库存],[预设进价],"
                               "[预售单价],[数量],[销售总数],[是否兑换],[兑换积分],[人工服务],[备注],[父结点]) "
                               "values(:spbh,:spmc,:splb,:dw,:sfjkc,:ysjj,:ysdj,:sl,:xszs,:sfdh,:dhjf,:rgfw,:bz,:fjd)"),
                ps);
        // An opening stock of 0 makes no journal row, and journalRow stays false.
        if (stock != 0) {
            StockLine l;
            l.code = code;
            l.name = name;
            l.unit = in.unit.trimmed();
            l.price = purchasePrice;
            l.quantity = stock;
            // An opening stock of 10 at a purchase price of 3.5 gives an amount of 35.
            l.amount = roundMoney(stock * purchasePrice);
            o.journalRow = BookStock(db, StockKind::OpeningStock, l, today, operatorName).booked;
        }
    } else {
        // 商品编号 stands only in the where clause, so a change cannot give goods a new code.
        db.exec(QStringLiteral("update [商品信息] set [商品名称]=:spmc,[商品类别]=:splb,[单位]=:dw,[是否计库存]=:sfjkc,"
                               "[预设进价]=:ysjj,[预售单价]=:ysdj,[数量]=:sl,[是否兑换]=:sfdh,[兑换积分]=:dhjf,"
                               "[人工服务]=:rgfw,[备注]=:bz,[父结点]=:fjd where [商品编号]=:spbh"),
                ps);
    }
    t.commit();
    return o;
}

}  // namespace yoga
