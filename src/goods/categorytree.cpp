/*
 * Shows the goods categories as a tree widget and turns a chosen node into a filter on a goods
 * list. BuildCategoryTree copies the category rows out of the dataset, has categoryTree nest them
 * and mirrors the result as widget nodes that carry id and name. The index and search functions
 * share one depth-first walk, so an index taken by absoluteIndex leads nodeAtIndex to the same
 * node until nodes are added or the tree is rebuilt.
 */
#include "goods/categorytree.h"

#include "data/condition.h"
#include "data/korvtdm.h"
#include "goods/goods.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>

#include <functional>

namespace yoga {

namespace {
constexpr int kIdRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

// Image 0 for a node, image 1 for the selected one.
const QIcon &nodeIcon() {
    // Built on the first call and then shared by the nodes; the application object must exist by
    // then for its style to be read.
    static const QIcon icon = [] {
        QStyle *s = QApplication::style();
        QIcon i;
        i.addPixmap(s->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16), QIcon::Normal);
        i.addPixmap(s->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
        return i;
    }();
    return icon;
}

QTreeWidgetItem *makeNode(qint64 id, const QString &name) {
    auto *n = new QTreeWidgetItem(QStringList{name});
    n->setData(0, kIdRole, id);
    // The name is stored beside the visible text: nodeName reads this copy, findCategoryNode the
    // text.
    n->setData(0, kNameRole, name);
    n->setIcon(0, nodeIcon());
    return n;
}

void addChildren(QTreeWidgetItem *item, const CategoryNode &node) {
    for (const CategoryNode &c : node.children) {
        QTreeWidgetItem *child = makeNode(c.id, c.name);
        item->addChild(child);
        addChildren(child, c);
    }
}

// Walks the nodes depth first until fn returns true; the node it stopped at.
QTreeWidgetItem *walk(const QTreeWidget *tree, const std::function<bool(QTreeWidgetItem *, int)> &fn) {
    int index = 0;
    std::function<QTreeWidgetItem *(QTreeWidgetItem *)> visit = [&](QTreeWidgetItem *n) -> QTreeWidgetItem * {
        // A node is counted before its children: a root with children A and B, where A has child
        // C, gives root 0, A 1, C 2 and B 3.
        if (fn(n, index++)) return n;
        for (int i = 0; i < n->childCount(); ++i)
            if (QTreeWidgetItem *hit = visit(n->child(i))) return hit;
        return nullptr;
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *hit = visit(tree->topLevelItem(i))) return hit;
    return nullptr;
}
}  // namespace

void BuildCategoryTree(QTreeWidget *tree) {
    tree->clear();
    Dataset *ds = korvtDMForm->ADODS_splb;
    ds->open();
    QVector<Row> rows;
    for (int i = 0; i < ds->rowCount(); ++i) rows << ds->row(i);
    ds->close();
    const CategoryNode root = categoryTree(rows);
    QTreeWidgetItem *top = makeNode(root.id, root.name);
    tree->addTopLevelItem(top);
    addChildren(top, root);
    // setExpanded has no effect on an item outside a tree, so it comes after addTopLevelItem.
    top->setExpanded(true);
}

// A null node fails both tests, so the filter stays as it was.
void showNodeGoods(Dataset *goods, const QTreeWidgetItem *node) {
    if (isRootNode(node))
        goods->clearFilter();
    else if (node && node->childCount() == 0)
        showCategoryGoods(goods, nodeId(node));
}

void showCategoryGoods(Dataset *goods, qint64 categoryId) {
    goods->setFilter(Condition::equals(QStringLiteral("父结点"), categoryId));
}

// No node gives -1, since 0 is the root's id.
qint64 nodeId(const QTreeWidgetItem *node) { return node ? node->data(0, kIdRole).toLongLong() : -1; }
QString nodeName(const QTreeWidgetItem *node) { return node ? node->data(0, kNameRole).toString() : QString(); }
bool isRootNode(const QTreeWidgetItem *node) { return node && !node->parent(); }

QTreeWidgetItem *addCategoryNode(QTreeWidgetItem *parent, qint64 id, const QString &name) {
    QTreeWidgetItem *n = makeNode(id, name);
    parent->addChild(n);
    return n;
}

void renameCategoryNode(QTreeWidgetItem *node, const QString &name) {
    // Both copies of the name must change together, or the search and nodeName would disagree.
    node->setText(0, name);
    node->setData(0, kNameRole, name);
}

int absoluteIndex(const QTreeWidget *tree, const QTreeWidgetItem *node) {
    if (!node) return -1;
    int found = -1;
    walk(tree, [&](QTreeWidgetItem *n, int i) {
        if (n != node) return false;
        found = i;
        return true;
    });
    return found;
}

QTreeWidgetItem *nodeAtIndex(const QTreeWidget *tree, int index) {
    if (index < 0) return nullptr;
    return walk(tree, [index](QTreeWidgetItem *, int i) { return i == index; });
}

QTreeWidgetItem *findCategoryNode(const QTreeWidget *tree, const QString &text) {
    // An empty text is contained in every string, so it stops at the root.
    return walk(tree, [&text](QTreeWidgetItem *n, int) { return n->text(0).contains(text, Qt::CaseInsensitive); });
}

}  // namespace yoga
