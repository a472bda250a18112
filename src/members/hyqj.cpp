/*
 * Drives the leave list and both ways of deleting a leave, from the list's own row and from the
 * desk's grid. prepare() sets the range and clears the search, then query() reloads the one
 * dataset the grid is bound to. Adding and ending a leave are handed to hyqjlrForm and hyxjForm,
 * which refresh this list themselves after a save. Both deletions go through deletionConfirmed()
 * and then DeleteLeave; they differ only in what they refresh afterwards.
 */
#include "members/hyqj.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "frontdesk/frontdesk.h"
#include "members/daterange.h"
#include "members/hyqjlr.h"
#include "members/hyxj.h"
#include "members/leave.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// Starts as null and is used without a test by showLeaveList() and by the two leave dialogs, so it
// must be assigned before any of them opens.
ThyqjForm *hyqjForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }

// What both deletions ask before a leave goes, the list's "删除" and the
// desk's "删除请假": the right, a leave chosen (none: nothing), its refusal
// test, the question.
bool deletionConfirmed(const Row *leave, QWidget *parent) {
    // The right is tested before the row, so a user without it is turned away even when nothing is
    // selected. The null test has to stay ahead of the next line, which dereferences leave.
    if (!CheckPermission(QStringLiteral("删除请假"), parent) || !leave) return false;
    // ui::refuse returns true when there is something to refuse, so true means stop. The question
    // below comes last and is asked only about a leave that passed this test.
    if (ui::refuse(deleteLeaveRefusal(*leave, Clock::today()), parent)) return false;
    return ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), parent);
}
}  // namespace

// Builds the window once; it is reused for later openings. No rows are requested here, that is
// left to prepare().
ThyqjForm::ThyqjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyqjForm"));
    setWindowTitle(QStringLiteral("会员请假管理"));
    setModal(true);
    // the range picks leaves by the day they were recorded
    ADOQ_hyqj = korvtDMForm->add(
        QStringLiteral("ADOQ_hyqj"),
        QStringLiteral("select * from [会员请假] where [请假日期]>=:rq1 and [请假日期]<=:rq2 order by [请假日期] DESC"));

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("会员卡号或姓名："), this));
    top->addWidget(Edit1);
    top->addWidget(new QLabel(QStringLiteral("开始日期："), this));
    top->addWidget(DateEdit1);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(DateEdit2);
    top->addWidget(BitBtn1);
    top->addStretch();

    SpeedButton1 = ui::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("增加"));
    SpeedButton2 = ui::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("销假"));
    SpeedButton3 = ui::button(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除"));
    SpeedButton4 = ui::button(this, QStringLiteral("SpeedButton4"), QStringLiteral("退出"));
    QHBoxLayout *buttons = ui::flatButtonBar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4});

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("编号"), 0, true},
                              {QStringLiteral("会员卡号"), 70},
                              {QStringLiteral("会员姓名"), 70},
                              {QStringLiteral("会员类型"), 70},
                              {QStringLiteral("联系电话"), 100},
                              {QStringLiteral("请假日期"), 70},
                              {QStringLiteral("开始日期"), 70},
                              {QStringLiteral("结束日期"), 70},
                              {QStringLiteral("请假天数"), 70},
                              {QStringLiteral("操作员"), 70},
                              {QStringLiteral("备注"), 136}});
    // Bound once: query() closes and reopens this same dataset, so the grid needs no new binding.
    DBGrid1->bind(ADOQ_hyqj);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(top);
    lay->addWidget(DBGrid1, 1);
    resize(860, 480);

    connect(BitBtn1, &QPushButton::clicked, this, &ThyqjForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &ThyqjForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &ThyqjForm::SpeedButton2Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &ThyqjForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &ThyqjForm::SpeedButton3Click);
    // reject() ends in done(), so leaving by this button also closes the dataset.
    connect(SpeedButton4, &QPushButton::clicked, this, &QDialog::reject);
}

