#pragma once
// The folder chooser of the backup dialog: a tree of the file system's folders.

#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QModelIndex;
class QSortFilterProxyModel;
class QPushButton;
class QTreeView;

namespace yoga {

class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget *parent = nullptr);

    // Before each showing: the tree rooted at the desktop, or at the home
    // folder where there is no desktop folder; the root itself is the top
    // node, open, and nothing is selected.
    void prepare();
    // The folder at the top of the tree.
    static QString rootFolder();
    // A folder's node in the tree, and a node's folder.
    QModelIndex folderIndex(const QString &path) const;
    QString folderPath(const QModelIndex &index) const;

    QGroupBox *GroupBox1;
    QTreeView *ShellTreeView1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();  // 确定: the chosen folder's path into backupForm's Edit1

private:
    QFileSystemModel *folders = nullptr;
    QSortFilterProxyModel *tree = nullptr;  // the root's folder alone at the top
};

extern TselctdirectoryForm *selctdirectoryForm;

}  // namespace yoga
