/*
 * Sets up the consumption statistics as a range list window over ADOQ_hyxftj; the base class does
 * the querying and the closing. Added here are the columns, the month so far as the starting
 * range, and the printing through hyxftjreportForm.
 */
#include "statistics/hyxftj.h"

#include "access/guard.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "statistics/hyxftjreport.h"

namespace yoga {

ThyxftjForm *hyxftjForm = nullptr;

// The base constructor binds the grid to the dataset at once, so korvtDMForm must exist before
// this window. The final true gives it a maximize button.
ThyxftjForm::ThyxftjForm(QWidget *parent)
    : TRangeListForm({QStringLiteral("hyxftjForm"),
                      QStringLiteral("会员消费统计"),
                      QStringLiteral("查询日期："),
                      korvtDMForm->ADOQ_hyxftj,
                      {{QStringLiteral("编号"), 0, true},
                       {QStringLiteral("消费日期"), 67},
                       {QStringLiteral("会员卡号"), 70},
                       {QStringLiteral("会员姓名"), 70},
                       {QStringLiteral("商品编号"), 70},
                       {QStringLiteral("商品名称"), 90},
                       {QStringLiteral("单位"), 60},
                       {QStringLiteral("单价"), 60},
                       {QStringLiteral("数量"), 60},
                       {QStringLiteral("折扣率"), 60},
                       {QStringLiteral("总金额"), 70},
                       {QStringLiteral("服务员工"), 70},
                       {QStringLiteral("操作员"), 70},
                       {QStringLiteral("付款方式"), 80},
                       {QStringLiteral("备注"), 120}},
                      true},
                     parent) {}

void ThyxftjForm::prepare() {
    const QDate today = Clock::today();
    // Qualified because this prepare() hides the base's version with two dates. On 15 March it
    // asks for 1 to 15 March.
    TRangeListForm::prepare(QDate(today.year(), today.month(), 1), today);
}

void ThyxftjForm::SpeedButton1Click() {
    // the heading tells the dates typed; the lines are those of the last query
    hyxftjreportForm->QRLabel2->setText(QStringLiteral("查询日期：") + fieldsRangeText(DateEdit1, DateEdit2));
    hyxftjreportForm->QRLabel3->setText(printTimeText());
    previewWhole(hyxftjreportForm->QuickRep1, list);
}

// Does not ask for the right itself; openConsumptionStatistics does that first.
void showConsumptionStatistics() {
    hyxftjForm->prepare();
    hyxftjForm->exec();
}

void openConsumptionStatistics() {
    if (CheckPermission(QStringLiteral("会员消费统计"))) showConsumptionStatistics();
}

}  // namespace yoga
