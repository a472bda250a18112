/*
 * Runs the goods window for purchases and, through the protected constructor, for purchase
 * returns. prepare() empties the basket and opens the shared datasets of korvtDMForm; the user
 * then picks goods from either list, and a modal line editor writes each one to the basket. After
 * a change made here the basket is read again, since the grid shows the dataset and not the
 * editor's fields. "确定" hands the basket to confirmPurchaseBasket with the window's Kind, and
 * hiding the window closes the datasets.
 */
#include "goods/spjh.h"

#include "access/guard.h"
#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "goods/basket.h"
#include "goods/categorytree.h"
#include "goods/goods.h"
#include "goods/jhsplr.h"
#include "goods/purchase.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

TspjhForm *spjhForm = nullptr;

TspjhForm::TspjhForm(QWidget *parent) : TspjhForm(StockKind::Purchase, parent) {}

// In here the kind decides only the object name and the title; widgets, datasets and connections
// are the same for both windows. Any kind other than PurchaseReturn gets the purchase texts.
TspjhForm::TspjhForm(StockKind kind, QWidget *parent) : QDialog(parent), Kind(kind) {
    const bool purchase = kind != StockKind::PurchaseReturn;
    setObjectName(purchase ? QStringLiteral("spjhForm") : QStringLiteral("spthForm"));
    setWindowTitle(purchase ? QStringLiteral("商品进货") : QStringLiteral("采购退货"));
    setModal(true);
    TkorvtDMForm *dm = korvtDMForm;

    auto *find = new QGroupBox(QStringLiteral("查询商品列表"), this);
    Label1 = ui::label(find, QStringLiteral("Label1"),
                       QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"));
    Label1->setWordWrap(true);
    Edit1 = ui::edit(find, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(find, QStringLiteral("BitBtn1"), QStringLiteral("加入所选商品"));
    PageControl1 = new QTabWidget(find);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = new ui::DBGrid(PageControl1, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("商品编号"), 80},
                              {QStringLiteral("商品名称"), 120},
                              {QStringLiteral("单位"), 50},
                              {QStringLiteral("参考进价"), 60},
                              {QStringLiteral("库存数"), 50},
                              {QStringLiteral("备注"), 0, true}});
    DBGrid1->bind(dm->ADODS_spqd);
    PageControl1->addTab(DBGrid1, QStringLiteral("商品清单"));
    auto *byCategory = new QSplitter(PageControl1);
    TreeView1 = new QTreeWidget(byCategory);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    DBGrid2 = new ui::DBGrid(byCategory, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout({{QStringLiteral("父结点"), 0, true},
                              {QStringLiteral("商品编号"), 60},
                              {QStringLiteral("商品名称"), 90},
                              {QStringLiteral("单位"), 40},
                              {QStringLiteral("参考进价"), 55},
                              {QStringLiteral("库存数"), 50},
                              {QStringLiteral("备注"), 0, true}});
    // A dataset separate from the first page's, so typing in the search box leaves the goods of
    // the chosen category as they are.
    DBGrid2->bind(dm->ADODS_spqdlb);
    byCategory->addWidget(TreeView1);
    byCategory->addWidget(DBGrid2);
    // the goods get the room their columns ask for, the tree what is left
    byCategory->setStretchFactor(0, 1);
    PageControl1->addTab(byCategory, QStringLiteral("商品列表"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询商品："), find));
    searchRow->addWidget(Edit1);
    searchRow->addWidget(BitBtn1);
    auto *findLay = new QVBoxLayout(find);
    findLay->addWidget(Label1);
    findLay->addLayout(searchRow);
    findLay->addWidget(PageControl1);

    auto *chosen = new QGroupBox(QStringLiteral("所选商品"), this);
    DBGrid3 = new ui::DBGrid(chosen, QStringLiteral("DBGrid3"));
    DBGrid3->setColumnLayout({{QStringLiteral("序号"), 0, true},
                              {QStringLiteral("商品编号"), 0, true},
                              {QStringLiteral("商品名称"), 100},
                              {QStringLiteral("单位"), 40},
                              {QStringLiteral("单价"), 45},
                              {QStringLiteral("数量"), 45},
                              {QStringLiteral("总金额"), 50}});
    DBGrid3->bind(dm->ADODS_xzsp);
    BitBtn2 = ui::button(chosen, QStringLiteral("BitBtn2"), QStringLiteral("修改"));
    BitBtn3 = ui::button(chosen, QStringLiteral("BitBtn3"), QStringLiteral("删除"));
    BitBtn4 = ui::button(chosen, QStringLiteral("BitBtn4"), QStringLiteral("确定"));
    BitBtn5 = ui::button(chosen, QStringLiteral("BitBtn5"), QStringLiteral("取消"));
    auto *chosenLay = new QVBoxLayout(chosen);
    chosenLay->addWidget(DBGrid3);
    chosenLay->addLayout(ui::buttonRow({BitBtn2, BitBtn3, BitBtn4, BitBtn5}));

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(find, 3);
    lay->addWidget(chosen, 2);
    resize(960, 540);

    connect(Edit1, &QLineEdit::textChanged, this, &TspjhForm::Edit1Change);
    connect(TreeView1, &QTreeWidget::itemPressed, this, &TspjhForm::TreeView1MouseDown);
    connect(BitBtn1, &QPushButton::clicked, this, &TspjhForm::BitBtn1Click);
    // A double click names its own grid, whereas BitBtn1 has to work out the grid from the current
    // page.
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, [this] { addLine(DBGrid1); });
    connect(DBGrid2, &ui::DBGrid::recordDoubleClicked, this, [this] { addLine(DBGrid2); });
    connect(BitBtn2, &QPushButton::clicked, this, &TspjhForm::BitBtn2Click);
    connect(DBGrid3, &ui::DBGrid::recordDoubleClicked, this, &TspjhForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TspjhForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TspjhForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

// Call before each exec(). The basket is cleared before it is opened, so lines left by a cancelled
// window don't show up again. The list filters are dropped explicitly because clearing Edit1 emits
// textChanged only when it held text.
void TspjhForm::prepare() {
    TkorvtDMForm *dm = korvtDMForm;
    dm->ADODS_spqd->clearFilter();
    dm->ADODS_spqd->open();
    DBGrid1->applyLayout();
    dm->ADODS_spqdlb->clearFilter();
    dm->ADODS_spqdlb->open();
    DBGrid2->applyLayout();
    BuildCategoryTree(TreeView1);
    clearBasket(dm->mainADOC, Basket::Purchase);
    reopenBasket(-1);
    Edit1->clear();
    PageControl1->setCurrentIndex(0);
}

// A negative index selects nothing. Others are held to the last row: after deleting index 2 of
// three lines, two remain and min(2, 1) selects index 1. An empty basket skips the selection, as
// the clamp would give -1.
void TspjhForm::reopenBasket(int select) {
    Dataset *basket = korvtDMForm->ADODS_xzsp;
    basket->open();
    DBGrid3->applyLayout();
    if (select >= 0 && basket->rowCount() > 0) DBGrid3->selectRecord(std::min(select, basket->rowCount() - 1));
}

// Runs at each change of the text. The old filter goes first, so an empty or blank search shows
// the whole list.
void TspjhForm::Edit1Change() {
    Dataset *ds = korvtDMForm->ADODS_spqd;
    ds->clearFilter();
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) ds->setFilter(goodsSearch(text));
}

void TspjhForm::TreeView1MouseDown(QTreeWidgetItem *node) {
    if (node) showNodeGoods(korvtDMForm->ADODS_spqdlb, node);
}

// Virtual so that the twin window can supply its own editor while addLine and BitBtn2Click stay
// shared.
TjhsplrForm *TspjhForm::lineEditor() const { return jhsplrForm; }

void TspjhForm::addLine(ui::DBGrid *source) {
    const Row *r = source->currentRecord();
    if (!source->dataset()->isOpen() || !r) return;
    TjhsplrForm *editor = lineEditor();
    editor->prepareAdd(*r);
    // The count is taken before the basket is opened again, so it equals the index of the appended
    // line: with three lines before, 3 selects the fourth.
    if (editor->exec() == QDialog::Accepted) reopenBasket(korvtDMForm->ADODS_xzsp->rowCount());
}

void TspjhForm::BitBtn1Click() { addLine(PageControl1->currentIndex() == 0 ? DBGrid1 : DBGrid2); }

void TspjhForm::BitBtn2Click() {
    const Row *line = DBGrid3->currentRecord();
    if (!korvtDMForm->ADODS_xzsp->isOpen() || !line) return;
    // The line is identified by its position in the basket, which tells the editor what to
    // overwrite and is selected again afterwards.
    const int at = DBGrid3->currentRecordIndex();
    TjhsplrForm *editor = lineEditor();
    editor->prepareModify(*line, at);
    if (editor->exec() == QDialog::Accepted) reopenBasket(at);
}

void TspjhForm::BitBtn3Click() {
    if (!korvtDMForm->ADODS_xzsp->isOpen() || !DBGrid3->currentRecord()) return;
    const int at = DBGrid3->currentRecordIndex();
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    deleteBasketLine(korvtDMForm->mainADOC, Basket::Purchase, at);
    // The same position now holds the line that followed the deleted one, or is held to the new
    // last line.
    reopenBasket(at);
}

// Kind alone decides whether the lines add to the stock or take from it: 5 pieces raise it by 5
// for Purchase and lower it by 5 for PurchaseReturn. With an empty basket nothing is booked, yet
// the window still closes.
void TspjhForm::BitBtn4Click() {
    confirmPurchaseBasket(korvtDMForm->mainADOC, Kind, Clock::today(), OperatorName());
    accept();
}

// Covers "确定", "取消" and closing the window alike, since all of them hide it. The filters are
// removed because the datasets belong to korvtDMForm and outlive this showing.
void TspjhForm::hideEvent(QHideEvent *e) {
    TkorvtDMForm *dm = korvtDMForm;
    for (Dataset *ds : {dm->ADODS_spqd, dm->ADODS_spqdlb}) {
        ds->clearFilter();
        ds->close();
    }
    // Closes only the dataset; the basket's rows stay stored until prepare() clears them.
    dm->ADODS_xzsp->close();
    QDialog::hideEvent(e);
}

void showPurchases() {
    spjhForm->prepare();
    spjhForm->exec();
}

void openPurchases() {
    if (CheckPermission(QStringLiteral("商品进货"))) showPurchases();
}

}  // namespace yoga
