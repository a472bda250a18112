/*
 * Edits one membership card type, new or existing. prepareAdd or prepareModify must run before the
 * dialog is shown: they fill the fields and set AddMode, and prepareModify also sets the RecordId
 * that the update needs. The time-window panel holds a daily and a weekly set of controls;
 * CheckBox1 decides whether they are enabled, the radio buttons which set is visible. Confirming
 * collects the raw texts with input, leaves checking and writing to saveCardType, and has the list
 * reopen on the saved row.
 */
#include "settings/klxsz.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "settings/hydjsz.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace yoga {

TklxszForm *klxszForm = nullptr;

namespace {
QLineEdit *timeField(QWidget *parent, const QString &name) {
    QLineEdit *e = ui::edit(parent, name);
    // Two required digits on each side of the colon. The 0 after the semicolon is the blank
    // character, so a position the user clears shows and counts as "0".
    e->setInputMask(QStringLiteral("99:99;0"));
    e->setFixedWidth(60);
    return e;
}
}  // namespace

TklxszForm::TklxszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("klxszForm"));
    setWindowTitle(QStringLiteral("会员卡类型设置"));
    setModal(true);

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    Edit4 = ui::edit(this, QStringLiteral("Edit4"));
    CurrencyEdit1 = ui::edit(this, QStringLiteral("CurrencyEdit1"));
    Edit5 = ui::edit(this, QStringLiteral("Edit5"));
    ui::makeCountField(Edit3);
    ui::makeCountField(Edit4);
    ui::makeMoneyField(CurrencyEdit1);
    ui::makeRateField(Edit5);

    auto *group = new QGroupBox(QStringLiteral("卡类型设置"), this);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("类型编号："), Edit1);
    ui::addRow(grid, QStringLiteral("类型名称："), Edit2);
    ui::addRow(grid, QStringLiteral("有效次数："), Edit3);
    ui::addRow(grid, QStringLiteral("有效天数："), Edit4);
    ui::addRow(grid, QStringLiteral("售    价："), CurrencyEdit1);
    ui::addRow(grid, QStringLiteral("会员折扣："), Edit5);
    auto *note = new QLabel(QStringLiteral("有效次数或天数为0时为不限次数或天数.会员折扣是购买商品时打的折扣."), group);
    note->setWordWrap(true);
    grid->addWidget(note, grid->rowCount(), 0, 1, 2);

    auto *panel = new QGroupBox(this);
    CheckBox1 = ui::checkBox(panel, QStringLiteral("CheckBox1"), QStringLiteral("使用时段"));
    RadioButton1 = new QRadioButton(QStringLiteral("按每天"), panel);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("按每星期"), panel);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    MaskEdit1 = timeField(panel, QStringLiteral("MaskEdit1"));
    MaskEdit2 = timeField(panel, QStringLiteral("MaskEdit2"));
    const char16_t *days[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    // Addresses of the members, because the loop below creates the boxes and stores them there.
    // Index 0 is CheckBox2 for Monday, index 6 is CheckBox8 for Sunday. dayBox may be used only
    // after that loop.
    QCheckBox **boxes[] = {&CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8};
    for (int i = 0; i < 7; ++i)
        *boxes[i] = ui::checkBox(panel, QStringLiteral("CheckBox%1").arg(i + 2), QString::fromUtf16(days[i]));

    auto *from = new QLabel(QStringLiteral("每天从"), panel);
    auto *until = new QLabel(QStringLiteral("至"), panel);
    auto *dailyNote = new QLabel(QStringLiteral("每天的这个时间段该类型的会员可以使用"), panel);
    auto *weekNote = new QLabel(QStringLiteral("每周的这些天该类型的会员可以使用"), panel);
    // Labels and notes are in the lists too, so that a mode appears and disappears as a whole.
    dailyControls = {from, MaskEdit1, until, MaskEdit2, dailyNote};
    for (int i = 0; i < 7; ++i) weekdayControls.append(dayBox(i));
    weekdayControls.append(weekNote);

    auto *panelLay = new QVBoxLayout(panel);
    auto *modes = new QHBoxLayout;
    modes->addWidget(CheckBox1);
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    modes->addStretch();
    panelLay->addLayout(modes);
    auto *daily = new QHBoxLayout;
    daily->addWidget(from);
    daily->addWidget(MaskEdit1);
    daily->addWidget(until);
    daily->addWidget(MaskEdit2);
    daily->addStretch();
    panelLay->addLayout(daily);
    panelLay->addWidget(dailyNote);
    auto *week = new QGridLayout;
    // Four days a row: Monday to Thursday above, Friday to Sunday below. Saturday, index 5, lands
    // in row 1, column 1.
    for (int i = 0; i < 7; ++i) week->addWidget(dayBox(i), i / 4, i % 4);
    panelLay->addLayout(week);
    panelLay->addWidget(weekNote);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addWidget(panel);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    // the window takes the height its wrapped note needs in either mode
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // One connection covers both directions, since the two buttons share a parent and exclude each
    // other: choosing either one toggles RadioButton1. While the window is off the visible set
    // stays as it is, and switching CheckBox1 on catches up.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] {
        if (CheckBox1->isChecked()) showWindowControls();
    });
    // the shown set follows the choice also when the window is switched on;
    // the window's fields are to be filled only while it is
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) showWindowControls();
        enableWindowControls();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TklxszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Index 0 is Monday, matching WeekdayTicks; i must be 0 to 6.
