/*
 * Shows one member's name, type, state and expiry, and writes the state the user picks, cancelled
 * or usable. OpenCancellation fills the one shared form through prepare and runs it modally;
 * BitBtn1Click then passes the kept card number to setMemberCancelled and closes the dialog. The
 * form behind hyzxForm must exist before OpenCancellation is called with a row, since it is used
 * directly.
 */
#include "members/hyzx.h"

#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "members/memberchanges.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace yoga {

ThyzxForm *hyzxForm = nullptr;

ThyzxForm::ThyzxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyzxForm"));
    setWindowTitle(QStringLiteral("会员注销"));
    setModal(true);
    auto *group = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *grid = new QGridLayout(group);
    Label5 = ui::label(group, QStringLiteral("Label5"), {});
    Label6 = ui::label(group, QStringLiteral("Label6"), {});
    Label7 = ui::label(group, QStringLiteral("Label7"), {});
    Label8 = ui::label(group, QStringLiteral("Label8"), {});
    ui::addRow(grid, QStringLiteral("会员姓名："), Label5);
    ui::addRow(grid, QStringLiteral("会员类型："), Label6);
    ui::addRow(grid, QStringLiteral("会员状态："), Label7);
    ui::addRow(grid, QStringLiteral("到期日期："), Label8);
    RadioButton1 = new QRadioButton(QStringLiteral("注销"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("撤销注销"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *choice = new QHBoxLayout;
    choice->addWidget(RadioButton1);
    choice->addWidget(RadioButton2);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(choice);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(300, 220);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyzxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ThyzxForm::prepare(const Row &member) {
    // No label shows the card number, so it is kept here for BitBtn1Click, which no longer has the
    // row.
    card = member.str(QStringLiteral("会员卡号"));
    Label5->setText(member.str(QStringLiteral("会员姓名")));
    Label6->setText(member.str(QStringLiteral("会员类型")));
    Label7->setText(member.str(QStringLiteral("会员状态")));
    Label8->setText(member.date(QStringLiteral("到期日期")).toString(QStringLiteral("yyyy-MM-dd")));
    // The same form serves each opening, so the choice left over from the last member is reset.
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
}

void ThyzxForm::BitBtn1Click() {
    // Only RadioButton1 is read: ticked cancels, unticked takes the cancellation back.
    const StateChanged s = setMemberCancelled(korvtDMForm->mainADOC, card, RadioButton1->isChecked());
    // A refusal leaves the dialog open and the front desk untold.
    if (ui::refuse(s.refusal, this)) return;
    ui::warning(s.message, this);
    // Comes after the committed write, so the front desk is told of a state that is already
    // stored.
    frontDesk().memberChanged(card);
    accept();
}

bool OpenCancellation(const Row *current) {
    if (!current) return false;
    hyzxForm->prepare(*current);
    return hyzxForm->exec() == QDialog::Accepted;
}

}  // namespace yoga
