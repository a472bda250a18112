/*
 * Sets up a date-range list of exchanged goods by passing titles, dataset and columns to
 * TRangeListForm, and prints it through a separate report form. prepare must run before exec;
 * openExchangeStatistics tests the permission before either.
 */
#include "statistics/dhsptj.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "statistics/dhsptjreport.h"

namespace yoga {

TdhsptjForm *dhsptjForm = nullptr;

TdhsptjForm::TdhsptjForm(QWidget *parent)
    : TRangeListForm({QStringLiteral("dhsptjForm"),
                      QStringLiteral("兑换商品统计"),
                      QStringLiteral("统计日期："),
                      korvtDMForm->ADOQ_dhsptj,
                      {{QStringLiteral("编号"), 0, true},
                       {QStringLiteral("会员卡号"), 70},
                       {QStringLiteral("会员姓名"), 70},
                       {QStringLiteral("会员积分"), 70},
                       {QStringLiteral("商品编号"), 70},
                       {QStringLiteral("商品名称"), 100},
                       {QStringLiteral("兑换日期"), 70},
                       {QStringLiteral("数量"), 70},
                       {QStringLiteral("兑换积分"), 70},
                       {QStringLiteral("备注"), 128}}},
                     parent) {}

// Hides the base version, which takes two dates, and starts with a range of today alone.
void TdhsptjForm::prepare() { TRangeListForm::prepare(Clock::today(), Clock::today()); }

void TdhsptjForm::SpeedButton1Click() {
    // Both labels are filled before the preview. The range is read from the date fields as they
    // stand at printing time.
    dhsptjreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + fieldsRangeText(DateEdit1, DateEdit2));
    dhsptjreportForm->QRLabel3->setText(printTimeText());
    previewWhole(dhsptjreportForm->QuickRep1, list);
}

void showExchangeStatistics() {
    dhsptjForm->prepare();
    dhsptjForm->exec();
}

void openExchangeStatistics() {
    if (CheckPermission(QStringLiteral("兑换商品统计"))) showExchangeStatistics();
}

}  // namespace yoga
