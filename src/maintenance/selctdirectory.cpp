/*
 * Lets the operator pick a folder from a lazily filled tree and writes its path into the backup
 * dialog's edit. prepare() must run before each showing, and before folderIndex(): it creates the
 * model once, then empties it and lays out the top nodes. From there the view, or folderIndex() on
 * its way down, asks the model for one folder's subfolders at a time. Each node carries its path
 * and a flag saying whether it was read, and the lookups and the confirm button work from that
 * stored path, never from the caption.
 */
#include "maintenance/selctdirectory.h"

#include "maintenance/backup.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace yoga {

TselctdirectoryForm *selctdirectoryForm = nullptr;

namespace {
// The folder's absolute path with forward slashes; isWithin() compares it as text, so native
// separators are used for display only.
constexpr int kPathRole = Qt::UserRole;
constexpr int kReadRole = Qt::UserRole + 1;  // its subfolders are in the tree

// Folders only, each read when it is first opened: the file system is never
// walked beyond what the operator opens, and nothing refreshes by itself.
class FolderModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    // The read flag stays unset here, which counts as false: a new node is unread.
    QStandardItem *folderItem(const QString &path, const QString &caption, const QIcon &icon) {
        auto *item = new QStandardItem(icon, caption);
        item->setData(path, kPathRole);
        item->setEditable(false);
        item->setToolTip(QDir::toNativeSeparators(path));
        return item;
    }
    // An unread folder claims children so that the view offers to open it; once read, the real
    // rows decide, and an empty folder loses its arrow.
    bool hasChildren(const QModelIndex &parent) const override {
        if (!parent.isValid() || !parent.data(kReadRole).toBool()) return true;
        return QStandardItemModel::hasChildren(parent);
    }
    // The invisible root is never fetched, as prepare() fills its rows.
    bool canFetchMore(const QModelIndex &parent) const override {
        return parent.isValid() && !parent.data(kReadRole).toBool();
    }
    void fetchMore(const QModelIndex &parent) override {
        QStandardItem *item = itemFromIndex(parent);
        if (!item || item->data(kReadRole).toBool()) return;
        // Set before the listing, so a folder that is empty or cannot be listed is not tried again
        // until prepare() rebuilds the tree.
        item->setData(true, kReadRole);
        const QDir dir(item->data(kPathRole).toString());
        // Hidden folders are left out, since QDir::Hidden is not asked for.
        const QFileInfoList subfolders =
            dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
        QList<QStandardItem *> rows;
        for (const QFileInfo &f : subfolders)
            rows << folderItem(f.absoluteFilePath(), f.fileName(), icons.icon(QFileIconProvider::Folder));
        if (!rows.isEmpty()) item->appendRows(rows);
    }
    QFileIconProvider icons;
};

// The added slash keeps "/mnt2" out of "/mnt". The root needs its own test: "/" plus a slash gives
// "//", which no clean path starts with.
bool isWithin(const QString &path, const QString &folder) {
    return path == folder || folder == QDir::rootPath() || path.startsWith(folder + QLatin1Char('/'));
}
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

// The order matters, as prepare() opens the first entry. Missing folders and repeats are dropped,
// so a desktop that is the home folder itself appears once.
QStringList TselctdirectoryForm::topFolders() {
    QStringList tops;
    const auto add = [&tops](const QString &path) {
        const QString folder = QDir::cleanPath(path);
        if (!path.isEmpty() && QFileInfo(folder).isDir() && !tops.contains(folder)) tops << folder;
    };
    add(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    add(QDir::homePath());
    add(QStringLiteral("/media"));
    add(QStringLiteral("/mnt"));
    if (const passwd *user = ::getpwuid(::geteuid())) add(QStringLiteral("/run/media/") + QString::fromLocal8Bit(user->pw_name));
    add(QDir::rootPath());
    return tops;
}

void TselctdirectoryForm::prepare() {
    if (!folders) {
        folders = new FolderModel(this);
        ShellTreeView1->setModel(folders);
    }
    auto *model = static_cast<FolderModel *>(folders);
    // The read flags go with the items, so every folder is listed anew when next opened.
    model->clear();
    const QString desktop = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    for (const QString &top : topFolders()) {
        QString caption = QDir::toNativeSeparators(top);
        QFileIconProvider::IconType icon = QFileIconProvider::Drive;
        // Tested before the home folder, so where both are one path the node is captioned as the
        // desktop.
        if (top == desktop) {
            caption = QStringLiteral("桌面");
            icon = QFileIconProvider::Desktop;
        } else if (top == QDir::cleanPath(QDir::homePath())) {
            caption = QStringLiteral("主文件夹");
            icon = QFileIconProvider::Folder;
        } else if (top == QDir::rootPath()) {
            caption = QStringLiteral("文件系统");
            icon = QFileIconProvider::Computer;
        }
        model->appendRow(model->folderItem(top, caption, model->icons.icon(icon)));
    }
    ShellTreeView1->expand(model->index(0, 0));
    ShellTreeView1->clearSelection();
    ShellTreeView1->setCurrentIndex({});
}

// Returns an invalid index when a folder on the way is not in the tree, such as a missing or
// hidden one.
QModelIndex TselctdirectoryForm::folderIndex(const QString &path) const {
    const QString wanted = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    auto *model = static_cast<FolderModel *>(folders);
    // The nearest top node: the desktop before the home folder, a disk before the root.
    QModelIndex at;
    int nearest = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString top = model->index(r, 0).data(kPathRole).toString();
        // The longest match wins: for "/home/a/Desktop/x" the desktop (15 characters) beats
        // "/home/a" (7) and "/" (1).
        if (isWithin(wanted, top) && top.size() > nearest) {
            at = model->index(r, 0);
            nearest = int(top.size());
        }
    }
    // Goes one level down per turn, reading as needed: "/mnt/a/b" passes "/mnt", then "/mnt/a".
    // Without a matching child the index turns invalid and the loop ends.
    while (at.isValid() && at.data(kPathRole).toString() != wanted) {
        if (model->canFetchMore(at)) model->fetchMore(at);
        QModelIndex next;
        for (int r = 0; r < model->rowCount(at) && !next.isValid(); ++r)
            if (isWithin(wanted, model->index(r, 0, at).data(kPathRole).toString())) next = model->index(r, 0, at);
        at = next;
    }
    return at;
}

QString TselctdirectoryForm::folderPath(const QModelIndex &index) const { return index.data(kPathRole).toString(); }

// With nothing selected the edit is emptied, not left as it was, and the dialog is still accepted.
void TselctdirectoryForm::BitBtn1Click() {
    const QModelIndexList chosen = ShellTreeView1->selectionModel()->selectedRows();
    backupForm->Edit1->setText(chosen.isEmpty() ? QString() : QDir::toNativeSeparators(folderPath(chosen.first())));
    accept();
}

}  // namespace yoga
