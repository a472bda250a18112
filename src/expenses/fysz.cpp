/*
 * Fills the expense entry dialog for a new or an existing expense and saves what it holds.
 * prepareAdd or prepareModify must run before exec, since they set AddMode and RecordId, which the
 * confirm button later hands to saveExpense. After a save the dialog has rczcForm read its list
 * again, then closes.
 */
#include "expenses/fysz.h"

#include "access/credentials.h"
#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "expenses/rczc.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TfyszForm *fyszForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }

// An index of -1 leaves the box with nothing selected.
void fill(QComboBox *box, const QStringList &entries, int selected) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(selected);
}
}  // namespace

TfyszForm::TfyszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fyszForm"));
    setWindowTitle(QStringLiteral("日常支出"));
    setModal(true);

    auto *group = new QGroupBox(this);
    ComboBox1 = ui::dropDownList(group, QStringLiteral("ComboBox1"));
    CurrencyEdit1 = ui::edit(group, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);  // negative amounts too: a refund books as one
    ComboBox2 = ui::dropDownList(group, QStringLiteral("ComboBox2"));
    Edit1 = ui::edit(group, QStringLiteral("Edit1"));
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("名称："), ComboBox1);
    ui::addRow(grid, QStringLiteral("费用金额："), CurrencyEdit1);
    ui::addRow(grid, QStringLiteral("经办人："), ComboBox2);
    ui::addRow(grid, QStringLiteral("备注："), Edit1);

    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("确定"));
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn2, BitBtn3}));
    resize(320, 200);

    connect(BitBtn2, &QPushButton::clicked, this, &TfyszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Reads both name lists anew at each opening, so items added meanwhile can be chosen. Adding
// preselects the first entry; modifying looks up the stored names, and indexOf gives -1 for one no
// longer listed.
void TfyszForm::fillLists(const QString &item, const QString &handler) {
    const QStringList items = expenseItemNames(db()), operators = operatorNames(db());
    const bool adding = AddMode == Adding;
    fill(ComboBox1, items, adding ? 0 : int(items.indexOf(item)));
    fill(ComboBox2, operators, adding ? 0 : int(operators.indexOf(handler)));
}

void TfyszForm::prepareAdd() {
    // Set before fillLists, which reads AddMode to choose the selection.
    AddMode = Adding;
    RecordId = 0;
    fillLists({}, {});
    Edit1->clear();
    CurrencyEdit1->setText(moneyText(0));
}

void TfyszForm::prepareModify(const Row &expense) {
    AddMode = Modifying;
    // Values are copied out of the row here; the dialog keeps no reference to it, so the list may
    // be reread while it is open.
    RecordId = expense.integer(kExpenseTable.key);
    fillLists(expense.str(QStringLiteral("项目名称")), expense.str(QStringLiteral("经办人")));
    Edit1->setText(expense.str(QStringLiteral("备注")));
    CurrencyEdit1->setText(moneyText(expense.real(QStringLiteral("金额"))));
}

// The amount goes out as typed, because saveExpense does the parsing and the refusing.
ExpenseInput TfyszForm::input() const {
    return {ComboBox1->currentText(), CurrencyEdit1->text(), ComboBox2->currentText(), Edit1->text()};
}

// A refusal returns before accept, so the dialog stays open with the entries intact. On success
// out.id is the new key or the changed one, which lets the list go to that row.
void TfyszForm::BitBtn2Click() {
    const ExpenseOutcome out = saveExpense(db(), input(), AddMode == Adding, RecordId, Clock::today(), OperatorName());
    if (ui::refuse(out.refusal, this)) return;
    rczcForm->reopenList(out.id);
    accept();
}

}  // namespace yoga
