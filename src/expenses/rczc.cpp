/*
 * Shows the expenses of a date range in a grid and starts adding, changing, deleting, printing and
 * the totals per item. prepare sets the filters and opens ADOQ_fyzc; the date fields take effect
 * through its parameters when it is reopened, while the item box acts as a filter on the open
 * dataset. The entry dialog calls back into reopenList after saving. The totals have a dataset of
 * their own, so drawing the pie leaves the list alone.
 */
#include "expenses/rczc.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "expenses/expenses.h"
#include "expenses/fysz.h"
#include "expenses/fyxm.h"
#include "expenses/rczcreport.h"
#include "expenses/rczctj.h"
#include "members/daterange.h"
#include "printing/chart.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TrczcForm *rczcForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
// The entry at index 0 of ComboBox1. filterByItem goes by the index, not by this text.
const QString kAllItems = QStringLiteral("所有项目");
}  // namespace

TrczcForm::TrczcForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rczcForm"));
    setWindowTitle(QStringLiteral("日常支出"));
    setModal(true);
    // TrczcreportForm asks korvtDMForm for a dataset by this same name and statement, so the two
    // places must be changed together.
    ADOQ_fyzc = korvtDMForm->add(QStringLiteral("ADOQ_fyzc"), sql::kExpenseList);
    ADOQ_fyzctj = korvtDMForm->add(QStringLiteral("ADOQ_fyzctj"), sql::kExpenseTotals);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("添加支出"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("删除"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("修改"));
    SpeedButton5 = ui::button(this, QStringLiteral("SpeedButton5"), QStringLiteral("打印"));
    SpeedButton8 = ui::button(this, QStringLiteral("SpeedButton8"), QStringLiteral("设置支出项目"));
    SpeedButton7 = ui::button(this, QStringLiteral("SpeedButton7"), QStringLiteral("退出"));
    QHBoxLayout *buttons =
        ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton8, SpeedButton7});

    ComboBox1 = ui::dropDownList(this, QStringLiteral("ComboBox1"));
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("支出统计"));
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("支出项目："), this));
    filters->addWidget(ComboBox1);
    filters->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    filters->addWidget(DateEdit1);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(DateEdit2);
    filters->addWidget(BitBtn1);
    filters->addWidget(BitBtn2);
    filters->addStretch();

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("日期"), 100},
                              {QStringLiteral("项目名称"), 100},
                              {QStringLiteral("金额"), 100},
                              {QStringLiteral("经办人"), 100},
                              {QStringLiteral("操作员"), 100},
                              {QStringLiteral("备注"), 200}});
    DBGrid1->bind(ADOQ_fyzc);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(filters);
    lay->addWidget(DBGrid1, 1);
    resize(840, 500);

    connect(SpeedButton1, &QPushButton::clicked, this, &TrczcForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TrczcForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TrczcForm::SpeedButton3Click);
    // A double click on a row does the same as the 修改 button.
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TrczcForm::SpeedButton3Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TrczcForm::SpeedButton5Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton8, &QPushButton::clicked, this, &TrczcForm::SpeedButton8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TrczcForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrczcForm::BitBtn2Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TrczcForm::ComboBox1Change);
}

// Puts the window into its starting state on each opening, whatever the last use left behind.
// Clearing and refilling ComboBox1 fires currentIndexChanged, so ComboBox1Change already runs
// during these lines; with index -1 or 0 it merely clears the filter.
void TrczcForm::prepare() {
    ComboBox1->clear();
    ComboBox1->addItem(kAllItems);
    ComboBox1->addItems(expenseItemNames(db()));
    ComboBox1->setCurrentIndex(0);
    const QDate today = Clock::today();
    // Both ends count, so the range covers 31 calendar days: on 31 March it starts on 1 March.
    ui::setDate(DateEdit1, today.addDays(-30));
    ui::setDate(DateEdit2, today);
    // Closed first so that the new parameters are used by the open that follows.
    ADOQ_fyzc->close();
    ADOQ_fyzc->clearFilter();
    ADOQ_fyzc->setParams(expenseRangeParams(today.addDays(-30), today));
    ADOQ_fyzc->open();
    DBGrid1->applyLayout();
}

// Index 0 is all items and -1 an empty box; both drop the filter. The date parameters are not
// touched, so changing the item needs no new query.
void TrczcForm::filterByItem() {
    if (ComboBox1->currentIndex() > 0)
        ADOQ_fyzc->setFilter(Condition::equals(QStringLiteral("项目名称"), ComboBox1->currentText()));
    else
        ADOQ_fyzc->clearFilter();
}