QCheckBox *TklxszForm::dayBox(int i) const {
    QCheckBox *const boxes[] = {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8};
    return boxes[i];
}

void TklxszForm::showWindowControls() {
    const bool byWeek = RadioButton2->isChecked();
    for (QWidget *w : dailyControls) w->setVisible(!byWeek);
    for (QWidget *w : weekdayControls) w->setVisible(byWeek);
}

// Covers the hidden set as well, so changing the mode later needs only showWindowControls.
void TklxszForm::enableWindowControls() {
    const bool on = CheckBox1->isChecked();
    for (QWidget *w : dailyControls + weekdayControls) w->setEnabled(on);
    RadioButton1->setEnabled(on);
    RadioButton2->setEnabled(on);
}

// Brings the panel to window off, daily mode, both times at the current minute and no day ticked.
// The explicit enable and show calls are needed because the signals do not cover them: toggled is
// not sent when CheckBox1 was already off, and the radio handler does nothing while it is off.
void TklxszForm::resetWindow() {
    CheckBox1->setChecked(false);
    enableWindowControls();
    RadioButton1->setChecked(true);
    showWindowControls();
    const QString now = Clock::now().toString(QStringLiteral("hh:mm"));
    MaskEdit1->setText(now);
    MaskEdit2->setText(now);
    for (int i = 0; i < 7; ++i) dayBox(i)->setChecked(false);
}

// RecordId keeps its old value, which saveCardType ignores when adding. The first two fields are
// enabled again because prepareModify may have locked them.
void TklxszForm::prepareAdd() {
    resetWindow();
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
    Edit5->setText(QStringLiteral("1.00"));
    CurrencyEdit1->setText(moneyText(0));
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    AddMode = Adding;
    ui::setOpeningFocus(this, Edit1);
}

void TklxszForm::prepareModify(const Row &r) {
    Edit1->setText(r.str(QStringLiteral("类型编号")));
    Edit2->setText(r.str(QStringLiteral("类型名称")));
    Edit3->setText(QString::number(r.integer(QStringLiteral("有效次数"))));
    Edit4->setText(QString::number(r.integer(QStringLiteral("有效天数"))));
    Edit5->setText(discountText(r.real(QStringLiteral("折扣率"))));
    CurrencyEdit1->setText(moneyText(r.real(QStringLiteral("售价"))));
    // Clears the mode, times and ticks of the type edited before, as the branches below set only
    // what the stored window uses. A window that is off keeps these defaults.
    resetWindow();
    // Looks the window up by the code just put into Edit1, so that field has to be filled first.
    // The other values come from the list's row.
    const TimeWindow w = readTimeWindow(korvtDMForm->mainADOC, Edit1->text());
    // Switching on runs the CheckBox1 handler, which enables the panel. With it on, choosing
    // RadioButton2 below also brings the weekday boxes into view.
    CheckBox1->setChecked(w.on);
    if (w.on && w.kind == DailyHours) {
        RadioButton1->setChecked(true);
        MaskEdit1->setText(w.from);
        MaskEdit2->setText(w.to);
    } else if (w.on && w.kind == Weekdays) {
        RadioButton2->setChecked(true);
        const WeekdayTicks ticks = weekdayTicks(w.days);
        for (int i = 0; i < 7; ++i) dayBox(i)->setChecked(ticks[i]);
    }
    AddMode = Modifying;
    RecordId = r.integer(QStringLiteral("编号"));
    // Members hold the type by its name, and saveCardType writes only the type's own row, so a
    // changed name would leave them pointing at a type that no longer exists.
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    ui::setOpeningFocus(this, Edit3);
}

// Takes the texts as they stand. Times and ticks are both collected whatever the mode; windowOf
// drops the set that does not apply.
CardTypeInput TklxszForm::input() const {
    CardTypeInput in;
    in.code = Edit1->text();
    in.name = Edit2->text();
    in.visits = Edit3->text();
    in.days = Edit4->text();
    in.price = CurrencyEdit1->text();
    in.discount = Edit5->text();
    in.useWindow = CheckBox1->isChecked();
    in.byWeek = RadioButton2->isChecked();
    // displayText, not text: with 0 as the mask's blank character, text() leaves the zeros out and
    // would turn "08:30" into "8:3".
    in.from = MaskEdit1->displayText();
    in.to = MaskEdit2->displayText();
    for (int i = 0; i < 7; ++i) in.weekdays[i] = dayBox(i)->isChecked();
    return in;
}

// A refusal leaves the dialog open with its input intact. After a save out.id is the new row's 编号
// when adding and RecordId when modifying, so the list, which must exist by now, reopens on that
// row either way.
void TklxszForm::BitBtn1Click() {
    const CardTypeOutcome out = saveCardType(korvtDMForm->mainADOC, input(), AddMode == Adding, RecordId);
    if (ui::refuse(out.refusal, this)) return;
    hydjszForm->reopenAt(out.id);
    accept();
}

}  // namespace yoga
