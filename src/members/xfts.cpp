/*
 * Asks which date a renewal counts from when the old expiry has passed, and shows the resulting
 * date for the choice. RenewalPrompt fills the labels, runs the dialog and returns whether it was
 * saved; afterwards the caller reads the choice through chosenBase or chosenExpiry. Only the date
 * beside the selected option is filled, the other label being cleared on each click.
 */
#include "members/xfts.h"

#include "data/clock.h"
#include "data/money.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace yoga {

TxftsForm *xftsForm = nullptr;

TxftsForm::TxftsForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xftsForm"));
    setWindowTitle(QStringLiteral("续费提示"));
    setModal(true);
    auto value = [this](const char *name) { return ui::label(this, QString::fromLatin1(name), QString()); };
    Label8 = value("Label8");
    Label9 = value("Label9");
    Label10 = value("Label10");
    Label11 = value("Label11");
    Label12 = value("Label12");
    Label13 = value("Label13");
    Label14 = value("Label14");
    Label17 = value("Label17");
    Label18 = value("Label18");
    // Both buttons have the dialog as parent, so Qt keeps them mutually exclusive without a button
    // group.
    RadioButton1 = new QRadioButton(QStringLiteral("在上一次的到期日期上累加天数"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("根据可用天数重新计算到期日期"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *group = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("会员卡号："), Label8);
    ui::addRow(grid, QStringLiteral("会员姓名："), Label9);
    ui::addRow(grid, QStringLiteral("会员等级："), Label10);
    ui::addRow(grid, QStringLiteral("到期日期："), Label11);
    ui::addRow(grid, QStringLiteral("续费类型："), Label12);
    ui::addRow(grid, QStringLiteral("续费金额："), Label13);
    ui::addRow(grid, QStringLiteral("其它说明："), Label14);
    auto *dates = new QGridLayout;
    ui::addRow(dates, QStringLiteral("新的到期日期是："), Label17);
    ui::addRow(dates, QStringLiteral("新的到期日期是："), Label18);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addWidget(RadioButton1);
    lay->addWidget(RadioButton2);
    lay->addLayout(dates);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    RadioButton1->setChecked(true);

    // Connected to clicked, which fires on user action only. Setting a button from code does not
    // run these slots.
    connect(RadioButton1, &QRadioButton::clicked, this, &TxftsForm::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TxftsForm::RadioButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TxftsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TxftsForm::BitBtn2Click);
    ui::enterMovesFocus(this);
}

// Each run starts from the old expiry as base, whatever was chosen the last time the form was
// open.
bool TxftsForm::RenewalPrompt(const QString &card, const QString &name, const QString &currentType,
                              const QString &oldExpiry, const QString &typeName, double fee, const QString &remark,
                              int cardDays) {
    Label8->setText(card);
    Label9->setText(name);
    Label10->setText(currentType);
    Label11->setText(oldExpiry);
    Label12->setText(typeName);
    Label13->setText(moneyLabel(fee));
    Label14->setText(remark);
    CardDays = cardDays;
    // The first date is filled by hand, since the setChecked call below does not trigger
    // RadioButton1Click.
    Label17->setText(addDaysText(oldExpiry, CardDays));
    Label18->clear();
    RadioButton1->setChecked(true);
    // Reset before the dialog runs, so that closing it with Escape, which bypasses BitBtn2Click,
    // also counts as not confirmed.
    Confirmed = 0;
    exec();
    return Confirmed == 1;
}

// Gives the base in the form the renewal inputs take. The saves work out the date from it
// themselves and do not read the label.
ExpiryBase TxftsForm::chosenBase() const {
    return RadioButton1->isChecked() ? ExpiryBase::OldExpiry : ExpiryBase::Today;
}

// Reads the label of the selected option, the one that holds a date. It is empty when addDaysText
// could not work the date out.
QString TxftsForm::chosenExpiry() const { return RadioButton1->isChecked() ? Label17->text() : Label18->text(); }

void TxftsForm::RadioButton1Click() {
    Label18->clear();
    // Starts again from the old expiry in Label11, not from the last result, so switching back and
    // forth does not add the days twice.
    Label17->setText(addDaysText(Label11->text(), CardDays));
}

void TxftsForm::RadioButton2Click() {
    Label17->clear();
    // For 30 days on 2024-04-10 this shows 2024-05-10, however long ago the card expired.
    Label18->setText(addDaysText(Clock::today().toString(QStringLiteral("yyyy-MM-dd")), CardDays));
}

void TxftsForm::BitBtn1Click() {
    Confirmed = 1;
    accept();
}

void TxftsForm::BitBtn2Click() {
    Confirmed = 0;
    reject();
}

}  // namespace yoga
