/*
 * Builds the add-operator dialog by hand and passes its raw text to addOperator, which does the
 * checking and saving. The fields travel together with the rights switches still pending in
 * czszForm, so one confirmation saves both. On success czszForm is told first, then the dialog
 * closes as accepted.
 */
#include "access/gzrysingle.h"

#include "access/czsz.h"
#include "access/operators.h"
#include "data/korvtdm.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TgzrysingleForm *gzrysingleForm = nullptr;

TgzrysingleForm::TgzrysingleForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));
    setModal(true);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::passwordEdit(this, QStringLiteral("Edit2"));
    Edit3 = ui::passwordEdit(this, QStringLiteral("Edit3"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("操作人员："), Edit1);
    ui::addRow(grid, QStringLiteral("操作密码："), Edit2);
    ui::addRow(grid, QStringLiteral("确认密码："), Edit3);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(280, 160);
    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TgzrysingleForm::prepare() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3}) e->clear();
    ui::setOpeningFocus(this, Edit1);
}

void TgzrysingleForm::BitBtn1Click() {
    const OperatorInput in{Edit1->text(), Edit2->text(), Edit3->text()};
    // A refusal returns early: the dialog stays open with the typed text, and the switches in
    // czszForm stay pending. shownRights() has to be read before operatorAdded(), which shows
    // another operator's rights. Both global forms must exist by now.
    if (ui::refuse(addOperator(korvtDMForm->mainADOC, in, czszForm->shownRights()), this)) return;
    czszForm->operatorAdded();
    accept();
}

}  // namespace yoga
