/*
 * Lets the operator choose a coach for one member from a modal grid. openFor opens the shared
 * coach dataset, stores the card number and runs the dialog; the button or a double click leads to
 * BitBtn1Click, which passes the chosen name to SetMemberCoach and then to the front desk panel.
 * Accepting and rejecting both end in done, which closes the dataset again.
 */
#include "frontdesk/xzjl.h"

#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "frontdesk/memberpanel.h"
#include "staff/staff.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TxzjlForm *xzjlForm = nullptr;

Dataset *coachList() {
    return korvtDMForm->add(QStringLiteral("ADODS_jlxx"), sql::kCoachList);
}

TxzjlForm::TxzjlForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xzjlForm"));
    setWindowTitle(QStringLiteral("选择教练"));
    setModal(true);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("姓名"), 100},
                              {QStringLiteral("职务"), 100},
                              {QStringLiteral("状态"), 100},
                              {QStringLiteral("备注"), 180}});
    DBGrid1->bind(coachList());
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("选中"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(buttons);
    resize(520, 320);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzjlForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TxzjlForm::BitBtn1Click);
}

void TxzjlForm::openFor(const QString &cardNumber) {
    coachList()->open();
    // exec blocks until the dialog closes, so the card number has to be in place before it for
    // BitBtn1Click to use.
    MemberCard = cardNumber;
    exec();
}

void TxzjlForm::BitBtn1Click() {
    Dataset *ds = coachList();
    // With no rows the click does nothing and the dialog stays open.
    if (!ds->isOpen() || ds->empty()) return;
    const Row *r = DBGrid1->currentRecord();
    if (!r) return;
    const QString coach = r->str(QStringLiteral("姓名"));
    // The panel is written after this call, so an exception here leaves it unchanged.
    SetMemberCoach(korvtDMForm->mainADOC, MemberCard, coach);
    frontDesk().writeBack(PanelField::Coach, coach);
    accept();
}

void TxzjlForm::done(int r) {
    coachList()->close();
    QDialog::done(r);
}

}  // namespace yoga
