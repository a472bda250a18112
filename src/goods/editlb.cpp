/*
 * Adds or renames one goods category in the database and then repeats the change in the goods
 * list's tree. prepare() must run before each showing, as it sets the node index, the mode and the
 * text that BitBtn1Click works from. The database goes first and the tree is touched only when no
 * refusal came back, so the two stay in step.
 */
#include "goods/editlb.h"

#include "data/korvtdm.h"
#include "goods/categorytree.h"
#include "goods/goods.h"
#include "goods/spxx.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

TeditlbForm *editlbForm = nullptr;

TeditlbForm::TeditlbForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("editlbForm"));
    setWindowTitle(QStringLiteral("商品类别"));
    setModal(true);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("类别名称："), Edit1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(300, 110);
    connect(BitBtn1, &QPushButton::clicked, this, &TeditlbForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TeditlbForm::prepare(Mode mode, int targetNodeIndex, const QString &name) {
    Edit1->setText(name);
    TargetNodeIndex = targetNodeIndex;
    AddMode = mode;
    ui::setOpeningFocus(this, Edit1);
}

void TeditlbForm::BitBtn1Click() {
    const QString name = Edit1->text();
    if (ui::refuse(categoryNameRefusal(name), this)) return;
    QTreeWidget *tree = spxxForm->TreeView1;
    // The index is turned into a node only now, so the tree must keep its order between prepare()
    // and this click. An index with no node leaves the window open and changes nothing.
    QTreeWidgetItem *target = nodeAtIndex(tree, TargetNodeIndex);
    if (!target) return;
    Db &db = korvtDMForm->mainADOC;
    if (AddMode == Adding) {
        const CategoryOutcome o = addCategory(db, name, nodeId(target));
        if (ui::refuse(o.refusal, this)) return;
        tree->scrollToItem(addCategoryNode(target, o.id, o.name));
    } else {
        const CategoryOutcome o = renameCategory(db, nodeId(target), name);
        if (ui::refuse(o.refusal, this)) return;
        // The node takes the name as stored, not as typed: " 茶 " shows as "茶".
        renameCategoryNode(target, o.name);
    }
    accept();
}

}  // namespace yoga
