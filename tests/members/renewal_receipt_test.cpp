// The labels of the payment receipt for each kind of payment.
#include "members/hyczdjreport.h"

#include <gtest/gtest.h>

using namespace yoga;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
}  // namespace

// One input is reused for all three kinds, so values set earlier stay in force: the top-up still
// prints 月卡 from the step before it. The first block leaves kind at its default, renewal by type.
TEST(RenewalReceipt, LabelsOfEachKind) {
    ReceiptInput in;
    in.clubName = S("Velmora瑜伽会所");
    in.clubAddress = S("中山路1号");
    in.clubPhone = S("0571-1234");
    in.card = S("0008");
    in.name = S("张三");
    in.type = S("年卡");
    in.amount = 1800;
    in.expiry = S("2027-12-31");
    in.visitsText = S("不限次数");
    in.now = QDateTime(QDate(2026, 12, 21), QTime(9, 5, 30));
    in.operatorName = S("超级用户");
    // Each receipt has the same three labels at the start and the same three at the end, with five
    // between them that depend on the kind.
    const QStringList common = {S("Velmora瑜伽会所"), S("会员卡号：0008"), S("会员姓名：张三")};
    const QStringList tail = {S("收 款 人：超级用户"), S("地址：中山路1号"), S("电话：0571-1234")};

    EXPECT_EQ(receiptLabels(in), (common + QStringList{S("会员类型：年卡"), S("交费金额：1800"), S("到期日期：2027-12-31"),
                                                      S("累计次数：不限次数"), S("交费时间：26-12-21 09:05")} + tail));
    in.expiry.clear();  // a card without an expiry
    // Index 5 is the third label after the common ones. The label stays, with nothing behind the
    // colon, so the receipt keeps its line count.
    EXPECT_EQ(receiptLabels(in).at(5), S("到期日期："));

    in.kind = PaymentKind::CustomRenewal;
    in.type = S("月卡");
    in.amount = 12.5;
    in.days = S("10");
    in.visits = S("0");
    EXPECT_EQ(receiptLabels(in), (common + QStringList{S("会员类型：月卡"), S("交费金额：12.5"), S("可用天数：10天"),
                                                      S("可用次数：0次"), S("交费时间：26-12-21 09:05")} + tail));

    in.kind = PaymentKind::StoredValueTopUp;
    in.amount = 300;
    in.discount = 50;
    in.balance = 320.5;
    EXPECT_EQ(receiptLabels(in), (common + QStringList{S("会员类型：月卡"), S("充值金额：300"), S("优惠金额：50"),
                                                      S("卡内余额：320.5"), S("充值时间：26-12-21 09:05")} + tail));
}
