/*
 * Runs the SMS window with its pages for picking members, for typed numbers and for the gateway
 * account. Numbers taken from the member grid are put into Memo1, so both ways of choosing
 * receivers end at the same send button. The member dataset belongs to korvtDMForm: prepare()
 * filters and opens it, the search handlers change its filter, and done() clears and closes it.
 * The constructor only builds and connects the widgets, so prepare() has to run before each
 * exec(). Login state and balance live in the session, and showState() copies them to the status
 * bar.
 */
#include "sms/fsdx.h"

#include "data/clock.h"
#include "data/condition.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "frontdesk/gjcx.h"
#include "members/memberlist.h"
#include "sms/account.h"
#include "sms/session.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace yoga {

TfsdxForm *fsdxForm = nullptr;

namespace {
// Looked up at each call, so korvtDMForm has to be set by the time the window is built, not when
// the static objects are initialised.
Db &db() { return korvtDMForm->mainADOC; }
Dataset *members() { return korvtDMForm->ADODS_hyxx; }

// The grid column, the filter of N1Click and the collecting loop of BitBtn5Click all use this name
// and must agree on it.
const QString kMobile = QStringLiteral("移动电话");

// Returns the label it was given, so it can be wrapped around the creation of a label inside an
// addWidget call.
QLabel *blue(QLabel *l) {
    l->setStyleSheet(QStringLiteral("color: blue;"));
    l->setWordWrap(true);
    return l;
}
}  // namespace

