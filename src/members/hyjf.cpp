/*
 * Takes a member's payment on one of three tabs: renewal by card type, renewal by typed days and
 * visits, or a stored-value top-up. An opener checks the right, fills in the member and sets
 * CallerMode, which decides what is closed and read again after a save and whether the front
 * desk's panel is rewritten. The previews are worked out from OpenDate, ExpiryDate and CardPrice,
 * so these must be set before a preview is shown. Saving reads the current tab, plans the payment,
 * asks for confirmation where the plan wants it, and stores it. Only a stored payment leads on to
 * the message, the receipt and the refresh.
 */
#include "members/hyjf.h"

#include "access/login.h"
#include "access/guard.h"
#include "access/permissions.h"
#include "data/clock.h"
#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "data/money.h"
#include "frontdesk/xzjsr.h"
#include "members/hyczdjreport.h"
#include "members/xfts.h"
#include "settings/typedinput.h"
#include "settings/userinfo.h"
#include "sms/autosms.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

ThyjfForm *hyjfForm = nullptr;

namespace {
const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kCash = QStringLiteral("现金");

Db &db() { return korvtDMForm->mainADOC; }

// A missing date becomes an empty text, and the form relies on that: showPresetFee takes an empty
// OpenDate as a card not yet opened.
QString dayText(const QDate &d) { return d.isValid() ? d.toString(kDay) : QString(); }

QLabel *valueLabel(QWidget *parent, const QString &name) { return ui::label(parent, name, QString()); }

QLineEdit *moneyEdit(QWidget *parent, const QString &name) {
    QLineEdit *e = ui::edit(parent, name);
    ui::makeMoneyField(e);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit *countEdit(QWidget *parent, const QString &name) {
    QLineEdit *e = ui::edit(parent, name);
    ui::makeCountField(e);
    return e;
}

// The cash entry is kCash itself because resetEntries selects it by its text.
QComboBox *payMethodBox(QWidget *parent, const QString &name) {
    QComboBox *c = ui::dropDown(parent, name);
    c->addItems({kCash, QStringLiteral("银行卡")});
    return c;
}

// The typed numbers of a tab: false (and the first refusal shown) when one is refused.
bool fieldsRead(std::initializer_list<std::pair<QString, QLineEdit *>> checks, QWidget *parent) {
    // The readers have already run, in the order of the caller's list, when the list was built;
    // here only their answers are looked at. With the days and the fee both refused, the days are
    // reported and get the focus, and the fee comes up at the next attempt.
    for (const auto &[refusal, field] : checks)
        if (!refusal.isEmpty()) {
            ui::warning(refusal, parent);
            field->setFocus();
            return false;
        }
    return true;
}
}  // namespace

// Builds the three tabs and connects the handlers last, so none of them can run while a field it
// reads does not exist yet.
ThyjfForm::ThyjfForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hyjfForm"));
    setWindowTitle(QStringLiteral("会员交费"));
    setModal(true);

    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    // The number is never typed here. It comes from an opener or the picker, which set the labels
    // and the dates along with it, so all of them belong to the same member.
    Edit1->setReadOnly(true);
    SpeedButton2 = ui::memberPickerButton(this, QStringLiteral("SpeedButton2"));
    Label17 = valueLabel(this, QStringLiteral("Label17"));
    Label18 = valueLabel(this, QStringLiteral("Label18"));
    Label19 = valueLabel(this, QStringLiteral("Label19"));
    Label20 = valueLabel(this, QStringLiteral("Label20"));
    Label21 = valueLabel(this, QStringLiteral("Label21"));
    auto *member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *memberGrid = new QGridLayout(member);
    auto *cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->addWidget(Edit1);
    cardRow->addWidget(SpeedButton2);
    auto *cardBox = new QWidget(member);
    cardBox->setLayout(cardRow);
    ui::addRow(memberGrid, QStringLiteral("会员卡号："), cardBox);
    ui::addRow(memberGrid, QStringLiteral("会员姓名："), Label17);
    ui::addRow(memberGrid, QStringLiteral("会员类型："), Label18);
    ui::addRow(memberGrid, QStringLiteral("卡内余额："), Label19);
    ui::addRow(memberGrid, QStringLiteral("剩余次数："), Label20);
    ui::addRow(memberGrid, QStringLiteral("到期日期："), Label21);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    RenewByCardTypePage = new QWidget;
    RenewByCardTypePage->setObjectName(QStringLiteral("RenewByCardType"));
    ComboBox1 = ui::dropDownList(RenewByCardTypePage, QStringLiteral("ComboBox1"));
    CurrencyEdit1 = moneyEdit(RenewByCardTypePage, QStringLiteral("CurrencyEdit1"));
    Label22 = valueLabel(RenewByCardTypePage, QStringLiteral("Label22"));
    Label23 = valueLabel(RenewByCardTypePage, QStringLiteral("Label23"));
    Edit2 = ui::edit(RenewByCardTypePage, QStringLiteral("Edit2"));
    CheckBox1 = ui::checkBox(RenewByCardTypePage, QStringLiteral("CheckBox1"), QStringLiteral("补差价更换等级"));
    SpeedButton1 = new QToolButton(RenewByCardTypePage);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("提示信息"));
    ComboBox2 = payMethodBox(RenewByCardTypePage, QStringLiteral("ComboBox2"));
    Panel1 = new QFrame(RenewByCardTypePage);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);  // lies over the fields below the box
    auto *panelLines = new QVBoxLayout(Panel1);
    for (const QString &line : {QStringLiteral("如果选中该功能，更换会员类型时，只需补交两个等级的差价就"),
                                QStringLiteral("可以换成新的等级，截止日期会根据开卡日期重新计算，累计次"),
                                QStringLiteral("数也会重新计算，适合更换会员等级的会员。如果不选中该功能"),
                                QStringLiteral("截止日期会在以前的截止日期上累加，适合续费的会员。")}) {
        auto *l = new QLabel(line, Panel1);
        // The lines cover most of the panel, so they are watched as well as the frame; eventFilter
        // then closes the hint wherever it is clicked.
        l->installEventFilter(this);
        panelLines->addWidget(l);
    }
    Panel1->installEventFilter(this);
    Panel1->hide();
    auto *renewGrid = new QGridLayout(RenewByCardTypePage);
    ui::addRow(renewGrid, QStringLiteral("会员类型："), ComboBox1);
    ui::addRow(renewGrid, QStringLiteral("交费金额："), CurrencyEdit1);
    ui::addRow(renewGrid, QStringLiteral("到期日期："), Label22);
    ui::addRow(renewGrid, QStringLiteral("累计次数："), Label23);
    ui::addRow(renewGrid, QStringLiteral("备注信息："), Edit2);
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(CheckBox1);
    levelRow->addWidget(SpeedButton1);
    levelRow->addStretch();
    // rowCount() is the first row past those in use, which places the box and its "?" button below
    // the remark, in the column of the fields.
    renewGrid->addLayout(levelRow, renewGrid->rowCount(), 1);
    ui::addRow(renewGrid, QStringLiteral("结帐方式："), ComboBox2);
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top of the page.
    renewGrid->setRowStretch(renewGrid->rowCount(), 1);
    PageControl1->addTab(RenewByCardTypePage, QStringLiteral("会籍续费"));

    CustomRenewalPage = new QWidget;
    CustomRenewalPage->setObjectName(QStringLiteral("CustomRenewal"));
    Edit4 = countEdit(CustomRenewalPage, QStringLiteral("Edit4"));
    Edit5 = countEdit(CustomRenewalPage, QStringLiteral("Edit5"));
    CurrencyEdit4 = moneyEdit(CustomRenewalPage, QStringLiteral("CurrencyEdit4"));
    Label36 = valueLabel(CustomRenewalPage, QStringLiteral("Label36"));
    Label37 = valueLabel(CustomRenewalPage, QStringLiteral("Label37"));
    Edit6 = ui::edit(CustomRenewalPage, QStringLiteral("Edit6"));
    ComboBox4 = payMethodBox(CustomRenewalPage, QStringLiteral("ComboBox4"));
    auto *customGrid = new QGridLayout(CustomRenewalPage);
    ui::addRow(customGrid, QStringLiteral("可用天数："), Edit4);
    ui::addRow(customGrid, QStringLiteral("可用次数："), Edit5);
    ui::addRow(customGrid, QStringLiteral("交费金额："), CurrencyEdit4);
    ui::addRow(customGrid, QStringLiteral("到期日期："), Label36);
    ui::addRow(customGrid, QStringLiteral("累计次数："), Label37);
    ui::addRow(customGrid, QStringLiteral("备注信息："), Edit6);
    ui::addRow(customGrid, QStringLiteral("结帐方式："), ComboBox4);
    customGrid->setRowStretch(customGrid->rowCount(), 1);
    PageControl1->addTab(CustomRenewalPage, QStringLiteral("自定义续费"));

    StoredValueTopUpPage = new QWidget;
    StoredValueTopUpPage->setObjectName(QStringLiteral("StoredValueTopUp"));
    CurrencyEdit2 = moneyEdit(StoredValueTopUpPage, QStringLiteral("CurrencyEdit2"));
    CurrencyEdit3 = moneyEdit(StoredValueTopUpPage, QStringLiteral("CurrencyEdit3"));
    Edit3 = ui::edit(StoredValueTopUpPage, QStringLiteral("Edit3"));
    ComboBox3 = payMethodBox(StoredValueTopUpPage, QStringLiteral("ComboBox3"));
    auto *topUpGrid = new QGridLayout(StoredValueTopUpPage);
    ui::addRow(topUpGrid, QStringLiteral("卡内存入金额："), CurrencyEdit2);
    ui::addRow(topUpGrid, QStringLiteral("实际需要交费："), CurrencyEdit3);
    auto *note = new QLabel(QStringLiteral("卡内存入金额是实际充到卡内的金额，实际需要交费是用户需要交纳的金额！"),
                            StoredValueTopUpPage);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));
    topUpGrid->addWidget(note, topUpGrid->rowCount(), 0, 1, 2);
    ui::addRow(topUpGrid, QStringLiteral("备注信息："), Edit3);
    ui::addRow(topUpGrid, QStringLiteral("结帐方式："), ComboBox3);
    topUpGrid->setRowStretch(topUpGrid->rowCount(), 1);
    PageControl1->addTab(StoredValueTopUpPage, QStringLiteral("储值卡充值"));

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(member);
    lay->addWidget(PageControl1);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(460, 520);

    connect(BitBtn1, &QPushButton::clicked, this, &ThyjfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // currentIndexChanged is also emitted when code changes the selection, which is why prepare
    // and selectType block the box's signals.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &ThyjfForm::ComboBox1Change);
    // clicked comes only from the user, so a setChecked in code would not renew the preview.
    connect(CheckBox1, &QCheckBox::clicked, this, &ThyjfForm::CheckBox1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &ThyjfForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &ThyjfForm::SpeedButton2Click);
    // textChanged is emitted for setText too; code that fills these two fields without wanting a
    // preview has to block their signals.
    connect(Edit4, &QLineEdit::textChanged, this, &ThyjfForm::CustomPreviewChange);
    connect(Edit5, &QLineEdit::textChanged, this, &ThyjfForm::CustomPreviewChange);
    ui::enterMovesFocus(this);
}

