/*
 * A modal dialog that enters a new event reminder for a member or changes a stored one. The opener
 * calls prepareAdd or prepareModify first, because these fill the controls and set AddMode and
 * ReminderId, and then runs the dialog. The kind chosen in ComboBox1 decides which group of time
 * controls is visible and which time field is read. BitBtn1Click gathers the controls into one
 * input, hands it to SaveEventReminder and closes the dialog once nothing is refused.
 */
#include "reminders/zjtx.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "reminders/eventreminders.h"
#include "reminders/reminderfields.h"
#include "reminders/sjtx.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// AddReminderFromFrontDesk uses this pointer without a null test, so the form has to exist before
// the front desk can call it.
TzjtxForm *zjtxForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
}  // namespace

TzjtxForm::TzjtxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zjtxForm"));
    setWindowTitle(QStringLiteral("增加提醒"));
    setModal(true);

    auto *member = new QGroupBox(QStringLiteral("会员信息"), this);
    Label9 = ui::label(member, QStringLiteral("Label9"), QString());
    Label10 = ui::label(member, QStringLiteral("Label10"), QString());
    for (QLabel *l : {Label9, Label10}) l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    auto *memberLay = new QGridLayout(member);
    ui::addRow(memberLay, QStringLiteral("会员卡号："), Label9);
    ui::addRow(memberLay, QStringLiteral("会员姓名："), Label10);

    auto *settings = new QGroupBox(QStringLiteral("提醒设置"), this);
    ComboBox1 = ui::dropDownList(settings, QStringLiteral("ComboBox1"));
    // The order of the entries is fixed: kind() casts the list index straight to EventKind, so
    // moving an entry would save reminders under another kind.
    ComboBox1->addItems({QStringLiteral("一次性"), QStringLiteral("每天"), QStringLiteral("每月"), QStringLiteral("每年")});
    DateEdit1 = ui::dateEdit(settings, QStringLiteral("DateEdit1"));
    MaskEdit1 = timeField(settings, QStringLiteral("MaskEdit1"));
    MaskEdit2 = timeField(settings, QStringLiteral("MaskEdit2"));
    ComboBox2 = numberList(settings, QStringLiteral("ComboBox2"), 31);
    MaskEdit3 = timeField(settings, QStringLiteral("MaskEdit3"));
    ComboBox3 = numberList(settings, QStringLiteral("ComboBox3"), 12);
    ComboBox4 = numberList(settings, QStringLiteral("ComboBox4"), 31);
    MaskEdit4 = timeField(settings, QStringLiteral("MaskEdit4"));
    auto *dayLabel = new QLabel(QStringLiteral("号"), settings);
    auto *monthLabel = new QLabel(QStringLiteral("月"), settings);
    auto *yearDayLabel = new QLabel(QStringLiteral("日"), settings);
    // The text labels belong to the groups too, so 号, 月 and 日 vanish together with the lists they
    // follow.
    timeControls[OneTimeEvent] = {DateEdit1, MaskEdit1};
    timeControls[DailyEvent] = {MaskEdit2};
    timeControls[MonthlyEvent] = {ComboBox2, dayLabel, MaskEdit3};
    timeControls[YearlyEvent] = {ComboBox3, monthLabel, ComboBox4, yearDayLabel, MaskEdit4};
    auto *timeRow = new QWidget(settings);
    auto *timeLay = new QHBoxLayout(timeRow);
    timeLay->setContentsMargins(0, 0, 0, 0);
    // All four groups share one row. Qt layouts give hidden widgets no space, so the visible group
    // moves to the left edge.
    for (const QVector<QWidget *> &controls : timeControls)
        for (QWidget *w : controls) timeLay->addWidget(w);
    timeLay->addStretch();
    Memo1 = new QPlainTextEdit(settings);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    auto *settingsLay = new QGridLayout(settings);
    ui::addRow(settingsLay, QStringLiteral("提醒类型："), ComboBox1);
    ui::addRow(settingsLay, QStringLiteral("提醒时间："), timeRow);
    ui::addRow(settingsLay, QStringLiteral("提醒内容："), Memo1);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(member);
    lay->addWidget(settings, 1);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(420, 340);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TzjtxForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TzjtxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
    // The list got its first index before the signal was connected, so the handler has to be
    // called once by hand or all four groups would be visible.
    ComboBox1Change();
}

// An empty selection has index -1, which qMax turns into 0, the first kind, so the result can
// index timeControls.
EventKind TzjtxForm::kind() const { return EventKind(qMax(0, ComboBox1->currentIndex())); }

void TzjtxForm::ComboBox1Change() {
    const EventKind k = kind();
    for (int i = 0; i < 4; ++i)
        for (QWidget *w : timeControls[i]) w->setVisible(i == k);
}

