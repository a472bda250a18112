/*
 * Records a new leave for one member and supplies the member texts that the end-of-leave dialog
 * shows as well. An opener resets the single reused dialog, fills the member or leaves it to the
 * picker, and sets CallerMode. BitBtn1Click then gathers the fields for RecordLeave and uses
 * CallerMode to decide which window to refresh. Member texts travel as a PanelText function, so
 * the same display code serves the desk's panel and a stored row.
 */
#include "members/hyqjlr.h"

#include "access/guard.h"
#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/memberpanel.h"
#include "frontdesk/xzjsr.h"
#include "members/hyqj.h"
#include "members/leave.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

ThyqjlrForm *hyqjlrForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
}  // namespace

ThyqjlrForm::ThyqjlrForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyqjlrForm"));
    setWindowTitle(QStringLiteral("会员请假"));
    setModal(true);

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit1->setEnabled(false);  // filled from the desk or the picker, never typed
    SpeedButton2 = ui::memberPickerButton(this, QStringLiteral("SpeedButton2"));
    Label11 = ui::label(this, QStringLiteral("Label11"), QString());
    Label12 = ui::label(this, QStringLiteral("Label12"), QString());
    Label13 = ui::label(this, QStringLiteral("Label13"), QString());
    Label14 = ui::label(this, QStringLiteral("Label14"), QString());
    Label15 = ui::label(this, QStringLiteral("Label15"), QString());
    DateEdit1 = ui::dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(this, QStringLiteral("DateEdit2"));
    Label16 = ui::label(this, QStringLiteral("Label16"), QString());
    Label16->setStyleSheet(QStringLiteral("color: red;"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    auto *card = new QWidget(this);
    auto *cardLay = new QHBoxLayout(card);
    cardLay->setContentsMargins(0, 0, 0, 0);
    cardLay->addWidget(Edit1, 1);
    cardLay->addWidget(SpeedButton2);
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("会员卡号："), card);
    ui::addRow(grid, QStringLiteral("会员姓名："), Label11);
    ui::addRow(grid, QStringLiteral("会员类型："), Label12);
    ui::addRow(grid, QStringLiteral("开卡日期："), Label13);
    ui::addRow(grid, QStringLiteral("到期日期："), Label14);
    ui::addRow(grid, QStringLiteral("会员状态："), Label15);
    ui::addRow(grid, QStringLiteral("开始日期："), DateEdit1);
    ui::addRow(grid, QStringLiteral("结束日期："), DateEdit2);
    ui::addRow(grid, QStringLiteral("请假天数："), Label16);
    ui::addRow(grid, QStringLiteral("备注信息："), Edit2);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(340, 330);

    connect(BitBtn1, &QPushButton::clicked, this, &ThyqjlrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton2, &QToolButton::clicked, this, &ThyqjlrForm::SpeedButton2Click);
    // Both dates lead to the same slot, so the day count follows whichever end is changed.
    connect(DateEdit1, &QDateEdit::dateChanged, this, &ThyqjlrForm::DateChange);
    connect(DateEdit2, &QDateEdit::dateChanged, this, &ThyqjlrForm::DateChange);
    ui::enterMovesFocus(this);
}

// The count is blank while either date is invalid, so leaveDays is called only with two valid
// dates.
void ThyqjlrForm::DateChange() {
    const QDate from = ui::dateOf(DateEdit1), to = ui::dateOf(DateEdit2);
    Label16->setText(from.isValid() && to.isValid() ? QString::number(leaveDays(from, to)) + QStringLiteral("天")
                                                    : QString());
}

// The right comes first, so a refusal leaves the dialog's fields as they were. The member is not
// touched here; each opener deals with it after this returns true.
bool ThyqjlrForm::prepare(QWidget *opener) {
    // recording a leave has its own right, whichever window opens the entry
    if (!CheckPermission(QStringLiteral("会员请假"), opener)) return false;
    Edit2->clear();
    ui::setDate(DateEdit1, Clock::today());
    ui::setDate(DateEdit2, Clock::today().addDays(30));
    // Written directly, in step with the 30 days added above, so the label does not depend on
    // dateChanged, which QDateEdit emits only when the date really changes. Change both numbers
    // together.
    Label16->setText(QStringLiteral("30天"));
    return true;
}

// Clears the member left from an earlier opening, including MemberPhones, which no widget shows
// and which would otherwise be saved with the next leave.
bool ThyqjlrForm::prepareFromList() {
    if (!prepare(hyqjForm)) return false;
    Edit1->clear();
    for (QLabel *l : {Label11, Label12, Label13, Label14, Label15}) l->clear();
    MemberPhones.clear();
    CallerMode = FromLeaveList;
    // Needed because an earlier opening from the desk may have hidden the button on this same
    // dialog.
    SpeedButton2->show();
    return true;
}