// A press on the panel or one of its lines hides the panel and goes no further; every other event
// takes the dialog's normal way.
bool ThyjfForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == Panel1 || (watched->parent() == Panel1 && qobject_cast<QLabel *>(watched)))) {
        Panel1->hide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- openers ----

void ThyjfForm::resetEntries() {
    // Without the blocks, setting the counts would start a custom preview with the card and dates
    // of the member still in the form.
    const QSignalBlocker b4(Edit4), b5(Edit5);
    Edit2->clear();
    Edit3->clear();
    Edit6->clear();
    Edit4->setText(QStringLiteral("0"));
    Edit5->setText(QStringLiteral("0"));
    for (QComboBox *c : {ComboBox2, ComboBox3, ComboBox4}) c->setCurrentText(kCash);
    for (QLineEdit *e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4}) e->setText(moneyText(0));
}

// The common start of the openers, which fill in the member afterwards. When the right is refused
// it returns false before anything in the form has changed.
bool ThyjfForm::prepare(QWidget *opener) {
    // the payment's own right, whichever window opens it
    if (!CheckPermission(QStringLiteral("增加交费"), opener)) return false;
    {
        // Clearing and filling the box moves its current index, which would otherwise run
        // ComboBox1Change for a type nobody chose.
        const QSignalBlocker b(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(cardTypeNames(db()));
        // Filling an empty box selects its first entry. With -1 no type is chosen, and
        // saveRenewalByType then passes an empty type on to the plan.
        ComboBox1->setCurrentIndex(-1);
    }
    resetEntries();
    PageControl1->setCurrentIndex(0);
    Panel1->hide();
    return true;
}

// Selects without a signal, as the callers show the previews themselves once the dates and the
// price are set. A type no longer in the list gives -1, so nothing is selected.
void ThyjfForm::selectType(const QString &type) {
    const QSignalBlocker b(ComboBox1);
    ComboBox1->setCurrentIndex(ComboBox1->findText(type, Qt::MatchExactly));
}

// The fee goes into the entry field as a proposal: the user may overtype it, and the save reads
// the field. With visitsToo false, Label23 keeps its text, which is also what the receipt gets as
// the visits.
void ThyjfForm::showRenewalPreview(const CardTerms &terms, bool visitsToo) {
    const RenewalPreview p = renewalPreview(terms, OpenDate, ExpiryDate, CheckBox1->isChecked(), CardPrice,
                                            Clock::today());
    Label22->setText(p.expiry);
    if (visitsToo) Label23->setText(p.visits);
    CurrencyEdit1->setText(moneyText(p.fee));
}

// Replaces the fee showRenewalPreview has just proposed, so it must be called after it. For a card
// type priced 300 and exactPrice set, an opened card is offered 300 while the box is unticked, but
// 0 when it is ticked or the card has no open date.
void ThyjfForm::showPresetFee(const CardTerms &terms, bool exactPrice) {
    const bool none = OpenDate.isEmpty() || CheckBox1->isChecked();
    CurrencyEdit1->setText(moneyText(none ? 0 : exactPrice ? terms.price : wholeYuan(terms.price)));
}

// Reads the member's counters from the database each time, so the card number must be in Edit1
// before the call. If one of the counts cannot be read, the preview last shown stays.
void ThyjfForm::showCustomPreview() {
    int days = 0, visits = 0;
    if (!ui::countValue(Edit4, days) || !ui::countValue(Edit5, visits)) return;
    const CustomPreview p =
        customRenewalPreview(readMemberCounters(db(), Edit1->text()), days, visits, OpenDate, ExpiryDate);
    Label36->setText(p.expiry);
    Label37->setText(p.visits);
}

// Copies all the form needs out of the row. The order matters: card number, dates and price come
// first because the previews at the end read them, and the preset fee follows the renewal preview
// it overrides.
void ThyjfForm::fillFromMember(const Row &m, bool exactPrice) {
    const QString type = m.str(QStringLiteral("会员类型"));
    Edit1->setText(m.str(QStringLiteral("会员卡号")));
    Label17->setText(m.str(QStringLiteral("会员姓名")));
    Label18->setText(type);
    Label19->setText(plainNumber(m.real(QStringLiteral("卡内余额"))) + QStringLiteral("元"));
    Label20->setText(QString::number(m.integer(QStringLiteral("有效次数"))) + QStringLiteral("次"));
    Label21->setText(dayText(m.date(QStringLiteral("到期日期"))));
    selectType(type);
    OpenDate = dayText(m.date(QStringLiteral("开卡日期")));
    ExpiryDate = dayText(m.date(QStringLiteral("到期日期")));
    // This is the price in the member's own row; the price of the card type comes separately with
    // the terms.
    CardPrice = m.real(QStringLiteral("售价"));
    MobilePhone = m.str(QStringLiteral("移动电话"));
    const CardTerms terms = lookupCardTerms(db(), type);
    showRenewalPreview(terms, true);
    showPresetFee(terms, exactPrice);
    showCustomPreview();
}

bool ThyjfForm::prepareFromMemberList(const Row &member) {
    if (!prepare()) return false;
    fillFromMember(member, false);
    // The member is fixed by the list's row, so the picker is taken away;
    // prepareFromPaymentStatistics shows it again, as the same dialog serves each opener.
    SpeedButton2->hide();
    CallerMode = kCallerMemberList;
    return true;
}

// With no current row nothing opens, and no right is asked for.
void ThyjfForm::openFromMemberList(const Row *current) {
    if (current && prepareFromMemberList(*current)) exec();
}

// Starts with no member; one is chosen with the picker. The dialog is reused, so every label, date
// and price of the member before has to be wiped here.
bool ThyjfForm::prepareFromPaymentStatistics() {
    if (!prepare()) return false;
    Edit1->clear();
    for (QLabel *l : {Label17, Label18, Label19, Label20, Label21}) l->clear();
    Label22->setText(QStringLiteral("开卡0天后"));
    Label36->setText(QStringLiteral("开卡0天后"));
    Label23->setText(QStringLiteral("0"));
    Label37->setText(QStringLiteral("0"));
    OpenDate.clear();
    ExpiryDate.clear();
    MobilePhone.clear();
    CardPrice = 0;
    SpeedButton2->show();
    // Comes after the dates are cleared, so nothing of an earlier member enters it. With the
    // counts at 0 and no card it writes Label36 and Label37 anew.
    showCustomPreview();
    CallerMode = kCallerPaymentStatistics;
    return true;
}

void ThyjfForm::openFromPaymentStatistics() {
    if (prepareFromPaymentStatistics()) exec();
}

// Takes the member as the desk's panel shows him instead of reading his row. The right is checked
// first, and only then whether a member is shown; if either fails, the dialog does not open.
bool ThyjfForm::prepareFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    if (!prepare(desk.window()) || !desk.requireMember()) return false;
    const QString type = desk.shown(PanelField::Type);
    // The panel's texts are taken over as they stand, so no unit is added to balance and visits
    // here, unlike in fillFromMember.
    Edit1->setText(desk.shownCard());
    Label17->setText(desk.shown(PanelField::Name));
    Label18->setText(type);
    Label19->setText(desk.shown(PanelField::Balance));
    Label20->setText(desk.shown(PanelField::Remaining));
    Label21->setText(desk.shown(PanelField::Expiry));
    selectType(type);
    OpenDate = desk.shown(PanelField::Opened);
    ExpiryDate = desk.shown(PanelField::Expiry);
    MobilePhone = desk.shown(PanelField::Mobile);
    const CardTerms terms = lookupCardTerms(db(), type);
    // the panel does not show the member's own price
    CardPrice = wholeYuan(terms.price);
    // Needs the CardPrice set just above, which here is the price of the card type.
    showRenewalPreview(terms, true);
    showPresetFee(terms, false);
    showCustomPreview();
    SpeedButton2->hide();
    CallerMode = kCallerMainWindow;
    return true;
}

