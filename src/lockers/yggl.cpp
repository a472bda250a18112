/*
 * Runs the locker management window, with one page for the lockers' present state and one for the
 * rental records of a range of days. Each page filters its own dataset from the data module, and
 * the printed reports are filled in from the same search fields. Rental, renewal and return start
 * from the current row of the status grid and are carried out by other forms; when one reports a
 * change, both lists are loaded again. prepare() must run before exec(), and done() clears the
 * filters and closes both datasets.
 */
#include "lockers/yggl.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "lockers/czyg.h"
#include "lockers/hytg.h"
#include "lockers/lockerrental.h"
#include "lockers/lockersetup.h"
#include "lockers/ygczreport.h"
#include "lockers/ygxf.h"
#include "lockers/ygztreport.h"
#include "members/daterange.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace yoga {

TygglForm *ygglForm = nullptr;

namespace {
const QString kAll = QStringLiteral("所有");
Dataset *lockers() { return korvtDMForm->ADODS_ygzt; }
// Also the dataset of the printed rental records, so a filter set here applies to that printout
// too.
Dataset *records() { return korvtDMForm->ADOQ_ygcz; }

// The status grid writes a rented locker's cells in red and the others in blue.
class LockerStateDelegate : public ui::GridDelegate {
public:
    using GridDelegate::GridDelegate;
    // Runs for each cell, but decides by the row's state, so a rented locker is red across its
    // whole row. The option is copied because the one passed in is const.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override {
        QStyleOptionViewItem o(opt);
        const QAbstractItemModel *m = idx.model();
        bool rented = false;
        // The state column is found by its header, so the colour does not depend on the column
        // order. Without such a column the row is written in blue.
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("状态"))
                rented = m->index(idx.row(), c).data().toString() == kLockerRented;
        o.palette.setColor(QPalette::Text, rented ? QColor(255, 0, 0) : QColor(0, 0, 255));
        GridDelegate::paint(p, o, idx);
    }
};
}  // namespace

