/*
 * Edits the five details of the club. open_() reads them into the fields and stays in the modal
 * loop until the window closes. The OK button saves them through the same connection and, once
 * they are accepted, renews ClubName and the name shown at the front desk; cancelling leaves both
 * as they were.
 */
#include "settings/userinfo.h"

#include "frontdesk/frontdesk.h"
#include "settings/clubinfo.h"
#include "data/korvtdm.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TuserinfoForm *userinfoForm = nullptr;

TuserinfoForm::TuserinfoForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("userinfoForm"));
    setWindowTitle(QStringLiteral("用户信息设置"));
    setModal(true);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    Edit4 = ui::edit(this, QStringLiteral("Edit4"));
    Edit5 = ui::edit(this, QStringLiteral("Edit5"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *group = new QGroupBox(QStringLiteral("用户信息"), this);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("用户名称："), Edit1);
    ui::addRow(grid, QStringLiteral("联系电话："), Edit2);
    ui::addRow(grid, QStringLiteral("电子邮箱："), Edit3);
    ui::addRow(grid, QStringLiteral("公司网址："), Edit4);
    ui::addRow(grid, QStringLiteral("联系地址："), Edit5);
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(buttons);
    resize(380, 240);
    connect(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// The table is read at each opening, so texts left over from a cancelled edit do not come back.
void TuserinfoForm::open_() {
    const ClubInfo c = readClubInfo(korvtDMForm->mainADOC);
    Edit1->setText(c.name);
    Edit2->setText(c.phone);
    Edit3->setText(c.mail);
    Edit4->setText(c.web);
    Edit5->setText(c.address);
    exec();
}

void TuserinfoForm::BitBtn1Click() {
    // Positional again: the order has to be the one open_() uses, name, phone, mail, web, address,
    // or the details would be stored under each other's columns.
    const ClubInfo c{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
    // A refusal keeps the window open for correction, before anything that displays the name has
    // changed.
    if (ui::refuse(saveClubInfo(korvtDMForm->mainADOC, c), this)) return;
    // c still holds the text as typed, so the name is trimmed here: " Lotus " is shown as "Lotus".
    ClubName = c.name.trimmed();
    frontDesk().showClub(ClubName);
    accept();
}

}  // namespace yoga