void ThyjfForm::openFromFrontDesk() {
    if (prepareFromFrontDesk()) exec();
}

void OpenPaymentFromFrontDesk() { hyjfForm->openFromFrontDesk(); }

// An unknown card returns false and leaves the form as it was. Otherwise amounts, counts and
// remarks go back to their starting values first, so that nothing typed for one member is booked
// to the next.
bool ThyjfForm::fillFromPicker(const QString &card) {
    const std::optional<Row> member = memberRow(db(), card);
    if (!member) return false;
    resetEntries();
    fillFromMember(*member, true);
    return true;
}

// ---- previews ----

void ThyjfForm::ComboBox1Change() { showRenewalPreview(lookupCardTerms(db(), ComboBox1->currentText()), true); }

// Ticking the box renews the expiry and the fee only; the visits stay as the last choice of type
// left them.
void ThyjfForm::CheckBox1Click() { showRenewalPreview(lookupCardTerms(db(), ComboBox1->currentText()), false); }

void ThyjfForm::SpeedButton1Click() {
    if (Panel1->isVisible()) {
        Panel1->hide();
        return;
    }
    // The position below is worked out from the panel's size, so the size must be settled first.
    Panel1->adjustSize();
    const int below = CheckBox1->geometry().bottom() + 4;
    // Centred, just under the box, but moved up when it would run past the page's end. On a page
    // 440 by 300, a panel 360 by 100 with below at 230 goes to 40, 200.
    Panel1->move(qMax(0, (RenewByCardTypePage->width() - Panel1->width()) / 2),
                 qMax(0, qMin(below, RenewByCardTypePage->height() - Panel1->height())));
    Panel1->show();
    // Lifts the panel above the fields it lies over, which are its siblings on the page.
    Panel1->raise();
}