TygglForm::TygglForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ygglForm"));
    setWindowTitle(QStringLiteral("衣柜管理"));
    setModal(true);

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("衣柜出租"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("衣柜续费"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("会员退柜"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("打印"));
    SpeedButton6 = ui::button(this, QStringLiteral("SpeedButton6"), QStringLiteral("退出"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Edit1 = ui::edit(TabSheet1, QStringLiteral("Edit1"));
    ComboBox1 = ui::dropDownList(TabSheet1, QStringLiteral("ComboBox1"));
    // 所有 comes first because prepare() selects index 0. The other entries are the stored states
    // themselves, as the filter compares them for equality.
    ComboBox1->addItems(QStringList{kAll} + kLockerStates);
    BitBtn1 = ui::button(TabSheet1, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    DBGrid1 = new ui::DBGrid(TabSheet1, QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new LockerStateDelegate(DBGrid1));
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("衣柜编号"), 80},
                              {QStringLiteral("衣柜名称"), 80},
                              {QStringLiteral("押金"), 0, true},
                              {QStringLiteral("状态"), 80},
                              {QStringLiteral("会员卡号"), 80},
                              {QStringLiteral("会员姓名"), 80},
                              {QStringLiteral("会员类型"), 0, true},
                              {QStringLiteral("到期日期"), 80},
                              {QStringLiteral("备注"), 250},
                              {QStringLiteral("临时出租"), 0, true},
                              {QStringLiteral("出租编号"), 0, true}});
    DBGrid1->bind(lockers());
    auto *statusBar = new QHBoxLayout;
    statusBar->addWidget(new QLabel(QStringLiteral("衣柜编号：")));
    statusBar->addWidget(Edit1);
    statusBar->addWidget(new QLabel(QStringLiteral("衣柜状态：")));
    statusBar->addWidget(ComboBox1);
    statusBar->addWidget(BitBtn1);
    statusBar->addStretch();
    auto *statusPage = new QVBoxLayout(TabSheet1);
    statusPage->addLayout(statusBar);
    statusPage->addWidget(DBGrid1, 1);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DateEdit1 = ui::dateEdit(TabSheet2, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(TabSheet2, QStringLiteral("DateEdit2"));
    Edit2 = ui::edit(TabSheet2, QStringLiteral("Edit2"));
    ComboBox2 = ui::dropDownList(TabSheet2, QStringLiteral("ComboBox2"));
    // The entries after 所有 are compared with 出租状态 as they stand, so they must equal the texts in
    // the records.
    ComboBox2->addItems({kAll, kRentalRow, kReturnRow});
    BitBtn2 = ui::button(TabSheet2, QStringLiteral("BitBtn2"), QStringLiteral("查询"));
    DBGrid2 = new ui::DBGrid(TabSheet2, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("会员卡号"), 70},
                              {QStringLiteral("会员姓名"), 70},
                              {QStringLiteral("会员类型"), 0, true},
                              {QStringLiteral("衣柜编号"), 70},
                              {QStringLiteral("登记日期"), 73},
                              {QStringLiteral("出租状态"), 70},
                              {QStringLiteral("起始日期"), 70},
                              {QStringLiteral("截止日期"), 70},
                              {QStringLiteral("租金"), 56},
                              {QStringLiteral("押金"), 56},
                              {QStringLiteral("备注"), 122}});
    DBGrid2->bind(records());
    auto *recordsBar = new QHBoxLayout;
    recordsBar->addWidget(new QLabel(QStringLiteral("登记日期：")));
    recordsBar->addWidget(DateEdit1);
    recordsBar->addWidget(new QLabel(QStringLiteral("至")));
    recordsBar->addWidget(DateEdit2);
    recordsBar->addWidget(new QLabel(QStringLiteral("衣柜编号：")));
    recordsBar->addWidget(Edit2);
    recordsBar->addWidget(new QLabel(QStringLiteral("出租状态：")));
    recordsBar->addWidget(ComboBox2);
    recordsBar->addWidget(BitBtn2);
    recordsBar->addStretch();
    auto *recordsPage = new QVBoxLayout(TabSheet2);
    recordsPage->addLayout(recordsBar);
    recordsPage->addWidget(DBGrid2, 1);

    PageControl1->addTab(TabSheet1, QStringLiteral("衣柜状态"));
    PageControl1->addTab(TabSheet2, QStringLiteral("衣柜出租记录"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6}));
    lay->addWidget(PageControl1, 1);
    resize(900, 560);

    connect(BitBtn1, &QPushButton::clicked, this, &TygglForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TygglForm::BitBtn2Click);
    // Only a mouse click updates the buttons; moving through the rows with the arrow keys leaves
    // them as they were.
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TygglForm::lockerClicked);
    connect(SpeedButton1, &QPushButton::clicked, this, &TygglForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TygglForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TygglForm::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TygglForm::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &QDialog::reject);
}

// Resets the one lasting form object for a new opening. The fields are set first because the
// records search below reads them.
void TygglForm::prepare() {
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ui::setDate(DateEdit1, Clock::today());
    ui::setDate(DateEdit2, Clock::today());
    lockers()->clearFilter();
    lockers()->open();
    records()->clearFilter();
    // Runs the ordinary search on the fields just reset: both dates are today and the state is 所有,
    // so the records of this one day are listed.
    BitBtn2Click();
    // No row has been clicked yet, so the three actions start enabled and the handlers look at the
    // row themselves.
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->setEnabled(true);
    PageControl1->setCurrentWidget(TabSheet1);
}

namespace {
// A state chosen from a list ("所有": any), and a locker number that contains the typed text.
Condition stateAndNumber(const QString &stateColumn, const QComboBox *state, const QLineEdit *number) {
    // An empty Condition leaves the state open. 已租 with " A1 " typed keeps the rented lockers
    // whose number contains A1; 所有 with an empty number adds no state condition.
    return Condition::allOf({state->currentText() == kAll ? Condition() : Condition::equals(stateColumn, state->currentText()),
                             Condition::contains(QStringLiteral("衣柜编号"), number->text().trimmed())});
}
}  // namespace

// Needs only a new filter, as the lockers were opened by prepare() and their query takes no dates
// here.
void TygglForm::BitBtn1Click() { lockers()->setFilter(stateAndNumber(QStringLiteral("状态"), ComboBox1, Edit1)); }

