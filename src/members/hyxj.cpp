/*
 * Ends a leave on a chosen day. prepare() holds what both openers share: the right, the refusal
 * test, the leave's number and its dates. Each opener then fills in the member from its own source
 * and sets CallerMode. BitBtn1Click passes the stored number to EndLeave and refreshes the opener
 * that CallerMode names.
 */
#include "members/hyxj.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "members/hyqj.h"
#include "members/hyqjlr.h"
#include "members/leave.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

ThyxjForm *hyxjForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
// An invalid date gives an empty text, so the label is blank.
QString day(const Row &r, const QString &column) { return r.date(column).toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

ThyxjForm::ThyxjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyxjForm"));
    setWindowTitle(QStringLiteral("会员销假"));
    setModal(true);
    // The two arrays run in parallel: index 1 pairs Label11 with 11, and there is no Label10. A
    // label added to one needs its number in the other and a higher loop bound.
    QLabel **labels[] = {&Label9, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16, &Label17};
    const int numbers[] = {9, 11, 12, 13, 14, 15, 16, 17};
    for (int i = 0; i < 8; ++i) *labels[i] = ui::label(this, QStringLiteral("Label%1").arg(numbers[i]), QString());
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("会员卡号："), Label9);
    ui::addRow(grid, QStringLiteral("会员姓名："), Label11);
    ui::addRow(grid, QStringLiteral("会员类型："), Label12);
    ui::addRow(grid, QStringLiteral("开卡日期："), Label13);
    ui::addRow(grid, QStringLiteral("到期日期："), Label14);
    ui::addRow(grid, QStringLiteral("会员状态："), Label15);
    ui::addRow(grid, QStringLiteral("请假开始："), Label16);
    ui::addRow(grid, QStringLiteral("请假结束："), Label17);
    ui::addRow(grid, QStringLiteral("销假时间："), DateEdit1);
    auto *note = new QLabel(QStringLiteral("销假时间是会员假期结束的时间"), this);
    note->setStyleSheet(QStringLiteral("color: red;"));
    // rowCount() is taken after the rows above were added, so the note lands below them, across
    // both columns.
    grid->addWidget(note, grid->rowCount(), 0, 1, 2);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(320, 300);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxjForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Refuses before any field is changed, so false leaves the dialog as it was.
bool ThyxjForm::prepare(const Row *leave, QWidget *opener) {
    // ending a leave has its own right, whichever window opens the dialog
    if (!CheckPermission(QStringLiteral("会员销假"), opener)) return false;
    // The null test must come first, as the refusal test dereferences the row. With no leave
    // chosen it returns without a message.
    if (!leave || ui::refuse(endLeaveRefusal(*leave, Clock::today()), opener)) return false;
    // Only the number is kept, not the row, so saving does not depend on the opener's rows staying
    // loaded.
    LeaveId = leave->integer(QStringLiteral("编号"));
    Label16->setText(day(*leave, QStringLiteral("开始日期")));
    Label17->setText(day(*leave, QStringLiteral("结束日期")));
    // Today is just the proposed day; the user can change it before saving.
    ui::setDate(DateEdit1, Clock::today());
    return true;
}

// Card, name and type come from the leave's own row; opening date, expiry and state are not taken
// from it but from the stored member.
bool ThyxjForm::prepareFromList(const Row *leave) {
    if (!prepare(leave, hyqjForm)) return false;
    const QString card = leave->str(QStringLiteral("会员卡号"));
    Label9->setText(card);
    Label11->setText(leave->str(QStringLiteral("会员姓名")));
    Label12->setText(leave->str(QStringLiteral("会员类型")));
    const std::optional<PanelText> stored = storedPanelText(card);
    // The first three labels are null because they were filled above. When the card is gone, the
    // substitute returns empty texts, which clears the other three instead of leaving those of an
    // earlier leave.
    showLeaveMember({nullptr, nullptr, nullptr, Label13, Label14, Label15},
                    stored ? *stored : [](PanelField) { return QString(); });
    CallerMode = FromLeaveList;
    return true;
}

bool ThyxjForm::prepareFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    // The desk may have no current leave; prepare() takes the null row and returns false.
    if (!prepare(desk.currentRecord(MemberGrid::Leaves), desk.window())) return false;
    showLeaveMember({Label9, Label11, Label12, Label13, Label14, Label15}, deskPanelText());
    CallerMode = FromMainWindow;
    return true;
}

void ThyxjForm::BitBtn1Click() {
    const LeaveOutcome out = EndLeave(db(), LeaveId, ui::dateOf(DateEdit1), Clock::today());
    // On a refusal the dialog stays open with the chosen day.
    if (ui::refuse(out.refusal, this)) return;
    FrontDesk &desk = frontDesk();
    if (CallerMode == FromMainWindow) {
        if (out.expiryMoved) desk.writeBack(PanelField::Expiry, out.expiry);
        desk.refreshGrid(MemberGrid::Leaves);
    } else {
        // LeaveId is still valid here, since ending a leave is not deleting it, and it brings the
        // list back to the same row.
        hyqjForm->DBGrid1->reopenAt(kLeaveTable.key, LeaveId);
        desk.memberChanged(out.card);
    }
    accept();
}

// A refusal or a missing selection ends here quietly, as prepareFromFrontDesk() has shown what
// there was to show.
void EndLeaveFromFrontDesk() {
    if (hyxjForm->prepareFromFrontDesk()) hyxjForm->exec();
}

}  // namespace yoga
