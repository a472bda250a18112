/*
 * Runs the purchase window, one long-lived dialog that is reset for each opening and reached from
 * either the front desk or the hub. An opener checks the right, clears the fields, fills or
 * empties the member box, and records itself in CallerMode before exec shows the window. While it
 * is open, edits to price and number recompute the total shown, and choosing an item fetches its
 * price. Saving passes the raw fields to buyLessonPackage, which does all the checking, and then
 * refreshes the views that show the purchase. The record grid reads a query held by korvtDMForm,
 * opened per card and closed when the window hides.
 */
#include "coaching/gmsj.h"

#include "access/guard.h"
#include "access/session.h"
#include "coaching/sjgl.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "frontdesk/frontdesk.h"
#include "frontdesk/xzjsr.h"
#include "staff/staff.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

// Must point to a window before either opener at the end runs, as they use it unchecked.
TgmsjForm *gmsjForm = nullptr;

namespace {
// Looks up korvtDMForm at each call, so nothing here depends on it being set during static
// initialization.
Db &db() { return korvtDMForm->mainADOC; }
}  // namespace

TgmsjForm::TgmsjForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gmsjForm"));
    setWindowTitle(QStringLiteral("购买私教"));
    setModal(true);
    QGroupBox *memberGroup = member.build(this, QStringLiteral("SpeedButton2"));
    // These pointers are aliases of the box's own controls and can be copied only after build has
    // created them.
    Edit1 = member.Edit1;
    SpeedButton2 = member.picker;
    Label12 = member.Label12, Label13 = member.Label13, Label14 = member.Label14;
    Label15 = member.Label15, Label16 = member.Label16;

    auto *purchase = new QGroupBox(QStringLiteral("购买私教"), this);
    ComboBox1 = ui::dropDownList(purchase, QStringLiteral("ComboBox1"));
    ComboBox2 = ui::dropDownList(purchase, QStringLiteral("ComboBox2"));
    CurrencyEdit1 = ui::edit(purchase, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    Edit2 = ui::edit(purchase, QStringLiteral("Edit2"));
    ui::makeCountField(Edit2);
    CheckBox1 = ui::checkBox(purchase, QStringLiteral("CheckBox1"), QStringLiteral("赠送"));
    DateEdit1 = ui::dateEdit(purchase, QStringLiteral("DateEdit1"));
    // The validity date may stay empty, which saves a package that never expires; the purchase
    // date has no such option.
    DateEdit2 = ui::dateEdit(purchase, QStringLiteral("DateEdit2"), ui::EmptyDate::Allowed);
    Edit3 = ui::edit(purchase, QStringLiteral("Edit3"));
    Label20 = ui::label(purchase, QStringLiteral("Label20"), QString());
    Label20->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto *grid = new QGridLayout(purchase);
    ui::addRow(grid, QStringLiteral("教练姓名："), ComboBox1);
    ui::addRow(grid, QStringLiteral("项目名称："), ComboBox2);
    ui::addRow(grid, QStringLiteral("单价："), CurrencyEdit1);
    auto *numberRow = new QHBoxLayout;
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->addWidget(Edit2, 1);
    numberRow->addWidget(CheckBox1);
    auto *numberBox = new QWidget(purchase);
    numberBox->setLayout(numberRow);
    ui::addRow(grid, QStringLiteral("数量："), numberBox);
    ui::addRow(grid, QStringLiteral("购买日期："), DateEdit1);
    ui::addRow(grid, QStringLiteral("有效日期："), DateEdit2);
    ui::addRow(grid, QStringLiteral("备注信息："), Edit3);
    ui::addRow(grid, QStringLiteral("总计金额："), Label20);

    auto *records = new QGroupBox(QStringLiteral("购买记录"), this);
    DBGrid1 = new ui::DBGrid(records, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("购买日期"), 65},
                              {QStringLiteral("教练姓名"), 60},
                              {QStringLiteral("单价"), 45},
                              {QStringLiteral("数量"), 45},
                              {QStringLiteral("总金额"), 45},
                              {QStringLiteral("状态"), 50},
                              {QStringLiteral("备注"), 75},
                              {QStringLiteral("操作员"), 60}});
    DBGrid1->bind(korvtDMForm->ADOQ_gmjl);
    auto *recordsLay = new QVBoxLayout(records);
    recordsLay->addWidget(DBGrid1);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    auto *left = new QVBoxLayout;
    left->addWidget(memberGroup);
    left->addWidget(purchase);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(records, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(820, 470);

    connect(SpeedButton2, &QToolButton::clicked, this, &TgmsjForm::SpeedButton2Click);
    // activated fires only on a choice by the user, so the list resets in prepare don't trigger a
    // price lookup.
    connect(ComboBox2, &QComboBox::activated, this, &TgmsjForm::ComboBox2Change);
    // textChanged also fires on setText, so a price filled in by ComboBox2Change updates the total
    // without a further call.
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TgmsjForm::showTotal);
    connect(Edit2, &QLineEdit::textChanged, this, &TgmsjForm::showTotal);
    connect(BitBtn1, &QPushButton::clicked, this, &TgmsjForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// The right comes first, so a refused opening leaves the fields and lists untouched.
bool TgmsjForm::prepare(QWidget *opener) {
    // buying a package has its own right, from the desk and from the hub alike
    if (!CheckPermission(QStringLiteral("购买私教"), opener)) return false;
    ComboBox1->clear();
    ComboBox1->addItems(coachNames(db()));
    // Filling an empty combo box selects its first entry. Undoing that makes the user choose a
    // coach, since buyLessonPackage refuses an empty one.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->clear();
    ComboBox2->addItems(coachingItemNames(db()));
    // An item may remain unchosen; the package is then stored with an empty item name.
    ComboBox2->setCurrentIndex(-1);
    Edit2->setText(QStringLiteral("0"));
    Edit3->clear();
    CurrencyEdit1->setText(moneyText(0));
    ui::setDate(DateEdit1, Clock::today());
    // An invalid date empties the field.
    ui::setDate(DateEdit2, QDate());
    CheckBox1->setChecked(false);
    // Set directly because setText emits nothing when the text is unchanged, so showTotal may not
    // have run.
    Label20->setText(moneyLabel(0));
    return true;
}

bool TgmsjForm::prepareFromFrontDesk() {
    // The order matters: without the right, the desk isn't asked for a member at all.
    if (!prepare(frontDesk().window()) || !frontDesk().requireMember()) return false;
    member.fillFromDesk(db());
    showRecords(member.card());
    // The desk has already fixed the member, so there is nothing to pick. The dialog is reused,
    // which is why prepareFromHub has to show the button again.
    SpeedButton2->hide();
    CallerMode = FromFrontDesk;
    return true;
}

bool TgmsjForm::prepareFromHub() {
    if (!prepare(sjglForm)) return false;
    member.clear();
    // No member is chosen yet; the query opens with this card until fillFromPicker reopens it for
    // the one picked.
    showRecords(DummyCardNumber);
    SpeedButton2->show();
    CallerMode = FromHub;
    return true;
}

// The card is set before the query opens, so the rows are those of the member in the box. Call it
// whenever that member changes.
void TgmsjForm::showRecords(const QString &card) {
    korvtDMForm->ADOQ_gmjl->setParam(QStringLiteral("hykh"), card);
    korvtDMForm->ADOQ_gmjl->open();
    DBGrid1->applyLayout();
}

bool TgmsjForm::fillFromPicker(const QString &card) {
    // A failed fill changes nothing in the box, and returning here keeps the grid on the same
    // member as well.
    if (!member.fillFromCard(db(), card)) return false;
    showRecords(member.card());
    return true;
}

void TgmsjForm::SpeedButton2Click() {
    // Leaving the picker without a choice keeps the current member.
    if (xzjsrForm->pick(TxzjsrForm::CoachingPurchaseCaller)) fillFromPicker(xzjsrForm->chosenCard());
}

void TgmsjForm::ComboBox2Change() {
    // An unknown name leaves the price as it is. The fetched price is only a proposal: the user
    // may overwrite it, and the text in the field is what gets saved.
    if (const std::optional<double> price = coachingItemPrice(db(), ComboBox2->currentText()))
        CurrencyEdit1->setText(moneyText(*price));
}

void TgmsjForm::showTotal() {
    // Deleting the last digit would leave no number. Writing "0" fires textChanged and runs this
    // method again, and that nested call finds text and sets the label, so the outer one can stop.
    if (Edit2->text().isEmpty()) {
        Edit2->setText(QStringLiteral("0"));
        Edit2->selectAll();  // what is typed next replaces it
        return;            // setText has shown the total
    }
    int number = 0;
    double price = 0;
    // If either text doesn't parse, the price becomes 0 and so does the total shown, with no
    // message while typing. Otherwise 10 lessons at 150 show 1500.
    if (!parseCount(Edit2->text(), number) || !parseMoney(CurrencyEdit1->text(), price)) price = 0;
    Label20->setText(moneyLabel(double(number) * price));
}

// Texts are passed on unparsed and untrimmed; buyLessonPackage parses them and names the faulty
// control. An empty validity date arrives as an invalid QDate.
PackageInput TgmsjForm::input() const {
    PackageInput in;
    in.card = Edit1->text();
    in.coach = ComboBox1->currentText();
    in.item = ComboBox2->currentText();
    in.price = CurrencyEdit1->text();
    in.number = Edit2->text();
    in.gift = CheckBox1->isChecked();
    in.purchased = ui::dateOf(DateEdit1);
    in.validUntil = ui::dateOf(DateEdit2);
    in.remark = Edit3->text();
    in.operatorName = OperatorName();
    return in;
}

void TgmsjForm::BitBtn1Click() {
    const PackageOutcome out = buyLessonPackage(db(), input());
    // After a refusal the window stays open with the input intact, and no view is refreshed.
    if (ui::refuse(out.refusal, this)) return;
    const QString card = member.card();
    // The hub is refreshed only when it opened this window.
    if (CallerMode == FromHub) sjglForm->refreshAfterPurchase();
    // From the desk its balance grid follows; from the hub only when it shows him.
    if (CallerMode == FromFrontDesk || frontDesk().shownCard() == card)
        frontDesk().refreshGrid(MemberGrid::CoachingPackages);
    accept();
}

// Saving and leaving both hide the dialog, so closing the query here covers both ways out.
void TgmsjForm::hideEvent(QHideEvent *e) {
    korvtDMForm->ADOQ_gmjl->close();
    QDialog::hideEvent(e);
}

void OpenPurchaseFromFrontDesk() {
    // exec blocks until the window closes; a refused preparation never shows it.
    if (gmsjForm->prepareFromFrontDesk()) gmsjForm->exec();
}

void openPurchaseFromHub() {
    if (gmsjForm->prepareFromHub()) gmsjForm->exec();
}

}  // namespace yoga