TfsdxForm::TfsdxForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fsdxForm"));
    setWindowTitle(QStringLiteral("发送短信"));
    setModal(true);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // 给会员发送短信
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Edit4 = ui::edit(TabSheet1, QStringLiteral("Edit4"));
    BitBtn3 = ui::button(TabSheet1, QStringLiteral("BitBtn3"), QStringLiteral("查询"));
    BitBtn4 = ui::button(TabSheet1, QStringLiteral("BitBtn4"), QStringLiteral("高级查询"));
    BitBtn5 = ui::button(TabSheet1, QStringLiteral("BitBtn5"), QStringLiteral("发送短信"));
    CheckBox4 = ui::checkBox(TabSheet1, QStringLiteral("CheckBox4"), QStringLiteral("显示禁用会员"));
    DBGrid1 = new ui::DBGrid(TabSheet1, QStringLiteral("DBGrid1"));
    // the card password and the photo's path are nobody's business here
    DBGrid1->setColumnLayout({{QStringLiteral("会员卡号"), 80},
                              {QStringLiteral("会员姓名"), 80},
                              {QStringLiteral("会员类型"), 80},
                              {kMobile, 100},
                              {QStringLiteral("固定电话"), 90},
                              {QStringLiteral("会员状态"), 60},
                              {QStringLiteral("会员生日"), 60},
                              {QStringLiteral("会员密码"), 0, true},
                              {QStringLiteral("会员照片"), 0, true}});
    // The grid is tied to the dataset here, while the rows come when prepare() opens it.
    // korvtDMForm must therefore exist before this window does.
    DBGrid1->bind(members());
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("显示所有有手机号的会员"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("显示当天生日的会员"));
    N2->setObjectName(QStringLiteral("N2"));
    PopupMenu1->addSeparator();
    N3 = PopupMenu1->addAction(QStringLiteral("综合查询"));
    N3->setObjectName(QStringLiteral("N3"));
    auto *memberBar = new QHBoxLayout;
    memberBar->addWidget(ui::label(TabSheet1, QStringLiteral("Label8"), QStringLiteral("请输入会员卡号或姓名：")));
    memberBar->addWidget(Edit4);
    // The list type is spelled out because the controls are of different classes, buttons and a
    // check box, from which a plain brace list cannot deduce a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn3, BitBtn4, BitBtn5, CheckBox4}) memberBar->addWidget(w);
    memberBar->addStretch();
    auto *memberLay = new QVBoxLayout(TabSheet1);
    memberLay->addLayout(memberBar);
    memberLay->addWidget(DBGrid1, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("给会员发送短信"));

    // 自定义号码发送短信
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *numbers = new QGroupBox(QStringLiteral("输入要发送的手机号码"), TabSheet2);
    Memo1 = new QPlainTextEdit(numbers);
    // The object names are more than labels: refused() finds the page of a field by them, and the
    // refusals of SmsSendTyped name "Memo1" and "Memo2".
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Label2 = ui::label(numbers, QStringLiteral("Label2"), QStringLiteral("<u>检查手机号</u>"));
    Label2->setStyleSheet(QStringLiteral("color: blue;"));
    Label2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter() instead.
    Label2->installEventFilter(this);
    auto *numbersLay = new QVBoxLayout(numbers);
    numbersLay->addWidget(Memo1, 1);
    numbersLay->addWidget(
        blue(ui::label(numbers, QStringLiteral("Label1"), QStringLiteral("提示：一个手机号一行，手机号前请不要加0，否则发送不成功。"))));
    numbersLay->addWidget(Label2);
    auto *content = new QGroupBox(QStringLiteral("发送内容"), TabSheet2);
    Memo2 = new QPlainTextEdit(content);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Edit3 = ui::edit(content, QStringLiteral("Edit3"));
    BitBtn2 = ui::button(content, QStringLiteral("BitBtn2"), QStringLiteral("发送短信"));
    auto *warning = ui::label(content, QStringLiteral("Label6"),
                              QStringLiteral("2、此平台仅用于发送通知、提醒、物流、验证码等信息，杜绝发送一切商业广告。"
                                             "以免您误发广告给您关停帐号，带来金额损失。"));
    warning->setStyleSheet(QStringLiteral("color: red;"));
    warning->setWordWrap(true);
    auto *signRow = new QHBoxLayout;
    signRow->addWidget(ui::label(content, QStringLiteral("Label7"), QStringLiteral("设置签名：")));
    signRow->addWidget(Edit3, 1);
    signRow->addWidget(BitBtn2);
    auto *contentLay = new QVBoxLayout(content);
    contentLay->addWidget(Memo2, 1);
    contentLay->addWidget(blue(ui::label(content, QStringLiteral("Label5"),
                                         QStringLiteral("提示：1、短信内容以签名为结束，如“【Velmora软件】”，不加签名，短信将发送不成功；"
                                                        "短信最多输入70个文字（含签名，括号也算）；"))));
    contentLay->addWidget(warning);
    contentLay->addLayout(signRow);
    auto *numbersPage = new QHBoxLayout(TabSheet2);
    numbersPage->addWidget(numbers, 1);
    numbersPage->addWidget(content, 2);
    PageControl1->addTab(TabSheet2, QStringLiteral("自定义号码发送短信"));

    // 用户管理
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto *login = new QGroupBox(QStringLiteral("用户登录"), TabSheet3);
    Edit1 = ui::edit(login, QStringLiteral("Edit1"));
    Edit2 = ui::passwordEdit(login, QStringLiteral("Edit2"));
    BitBtn19 = ui::button(login, QStringLiteral("BitBtn19"), QStringLiteral("登录"));
    BitBtn20 = ui::button(login, QStringLiteral("BitBtn20"), QStringLiteral("注销"));
    Label18 = ui::label(login, QStringLiteral("Label18"), QString());
    Label18->setStyleSheet(QStringLiteral("color: red;"));
    Label18->setWordWrap(true);
    auto *loginGrid = new QGridLayout(login);
    ui::addRow(loginGrid, QStringLiteral("用户帐号："), Edit1);
    ui::addRow(loginGrid, QStringLiteral("用户密码："), Edit2);
    auto *loginButtons = ui::buttonRow({BitBtn19, BitBtn20});
    // rowCount() is one past the last row and is read again for Label18, so the buttons and then
    // the result text are each appended below what is there. Label18 spans both columns.
    loginGrid->addLayout(loginButtons, loginGrid->rowCount(), 1);
    loginGrid->addWidget(Label18, loginGrid->rowCount(), 0, 1, 2);
    auto *switches = new QGroupBox(QStringLiteral("短信发送设置"), TabSheet3);
    CheckBox1 = ui::checkBox(switches, QStringLiteral("CheckBox1"), QStringLiteral("会员消费后给会员发送短信通知"));
    CheckBox2 = ui::checkBox(switches, QStringLiteral("CheckBox2"), QStringLiteral("会员充值后给会员发送短信通知"));
    CheckBox3 = ui::checkBox(switches, QStringLiteral("CheckBox3"), QStringLiteral("会员上课登记后给会员发送短信通知"));
    BitBtn1 = ui::button(switches, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    auto *switchLay = new QVBoxLayout(switches);
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, CheckBox2, CheckBox3}) switchLay->addWidget(w);
    switchLay->addLayout(ui::buttonRow({BitBtn1}));
    auto *userLay = new QHBoxLayout(TabSheet3);
    userLay->addWidget(login, 1);
    userLay->addWidget(switches, 1);
    PageControl1->addTab(TabSheet3, QStringLiteral("用户管理"));

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Addresses of the members again, so that the loop can fill in the pointers.
    QLabel **panels[] = {&StatusPanel0, &StatusPanel1, &StatusPanel2, &StatusPanel3};
    for (int i = 0; i < 4; ++i) {
        *panels[i] = ui::label(status, QStringLiteral("StatusPanel%1").arg(i), QString());
        // Only the last panel has a stretch factor: the first three stay as wide as their texts
        // need and it takes the rest.
        status->addWidget(*panels[i], i == 3 ? 1 : 0);
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    lay->addWidget(status);
    resize(760, 480);

    connect(BitBtn19, &QPushButton::clicked, this, &TfsdxForm::BitBtn19Click);
    connect(BitBtn20, &QPushButton::clicked, this, &TfsdxForm::BitBtn20Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfsdxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfsdxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfsdxForm::BitBtn3Click);
    // clicked is sent for the operator's clicks but not for setChecked, so prepare() can reset the
    // box without running the handler and its filter.
    connect(CheckBox4, &QCheckBox::clicked, this, &TfsdxForm::CheckBox4Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfsdxForm::BitBtn4Click);
    connect(N1, &QAction::triggered, this, &TfsdxForm::N1Click);
    connect(N2, &QAction::triggered, this, &TfsdxForm::N2Click);
    connect(N3, &QAction::triggered, this, &TfsdxForm::N3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TfsdxForm::BitBtn5Click);
}

