/*
 * Shows the lockers of ADODS_ygsz in a modal grid and starts adding, changing and deleting them.
 * showLockerSettings opens the dataset before exec, and hideEvent closes it when the dialog goes
 * away. Adding and changing are handed to zjygForm, which calls reopenAt itself once it has saved;
 * a deletion is carried out and followed by reopenAt here. korvtDMForm must exist before the form
 * is built, because the constructor binds the grid to its dataset.
 */
#include "lockers/ygsz.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "lockers/lockersetup.h"
#include "lockers/zjyg.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TygszForm *ygszForm = nullptr;

TygszForm::TygszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ygszForm"));
    setWindowTitle(QStringLiteral("衣柜设置"));
    setModal(true);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    // The widths 100 + 120 + 100 + 100 + 200 make 620, within the 680 given to resize. 编号 has
    // width 0 but must stay in the row: deletion and the editor read the record id from it.
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("衣柜编号"), 100},
                              {QStringLiteral("衣柜名称"), 120},
                              {QStringLiteral("押金"), 100},
                              {QStringLiteral("状态"), 100},
                              {QStringLiteral("备注"), 200}});
    DBGrid1->bind(korvtDMForm->ADODS_ygsz);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("增加衣柜"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("修改衣柜"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除衣柜"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}));
    lay->addWidget(DBGrid1);
    resize(680, 420);

    connect(SpeedButton1, &QPushButton::clicked, this, &TygszForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TygszForm::SpeedButton2Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TygszForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TygszForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

void TygszForm::reopenList() {
    korvtDMForm->ADODS_ygsz->open();
    DBGrid1->applyLayout();
}

void TygszForm::reopenAt(qint64 id) { DBGrid1->reopenAt(kLockerTable.key, id); }

// The one zjygForm serves both adding and changing, so it has to be prepared before each exec or
// it would show the previous entries.
void TygszForm::SpeedButton1Click() {
    zjygForm->prepareAdd();
    zjygForm->exec();
}

void TygszForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    // An empty list has no current record; the click, or the double click that also lands here,
    // then does nothing.
    if (!korvtDMForm->ADODS_ygsz->isOpen() || !r) return;
    if (r->str(QStringLiteral("状态")) == kLockerRented) {
        ui::refuse(Refusal::warning(kRentedNotChanged), this);
        return;
    }
    zjygForm->prepareModify(*r);
    zjygForm->exec();
}

void TygszForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!korvtDMForm->ADODS_ygsz->isOpen() || !r) return;
    if (r->str(QStringLiteral("状态")) == kLockerRented) {
        ui::refuse(Refusal::warning(kRentedNotDeleted), this);
        return;
    }
    // The id is copied out before the question is asked, so nothing after it depends on the row
    // pointer.
    const qint64 id = r->integer(QStringLiteral("编号"));
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    if (ui::refuse(deleteLocker(korvtDMForm->mainADOC, id), this)) return;
    reopenAt(id);
}

// The exit button, Esc and the title bar all end in hiding the dialog, so closing the dataset here
// covers each of them.
void TygszForm::hideEvent(QHideEvent *e) {
    korvtDMForm->ADODS_ygsz->close();
    QDialog::hideEvent(e);
}

void showLockerSettings() {
    ygszForm->reopenList();
    ygszForm->exec();
}

void openLockerSettings() {
    if (CheckPermission(QStringLiteral("衣柜设置"))) showLockerSettings();
}

}  // namespace yoga
