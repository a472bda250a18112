/*
 * Lets the operator find a member in a modal grid and keeps the chosen card number, name and type
 * for the window that asked. pick calls prepare, which opens the shared member dataset unfiltered
 * and forgets the last choice, then runs the dialog. Typing narrows the dataset through
 * Edit1Change, BitBtn1Click copies the current row, and done removes the filter and closes the
 * dataset however the dialog ends.
 */
#include "frontdesk/xzjsr.h"

#include "data/korvtdm.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TxzjsrForm *xzjsrForm = nullptr;

TxzjsrForm::TxzjsrForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xzjsrForm"));
    setWindowTitle(QStringLiteral("选择会员"));
    setModal(true);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{QStringLiteral("会员卡号"), 80},
                              {QStringLiteral("会员姓名"), 80},
                              {QStringLiteral("会员类型"), 80},
                              {QStringLiteral("加入时间"), 80},
                              {QStringLiteral("备注说明"), 160}});
    DBGrid1->bind(korvtDMForm->ADODS_jsrxx);
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("选中"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("输入会员卡号或名称：")));
    strip->addWidget(Edit1, 1);
    strip->addWidget(BitBtn1);
    strip->addWidget(BitBtn2);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(strip);
    setFixedSize(532, 366);
    connect(Edit1, &QLineEdit::textChanged, this, &TxzjsrForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzjsrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TxzjsrForm::BitBtn1Click);
}

bool TxzjsrForm::pick(Caller callerMode) {
    prepare(callerMode);
    return exec() == QDialog::Accepted;
}

void TxzjsrForm::prepare(Caller callerMode) {
    // Every member is listed, but only the rows on screen are read at once;
    // the search reads on as far as it must, so it still finds any member.
    korvtDMForm->ADODS_jsrxx->clearFilter();
    korvtDMForm->ADODS_jsrxx->open(Dataset::OnDemand);
    // Blocking the signals keeps clear from running Edit1Change when text is left from the last
    // search; the filter is already cleared above.
    Edit1->blockSignals(true);
    Edit1->clear();
    Edit1->blockSignals(false);
    CallerMode = callerMode;
    // The form keeps its fields between uses, so without these lines a cancelled dialog would
    // still report the previous member.
    card.clear();
    name.clear();
    type.clear();
    Edit1->setFocus();
}

void TxzjsrForm::Edit1Change() {
    Dataset *ds = korvtDMForm->ADODS_jsrxx;
    const QString text = Edit1->text().trimmed();
    // Text of spaces alone counts as no search and brings back the full list.
    if (text.isEmpty()) {
        ds->clearFilter();
        return;
    }
    // One match is enough: typing 12 keeps card 0123 as well as a member whose name contains 12.
    ds->setFilter(Condition::anyOf(
        {Condition::contains(QStringLiteral("会员卡号"), text), Condition::contains(QStringLiteral("会员姓名"), text)}));
}

void TxzjsrForm::BitBtn1Click() {
    Dataset *ds = korvtDMForm->ADODS_jsrxx;
    if (!ds->isOpen() || ds->empty()) return;
    const Row *r = DBGrid1->currentRecord();
    if (!r) return;
    // The values are copied before accept, because accept runs done, which closes the dataset the
    // row came from.
    card = r->str(QStringLiteral("会员卡号"));
    name = r->str(QStringLiteral("会员姓名"));
    type = r->str(QStringLiteral("会员类型"));
    accept();
}

void TxzjsrForm::done(int r) {
    korvtDMForm->ADODS_jsrxx->clearFilter();
    korvtDMForm->ADODS_jsrxx->close();
    QDialog::done(r);
}

}  // namespace yoga
