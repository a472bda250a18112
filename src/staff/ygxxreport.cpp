/*
 * Builds the layout of the printed employee list once, in the constructor, and binds no dataset.
 * The employee list sets its own dataset on QuickRep1 before each preview.
 */
#include "staff/ygxxreport.h"

#include "printing/tablereport.h"

namespace yoga {

TygxxreportForm *ygxxreportForm = nullptr;

TygxxreportForm::TygxxreportForm(QWidget *parent) : ReportForm(QStringLiteral("员工信息"), parent) {
    setObjectName(QStringLiteral("ygxxreportForm"));
    using namespace printing;
    // A second name is given where heading and field differ: 员工姓名 is printed above the field 姓名.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("员工信息列表"),
                      .labels = {},
                      .columns = {{QStringLiteral("员工姓名"), QStringLiteral("姓名"), px(90)},
                                  {QStringLiteral("职务"), {}, px(90)},
                                  {QStringLiteral("联系电话"), {}, px(110)},
                                  {QStringLiteral("联系地址"), {}, px(170)},
                                  {QStringLiteral("状态"), {}, px(60)},
                                  {QStringLiteral("备注"), {}, 0}}});
}

}  // namespace yoga
