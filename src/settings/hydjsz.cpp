/*
 * Shows the card types in a modal list and starts adding, changing and deleting them. Adding and
 * changing hand over to klxszForm, which calls reopenAt here after a save; deleting goes through
 * cardTypeInUse and deleteCardType. The dataset is open only from reopenList until the window
 * hides, so the handlers that need a row check for an open dataset first. The form pointers must
 * be set before either opener runs.
 */
#include "settings/hydjsz.h"


#include "access/guard.h"
#include "access/permissions.h"
#include "data/korvtdm.h"
#include "settings/cardtypes.h"
#include "settings/klxsz.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

ThydjszForm *hydjszForm = nullptr;

ThydjszForm::ThydjszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hydjszForm"));
    setWindowTitle(QStringLiteral("会员卡类型"));
    setModal(true);
    ADODS_hyklx = korvtDMForm->add(QStringLiteral("ADODS_hyklx"),
                                   QStringLiteral("select [编号],[类型编号],[类型名称],[有效次数],[有效天数],[售价],"
                                                  "[折扣率],[是否有时间段] from [会员卡类型]"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    // 编号 is selected, though given no width, because changing, deleting and reopenAt address rows
    // by it.
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("类型编号"), 80},
                              {QStringLiteral("类型名称"), 100},
                              {QStringLiteral("有效次数"), 80},
                              {QStringLiteral("有效天数"), 80},
                              {QStringLiteral("售价"), 80},
                              {QStringLiteral("折扣率"), 80},
                              {QStringLiteral("是否有时间段"), 100}});
    DBGrid1->setCheckBoxColumns({QStringLiteral("是否有时间段")});
    DBGrid1->bind(ADODS_hyklx);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("增加类型"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("修改类型"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除类型"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}));
    lay->addWidget(DBGrid1);
    resize(640, 400);

    connect(SpeedButton1, &QPushButton::clicked, this, &ThydjszForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &ThydjszForm::SpeedButton2Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &ThydjszForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &ThydjszForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

void ThydjszForm::reopenList() {
    ADODS_hyklx->open();
    DBGrid1->applyLayout();
}

void ThydjszForm::reopenAt(qint64 id) { DBGrid1->reopenAt(kCardTypeTable.key, id); }

void ThydjszForm::SpeedButton1Click() {
    klxszForm->prepareAdd();
    klxszForm->exec();
}

void ThydjszForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_hyklx->isOpen() || !r) return;
    // The editor copies the row's values into its own fields, so it no longer needs r when its
    // save reopens this list.
    klxszForm->prepareModify(*r);
    klxszForm->exec();
}

void ThydjszForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_hyklx->isOpen() || !r) return;
    // Both values are copied out of the row here, so nothing after the question depends on r.
    const qint64 id = r->integer(QStringLiteral("编号"));
    const QString name = r->str(QStringLiteral("类型名称"));
    Db &db = korvtDMForm->mainADOC;
    // Asked before the confirmation, so the user is not made to confirm a deletion that is then
    // refused. deleteCardType can still refuse, for instance when a member was given the type
    // while the question was open.
    QString refusal = cardTypeInUse(db, name);
    if (refusal.isEmpty()) {
        if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
        refusal = deleteCardType(db, id, name);
    }
    if (!refusal.isEmpty()) {
        ui::warning(refusal, this);
        return;
    }
    reopenAt(id);
}

// Closing the dataset here covers each way of leaving the dialog, not just the 退出 button.
void ThydjszForm::hideEvent(QHideEvent *e) {
    ADODS_hyklx->close();
    QDialog::hideEvent(e);
}

void showCardTypes() {
    // The list must be opened again before each exec, since hideEvent closed it the last time.
    hydjszForm->reopenList();
    hydjszForm->exec();
}

void openCardTypes() {
    if (CheckPermission(QStringLiteral("会员类型设置"))) showCardTypes();
}

}  // namespace yoga
