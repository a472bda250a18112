/*
 * Builds the card type group for the member lists and fills its tree from the database. The two
 * steps are separate, so a list can build the box once and refill it whenever the types may have
 * changed.
 */
#include "members/cardtypetree.h"

#include "members/memberentry.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

// The tree is handed back through the reference and belongs to the group, which belongs to the
// parent, so the caller deletes neither.
QGroupBox *cardTypeTreeBox(QWidget *parent, QTreeWidget *&tree) {
    auto *types = new QGroupBox(QStringLiteral("会员等级"), parent);
    tree = new QTreeWidget(types);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *lay = new QVBoxLayout(types);
    lay->addWidget(tree);
    types->setFixedWidth(160);
    return types;
}

void fillCardTypeTree(QTreeWidget *tree, Db &db) {
    // This deletes the old nodes, so item pointers kept from an earlier filling are no longer
    // valid, and the selection is lost.
    tree->clear();
    QIcon icon;  // picture 0, and picture 1 while the node is selected
    icon.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16), QIcon::Normal);
    icon.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("所有等级")});
    root->setIcon(0, icon);
    // Each node is owned by the root. Without card types the root stands alone.
    for (const QString &type : cardTypeNames(db)) (new QTreeWidgetItem(root, {type}))->setIcon(0, icon);
    root->setExpanded(true);
}

}  // namespace yoga
