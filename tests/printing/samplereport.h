#pragma once
// A small report window as the report windows of the program are written
// (a member's payment history on ADOQ_hyczjl), and what the tests read back.

#include "data/korvtdm.h"
#include "printing/quickrep.h"
#include "ui/widgets.h"

#include <QFile>
#include <QRegularExpression>

namespace yoga::test {

class TsamplereportForm : public ReportForm {
public:
    TsamplereportForm() : ReportForm(QStringLiteral("会员充值记录")) {
        using namespace printing;
        Report &r = QuickRep1->report();
        r.page = PageSetup::a4();
        r.title.height = 22;
        r.title.label(QStringLiteral("会员充值记录"), {0, 2, 0, 10})
            .setFont(ui::zhongsong(16))
            .setAlignToBand(Qt::AlignHCenter);
        QRLabel2 = &r.title.label({}, {0, 15, 95, 6}).setName(QStringLiteral("QRLabel2"));
        QRLabel3 = &r.title.label({}, {0, 15, 0, 6}).setName(QStringLiteral("QRLabel3")).setAlignToBand(Qt::AlignRight);
        const TableCells t = addTable(r, {{QStringLiteral("充值日期"), {}, px(130)},
                                          {QStringLiteral("充值金额"), {}, px(80)},
                                          {QStringLiteral("优惠金额"), {}, px(80)},
                                          {QStringLiteral("充值说明"), {}, px(120), Mask::None, Qt::AlignLeft, true},
                                          {QStringLiteral("操作员"), {}, px(80)},
                                          {QStringLiteral("备        注"), QStringLiteral("备注"), px(220)}});
        r.summary.height = 8;
        r.summary.box({0, 0, t.right(), 8});
        r.summary.label(QStringLiteral("充值金额合计："), {2, 0, 0, 8});
        r.summary.sum(QStringLiteral("充值金额"), {32, 0, 30, 8});
        r.summary.label(QStringLiteral("优惠金额合计："), {70, 0, 0, 8});
        r.summary.sum(QStringLiteral("优惠金额"), {100, 0, 30, 8});
        QuickRep1->setDataSet(korvtDMForm->ADOQ_hyczjl);
    }
    QRLabel *QRLabel2, *QRLabel3;
};

// Page objects of a PDF file (its object dictionaries are not compressed).
inline int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

}  // namespace yoga::test
