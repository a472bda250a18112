/*
 * Edits locker master data in one dialog with two modes: adding a numbered series or modifying a
 * single locker. prepareAdd() or prepareModify() runs before the dialog is shown; each calls
 * setMode() to switch captions, visible controls and input checks, then fills the fields. Saving
 * branches on the same mode and passes the text as typed to addLockerSeries() or changeLocker(),
 * which decide whether it is acceptable. After success the locker list is reloaded and the dialog
 * closes.
 */
#include "lockers/zjyg.h"

#include "data/db.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "lockers/lockersetup.h"
#include "lockers/ygsz.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace yoga {

TzjygForm *zjygForm = nullptr;

TzjygForm::TzjygForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zjygForm"));
    setWindowTitle(QStringLiteral("衣柜信息"));
    setModal(true);

    Label1 = ui::label(this, QStringLiteral("Label1"), QString());
    Label2 = ui::label(this, QStringLiteral("Label2"), QString());
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    CurrencyEdit1 = ui::edit(this, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    ComboBox1 = ui::dropDownList(this, QStringLiteral("ComboBox1"));
    // The order of kLockerStates fixes the indexes, so index 0 is 可用.
    ComboBox1->addItems(kLockerStates);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(Edit2, 0, 3);
    // prefix, deposit, state in one row: what is hidden gives its place to the next
    auto *row = new QHBoxLayout;
    auto *prefixCaption = new QLabel(QStringLiteral("编号前缀："), this);
    auto *stateCaption = new QLabel(QStringLiteral("状    态："), this);
    row->addWidget(prefixCaption);
    row->addWidget(Edit3, 1);
    row->addWidget(new QLabel(QStringLiteral("押    金："), this));
    row->addWidget(CurrencyEdit1, 1);
    row->addWidget(stateCaption);
    row->addWidget(ComboBox1, 1);
    // Each caption is kept with its field so that setMode() hides both together. The deposit is in
    // neither list because both modes use it.
    prefixControls = {prefixCaption, Edit3};
    stateControls = {stateCaption, ComboBox1};
    grid->addLayout(row, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("备    注："), this), 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1, 1, 3);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(460, 200);

    connect(BitBtn1, &QPushButton::clicked, this, &TzjygForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Edit1 and Edit2 change meaning with the mode: first and last number of a series, or number and
// name of one locker. The dialog is reused, so both directions must be set each time; a digit
// check left over from adding would stop a number such as A8 from being typed.
void TzjygForm::setMode(Mode mode) {
    AddMode = mode;
    const bool adding = mode == Adding;
    for (QWidget *w : prefixControls) w->setVisible(adding);
    for (QWidget *w : stateControls) w->setVisible(!adding);
    Label1->setText(adding ? QStringLiteral("起始编号：") : QStringLiteral("衣柜编号："));
    Label2->setText(adding ? QStringLiteral("结束编号：") : QStringLiteral("衣柜名称："));
    // the numbers of a series are digits; a locker's number and name are any text
    for (QLineEdit *e : {Edit1, Edit2})
        if (adding)
            ui::makeCountField(e);
        else
            e->setValidator(nullptr);
}

void TzjygForm::prepareAdd() {
    setMode(Adding);
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->clear();
    Memo1->clear();
    // The state box is hidden while adding, and its value is not part of the series input.
    ComboBox1->setCurrentIndex(0);
    CurrencyEdit1->setText(moneyText(0));
    // A series has no single locker to return to, so reopenAt() receives 0 after the save.
    RecordId = 0;
    ui::setOpeningFocus(this, Edit1);
}

void TzjygForm::prepareModify(const Row &locker) {
    setMode(Modifying);
    Edit1->setText(locker.str(QStringLiteral("衣柜编号")));
    Edit2->setText(locker.str(QStringLiteral("衣柜名称")));
    Edit3->clear();
    // A stored state outside kLockerStates makes findText() return -1, which leaves the box
    // without a selection and its currentText() empty.
    ComboBox1->setCurrentIndex(ComboBox1->findText(locker.str(QStringLiteral("状态"))));
    CurrencyEdit1->setText(moneyText(locker.real(QStringLiteral("押金"))));
    Memo1->setPlainText(locker.str(QStringLiteral("备注")));
    // The id, not the number, identifies the locker when saving, so changing A8 to B8 still
    // reaches the same record.
    RecordId = locker.integer(QStringLiteral("编号"));
    ui::setOpeningFocus(this, Edit1);
}

void TzjygForm::BitBtn1Click() {
    Db &db = korvtDMForm->mainADOC;
    Refusal refusal;
    if (AddMode == Adding) {
        // Writes the 0 that an empty number stands for into the field, so the user sees the value
        // used, even if the series is then refused.
        for (QLineEdit *e : {Edit1, Edit2})
            if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
        // The values are matched by position and are all strings, so a swapped pair would still
        // compile: start, end, prefix, deposit, remark.
        refusal = addLockerSeries(db, {Edit1->text(), Edit2->text(), Edit3->text(), CurrencyEdit1->text(),
                                       Memo1->toPlainText()});
    } else {
        // Also by position: id, number, name, deposit, state, remark.
        refusal = changeLocker(db, {RecordId, Edit1->text(), Edit2->text(), CurrencyEdit1->text(),
                                    ComboBox1->currentText(), Memo1->toPlainText()});
    }
    // A refusal leaves the dialog open with the input intact, and the list is not reloaded.
    if (ui::refuse(refusal, this)) return;
    ygszForm->reopenAt(RecordId);
    accept();
}

}  // namespace yoga
