/*
 * Lets the user pick a folder from a tree and writes its path into the backup dialog's Edit1. A
 * file system model supplies the folders, and a filter on top of it hides the siblings of the
 * start folder, so that this folder appears as a single top node. Indexes of the view belong to
 * the filter and must be mapped before the file system model can use them; folderIndex and
 * folderPath do this in the two directions. prepare must run before the tree is used, because the
 * models do not exist until then.
 */
#include "maintenance/selctdirectory.h"

#include "maintenance/backup.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

namespace yoga {

TselctdirectoryForm *selctdirectoryForm = nullptr;

namespace {
// The file system seen from the root's parent folder, of which only the root
// is shown: the root is then a node of its own that can be chosen.
class RootAlone : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Stores the path in cleaned form, because the filter compares it as text with the model's own
    // paths, and has the rows judged again under the new root.
    void setRoot(const QString &path) {
        root = QDir::cleanPath(path);
        invalidateFilter();
    }

protected:
    // Rejects rows at one level alone, the children of the root's parent. With the root
    // /home/u/Desktop, the rows under /home/u are dropped except Desktop.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override {
        auto *fs = static_cast<QFileSystemModel *>(sourceModel());
        const QString path = fs->filePath(fs->index(row, 0, parent));
        const QString above = QFileInfo(root).dir().absolutePath();
        // A file system root has no parent folder, so its level is the model's invalid top index,
        // which an empty path gives. Rows at other levels must pass: a rejected ancestor would
        // take the root out of the tree, and a rejected descendant could not be browsed.
        if (parent == fs->index(root == QDir::rootPath() ? QString() : above)) return path == root;
        return true;
    }

private:
    QString root;
};
}  // namespace

TselctdirectoryForm::TselctdirectoryForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("selctdirectoryForm"));
    setWindowTitle(QStringLiteral("硬盘备份路径选择"));
    setModal(true);
    resize(360, 420);
    GroupBox1 = new QGroupBox(QStringLiteral("选择路径"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ShellTreeView1 = new QTreeView(GroupBox1);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(ShellTreeView1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(GroupBox1, 1);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    connect(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The reported desktop location may be empty or name a folder that does not exist, so both are
// tested before falling back to the home folder.
QString TselctdirectoryForm::rootFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists()) return desktop;
    return QDir::homePath();
}

void TselctdirectoryForm::prepare() {
    // Both models are made together, so testing one of them is enough. Later showings reuse them
    // and just set the root again.
    if (!folders) {
        // Made at the first showing: the model reads the disk from then on.
        folders = new QFileSystemModel(this);
        folders->setOption(QFileSystemModel::DontWatchForChanges);  // no automatic refresh
        folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        tree = new RootAlone(this);
        tree->setSourceModel(folders);
        ShellTreeView1->setModel(tree);
        // Column 0 holds the folder name; the model's further columns are hidden.
        for (int c = 1; c < tree->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    }
    const QString root = QDir::cleanPath(rootFolder());
    // The view is rooted one level above the folder to be shown, since a view does not draw its
    // own root index. For /home/u/Desktop this is /home/u; for a file system root it stays empty,
    // which gives the invalid top index.
    const QString above = root == QDir::rootPath() ? QString() : QFileInfo(root).dir().absolutePath();
    // The filter gets its root before any index is mapped below, because mapping goes through the
    // filter and would otherwise follow the previous root.
    static_cast<RootAlone *>(tree)->setRoot(root);
    folders->setRootPath(above);
    ShellTreeView1->setRootIndex(tree->mapFromSource(folders->index(above)));
    ShellTreeView1->expand(folderIndex(root));
    // Selection and current index are separate in Qt, so both are reset; a choice from an earlier
    // showing does not carry over.
    ShellTreeView1->clearSelection();
    ShellTreeView1->setCurrentIndex({});
}

QModelIndex TselctdirectoryForm::folderIndex(const QString &path) const {
    return tree->mapFromSource(folders->index(path));
}

QString TselctdirectoryForm::folderPath(const QModelIndex &index) const {
    return folders->filePath(tree->mapToSource(index));
}

void TselctdirectoryForm::BitBtn1Click() {
    // The selection is asked, not the current index, so that no choice can be told from a choice.
    // Without one, Edit1 is emptied and the dialog still closes as accepted.
    const QModelIndexList chosen = ShellTreeView1->selectionModel()->selectedRows();
    backupForm->Edit1->setText(chosen.isEmpty() ? QString() : QDir::toNativeSeparators(folderPath(chosen.first())));
    accept();
}

}  // namespace yoga
