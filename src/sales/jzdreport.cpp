/*
 * Builds the bill's layout once and refills it for each print. The constructor places the fixed
 * captions, the basket columns and a set of empty named labels. PrintBill then gathers the club's
 * row, the basket, the clock and the operator, lets fill write them into those labels, and
 * previews the report over the basket's dataset. jzdreportForm must exist before PrintBill is
 * called.
 */
#include "sales/jzdreport.h"

#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "settings/clubinfo.h"
#include "ui/widgets.h"

namespace yoga {

TjzdreportForm *jzdreportForm = nullptr;

// The 68 mm hold what prints once: title 24.6, column header 5.3, summary 28.0 and the top and
// bottom margins of 5 each make 67.9. A detail line is 5.3 mm high and gets 6, so 3 lines give 6 *
// 3 + 68 = 86 mm. Change a band's height and this sum has to follow.
double billLength(int lines) { return 6.0 * lines + 68; }

TjzdreportForm::TjzdreportForm(QWidget *parent) : ReportForm(QStringLiteral("结帐单"), parent) {
    setObjectName(QStringLiteral("jzdreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    // a roll: the length set for the lines, longer only when a long address needs it
    r.page = PageSetup::slip(58, billLength(0));
    r.page.margins = QMarginsF(8, 5, 5, 5);
    r.font = ui::songti(9);
    // Taken after the margins are set, because the right-hand column and the value labels are
    // sized from what the page leaves.
    const double width = r.page.contentRect().width();
    const double value = 15.3, rule = 43.9;
    // Names an element and hands back its address, so that fill can write to it long after the
    // layout is done.
    const auto named = [](Element &e, const char *name) -> QRLabel * {
        return &e.setName(QString::fromLatin1(name));
    };
    // an amount stays on its line in a smaller font before it wraps
    const auto number = [](Element &e) { e.setShrinkToFit(6); };

    r.title.height = 24.6;
    QFont name = ui::songti(12);
    name.setBold(true);
    QRLabel1 = named(r.title.label({}, {0, 2.1, width, 6}), "QRLabel1");
    QRLabel1->setFont(name).setAlignToBand(Qt::AlignHCenter).setShrinkToFit(9);
    r.title.label(QStringLiteral("收银时间:"), {0, 9.5, 0, 0});
    QRLabel4 = named(r.title.label({}, {value, 9.5, width - value, 0}), "QRLabel4");
    r.title.label(QStringLiteral("收 银 员:"), {0, 14.3, 0, 0});
    QRLabel5 = named(r.title.label({}, {value, 14.3, width - value, 0}), "QRLabel5");
    r.title.label(QStringLiteral("会员姓名:"), {0, 19.1, 0, 0});
    QRLabel7 = named(r.title.label({}, {value, 19.1, width - value, 0}), "QRLabel7");
    r.title.line({0, 23.8, rule, 23.8}, LineStyle::DashDotDot);

    // Left edges of the two number columns, shared by header, detail and summary so that figures
    // stand under their captions. The quantity gets 36.5 - 27.5 = 9 mm, the amount the rest of the
    // width.
    const double qty = 27.5, amount = 36.5;
    r.columnHeader.height = 5.3;
    r.columnHeader.label(QStringLiteral("消费项目"), {0, 1.3, 0, 0});
    r.columnHeader.label(QStringLiteral("数量"), {qty, 1.3, 0, 0});
    r.columnHeader.label(QStringLiteral("金额"), {amount, 1.3, 0, 0});

    r.detail.height = 5.3;
    r.detail.field(QStringLiteral("商品名称"), {0, 0, 25.9, 0});
    number(r.detail.field(QStringLiteral("数量"), {qty, 0, amount - qty, 0}));
    number(r.detail.field(QStringLiteral("总金额"), {amount, 0, width - amount, 0}).setMask(Mask::Money));

    r.summary.height = 28.0;
    r.summary.line({0, 0.5, rule, 0.5}, LineStyle::DashDotDot);
    r.summary.label(QStringLiteral("小计:"), {0, 2.1, 0, 0});
    number(r.summary.sum(QStringLiteral("数量"), {qty, 2.1, amount - qty, 0}));
    number(r.summary.sum(QStringLiteral("总金额"), {amount, 2.1, width - amount, 0}).setMask(Mask::Money));
    r.summary.label(QStringLiteral("卡内余额:"), {0, 6.9, 0, 0});
    QRLabel12 = named(r.summary.label({}, {value, 6.9, width - value, 0}), "QRLabel12");
    r.summary.label(QStringLiteral("谢谢光临，欢迎再次惠顾！"), {0, 13.8, 0, 0});
    r.summary.label(QStringLiteral("电话:"), {0, 18.5, 0, 0});
    QRLabel13 = named(r.summary.label({}, {9.0, 18.5, width - 9.0, 0}), "QRLabel13");
    r.summary.label(QStringLiteral("地址:"), {0, 23.3, 0, 0});
    QRLabel17 = named(r.summary.label({}, {9.0, 23.3, width - 9.0, 0}), "QRLabel17");
}

void TjzdreportForm::fill(const BillHeading &h, int lines) {
    QRLabel1->setText(h.clubName);
    QRLabel4->setText(h.now.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    QRLabel5->setText(h.operatorName + h.receiptKind);
    QRLabel7->setText(h.memberName + QLatin1Char('/') + h.card);
    QRLabel12->setText(h.balance);
    QRLabel13->setText(h.clubPhone);
    QRLabel17->setText(h.clubAddress);
    // Replaces the length of the previous bill, so each print has to go through fill with its own
    // line count.
    QuickRep1->report().page.setLength(billLength(lines));
}

void PrintBill(const QString &receiptKind, const QString &memberName, const QString &card, const QString &balance) {
    const ClubInfo club = readClubInfo(korvtDMForm->mainADOC);
    // Opened before rowCount is asked, since that count sets the paper's length; the same dataset
    // then supplies the detail lines.
    Dataset *basket = korvtDMForm->ADODS_tmphyxf;
    basket->open();
    // The values go in by position, in the order of BillHeading's fields. Nearly all are strings,
    // so two swapped ones would still compile and print under the wrong caption.
    jzdreportForm->fill({receiptKind, club.name, club.phone, club.address, Clock::now(), OperatorName(), memberName,
                         card, balance},
                        basket->rowCount());
    jzdreportForm->QuickRep1->setDataSet(basket);
    jzdreportForm->QuickRep1->Preview();
}

}  // namespace yoga