// Leaving the picker without a choice keeps the present member and all that was typed.
void ThyjfForm::SpeedButton2Click() {
    if (xzjsrForm->pick(TxzjsrForm::PaymentCaller)) fillFromPicker(xzjsrForm->chosenCard());
}

// An emptied count turns back into 0 and is selected, so the next digit replaces it: typing 5
// gives 5 and not 05. The signal is blocked there so that setText does not call this handler again
// from within itself.
void ThyjfForm::CustomPreviewChange() {
    for (QLineEdit *e : {Edit4, Edit5})
        if (e->text().isEmpty()) {
            const QSignalBlocker b(e);
            e->setText(QStringLiteral("0"));
            e->selectAll();
        }
    showCustomPreview();
}

// ---- save ----

PaymentCommon ThyjfForm::common(const QComboBox *payMethod, const QLineEdit *remark) const {
    // What the three kinds of payment share. BitBtn1Click calls it without arguments for its first
    // check, so pay method and remark may be left at their defaults.
    PaymentCommon c;
    if (payMethod) c.payMethod = payMethod->currentText();
    if (remark) c.remark = remark->text();
    c.card = Edit1->text();
    c.name = Label17->text();
    c.memberType = Label18->text();
    // The dates are the ones the previews used, in the form the opener gave them, with an empty
    // text for a missing date.
    c.openDate = OpenDate;
    c.expiryDate = ExpiryDate;
    c.operatorName = OperatorName();
    c.now = Clock::now();
    c.smsOnTopUp = smsSession().SmsOnTopUp;
    c.smsLoginState = smsSession().SmsLoginState;
    return c;
}

