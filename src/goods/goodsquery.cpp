/*
 * Builds and runs a modal query window with two tabs, each over its own dataset, and leaves the
 * texts, column layouts and reports to the subclass. The opener calls prepare(), which resets the
 * inputs and runs the query, and then shows the dialog. Each run puts the same day range and the
 * same search on both datasets, so the two tabs cover one selection. Printing picks the report by
 * the tab in front, and hiding the window closes both datasets.
 */
#include "goods/goodsquery.h"

#include "data/clock.h"
#include "data/dataset.h"
#include "goods/goods.h"
#include "goods/goodsqueryreport.h"
#include "members/daterange.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

TGoodsQueryForm::TGoodsQueryForm(const GoodsQueryPages &pages, QWidget *parent)
    : QDialog(parent), detail(pages.detail), summary(pages.summary) {
    setObjectName(pages.name);
    setWindowTitle(pages.caption);
    setModal(true);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    exitButton = ui::button(this, pages.exitButton, QStringLiteral("退出"));
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商品编号或名称："), this));
    search->addWidget(Edit1);
    search->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    search->addWidget(DateEdit1);
    search->addWidget(new QLabel(QStringLiteral("至"), this));
    search->addWidget(DateEdit2);
    search->addWidget(BitBtn1);
    search->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = new ui::DBGrid(PageControl1, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout(pages.detailLayout);
    DBGrid1->bind(detail);
    DBGrid2 = new ui::DBGrid(PageControl1, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout(pages.summaryLayout);
    DBGrid2->bind(summary);
    // The order of the tabs matters: SpeedButton1Click() takes index 1 for the summary, and
    // prepare() goes back to index 0 for the detail.
    PageControl1->addTab(DBGrid1, pages.detailPage);
    PageControl1->addTab(DBGrid2, pages.summaryPage);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ui::flatButtonBar({SpeedButton1, exitButton}));
    lay->addLayout(search);
    lay->addWidget(PageControl1, 1);
    resize(880, 500);

    connect(BitBtn1, &QPushButton::clicked, this, &TGoodsQueryForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TGoodsQueryForm::SpeedButton1Click);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TGoodsQueryForm::prepare() {
    ui::setDate(DateEdit1, Clock::today());
    ui::setDate(DateEdit2, Clock::today());
    Edit1->clear();
    // Runs after the resets, because the query reads its dates and its text back from these
    // widgets.
    BitBtn1Click();
    PageControl1->setCurrentIndex(0);
}

void TGoodsQueryForm::BitBtn1Click() {
    // a start after the end lists nothing
    const Params range = dayRangeParams(ui::dateOf(DateEdit1), ui::dateOf(DateEdit2));
    // Trimmed, so a text of spaces alone counts as no search and both datasets get an empty
    // Condition.
    const QString text = Edit1->text().trimmed();
    for (Dataset *ds : {detail, summary}) {
        ds->setParams(range);
        // the search first, so that the new rows are read only as far as it needs
        ds->setFilter(text.isEmpty() ? Condition() : goodsSearch(text));
        // a year's lines are many: the grid shows the first at once
        ds->open(ds == detail ? Dataset::OnDemand : Dataset::AllRows);
    }
    DBGrid1->applyLayout();
    DBGrid2->applyLayout();
}

void TGoodsQueryForm::SpeedButton1Click() {
    const QString day = QStringLiteral("yyyy-MM-dd");
    const bool summaryShown = PageControl1->currentIndex() == 1;
    // The summary was opened with AllRows, so the detail, opened OnDemand, is the one that can
    // still have unread rows.
    if (!summaryShown) detail->fetchAll();  // the report prints every line the grid would show
    TGoodsQueryReport *report = summaryShown ? summaryReport() : detailReport();
    report->preview(ui::dateOf(DateEdit1).toString(day) + QStringLiteral(" 至 ") + ui::dateOf(DateEdit2).toString(day));
}

// The exit button's reject() and the window's own close both hide the dialog, so this one place
// ends the query for either way out.
void TGoodsQueryForm::hideEvent(QHideEvent *e) {
    for (Dataset *ds : {detail, summary}) {
        ds->clearFilter();
        ds->close();
    }
    QDialog::hideEvent(e);
}

}  // namespace yoga
