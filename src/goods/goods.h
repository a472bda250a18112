#pragma once
// Goods and their categories: the category tree, the category editor's
// add and rename, the list's deletes, and the goods editor's save with the
// opening stock in the stock journal.

#include "data/condition.h"
#include "data/db.h"
#include "data/records.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace yoga {

inline const KeyedTable kGoodsTable{QStringLiteral("商品信息"), QStringLiteral("商品编号")};

namespace sql {
inline const QString kGoodsList = QStringLiteral("select * from [商品信息] order by [商品编号]");  // ADODS_spxx
}  // namespace sql

// The goods whose 商品编号 or 商品名称 contains the text, literally; every
// goods for an empty text.
Condition goodsSearch(const QString &text);

// The built-in row that stands for exchanging points for membership days.
inline const QString kBuiltInGoodsCode = QStringLiteral("000000");
inline const QString kBuiltInGoodsName = QStringLiteral("积分换会籍");
// The built-in row, by its name or its code.
bool isBuiltInGoods(const QString &code, const QString &name);

inline const QString kAllCategories = QStringLiteral("所有类别");

// A node of the category tree: the root "所有类别" (id 0) or a category.
struct CategoryNode {
    qint64 id = 0;
    QString name;
    QVector<CategoryNode> children;
};
// The tree of 商品类别 rows read in ascending 编号: each row becomes the last
// child of the first node, depth first, whose id is its 父结点; a row whose
// parent is not in the tree yet is left out.
CategoryNode categoryTree(const QVector<Row> &rows);

// The category editor's "确定". The name is trimmed; empty is refused.
struct CategoryOutcome {
    Refusal refusal;
    qint64 id = 0;  // the new category's id
    QString name;   // as stored
};
Refusal categoryNameRefusal(const QString &name);
CategoryOutcome addCategory(Db &db, const QString &name, qint64 parentId);
CategoryOutcome renameCategory(Db &db, qint64 id, const QString &name);
// "删除类别" once confirmed: refused while the category has sub-categories
// or goods filed under it.
Refusal deleteCategory(Db &db, qint64 id);

// "删除" of the goods list once confirmed; the built-in row is refused.
// Journal rows and consumption lines of the goods stay.
Refusal deleteGoods(Db &db, const QString &code);
// "修改" and "删除" of the built-in row.
Refusal builtInModifyRefusal();
Refusal builtInDeleteRefusal();

// The goods editor's fields as typed.
struct GoodsInput {
    QString category;       // Edit1
    qint64 categoryId = -1; // CategoryId
    QString code, name;     // Edit2, Edit3
    QString unit;           // ComboBox1
    QString purchasePrice;  // CurrencyEdit1
    QString salePrice;      // CurrencyEdit2
    QString stock;          // Edit4
    QString points;         // Edit5
    QString remark;         // Edit6
    bool exchangeable = false;  // CheckBox1
    bool counted = false;       // CheckBox2
    bool service = false;       // CheckBox3
};

struct GoodsOutcome {
    Refusal refusal;  // empty: saved
    bool journalRow = false;  // the opening stock was booked
    double stock = 0;         // 数量 as stored
};

// "确定" of the goods editor: the checks in their order (category, code,
// name; when adding, a code that exists; the reserved name; the numbers),
// then the goods row and, for a new goods with an opening stock, its
// "采购进货" row, in one transaction. A change keeps the stock as stored:
// only stock movements change it.
GoodsOutcome saveGoods(Db &db, const GoodsInput &in, bool adding, const QDate &today, const QString &operatorName);

}  // namespace yoga