// Shows a refusal; true when there was one.
bool ThyjfForm::refused(const Refusal &refusal) { return ui::refuse(refusal, this); }
bool ThyjfForm::refused(const QString &refusal) { return refused(Refusal::warning(refusal)); }

// When the plan asks for no prompt, base is left at the caller's value. A declined prompt returns
// false, which ends the save with nothing stored; base is written only after a confirmation.
bool ThyjfForm::promptConfirmed(const PaymentPlan &plan, const QString &typeName, double fee, ExpiryBase &base) {
    if (!plan.prompt) return true;
    if (!xftsForm->RenewalPrompt(Edit1->text().trimmed(), Label17->text(), Label18->text(), Label21->text(),
                                 typeName.trimmed(), fee, plan.remark, plan.cardDays))
        return false;
    base = xftsForm->chosenBase();
    return true;
}

// The plan is made before the fee is read, so it cannot depend on the fee. The checks then run
// left to right and stop at the first failure, and the prompt comes last because it shows the
// in.fee that readMoney fills in the same expression.
bool ThyjfForm::saveRenewalByType(PaymentOutcome &out) {
    RenewalByTypeInput in;
    in.common = common(ComboBox2, Edit2);
    // With nothing selected the type is passed as an empty text, so it is the plan that judges the
    // missing choice.
    in.newType = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText();
    in.changeLevel = CheckBox1->isChecked();
    const PaymentPlan plan = planRenewalByType(db(), in);
    if (refused(plan.refusal) ||
        !fieldsRead({{readMoney(QStringLiteral("交费金额"), CurrencyEdit1->text(), in.fee), CurrencyEdit1}}, this) ||
        !promptConfirmed(plan, in.newType, in.fee, in.base))
        return false;
    out = RenewByCardType(db(), in);
    return !refused(out.refusal);
}