// A release of any mouse button on Label2 starts the number check and is consumed. Everything else
// goes to QDialog, whose own handling must not be cut off.
bool TfsdxForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        Label2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfsdxForm::showState() {
    const SmsSession &s = smsSession();
    StatusPanel0->setText(QStringLiteral("  登录状态：") + s.SmsLoginState);
    StatusPanel1->setText(QStringLiteral("  用户帐号：") + s.SmsAccount);
    StatusPanel2->setText(QStringLiteral("  剩余条数：") + s.SmsRemaining + QStringLiteral("条"));
    StatusPanel3->clear();
}

// Returns true when there was something to refuse, and the caller then stops. The page is changed
// before ui::refuse is called, so that the field it names is already on the visible page.
bool TfsdxForm::refused(const Refusal &r) {
    if (!r) return false;
    // the field the refusal names may lie on another page
    for (QWidget *page : {TabSheet1, TabSheet2, TabSheet3})
        if (page->findChild<QWidget *>(r.control)) PageControl1->setCurrentWidget(page);
    return ui::refuse(r, this);
}

// Resets the window to the session's state for a new opening: whatever was typed, searched or
// ticked the last time is overwritten.
void TfsdxForm::prepare() {
    const SmsSession &s = smsSession();
    Edit1->setText(s.SmsAccount);
    Edit2->setText(s.SmsPassword);
    Edit3->setText(s.SmsSignature);
    Edit4->clear();
    // The text starts out as the bracketed signature alone: "Lotus" gives 【Lotus】. What is typed
    // in front of it then ends with the signature, as the hint on the page demands.
    Memo2->setPlainText(QStringLiteral("【") + s.SmsSignature + QStringLiteral("】"));
    CheckBox1->setChecked(s.SmsOnConsumption);
    CheckBox2->setChecked(s.SmsOnTopUp);
    CheckBox3->setChecked(s.SmsOnCheckIn);
    // Has to agree with the activeMembers() filter set below, since setChecked does not run
    // CheckBox4Click.
    CheckBox4->setChecked(false);
    Label18->clear();
    showState();
    // Set before the opening, so that the first rows fetched already obey it.
    members()->setFilter(activeMembers());
    members()->open(Dataset::OnDemand);  // every member: the first rows at once
    DBGrid1->applyLayout();
    Memo1->clear();
    PageControl1->setCurrentWidget(TabSheet3);
}

// The plain prepare() has to come first: it empties Memo1 and selects TabSheet3, and would undo
// both lines below it.
void TfsdxForm::prepare(const QStringList &mobiles) {
    prepare();
    Memo1->setPlainText(mobiles.join(QLatin1Char('\n')));
    PageControl1->setCurrentWidget(TabSheet2);
}

void TfsdxForm::BitBtn19Click() {
    const SmsLoginOutcome out = SmsLogin(Edit1->text(), Edit2->text());
    // Only an empty field is a refusal. A failed login passes this point and is explained in
    // Label18, while the status bar goes on showing an earlier login that is still in force.
    if (refused(out.refusal)) return;
    Label18->setText(out.result);
    showState();
}

// The fields are emptied along with the session, so the account and password do not stay on the
// screen after logging out.
void TfsdxForm::BitBtn20Click() {
    SmsLogout();
    Label18->setText(QStringLiteral("用户已注销"));
    Edit1->clear();
    Edit2->clear();
    showState();
}

// Ticks that are not saved stay in this window only; the next prepare() sets the boxes from the
// session again.
void TfsdxForm::BitBtn1Click() {
    saveSmsSwitches(db(), CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked());
    ui::warning(QStringLiteral("短信设置保存成功！"), this);
}

