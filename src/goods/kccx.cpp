/*
 * Shows the stock list in a modal window, narrows it by category and name, and leads from a row to
 * its journal or from the list to its report. showStockQuery() has prepare() open the dataset and
 * then runs the dialog; openStockQuery() puts the permission check before that. A search changes
 * the filter on the open dataset, and the report prints from the same dataset, so it follows the
 * search. Hiding the window drops the filter and closes the dataset.
 */
#include "goods/kccx.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "goods/kccxreport.h"
#include "goods/kcxxqk.h"
#include "goods/stockqueries.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TkccxForm *kccxForm = nullptr;

TkccxForm::TkccxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kccxForm"));
    setWindowTitle(QStringLiteral("当前库存查询"));
    setModal(true);
    // The report is set up with the same name and query, and PreviewStockReport() finds the
    // dataset by this name, so a change here has to be made there too.
    ADODS_kccx = korvtDMForm->add(QStringLiteral("ADODS_kccx"), sql::kStockList);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("查看明细"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("打印"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商品类别："), this));
    search->addWidget(Edit1);
    search->addWidget(new QLabel(QStringLiteral("商品名称："), this));
    search->addWidget(Edit2);
    search->addWidget(BitBtn1);
    search->addStretch();

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("商品类别"), 0, true},
                              {QStringLiteral("商品编号"), 80},
                              {QStringLiteral("商品名称"), 120},
                              {QStringLiteral("单位"), 60},
                              {QStringLiteral("库存量"), 80},
                              {QStringLiteral("销售总数"), 80},
                              {QStringLiteral("预售单价"), 80},
                              {QStringLiteral("备注"), 200}});
    DBGrid1->bind(ADODS_kccx);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ui::flatButtonBar({SpeedButton1, SpeedButton3, SpeedButton4}));
    lay->addLayout(search);
    lay->addWidget(DBGrid1, 1);
    resize(840, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &TkccxForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TkccxForm::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TkccxForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

void TkccxForm::prepare() {
    ADODS_kccx->clearFilter();
    ADODS_kccx->open(Dataset::OnDemand);  // the first goods at once, the rest as the grid scrolls
    DBGrid1->applyLayout();
    // Emptying the boxes starts no search, because the query button alone is connected to one; the
    // list is already open without a filter.
    Edit1->clear();
    Edit2->clear();
}

// Both texts go in as typed, and stockSearch() turns them into the condition. The dataset is not
// opened again here.
void TkccxForm::BitBtn1Click() { ADODS_kccx->setFilter(stockSearch(Edit1->text(), Edit2->text())); }

void TkccxForm::SpeedButton1Click() {
    const Row *goods = DBGrid1->currentRecord();
    // With no current row, as when the search matches nothing, there is no goods to show and the
    // click does nothing.
    if (!ADODS_kccx->isOpen() || !goods) return;
    // prepare() copies the row's values into labels before exec() starts, so the row pointer is
    // not needed while the detail window runs.
    kcxxqkForm->prepare(*goods);
    kcxxqkForm->exec();
}

void TkccxForm::SpeedButton3Click() { PreviewStockReport(); }

void TkccxForm::hideEvent(QHideEvent *e) {
    ADODS_kccx->clearFilter();
    ADODS_kccx->close();
    QDialog::hideEvent(e);
}

void showStockQuery() {
    kccxForm->prepare();
    kccxForm->exec();
}

void openStockQuery() {
    if (CheckPermission(QStringLiteral("商品库存查询"))) showStockQuery();
}

}  // namespace yoga
