/*
 * Runs the dialog that lists operators on the left and the rights of one of them on the right.
 * Clicks on a right are collected in switched under shownOperator and reach the database only when
 * another operator is shown, the dialog hides, or the add dialog saves them with a new operator.
 * Every change of operator goes through showRightsOf, which saves the old switches before it loads
 * new rows. prepare must run before each exec, since hiding closes both datasets.
 */
#include "access/czsz.h"

#include "access/guard.h"
#include "access/gzrysingle.h"
#include "data/korvtdm.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TczszForm *czszForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
const QString kOperator = QStringLiteral("操作人员");
const QString kFunction = QStringLiteral("系统功能名称");
const QString kGranted = QStringLiteral("操作权限");
}  // namespace

TczszForm::TczszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("czszForm"));
    setWindowTitle(QStringLiteral("操作人员权限设置"));
    setModal(true);
    ADODS_gzry = korvtDMForm->add(QStringLiteral("ADODS_gzry"), sql::kOperatorList);
    ADOQ_czqx = korvtDMForm->add(QStringLiteral("ADOQ_czqx"), sql::kOperatorRights);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{kOperator, 80}});
    DBGrid1->bind(ADODS_gzry);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout(
        {{kOperator, 0, true}, {QStringLiteral("系统功能类别"), 120}, {kFunction, 150}, {kGranted, 80}});
    DBGrid2->setCheckBoxColumns({kGranted});
    DBGrid2->bind(ADOQ_czqx);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("增加"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("删除"));

    auto *left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addLayout(buttons);
    auto *lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addWidget(DBGrid2, 1);
    DBGrid1->setFixedWidth(140);
    resize(560, 460);

    connect(BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
    // clicked comes from the mouse, so the current row can move by keyboard while the rights of
    // shownOperator stay on view.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { DBGrid1Click(i.row()); });
    connect(DBGrid2, &QAbstractItemView::clicked, this, &TczszForm::DBGrid2Click);
}

void TczszForm::prepare() {
    // Cleared first, so that the save inside showRightsOf finds no operator and writes nothing.
    switched.clear();
    shownOperator.clear();
    ADOQ_czqx->close();
    ADODS_gzry->open();
    if (!ADODS_gzry->empty()) showRightsOf(0);
}

void TczszForm::showRightsOf(int row) {
    // Must come before shownOperator changes, or the switches would be written to the wrong
    // operator. It also clears both fields, so a row out of range leaves no operator shown and the
    // rights closed.
    saveShownRights();
    ADOQ_czqx->close();
    if (row < 0 || row >= ADODS_gzry->rowCount()) return;
    shownOperator = ADODS_gzry->row(row).str(kOperator);
    ADOQ_czqx->setParam(QStringLiteral("czry"), shownOperator);
    ADOQ_czqx->open();
    DBGrid1->selectRecord(row);
    DBGrid2->applyLayout();
}

PendingRights TczszForm::shownRights() const {
    PendingRights out{shownOperator, {}};
    for (auto it = switched.cbegin(); it != switched.cend(); ++it) out.changes.append({it.key(), it.value()});
    return out;
}

void TczszForm::saveShownRights() {
    // With no operator shown there is nobody to write for, and the switches are just dropped.
    if (!shownOperator.isEmpty()) saveRights(db(), shownOperator, shownRights().changes);
    forgetShownRights();
}

void TczszForm::forgetShownRights() {
    switched.clear();
    shownOperator.clear();
}

void TczszForm::DBGrid1Click(int row) {
    if (!ADODS_gzry->isOpen() || ADODS_gzry->empty()) return;
    showRightsOf(row);
}

void TczszForm::DBGrid2Click(const QModelIndex &cell) {
    if (!ADOQ_czqx->isOpen() || ADOQ_czqx->empty() || cell.row() >= ADOQ_czqx->rowCount()) return;
    // Only a click in the granted column switches a right; the other columns are for reading.
    if (ADOQ_czqx->columns().value(cell.column()) != kGranted) return;
    const Row &r = ADOQ_czqx->row(cell.row());
    const bool granted = !r.boolean(kGranted);
    // Keyed by function, so a second click replaces the first: a right that was off goes to true,
    // then to false, and stays as one entry that is still saved.
    switched.insert(r.str(kFunction), granted);
    // Changes the row on screen, from which the next click reads the state to reverse; a granted
    // right is held as -1.
    ADOQ_czqx->setValue(cell.row(), kGranted, granted ? -1 : 0);
}

void TczszForm::BitBtn1Click() {
    gzrysingleForm->prepare();
    gzrysingleForm->exec();
}

void TczszForm::operatorAdded() {
    // Without this, showRightsOf would also save the switches to the operator shown before.
    forgetShownRights();  // saved with the operator
    ADODS_gzry->open();
    showRightsOf(0);
}

void TczszForm::BitBtn2Click() {
    const Row *r = DBGrid1->currentRecord();
    if (!ADODS_gzry->isOpen() || !r) return;
    const QString name = r->str(kOperator);
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    // Otherwise the save in showRightsOf or hideEvent would write rights for a deleted name. When
    // another operator's rights are shown, his switches are kept and saved by showRightsOf below.
    if (name == shownOperator) forgetShownRights();  // his rights go with him
    deleteOperator(db(), name);
    DBGrid1->reopenAt(kOperator, name);
    // With the last operator gone there is nothing to show, so the dialog closes and hideEvent
    // closes the datasets.
    if (ADODS_gzry->empty()) {
        reject();
        return;
    }
    showRightsOf(DBGrid1->currentRecordIndex());
}

void TczszForm::hideEvent(QHideEvent *e) {
    // Pending switches are saved however the dialog is closed, as there is no cancel for them.
    saveShownRights();
    ADODS_gzry->close();
    ADOQ_czqx->close();
    QDialog::hideEvent(e);
}

void showOperators() {
    czszForm->prepare();
    czszForm->exec();
}

void openOperators() {
    if (CheckPermission(QStringLiteral("操作权限"))) showOperators();
}

}  // namespace yoga
