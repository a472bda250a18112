#include "coaching/memberbox.h"

#include "coaching/coaching.h"
#include "data/lookups.h"
#include "frontdesk/frontdesk.h"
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
    picker = new QToolButton(group);
    picker->setObjectName(pickerName);
    picker->setText(QStringLiteral("…"));
    picker->setToolTip(QStringLiteral("请点击按钮查询会员"));
    QLabel **labels[] = {&Label12, &Label13, &Label14, &Label15, &Label16};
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

void MemberBox::fillFromDesk(Db &db) const {
    const FrontDesk &desk = frontDesk();
    Edit1->setText(desk.shownCard());
    Label12->setText(desk.shown(PanelField::Name));
    Label13->setText(desk.shown(PanelField::Type));
    Label14->setText(desk.shown(PanelField::Expiry));
    Label16->setText(desk.shown(PanelField::State));
    showLessonsLeft(db);
}

bool MemberBox::fillFromCard(Db &db, const QString &cardNumber) const {
    const std::optional<Row> m = memberRow(db, cardNumber);
    if (!m) return false;
    Edit1->setText(m->str(QStringLiteral("会员卡号")));
    Label12->setText(m->str(QStringLiteral("会员姓名")));
    Label13->setText(m->str(QStringLiteral("会员类型")));
    const QDate expiry = m->date(QStringLiteral("到期日期"));
    Label14->setText(expiry.isValid() ? expiry.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    Label16->setText(m->str(QStringLiteral("会员状态")));
    showLessonsLeft(db);
    return true;
}

QString MemberBox::card() const { return Edit1->text().trimmed(); }

void MemberBox::showLessonsLeft(Db &db) const {
    Label15->setText(QString::number(lessonsLeft(db, card())) + QStringLiteral("次"));
}

}  // namespace yoga