bool ThyjfForm::saveCustomRenewal(PaymentOutcome &out) {
    CustomRenewalInput in;
    in.common = common(ComboBox4, Edit6);
    // Unlike the other two kinds, the fields are read before planning, so the plan already has the
    // days, the visits and the fee.
    if (!fieldsRead({{readCount(QStringLiteral("可用天数"), Edit4->text(), in.days), Edit4},
                     {readCount(QStringLiteral("可用次数"), Edit5->text(), in.visits), Edit5},
                     {readMoney(QStringLiteral("交费金额"), CurrencyEdit4->text(), in.fee), CurrencyEdit4}},
                    this))
        return false;
    const PaymentPlan plan = planCustomRenewal(db(), in);
    if (refused(plan.refusal)) return false;
    // The receipt prints the texts of these two fields, so a blank one that passed the reading is
    // shown as 0.
    for (QLineEdit *e : {Edit4, Edit5})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    // No new type is chosen on this tab, so the prompt names the member's present one.
    if (!promptConfirmed(plan, Label18->text(), in.fee, in.base)) return false;
    out = CustomRenewal(db(), in);
    return !refused(out.refusal);
}

// Keeps two sums apart: with 500 put on the card for 400 paid, credit is 500 and paid is 400. No
// prompt is asked for here, and the amounts are read only once the plan raises no objection.
bool ThyjfForm::saveTopUp(PaymentOutcome &out) {
    TopUpInput in;
    in.common = common(ComboBox3, Edit3);
    if (refused(planTopUp(db(), in).refusal) ||
        !fieldsRead({{readMoney(QStringLiteral("卡内存入金额"), CurrencyEdit2->text(), in.credit), CurrencyEdit2},
                     {readMoney(QStringLiteral("实际需要交费"), CurrencyEdit3->text(), in.paid), CurrencyEdit3}},
                    this))
        return false;
    out = StoredValueTopUp(db(), in);
    return !refused(out.refusal);
}

