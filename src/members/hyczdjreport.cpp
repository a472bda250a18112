#include "members/hyczdjreport.h"

#include "data/money.h"

namespace yoga {

QStringList receiptLabels(const ReceiptInput &in) {
    const bool topUp = in.kind == PaymentKind::StoredValueTopUp;
    QString line6, line7;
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
        line6 = QStringLiteral("优惠金额：") + plainNumber(in.discount);
        line7 = QStringLiteral("卡内余额：") + plainNumber(in.balance);
        break;
    }
    return {in.clubName,
            QStringLiteral("会员卡号：") + in.card,
            QStringLiteral("会员姓名：") + in.name,
            QStringLiteral("会员类型：") + in.type,
            (topUp ? QStringLiteral("充值金额：") : QStringLiteral("交费金额：")) + plainNumber(in.amount),
            line6,
            line7,
            (topUp ? QStringLiteral("充值时间：") : QStringLiteral("交费时间：")) +
                in.now.toString(QStringLiteral("yy-MM-dd HH:mm")),
            QStringLiteral("收 款 人：") + in.operatorName,
            QStringLiteral("地址：") + in.clubAddress,
            QStringLiteral("电话：") + in.clubPhone};
}

}  // namespace yoga
