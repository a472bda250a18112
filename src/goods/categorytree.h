#pragma once
// The category tree as the goods windows show it (the goods list, the goods
// editor's chooser, the purchase and purchase-return windows): the root
// "所有类别" (id 0) and every category under its parent, each node carrying
// its category's id and name. A node's absolute index is its place in the
// tree's depth-first order, the root being 0.

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace yoga {
class Dataset;

// Fills the tree from ADODS_splb (opened and closed again) and expands the
// root one level.
void BuildCategoryTree(QTreeWidget *tree);

// A press on a node of a tree beside a goods list: the root shows every
// goods, a category without sub-categories the goods filed under it; a
// category with sub-categories leaves the list as it is.
void showNodeGoods(Dataset *goods, const QTreeWidgetItem *node);
// The goods filed directly under a category (the category search).
void showCategoryGoods(Dataset *goods, qint64 categoryId);

// The CategoryNode record of a node.
qint64 nodeId(const QTreeWidgetItem *node);
QString nodeName(const QTreeWidgetItem *node);
bool isRootNode(const QTreeWidgetItem *node);  // "所有类别", whatever a category is named

// A new last child of a node (the category editor's add).
QTreeWidgetItem *addCategoryNode(QTreeWidgetItem *parent, qint64 id, const QString &name);
// The node's text and record name (a rename).
void renameCategoryNode(QTreeWidgetItem *node, const QString &name);

// Absolute indexes: -1 for no node; nullptr for an index with no node.
int absoluteIndex(const QTreeWidget *tree, const QTreeWidgetItem *node);
QTreeWidgetItem *nodeAtIndex(const QTreeWidget *tree, int index);
// The first node, depth first, whose text contains the text (literally,
// without regard to case); nullptr when none does.
QTreeWidgetItem *findCategoryNode(const QTreeWidget *tree, const QString &text);

}  // namespace yoga
