#pragma once
// The folder chooser of the backup dialog: a tree of the file system's folders.

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace yoga {

class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget *parent = nullptr);

    // Before each showing: the tree read afresh, its top nodes the desktop
    // (open), the home folder, the folders where disks are mounted and the
    // file system's root; nothing is selected.
    void prepare();
    // The top nodes' folders, in their order: the desktop where there is
    // one, the home folder, /media, /mnt and /run/media/<user> where they
    // are, and the root.
    static QStringList topFolders();
    // A folder's node in the tree (under the top node nearest to it; its
    // folders above it read), and a node's folder.
    QModelIndex folderIndex(const QString &path) const;
    QString folderPath(const QModelIndex &index) const;

    QGroupBox *GroupBox1;
    QTreeView *ShellTreeView1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();  // 确定: the chosen folder's path into backupForm's Edit1

private:
    QStandardItemModel *folders = nullptr;  // each folder's subfolders read when it opens
};

extern TselctdirectoryForm *selctdirectoryForm;

}  // namespace yoga