// The dates and the search must be set before query(), which reads all three from the widgets.
// Counting both ends the range covers 31 days: on 31 March it starts on 1 March.
void ThyqjForm::prepare() {
    ui::setDate(DateEdit1, Clock::today().addDays(-30));
    ui::setDate(DateEdit2, Clock::today());
    Edit1->clear();
    query();
}

// A refused range returns before the dataset is touched, so the rows listed earlier stay. selectId
// 0 means that no row is to be selected.
bool ThyqjForm::query(qint64 selectId) {
    const QDate from = ui::dateOf(DateEdit1), to = ui::dateOf(DateEdit2);
    if (ui::refuse(dateRangeRefusal(from, to), this)) return false;
    ADOQ_hyqj->close();  // the filter set on no rows: the grid takes the new rows once
    // The two values fill :rq1 and :rq2 of the constructor's statement and have to be in place
    // before open() reads with them.
    ADOQ_hyqj->setParams(dayRangeParams(from, to));
    ADOQ_hyqj->setFilter(cardOrNameContains(Edit1->text()));
    ADOQ_hyqj->open();
    if (selectId) {
        // A leave outside the range or hidden by the search gives a negative row; the selection is
        // then left alone and the query still counts as done.
        if (const int row = ADOQ_hyqj->find(Condition::equals(kLeaveTable.key, selectId)); row >= 0)
            DBGrid1->selectRecord(row);
    }
    return true;
}

void ThyqjForm::BitBtn1Click() { query(); }

void ThyqjForm::SpeedButton1Click() {
    // Nothing is refreshed after exec(): the entry dialog calls query() with the new leave's
    // number when it saves.
    if (hyqjlrForm->prepareFromList()) hyqjlrForm->exec();
}

void ThyqjForm::SpeedButton2Click() {
    // With the dataset closed a null row is passed, which prepareFromList() answers with false
    // once the right has been checked.
    if (hyxjForm->prepareFromList(ADOQ_hyqj->isOpen() ? DBGrid1->currentRecord() : nullptr)) hyxjForm->exec();
}

void ThyqjForm::SpeedButton3Click() {
    const Row *r = ADOQ_hyqj->isOpen() ? DBGrid1->currentRecord() : nullptr;
    if (!deletionConfirmed(r, this)) return;
    // The number is read from the row before the deletion; r is not used again, because reopenAt
    // below reloads the rows it points into.
    const LeaveOutcome out = DeleteLeave(db(), r->integer(QStringLiteral("编号")), Clock::today());
    if (ui::refuse(out.refusal, this)) return;
    // Reopens at the number DeleteLeave returned, not at the one just deleted.
    DBGrid1->reopenAt(kLeaveTable.key, out.id);
    frontDesk().memberChanged(out.card);
}

// Accepting, rejecting and closing a QDialog all end here, which makes it the one place to release
// the rows. The next prepare() sets filter and range anew.
void ThyqjForm::done(int r) {
    ADOQ_hyqj->clearFilter();
    ADOQ_hyqj->close();
    QDialog::done(r);
}

// Checks no right itself, so a caller must have done so. The list is filled first because exec()
// blocks until the window closes.
void showLeaveList() {
    hyqjForm->prepare();
    hyqjForm->exec();
}

void openLeaveList() {
    if (CheckPermission(QStringLiteral("会员请假管理"))) showLeaveList();
}

// Works on the desk's grid without opening the list; messages therefore belong to the desk's
// window.
void DeleteLeaveFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    const Row *leave = desk.currentRecord(MemberGrid::Leaves);
    if (!deletionConfirmed(leave, desk.window())) return;
    const LeaveOutcome out = DeleteLeave(korvtDMForm->mainADOC, leave->integer(QStringLiteral("编号")), Clock::today());
    if (ui::refuse(out.refusal, desk.window())) return;
    // The panel's expiry is rewritten only when the deletion moved it; the leaves grid is
    // refreshed either way.
    if (out.expiryMoved) desk.writeBack(PanelField::Expiry, out.expiry);
    desk.refreshGrid(MemberGrid::Leaves);
}

}  // namespace yoga
