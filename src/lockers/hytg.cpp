/*
 * Confirms and carries out the return of a rented locker, opened either from the status window or
 * from the front desk. Each opener finds the locker, hands it to prepare and runs the modal
 * dialog; the confirm button then calls returnLocker with the kept id and, if the renter is the
 * member shown at the front desk, clears the locker from the panel. A refusal or database error
 * keeps the dialog open.
 */
#include "lockers/hytg.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "frontdesk/frontdesk.h"
#include "lockers/lockerrental.h"
#include "lockers/lockersetup.h"
#include "lockers/xzyg.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

ThytgForm *hytgForm = nullptr;

ThytgForm::ThytgForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hytgForm"));
    setWindowTitle(QStringLiteral("会员衣柜退柜"));
    setModal(true);
    auto *info = new QGroupBox(QStringLiteral("衣柜信息"), this);
    auto *g = new QGridLayout(info);
    Label6 = ui::label(info, QStringLiteral("Label6"), QString());
    Label7 = ui::label(info, QStringLiteral("Label7"), QString());
    Label8 = ui::label(info, QStringLiteral("Label8"), QString());
    Label9 = ui::label(info, QStringLiteral("Label9"), QString());
    Label10 = ui::label(info, QStringLiteral("Label10"), QString());
    Label10->setWordWrap(true);
    ui::addRow(g, QStringLiteral("衣柜编号："), Label6);
    ui::addRow(g, QStringLiteral("衣柜名称："), Label7);
    ui::addRow(g, QStringLiteral("衣柜押金："), Label8);
    ui::addRow(g, QStringLiteral("租用会员："), Label9);
    ui::addRow(g, QStringLiteral("备注信息："), Label10);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("退柜"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(info);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(320, 200);
    connect(BitBtn1, &QPushButton::clicked, this, &ThytgForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ThytgForm::prepare(Caller caller, const Locker &locker, const QString &name, const QString &renter) {
    CallerMode = caller;
    LockerId = locker.id;
    // Only the desk's card is checked later, as the card that must still rent the locker. For the
    // status window this is the locker row's own card.
    MemberCard = caller == FromFrontDesk ? frontDesk().shownCard() : locker.card;
    Label6->setText(locker.number);
    Label7->setText(name);
    Label8->setText(moneyLabel(locker.deposit));
    Label9->setText(renter);
    Label10->setText(locker.remark);
}

void ThytgForm::BitBtn1Click() {
    LockerReturnInput in;
    in.lockerId = LockerId;
    // An empty deskCard makes returnLocker skip the renter check, so the status window can return
    // a locker whoever rents it.
    if (CallerMode == FromFrontDesk) in.deskCard = MemberCard;
    in.now = Clock::now();
    LockerChangeOutcome out;
    try {
        out = returnLocker(korvtDMForm->mainADOC, in);
    } catch (const DbError &e) {
        ui::error(e.text, this);  // rolled back: the locker is still rented
        return;
    }
    if (ui::refuse(out.refusal, this)) return;
    // out.locker holds the row as read before the return, so its card is still the renter's.
    // Without the empty test, a locker with no renter would match an empty desk card.
    if (!out.locker.card.isEmpty() && out.locker.card == frontDesk().shownCard()) {
        frontDesk().writeBack(PanelField::Locker, QString());
        frontDesk().writeBack(PanelField::LockerExpiry, QString());
    }
    accept();
}

bool ReturnLockerFromStatus(const Row &row) {
    const Locker l = lockerOf(row);
    if (l.state != kLockerRented) {
        ui::refuse(Refusal::warning(kNotRentedNoReturn), nullptr);
        return false;
    }
    hytgForm->prepare(ThytgForm::FromStatusWindow, l, l.name, renterName(korvtDMForm->mainADOC, l));
    return hytgForm->exec() == QDialog::Accepted;
}

void ReturnLockerFromDesk() {
    const std::optional<Locker> l = shownMembersLocker();
    if (!l) return;
    // The name line is built from the number, so locker 12 shows as 12衣柜.
    hytgForm->prepare(ThytgForm::FromFrontDesk, *l, l->number + QStringLiteral("衣柜"),
                      frontDesk().shown(PanelField::Name));
    // The result isn't needed, since the confirm button has already cleared the panel.
    hytgForm->exec();
}

}  // namespace yoga
