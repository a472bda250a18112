/*
 * Runs the event reminder window: one tab queries reminders into a temporary table and prints
 * them, the other picks a member and adds, changes or deletes that member's reminders. prepare
 * must run before each exec, since it opens the datasets and resets the controls, and done closes
 * them again. The member and reminder datasets belong to korvtDMForm rather than to the window, so
 * their filters are cleared on the way in and out. Checks, writes and the query itself are left to
 * the functions of eventreminders.h; the handlers read controls, ask the user and reopen lists.
 * The free functions at the end open the window and delete a reminder from the front desk's list.
 */
#include "reminders/sjtx.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/gjcx.h"
#include "members/cardtypetree.h"
#include "members/memberlist.h"
#include "reminders/reminderfields.h"
#include "reminders/sjtxreport.h"
#include "reminders/zjtx.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

TsjtxForm *sjtxForm = nullptr;

namespace {
// These three look korvtDMForm up on each call, so it must exist before the window is constructed.
Db &db() { return korvtDMForm->mainADOC; }
Dataset *members() { return korvtDMForm->ADODS_hyxx; }
Dataset *reminders() { return korvtDMForm->ADODS_sjtx; }
const QString kCard = QStringLiteral("会员卡号");
const QString kId = QStringLiteral("编号");

QLabel *caption(QWidget *parent, const QString &text) { return new QLabel(text, parent); }

// Deleting an event reminder has its own right, whether from this window or
// from the desk's list of the member's reminders.
bool deletionAllowed(QWidget *parent) { return CheckPermission(QStringLiteral("删除提醒"), parent); }
}  // namespace