// Closes the list the payment was opened from, which refreshCaller reads again at the end. A new
// caller mode needs a case in both. The form holds its own copy of the member, so the steps in
// between do not miss the closed list.
void ThyjfForm::closeCallerDataset() {
    switch (CallerMode) {
    case kCallerMemberList: korvtDMForm->ADODS_hyxx->close(); break;
    case kCallerPaymentStatistics: korvtDMForm->ADOQ_hycz->close(); break;
    case kCallerMainWindow: korvtDMForm->ADOQ_hyczjl->close(); break;
    default: break;
    }
}

void ThyjfForm::writeBack(const PaymentOutcome &out) {
    // Done for every caller and before the receipt, since printReceipt takes the new expiry from
    // ExpiryDate.
    if (out.expiryWritten) ExpiryDate = out.expiry;
    if (CallerMode != kCallerMainWindow) return;
    FrontDesk &desk = frontDesk();
    // Only values the payment has written are replaced; the rest of the panel keeps its text.
    if (out.expiryWritten) desk.writeBack(PanelField::Expiry, out.expiry);
    if (out.typeWritten) desk.writeBack(PanelField::Type, out.type);
    if (out.visitsWritten) desk.writeBack(PanelField::Remaining, QString::number(out.visits) + QStringLiteral("次"));
    if (out.balanceWritten) desk.writeBack(PanelField::Balance, moneyLabel(out.balance));
}

