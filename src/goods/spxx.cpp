/*
 * Runs the goods list window, with a category tree beside a grid of goods. Picking a node,
 * searching for a category by name and searching for goods all narrow the same dataset, so the
 * latest choice decides what the grid shows. SelectedNodeIndex links the tree to the category
 * buttons: it follows the tree's current item, and -1 means none is chosen. Adding and editing
 * happen in separate dialogs, while deletion is done here after a question and can be refused.
 * Call prepare before exec; hiding the window closes the dataset.
 */
#include "goods/spxx.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "goods/categorytree.h"
#include "goods/editlb.h"
#include "goods/goods.h"
#include "goods/spxxlr.h"
#include "goods/spxxreport.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

TspxxForm *spxxForm = nullptr;

TspxxForm::TspxxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxxForm"));
    setWindowTitle(QStringLiteral("商品基本信息"));
    setModal(true);
    ADODS_spxx = korvtDMForm->add(QStringLiteral("ADODS_spxx"), sql::kGoodsList);

    auto *categories = new QGroupBox(QStringLiteral("商品类别"), this);
    Edit1 = ui::edit(categories, QStringLiteral("Edit1"));
    TreeView1 = new QTreeWidget(categories);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Renaming goes through editlbForm, so typing straight into the tree is switched off.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtn2 = ui::button(categories, QStringLiteral("BitBtn2"), QStringLiteral("添加类别"));
    BitBtn3 = ui::button(categories, QStringLiteral("BitBtn3"), QStringLiteral("修改类别"));
    BitBtn4 = ui::button(categories, QStringLiteral("BitBtn4"), QStringLiteral("删除类别"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("类别名称："), categories));
    search->addWidget(Edit1);
    auto *catButtons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4}) catButtons->addWidget(b);
    auto *catLay = new QVBoxLayout(categories);
    catLay->addLayout(search);
    catLay->addWidget(TreeView1);
    catLay->addLayout(catButtons);

    auto *goods = new QGroupBox(QStringLiteral("商品列表"), this);
    SpeedButton1 = ui::button(goods, QStringLiteral("SpeedButton1"), QStringLiteral("增加"));
    SpeedButton2 = ui::button(goods, QStringLiteral("SpeedButton2"), QStringLiteral("修改"));
    SpeedButton3 = ui::button(goods, QStringLiteral("SpeedButton3"), QStringLiteral("删除"));
    SpeedButton4 = ui::button(goods, QStringLiteral("SpeedButton4"), QStringLiteral("打印"));
    SpeedButton5 = ui::button(goods, QStringLiteral("SpeedButton5"), QStringLiteral("退出"));
    Edit2 = ui::edit(goods, QStringLiteral("Edit2"));
    BitBtn1 = ui::button(goods, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    DBGrid1 = new ui::DBGrid(goods, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("商品编号"), 70},
                              {QStringLiteral("商品名称"), 90},
                              {QStringLiteral("商品类别"), 0, true},
                              {QStringLiteral("单位"), 60},
                              {QStringLiteral("是否计库存"), 0, true},
                              {QStringLiteral("预设进价"), 70},
                              {QStringLiteral("预售单价"), 70},
                              {QStringLiteral("数量"), 70},
                              {QStringLiteral("销售总数"), 0, true},
                              {QStringLiteral("是否兑换"), 0, true},
                              {QStringLiteral("兑换积分"), 0, true},
                              {QStringLiteral("人工服务"), 0, true},
                              {QStringLiteral("备注"), 122},
                              {QStringLiteral("父结点"), 0, true}});
    DBGrid1->bind(ADODS_spxx);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("商品编号或名称："), goods));
    searchRow->addWidget(Edit2);
    searchRow->addWidget(BitBtn1);
    searchRow->addStretch();
    auto *goodsLay = new QVBoxLayout(goods);
    goodsLay->addLayout(ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}));
    goodsLay->addLayout(searchRow);
    goodsLay->addWidget(DBGrid1);

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(categories, 1);
    lay->addWidget(goods, 3);
    resize(920, 520);

    connect(TreeView1, &QTreeWidget::itemPressed, this, &TspxxForm::TreeView1MouseDown);
    // Also catches moves made with the keyboard or by code, which itemPressed does not report.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { SelectedNodeIndex = absoluteIndex(TreeView1, current); });
    connect(Edit1, &QLineEdit::returnPressed, this, &TspxxForm::Edit1KeyPress);
    connect(BitBtn1, &QPushButton::clicked, this, &TspxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TspxxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TspxxForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TspxxForm::BitBtn4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TspxxForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TspxxForm::SpeedButton2Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TspxxForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TspxxForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TspxxForm::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilding the tree and clearing its current item can both fire currentItemChanged, whose
// handler writes SelectedNodeIndex; the index is therefore reset last.
void TspxxForm::prepare() {
    reopenList();
    BuildCategoryTree(TreeView1);
    Edit1->clear();
    Edit2->clear();
    TreeView1->setCurrentItem(nullptr);
    SelectedNodeIndex = -1;
}

void TspxxForm::reopenList() {
    ADODS_spxx->open();
    DBGrid1->applyLayout();
}

// Sets the index itself as well, because pressing the node that is already current fires no
// currentItemChanged. Such a press still matters: it brings the category's goods back after a
// goods search.
void TspxxForm::TreeView1MouseDown(QTreeWidgetItem *node) {
    if (!node) return;
    SelectedNodeIndex = absoluteIndex(TreeView1, node);
    showNodeGoods(ADODS_spxx, node);
}

// An empty box or a name that is not found leaves tree and grid as they are. On a match
// setCurrentItem also updates SelectedNodeIndex through its signal, so the category buttons act on
// the found node.
void TspxxForm::Edit1KeyPress() {
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) return;
    QTreeWidgetItem *node = findCategoryNode(TreeView1, text);
    if (!node) return;
    TreeView1->setFocus();
    TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
    // even a node with children: the goods filed directly under it
    showCategoryGoods(ADODS_spxx, nodeId(node));
}

