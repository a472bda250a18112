#include "members/hyczjlreport.h"

#include "data/clock.h"
#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "ui/widgets.h"

#include <QLabel>

namespace yoga {

ThyczjlreportForm *hyczjlreportForm = nullptr;

ThyczjlreportForm::ThyczjlreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员充值记录"), parent) {
    setObjectName(QStringLiteral("hyczjlreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    r.page = PageSetup::a4();
    r.font = ui::songti(9);
    r.title.height = 22;
    r.title.label(QStringLiteral("会员充值记录"), {0, 2, 0, 10})
        .setFont(ui::zhongsong(16))
        .setAlignToBand(Qt::AlignHCenter);
    QRLabel2 = &r.title.label({}, {0, 15, 95, 6}).setName(QStringLiteral("QRLabel2"));
    QRLabel3 = &r.title.label({}, {0, 15, 0, 6}).setName(QStringLiteral("QRLabel3")).setAlignToBand(Qt::AlignRight);
    addTable(r, {{QStringLiteral("充值日期"), {}, px(130)},
                 {QStringLiteral("充值金额"), {}, px(80)},
                 {QStringLiteral("优惠金额"), {}, px(80)},
                 {QStringLiteral("充值说明"), {}, px(120), Mask::None, Qt::AlignLeft, true},
                 {QStringLiteral("操作员"), {}, px(80)},
                 {QStringLiteral("备        注"), QStringLiteral("备注"), px(220)}});
    const double width = px(130 + 80 + 80 + 120 + 80 + 220);
    r.summary.height = 8;
    r.summary.box({0, 0, width, 8});
    r.summary.label(QStringLiteral("充值金额合计："), {2, 0, 0, 8});
    r.summary.sum(QStringLiteral("充值金额"), {32, 0, 30, 8});
    r.summary.label(QStringLiteral("优惠金额合计："), {70, 0, 0, 8});
    r.summary.sum(QStringLiteral("优惠金额"), {100, 0, 30, 8});
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hyczjl);
}

void PrintPaymentHistory() {
    hyczjlreportForm->QRLabel2->setText(QStringLiteral("打印时间：") +
                                        Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    hyczjlreportForm->QRLabel3->setText(QStringLiteral("会员姓名：") + frontDesk().shownCard() +
                                        QStringLiteral("  ") + frontDesk().shown(PanelField::Name));
    // ADOQ_hyczjl is the panel's grid: bound to the card shown, or to no card.
    hyczjlreportForm->QuickRep1->Preview();
}

}  // namespace yoga
