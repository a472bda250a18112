/*
 * Renews a locker's current rental with a new end date and a fee. One dialog object serves both
 * the locker status window and the front desk: each opener obtains a Locker, calls prepare() and
 * then runs the dialog modally. prepare() has to come first, because saving relies on the caller,
 * locker id and card it stored. Saving hands the typed values to renewLocker(), and the outcome
 * that comes back feeds the front desk panel and the optional receipt.
 */
#include "lockers/ygxf.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "frontdesk/frontdesk.h"
#include "lockers/czygreport.h"
#include "lockers/lockerrental.h"
#include "lockers/lockersetup.h"
#include "lockers/xzyg.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TygxfForm *ygxfForm = nullptr;

namespace {
Db &db() { return korvtDMForm->mainADOC; }
// An invalid date gives an empty string, so a locker without an end date shows a blank 到期日期.
QString day(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

TygxfForm::TygxfForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ygxfForm"));
    setWindowTitle(QStringLiteral("衣柜续费"));
    setModal(true);

    auto *info = new QGroupBox(QStringLiteral("衣柜信息"), this);
    auto *gi = new QGridLayout(info);
    Label9 = ui::label(info, QStringLiteral("Label9"), QString());
    Label10 = ui::label(info, QStringLiteral("Label10"), QString());
    Label11 = ui::label(info, QStringLiteral("Label11"), QString());
    Label12 = ui::label(info, QStringLiteral("Label12"), QString());
    Label13 = ui::label(info, QStringLiteral("Label13"), QString());
    ui::addRow(gi, QStringLiteral("衣柜编号："), Label9);
    ui::addRow(gi, QStringLiteral("衣柜名称："), Label10);
    ui::addRow(gi, QStringLiteral("租用会员："), Label11);
    ui::addRow(gi, QStringLiteral("衣柜押金："), Label12);
    ui::addRow(gi, QStringLiteral("到期日期："), Label13);

    auto *fee = new QGroupBox(QStringLiteral("衣柜续费交费"), this);
    auto *gf = new QGridLayout(fee);
    DateEdit1 = ui::dateEdit(fee, QStringLiteral("DateEdit1"));
    CurrencyEdit1 = ui::edit(fee, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    Edit1 = ui::edit(fee, QStringLiteral("Edit1"));
    ui::addRow(gf, QStringLiteral("截止日期："), DateEdit1);
    ui::addRow(gf, QStringLiteral("续费金额："), CurrencyEdit1);
    ui::addRow(gf, QStringLiteral("备注信息："), Edit1);

    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("打印续费小票"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(info);
    lay->addWidget(fee);
    lay->addWidget(CheckBox1);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    connect(BitBtn1, &QPushButton::clicked, this, &TygxfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Reloads the shared dialog, so no date, fee or remark survives from the previous locker.
// CheckBox1 is not touched: the receipt choice carries over to the next opening.
void TygxfForm::prepare(Caller caller, const Locker &locker, const QString &name, const QString &renter) {
    CallerMode = caller;
    LockerId = locker.id;
    RentalId = locker.rentalId;
    // From the desk this is the card on the panel, which saving passes on as deskCard; from the
    // status window it is the card stored with the locker.
    MemberCard = caller == FromFrontDesk ? frontDesk().shownCard() : locker.card;
    Label9->setText(locker.number);
    Label10->setText(name);
    Label11->setText(renter);
    Label12->setText(moneyLabel(locker.deposit));
    Label13->setText(day(locker.expiry));
    // a locker set rented by hand has no end: the proposal counts from today
    ui::setDate(DateEdit1, proposedRenewalEnd(locker.expiry, Clock::today()));
    CurrencyEdit1->setText(moneyText(0));
    Edit1->clear();
    ui::setOpeningFocus(this, DateEdit1);
}

// A database error or a refusal returns before accept(), so the dialog stays open with everything
// typed still in it.
void TygxfForm::BitBtn1Click() {
    LockerRenewalInput in;
    in.lockerId = LockerId;
    // For the status window deskCard keeps its default value.
    if (CallerMode == FromFrontDesk) in.deskCard = MemberCard;
    in.newEnd = ui::dateOf(DateEdit1);
    in.fee = CurrencyEdit1->text();
    in.remark = Edit1->text();
    in.now = Clock::now();
    LockerChangeOutcome out;
    try {
        out = renewLocker(db(), in);
    } catch (const DbError &e) {
        ui::error(e.text, this);  // rolled back: nothing of the renewal is stored
        return;
    }
    if (ui::refuse(out.refusal, this)) return;
    // Tests the card, not the caller: a renewal from the status window also updates the panel when
    // that renter is shown there. The empty check keeps a locker without a card from matching an
    // empty shownCard().
    if (!out.locker.card.isEmpty() && out.locker.card == frontDesk().shownCard())
        frontDesk().writeBack(PanelField::LockerExpiry, day(out.newEnd));
    // Printed only once the renewal has succeeded, with fee and dates taken from the outcome
    // instead of the input fields.
    if (CheckBox1->isChecked())
        PrintLockerReceipt({LockerReceiptKind::Renewal, out.locker.number, Label10->text(), Label11->text(), MemberCard,
                            out.locker.deposit, out.fee, out.oldEnd, out.newEnd, {}, {}});
    accept();
}

// The state is checked on the row before the dialog opens, so a 可用 locker gets the warning and
// false at once.
bool RenewLockerFromStatus(const Row &row) {
    const Locker l = lockerOf(row);
    if (l.state != kLockerRented) {
        ui::refuse(Refusal::warning(kNotRentedNoRenewal), nullptr);
        return false;
    }
    ygxfForm->prepare(TygxfForm::FromStatusWindow, l, l.name, l.memberName);
    // Only accept() after a successful save gives Accepted; 退出 rejects, and the caller gets false.
    return ygxfForm->exec() == QDialog::Accepted;
}

// Without a locker it returns silently, since shownMembersLocker() has already told the user why.
// The name shown is built from the number: A8 appears as "A8衣柜".
void RenewLockerFromDesk() {
    const std::optional<Locker> l = shownMembersLocker();
    if (!l) return;
    ygxfForm->prepare(TygxfForm::FromFrontDesk, *l, l->number + QStringLiteral("衣柜"),
                      frontDesk().shown(PanelField::Name));
    ygxfForm->exec();
}

}  // namespace yoga
