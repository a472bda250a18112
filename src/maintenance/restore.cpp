/*
 * Runs the dialog that puts a backup file in the place of the database. A path typed or picked
 * into Edit1 goes through two steps on confirmation: the file is first copied and checked under a
 * progress display, then the datasets are closed and the checked copy is swapped in. A refusal
 * from either step is shown and leaves the dialog open. The form works on the shared connection
 * korvtDMForm->mainADOC, and restoreForm must point to a form before either opener shows it.
 */
#include "maintenance/restore.h"

#include "access/guard.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "maintenance/maintenance.h"
#include "ui/background.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TrestoreForm *restoreForm = nullptr;

TrestoreForm::TrestoreForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("restoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));
    setModal(true);
    Label2 = ui::label(this, QStringLiteral("Label2"), QStringLiteral("数据恢复"));
    Label2->setFont(ui::zhongsong(16));
    Label2->setAlignment(Qt::AlignCenter);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("选择文件"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("恢复"));
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("取消"));
    OpenDialog1 = new QFileDialog(this, QStringLiteral("打开"), QString(), QStringLiteral("*.qzb (*.qzb)"));
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    ui::makeOpenDialog(OpenDialog1);

    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("恢复文件"), this));
    file->addWidget(Edit1, 1);
    file->addWidget(BitBtn2);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label2);
    lay->addLayout(file);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn3}));

    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// The start folder is set again at each click, so the dialog does not open where the last choice
// was made. Cancelling leaves the text of Edit1 as it was.
void TrestoreForm::BitBtn2Click() {
    OpenDialog1->setDirectory(defaultBackupFolder());
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
    Edit1->setText(OpenDialog1->selectedFiles().first());
}

void TrestoreForm::BitBtn1Click() {
    Db &db = korvtDMForm->mainADOC;
    const QString key = Config::databasePassword();
    // The chosen file is copied and checked first, with the database left alone.
    RestoreCopy copy;
    // Both values are read before the copying starts, so the work below touches neither the edit
    // field nor the connection.
    const QString text = Edit1->text(), databaseFile = db.path();
    ui::runWithProgress(QStringLiteral("正在恢复数据，请稍候……"), this, [&](const ui::ProgressReport &report) {
        copy = copyForRestore(text, databaseFile, key, report);
    });
    // Nothing has been closed or replaced up to here, so after a refusal the user can name another
    // file and try again.
    if (ui::refuse(copy.refusal, this)) return;
    // The swap closes the connection and opens it again, so no dataset may still be reading from
    // it.
    korvtDMForm->closeDatasets();
    const Refusal swapped = replaceDatabaseFile(db, copy.path, key);
    // Done before the result is looked at: the datasets are closed by now whether the swap
    // succeeded or the old file was put back, so the front desk must not keep its member in either
    // case.
    frontDesk().clearMember();
    if (ui::refuse(swapped, this)) return;
    ui::warning(QStringLiteral("恭喜，您已经恢复数据成功！"), this);
    accept();
}

void showRestore() {
    // This is a folder, not yet a file: choosing one with BitBtn2 replaces it with the full path.
    restoreForm->Edit1->setText(defaultBackupFolder());
    restoreForm->exec();
}

void openRestore() {
    if (CheckPermission(QStringLiteral("数据恢复"))) showRestore();
}

}  // namespace yoga