// Fills the controls of every kind, not just the visible ones, so changing the kind in the open
// dialog shows current values. On 5 March both day lists are given 5 and the month list 3.
void TzjtxForm::resetControls() {
    const QDate today = Clock::today();
    for (QComboBox *days : {ComboBox2, ComboBox4}) setListNumber(days, today.day());
    setListNumber(ComboBox3, today.month());
    const QString now = Clock::now().toString(QStringLiteral("HH:mm:ss"));
    for (QLineEdit *time : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4}) time->setText(now);
    ui::setDate(DateEdit1, today);
    Memo1->clear();
}

// The right is checked before any control or field is touched, so a refusal leaves the dialog's
// state as it was. The caller decides which window is passed to the check.
bool TzjtxForm::prepareAdd(Caller caller, const QString &card, const QString &name, const QString &cardType) {
    if (!CheckPermission(QStringLiteral("增加提醒"), caller == FromMainWindow ? frontDesk().window() : sjtxForm))
        return false;
    resetControls();
    ComboBox1->setCurrentIndex(OneTimeEvent);
    // setCurrentIndex emits no signal when the index stays the same, so the visibility is set by
    // this direct call in either case.
    ComboBox1Change();
    Label9->setText(card);
    Label10->setText(name);
    MemberType = cardType;
    AddMode = Adding;
    ReminderId = 0;
    CallerMode = caller;
    return true;
}

void TzjtxForm::prepareModify(const Row &reminder) {
    // Resetting first clears what an earlier opening left in controls that the stored kind does
    // not fill.
    resetControls();
    const qint64 stored = reminder.integer(QStringLiteral("提醒类型"));
    // a kind outside the four opens as a one-time reminder at today's defaults
    const bool known = stored >= OneTimeEvent && stored <= YearlyEvent;
    const EventKind k = known ? EventKind(stored) : OneTimeEvent;
    ComboBox1->setCurrentIndex(k);
    ComboBox1Change();
    if (known) {
        const ReminderTimeFields f = splitReminderTime(k, reminder.str(QStringLiteral("提醒时间")));
        // A date that could not be read from the stored text leaves today's date from
        // resetControls in place.
        if (f.date.isValid()) ui::setDate(DateEdit1, f.date);
        // The array follows the order of EventKind, so k picks the time field of the kind;
        // BitBtn1Click relies on the same order.
        QLineEdit *time[] = {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4};
        time[k]->setText(f.time);
        if (k == MonthlyEvent) setListText(ComboBox2, f.day);
        if (k == YearlyEvent) {
            setListText(ComboBox3, f.month);
            setListText(ComboBox4, f.day);
        }
    }
    Memo1->setPlainText(reminder.str(QStringLiteral("提醒内容")));
    Label9->setText(reminder.str(QStringLiteral("会员卡号")));
    Label10->setText(reminder.str(QStringLiteral("会员姓名")));
    MemberType = reminder.str(QStringLiteral("会员类型"));
    AddMode = Modifying;
    ReminderId = reminder.integer(QStringLiteral("编号"));
    CallerMode = FromEventWindow;
}

void TzjtxForm::BitBtn1Click() {
    EventReminderInput in;
    in.card = Label9->text();
    in.name = Label10->text();
    in.cardType = MemberType;
    in.kind = kind();
    QLineEdit *time[] = {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4};
    in.time.time = time[in.kind]->text();
    // Date, month and day are read whatever the kind, even from hidden controls, so in.kind must
    // travel with them to tell which parts matter.
    in.time.date = ui::dateOf(DateEdit1);
    in.time.month = ComboBox3->currentText();
    // Two lists hold a day: ComboBox4 serves the yearly kind and ComboBox2 is read for the other
    // three.
    in.time.day = (in.kind == YearlyEvent ? ComboBox4 : ComboBox2)->currentText();
    in.content = Memo1->toPlainText();
    // An id of 0 stands for a new reminder. AddMode makes the choice, not ReminderId, because
    // ReminderId is overwritten after a save.
    const EventReminderSaved out = SaveEventReminder(db(), AddMode == Adding ? 0 : ReminderId, in);
    // A refusal returns before accept(), so the dialog stays open with everything that was typed.
    if (ui::refuse(out.refusal, this)) return;
    ReminderId = out.id;
    accept();
}

void AddReminderFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    // the right before the member, as every guarded button of the desk
    if (!zjtxForm->prepareAdd(TzjtxForm::FromMainWindow, desk.shownCard(), desk.shown(PanelField::Name),
                              desk.shown(PanelField::Type)) ||
        !desk.requireMember())
        return;
    // Cancelling ends in reject(), so the desk's list is reloaded only after a reminder was saved.
    if (zjtxForm->exec() == QDialog::Accepted) desk.refreshGrid(MemberGrid::Reminders);
}

}  // namespace yoga
