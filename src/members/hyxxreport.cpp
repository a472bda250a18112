#include "members/hyxxreport.h"

#include "data/korvtdm.h"
#include "ui/widgets.h"

namespace yoga {

ThyxxreportForm *hyxxreportForm = nullptr;

ThyxxreportForm::ThyxxreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员情况统计表"), parent) {
    setObjectName(QStringLiteral("hyxxreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    r.page = PageSetup::a4();
    r.page.margins = QMarginsF(9, 10, 9, 10);
    r.font = ui::songti(9);
    r.title.height = 14;
    r.title.label(QStringLiteral("会员情况统计表"), {0, 2, 0, 10})
        .setFont(ui::zhongsong(16))
        .setAlignToBand(Qt::AlignHCenter);
    // The last three name fields the member rows do not have: they print empty.
    QVector<Column> columns;
    for (const char *c : {"会员卡号", "会员姓名", "会员类型", "加入时间", "开卡日期", "到期日期", "会员级别", "完成课时",
                          "剩余课时"})
        columns.append({QString::fromUtf8(c), {}, px(80)});
    const TableCells t = addTable(r, columns);
    r.summary.height = 7;
    r.summary.box({0, 0, t.right(), 7});
    r.summary.label(QStringLiteral("汇总人数："), {1, 0, 0, 7});
    QRLabel12 = &r.summary.label({}, {20, 0, 40, 7}).setName(QStringLiteral("QRLabel12"));
    QuickRep1->setDataSet(korvtDMForm->ADODS_hyxx);
}

}  // namespace yoga