void TygglForm::BitBtn2Click() {
    // The range goes into the query's parameters and the rest into the filter, both before open(),
    // so the rows loaded are those of the new search. The names time1 and time2 must match the
    // query's parameters.
    records()->setParams(
        dayRangeParams(ui::dateOf(DateEdit1), ui::dateOf(DateEdit2), QStringLiteral("time1"), QStringLiteral("time2")));
    records()->setFilter(stateAndNumber(QStringLiteral("出租状态"), ComboBox2, Edit2));
    records()->open();
    // The column layout is applied again once the rows are loaded, as refreshAfterChange() also
    // does after its reopen.
    DBGrid2->applyLayout();
}

// Sets the buttons from the clicked row: a free locker can only be rented out, a rented one only
// renewed or returned.
void TygglForm::lockerClicked() {
    const Row *r = DBGrid1->currentRecord();
    if (!r) return;
    const QString state = r->str(QStringLiteral("状态"));
    // a damaged or occupied locker leaves the buttons of the last click
    if (state != kLockerFree && state != kLockerRented) return;
    const bool free = state == kLockerFree;
    SpeedButton1->setEnabled(free);
    SpeedButton2->setEnabled(!free);
    SpeedButton3->setEnabled(!free);
}

// Called only after an action reported a change, since reloading both lists for a cancelled one
// would gain nothing.
void TygglForm::refreshAfterChange() {
    const Row *r = DBGrid1->currentRecord();
    // The key is read from the current row before the list is loaded again, because the row's
    // position may differ afterwards. It is 0 when no row is current.
    DBGrid1->reopenAt(kLockerTable.key, r ? r->integer(kLockerTable.key) : 0);
    // No parameters or filter are set here, so fields edited since the last 查询 have no effect on
    // this reload.
    records()->reopen();
    DBGrid2->applyLayout();
}

void TygglForm::SpeedButton1Click() {
    const Row *r = lockers()->isOpen() ? DBGrid1->currentRecord() : nullptr;
    if (!r) return;
    // The button may be enabled from an earlier click while the current row has changed, by the
    // keys or by a click on a damaged locker. The state is therefore tested on the row itself.
    if (r->str(QStringLiteral("状态")) != kLockerFree) {
        ui::refuse(Refusal::warning(kNotFreeNoRental), this);
        return;
    }
    if (czygForm->rentOut(*r)) refreshAfterChange();
}

void TygglForm::SpeedButton2Click() {
    const Row *r = lockers()->isOpen() ? DBGrid1->currentRecord() : nullptr;
    // The row goes to the renewal without a state test here; a true result means that something
    // changed and the lists are out of date.
    if (r && RenewLockerFromStatus(*r)) refreshAfterChange();
}

void TygglForm::SpeedButton3Click() {
    const Row *r = lockers()->isOpen() ? DBGrid1->currentRecord() : nullptr;
    // Works like the renewal: the called function handles the row, and only its true result
    // reloads the lists.
    if (r && ReturnLockerFromStatus(*r)) refreshAfterChange();
}

void TygglForm::SpeedButton4Click() {
    // Taken once, before the page is chosen, so either report carries the moment the button was
    // pressed.
    const QString printed = QStringLiteral("打印时间：") + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The page in front decides which report is printed. The heading labels are set before
    // Preview(), because the report forms are shared and keep the texts of the last printing.
    if (PageControl1->currentWidget() == TabSheet1) {
        ygztreportForm->QRLabel2->setText(QStringLiteral("衣柜状态：") + ComboBox1->currentText());
        ygztreportForm->QRLabel3->setText(printed);
        ygztreportForm->QuickRep1->Preview();
    } else {
        ygczreportForm->QRLabel2->setText(QStringLiteral("登记日期：") + DateEdit1->text() + QStringLiteral(" 至 ") +
                                          DateEdit2->text());
        ygczreportForm->QRLabel3->setText(printed);
        ygczreportForm->QuickRep1->Preview();
    }
}

// Reached from 退出 and from Escape alike. Both datasets are shared, so neither filter may remain
// for the next user of the data.
void TygglForm::done(int r) {
    for (Dataset *ds : {lockers(), records()}) {
        ds->clearFilter();
        ds->close();
    }
    QDialog::done(r);
}

// prepare() comes first at each opening, so searches from the last visit do not return; exec()
// then blocks until the window is closed.
void showLockerManagement() {
    ygglForm->prepare();
    ygglForm->exec();
}

void openLockerManagement() {
    // Without the right nothing is prepared or opened, so the datasets stay untouched.
    if (CheckPermission(QStringLiteral("衣柜查询管理"))) showLockerManagement();
}

}  // namespace yoga
