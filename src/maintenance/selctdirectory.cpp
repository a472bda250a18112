#include "maintenance/selctdirectory.h"

#include "maintenance/backup.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

namespace yoga {

TselctdirectoryForm *selctdirectoryForm = nullptr;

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

QString TselctdirectoryForm::rootFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists()) return desktop;
    return QDir::homePath();
}

void TselctdirectoryForm::prepare() {
    if (!folders) {
        // Made at the first showing: the model reads the disk from then on.
        folders = new QFileSystemModel(this);
        folders->setOption(QFileSystemModel::DontWatchForChanges);  // no automatic refresh
        folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        ShellTreeView1->setModel(folders);
        for (int c = 1; c < folders->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    }
    const QString root = rootFolder();
    folders->setRootPath(root);
    ShellTreeView1->setRootIndex(folders->index(root));
    ShellTreeView1->clearSelection();
    ShellTreeView1->setCurrentIndex({});
}

void TselctdirectoryForm::BitBtn1Click() {
    const QModelIndexList chosen = ShellTreeView1->selectionModel()->selectedRows();
    backupForm->Edit1->setText(chosen.isEmpty() ? QString() : QDir::toNativeSeparators(folders->filePath(chosen.first())));
    accept();
}

}  // namespace yoga
