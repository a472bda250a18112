/*
 * Lists the expense items in a grid and adds or deletes them through addExpenseItem and
 * deleteExpenseItem. prepare must run before exec, because it opens the dataset that done closes
 * again. After each change the grid is reread through reopenAt with the key concerned.
 */
#include "expenses/fyxm.h"

#include "data/korvtdm.h"
#include "expenses/expenses.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TfyxmForm *fyxmForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
}  // namespace

TfyxmForm::TfyxmForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fyxmForm"));
    setWindowTitle(QStringLiteral("支出项目"));
    setModal(true);
    // The dataset is obtained from korvtDMForm here but not opened until prepare.
    ADODS_fyxm = korvtDMForm->add(QStringLiteral("ADODS_fyxm"), sql::kExpenseItems);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("增加"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("删除"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("退出"));
    QHBoxLayout *buttons = ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3});

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    auto *fields = new QGridLayout;
    ui::addRow(fields, QStringLiteral("类型名称："), Edit1);
    ui::addRow(fields, QStringLiteral("附加说明："), Edit2);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout(
        {{kExpenseItemTable.key, 0, true}, {QStringLiteral("类型名称"), 100}, {QStringLiteral("附加说明"), 150}});
    DBGrid1->bind(ADODS_fyxm);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(fields);
    lay->addWidget(DBGrid1, 1);
    resize(320, 360);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfyxmForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfyxmForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

void TfyxmForm::prepare() {
    ADODS_fyxm->open();
    DBGrid1->applyLayout();
    Edit1->clear();
    Edit2->clear();
}

// On a refusal the typed name and remark stay for correction. After an add both fields are emptied
// and the focus returns to the name, ready for the next item.
void TfyxmForm::SpeedButton1Click() {
    const ExpenseItemOutcome out = addExpenseItem(db(), Edit1->text(), Edit2->text());
    if (ui::refuse(out.refusal, this)) return;
    DBGrid1->reopenAt(kExpenseItemTable.key, out.id);
    DBGrid1->applyLayout();
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TfyxmForm::SpeedButton2Click() {
    // There may be no current row, as in an empty list, so the pointer is tested before use.
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_fyxm->isOpen() || !r) return;
    // The key is copied before the question and the delete, so nothing depends on the row pointer
    // once the list is reread.
    const qint64 id = r->integer(kExpenseItemTable.key);
    if (!ui::confirm(QStringLiteral("是否要删除该类型信息？"), this)) return;
    deleteExpenseItem(db(), id);
    DBGrid1->reopenAt(kExpenseItemTable.key, id);
}

// Accepting, rejecting and closing a visible QDialog all end in done, so the dataset is closed
// here once for all of them.
void TfyxmForm::done(int r) {
    ADODS_fyxm->close();
    QDialog::done(r);
}

}  // namespace yoga
