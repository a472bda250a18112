/*
 * Compacts the database file on a click and supplies the notice box that the cleanup dialog uses
 * as well. The compaction runs inside the shared wait window, which closes the datasets
 * beforehand, and its refusal decides whether the dialog reports success and closes or stays open.
 * ysgcForm, korvtDMForm and sjysForm must be set before the dialog is used.
 */
#include "maintenance/sjys.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "maintenance/maintenance.h"
#include "maintenance/ysgc.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TsjysForm *sjysForm = nullptr;

// The lines are joined with line breaks into one plain text. The box belongs to the parent given,
// and its fixed size of 300 by 170 pixels does not grow with the text, so longer notices scroll.
QPlainTextEdit *maintenanceMemo(QWidget *parent, const QStringList &lines) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setFont(ui::songti(11));
    // The palette is a copy: the colours take effect when it is set back on the box. Background
    // and text are both taken from the tool tip pair, so they stay readable together under the
    // desktop's theme.
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));  // the info colour
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    memo->setPalette(p);
    memo->setFixedSize(300, 170);
    return memo;
}

TsjysForm::TsjysForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjysForm"));
    setWindowTitle(QStringLiteral("数据压缩"));
    setModal(true);
    Memo1 = maintenanceMemo(this, {QStringLiteral("    "), QStringLiteral("    随着输入数据的增多，数据库文件"),
                                   QStringLiteral("自然会相应加大。本系统具有数据压缩"),
                                   QStringLiteral("功能，以便于更快地搜索数据。用户在"),
                                   QStringLiteral("使用本功能前必须关闭主窗口以外的其"), QStringLiteral("它所有窗口。")});
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("开始压缩"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Memo1);
    lay->addLayout(ui::buttonRow({BitBtn1}));
    connect(BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

void TsjysForm::BitBtn1Click() {
    Refusal refusal;
    // Compaction needs the connection without running statements, which is why it goes through
    // wait. Returning false on a refusal has the closed datasets opened again; after a success
    // they stay closed.
    ysgcForm->wait(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"),
                   [&] {
                       refusal = CompactDatabaseFile(korvtDMForm->mainADOC);
                       return !refusal;
                   });
    if (ui::refuse(refusal, this)) return;
    // Reached after a success, when the datasets are still closed, so the front desk is cleared of
    // the member it showed.
    frontDesk().clearMember();
    ui::warning(QStringLiteral("恭喜，您已经压缩数据成功！"), this);
    accept();
}

void showCompaction() { sjysForm->exec(); }

void openCompaction() {
    if (CheckPermission(QStringLiteral("数据压缩"))) showCompaction();
}

}  // namespace yoga
