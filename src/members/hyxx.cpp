/*
 * Runs the member list: a tree of card types, a card number search and a box for disabled members
 * filter one dataset, and the buttons and popup menu act on the grid's current row. That dataset
 * belongs to the data module, so prepare() filters and opens it before the window is shown and
 * done() clears and closes it afterwards. Adding, changing, paying, cancelling and card changes
 * are left to other windows; several handlers here then read the list again or select the row by
 * card number. Deleting is carried out here, for super users.
 */
#include "members/hyxx.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/gjcx.h"
#include "members/cardtypetree.h"
#include "members/hyhk.h"
#include "members/hyjf.h"
#include "members/hyxxlr.h"
#include "members/hyxxreport.h"
#include "members/hyzx.h"
#include "members/memberlist.h"
#include "members/tzdqrq.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

ThyxxForm *hyxxForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
// Shared through korvtDMForm: a filter set here affects whatever else uses this dataset while it
// is open.
Dataset *members() { return korvtDMForm->ADODS_hyxx; }
const QString kCard = QStringLiteral("会员卡号");

// The list's columns in the table's order; the stored card password is never shown.
QVector<ui::ColumnLayout> listColumns() {
    QVector<ui::ColumnLayout> out;
    const std::pair<const char *, int> widths[] = {
        {"会员卡号", 80}, {"会员姓名", 70}, {"会员类型", 70}, {"移动电话", 100}, {"固定电话", 90},
        {"加入时间", 80}, {"开卡日期", 80}, {"到期日期", 80}, {"会员状态", 60}, {"会员生日", 60},
        {"性别", 50}, {"结帐方式", 70}, {"信息来源", 70}, {"证件名称", 70}, {"证件号码", 150},
        {"健身教练", 70}, {"衣柜编号", 70}, {"会籍顾问", 70}, {"健身需求", 100}, {"介绍人", 70},
        {"介绍人卡号", 80}, {"备注说明", 150}, {"会员照片", 150}, {"消费总额", 70}, {"刷卡次数", 70},
        {"会员积分", 70}, {"卡内余额", 70}, {"有效次数", 70}, {"有效天数", 70}, {"售价", 70}};
    // The column names are narrow literals, so they are decoded as UTF-8 to match the table's
    // Chinese field names.
    for (const auto &[column, width] : widths) out.append({QString::fromUtf8(column), width});
    out.append({QStringLiteral("会员密码"), 0, true});
    return out;
}
}  // namespace

