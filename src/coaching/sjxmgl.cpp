/*
 * Shows the coaching items in a modal list with add, modify and delete. showCoachingItems calls
 * prepare, which opens the ADODS_sjxm dataset, and then runs the dialog; hiding it closes the
 * dataset again. Adding and modifying go through the one sjxmForm editor, which calls reopenAt
 * here after a save, while a delete calls it directly.
 */
#include "coaching/sjxmgl.h"

#include "coaching/coaching.h"
#include "coaching/sjxm.h"
#include "data/korvtdm.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TsjxmglForm *sjxmglForm = nullptr;

TsjxmglForm::TsjxmglForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjxmglForm"));
    setWindowTitle(QStringLiteral("私教项目管理"));
    setModal(true);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout(
        {{QStringLiteral("项目编号"), 90}, {QStringLiteral("项目名称"), 123}, {QStringLiteral("项目单价"), 90}});
    DBGrid1->bind(korvtDMForm->ADODS_sjxm);
    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("添加"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("修改"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}));
    lay->addWidget(DBGrid1);
    resize(360, 360);
    connect(SpeedButton1, &QPushButton::clicked, this, &TsjxmglForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TsjxmglForm::SpeedButton2Click);
    // A double click takes the same path as the modify button, including its check for a current
    // record.
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TsjxmglForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TsjxmglForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

void TsjxmglForm::prepare() {
    korvtDMForm->ADODS_sjxm->open();
    DBGrid1->applyLayout();
}

void TsjxmglForm::reopenAt(const QString &code) { DBGrid1->reopenAt(kCoachingItemTable.key, code); }

void TsjxmglForm::SpeedButton1Click() {
    sjxmForm->prepareAdd();
    sjxmForm->exec();
}

void TsjxmglForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    // With the dataset closed or no current row there is nothing to edit, and the click is
    // ignored.
    if (!korvtDMForm->ADODS_sjxm->isOpen() || !r) return;
    sjxmForm->prepareModify(*r);
    sjxmForm->exec();
}

void TsjxmglForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!korvtDMForm->ADODS_sjxm->isOpen() || !r) return;
    // The code is taken out of the row now because it is needed after the delete, when r may no
    // longer point at a live row.
    const QString code = r->str(kCoachingItemTable.key);
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    deleteCoachingItem(korvtDMForm->mainADOC, code);
    reopenAt(code);
}

// Each way of ending the dialog, by button, Escape or window close, hides it, so the dataset is
// closed in this one place.
void TsjxmglForm::hideEvent(QHideEvent *e) {
    korvtDMForm->ADODS_sjxm->close();
    QDialog::hideEvent(e);
}

void showCoachingItems() {
    sjxmglForm->prepare();
    sjxmglForm->exec();
}

}  // namespace yoga
