/*
 * Builds a printable A4 table of members from the same ADODS_hyxx dataset that feeds the member
 * list, so it covers the rows that list currently holds. The constructor lays out the columns and
 * a summary line, then attaches the data.
 */
#include "members/hyxxreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

ThyxxreportForm *hyxxreportForm = nullptr;

ThyxxreportForm::ThyxxreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员情况统计表"), parent) {
    setObjectName(QStringLiteral("hyxxreportForm"));
    using namespace printing;
    PageSetup page = PageSetup::a4();
    page.margins = QMarginsF(9, 10, 9, 10);
    // The last three name fields the member rows do not have: they print empty.
    QVector<Column> columns;
    // Each name serves as the column's text, and all nine get the same width.
    for (const char *c : {"会员卡号", "会员姓名", "会员类型", "加入时间", "开卡日期", "到期日期", "会员级别", "完成课时",
                          "剩余课时"})
        columns.append({QString::fromUtf8(c), {}, px(80)});
    buildTableReport(QuickRep1->report(), {.title = QStringLiteral("会员情况统计表"),
                                           .page = page,
                                           .labels = {},
                                           .columns = columns,
                                           .summary = {says(QStringLiteral("汇总人数：")), labelled(QStringLiteral("QRLabel12"))}});
    // Looked up after buildTableReport, which receives the summary that names this label.
    QRLabel12 = label(QStringLiteral("QRLabel12"));
    QuickRep1->setDataSet(korvtDMForm->ADODS_hyxx);
}

}  // namespace yoga