void TfsdxForm::BitBtn2Click() {
    const SmsSendOutcome out = SmsSendTyped(Memo1->toPlainText(), Memo2->toPlainText());
    // A refusal means nothing was sent. An answer that did not succeed is handled separately
    // below, since the request has then been made and no field is to blame.
    if (refused(out.refusal)) return;
    if (!out.reply.succeeded()) {
        ui::warning(out.reply.refusalText(), this);
        return;
    }
    ui::warning(QStringLiteral("短信发送成功！"), this);
    // The balance is asked for after the success message, so a second exchange does not delay it.
    // When it fails, the send still counts as done and the old number stays in the status bar.
    if (SmsRefreshBalance()) showState();
}

void TfsdxForm::Label2Click() {
    const QString text = Memo1->toPlainText();
    if (text.trimmed().isEmpty()) {
        // Calls ui::refuse directly, without the page search of refused(), because Label2 and
        // Memo1 are on the same page.
        ui::refuse(Refusal::error(QStringLiteral("手机号码不能为空！"), QStringLiteral("Memo1")), this);
        return;
    }
    // An index into these lines is also the block number in the document, as toPlainText() puts
    // one line feed between blocks. That is what lets bad be used for findBlockByNumber.
    const QStringList lines = memoLines(text);
    const int bad = firstBadMobile(lines);
    if (bad < 0) {
        ui::warning(QStringLiteral("检查完成，手机号码全部正确！"), this);
        return;
    }
    ui::warning(badMobileText(lines[bad]), this);
    // the bad line itself and its break (the same text may stand earlier inside a good line)
    const QTextBlock block = Memo1->document()->findBlockByNumber(bad);
    QTextCursor c(Memo1->document());
    c.setPosition(block.position());
    // A block's length counts its closing break, but the last block has none that a cursor could
    // pass, so the end is held at the last valid position. With "12\n345" and bad = 1 the block
    // starts at 3 with length 4; the end 7 is cut to 6. For bad = 0 the selection runs from 0 to
    // 3, break included.
    c.setPosition(qMin(block.position() + block.length(), Memo1->document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    Memo1->setTextCursor(c);
    Memo1->setFocus();
}

// The condition is made from the search text alone; the state of CheckBox4 is not consulted.
void TfsdxForm::BitBtn3Click() { members()->setFilter(cardOrNameContains(Edit4->text())); }

void TfsdxForm::CheckBox4Click() {
    if (CheckBox4->isChecked())
        members()->clearFilter();
    else
        members()->setFilter(activeMembers());
}

// popup() returns at once, and the choice arrives later through the triggered signals of N1, N2
// and N3.
void TfsdxForm::BitBtn4Click() { PopupMenu1->popup(QCursor::pos()); }

void TfsdxForm::N1Click() { members()->setFilter(Condition::notEmpty(kMobile)); }

// The birthday column is compared as month and day text, so the year of birth plays no part: on 5
// March the filter looks for "03-05".
void TfsdxForm::N2Click() {
    const QDate today = Clock::today();
    const QString birthday = QStringLiteral("会员生日");
    QVector<Condition> days{Condition::equals(birthday, today.toString(QStringLiteral("MM-dd")))};
    // a birthday on 29 February is kept on the 28th when the year has no 29th
    if (today.month() == 2 && today.day() == 28 && !QDate::isLeapYear(today.year()))
        days << Condition::equals(birthday, QStringLiteral("02-29"));
    members()->setFilter(Condition::anyOf(days));
}

void TfsdxForm::N3Click() { OpenMemberQuery(); }

// Adds the mobile numbers of the members now in the filtered dataset to Memo1 and turns to the
// number page, where the operator can still edit them. Nothing is sent yet.
void TfsdxForm::BitBtn5Click() {
    Dataset *ds = members();
    // The dataset was opened on demand, so without this the loop would cover only the rows read so
    // far.
    ds->fetchAll();
    QStringList lines = memoLines(Memo1->toPlainText());  // each number after what is there
    for (int i = 0; i < ds->rowCount(); ++i) {
        const QString mobile = ds->row(i).str(kMobile);
        // Members without a number are passed over. Repeated numbers are kept, so a second press
        // with the same filter lists them again.
        if (!mobile.isEmpty()) lines << mobile;
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    PageControl1->setCurrentWidget(TabSheet2);
}

// Accept, reject, Esc and the close button of the frame all end in done(), so the clean-up belongs
// here and not in a button handler. The filter is removed before closing, so that it does not
// linger on the shared dataset.
void TfsdxForm::done(int r) {
    members()->clearFilter();
    members()->close();
    // The signature has no save button of its own: closing the window by whatever way stores it.
    saveSmsSignature(Edit3->text());
    QDialog::done(r);
}

// The window object is reused, so it is prepared afresh for each showing; exec() returns when
// done() has run.
void showSmsWindow() {
    fsdxForm->prepare();
    fsdxForm->exec();
}

void showSmsWindowWithNumbers(const QStringList &mobiles) {
    fsdxForm->prepare(mobiles);
    fsdxForm->exec();
}

}  // namespace yoga
