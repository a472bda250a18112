/*
 * Edits the row of other settings: two money rates, five counts and two switches. The opener fills
 * the window with load(), stores who asked for it in CallerMode and runs it modally. Saving hands
 * the typed texts to saveOtherSettings; once they are accepted, the stored values go on to the
 * points dialog, if that was the caller, and to the front desk. The window is reused through
 * qtszForm, so load() has to run before it is shown, or it would still hold the texts of its last
 * use.
 */
#include "settings/qtsz.h"

#include "access/guard.h"
#include "access/permissions.h"
#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TqtszForm *qtszForm = nullptr;

TqtszForm::TqtszForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qtszForm"));
    setWindowTitle(QStringLiteral("其它设置"));
    setModal(true);

    CurrencyEdit1 = ui::edit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = ui::edit(this, QStringLiteral("CurrencyEdit2"));
    for (QLineEdit *e : {CurrencyEdit1, CurrencyEdit2}) ui::makeMoneyField(e);
    // Holds the addresses of the members, not their values, because the loop assigns the pointers
    // themselves. The names follow the index: i = 2 creates Edit3.
    QLineEdit **counts[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 5; ++i) {
        *counts[i] = ui::edit(this, QStringLiteral("Edit%1").arg(i + 1));
        ui::makeCountField(*counts[i]);
        (*counts[i])->setFixedWidth(60);
    }
    for (QLineEdit *e : {CurrencyEdit1, CurrencyEdit2}) e->setFixedWidth(80);
    CheckBox1 = ui::checkBox(this, QStringLiteral("CheckBox1"), QStringLiteral("系统运行时显示每日提醒窗口"));
    CheckBox2 = ui::checkBox(this, QStringLiteral("CheckBox2"), QStringLiteral("无人值守状态"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    // Each line: caption, field, caption (and a second field where the line has one).
    auto *lines = new QVBoxLayout;
    // The stretch at the end of a row takes the spare width, so the captions and fields stay
    // together at the left.
    auto line = [lines](std::initializer_list<QWidget *> parts) {
        auto *row = new QHBoxLayout;
        for (QWidget *w : parts) row->addWidget(w);
        row->addStretch();
        lines->addLayout(row);
    };
    auto text = [this](const QString &t) { return new QLabel(t, this); };
    line({text(QStringLiteral("会员交费")), CurrencyEdit1, text(QStringLiteral("元介绍人积一分"))});
    line({text(QStringLiteral("会员消费")), CurrencyEdit2, text(QStringLiteral("元积一分"))});
    line({text(QStringLiteral("使    用")), Edit1, text(QStringLiteral("积分可兑换")), Edit2, text(QStringLiteral("天会籍"))});
    line({text(QStringLiteral("衣柜到期提前")), Edit3, text(QStringLiteral("天提醒"))});
    line({text(QStringLiteral("会员到期提前")), Edit4, text(QStringLiteral("天提醒"))});
    line({text(QStringLiteral("会员生日提前")), Edit5, text(QStringLiteral("天提醒"))});
    line({CheckBox1});
    line({CheckBox2, text(QStringLiteral("(会员刷卡后自动登记)"))});

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(lines);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    connect(BitBtn1, &QPushButton::clicked, this, &TqtszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// With no row in the table the fields show the defaults of OtherSettings. The values are held in
// s, so the dataset can be closed before the fields are filled.
void TqtszForm::load() {
    Dataset *ds = korvtDMForm->ADODS_qtsz;
    ds->open();
    const OtherSettings s = ds->empty() ? OtherSettings{} : otherSettingsFromRow(ds->row(0));
    ds->close();
    CurrencyEdit1->setText(moneyText(s.referralRate));
    CurrencyEdit2->setText(moneyText(s.consumptionRate));
    // The order must match edits below: counts[2], the locker days, lands in Edit3, whose caption
    // speaks of the locker.
    const int counts[] = {s.pointsPerUnit, s.daysPerUnit, s.lockerDays, s.memberDays, s.birthdayDays};
    QLineEdit *const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    for (int i = 0; i < 5; ++i) edits[i]->setText(QString::number(counts[i]));
    CheckBox1->setChecked(s.dailyReminders);
    CheckBox2->setChecked(s.unattended);
}

// The initialisers are positional, so their order must follow the members of OtherSettingsInput.
// The numbers leave here as typed text, without being parsed.
OtherSettingsInput TqtszForm::input() const {
    return {CurrencyEdit1->text(), CurrencyEdit2->text(), Edit1->text(),          Edit2->text(),
            Edit3->text(),         Edit4->text(),         Edit5->text(),          CheckBox1->isChecked(),
            CheckBox2->isChecked()};
}

void TqtszForm::BitBtn1Click() {
    // A count left empty becomes a visible 0 before the texts are collected; the two money fields
    // are passed on as they stand.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
    const OtherSettingsOutcome out = saveOtherSettings(korvtDMForm->mainADOC, input());
    // A refusal leaves the window open with the typed texts, and neither the signal nor the front
    // desk sees them.
    if (ui::refuse(out.refusal, this)) return;
    // Both receivers get the values from out.saved, not the field texts. CallerMode must therefore
    // be right for this opening, which is why showOtherSettings sets it each time.
    if (CallerMode == FromPointsDialog) Q_EMIT pointsRateSaved(out.saved.pointsPerUnit, out.saved.daysPerUnit);
    frontDesk().setUnattendedMode(out.saved.unattended);
    ui::warning(QStringLiteral("设置保存成功！"), this);
    accept();
}

void showOtherSettings(TqtszForm::Caller callerMode) {
    qtszForm->load();
    qtszForm->CallerMode = callerMode;
    qtszForm->exec();
}

void openOtherSettings(TqtszForm::Caller callerMode) {
    if (CheckPermission(QStringLiteral("其它设置"))) showOtherSettings(callerMode);
}

}  // namespace yoga
