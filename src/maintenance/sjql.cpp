/*
 * Empties the business journals after a notice and one click. The click hands the cleanup to the
 * shared wait window, which closes the datasets and runs it aside, and the outcome comes back
 * through a captured refusal. ysgcForm, korvtDMForm and sjqlForm must be set before the dialog is
 * used.
 */
#include "maintenance/sjql.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "maintenance/maintenance.h"
#include "maintenance/sjys.h"
#include "maintenance/ysgc.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TsjqlForm *sjqlForm = nullptr;

TsjqlForm::TsjqlForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjqlForm"));
    setWindowTitle(QStringLiteral("数据清理"));
    setModal(true);
    Memo1 = maintenanceMemo(this, {QStringLiteral("    "), QStringLiteral("    系统数据只能清理一次，请慎重使"),
                                   QStringLiteral("用本功能。本功能清除兑换商品记录、"),
                                   QStringLiteral("购买私教记录、会员消费记录、私教消"),
                                   QStringLiteral("费记录等信息，系统各项基本档案各项"),
                                   QStringLiteral("数据不在清理范围，继续保留。如需清"), QStringLiteral("除请用户自行删除。")});
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("开始清理"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Memo1);
    lay->addLayout(ui::buttonRow({BitBtn1}));
    connect(BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

void TsjqlForm::BitBtn1Click() {
    Refusal refusal;
    // wait returns after the work has ended, so the lambda can write to the local refusal. Its
    // result tells whether data changed: false after a refusal makes wait reopen the datasets it
    // closed.
    ysgcForm->wait(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"),
                   [&] {
                       refusal = CleanupData(korvtDMForm->mainADOC);
                       return !refusal;
                   });
    if (ui::refuse(refusal, this)) return;
    // The cleanup has also emptied the work tables of the member shown, so the front desk drops
    // that member instead of showing entries that are gone.
    frontDesk().clearMember();
    ui::warning(QStringLiteral("数据清理完毕！"), this);
    accept();
}

void showCleanup() { sjqlForm->exec(); }

void openCleanup() {
    // Without the permission nothing is opened.
    if (CheckPermission(QStringLiteral("数据清理"))) showCleanup();
}

}  // namespace yoga
