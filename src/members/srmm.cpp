#include "members/srmm.h"

#include "data/korvtdm.h"
#include "data/lookups.h"
#include "frontdesk/frontdesk.h"
#include "members/cardpassword.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// The shared form that ask uses without a null check, so it has to be created before a card with a
// password is handled.
TsrmmForm *srmmForm = nullptr;

TsrmmForm::TsrmmForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("srmmForm"));
    setWindowTitle(QStringLiteral("请输入密码"));
    setModal(true);
    auto *group = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *grid = new QGridLayout(group);
    Label6 = ui::label(group, QStringLiteral("Label6"), {});
    Label7 = ui::label(group, QStringLiteral("Label7"), {});
    Label8 = ui::label(group, QStringLiteral("Label8"), {});
    Label9 = ui::label(group, QStringLiteral("Label9"), {});
    ui::addRow(grid, QStringLiteral("会员卡号："), Label6);
    ui::addRow(grid, QStringLiteral("会员姓名："), Label7);
    ui::addRow(grid, QStringLiteral("会员状态："), Label8);
    ui::addRow(grid, QStringLiteral("到期日期："), Label9);
    Edit1 = ui::passwordEdit(this, QStringLiteral("Edit1"));
    auto *entry = new QGridLayout;
    ui::addRow(entry, QStringLiteral("请输入密码："), Edit1);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn1->setDefault(true);  // Enter in the password field
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(entry);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(300, 220);
    connect(BitBtn1, &QPushButton::clicked, this, &TsrmmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TsrmmForm::prepare(const QString &card, const QString &name, const QString &state, const QString &expiry,
                        const QString &storedPassword) {
    Label6->setText(card);
    Label7->setText(name);
    Label8->setText(state);
    Label9->setText(expiry);
    Edit1->clear();
    Confirmed = false;
    ExpectedPassword = storedPassword;
    ui::setOpeningFocus(this, Edit1);
}

void TsrmmForm::BitBtn1Click() {
    // The card number is read back from Label6, so that label is input to the check and not just
    // display.
    if (!checkCardPassword(korvtDMForm->mainADOC, Label6->text(), ExpectedPassword, Edit1->text())) {
        ui::warning(QStringLiteral("会员密码不正确，请重新输入！"), this);
        // A wrong password keeps the dialog open for another try, with no limit on the number of
        // tries; only a match or cancelling ends it.
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    Confirmed = true;
    accept();
}

namespace {
bool ask(const QString &card, const QString &name, const QString &state, const QString &expiry,
         const QString &stored) {
    if (stored.isEmpty()) return true;
    srmmForm->prepare(card, name, state, expiry, stored);
    // Blocks until the dialog closes. The answer is taken from Confirmed, which only a matching
    // password sets, so cancelling or closing the window gives false.
    srmmForm->exec();
    return srmmForm->Confirmed;
}
}  // namespace

bool CardPasswordGiven(const Row &member) {
    return ask(member.str(QStringLiteral("会员卡号")), member.str(QStringLiteral("会员姓名")),
               member.str(QStringLiteral("会员状态")),
               member.date(QStringLiteral("到期日期")).toString(QStringLiteral("yyyy-MM-dd")),
               member.str(QStringLiteral("会员密码")));
}

bool ShownMemberPasswordGiven() {
    const FrontDesk &desk = frontDesk();
    // The panel supplies the values to display, but the password is read from the member's row at
    // the time of asking.
    const std::optional<Row> m = memberRow(korvtDMForm->mainADOC, desk.shownCard());
    return ask(desk.shownCard(), desk.shown(PanelField::Name), desk.shown(PanelField::State),
               desk.shown(PanelField::Expiry), m ? m->str(QStringLiteral("会员密码")) : QString());
}

}  // namespace yoga
