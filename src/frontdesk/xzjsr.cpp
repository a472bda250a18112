/*
 * Runs a modal search over the data module's ADODS_jsrxx and keeps the card number, name and type
 * of the row chosen. pick() resets everything through prepare() and then waits in exec(); typing
 * narrows the dataset by a filter. Enter, the button and a double-click all end in BitBtn1Click,
 * which copies the row and accepts. done() then drops the filter and closes the dataset, so the
 * opener takes the choice from the copied texts, not from the list.
 */
#include "frontdesk/xzjsr.h"

#include "data/korvtdm.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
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
    // The grid is tied to the data module's dataset here, so korvtDMForm must exist before this
    // form is built.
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
    ui::setOpeningFocus(this, Edit1);
    connect(Edit1, &QLineEdit::textChanged, this, &TxzjsrForm::Edit1Change);
    connect(Edit1, &QLineEdit::returnPressed, this, &TxzjsrForm::Edit1Enter);
    DBGrid1->installEventFilter(this);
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
    // With signals on, clearing a leftover search would run Edit1Change and clear the filter again
    // on the list just opened.
    Edit1->blockSignals(true);
    Edit1->clear();
    Edit1->blockSignals(false);
    CallerMode = callerMode;
    // An earlier choice is forgotten, so after a cancel the three texts are empty instead of
    // naming the previous member.
    card.clear();
    name.clear();
    type.clear();
}

void TxzjsrForm::Edit1Change() {
    Dataset *ds = korvtDMForm->ADODS_jsrxx;
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) {
        ds->clearFilter();
        return;
    }
    // Either column is enough: "12" keeps card 0012 and also a member with 12 in the name. The
    // text is trimmed first, so a search of spaces alone lists everyone.
    ds->setFilter(Condition::anyOf(
        {Condition::contains(QStringLiteral("会员卡号"), text), Condition::contains(QStringLiteral("会员姓名"), text)}));
}

void TxzjsrForm::Edit1Enter() {
    Dataset *ds = korvtDMForm->ADODS_jsrxx;
    if (!ds->isOpen()) return;
    // one match is chosen; to know there is no second, read on until one shows or the list ends
    while (ds->rowCount() < 2 && ds->canFetchMore()) ds->fetchMore();
    if (ds->rowCount() == 0) return;
    // BitBtn1Click takes the grid's current record and does nothing without one, so a row has to
    // be selected before a single match can be chosen.
    if (!DBGrid1->currentRecord()) DBGrid1->selectRecord(0);
    if (ds->rowCount() == 1)
        BitBtn1Click();
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);  // several: chosen in the list
}

bool TxzjsrForm::eventFilter(QObject *obj, QEvent *ev) {
    // Enter in the list chooses its row, as a double-click does
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn1Click();
            // The key ends here; passed on, it would reach the grid's own handling after the
            // dialog has already been accepted.
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TxzjsrForm::BitBtn1Click() {
    Dataset *ds = korvtDMForm->ADODS_jsrxx;
    if (!ds->isOpen() || ds->empty()) return;
    const Row *r = DBGrid1->currentRecord();
    if (!r) return;
    // The texts are copied before accept(), because accept() runs done(), which closes the dataset
    // this row belongs to.
    card = r->str(QStringLiteral("会员卡号"));
    name = r->str(QStringLiteral("会员姓名"));
    type = r->str(QStringLiteral("会员类型"));
    accept();
}

// accept() and reject() both come through here, so the dataset is left closed and unfiltered
// whether or not a member was chosen.
void TxzjsrForm::done(int r) {
    korvtDMForm->ADODS_jsrxx->clearFilter();
    korvtDMForm->ADODS_jsrxx->close();
    QDialog::done(r);
}

}  // namespace yoga
