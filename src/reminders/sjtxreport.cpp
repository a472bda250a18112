/*
 * Lays out the printed list of the reminder query: fixed columns, two heading labels that
 * TsjtxForm fills before each preview, and the query's dataset as the source of rows.
 */
#include "reminders/sjtxreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"
#include "reminders/eventreminders.h"

namespace yoga {

TsjtxreportForm *sjtxreportForm = nullptr;

TsjtxreportForm::TsjtxreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员提醒查询"), parent) {
    setObjectName(QStringLiteral("sjtxreportForm"));
    using namespace printing;
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员提醒查询"),
                      .columns = {{QStringLiteral("会员卡号"), {}, px(100)},
                                  {QStringLiteral("会员姓名"), {}, px(100)},
                                  {QStringLiteral("会员类型"), {}, px(100)},
                                  {QStringLiteral("提醒类型"), {}, px(100)},
                                  {QStringLiteral("提醒时间"), {}, px(120)},
                                  {QStringLiteral("提醒内容"), {}, 0}}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    // Name and statement are the same as in the TsjtxForm constructor; the two must stay equal for
    // the print to match the grid.
    QuickRep1->setDataSet(korvtDMForm->add(QStringLiteral("ADODS_tmpsjtx"), sql::kTempEventReminders));
}

}  // namespace yoga
