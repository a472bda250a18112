/*
 * Lets the user choose a folder and copies the database into it while a progress display runs.
 * showBackup puts the default folder into Edit1 and runs the dialog; BitBtn1Click passes that text
 * to BackupDatabase and closes the dialog only when no refusal comes back. The form is built once
 * and reused through backupForm.
 */
#include "maintenance/backup.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "maintenance/maintenance.h"
#include "maintenance/selctdirectory.h"
#include "ui/background.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TbackupForm *backupForm = nullptr;

TbackupForm::TbackupForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("backupForm"));
    setWindowTitle(QStringLiteral("数据备份"));
    setModal(true);
    Label2 = ui::label(this, QStringLiteral("Label2"), QStringLiteral("数据备份"));
    Label2->setFont(ui::zhongsong(16));
    Label2->setAlignment(Qt::AlignCenter);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("选择路径"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("备份"));
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("取消"));

    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("备份路径"), this));
    path->addWidget(Edit1, 1);
    path->addWidget(BitBtn2);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label2);
    lay->addLayout(path);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn3}));

    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TbackupForm::BitBtn1Click() {
    const QString folder = Edit1->text();  // as typed
    Refusal refusal;
    // The folder was read from Edit1 beforehand, so the work itself touches no widget. refusal is
    // captured by reference and read right after this call, which therefore has to return only
    // when the work is finished.
    ui::runWithProgress(QStringLiteral("正在备份数据，请稍候……"), this, [&](const ui::ProgressReport &report) {
        refusal = BackupDatabase(korvtDMForm->mainADOC, folder, report);
    });
    // On failure the dialog stays open with the path, ready for another try.
    if (ui::refuse(refusal, this)) return;
    ui::warning(QStringLiteral("恭喜，您已经备份数据成功！"), this);
    accept();
}

void TbackupForm::BitBtn2Click() {
    selctdirectoryForm->prepare();
    selctdirectoryForm->exec();
}

void showBackup() {
    // Set at every opening, so a path typed last time is replaced by the default.
    backupForm->Edit1->setText(defaultBackupFolder());
    backupForm->exec();
}

void openBackup() {
    if (CheckPermission(QStringLiteral("数据备份"))) showBackup();
}

}  // namespace yoga