TsjtxForm::TsjtxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjtxForm"));
    setWindowTitle(QStringLiteral("事件提醒"));
    setModal(true);
    // Only registered here. prepare opens it after the table has been emptied, and each query
    // opens it again to read the new rows.
    ADODS_tmpsjtx = korvtDMForm->add(QStringLiteral("ADODS_tmpsjtx"), sql::kTempEventReminders);
    // A member's reminders are read by their card: the list of every
    // member's reminders is never held for one member's few.
    reminders()->setFilterPlace(Dataset::InStatement);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // 提醒查询
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    QWidget *q = TabSheet1;
    ComboBox1 = ui::dropDownList(q, QStringLiteral("ComboBox1"));
    // The position in this list is the query type: query() casts the index to ReminderQuery, and
    // ComboBox1Change uses it to choose from queryControls. All three must keep the same order.
    ComboBox1->addItems({QStringLiteral("所有提醒"), QStringLiteral("生日提醒"), QStringLiteral("会员到期"),
                         QStringLiteral("衣柜到期"), QStringLiteral("一次性"), QStringLiteral("每天"),
                         QStringLiteral("每月"), QStringLiteral("每年")});
    DateEdit1 = ui::dateEdit(q, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(q, QStringLiteral("DateEdit2"));
    DateEdit1->setEnabled(false);  // "所有提醒" lists every reminder whatever its time
    DateEdit2->setEnabled(false);
    DateEdit3 = ui::dateEdit(q, QStringLiteral("DateEdit3"));
    DateEdit4 = ui::dateEdit(q, QStringLiteral("DateEdit4"));
    Edit2 = ui::edit(q, QStringLiteral("Edit2"));
    Edit3 = ui::edit(q, QStringLiteral("Edit3"));
    Edit4 = ui::edit(q, QStringLiteral("Edit4"));
    // One count field for each of the types 1 to 3: birthdays, card expiry and locker expiry.
    for (QLineEdit *e : {Edit2, Edit3, Edit4}) {
        ui::makeCountField(e);
        e->setFixedWidth(60);
    }
    MaskEdit1 = timeField(q, QStringLiteral("MaskEdit1"));
    MaskEdit2 = timeField(q, QStringLiteral("MaskEdit2"));
    ComboBox2 = numberList(q, QStringLiteral("ComboBox2"), 31);
    ComboBox3 = numberList(q, QStringLiteral("ComboBox3"), 31);
    ComboBox4 = numberList(q, QStringLiteral("ComboBox4"), 12);
    ComboBox5 = numberList(q, QStringLiteral("ComboBox5"), 31);
    ComboBox6 = numberList(q, QStringLiteral("ComboBox6"), 12);
    ComboBox7 = numberList(q, QStringLiteral("ComboBox7"), 31);
    const QString at = QStringLiteral("提醒时间："), until = QStringLiteral("至");
    // One entry per query type, holding its controls from left to right, captions included, so
    // that the whole group can be shown or hidden together.
    queryControls[0] = {caption(q, at), DateEdit1, caption(q, until), DateEdit2};
    queryControls[1] = {caption(q, QStringLiteral("近")), Edit2, caption(q, QStringLiteral("天内过生日的会员"))};
    queryControls[2] = {caption(q, QStringLiteral("近")), Edit3, caption(q, QStringLiteral("天内到期的会员"))};
    queryControls[3] = {caption(q, QStringLiteral("近")), Edit4, caption(q, QStringLiteral("天内衣柜到期的会员"))};
    queryControls[4] = {caption(q, at), DateEdit3, caption(q, until), DateEdit4};
    queryControls[5] = {caption(q, at), MaskEdit1, caption(q, until), MaskEdit2};
    queryControls[6] = {caption(q, at), ComboBox2, caption(q, QStringLiteral("号  至")), ComboBox3,
                        caption(q, QStringLiteral("号"))};
    queryControls[7] = {caption(q, at),         ComboBox4, caption(q, QStringLiteral("月")),
                        ComboBox5,              caption(q, QStringLiteral("日 至")),
                        ComboBox6,              caption(q, QStringLiteral("月")),
                        ComboBox7,              caption(q, QStringLiteral("日"))};
    BitBtn5 = ui::button(q, QStringLiteral("BitBtn5"), QStringLiteral("查询"));
    BitBtn6 = ui::button(q, QStringLiteral("BitBtn6"), QStringLiteral("打印"));
    BitBtn7 = ui::button(q, QStringLiteral("BitBtn7"), QStringLiteral("退出"));
    DBGrid3 = new ui::DBGrid(q, QStringLiteral("DBGrid3"));
    DBGrid3->setColumnLayout({{QStringLiteral("会员卡号"), 100},
                              {QStringLiteral("会员姓名"), 100},
                              {QStringLiteral("会员类型"), 100},
                              {QStringLiteral("提醒类型"), 100},
                              {QStringLiteral("提醒时间"), 120},
                              {QStringLiteral("提醒内容"), 270}});
    DBGrid3->bind(ADODS_tmpsjtx);
    queryRow = new QHBoxLayout;
    queryRow->addWidget(caption(q, QStringLiteral("查询类型：")));
    queryRow->addWidget(ComboBox1);
    // All eight groups go into the same row side by side; ComboBox1Change leaves only one of them
    // visible.
    for (const QVector<QWidget *> &controls : queryControls)
        for (QWidget *w : controls) queryRow->addWidget(w);
    queryRow->addStretch();
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7}) queryRow->addWidget(b);
    auto *queryLay = new QVBoxLayout(q);
    queryLay->addLayout(queryRow);
    queryLay->addWidget(DBGrid3, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("提醒查询"));

    // 提醒设置
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    QWidget *s = TabSheet2;
    // TreeView1 is handed in to be set by the call; it is connected below and filled by prepare.
    QGroupBox *types = cardTypeTreeBox(s, TreeView1);
    Edit1 = ui::edit(s, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(s, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    SpeedButton1 = ui::button(s, QStringLiteral("SpeedButton1"), QStringLiteral("高级查询"));
    SpeedButton3 = ui::button(s, QStringLiteral("SpeedButton3"), QStringLiteral("退出"));
    DBGrid1 = new ui::DBGrid(s, QStringLiteral("DBGrid1"));
    // the card password and the photo's path are nobody's business here
    DBGrid1->setColumnLayout({{QStringLiteral("会员卡号"), 80},
                              {QStringLiteral("会员姓名"), 80},
                              {QStringLiteral("会员类型"), 80},
                              {QStringLiteral("会员密码"), 0, true},
                              {QStringLiteral("会员照片"), 0, true}});
    DBGrid1->bind(members());
    auto *events = new QGroupBox(QStringLiteral("事件提醒"), s);
    BitBtn2 = ui::button(events, QStringLiteral("BitBtn2"), QStringLiteral("添加提醒"));
    BitBtn3 = ui::button(events, QStringLiteral("BitBtn3"), QStringLiteral("修改提醒"));
    BitBtn4 = ui::button(events, QStringLiteral("BitBtn4"), QStringLiteral("删除提醒"));
    DBGrid2 = new ui::DBGrid(events, QStringLiteral("DBGrid2"));
    // 编号 has no visible column but must stay in the layout's dataset: changing, deleting and
    // returning to a row all go by it.
    DBGrid2->setColumnLayout({{kId, 0, true},
                              {QStringLiteral("会员卡号"), 90},
                              {QStringLiteral("会员姓名"), 90},
                              {QStringLiteral("会员类型"), 90},
                              {QStringLiteral("提醒类型"), 0, true},
                              {QStringLiteral("提醒时间"), 120},
                              {QStringLiteral("提醒内容"), 236}});
    DBGrid2->bind(reminders());
    auto *eventButtons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4}) eventButtons->addWidget(b);
    eventButtons->addStretch();
    auto *eventsLay = new QVBoxLayout(events);
    eventsLay->addLayout(eventButtons);
    eventsLay->addWidget(DBGrid2, 1);
    auto *search = new QHBoxLayout;
    search->addWidget(caption(s, QStringLiteral("输入会员卡号或姓名：")));
    search->addWidget(Edit1);
    for (QPushButton *b : {BitBtn1, SpeedButton1, SpeedButton3}) search->addWidget(b);
    search->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(DBGrid1, 3);
    right->addWidget(events, 2);
    auto *settingsLay = new QHBoxLayout(s);
    settingsLay->addWidget(types);
    settingsLay->addLayout(right, 1);
    PageControl1->addTab(TabSheet2, QStringLiteral("提醒设置"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    resize(900, 580);

    // Connected only now, after the list is filled and queryRow exists. addItems moves the index
    // from -1 to 0, which would otherwise call ComboBox1Change too early.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TsjtxForm::ComboBox1Change);
    connect(BitBtn5, &QPushButton::clicked, this, &TsjtxForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TsjtxForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
    connect(TreeView1, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *node) { TreeView1Click(node); });
    connect(BitBtn1, &QPushButton::clicked, this, &TsjtxForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TsjtxForm::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TsjtxForm::DBGrid1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsjtxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TsjtxForm::BitBtn3Click);
    // A double click does the same as the change button; the handler takes the grid's current
    // record, so it needs nothing from the signal.
    connect(DBGrid2, &ui::DBGrid::recordDoubleClicked, this, &TsjtxForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TsjtxForm::BitBtn4Click);
    // Until this call no group of query controls has been hidden.
    ComboBox1Change();
}

// Brings the window to its starting state each time it is shown, as the same form object is used
// again and still holds the last visit's input.
void TsjtxForm::prepare() {
    fillCardTypeTree(TreeView1, db());

    members()->clearFilter();
    members()->open(Dataset::OnDemand);
    reminders()->clearFilter();
    // The lower grid starts with the first member's reminders, without waiting for a click.
    if (!members()->empty())
        showReminders(members()->row(0).str(kCard));
    else
        reminders()->open(Dataset::OnDemand);

    // Emptied before it is opened, so the grid does not show the rows of an earlier query.
    ClearReminderQuery(db());
    ADODS_tmpsjtx->open();

    ComboBox1->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when the index is 0 already.
    ComboBox1Change();
    Edit1->clear();
    for (QLineEdit *e : {Edit2, Edit3, Edit4}) e->setText(QStringLiteral("0"));
    const QDate today = Clock::today();
    // Both ends of the monthly and yearly ranges start at today, so on 15 March they read 15 to 15
    // and 03-15 to 03-15.
    for (QComboBox *days : {ComboBox2, ComboBox3, ComboBox5, ComboBox7}) setListNumber(days, today.day());
    for (QComboBox *months : {ComboBox4, ComboBox6}) setListNumber(months, today.month());
    for (QDateEdit *d : {DateEdit1, DateEdit2, DateEdit3, DateEdit4}) ui::setDate(d, today);
    // One reading of the clock serves both fields, so the range starts with equal ends.
    const QString now = Clock::now().toString(QStringLiteral("HH:mm:ss"));
    MaskEdit1->setText(now);
    MaskEdit2->setText(now);
    PageControl1->setCurrentWidget(TabSheet1);
}

void TsjtxForm::showReminders(const QString &card) {
    // The filter is set before opening. As it is part of the statement, the rows read are those of
    // this card only.
    reminders()->setFilter(Condition::equals(kCard, card));
    reminders()->open(Dataset::OnDemand);
}

// --- 提醒查询

void TsjtxForm::ComboBox1Change() {
    // currentIndex is -1 when nothing is selected; that counts as type 0, all reminders.
    const int type = qMax(0, ComboBox1->currentIndex());
    for (int i = 0; i < 8; ++i)
        for (QWidget *w : queryControls[i]) w->setVisible(i == type);
    // Controls hidden before the window was first shown do not tell its layout,
    // which would keep the width of every type's controls side by side.
    queryRow->invalidate();
}

// Collects the controls without judging them; RunReminderQuery checks the fields its type uses and
// ignores the rest. That is why the dates, times and months can be copied here whatever the type.
ReminderQueryInput TsjtxForm::query() const {
    ReminderQueryInput in;
    in.type = ReminderQuery(qMax(0, ComboBox1->currentIndex()));
    // Indexed by query type. Slot 0 is a null placeholder, and the range test below keeps it and
    // any type above 3 from being used.
    const QLineEdit *number[] = {nullptr, Edit2, Edit3, Edit4};
    if (int(in.type) >= 1 && int(in.type) <= 3) ui::countValue(number[int(in.type)], in.days);
    // The one-time query reads DateEdit3 and DateEdit4. DateEdit1 and DateEdit2 belong to the
    // "all" type, stay disabled and are not read.
    in.from = ui::dateOf(DateEdit3);
    in.to = ui::dateOf(DateEdit4);
    in.timeFrom = MaskEdit1->text();
    in.timeTo = MaskEdit2->text();
    // Monthly and yearly queries share dayFrom and dayTo but have their own lists on the window,
    // so the type decides which pair is read.
    if (in.type == ReminderQuery::Monthly) {
        in.dayFrom = ComboBox2->currentText();
        in.dayTo = ComboBox3->currentText();
    } else {
        in.dayFrom = ComboBox5->currentText();
        in.dayTo = ComboBox7->currentText();
    }
    in.monthFrom = ComboBox4->currentText();
    in.monthTo = ComboBox6->currentText();
    return in;
}

void TsjtxForm::BitBtn5Click() {
    // The day counts are read from the database for each query, so a changed setting applies to
    // the next one.
    const Refusal r = RunReminderQuery(db(), query(), readReminderDays(db()), Clock::today());
    // A refusal comes before the table is touched, so the rows of the previous query stay on show.
    if (ui::refuse(r, this)) return;
    ADODS_tmpsjtx->open();
}

void TsjtxForm::BitBtn6Click() {
    // The labels have to be written before Preview, which shows the report with the texts they
    // hold then.
    sjtxreportForm->QRLabel2->setText(QStringLiteral("查询类型：") + ComboBox1->currentText());
    sjtxreportForm->QRLabel3->setText(QStringLiteral("打印时间：") +
                                      Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    sjtxreportForm->QuickRep1->Preview();
}

// --- 提醒设置

void TsjtxForm::TreeView1Click(QTreeWidgetItem *node) {
    if (!node) return;
    // A node with a parent is a card type and filters by its text; a top node stands for all
    // members and lifts the filter.
    if (node->parent())
        members()->setFilter(ofCardType(node->text(0)));
    else
        members()->clearFilter();
}

void TsjtxForm::BitBtn1Click() { members()->setFilter(cardOrNameContains(Edit1->text())); }

void TsjtxForm::SpeedButton1Click() { OpenMemberQuery(); }

void TsjtxForm::DBGrid1Click() {
    // The reminders follow a click on a member; without a current record the lower grid stays as
    // it is.
    if (const Row *m = DBGrid1->currentRecord()) showReminders(m->str(kCard));
}

void TsjtxForm::BitBtn2Click() {
    const Row *m = DBGrid1->currentRecord();
    // The short circuit matters: m is used only when there is a current member. prepareAdd can
    // also turn the request down, and then the dialog is not run.
    if (!m || !zjtxForm->prepareAdd(TzjtxForm::FromEventWindow, m->str(kCard), m->str(QStringLiteral("会员姓名")),
                                    m->str(QStringLiteral("会员类型"))))
        return;
    // Reopened only after an accepted dialog, at the id the dialog left in ReminderId, so the list
    // returns to the reminder just written.
    if (zjtxForm->exec() == QDialog::Accepted) DBGrid2->reopenAt(kId, zjtxForm->ReminderId);
}

void TsjtxForm::BitBtn3Click() {
    const Row *r = DBGrid2->currentRecord();
    if (!r) return;
    // The dialog gets the whole row, including the 编号 that the grid does not show.
    zjtxForm->prepareModify(*r);
    if (zjtxForm->exec() == QDialog::Accepted) DBGrid2->reopenAt(kId, zjtxForm->ReminderId);
}

void TsjtxForm::BitBtn4Click() {
    // The right is checked first, before the record is looked at or the user is asked anything.
    if (!deletionAllowed(this)) return;
    const Row *r = DBGrid2->currentRecord();
    if (!r) return;
    // The id is taken out of the row before the question, as it is needed again after the row has
    // been deleted.
    const qint64 id = r->integer(kId);
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), this)) return;
    DeleteEventReminder(db(), id);
    DBGrid2->reopenAt(kId, id);
}