// The range is checked before the close, so a refused one leaves the present list on screen. The
// filter is set again after the open to match the item box.
void TrczcForm::BitBtn1Click() {
    const QDate from = ui::dateOf(DateEdit1), to = ui::dateOf(DateEdit2);
    if (ui::refuse(dateRangeRefusal(from, to), this)) return;
    ADOQ_fyzc->close();
    ADOQ_fyzc->setParams(expenseRangeParams(from, to));
    ADOQ_fyzc->open();
    filterByItem();
    DBGrid1->applyLayout();
}

void TrczcForm::ComboBox1Change() { filterByItem(); }

// TfyszForm calls this after a save. A new expense is dated today, so when the date fields end
// before today it lies outside the rows read here.
void TrczcForm::reopenList(qint64 id) {
    const QDate from = ui::dateOf(DateEdit1), to = ui::dateOf(DateEdit2);
    // fields that make no range leave the list on the dates it was read with
    if (!dateRangeRefusal(from, to)) ADOQ_fyzc->setParams(expenseRangeParams(from, to));
    DBGrid1->reopenAt(kExpenseTable.key, id);
    DBGrid1->applyLayout();
}

void TrczcForm::SpeedButton1Click() {
    fyszForm->prepareAdd();
    fyszForm->exec();
}

// The row is read by prepareModify before exec starts. Saving in that dialog rereads this list
// through reopenList, so r must not be used after exec.
void TrczcForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADOQ_fyzc->isOpen() || !r) return;
    fyszForm->prepareModify(*r);
    fyszForm->exec();
}

void TrczcForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADOQ_fyzc->isOpen() || !r) return;
    // The key is kept apart from the row because the reopen below needs it after the record is
    // gone.
    const qint64 id = r->integer(kExpenseTable.key);
    if (!ui::confirm(QStringLiteral("是否要删除该费用信息？"), this)) return;
    deleteExpense(db(), id);
    // Unlike reopenList this does not take over the date fields, so the list stays on the range of
    // its last query even if other dates have been typed since.
    DBGrid1->reopenAt(kExpenseTable.key, id);
}

void TrczcForm::SpeedButton5Click() {
    // the heading tells the dates typed; the rows are those of the last query
    const QString day = QStringLiteral("yyyy-MM-dd");
    rczcreportForm->QRLabel2->setText(QStringLiteral("查询日期：") + ui::dateOf(DateEdit1).toString(day) +
                                      QStringLiteral(" 至 ") + ui::dateOf(DateEdit2).toString(day));
    rczcreportForm->QRLabel3->setText(QStringLiteral("打印时间：") +
                                      Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                                      QStringLiteral("    "));
    rczcreportForm->QuickRep1->Preview();
}

// Refuses a bad range before the totals dataset or the chart is touched, so the caller need only
// look at the result. The drawing is kept apart from showing the dialog, which BitBtn2Click does.
bool TrczcForm::drawTotals() {
    const QDate from = ui::dateOf(DateEdit1), to = ui::dateOf(DateEdit2);
    if (ui::refuse(dateRangeRefusal(from, to), this)) return false;
    // every item of the range: the list's item filter does not apply
    ADOQ_fyzctj->close();
    ADOQ_fyzctj->setParams(expenseRangeParams(from, to));
    ADOQ_fyzctj->open();
    // One chart row per item: the field names must match the grouped column and the alias 合计金额 in
    // kExpenseTotals.
    rczctjForm->DBChart1->showPie(printing::chartRows(printing::DatasetData(ADOQ_fyzctj), QStringLiteral("项目名称"),
                                                      QStringLiteral("合计金额")));
    return true;
}

void TrczcForm::BitBtn2Click() {
    if (drawTotals()) rczctjForm->exec();
}

// New items can be chosen in the next expense, since the entry dialog reads the names each time;
// ComboBox1 here is filled by prepare.
void TrczcForm::SpeedButton8Click() {
    fyxmForm->prepare();
    fyxmForm->exec();
}

// The filter goes before the close, so no item choice stays on the dataset for the next use.
void TrczcForm::done(int r) {
    ADOQ_fyzc->clearFilter();
    ADOQ_fyzc->close();
    QDialog::done(r);
}

// prepare comes first because exec blocks until the window is closed.
void showExpenses() {
    rczcForm->prepare();
    rczcForm->exec();
}

// Without the right neither the query nor the window is started.
void openExpenses() {
    if (CheckPermission(QStringLiteral("日常支出"))) showExpenses();
}

}  // namespace yoga
