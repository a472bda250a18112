/*
 * Lays out the printed goods list once, at construction, and binds it to the dataset ADODS_spxx;
 * printing then only opens the preview.
 */
#include "goods/spxxreport.h"

#include "data/korvtdm.h"
#include "goods/goods.h"
#include "printing/tablereport.h"

namespace yoga {

TspxxreportForm *spxxreportForm = nullptr;

TspxxreportForm::TspxxreportForm(QWidget *parent) : ReportForm(QStringLiteral("商品信息列表"), parent) {
    setObjectName(QStringLiteral("spxxreportForm"));
    using namespace printing;
    // The prices go through the money mask and the quantity through none, as it is not an amount
    // of money. All three align right so their digits line up.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("商品信息列表"),
                      .labels = {},
                      .columns = {{QStringLiteral("商品编号"), {}, px(90)},
                                  {QStringLiteral("商品名称"), {}, 0},
                                  {QStringLiteral("单位"), {}, px(60)},
                                  {QStringLiteral("预设进价"), {}, px(90), Mask::Money, Qt::AlignRight},
                                  {QStringLiteral("预售单价"), {}, px(90), Mask::Money, Qt::AlignRight},
                                  {QStringLiteral("数量"), {}, px(90), Mask::None, Qt::AlignRight}}});
    // the list's own rows, filtered as its grid shows them
    QuickRep1->setDataSet(korvtDMForm->add(QStringLiteral("ADODS_spxx"), sql::kGoodsList));
}

// spxxreportForm must have been created first; the pointer starts out null.
void PrintGoodsList() { spxxreportForm->QuickRep1->Preview(); }

}  // namespace yoga
