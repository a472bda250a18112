/*
 * Lays out the printed consumption lines on a landscape A4 page with the sums of quantities and
 * amounts. It reads the same ADOQ_hyxftj as the window's grid, so it prints the range and search
 * last queried there. The grid's 编号 and 服务员工 are not among its columns.
 */
#include "statistics/hyxftjreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

ThyxftjreportForm *hyxftjreportForm = nullptr;

ThyxftjreportForm::ThyxftjreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员消费统计"), parent) {
    setObjectName(QStringLiteral("hyxftjreportForm"));
    using namespace printing;
    // Shortens the four numeric columns: right-aligned, without a mask and with the field name
    // left empty.
    const auto number = [](const char16_t *c, double w) {
        return Column{QString::fromUtf16(c), {}, px(w), Mask::None, Qt::AlignRight};
    };
    // The twelve widths before 备注 add up to 855 px, so a wider column takes room from the rest of
    // the line.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员消费记录"),
                      .page = PageSetup::a4(Orientation::Landscape),
                      .columns = {{QStringLiteral("消费日期"), {}, px(125)},
                                  {QStringLiteral("会员卡号"), {}, px(70)},
                                  {QStringLiteral("会员姓名"), {}, px(70)},
                                  {QStringLiteral("商品编号"), {}, px(70)},
                                  {QStringLiteral("商品名称"), {}, px(90)},
                                  {QStringLiteral("单位"), {}, px(45)},
                                  number(u"单价", 60),
                                  number(u"数量", 55),
                                  number(u"折扣率", 50),
                                  number(u"总金额", 70),
                                  {QStringLiteral("操作员"), {}, px(70)},
                                  {QStringLiteral("付款方式"), {}, px(80)},
                                  {QStringLiteral("备注"), {}, 0}},
                      .summary = {says(QStringLiteral("数量合计：")), sumOf(QStringLiteral("数量")).under(),
                                  says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("总金额")).under()}});
    // Filled by the window with the range and the print time before each preview.
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hyxftj);
}

}  // namespace yoga