// QDialog sends accept, reject and the closing of the window through done, so this one place
// releases the datasets however the window is left. The filters go too, because other users of
// korvtDMForm's datasets would otherwise inherit them.
void TsjtxForm::done(int r) {
    for (Dataset *ds : {members(), reminders()}) {
        ds->clearFilter();
        ds->close();
    }
    ADODS_tmpsjtx->close();
    QDialog::done(r);
}

// Opens the window without asking for a right; openEventReminders is the entry that checks 事件提醒
// first.
void showEventReminders() {
    sjtxForm->prepare();
    sjtxForm->exec();
}

void openEventReminders() {
    if (!CheckPermission(QStringLiteral("事件提醒"))) return;
    showEventReminders();
}

// Works on the desk's own list instead of this window's grids. The steps run from right to row to
// kind to question, so a birthday, card or locker row is refused before the user is asked to
// confirm. The reminder is found by the shown card, its time and its content.
void DeleteReminderFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    if (!deletionAllowed(desk.window())) return;
    const Row *row = desk.currentRecord(MemberGrid::Reminders);
    if (!row) return;
    if (ui::refuse(deskReminderDeletable(row->str(QStringLiteral("提醒类型"))), desk.window())) return;
    // Copied out of the row before the question opens, so the row pointer is not used after it.
    const QString time = row->str(QStringLiteral("提醒时间")), content = row->str(QStringLiteral("提醒内容"));
    if (!ui::confirm(QStringLiteral("是否要删除当前记录？"), QStringLiteral("删除"), desk.window())) return;
    DeleteDeskEventReminders(db(), desk.shownCard(), time, content);
    korvtDMForm->ADODS_hytx->reopen();  // the list without them; nothing else is built again
}

}  // namespace yoga