bool ThyqjlrForm::prepareFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    // The order matters: requireMember() is asked only once the right is granted.
    if (!prepare(desk.window()) || !desk.requireMember()) return false;
    showMember(deskPanelText());
    CallerMode = FromMainWindow;
    // The leave belongs to the member on the desk, so no other can be picked.
    SpeedButton2->hide();
    return true;
}

// Changes nothing when the card has no row: the text is fetched in full before the first field is
// set.
bool ThyqjlrForm::fillFromMember(const QString &card) {
    const std::optional<PanelText> text = storedPanelText(card);
    if (!text) return false;
    showMember(*text);
    return true;
}

void ThyqjlrForm::showMember(const PanelText &text) {
    // The card's place is null because this dialog shows the card in Edit1, a line edit, which is
    // set on the next line.
    showLeaveMember({nullptr, Label11, Label12, Label13, Label14, Label15}, text);
    Edit1->setText(text(PanelField::Card));
    // The separator is there even when a number is empty: mobile "555" without a fixed phone gives
    // "555;", and two empty numbers give ";".
    MemberPhones = text(PanelField::Mobile) + QStringLiteral(";") + text(PanelField::Phone);
}

// Pairs each label with its panel field and skips null labels, so a dialog can pass only the ones
// it wants filled from this source.
void showLeaveMember(const LeaveMemberLabels &l, const PanelText &text) {
    const std::pair<QLabel *, PanelField> fields[] = {{l.card, PanelField::Card},     {l.name, PanelField::Name},
                                                      {l.type, PanelField::Type},     {l.opened, PanelField::Opened},
                                                      {l.expiry, PanelField::Expiry}, {l.state, PanelField::State}};
    for (const auto &[label, field] : fields)
        if (label) label->setText(text(field));
}

// Reads the desk anew at each call of the returned function, so it gives what the panel shows at
// that moment and not a snapshot.
PanelText deskPanelText() {
    return [](PanelField f) { return frontDesk().shown(f); };
}

// Reads the row once and formats it as of today; later changes to the member do not show in the
// function returned.
std::optional<PanelText> storedPanelText(const QString &card) {
    const std::optional<Row> member = memberRow(db(), card);
    if (!member) return std::nullopt;
    const MemberPanelTexts t = ReadMemberPanel(db(), *member, readReminderDays(db()), Clock::today());
    // The texts are captured by value because the function outlives this call. The field's enum
    // value serves as the label index, so the numbering of PanelField must agree with label().
    return [t](PanelField f) { return t.label(int(f)); };
}

void ThyqjlrForm::SpeedButton2Click() {
    // Cancelling the picker leaves the dialog as it is.
    if (xzjsrForm->pick(TxzjsrForm::LeaveCaller)) fillFromMember(xzjsrForm->chosenCard());
}

// Saves what the dialog shows: name and type come from the labels, not from a new read of the
// member.
void ThyqjlrForm::BitBtn1Click() {
    LeaveInput in;
    in.card = Edit1->text();
    in.name = Label11->text();
    in.type = Label12->text();
    // The phones have no widget, so they come from the member variable that showMember() set along
    // with the labels.
    in.phones = MemberPhones;
    in.start = ui::dateOf(DateEdit1);
    in.end = ui::dateOf(DateEdit2);
    in.remark = Edit2->text();
    in.operatorName = OperatorName();
    in.today = Clock::today();
    const LeaveOutcome out = RecordLeave(db(), in);
    // A refusal keeps the dialog open with its entries, so they can be corrected and saved again.
    if (ui::refuse(out.refusal, this)) return;
    FrontDesk &desk = frontDesk();
    if (CallerMode == FromMainWindow) {
        // The desk already shows this member, so only the expiry, if it moved, and the leaves grid
        // need renewing.
        if (out.expiryMoved) desk.writeBack(PanelField::Expiry, out.expiry);
        desk.refreshGrid(MemberGrid::Leaves);
    } else {
        // Rereads the list with its own range and search and selects the new leave if it is among
        // the rows. A range that cannot be queried affects only the list; the leave is already
        // recorded.
        hyqjForm->query(out.id);
        desk.memberChanged(out.card);
    }
    accept();
}

// The right and the shown member are checked inside prepareFromFrontDesk(), so this needs no test
// of its own.
void LeaveFromFrontDesk() {
    if (hyqjlrForm->prepareFromFrontDesk()) hyqjlrForm->exec();
}

}  // namespace yoga