// Fills the input alike for each kind and leaves it to receiptLabels to use the kind. Amount,
// discount and operator come from the outcome's row, not from the entry fields.
void ThyjfForm::printReceipt(PaymentKind kind, const PaymentOutcome &out) {
    const ClubInfo club = readClubInfo(db());
    ReceiptInput r;
    r.kind = kind;
    r.clubName = club.name;
    r.clubAddress = club.address;
    r.clubPhone = club.phone;
    r.card = Edit1->text().trimmed();
    r.name = Label17->text();
    // A renewal by card type may have changed the type, while Label18 still shows the one from
    // before the payment.
    r.type = kind == PaymentKind::RenewByCardType ? out.type : Label18->text();
    r.amount = out.row.amount;
    r.expiry = ExpiryDate;
    r.visitsText = Label23->text();
    r.days = Edit4->text();
    r.visits = Edit5->text();
    r.discount = out.row.discount;
    r.balance = out.balance;
    r.now = Clock::now();
    r.operatorName = out.row.operatorName;
    hyczdjreportForm->fill(receiptLabels(r));
    hyczdjreportForm->QuickRep1->Preview();
}

// Shows the payment where the dialog was opened. The statistics' own query is preferred to a plain
// open of the dataset, but it may be unset, hence the test.
void ThyjfForm::refreshCaller() {
    switch (CallerMode) {
    case kCallerMemberList:
        korvtDMForm->ADODS_hyxx->reopen();  // its filter and its reading on demand kept
        frontDesk().memberChanged(Edit1->text().trimmed());
        break;
    case kCallerPaymentStatistics:
        if (PaymentStatisticsQuery)
            PaymentStatisticsQuery();
        else
            korvtDMForm->ADOQ_hycz->open();
        break;
    case kCallerMainWindow: frontDesk().refreshGrid(MemberGrid::Payments); break;
    default: break;
    }
}

// The order is fixed: check, store, then report. A refusal, a declined prompt or a database error
// ends it early with the dialog still open and the entries kept.
void ThyjfForm::BitBtn1Click() {
    if (refused(paymentRefusal(common()))) return;
    PaymentOutcome out;
    bool saved = false;
    // Settled once from the open tab, so the save and the receipt agree on the kind.
    const PaymentKind kind = PageControl1->currentWidget() == RenewByCardTypePage ? PaymentKind::RenewByCardType
                             : PageControl1->currentWidget() == CustomRenewalPage ? PaymentKind::CustomRenewal
                                                                                  : PaymentKind::StoredValueTopUp;
    try {
        switch (kind) {
        case PaymentKind::RenewByCardType: saved = saveRenewalByType(out); break;
        case PaymentKind::CustomRenewal: saved = saveCustomRenewal(out); break;
        case PaymentKind::StoredValueTopUp: saved = saveTopUp(out); break;
        }
    } catch (const DbError &e) {
        ui::error(e.text, this);  // rolled back: nothing of the payment is stored
        return;
    }
    // The reason has already been shown, or the user declined the prompt, so nothing more is said
    // here.
    if (!saved) return;
    closeCallerDataset();
    // Must come before printReceipt, which prints the expiry set here.
    writeBack(out);
    // Uses the mobile number kept since the member was filled in, as no field of this form shows
    // it.
    SendAutoSms(SmsKind::Payment, smsSession().SmsOnTopUp, Label17->text(), Edit1->text().trimmed(),
                MobilePhone, out.smsAmount, false, this);
    printReceipt(kind, out);
    refreshCaller();
    accept();
}

}  // namespace yoga
