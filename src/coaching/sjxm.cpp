/*
 * Edits one coaching item in a modal window whose fields outlive a showing. The caller runs one of
 * the two prepare steps first, which fills the fields and sets the mode that the confirm button
 * later reads. Confirming hands the typed texts to saveCoachingItem; success refreshes the item
 * list and closes the window, while a refusal leaves it open.
 */
#include "coaching/sjxm.h"

#include "coaching/coaching.h"
#include "coaching/sjxmgl.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TsjxmForm *sjxmForm = nullptr;

TsjxmForm::TsjxmForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjxmForm"));
    setWindowTitle(QStringLiteral("私教项目"));
    setModal(true);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    CurrencyEdit1 = ui::edit(this, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("项目编号："), Edit1);
    ui::addRow(grid, QStringLiteral("项目名称："), Edit2);
    ui::addRow(grid, QStringLiteral("项目单价："), CurrencyEdit1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(300, 170);
    connect(BitBtn1, &QPushButton::clicked, this, &TsjxmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Every field and the mode are set again here, because a previous modification leaves its texts
// behind and Edit1 disabled.
void TsjxmForm::prepareAdd() {
    Edit1->clear();
    Edit2->clear();
    CurrencyEdit1->setText(moneyText(0));
    Edit1->setEnabled(true);
    AddMode = Adding;
    ui::setOpeningFocus(this, Edit1);
}

void TsjxmForm::prepareModify(const Row &item) {
    Edit1->setText(item.str(QStringLiteral("项目编号")));
    Edit2->setText(item.str(QStringLiteral("项目名称")));
    CurrencyEdit1->setText(moneyText(item.real(QStringLiteral("项目单价"))));
    // Disabled, the field still holds its text, which BitBtn1Click passes on as the code of the
    // item to change.
    Edit1->setEnabled(false);  // the code is the item's key
    AddMode = Modifying;
    ui::setOpeningFocus(this, Edit2);
}

void TsjxmForm::BitBtn1Click() {
    const CoachingItemOutcome out = saveCoachingItem(
        korvtDMForm->mainADOC, {Edit1->text(), Edit2->text(), CurrencyEdit1->text()}, AddMode == Adding);
    // Returning before accept() keeps the typed texts on screen for correction.
    if (ui::refuse(out.refusal, this)) return;
    // Uses the code the save returned, not the typed text; sjxmglForm must already exist.
    sjxmglForm->reopenAt(out.code);
    accept();
}

}  // namespace yoga