// Clearing first means an empty search box lists the goods of all categories, even after a node
// had narrowed them.
void TspxxForm::BitBtn1Click() {
    ADODS_spxx->clearFilter();
    const QString text = Edit2->text().trimmed();
    if (!text.isEmpty())
        ADODS_spxx->setFilter(goodsSearch(text));
}

// Unlike renaming and deleting, this does not turn the root node away; it only needs some node to
// be selected.
void TspxxForm::BitBtn2Click() {
    if (SelectedNodeIndex == -1) return;
    editlbForm->prepare(TeditlbForm::Adding, SelectedNodeIndex, QString());
    editlbForm->exec();
}

// The index is turned back into a node at the time of the click; the root node cannot be renamed.
void TspxxForm::BitBtn3Click() {
    QTreeWidgetItem *node = nodeAtIndex(TreeView1, SelectedNodeIndex);
    if (!node || isRootNode(node)) return;
    editlbForm->prepare(TeditlbForm::Renaming, SelectedNodeIndex, node->text(0));
    editlbForm->exec();
}

// The database is asked first and the tree item goes only after it has agreed, so a refused
// deletion leaves the tree as it was.
void TspxxForm::BitBtn4Click() {
    QTreeWidgetItem *node = nodeAtIndex(TreeView1, SelectedNodeIndex);
    if (!node || isRootNode(node)) return;
    if (!ui::confirm(QStringLiteral("该类别将会被删除，确认吗？"), this)) return;
    // the rule refuses sub-categories first, then goods
    if (ui::refuse(deleteCategory(korvtDMForm->mainADOC, nodeId(node)), this)) return;
    // Destroying a QTreeWidgetItem also takes it out of the tree, and Qt may make a neighbour
    // current. Selection and index are cleared so that a second click on delete does not hit a
    // category the user never picked.
    delete node;
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
    SelectedNodeIndex = -1;
}

void TspxxForm::SpeedButton1Click() {
    spxxlrForm->prepareAdd();
    spxxlrForm->exec();
}

// Reached from the button and from a double-click on a row. Built-in goods, tested by code and
// name, are turned away before the editor opens.
void TspxxForm::SpeedButton2Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_spxx->isOpen() || !r) return;
    if (isBuiltInGoods(r->str(QStringLiteral("商品编号")), r->str(QStringLiteral("商品名称")))) {
        ui::refuse(builtInModifyRefusal(), this);
        return;
    }
    spxxlrForm->prepareModify(*r);
    spxxlrForm->exec();
}

// The code is copied out of the row first, as it is needed again after the delete, when the grid
// is reopened and r should no longer be relied on.
void TspxxForm::SpeedButton3Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_spxx->isOpen() || !r) return;
    const QString code = r->str(QStringLiteral("商品编号"));
    if (isBuiltInGoods(code, r->str(QStringLiteral("商品名称")))) {
        ui::refuse(builtInDeleteRefusal(), this);
        return;
    }
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    if (ui::refuse(deleteGoods(korvtDMForm->mainADOC, code), this)) return;
    DBGrid1->reopenAt(kGoodsTable.key, code);
}

void TspxxForm::SpeedButton4Click() { PrintGoodsList(); }

// prepare opens the list without clearing its filter, so the clearing here is what gives the next
// visit the full list.
void TspxxForm::hideEvent(QHideEvent *e) {
    ADODS_spxx->clearFilter();
    ADODS_spxx->close();
    QDialog::hideEvent(e);
}

void showGoodsList() {
    spxxForm->prepare();
    spxxForm->exec();
}

void openGoodsList() {
    if (CheckPermission(QStringLiteral("商品基本信息"))) showGoodsList();
}

}  // namespace yoga