ThyxxForm::ThyxxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyxxForm"));
    setWindowTitle(QStringLiteral("会员基本信息"));
    setModal(true);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("添加会员"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("修改会员"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除会员"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("会员交费"));
    SpeedButton5 = ui::button(this, QStringLiteral("SpeedButton5"), QStringLiteral("打印"));
    SpeedButton7 = ui::button(this, QStringLiteral("SpeedButton7"), QStringLiteral("其它操作"));
    SpeedButton8 = ui::button(this, QStringLiteral("SpeedButton8"), QStringLiteral("退出"));
    QHBoxLayout *bar = ui::flatButtonBar(
        {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton8});

    // This call also sets TreeView1, so it has to come before the connect on the tree below.
    QGroupBox *types = cardTypeTreeBox(this, TreeView1);

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("高级查询"));
    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("显示禁用会员"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("请输入会员卡号：")));
    search->addWidget(Edit1);
    search->addWidget(BitBtn1);
    search->addWidget(BitBtn2);
    search->addWidget(CheckBox1);
    search->addStretch();

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout(listColumns());
    DBGrid1->bind(members());
    // With this policy Qt emits customContextMenuRequested on a right click; without it the
    // connect below would never fire. SpeedButton7 pops up the same menu.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("会员注销"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("会员换卡"));
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("调整其它信息"));
    N3->setObjectName(QStringLiteral("N3"));

    auto *right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(DBGrid1, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(types);
    body->addLayout(right, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(body, 1);
    resize(900, 560);

    // A press is used because it also fires on the node that is already current, so a type can be
    // applied again after a search replaced its filter.
    connect(TreeView1, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *node) { TreeView1Click(node); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThyxxForm::BitBtn2Click);
    // Qt emits clicked for the user's action but not for setChecked(), so the reset in prepare()
    // does not run the handler.
    connect(CheckBox1, &QCheckBox::clicked, this, &ThyxxForm::CheckBox1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &ThyxxForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &ThyxxForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &ThyxxForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &ThyxxForm::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &ThyxxForm::SpeedButton5Click);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    connect(SpeedButton8, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &ThyxxForm::SpeedButton2Click);
    connect(N1, &QAction::triggered, this, &ThyxxForm::N1Click);
    connect(N2, &QAction::triggered, this, &ThyxxForm::N2Click);
    connect(N3, &QAction::triggered, this, &ThyxxForm::N3Click);
}

void ThyxxForm::prepare() {
    fillCardTypeTree(TreeView1, db());
    // The filter is in place before the rows are opened and agrees with the unchecked box set
    // below. Rows are then read on demand, which is why printing has to fetch the rest first.
    members()->setFilter(activeMembers());
    members()->open(Dataset::OnDemand);
    CheckBox1->setChecked(false);
    Edit1->clear();
}

void ThyxxForm::TreeView1Click(QTreeWidgetItem *node) {
    if (!node) return;
    // A node with a parent is a card type and its text is the type's name; a top node gives an
    // empty condition, so all types are listed. The new filter replaces the old one, so a card
    // number search is dropped while the check box still counts.
    members()->setFilter(memberListFilter(CheckBox1->isChecked(), node->parent() ? ofCardType(node->text(0)) : Condition()));
}

void ThyxxForm::BitBtn1Click() {
    // Spaces around the number are ignored: " 0012 " searches for 0012. An empty or blank text
    // sets no card condition, which brings back the members of all types, subject to the check
    // box.
    const QString text = Edit1->text().trimmed();
    members()->setFilter(memberListFilter(CheckBox1->isChecked(), text.isEmpty() ? Condition() : cardNumberContains(text)));
}

void ThyxxForm::BitBtn2Click() { OpenMemberQuery(); }

// Built from the box alone, so ticking it also drops a chosen type or search.
void ThyxxForm::CheckBox1Click() { members()->setFilter(memberListFilter(CheckBox1->isChecked())); }

void ThyxxForm::SpeedButton1Click() { AddMemberFromList(); }

void ThyxxForm::SpeedButton2Click() { ModifyMemberFromList(DBGrid1->currentRecord()); }

void ThyxxForm::SpeedButton3Click() {
    // The right is tested before the row and the question, so other users are turned away at once.
    if (!RequireSuperUser(QStringLiteral("对不起，只有超级用户可以进行删除会员操作！"), RefusalIcon::Error, this)) return;
    const Row *current = DBGrid1->currentRecord();
    if (!current) return;
    if (!ui::confirm(QStringLiteral("会员的充值记录、消费记录等所有信息会被删除，是否要删除当前会员？"), QStringLiteral("删除"),
                     this))
        return;
    // Copied out of the row, as the card is still needed after the cascade and the reload, when
    // current may no longer be valid.
    const QString card = current->str(kCard);
    MemberDeleteCascade(db(), card);
    DBGrid1->reopenAt(kCard, card);
    // The desk may be showing the member who was just deleted.
    frontDesk().memberRemoved(card);
}

void ThyxxForm::SpeedButton4Click() {
    const Row *current = DBGrid1->currentRecord();
    if (!current) return;
    // Kept for the time after the payment window, which may refresh the list while it is open and
    // leave current pointing at old rows.
    const QString card = current->str(kCard);
    hyjfForm->openFromMemberList(current);
    reselect(card);
}

void ThyxxForm::SpeedButton5Click() {
    // The report lists every row the grid shows, also those not read yet.
    members()->fetchAll();
    // Counted after fetchAll(): earlier, rowCount() could cover just the rows read so far and the
    // report's total would be too small.
    hyxxreportForm->QRLabel12->setText(QString::number(members()->rowCount()));
    hyxxreportForm->QuickRep1->Preview();
}

void ThyxxForm::N1Click() {
    const Row *current = DBGrid1->currentRecord();
    if (!current) return;
    const QString card = current->str(kCard);
    // The list is read again when the cancellation went through; otherwise it stays as it is.
    if (OpenCancellation(current)) DBGrid1->reopenAt(kCard, card);
}

void ThyxxForm::N2Click() {
    // The number to look for comes from the card change and not from the old row, because the
    // change alters the very key the list is searched by. An empty result leaves the list
    // untouched.
    const QString card = OpenCardChange(DBGrid1->currentRecord());
    if (!card.isEmpty()) DBGrid1->reopenAt(kCard, card);
}

void ThyxxForm::N3Click() {
    const Row *current = DBGrid1->currentRecord();
    // The row may be missing, and OpenAdjustment() is called even then, so the card is read with a
    // test for null.
    const QString card = current ? current->str(kCard) : QString();
    if (OpenAdjustment(current)) DBGrid1->reopenAt(kCard, card);
}

// Looks for the card in the rows already open, without reading the table again as reopenAt() does.
// If the dataset is closed or the card is filtered out, the selection does not change.
void ThyxxForm::reselect(const QString &card) {
    if (!members()->isOpen()) return;
    const int row = members()->find(Condition::equals(kCard, card));
    if (row >= 0) DBGrid1->selectRecord(row);
}

void ThyxxForm::done(int r) {
    // Left in place, the filter would narrow the shared dataset for its next user. Every way of
    // closing the dialog passes through done().
    members()->clearFilter();
    members()->close();
    QDialog::done(r);
}

void showMemberList() {
    // Needed at each opening, since done() closed the dataset the last time.
    hyxxForm->prepare();
    hyxxForm->exec();
}

void openMemberList() {
    // The right is checked here and not in showMemberList().
    if (!CheckPermission(QStringLiteral("会员管理"))) return;
    showMemberList();
}

}  // namespace yoga
