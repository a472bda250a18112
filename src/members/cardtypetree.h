#pragma once
// The group "会员等级" of the member lists: a tree `TreeView1` with the root
// "所有等级" and a node per card type.

class QGroupBox;
class QTreeWidget;
class QWidget;

namespace yoga {
class Db;

// The group holding the tree, 160 pixels wide; the tree is given back.
QGroupBox *cardTypeTreeBox(QWidget *parent, QTreeWidget *&tree);
// Fills the tree again from 会员卡类型, its root expanded.
void fillCardTypeTree(QTreeWidget *tree, Db &db);

}  // namespace yoga
