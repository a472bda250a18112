/*
 * Runs the modal dialog that rents one locker long-term to a picked member. rentOut loads the
 * locker row, resets the fields and blocks in exec; the picker fills in card, name and type; the
 * confirm button passes the raw input to rentLocker, which checks and stores it. A refusal or
 * database error leaves the dialog open for another try, while success updates the front desk,
 * prints a receipt if ticked and closes with Accepted. The locker's id and deposit are kept from
 * rentOut on, so it has to run first.
 */
#include "lockers/czyg.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "frontdesk/xzjsr.h"
#include "lockers/czygreport.h"
#include "lockers/lockerrental.h"
#include "lockers/xzyg.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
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

TczygForm *czygForm = nullptr;

TczygForm::TczygForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("czygForm"));
    setWindowTitle(QStringLiteral("出租衣柜"));
    setModal(true);

    auto *member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *gm = new QGridLayout(member);
    Edit1 = ui::edit(member, QStringLiteral("Edit1"));
    SpeedButton1 = new QToolButton(member);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("查找会员"));
    Label4 = ui::label(member, QStringLiteral("Label4"), QString());
    Label5 = ui::label(member, QStringLiteral("Label5"), QString());
    auto *card = new QHBoxLayout;
    card->addWidget(Edit1, 1);
    card->addWidget(SpeedButton1);
    gm->addWidget(new QLabel(QStringLiteral("会员卡号：")), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    gm->addLayout(card, 0, 1);
    // Label4 also tells BitBtn1Click whether a member was picked, so it must stay empty until the
    // picker fills it.
    ui::addRow(gm, QStringLiteral("会员姓名："), Label4);
    ui::addRow(gm, QStringLiteral("会员类型："), Label5);

    auto *locker = new QGroupBox(QStringLiteral("衣柜信息"), this);
    auto *gl = new QGridLayout(locker);
    Label14 = ui::label(locker, QStringLiteral("Label14"), QString());
    Label15 = ui::label(locker, QStringLiteral("Label15"), QString());
    Label16 = ui::label(locker, QStringLiteral("Label16"), QString());
    Label17 = ui::label(locker, QStringLiteral("Label17"), QString());
    Label17->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    DateEdit1 = ui::dateEdit(locker, QStringLiteral("DateEdit1"));
    DateEdit2 = ui::dateEdit(locker, QStringLiteral("DateEdit2"));
    CurrencyEdit1 = ui::edit(locker, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    Edit2 = ui::edit(locker, QStringLiteral("Edit2"));
    ui::addRow(gl, QStringLiteral("衣柜编号："), Label14);
    ui::addRow(gl, QStringLiteral("衣柜名称："), Label15);
    ui::addRow(gl, QStringLiteral("衣柜押金："), Label16);
    ui::addRow(gl, QStringLiteral("起始日期："), DateEdit1);
    ui::addRow(gl, QStringLiteral("结束日期："), DateEdit2);
    ui::addRow(gl, QStringLiteral("租金："), CurrencyEdit1);
    ui::addRow(gl, QStringLiteral("金额合计："), Label17);
    ui::addRow(gl, QStringLiteral("备    注："), Edit2);

    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("打印出租小票"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(member);
    lay->addWidget(locker);
    lay->addWidget(CheckBox1);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    connect(SpeedButton1, &QToolButton::clicked, this, &TczygForm::SpeedButton1Click);
    // setText emits this signal too, so rentOut sets the deposit before it touches the rent field.
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TczygForm::showTotal);
    connect(BitBtn1, &QPushButton::clicked, this, &TczygForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

bool TczygForm::rentOut(const Row &row) {
    const Locker l = lockerOf(row);
    lockerId = l.id;
    deposit = l.deposit;
    Label14->setText(l.number);
    Label15->setText(l.name);
    Label16->setText(moneyLabel(deposit));
    ui::setDate(DateEdit1, Clock::today());
    // The default period is 30 days: opened on 1 March, it proposes 31 March.
    ui::setDate(DateEdit2, Clock::today().addDays(30));
    CurrencyEdit1->setText(moneyText(0));
    for (QLineEdit *e : {Edit1, Edit2}) e->clear();
    // Undoes the lock that an earlier pick put on the card field.
    Edit1->setReadOnly(false);
    Label4->clear();
    Label5->clear();
    // textChanged stays silent when the rent text was already the same, so the total for the new
    // deposit is drawn here explicitly.
    showTotal();
    ui::setOpeningFocus(this, Edit1);
    return exec() == QDialog::Accepted;
}

// Text that doesn't parse as an amount counts as zero rent, so the deposit shows alone; with a
// deposit of 100, a rent of 50 gives 150. This is display only, as rentLocker reads the typed text
// itself.
void TczygForm::showTotal() {
    double rent = 0;
    if (!parseMoney(CurrencyEdit1->text(), rent)) rent = 0;
    Label17->setText(moneyLabel(deposit + rent));
}

void TczygForm::SpeedButton1Click() {
    // When pick returns false, the member chosen before stays, if there was one.
    if (!xzjsrForm->pick(TxzjsrForm::LockerRentalCaller)) return;
    Edit1->setText(xzjsrForm->chosenCard());
    // From here the card can't drift from the name and type beside it; a different member takes
    // another pick.
    Edit1->setReadOnly(true);
    Label4->setText(xzjsrForm->chosenName());
    Label5->setText(xzjsrForm->chosenType());
}

void TczygForm::BitBtn1Click() {
    // the member comes from the picker: a typed card without a pick is no choice
    const RentalInput in{lockerId,
                         Label4->text().isEmpty() ? QString() : Edit1->text(),
                         RentalKind::LongTerm,
                         ui::dateOf(DateEdit1),
                         ui::dateOf(DateEdit2),
                         CurrencyEdit1->text(),
                         Edit2->text(),
                         Clock::now()};
    RentalOutcome out;
    try {
        out = rentLocker(korvtDMForm->mainADOC, in);
    } catch (const DbError &e) {
        ui::error(e.text, this);  // rolled back: nothing of the rental is stored
        return;
    }
    if (ui::refuse(out.refusal, this)) return;
    // Reached only once the rental is committed, so the desk and the receipt show stored values.
    showRentalOnDesk(out);
    // The two empty values at the end are the club's phone and address, which PrintLockerReceipt
    // fills in.
    if (CheckBox1->isChecked())
        PrintLockerReceipt({LockerReceiptKind::LongTermRental, out.locker, out.lockerName, out.name, out.card,
                            out.deposit, out.rent, out.start, out.end, {}, {}});
    accept();
}

}  // namespace yoga
