#include "members/tzdqrq.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "members/memberchanges.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// Must be created before OpenAdjustment gets past its checks, which then uses it directly.
TtzdqrqForm *tzdqrqForm = nullptr;

TtzdqrqForm::TtzdqrqForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tzdqrqForm"));
    setWindowTitle(QStringLiteral("调整其它信息"));
    setModal(true);
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"), ui::EmptyDate::Allowed);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    ui::makeWholeNumberField(Edit1);  // points: a return can take them below zero
    ui::makeCountField(Edit2);
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("到期日期："), DateEdit1);
    ui::addRow(grid, QStringLiteral("会员积分："), Edit1);
    ui::addRow(grid, QStringLiteral("有效次数："), Edit2);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(260, 160);
    connect(BitBtn1, &QPushButton::clicked, this, &TtzdqrqForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TtzdqrqForm::prepare(const Row &member) {
    card = member.str(QStringLiteral("会员卡号"));
    ui::setDate(DateEdit1, member.date(QStringLiteral("到期日期")));
    Edit1->setText(QString::number(member.integer(QStringLiteral("会员积分"))));
    Edit2->setText(QString::number(member.integer(QStringLiteral("有效次数"))));
    ui::setOpeningFocus(this, DateEdit1);
}

void TtzdqrqForm::BitBtn1Click() {
    // An emptied count field means 0. The text is put into the field itself, so after a refusal
    // the user sees the value that was used.
    for (QLineEdit *e : {Edit1, Edit2})
        if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
    // On a refusal the dialog stays open with the entries in place for correction.
    if (ui::refuse(adjustMember(korvtDMForm->mainADOC, card, {ui::dateOf(DateEdit1), Edit1->text(), Edit2->text()}),
                   this))
        return;
    // Told only after a successful write, so the front desk does not react to values that were
    // refused.
    frontDesk().memberChanged(card);
    accept();
}

bool OpenAdjustment(const Row *current) {
    // The right is checked first, so another user gets this message even when no row is selected.
    if (!RequireSuperUser(QStringLiteral("只有超级用户可以进行此操作！"), RefusalIcon::Warning)) return false;
    if (!current) return false;
    if (ui::refuse(checkAdjustable(*current), nullptr)) return false;
    tzdqrqForm->prepare(*current);
    return tzdqrqForm->exec() == QDialog::Accepted;
}

}  // namespace yoga
