/*
 * Moves a member to a new card number through one shared dialog. OpenCardChange settles the card
 * password, fills the dialog from the list's row and runs it. The confirm button hands the old and
 * the new number to CardChangeCascade, and only when that is not refused does the front desk learn
 * of the change and the dialog close. The caller then reads the new number out of the entry field.
 */
#include "members/hyhk.h"

#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "members/memberchanges.h"
#include "members/srmm.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

ThyhkForm *hyhkForm = nullptr;

ThyhkForm::ThyhkForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyhkForm"));
    setWindowTitle(QStringLiteral("会员换卡"));
    setModal(true);
    Label11 = ui::label(this, QStringLiteral("Label11"), {});
    auto *top = new QGridLayout;
    ui::addRow(top, QStringLiteral("原始卡号："), Label11);
    auto *group = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *grid = new QGridLayout(group);
    Label7 = ui::label(group, QStringLiteral("Label7"), {});
    Label8 = ui::label(group, QStringLiteral("Label8"), {});
    Label9 = ui::label(group, QStringLiteral("Label9"), {});
    Label10 = ui::label(group, QStringLiteral("Label10"), {});
    ui::addRow(grid, QStringLiteral("会员姓名："), Label7);
    ui::addRow(grid, QStringLiteral("会员类型："), Label8);
    ui::addRow(grid, QStringLiteral("会员状态："), Label9);
    ui::addRow(grid, QStringLiteral("到期日期："), Label10);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    auto *entry = new QGridLayout;
    ui::addRow(entry, QStringLiteral("新卡号："), Edit1);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(group);
    lay->addLayout(entry);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(300, 260);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyhkForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Label11 is more than display: BitBtn1Click reads the old card number back from it, so it must
// show the number exactly as stored.
void ThyhkForm::prepare(const Row &member) {
    Label7->setText(member.str(QStringLiteral("会员姓名")));
    Label8->setText(member.str(QStringLiteral("会员类型")));
    Label9->setText(member.str(QStringLiteral("会员状态")));
    Label10->setText(member.date(QStringLiteral("到期日期")).toString(QStringLiteral("yyyy-MM-dd")));
    Label11->setText(member.str(QStringLiteral("会员卡号")));
    Edit1->clear();
    ui::setOpeningFocus(this, Edit1);
}

void ThyhkForm::BitBtn1Click() {
    const QString oldCard = Label11->text();
    // A refusal leaves the dialog open with the typed number still in it, so it can be corrected
    // and confirmed again.
    if (ui::refuse(CardChangeCascade(korvtDMForm->mainADOC, oldCard, Edit1->text()), this)) return;
    frontDesk().memberRenamed(oldCard, Edit1->text().trimmed());
    accept();
}

QString OpenCardChange(const Row *current) {
    if (!current) return {};
    // A copy, so the steps below do not depend on the caller's row staying in place while the
    // password prompt and the dialog run.
    const Row member = *current;
    if (!CardPasswordGiven(member)) return {};
    hyhkForm->prepare(member);
    if (hyhkForm->exec() != QDialog::Accepted) return {};
    // The accepted dialog is only hidden, so Edit1 still holds the number; it is trimmed just as
    // for the front desk.
    return hyhkForm->Edit1->text().trimmed();
}

}  // namespace yoga
