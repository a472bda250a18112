#include "staff/ygxxreport.h"

#include "ui/widgets.h"

namespace yoga {

TygxxreportForm *ygxxreportForm = nullptr;

TygxxreportForm::TygxxreportForm(QWidget *parent) : ReportForm(QStringLiteral("员工信息"), parent) {
    setObjectName(QStringLiteral("ygxxreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    r.page = PageSetup::a4();
    r.font = ui::songti(9);
    r.title.height = 14;
    r.title.label(QStringLiteral("员工信息列表"), {0, 2, 0, 10})
        .setFont(ui::zhongsong(16))
        .setAlignToBand(Qt::AlignHCenter);
    addTable(r, {{QStringLiteral("员工姓名"), QStringLiteral("姓名"), px(90)},
                 {QStringLiteral("职务"), {}, px(90)},
                 {QStringLiteral("联系电话"), {}, px(110)},
                 {QStringLiteral("联系地址"), {}, px(170), Mask::None, Qt::AlignLeft, true},
                 {QStringLiteral("状态"), {}, px(60)},
                 {QStringLiteral("备注"), {}, px(190), Mask::None, Qt::AlignLeft, true}});
}

}  // namespace yoga
