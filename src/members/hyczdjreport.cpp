/*
 * Turns a payment into the lines of a printed slip. receiptLabels builds eleven texts from a
 * ReceiptInput without touching a widget, and fill writes such a list to the labels that the
 * constructor handed to slipLines. The two sides meet by position alone, so a text added or moved
 * in the returned list needs the same change in the label list.
 */
#include "members/hyczdjreport.h"

#include "printing/slip.h"
#include "ui/widgets.h"

namespace yoga {

ThyczdjreportForm *hyczdjreportForm = nullptr;

ThyczdjreportForm::ThyczdjreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员交费单据"), parent) {
    setObjectName(QStringLiteral("hyczdjreportForm"));
    using namespace printing;
    Report &r = QuickRep1->report();
    // A slip from the roll: 80 mm, longer when a long name or address needs it.
    r.page = PageSetup::slip(58, 80);
    // QMarginsF takes left, top, right, bottom, so the left margin is 8 and the other three are 5.
    r.page.margins = QMarginsF(8, 5, 5, 5);
    r.font = ui::songti(9);
    // The club's name on top, then one line each.
    slip = printing::slipLines(r, {&QRLabel1, &QRLabel2, &QRLabel3, &QRLabel4, &QRLabel5, &QRLabel6, &QRLabel7,
                                   &QRLabel8, &QRLabel9, &QRLabel10, &QRLabel11},
                               5);
}

void ThyczdjreportForm::fill(const QStringList &texts) { printing::fillSlip(slip, texts); }

QStringList receiptLabels(const ReceiptInput &in) {
    // Amounts as plain decimals (200, 12.5), the reports' own form.
    const auto amount = [](double v) { return printing::formatValue(v, printing::Mask::None); };
    const bool topUp = in.kind == PaymentKind::StoredValueTopUp;
    QString line6, line7;
    // Only the sixth and seventh texts depend on the kind. Each case sets both, since an unset one
    // would still take its place in the list as an empty line. With 30 and 10 typed, a custom
    // renewal gives "可用天数：30天" and "可用次数：10次".
    switch (in.kind) {
    case PaymentKind::RenewByCardType:
        line6 = QStringLiteral("到期日期：") + in.expiry;
        line7 = QStringLiteral("累计次数：") + in.visitsText;
        break;
    case PaymentKind::CustomRenewal:
        line6 = QStringLiteral("可用天数：") + in.days + QStringLiteral("天");
        line7 = QStringLiteral("可用次数：") + in.visits + QStringLiteral("次");
        break;
    case PaymentKind::StoredValueTopUp:
        line6 = QStringLiteral("优惠金额：") + amount(in.discount);
        line7 = QStringLiteral("卡内余额：") + amount(in.balance);
        break;
    }
    return {in.clubName,
            QStringLiteral("会员卡号：") + in.card,
            QStringLiteral("会员姓名：") + in.name,
            QStringLiteral("会员类型：") + in.type,
            (topUp ? QStringLiteral("充值金额：") : QStringLiteral("交费金额：")) + amount(in.amount),
            line6,
            line7,
            (topUp ? QStringLiteral("充值时间：") : QStringLiteral("交费时间：")) +
                in.now.toString(QStringLiteral("yy-MM-dd HH:mm")),
            QStringLiteral("收 款 人：") + in.operatorName,
            QStringLiteral("地址：") + in.clubAddress,
            QStringLiteral("电话：") + in.clubPhone};
}

}  // namespace yoga
