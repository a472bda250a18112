/*
 * Runs the modal locker chooser and answers the front desk's locker button. Both openers go
 * through prepare(), which stores the caller and the renter, resets the fields and then filters
 * and opens a dataset shared through the data module. The grid's current row feeds chosenId and
 * chosenDeposit, and the save handler combines these with the fields of the current page into one
 * RentalInput. The caller mode decides whether that input is reserved or rented, and where the
 * result goes. A database error or a refusal leaves the dialog open; accept and reject both end in
 * done(), which gives the dataset back unfiltered and closed.
 */
#include "lockers/xzyg.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "frontdesk/frontdesk.h"
#include "lockers/czygreport.h"
#include "lockers/hytg.h"
#include "lockers/lockerrental.h"
#include "lockers/lockersetup.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

TxzygForm *xzygForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
// The dataset belongs to the data module, not to this dialog, so its filter and open state would
// outlive the window if done() did not undo them.
Dataset *lockers() { return korvtDMForm->ADODS_ygsz; }

// Makes an empty blue label; chooseCurrent() and showTotal() fill in the text later.
QLabel *value(QWidget *parent, const QString &name) {
    QLabel *l = ui::label(parent, name, QString());
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 200);"));
    return l;
}
}  // namespace

TxzygForm::TxzygForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xzygForm"));
    setWindowTitle(QStringLiteral("选择衣柜"));
    setModal(true);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("衣柜编号"), 80},
                              {QStringLiteral("衣柜名称"), 110},
                              {QStringLiteral("押金"), 80},
                              {QStringLiteral("状态"), 80},
                              {QStringLiteral("备注"), 200}});
    DBGrid1->bind(lockers());
    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("显示所有衣柜"));
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("衣柜编号：")));
    search->addWidget(Edit1, 1);
    search->addWidget(CheckBox1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Label15 = value(TabSheet1, QStringLiteral("Label15"));
    Label17 = value(TabSheet1, QStringLiteral("Label17"));
    Label19 = value(TabSheet1, QStringLiteral("Label19"));
    Edit3 = ui::edit(TabSheet1, QStringLiteral("Edit3"));
    auto *temp = new QGridLayout(TabSheet1);
    ui::addRow(temp, QStringLiteral("衣柜编号："), Label15);
    ui::addRow(temp, QStringLiteral("衣柜名称："), Label17);
    ui::addRow(temp, QStringLiteral("衣柜押金："), Label19);
    ui::addRow(temp, QStringLiteral("备注信息："), Edit3);
    auto *note = new QLabel(QStringLiteral("提示说明：临时衣柜只在会员健身时有效，会员退场时需要把临时衣柜退掉。"), TabSheet1);
    note->setWordWrap(true);
    temp->addWidget(note, temp->rowCount(), 0, 1, 2);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    Label10 = value(TabSheet2, QStringLiteral("Label10"));
    Label11 = value(TabSheet2, QStringLiteral("Label11"));
    Label12 = value(TabSheet2, QStringLiteral("Label12"));
    Label13 = value(TabSheet2, QStringLiteral("Label13"));
    // Replaces the blue set by value(), so the amount to pay stands out from the locker's details.
    Label13->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    DateEdit1 = ui::dateEdit(TabSheet2, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(TabSheet2, QStringLiteral("DateEdit2"));
    CurrencyEdit1 = ui::edit(TabSheet2, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    Edit2 = ui::edit(TabSheet2, QStringLiteral("Edit2"));
    auto *longTerm = new QGridLayout(TabSheet2);
    ui::addRow(longTerm, QStringLiteral("衣柜编号："), Label10);
    ui::addRow(longTerm, QStringLiteral("衣柜名称："), Label11);
    ui::addRow(longTerm, QStringLiteral("衣柜押金："), Label12);
    ui::addRow(longTerm, QStringLiteral("起始日期："), DateEdit1);
    ui::addRow(longTerm, QStringLiteral("结束日期："), DateEdit2);
    ui::addRow(longTerm, QStringLiteral("租金："), CurrencyEdit1);
    ui::addRow(longTerm, QStringLiteral("金额合计："), Label13);
    ui::addRow(longTerm, QStringLiteral("备    注："), Edit2);
    PageControl1->addTab(TabSheet1, QStringLiteral("临时租用衣柜登记"));
    PageControl1->addTab(TabSheet2, QStringLiteral("长期租用衣柜登记"));

    CheckBox2 = ui::checkBox(this, QStringLiteral("CheckBox2"), QStringLiteral("打印出租小票"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(DBGrid1, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addWidget(CheckBox2);
    right->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    auto *lay = new QHBoxLayout(this);
    lay->addLayout(left, 3);
    lay->addLayout(right, 2);
    resize(900, 420);

    connect(CheckBox1, &QCheckBox::toggled, this, &TxzygForm::filterList);
    connect(Edit1, &QLineEdit::textChanged, this, &TxzygForm::filterList);
    // The chosen locker is the one the grid shows selected, by a click or
    // the keys, also after the list was narrowed.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TxzygForm::chooseCurrent);
    // A model reset drops the current row without currentRowChanged being emitted. Without this
    // second connection a changed filter could leave chosenId on a locker that the list no longer
    // shows.
    connect(DBGrid1->QTableView::model(), &QAbstractItemModel::modelReset, this, &TxzygForm::chooseCurrent);
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TxzygForm::showTotal);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzygForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before each exec(), because the one form object is used again and still holds the last
// renter's input. The caller mode set here later decides the kind of rental and the call that
// stores it.
void TxzygForm::prepare(Caller caller, const QString &card, const QString &name, const QString &type) {
    CallerMode = caller;
    MemberCard = card;
    MemberName = name;
    MemberType = type;
    // After a cancelled dialog reservedLocker() is therefore empty and does not return the number
    // reserved for an earlier member.
    reserved.clear();
    for (QLineEdit *e : {Edit1, Edit2, Edit3}) {
        // Edit1 and CheckBox1 are connected to filterList(). With their signals blocked the list
        // is filtered once, below, when both have their new values.
        const QSignalBlocker b(e);
        e->clear();
    }
    {
        const QSignalBlocker b(CheckBox1);
        CheckBox1->setChecked(false);
    }
    ui::setDate(DateEdit1, Clock::today());
    // The proposed term is 30 days, not a calendar month: a start on 1 March proposes 31 March.
    ui::setDate(DateEdit2, Clock::today().addDays(30));
    CurrencyEdit1->setText(moneyText(0));
    const bool desk = caller == FromFrontDesk;
    // Member entry sees only the long-term page. The front desk gets both and starts on the
    // temporary one.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), desk);
    PageControl1->setCurrentWidget(desk ? TabSheet1 : TabSheet2);
    // The filter is set before the dataset is opened, so the first rows shown are already the free
    // lockers.
    filterList();
    lockers()->open();
}

void TxzygForm::filterList() {
    // Both conditions must hold, and an empty Condition stands for no restriction on the state.
    // With the box unchecked, " A1 " typed lists the lockers in state 可用 whose number contains A1,
    // such as A1 and A10.
    lockers()->setFilter(Condition::allOf(
        {CheckBox1->isChecked() ? Condition() : Condition::equals(QStringLiteral("状态"), kLockerFree),
         Condition::contains(QStringLiteral("衣柜编号"), Edit1->text().trimmed())}));
}

// Copies the current row into chosenId, chosenDeposit and the labels of both pages, so switching
// pages keeps the same locker. Without a row the id becomes 0, the texts are emptied and the
// deposit counts as 0.
void TxzygForm::chooseCurrent() {
    // The model can also signal while the dataset is closed, so the open state is tested before a
    // record is asked for.
    const Row *r = lockers()->isOpen() ? DBGrid1->currentRecord() : nullptr;
    chosenId = r ? r->integer(QStringLiteral("编号")) : 0;
    chosenDeposit = r ? roundMoney(r->real(QStringLiteral("押金"))) : 0;
    const QString number = r ? r->str(QStringLiteral("衣柜编号")) : QString();
    const QString name = r ? r->str(QStringLiteral("衣柜名称")) : QString();
    for (QLabel *l : {Label15, Label10}) l->setText(number);
    for (QLabel *l : {Label17, Label11}) l->setText(name);
    for (QLabel *l : {Label19, Label12}) l->setText(moneyLabel(chosenDeposit));
    showTotal();
}

void TxzygForm::showTotal() {
    double rent = 0;
    // Text that is not an amount counts as 0 for this display only; saving passes on the text as
    // typed. A deposit of 50 with a rent of 120 shows 170, and with an unreadable rent it shows
    // 50.
    if (!parseMoney(CurrencyEdit1->text(), rent)) rent = 0;
    Label13->setText(moneyLabel(chosenDeposit + rent));
}

void TxzygForm::BitBtn1Click() {
    // The page alone does not decide: the caller is tested too, so member entry gives a long-term
    // rental whatever page is current.
    const bool temporary = CallerMode == FromFrontDesk && PageControl1->currentWidget() == TabSheet1;
    RentalInput in;
    in.lockerId = chosenId;
    in.card = MemberCard;
    in.kind = temporary ? RentalKind::Temporary : RentalKind::LongTerm;
    // The dates and the rent are passed for a temporary rental as well, although their fields are
    // on the other page. The kind tells the called rules which sort of rental it is.
    in.start = ui::dateOf(DateEdit1);
    in.end = ui::dateOf(DateEdit2);
    in.rent = CurrencyEdit1->text();
    in.remark = temporary ? Edit3->text() : Edit2->text();
    in.now = Clock::now();
    RentalOutcome out;
    try {
        // Member entry only reserves, since its member is still being entered; the front desk
        // rents to the member it shows.
        out = CallerMode == FromMemberEntry ? reserveLocker(db(), in) : rentLocker(db(), in);
    } catch (const DbError &e) {
        ui::error(e.text, this);  // rolled back: nothing of the rental is stored
        return;
    }
    // A refusal is shown and ends the save here, with the dialog still open and the input kept for
    // another try.
    if (ui::refuse(out.refusal, this)) return;
    // The reserved number is kept for the opener to fetch through reservedLocker(). The desk has
    // its panel updated at once instead.
    if (CallerMode == FromMemberEntry)
        reserved = out.locker;
    else
        showRentalOnDesk(out);
    // The receipt comes after the rental is stored and takes its amounts and dates from the
    // outcome, not from the fields. For member entry the name and card are those given to
    // reserveFor(); otherwise they come from the outcome too.
    if (CheckBox2->isChecked()) {
        const bool entry = CallerMode == FromMemberEntry;
        PrintLockerReceipt({temporary ? LockerReceiptKind::TemporaryRental : LockerReceiptKind::LongTermRental,
                            out.locker, out.lockerName, entry ? MemberName : out.name, entry ? MemberCard : out.card,
                            out.deposit, out.rent, out.start, out.end, {}, {}});
    }
    accept();
}

// Overridden here because accept() and reject() both pass through it, so saving, 退出 and Escape all
// release the shared dataset.
void TxzygForm::done(int r) {
    lockers()->clearFilter();
    lockers()->close();
    QDialog::done(r);
}

bool TxzygForm::reserveFor(const QString &card, const QString &name, const QString &type) {
    prepare(FromMemberEntry, card, name, type);
    // Accepted is reached only at the end of a successful save, so after true reservedLocker()
    // holds this member's locker.
    return exec() == QDialog::Accepted;
}

void TxzygForm::rentFor(const QString &card, const QString &name, const QString &type) {
    prepare(FromFrontDesk, card, name, type);
    // The result is not needed: the save handler has already written the rental to the desk's
    // panel.
    exec();
}

void showRentalOnDesk(const RentalOutcome &rental) {
    // The empty card is tested separately because it would equal the shown card when the panel has
    // no member, and the locker would be written to an empty panel.
    if (rental.card.isEmpty() || rental.card != frontDesk().shownCard()) return;
    frontDesk().writeBack(PanelField::Locker, rental.locker);
    frontDesk().writeBack(PanelField::LockerExpiry, rental.end.toString(QStringLiteral("yyyy-MM-dd")));
}

std::optional<Locker> shownMembersLocker() {
    FrontDesk &desk = frontDesk();
    if (!desk.requireMember()) return std::nullopt;
    // The panel's number is only text on the screen, so the rental is looked up again for this
    // card before a caller works with it.
    std::optional<Locker> l = rentedLocker(db(), desk.shown(PanelField::Locker), desk.shownCard());
    if (!l) ui::warning(kNotTheMembersLocker, desk.window());
    return l;
}

// Chooses by what the panel shows: no locker number opens the chooser, a temporary locker goes
// straight to its return, and the rest get the menu.
void LockerButton(QMenu *lockerMenu) {
    FrontDesk &desk = frontDesk();
    if (!desk.requireMember()) return;
    const QString number = desk.shown(PanelField::Locker);
    if (number.isEmpty()) {
        xzygForm->rentFor(desk.shownCard(), desk.shown(PanelField::Name), desk.shown(PanelField::Type));
        return;
    }
    // The lookup is by number and card together. When it finds nothing the menu still opens.
    const std::optional<Locker> l = lockerByNumber(db(), number, desk.shownCard());
    if (l && l->temporary) {
        ReturnLockerFromDesk();
        return;
    }
    // popup() returns at once; the chosen action runs later through the menu's own connections.
    lockerMenu->popup(QCursor::pos());
}

}  // namespace yoga
