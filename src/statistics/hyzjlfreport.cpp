/*
 * Lays out the printed list of members not seen lately, over ADODS_hyzjlf, the dataset of the
 * window's third grid. It has no summary, as nothing in it is added up.
 */
#include "statistics/hyzjlfreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

ThyzjlfreportForm *hyzjlfreportForm = nullptr;

ThyzjlfreportForm::ThyzjlfreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员最近来访"), parent) {
    setObjectName(QStringLiteral("hyzjlfreportForm"));
    using namespace printing;
    // 加入时间 gets the date mask, while 最后一次来访 has none and is given the wider 150 px.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员最近来访统计"),
                      .columns = {{QStringLiteral("会员卡号"), {}, px(90)},
                                  {QStringLiteral("会员姓名"), {}, px(90)},
                                  {QStringLiteral("会员类型"), {}, px(90)},
                                  {QStringLiteral("最后一次来访"), {}, px(150)},
                                  {QStringLiteral("固定电话"), {}, px(90)},
                                  {QStringLiteral("移动电话"), {}, px(90)},
                                  {QStringLiteral("加入时间"), {}, 0, Mask::Date}}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADODS_hyzjlf);
}

}  // namespace yoga
