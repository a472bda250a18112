#pragma once
// The folder chooser of the backup dialog: a tree of the file system's folders.

#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QPushButton;
class QTreeView;

namespace yoga {

class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget *parent = nullptr);

    // Before each showing: the tree rooted at the desktop, or at the home
    // folder where there is no desktop folder.
    void prepare();
    // The folder at the top of the tree.
    static QString rootFolder();

    QGroupBox *GroupBox1;
    QTreeView *ShellTreeView1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();  // 确定: the chosen folder's path into backupForm's Edit1

private:
    QFileSystemModel *folders = nullptr;
};

extern TselctdirectoryForm *selctdirectoryForm;

}  // namespace yoga
