/*
 * Builds the member group and fills it along one path: fillFromDesk() and fillFromCard() differ
 * only in where the text comes from, and both end in show(). Each value is asked for by its
 * PanelField, so show() need not know the source. build() must run before the other methods,
 * because the control pointers are null until then. The card field doubles as state: card() reads
 * it back, and the lesson count is looked up with it.
 */
#include "coaching/memberbox.h"

#include "coaching/coaching.h"
#include "members/hyqjlr.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace yoga {

QGroupBox *MemberBox::build(QWidget *parent, const QString &pickerName) {
    auto *group = new QGroupBox(QStringLiteral("会员信息"), parent);
    Edit1 = ui::edit(group, QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    picker = ui::memberPickerButton(group, pickerName);
    QLabel **labels[] = {&Label12, &Label13, &Label14, &Label15, &Label16};
    // The object name follows the index, i = 3 making Label15, so the array above must stay in
    // number order.
    for (int i = 0; i < 5; ++i) {
        *labels[i] = ui::label(group, QStringLiteral("Label%1").arg(12 + i), QString());
        (*labels[i])->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    }
    auto *grid = new QGridLayout(group);
    auto *cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->addWidget(Edit1);
    cardRow->addWidget(picker);
    auto *cardBox = new QWidget(group);
    cardBox->setLayout(cardRow);
    ui::addRow(grid, QStringLiteral("会员卡号："), cardBox);
    ui::addRow(grid, QStringLiteral("会员姓名："), Label12);
    ui::addRow(grid, QStringLiteral("会员类型："), Label13);
    ui::addRow(grid, QStringLiteral("到期日期："), Label14);
    ui::addRow(grid, QStringLiteral("私教次数："), Label15);
    ui::addRow(grid, QStringLiteral("会员状态："), Label16);
    return group;
}

void MemberBox::clear() const {
    Edit1->clear();
    for (QLabel *l : {Label12, Label13, Label14, Label15, Label16}) l->clear();
}

// The member as the front desk's panel shows him, from the desk or from his
// stored row: the leave dialogs show him the same way.
void MemberBox::fillFromDesk(Db &db) const { show(db, deskPanelText()); }

bool MemberBox::fillFromCard(Db &db, const QString &cardNumber) const {
    const std::optional<PanelText> text = storedPanelText(cardNumber);
    if (!text) return false;
    show(db, *text);
    return true;
}

void MemberBox::show(Db &db, const PanelText &text) const {
    Edit1->setText(text(PanelField::Card));
    showLeaveMember({nullptr, Label12, Label13, nullptr, Label14, Label16}, text);
    // card() reads Edit1, so the card has to be set before the count; otherwise the previous
    // member's lessons would be shown.
    Label15->setText(QString::number(lessonsLeft(db, card())) + QStringLiteral("次"));
}

QString MemberBox::card() const { return Edit1->text().trimmed(); }

}  // namespace yoga
